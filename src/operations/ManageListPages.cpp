// The console's list modes without controls of their own: pick faces to
// replenish, and a company's clients.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/Lookup.h"
#include "session/SessionGlobals.h"

#include <QLabel>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

void ManageReplenishPage::loadList() { m_console->listByClient(false); }

std::optional<ManageBar> ManageReplenishPage::batchBar() const
{
    ManageBar bar;
    bar.closeEnabled = false;
    return bar;
}

QString ManageReplenishPage::startCall(int row) const
{
    auto cell = [this, row](int col) { return m_console->listText(row, col); };
    return Procedure_Call_Text(QStringLiteral("create_replenishment")).arg(m_console->clientCode(), C)
        .arg(cell(4), C).arg(cell(1), C).arg(cell(2), C).arg(cell(6), C).arg(cell(5), C)
        .arg(QString::number(To_Double(cell(8)), 'g', 15), N).arg(cell(9), N);
}

void ManageCompanyPage::showPage()
{
    m_console->clientLabel()->setText(Translate(QStringLiteral("Company")));
    m_console->clientBox()->setEditText(Globals().Current_Company);
    m_console->referenceLabel()->setText(Translate(QStringLiteral("Not Applicable")));
}

void ManageCompanyPage::loadList() { m_console->listByClient(false); }

bool ManageCompanyPage::chooseClient(const QString &search)
{
    QString text = search;
    Select_Company(m_console->clientBox(), text);
    return true;
}

} // namespace wms

// The console's list modes without controls of their own: purchase orders,
// receipts and invoicing, pick faces to replenish, and a company's clients.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/Decimal.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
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
        .arg(Decimal::typed(cell(8)).toVariant(), N).arg(cell(9), N);
}

void ManageCompanyPage::showPage()
{
    clientLabel()->setText(Translate(QStringLiteral("Company")));
    clientBox()->setEditText(Globals().Current_Company);
    referenceLabel()->setText(Translate(QStringLiteral("Not Applicable")));
}

void ManageCompanyPage::loadList() { m_console->listByClient(false); }

bool ManageCompanyPage::chooseClient(const QString &search)
{
    QString text = search;
    Select_Company(clientBox(), text);
    return true;
}


ManageDocumentPage::ManageDocumentPage(frmManage *console, const QString &mode)
    : ManagePage(console, mode)
    , m_toolbar(mode == u"MNGPO" ? QStringLiteral("C") : QStringLiteral("CVP"))
{
    if (mode == u"MNGPO") {
        m_question = QStringLiteral("Release PO for Receiving?");
    } else if (mode == u"MNGINVG") {
        m_question = Translate(QStringLiteral("Generate Invoice for Selected Orders?"));
        m_bar.sortBy = true;
        m_bar.closeShown = false;
    }
}

void ManageDocumentPage::loadList()
{
    if (key() != u"MNGINVG") {
        m_console->listByClient(true);
        return;
    }
    // The invoice list takes the sales list's arguments, its day, route and carrier left open.
    const QString list = QStringLiteral("HMNGINVG");
    Setup_Gridbox(list, 1, sharedList());
    m_console->Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get"))
                             .arg(list, C).arg(m_console->clientCode(), C).arg(QString(), C).arg(QString(), C)
                             .arg(QString(), C).arg(m_console->sortOrder(), C).arg(signedOnUserId(), C),
                         true);
}

// The receipt or delivery order of the reference; a purchase order's receipt
// sheet is reached only through a caller of its own (the mode's toolbar
// offers no printing).
void ManageDocumentPage::printDocument(const QString &reference, bool preview)
{
    const QString client = m_console->clientCode();
    ReportClass &report = Report_Engine();
    if (key() == u"MNGPO")
        report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - PURCHASE ORDER RECEIPT")));
    else
        report.reportName(Get_Report_Template(
            client, key() == u"MNGRC" ? QStringLiteral("REPORT_TEMPLATE_GRN") : QStringLiteral("REPORT_TEMPLATE_DO"),
            QString(), true));
    report.Parm_List(1, client);
    report.Parm_List(2, reference);
    if (key() == u"MNGPO")
        report.Parm_List(3, QStringLiteral("ALL"));
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms

/*
 * Puts several small maintenance pages behind one screen, with an option list on the left choosing
 * which page is at work on the right. The constructor files each page under its option's text, and
 * a click on an option makes that text Current_Option, the key by which currentPage finds the
 * page. The click also resets the shared record list and shows the page's entry frame before the
 * page fills in its own part. Record clicks and toolbar commands are then passed to that page, and
 * do nothing while no page is found.
 */
#include "service/frmCRMServiceParameters.h"

#include "service/ServiceAppointmentPages.h"
#include "service/ServiceParameterPages.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenPage.h"
#include "core/ScreenRegistry.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCRMspecificParameter);

namespace {
// The order here is the row order of the option list. The texts also serve as page keys and as the
// tail of the record list's layout name, so a changed text must change in those places too.
const QStringList &optionTexts()
{
    static const QStringList options{QStringLiteral("APPOINTMENT SLOT"),        QStringLiteral("APPOINTMENT TIME"),
                                     QStringLiteral("SERVICE CODE - SYMPTOM"), QStringLiteral("SERVICE CODE - DEFECT"),
                                     QStringLiteral("SERVICE CODE - REPAIR"),  QStringLiteral("SERVICE STAFF")};
    return options;
}
} // namespace

frmCRMspecificParameter::frmCRMspecificParameter(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmCRMspecificParameter"));
    setWindowTitle(QStringLiteral("CRM Specific Parameters Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    grdOption = makeNamed<FlexGrid>(this, QStringLiteral("grdOption"));
    fraParam = makeFrame(this, QStringLiteral("fraParam"), QStringLiteral("Parameter Values"));
    Grid = makeNamed<FlexGrid>(fraParam, QStringLiteral("Grid"));
    auto *paramLayout = new QVBoxLayout(fraParam);
    paramLayout->addWidget(Grid, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(makeLabel(this, QStringLiteral("CRM Parameters")));
    left->addWidget(grdOption, 1);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addWidget(fraParam, 2);

    addOptionPage(QStringLiteral("APPOINTMENT SLOT"), new AppointmentSlotPage(this, Grid));
    addOptionPage(QStringLiteral("APPOINTMENT TIME"), new AppointmentTimePage(this, Grid));
    m_staff = new ServiceStaffPage(this);
    addOptionPage(QStringLiteral("SERVICE STAFF"), m_staff);
    m_codes = new ServiceCodePage(this);
    // One page object serves the three code options, so its state, such as lastRow, carries over
    // between them unless it is reset.
    for (const QString &option : optionTexts())
        if (option.contains(QLatin1String("SERVICE CODE")))
            addOptionPage(option, m_codes);

    // The clicked cell is not passed on: the handler reads the grid's current row, which is why
    // chooseOption can set the row and call it directly.
    connect(grdOption, &FlexGrid::cellClicked, this, [this] { grdOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
}

void frmCRMspecificParameter::addOptionPage(const QString &option, ScreenPage *page)
{
    m_pages.insert(option, page);
    // A frame already inside fraParam is left where it is, so the code page, registered three
    // times, is not put into the layout again.
    if (QWidget *f = page->frame(); f && f->parentWidget() != fraParam) {
        f->setParent(fraParam);
        fraParam->layout()->addWidget(f);
    }
    if (page->frame())
        page->frame()->hide();
}

ScreenPage *frmCRMspecificParameter::currentPage() const
{
    return m_pages.value(Current_Option, nullptr);
}

void frmCRMspecificParameter::Form_Load()
{
    Setup_Gridbox(QStringLiteral("CRMPARAMOPTION"), 1, grdOption);
    grdOption->setRows(1);
    for (const QString &option : optionTexts())
        grdOption->AddItem(option);
    // Row 0 is fixed as the title row when at least one option follows it.
    grdOption->setFixedRows(grdOption->Rows() > 1 ? 1 : 0);
    grdOption->setRow(1);
    grdOption_Click();
}

void frmCRMspecificParameter::chooseOption(const QString &option)
{
    // Starts below the title row; a text that matches no row leaves the current option as it was.
    for (int r = 1; r < grdOption->Rows(); ++r)
        if (grdOption->TextMatrix(r, 0) == option) {
            grdOption->setRow(r);
            grdOption_Click();
            return;
        }
}

void frmCRMspecificParameter::grdOption_Click()
{
    if (grdOption->Rows() < 2 || grdOption->Row() < 1)
        return;
    m_lastOptionRow = Highlight_Grid_Row(m_lastOptionRow, grdOption);
    Current_Option = grdOption->TextMatrix(grdOption->Row(), 0);
    ScreenPage *page = currentPage();
    // Pages are compared by pointer, not by key: the code page sits in the map three times, and a
    // comparison by key would hide its frame again.
    for (ScreenPage *p : m_pages)
        if (p->frame())
            p->frame()->setVisible(p == page);
    fraParam->setTitle(Current_Option + QStringLiteral(" Parameter Values"));
    Setup_Gridbox(QStringLiteral("CRMPARAM") + Current_Option, 1, Grid);
    Grid->setRows(1);
    Grid->setFixedRows(0);
    if (page) {
        // The rows of the previous option are gone, so the remembered highlight must not point
        // into the new list.
        page->lastRow = 0;
        page->clearRecord();
        page->showPage();
    }
}

void frmCRMspecificParameter::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    if (ScreenPage *page = currentPage()) {
        page->lastRow = Highlight_Grid_Row(page->lastRow, Grid);
        page->rowClicked(Grid->Row());
    }
}

void frmCRMspecificParameter::reloadList(const QString &sql,
                                         const std::function<QString(const ResultSet &, int)> &rowText)
{
    // Read before the rows are dropped, as the old scroll position is needed after the refill.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    if (const auto rows = ExecuteSQL(sql))
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(rowText(*rows, r));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // With an old top row of 12, a refilled list of 13 rows scrolls back to it, while one of 10
    // rows is left alone.
    if (top > 0 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmCRMspecificParameter::cmdSave()
{
    if (ScreenPage *page = currentPage())
        page->saveRecord();
}

void frmCRMspecificParameter::cmdDelete()
{
    if (ScreenPage *page = currentPage())
        page->deleteRecord();
}

void frmCRMspecificParameter::cmdClear()
{
    if (ScreenPage *page = currentPage())
        page->clearRecord();
}

} // namespace wms

#include "moc_frmCRMServiceParameters.cpp"

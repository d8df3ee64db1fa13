/*
 * Builds the attribute criteria of the item inquiry and turns what is entered there into either a
 * query for the shell's grid or the parameters of a printed report. The constructor binds the ten
 * criteria to column names in m_criteria. The query and the report read them back by those names,
 * except the two dates, which both take straight from their boxes. loadChoices fills the combos,
 * and enableFor or enableAll then decides which criteria can be used. getRecord refuses an
 * unreadable date before it touches the grid, then has the shell keep the call text that it runs.
 */
#include "inquiry/QueryItemAttributePage.h"

#include "inquiry/QueryItemRules.h"
#include "inquiry/frmQueryItem.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/ProductConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;
using TypeCode::DATE;

QueryItemAttributePage::QueryItemAttributePage(frmQueryItem *shell)
    : ScreenPage(QStringLiteral("ATTRIBUTE"), shell)
    , m_shell(shell)
{
    fraAttribute = makeFrame(shell, QStringLiteral("fraAttribute"));
    tabList = makeTabs(fraAttribute, QStringLiteral("tabList"),
                       {{QStringLiteral("List 1"), QStringLiteral("L1")},
                        {QStringLiteral("List 2"), QStringLiteral("L2")},
                        {QStringLiteral("Reports"), QStringLiteral("L3")}});
    fraList1 = makeFrame(fraAttribute, QStringLiteral("fraList1"));
    txtLotNo = makeLineEdit(fraList1, QStringLiteral("txtLotNo"), 30);
    txtBatchNo = makeLineEdit(fraList1, QStringLiteral("txtBatchNo"), 30);
    cboGrade = makeCombo(fraList1, QStringLiteral("cboGrade"), false);
    txtExpiry = makeLineEdit(fraList1, QStringLiteral("txtExpiry"), 0, QStringLiteral("Expiry Date"));
    txtProdDate = makeLineEdit(fraList1, QStringLiteral("txtProdDate"), 0, QStringLiteral("Production Date"));
    auto *list1 = new QGridLayout(fraList1);
    addField(list1, 0, 0, QStringLiteral("Lot Number"), txtLotNo);
    addField(list1, 0, 1, QStringLiteral("Batch Number"), txtBatchNo);
    addField(list1, 0, 2, QStringLiteral("Item Grade"), cboGrade);
    addField(list1, 1, 0, QStringLiteral("Expiry Date"), txtExpiry);
    addField(list1, 1, 1, QStringLiteral("Production Date"), txtProdDate);
    fraList2 = makeFrame(fraAttribute, QStringLiteral("fraList2"));
    cboPPQpacking = makeCombo(fraList2, QStringLiteral("cboPPQpacking"), false);
    cboCountry = makeCombo(fraList2, QStringLiteral("cboCountry"), false);
    txtClass = makeLineEdit(fraList2, QStringLiteral("txtClass"), 20);
    txtSize = makeLineEdit(fraList2, QStringLiteral("txtSize"), 20);
    cboColor = makeCombo(fraList2, QStringLiteral("cboColor"), false);
    auto *list2 = new QGridLayout(fraList2);
    addField(list2, 0, 0, QStringLiteral("Pre-Pack Packaging"), cboPPQpacking);
    addField(list2, 0, 1, QStringLiteral("Country of Origin"), cboCountry);
    addField(list2, 0, 2, QStringLiteral("Item Class"), txtClass);
    addField(list2, 1, 0, QStringLiteral("Item Size"), txtSize);
    addField(list2, 1, 1, QStringLiteral("Item Color"), cboColor);
    fraList3 = makeFrame(fraAttribute, QStringLiteral("fraList3"));
    cboReport = makeCombo(fraList3, QStringLiteral("cboReport"), false);
    auto *list3 = new QGridLayout(fraList3);
    addField(list3, 0, 0, QStringLiteral("Report Options"), cboReport);
    for (auto *box : {txtLotNo, txtBatchNo, txtClass, txtSize})
        upperCaseTyping(box);
    auto *lists = new QVBoxLayout(fraAttribute);
    lists->addWidget(tabList);
    lists->addWidget(fraList1);
    lists->addWidget(fraList2);
    lists->addWidget(fraList3);
    // The frame starts hidden, and no method here shows it: showPage and tabList_Click only choose
    // which list is visible inside it.
    fraAttribute->setVisible(false);

    // attributeCall and Print_Attribute_Report look the criteria up by these column names, so a
    // name changed here must change there too. cboReport is left out on purpose: it is no
    // criterion, and being unbound keeps it out of clearRecord and enableAll.
    m_criteria.bind(txtLotNo, QStringLiteral("lot_no"))
        .bind(txtBatchNo, QStringLiteral("batch_no"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("production_date"))
        .bind(cboGrade, QStringLiteral("grade"))
        .bind(txtSize, QStringLiteral("item_size"))
        .bind(cboColor, QStringLiteral("item_color"))
        .bind(txtClass, QStringLiteral("item_class"))
        .bind(cboCountry, QStringLiteral("country"))
        .bind(cboPPQpacking, QStringLiteral("ppq_packing"));

    // The tab bar already has its current tab before this connection exists, so no signal arrives
    // for it. The direct call below is what hides the two lists that are not in front.
    connect(tabList, &QTabBar::currentChanged, this, [this] { tabList_Click(); });
    tabList_Click();
}

QWidget *QueryItemAttributePage::frame() const
{
    return fraAttribute;
}

void QueryItemAttributePage::loadChoices()
{
    Load_Parameter_Combo(cboGrade, QStringLiteral("Grade"), true);
    Load_Parameter_Combo(cboCountry, QStringLiteral("COUNTRY"), true);
    Load_Parameter_Combo(cboPPQpacking, QStringLiteral("PPQ_PACKING"), true);
    Load_Parameter_Combo(cboColor, QStringLiteral("COLOR"), true);
    Load_Parameter_Combo(cboReport, QStringLiteral("ATTRIBUTE_RPT"), true);
    // An empty list gives index -1, no report option, and Print_Attribute_Report then returns
    // quietly when its caller names none either.
    cboReport->setCurrentIndex(cboReport->count() > 0 ? 0 : -1);
}

// Shows the list whose key equals the current tab's and hides the other two. A key that matches
// none of the three hides them all.
void QueryItemAttributePage::tabList_Click()
{
    const QString key = currentTabKey(tabList);
    fraList1->setVisible(key == u"L1");
    fraList2->setVisible(key == u"L2");
    fraList3->setVisible(key == u"L3");
}

void QueryItemAttributePage::showPage()
{
    // The dates typed stay: Find lays the tab out again before it queries.
    tabList_Click();
}

// Pairs each control with the flag of the item's configuration that captures it. cboGrade has no
// pair, so it keeps the state it had before the call; enableAll does cover it, because it walks
// all the bound controls.
void QueryItemAttributePage::enableFor(const Product_Config_Record &config)
{
    const std::initializer_list<std::pair<QWidget *, bool>> criteria{
        {txtLotNo, config.Lot_Required},          {txtBatchNo, config.Batch_Required},
        {txtExpiry, config.Expiry_Required},      {txtProdDate, config.Production_Required},
        {cboColor, config.Colour_Required},       {txtSize, config.Size_Required},
        {txtClass, config.Class_Required},        {cboPPQpacking, config.Nonstandard_Pack},
        {cboCountry, config.Country_Origin_Required}};
    for (const auto &[control, on] : criteria)
        Set_Control_Enabled(control, on, 0);
}

// Walks the bound controls, so the chosen report option survives a clear. Combos are reset by
// index, which leaves their entries in place; the line edits, dates included, get an empty text.
void QueryItemAttributePage::clearRecord()
{
    for (QWidget *control : m_criteria.controls()) {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentIndex(-1);
        else
            setControlText(control, QString());
    }
}

// The arguments carry no names, so their order is the contract with the procedure and an added
// criterion must go in at its own position. The dates are passed with the DATE type through
// dateArgument, the other values as C text. The last three arguments are empty in every call but
// still hold their places.
QString QueryItemAttributePage::attributeCall() const
{
    return Procedure_Call_Text(QStringLiteral("get_attribute_qty"))
        .arg(QStringLiteral("QISTKAT"), C)
        .arg(m_shell->clientText(), C)
        .arg(m_shell->itemText(), C)
        .arg(m_criteria.text(QStringLiteral("lot_no")), C)
        .arg(m_criteria.text(QStringLiteral("batch_no")), C)
        .arg(dateArgument(txtExpiry), DATE)
        .arg(dateArgument(txtProdDate), DATE)
        .arg(m_criteria.text(QStringLiteral("grade")), C)
        .arg(m_criteria.text(QStringLiteral("item_size")), C)
        .arg(m_criteria.text(QStringLiteral("item_color")), C)
        .arg(m_criteria.text(QStringLiteral("item_class")), C)
        .arg(m_criteria.text(QStringLiteral("country")), C)
        .arg(m_criteria.text(QStringLiteral("ppq_packing")), C)
        .arg(QString(), C)
        .arg(QString(), C)
        .arg(QString(), C);
}

void QueryItemAttributePage::getRecord()
{
    Get_Attribute_Stock();
}

// Works in a fixed order: check both dates, empty the grid, build the call, hand it to the shell,
// load. A refused date returns before the grid is emptied, so the rows of the previous query stay
// on screen.
void QueryItemAttributePage::Get_Attribute_Stock()
{
    // A date typed that is no date is refused, not sent as "no date".
    for (auto *box : {txtExpiry, txtProdDate}) {
        // A box that is empty or holds only blanks passes, as the date is optional. The expiry
        // date is tested first, and the first bad box ends the method, so one message appears at a
        // time.
        if (!box->text().trimmed().isEmpty() && !boxDate(box->text()).isValid()) {
            refuseAt(box, QStringLiteral("Invalid date."), box->toolTip(), Msg::Critical);
            return;
        }
    }
    // One row is the header alone, so old stock is gone before the new query runs. The wait cursor
    // starts only after the date checks, which keeps it off the refusal message.
    m_shell->grid()->setRows(1);
    WaitCursor wait;
    const QString sql = attributeCall();
    m_shell->setQuerySql(sql);
    Load_Grid(m_shell->grid(), sql);
}

void QueryItemAttributePage::enableAll()
{
    for (QWidget *control : m_criteria.controls())
        Set_Control_Enabled(control, true, 0);
}

// A caller's option wins over the report combo. It may come in any case and with blanks around it:
// " stock status " is trimmed here and upper-cased in attributeReportTemplate, which returns
// "Stock Status - Attribute.rpt".
void QueryItemAttributePage::Print_Attribute_Report(const QString &option, bool withCriteria)
{
    QString chosen = option.trimmed();
    if (chosen.isEmpty())
        chosen = cboReport->currentText().trimmed().toUpper();
    // With no option from the caller and none in the combo there is nothing to print, so no
    // message appears. The message below is for an option that was given but has no template.
    if (chosen.isEmpty())
        return;
    const QString templateName = queryitem::attributeReportTemplate(chosen);
    if (templateName.isEmpty()) {
        askBox(QStringLiteral("No Report Template Available."), Msg::OkOnly);
        return;
    }
    // Dates reach the report as dates (ISO), never in the workstation's format.
    const auto isoDate = [withCriteria](const QLineEdit *box) {
        // 5 March 2024 goes out as "2024-03-05". An empty box, or a report without criteria, gives
        // an empty string.
        const QDate d = withCriteria ? boxDate(box->text()) : QDate();
        return d.isValid() ? d.toString(Qt::ISODate) : QString();
    };
    // Without criteria each lookup gives an empty string instead of dropping out, so the report
    // receives the same number of parameters either way.
    const auto criterion = [this, withCriteria](const char *column) {
        return withCriteria ? m_criteria.text(QString::fromLatin1(column)) : QString();
    };
    // Twelve values in a fixed order: client, item, then the ten criteria in the order
    // attributeCall uses. Client and item are sent even when withCriteria is false, which is what
    // still limits the report to the one item.
    frmQueryItem::runReport(templateName,
                            {m_shell->clientText(), m_shell->itemText(), criterion("lot_no"), criterion("batch_no"),
                             isoDate(txtExpiry), isoDate(txtProdDate), criterion("grade"), criterion("item_size"),
                             criterion("item_color"), criterion("item_class"), criterion("country"),
                             criterion("ppq_packing")},
                            m_shell->previewMode());
}

} // namespace wms

#include "moc_QueryItemAttributePage.cpp"

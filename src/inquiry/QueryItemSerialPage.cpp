/*
 * Runs the serial number searches of the item inquiry and fills the shell's grid with what they
 * find. The key of the sub-tab in front steers it all: showPage relabels the two range boxes and
 * lays out the grid, Lookup_Serial_Criterion picks the help for a box, and Run_Serial_Query sends
 * SMOVES to the movements query and the other keys to the serial number query. Client, item and
 * grid belong to the shell, while the range is held here. Both queries hand their SQL text to the
 * shell before they run.
 */
#include "inquiry/QueryItemSerialPage.h"

#include "inquiry/frmQueryItem.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using TypeCode::C;

namespace {

struct SerialTab
{
    const char *caption;
    // Kept with the tab and compared throughout the page. serialCall also sends it to
    // serial_number_query, so a key renamed here must be renamed in that procedure too.
    const char *key;
    const char *toolTip;
    // The word in front of From and To on the range labels; each part is translated by itself.
    const char *rangeWord;
};

// The tabs stand in this order, so the first row is in front at the start. A new kind needs a row
// here, and a branch in Lookup_Serial_Criterion if its range has a lookup.
const SerialTab serialTabs[] = {
    {"Stock", "STOCK", "Serial Numbers In Stock", "Serial Number"},
    {"Movements", "SMOVES", "Serial Number Movements", "Serial Number"},
    {"Serial #", "SERIAL", "List Matching Serial Number", "Serial Number"},
    {"ASN Serial #", "SERIAL_ASN", "List Matching Serial Number in Serial ASN", "Serial Number"},
    {"Receipt", "RECEIPT", "List Serial Numbers of Receipt", "Receipt"},
    {"Sales Order", "SALESORDER", "List Serial Numbers of Sales Order", "Sales Order"},
    {"Pallet", "PALLET", "List Serial Numbers On Pallet", "Pallet"},
    {"Location", "LOCATION", "Serial Numbers In Location", "Location"},
    {"Delivery Date", "DELIVERED", "Serial Numbers Delivered For Date Range", "Date"},
    {"All", "ALL", "List all serial for Item", "Serial Number"},
};

} // namespace

QueryItemSerialPage::QueryItemSerialPage(frmQueryItem *shell)
    : ScreenPage(QStringLiteral("SERIAL"), shell)
    , m_shell(shell)
{
    fraSerial = makeFrame(shell, QStringLiteral("fraSerial"));
    tabSerial = makeTabs(fraSerial, QStringLiteral("tabSerial"), {});
    for (const auto &t : serialTabs)
        addKeyedTab(tabSerial, QString::fromLatin1(t.caption), QString::fromLatin1(t.key),
                    QString::fromLatin1(t.toolTip));
    auto *range = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        cboSerial[i] = makeCombo(fraSerial, QStringLiteral("cboSerial%1").arg(i));
        upperCaseTyping(cboSerial[i]);
        lblSerial[i] = makeLabel(fraSerial, i == 0 ? QStringLiteral("Serial Number From") : QStringLiteral("Serial Number To"),
                                 QStringLiteral("lblSerial%1").arg(i));
        // Each box takes two columns, label then combo: box 0 fills columns 0 and 1, box 1 columns
        // 2 and 3.
        range->addWidget(lblSerial[i], 0, i * 2);
        range->addWidget(cboSerial[i], 0, i * 2 + 1);
        cboSerial[i]->onDropDown = [this, i] { Lookup_Serial_Criterion(i); };
    }
    auto *top = new QVBoxLayout(fraSerial);
    top->addWidget(tabSerial);
    top->addLayout(range);
    fraSerial->setVisible(false);
    // Connected only once the tabs and boxes exist: the first tab added to a QTabBar already emits
    // currentChanged, and showPage would then reach range boxes not yet made. The index is -1 when
    // no tab is current.
    connect(tabSerial, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0)
            showPage();
    });
}

QWidget *QueryItemSerialPage::frame() const
{
    return fraSerial;
}

QString QueryItemSerialPage::subTabKey() const
{
    return currentTabKey(tabSerial);
}

QString QueryItemSerialPage::rangeFrom() const
{
    return cboSerial[0]->currentText();
}

QString QueryItemSerialPage::rangeTo() const
{
    return cboSerial[1]->currentText();
}

// Starts the sub-tab afresh: a range typed for the previous kind is dropped, since a pallet number
// means nothing as a date, and the grid is cut back to its header row.
void QueryItemSerialPage::showPage()
{
    const QString key = subTabKey();
    for (auto *box : cboSerial)
        emptyCombo(box);
    m_shell->grid()->setRows(1);
    // ALL lists by item alone, so both boxes are disabled after being emptied and the query sends
    // an empty range.
    if (key == u"ALL") {
        Set_Serial_Range_Labels(QStringLiteral("Serial Number"), false);
        Show_Message(QStringLiteral("This Option may return excessive records. Please use with caution."), QString(),
                     Msg::Information);
    } else {
        QString word = QStringLiteral("Serial Number");
        // The table supplies the word: RECEIPT gives "Receipt From" and "Receipt To". "Serial
        // Number" stands when no row has the key.
        for (const auto &t : serialTabs)
            if (key == QLatin1String(t.key))
                word = QString::fromLatin1(t.rangeWord);
        Set_Serial_Range_Labels(word, true);
    }
    if (key == u"SMOVES")
        Setup_Gridbox(QStringLiteral("QISERIALSMOVES"), 2, m_shell->grid());
    else
        Setup_Gridbox(QStringLiteral("QISERIALETC"), 1, m_shell->grid());
    Set_Focus_Safe(cboSerial[0]);
}

void QueryItemSerialPage::Set_Serial_Range_Labels(const QString &rangeWord, bool enabled)
{
    for (int i = 0; i < 2; ++i) {
        lblSerial[i]->setEnabled(enabled);
        Set_Control_Enabled(cboSerial[i], enabled, 0);
        lblSerial[i]->setText(Translate(rangeWord) + u' '
                              + Translate(i == 0 ? QStringLiteral("From") : QStringLiteral("To")));
    }
}

// The kind of range decides the help. Text already typed goes along as a criterion, except for a
// date; location and pallet lookups also depend on the client's warehouse.
void QueryItemSerialPage::Lookup_Serial_Criterion(int index)
{
    LookupCombo *box = cboSerial[index];
    const QString key = subTabKey();
    const QString client = m_shell->clientText();
    const QString text = box->currentText();
    if (key == u"DELIVERED") {
        // The box's lower left corner in screen coordinates, so the date popup is placed right
        // beneath it.
        const QPoint at = box->mapToGlobal(QPoint(0, box->height()));
        Popup_Date_Select(QStringLiteral("DATE"), box, {at.x(), at.y()});
    } else if (key == u"LOCATION") {
        Popup_Select(QStringLiteral("LOCATION"), box, Fetch_Client_Warehouse(client), text, QString());
    } else if (key == u"PALLET") {
        Popup_Select_Row(QStringLiteral("PALLET_NUM"), box, {client, Fetch_Client_Warehouse(client), text});
    } else if (key == u"RECEIPT") {
        Popup_Select_Row(QStringLiteral("RECEIPT"), box, {client, text, QStringLiteral("ALL")});
    } else if (key == u"SALESORDER") {
        Popup_Select_Row(QStringLiteral("SALESORDER"), box,
                         {client, text, QString(), QString(), QString(), QStringLiteral("CLOSED")});
    } else if (key == u"STOCK" || key == u"SERIAL" || key == u"SERIAL_ASN") {
        Show_Message(QStringLiteral("Help Window not available"), QString(), Msg::Information);
    }
}

void QueryItemSerialPage::Run_Serial_Query()
{
    if (subTabKey() == u"SMOVES")
        Get_Serial_Movements();
    else
        Get_Serial_Numbers();
}

QString QueryItemSerialPage::serialCall() const
{
    const QString key = subTabKey();
    QString from = rangeFrom().trimmed();
    QString to = rangeTo().trimmed();
    if (key == u"DELIVERED") {
        // The delivery dates travel as dates (ISO), never as the workstation's text.
        for (QString *day : {&from, &to}) {
            // Either end may stay open: an empty date is sent as empty text, and only a filled one
            // is checked.
            if (day->isEmpty())
                continue;
            // A valid date is written back through the pointer into from or to, so the calls below
            // send yyyy-MM-dd. An invalid one stops at once, and the other end is not looked at.
            const QDate d = boxDate(*day);
            if (!d.isValid()) {
                Show_Message(QStringLiteral("Invalid date."), *day, Msg::Critical);
                return {};
            }
            *day = d.toString(Qt::ISODate);
        }
    }
    // This procedure takes neither the search key nor the item, so an item code in the shell does
    // not narrow an ASN search.
    if (key == u"SERIAL_ASN")
        return Procedure_Call_Text(QStringLiteral("serial_number_asn_query"))
            .arg(m_shell->clientText(), C)
            .arg(from, C)
            .arg(to, C);
    return Procedure_Call_Text(QStringLiteral("serial_number_query"))
        .arg(m_shell->clientText(), C)
        .arg(key, C)
        .arg(m_shell->itemText(), C)
        .arg(from, C)
        .arg(to, C);
}

void QueryItemSerialPage::Get_Serial_Numbers()
{
    FlexGrid *grid = m_shell->grid();
    // Cleared before any check, so a refused or failed query leaves just the header and no rows of
    // an earlier search.
    grid->setRows(1);
    if (m_shell->clientText().isEmpty())
        return;
    const QString key = subTabKey();
    // Only these kinds insist on an item. The others run without one, and serial_number_query then
    // receives an empty item.
    if ((key == u"STOCK" || key == u"DELIVERED" || key == u"ALL") && m_shell->itemText().isEmpty()) {
        Show_Message(QStringLiteral("Please specify item code"), QString(), Msg::Critical);
        return;
    }
    // An empty call means a delivery date was refused and the user has been told, so nothing more
    // is said here.
    const QString sql = serialCall();
    if (sql.isEmpty())
        return;
    m_shell->setQuerySql(sql);
    const auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(rows);
    // Ordinary rows need not carry a status column; without it the status counts as 0. A status of
    // -1 shows the message and leaves the grid empty, 99999 shows it and still lists the rows, and
    // 0 lists them silently.
    const int status = rows->hasColumn(u"SQLstatus") ? answer.SQLstatus : 0;
    if (status < 0 || status == 99999)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    if (status < 0)
        return;
    // Cells become text when read; they keep the date format of this fill.
    grid->appendRows(*rows, gridCellTextOfNow());
}

// Sends client, item and range as they stand; what an empty one matches is left to the procedure.
void QueryItemSerialPage::Get_Serial_Movements()
{
    FlexGrid *grid = m_shell->grid();
    grid->setRows(1);
    const QString sql = Procedure_Call_Text(QStringLiteral("product_serial_movements_get"))
                            .arg(m_shell->clientText(), C)
                            .arg(m_shell->itemText(), C)
                            .arg(rangeFrom(), C)
                            .arg(rangeTo(), C);
    m_shell->setQuerySql(sql);
    Load_Grid(grid, sql);
    // The rows stay listed; the message only asks for a narrower search.
    if (grid->Rows() >= 5000)
        Show_Message(QStringLiteral("Records exceed 5000. Please narrow selection criteria."), QString(),
                     Msg::Information);
}

} // namespace wms

#include "moc_QueryItemSerialPage.cpp"

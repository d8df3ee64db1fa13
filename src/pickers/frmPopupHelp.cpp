/*
 * Shows a list to pick a code from: the first entry of SearchOption names the lookup type,
 * queryFor turns it into a procedure call and a grid layout, and fillRows lists the answer.
 * prepare() runs this once and settles the result itself when there is no row, or a single one
 * that may be returned unasked. Otherwise the user clicks or types to a row, and chooseRow or the
 * cancelling methods write ReturnStatus, ReturnOrderNo and ReturnCustCode for the caller to read.
 * SearchOption and HeldCode have to be set before prepare() runs.
 */
#include "pickers/frmPopupHelp.h"

#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/LookupCaptions.h"
#include "pickers/PickerSession.h"

#include "core/FittedFont.h"
#include "core/NumberText.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

// This text is also the mark of the row that ends a cut list: clicking, typing and selecting know
// that row by comparing with it. It is therefore put into the grid untranslated.
const QString frmPopupHelp::MoreRowText = QStringLiteral("More...");
const QString frmPopupHelp::MoreHint = QStringLiteral("More... Specify search prefix for more precise listing.");

namespace {
// The innermost NothingFoundWords alive, or null; each object remembers the one it covers.
NothingFoundWords *g_nothingFoundWords = nullptr;
} // namespace

NothingFoundWords::NothingFoundWords(QString words)
    : m_words(std::move(words))
    , m_outer(g_nothingFoundWords)
{
    g_nothingFoundWords = this;
}

// Puts back the words that were current before. This holds only when the objects go in the reverse
// order of their making, as local variables do; otherwise the pointer could be left on a destroyed
// one.
NothingFoundWords::~NothingFoundWords()
{
    g_nothingFoundWords = m_outer;
}

NothingFoundWords *NothingFoundWords::current()
{
    return g_nothingFoundWords;
}

namespace {

using TypeCode::C;

QString upper(const QString &text) { return text.toUpper(); }

} // namespace

frmPopupHelp::frmPopupHelp(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmPopupHelp"));
    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    lblSelected = new QLabel(this);
    lblSelected->setObjectName(QStringLiteral("lblSelected"));
    // The chosen row's code never widens the dialog: the buttons beside it
    // stay where the user is about to click (a long code is shortened with
    // "..." and shown whole in the tool tip).
    lblSelected->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // A list laid out narrower than its buttons (a stored form width) still
    // keeps room beside them for the chosen code.
    lblSelected->setMinimumWidth(lblSelected->fontMetrics().horizontalAdvance(QString(8, u'W')));
    lblHint = new QLabel(this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    // Stays hidden until prepare() finds the list long enough to ask for a narrower search.
    lblHint->setVisible(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdAbort = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblSelected, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdAbort);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addWidget(lblHint);
    layout->addLayout(buttons);
    resize(600, 420);

    connect(Grid, &FlexGrid::cellClicked, this, &frmPopupHelp::onCellClicked);
    // The click handler runs first so that the button's state belongs to this row: a double click
    // on the "More..." row disables it and chooses nothing.
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this](int row, int col) {
        onCellClicked(row, col);
        if (cmdSelect->isEnabled())
            selectCurrent();
    });
    connect(cmdSelect, &QPushButton::clicked, this, &frmPopupHelp::selectCurrent);
    // The filter sits on the grid, its viewport and both buttons, so typing searches the list
    // whichever of them has the focus.
    for (QWidget *part : {static_cast<QWidget *>(Grid), Grid->viewport(), static_cast<QWidget *>(cmdSelect),
                          static_cast<QWidget *>(cmdAbort)})
        part->installEventFilter(this);
    connect(cmdAbort, &QPushButton::clicked, this, &frmPopupHelp::cancel);
}

QString frmPopupHelp::lookupType() const { return option(0); }

// An index outside the list reads as empty, so a caller may leave out trailing options.
QString frmPopupHelp::option(int index) const
{
    return index >= 0 && index < SearchOption.size() ? SearchOption.at(index) : QString();
}

// Matches the type exactly, case included, and pairs a layout key with a call. The arguments
// follow each procedure's own order, not that of the options: {"ITEM", "A", "B", "C"} sends C, A,
// B, two blanks and the user id.
frmPopupHelp::Query frmPopupHelp::queryFor(const QStringList &o)
{
    auto opt = [&o](int i) { return i < o.size() ? o.at(i) : QString(); };
    const QString type = opt(0);
    // The login is read before the type is looked at, so there has to be one even for a lookup
    // that does not use the group.
    const QString userGroup = Current_Login()->User_Group;
    const QString userId = signedOnUserId();

    if (type == u"CLIENT" || type == u"DESPATCH_CLIENT")
        return {QStringLiteral("POPUPHELPCLIENT"),
                Procedure_Call_Text(QStringLiteral("EXEC client_help_get"))
                    .arg(opt(4), C).arg(userGroup, C).arg(opt(1), C).arg(opt(2), C)};
    if (type == u"WHSETASKOS")
        return {QStringLiteral("WHSE_TASK"),
                Procedure_Call_Text(QStringLiteral("get_wo_stock_movements"))
                    .arg(opt(1), C).arg(opt(2), C).arg(opt(3), C).arg(opt(4), C)};
    if (type == u"ITEM")
        return {QStringLiteral("POPUPHELPITEM"),
                Procedure_Call_Text(QStringLiteral("item_code_help"))
                    .arg(opt(3), C).arg(opt(1), C).arg(opt(2), C).arg(opt(4), C).arg(opt(5), C).arg(userId, C)};
    if (type == u"ITEM_UOM") {
        Procedure_Call_Text call(QStringLiteral("get_product_uom"));
        call.arg(opt(1), C);
        // A lone "%" is left out of the call, while a blank option is still passed.
        if (opt(2) != u"%")
            call.arg(opt(2), C);
        return {QStringLiteral("POPUPHELPITEM_UOM"), call};
    }
    if (type == u"PICKFACE")
        return {QStringLiteral("POPUPHELPLOCATION"),
                Procedure_Call_Text(QStringLiteral("EXEC get_available_pickface"))
                    .arg(opt(1), C).arg(opt(2), C).arg(userGroup, C).arg(opt(3), C)};
    if (type == u"APP_STATUS")
        return {QStringLiteral("POPUPHELPAPP_STATUS"),
                Procedure_Call_Text(QStringLiteral("application_status_get")).arg(upper(opt(1)), C).arg(opt(2), C)};
    if (type == u"PALLET_SCAN")
        return {QStringLiteral("POPUPHELPPALLET_SCAN"),
                Procedure_Call_Text(QStringLiteral("receipt_scan_pallet_get")).arg(opt(1), C).arg(opt(2), C)};
    if (type == u"SIZECOLORCLASS") {
        // The screens pass the kind first and the client as the search text,
        // to which the wrapper appended "%": the client is read without it.
        QString client = opt(2);
        // Just one "%" is taken off: "ACME%" becomes "ACME", and a client without it stays as it
        // is.
        if (client.endsWith(u'%'))
            client.chop(1);
        return {QStringLiteral("POPUPHELPSIZECOLORCLASS"),
                Procedure_Call_Text(QStringLiteral("item_attribute_get")).arg(client, C).arg(opt(3), C).arg(opt(1), C)};
    }
    // Three types share one procedure and one layout; the type itself goes along as the second
    // argument to tell them apart.
    if (type == u"STOCKTAKE" || type == u"CYCLECOUNT" || type == u"CARTONRECORDING")
        return {QStringLiteral("POPUPHELPSTOCKTAKE"),
                Procedure_Call_Text(QStringLiteral("stock_count_ref_get")).arg(opt(1), C).arg(type, C)};
    if (type == u"WHSE_CLT")
        return {QStringLiteral("POPUPHELPWHSE_CLT"),
                Procedure_Call_Text(QStringLiteral("get_client_warehouse")).arg(opt(1), C).arg(opt(2), C)};
    // The user comes from the session, not from the options, and the list borrows the layout of
    // WHSE_CLT.
    if (type == u"WHSE_USER")
        return {QStringLiteral("POPUPHELPWHSE_CLT"), Procedure_Call_Text(QStringLiteral("get_user_warehouse")).arg(userId, C)};
    if (type == u"LOCATION" || type == u"LOCATION NO" || type == u"LOCATION FR" || type == u"LOCATION TO") {
        Procedure_Call_Text call(QStringLiteral("get_matching_location"));
        call.arg(opt(1), C);
        // A blank second option is left out of the call instead of being sent as an empty
        // argument.
        if (!opt(2).trimmed().isEmpty())
            call.arg(opt(2), C);
        return {QStringLiteral("POPUPHELPLOCATION"), call};
    }
    if (type == u"PALLET_QUERY")
        return {QStringLiteral("POPUPHELPPALLET_QUERY"),
                Procedure_Call_Text(opt(3) == u"HISTORY" ? QStringLiteral("get_history_pallet")
                                                         : QStringLiteral("get_matching_pallet"))
                    .arg(opt(1), C).arg(opt(2), C)};
    if (type == u"ZONE_LOCATION")
        return {QStringLiteral("POPUPHELPZONE_LOCATION"),
                Procedure_Call_Text(QStringLiteral("location_zone_type_get")).arg(opt(1), C).arg(opt(2), C).arg(opt(3), C)};
    if (type == u"RECEIPT LOCATION")
        return {QStringLiteral("POPUPHELPRECEIPT LOCATION"),
                Procedure_Call_Text(QStringLiteral("exec get_item_putaway_location"))
                    .arg(opt(1), C).arg(opt(3), C).arg(opt(4), C).arg(opt(2), C).arg(opt(5), C)};
    // The third option goes out as a prefix pattern: "AB" is sent as "AB%", and a blank one as "%"
    // alone.
    if (type == u"TRX_CODE")
        return {QStringLiteral("POPUPHELPTRX_CODE"),
                Procedure_Call_Text(QStringLiteral("acc_trx_code_get"))
                    .arg(opt(1), C).arg(opt(2), C).arg(opt(3) + u'%', C).arg(opt(4), C).arg(opt(5), C).arg(opt(6), C)};
    if (type == u"DEBTOR" || type == u"CREDITOR") {
        Procedure_Call_Text call(type == u"DEBTOR" ? QStringLiteral("acc_debtor_get") : QStringLiteral("acc_creditor_get"));
        call.arg(opt(1), C);
        if (!opt(2).trimmed().isEmpty())
            call.arg(opt(2), C);
        return {QStringLiteral("POPUPHELPDEBTOR"), call};
    }
    if (type == u"CRM CUSTOMER") {
        Procedure_Call_Text call(QStringLiteral("crm_customer_master_list"));
        // The thirteen options are passed whether or not the caller gave them, missing ones as
        // empty, so the number of arguments stays the same.
        for (int i = 1; i <= 13; ++i)
            call.arg(opt(i), C);
        return {QStringLiteral("POPUPHELPCRM CUSTOMER"), call};
    }
    if (type == u"CRM JOB") {
        Procedure_Call_Text call(QStringLiteral("crm_job_get"));
        call.arg(opt(1), C);
        if (!opt(2).trimmed().isEmpty())
            call.arg(opt(2), C);
        return {QStringLiteral("POPUPHELPCRM JOB"), call};
    }
    if (type == u"USERGROUPHELP")
        return {QStringLiteral("USERGROUPHELP"), Procedure_Call_Text(QStringLiteral("user_group_authorised_get")).arg(userId, C)};

    // Any type not handled above goes to one general procedure with the type and fifteen options.
    // It carries two layout keys, the bare type and the one with "POPUPHELP" in front, for
    // prepare() to try in turn.
    Procedure_Call_Text call(QStringLiteral("frmPopupHelp_grid_get"));
    call.arg(type, C);
    for (int i = 1; i <= 15; ++i)
        call.arg(opt(i), C);
    return {type, call, QStringLiteral("POPUPHELP") + type};
}

QStringList frmPopupHelp::chosenRow() const
{
    QStringList cells;
    const int cols = Grid->Cols();
    // TextArray counts cells through the grid row by row: with 4 columns, row 2 column 1 is cell 2
    // * 4 + 1 = 9.
    for (int i = 0; i < cols; ++i)
        cells << Grid->TextArray(Grid->Row() * cols + i);
    return cells;
}

// Returns true when the user has to choose. A later call gives the same answer without a second
// query or message, so it may run before the dialog is shown and again from Form_Load.
bool frmPopupHelp::prepare()
{
    if (m_prepared)
        return m_needsUser;
    m_prepared = true;
    // What it lists, in the user's words; never the lookup type it serves.
    const QString caption = lookupCaption(lookupType());
    setWindowTitle(Translate(caption.isEmpty() ? QStringLiteral("List") : caption));
    const Query query = queryFor(SearchOption);
    Setup_Gridbox(query.layoutKey, 0, Grid, this);
    // The second key is tried only when the first one left the grid without columns.
    if (Grid->Cols() == 0 && !query.otherLayoutKey.isEmpty())
        Setup_Gridbox(query.otherLayoutKey, 0, Grid, this);
    if (auto rows = ExecuteSQL(query.sql))
        fillRows(*rows);
    Program().Last_Activity_Time = QDateTime::currentDateTime();

    // Row 0 holds the titles. An "All Clients" row counts as a data row here, so a client list
    // with that row is never taken as empty.
    const int dataRows = Grid->Rows() - 1;
    if (dataRows < 1) {
        ReturnStatus = QStringLiteral("CANCEL");
        ReturnOrderNo.clear();
        ReturnCustCode.clear();
        // Words set by the caller replace the standard message, and m_said records that they were
        // shown.
        if (NothingFoundWords *words = NothingFoundWords::current(); words && !words->m_words.isEmpty()) {
            words->m_said = true;
            Show_Message(words->m_words, QString(), Msg::Exclamation);
        } else {
            titledBox(Translate(QStringLiteral("No Record matching search criteria is found.")), Msg::Information);
        }
        m_needsUser = false;
        return false;
    }
    if (dataRows == 1 && pickers::autoReturnOneRow()) {
        chooseRow(1);
        m_needsUser = false;
        return false;
    }
    // The limit is held against the grid's row count with the title row in it, so the hint can
    // show for a list that was not cut.
    if (Grid->Rows() >= 499) {
        lblHint->setText(Translate(MoreHint));
        lblHint->setVisible(true);
    }
    Grid->setRow(1);
    const QString held = HeldCode.trimmed();
    // The held code is sought without regard to case or outer spaces: " ab1" finds "AB1". When it
    // is blank or not listed, the first data row stays current.
    for (int r = 1; !held.isEmpty() && r < Grid->Rows(); ++r)
        if (Grid->TextMatrix(r, 0).trimmed().compare(held, Qt::CaseInsensitive) == 0) {
            Grid->setRow(r);
            if (Grid->model())
                Grid->scrollTo(Grid->model()->index(r, 0));
            onCellClicked(r, 0);
            // onCellClicked has just set this flag, but here no user clicked.
            m_rowClicked = false;
            break;
        }
    m_needsUser = true;
    return true;
}

void frmPopupHelp::Form_Load()
{
    // On false the result fields are already written. The timer lets the loading finish before
    // done() closes the dialog, and with this as its context it does not fire once the dialog is
    // gone.
    if (prepare())
        return;
    // Nothing to choose: close as soon as the popup is up.
    QTimer::singleShot(0, this, [this] { done(ReturnStatus == u"SELECT" ? Accepted : Rejected); });
}

void frmPopupHelp::fillRows(const ResultSet &rows)
{
    // Redrawing is off until the last line, so a return added in between would have to switch it
    // on again.
    Grid->setRedraw(false);
    if (Grid->Cols() == 0 && rows.columnCount() > 0) {
        // A lookup type without a grid layout still lists its rows: one
        // column per answer column, titled by its name.
        Grid->setCols(rows.columnCount());
        Grid->setRows(1);
        for (int c = 0; c < rows.columnCount(); ++c)
            Grid->setTextMatrix(0, c, rows.columns().at(c));
    }
    const int cols = Grid->Cols();
    // The fifth option only steers this extra row; queryFor does not send it for a client lookup.
    // It has to read exactly "True".
    const bool allClients = lookupType() == u"CLIENT" && option(5) == u"True";
    const int listed = std::min(rows.rowCount(), MaxListedRows);
    const bool more = rows.rowCount() > MaxListedRows;
    // The size is set once for the titles, the extra row, the listed rows and the "More..." row:
    // 20 clients with "All Clients" make 1 + 1 + 20 + 0 = 22.
    Grid->setRows(1 + (allClients ? 1 : 0) + listed + (more ? 1 : 0));
    int gridRow = 1;
    if (allClients) {
        Grid->setTextMatrix(gridRow, 0, QStringLiteral("All Clients"));
        Grid->setTextMatrix(gridRow, 1, QStringLiteral("All Clients"));
        ++gridRow;
    }
    // Layout and answer may differ in width, and only the columns both have are filled: 3 laid out
    // and 5 answered show the first 3.
    const int take = std::min(cols, rows.columnCount());
    for (int r = 0; r < listed; ++r, ++gridRow)
        for (int c = 0; c < take; ++c)
            Grid->setTextMatrix(gridRow, c, shownCellText(rows, r, c));
    if (more)
        Grid->setTextMatrix(gridRow, 0, MoreRowText);
    // The title row is fixed only when there is a row below it.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    Hide_Blank_Grid_Columns(Grid);
    Grid->setRedraw(true);
}

// Returning true consumes the key, so the grid or button under the focus never sees it.
bool frmPopupHelp::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return Dialog::eventFilter(watched, event);
    const auto *press = static_cast<QKeyEvent *>(event);
    // Keys with Ctrl, Alt or Meta pass through, which keeps shortcuts such as Alt+S for Select
    // working. Shift is not among them, as it belongs to typing capitals.
    if (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return Dialog::eventFilter(watched, event);
    switch (press->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Chosen, and the caller moves on from its box as after a choice.
        if (cmdSelect->isEnabled())
            selectCurrent();
        return true;
    case Qt::Key_Backspace:
        // The shortened text is searched again from the top. Once nothing is left of it, the
        // current row stays where it is.
        if (!m_typed.isEmpty()) {
            m_typed.chop(1);
            if (!m_typed.isEmpty())
                findTyped(m_typed);
        }
        return true;
    default:
        break;
    }
    const QString text = press->text();
    // Enter, Escape and the arrows bring no printable text and keep their usual work. A space
    // counts only after other text, so a first space can still press a focused button.
    if (text.isEmpty() || !text.at(0).isPrint() || (text.at(0).isSpace() && m_typed.isEmpty()))
        return Dialog::eventFilter(watched, event);
    // A character is kept only if some row still matches. With "AB1" and "AC2" listed, "AC" moves
    // to the second; a further "X" beeps and the search text stays "AC".
    if (findTyped(m_typed + text))
        m_typed += text;
    else
        QApplication::beep();
    return true;
}

bool frmPopupHelp::findTyped(const QString &typed)
{
    // The whole first column is searched before the second, so a matching code wins over a
    // matching description higher up the list.
    for (const int col : {0, 1}) {
        if (col >= Grid->Cols())
            break;
        for (int r = 1; r < Grid->Rows(); ++r) {
            const QString cell = Grid->TextMatrix(r, col).trimmed();
            if (cell == MoreRowText || !cell.startsWith(typed, Qt::CaseInsensitive))
                continue;
            Grid->setRow(r);
            if (Grid->model())
                Grid->scrollTo(Grid->model()->index(r, 0));
            // Goes the same way as a click, so the label and the Select button follow the row
            // found.
            onCellClicked(r, 0);
            return true;
        }
    }
    return false;
}

void frmPopupHelp::onCellClicked(int row, int)
{
    m_rowClicked = true;
    const QString first = Grid->TextMatrix(row, 0);
    // A first cell in angle brackets, such as "<None>", shows as blank but can still be selected,
    // and chooseRow returns it as it stands.
    showSelected(first.startsWith(u'<') && first.endsWith(u'>') ? QString() : first);
    cmdSelect->setEnabled(first != MoreRowText);
}

// The size is worked out from the dialog's own font each time, so a short code after a long one
// returns to full size.
void frmPopupHelp::showSelected(const QString &code)
{
    // The whole code, in a smaller font when it is wider than the label: never elided.
    lblSelected->setFont(fontFitting(font(), code, lblSelected->width()));
    lblSelected->setText(code);
    lblSelected->setToolTip(code);
}

void frmPopupHelp::selectCurrent()
{
    // Enter or the button can arrive here without a usable row; the title row and the "More..."
    // row count as a cancel.
    if (Grid->Row() < 1 || Grid->TextMatrix(Grid->Row(), 0) == MoreRowText) {
        cancel();
        return;
    }
    chooseRow(Grid->Row());
}

// Also called by prepare() while the dialog may not be showing yet. The result fields are then all
// it sets, and closing is left to Form_Load or the caller.
void frmPopupHelp::chooseRow(int row)
{
    Grid->setRow(row);
    ReturnStatus = QStringLiteral("SELECT");
    ReturnClientCode = option(1);
    // The first column is the code every list answers (the country list
    // asked for a code field too), the second its description.
    const QString first = Grid->TextMatrix(row, 0);
    // A list of one column gives an empty description.
    const QString second = Grid->Cols() > 1 ? Grid->TextMatrix(row, 1) : QString();
    ReturnOrderNo = first;
    ReturnCustCode = second;
    if (isVisible())
        accept();
}

void frmPopupHelp::cancel()
{
    // A visible dialog leaves the result fields to reject(); a hidden one has nothing to close, so
    // they are set below.
    if (isVisible()) {
        reject();
        return;
    }
    ReturnStatus = QStringLiteral("CANCEL");
    ReturnOrderNo.clear();
    ReturnCustCode.clear();
}

// Escape and the window's close button end here too, so the fields are cleared however the user
// leaves. A choice already written is kept.
void frmPopupHelp::reject()
{
    if (ReturnStatus != u"SELECT") {
        ReturnStatus = QStringLiteral("CANCEL");
        ReturnOrderNo.clear();
        ReturnCustCode.clear();
    }
    Dialog::reject();
}

} // namespace wms

#include "moc_frmPopupHelp.cpp"

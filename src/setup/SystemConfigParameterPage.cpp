// Parameter pages: the code lists of a parameter group's types, and the
// states of a country (the type "STATE").
#include "setup/SystemConfigPages.h"

#include "setup/frmSystemConfig.h"

#include "core/DateBoxes.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;

// Compared exactly, without trimming. This type swaps the entry frame, the grid layout and the
// meaning of the grid's columns.
const QString kState = QStringLiteral("STATE");

bool isUserDefineType(const QString &type)
{
    // The prefix is 12 characters long with its final underscore, so "USER_DEFINE_CRM" matches and
    // "USER_DEFINE" alone does not.
    return type.left(12) == QLatin1String("USER_DEFINE_");
}

// Types whose value is typed rather than chosen.
bool isTypedValueType(const QString &type)
{
    // Get_Parameter_Code writes the stored value of these types straight into the box; for other
    // types it looks the value up in the box's list. A type whose box gets no choices but takes
    // typed text belongs here, or its stored value would show as blank.
    static const QStringList typed = {QStringLiteral("PAY-TERM"), QStringLiteral("PRODUCT_CODING"),
                                      QStringLiteral("PPQ_PACKING"), QStringLiteral("ROUTE")};
    return typed.contains(type) || isUserDefineType(type);
}

// Qt keeps override cursors on a stack, so each set needs its own restore; tying the pair to a
// scope restores the cursor on every way out of the function.
class HourGlass
{
public:
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
};
} // namespace

// The empty key makes this the page for groups without one of their own. The functions given to
// m_shown run later and read the widgets at that time: the first builds the key from type and
// code, the second asks whether that code is stored, the third loads it.
SystemConfigParameterPage::SystemConfigParameterPage(frmSystemConfig *form)
    : SystemConfigPage(form, QString())
    , m_shown(QStringLiteral("Code"), [this] { return recordKeyOf({selectedParameterType(), codeBox()->text()}); },
              [this] { return anyRow(parameterRead()); }, [this] { getRecord(); })
{
    // The hook exists only on a LookupCombo; with another kind of combo the cast gives null and
    // the country list is not filled on opening.
    if (auto *country = qobject_cast<LookupCombo *>(countryBox()))
        country->onDropDown = [this] { cboCountry_DropDown(); };
}

QString SystemConfigParameterPage::toolbarLetters() const
{
    // Print and Preview are offered only where they print something.
    const QString key = pageKey();
    // The letters are put together in the order C, D, V, P, S: USER_DEFINE_WMS gives "CDVS",
    // WMS_PARAMETER gives "CDPS", other groups "CDS". printRecord and previewRecord test the same
    // keys again, so a key added here must be added there too.
    QString letters = QStringLiteral("CD");
    if (key == QLatin1String("USER_DEFINE_WMS") || key == QLatin1String("USER_DEFINE_3PL"))
        letters += QLatin1Char('V');
    if (key == QLatin1String("WMS_PARAMETER") || key == QLatin1String("3PL_PARAMETER"))
        letters += QLatin1Char('P');
    return letters + QLatin1Char('S');
}

void SystemConfigParameterPage::showPage()
{
    m_codeRow = 0;
    Load_Select_Option_Grid(optionGrid(), pageKey(), 0);
    // Row 0 is the heading, so at least two rows are needed before the first type can be selected.
    if (optionGrid()->Rows() >= 2)
        optionGrid()->setRow(1);
    // Runs the form's own click handling, which sets the selected type and code length before it
    // reaches optionRowChosen. It is called for an empty list as well.
    form()->grdParameter_Click();
}

void SystemConfigParameterPage::optionRowChosen(int)
{
    const QString type = selectedParameterType();
    // Exactly one of the two frames is left shown, and the save, delete and clear commands decide
    // by that what they act on.
    paramFrame()->setVisible(type != kState);
    stateFrame()->setVisible(type == kState);
    m_codeRow = 0;
    // The states are not loaded here: Setup_Value_Box does it, after laying out the grid for them.
    if (type != kState)
        Load_Parameter_Codes(type);
    Setup_Value_Box(type);
}

void SystemConfigParameterPage::Setup_Value_Box(const QString &type)
{
    QComboBox *box = valueBox();
    // Undoes what the previous type left behind (a disabled box, a hint, old choices) so that each
    // branch below sets only what differs.
    Set_Control_Enabled(box, true, 0);
    Set_Control_Locked(box, false);
    box->setToolTip(QString());
    box->clear();
    auto label = [this](const char *text) { valueLabel()->setText(Translate(QString::fromLatin1(text))); };
    auto hint = [box](const char *text) { box->setToolTip(Translate(QString::fromLatin1(text))); };

    if (type == QLatin1String("ACCOUNT CODE")) {
        label("Account Type");
        Load_Parameter_Combo(box, QStringLiteral("ACCOUNT CATEGORY"), true);
        if (box->count() > 0)
            box->setCurrentIndex(0);
    } else if (type == QLatin1String("ACTIVITY")) {
        label("GL Account Code");
        Load_Parameter_Combo(box, QStringLiteral("ACCOUNT CODE"), true);
        if (box->count() > 0)
            box->setCurrentIndex(0);
    } else if (type == QLatin1String("CHECK-IN") || type == QLatin1String("DESPATCH")
               || type == QLatin1String("SCANPACK")) {
        label("Warehouse");
        Load_Facility_Combo(box, QString());
        // The facility loader may already have selected an entry; the first one is only the
        // fallback.
        if (box->count() > 0 && box->currentIndex() < 0)
            box->setCurrentIndex(0);
    } else if (type == QLatin1String("ITEM_UDF_ATTRIBUTE")) {
        label("Value Type");
        box->addItems({QStringLiteral("BOOLEAN"), QStringLiteral("NUMERIC"), QStringLiteral("TEXT")});
        // Index 2 is TEXT, the last of the three choices just added.
        box->setCurrentIndex(2);
    } else if (type == QLatin1String("MSG_CENTER")) {
        label("User ID");
        if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("userid_not_lockout_get")).arg(QStringLiteral("N"), C).text()))
            for (int r = 0; r < rows->rowCount(); ++r)
                box->addItem(rows->text(r, u"UserID"));
        // Qt selects the first item added to an empty combo, so the selection is taken back to
        // leave no user preselected.
        box->setCurrentIndex(-1);
    } else if (type == QLatin1String("PAY-TERM")) {
        label("Number of Days");
        hint("Value MUST be NUMERIC");
    } else if (type == QLatin1String("PPQ_PACKING")) {
        label("Quantity Per Pack");
        hint("Value MUST be NUMERIC");
    } else if (type == QLatin1String("PRODUCT_CODING")) {
        label("Component Position");
        hint("Value MUST be NUMERIC");
    } else if (type == QLatin1String("ROUTE")) {
        label("Route Capacity");
        hint("Value MUST be NUMERIC");
    } else if (type == QLatin1String("USER_DEFINE_WMS") || type == QLatin1String("USER_DEFINE_KV7")
               || type == QLatin1String("USER_DEFINE_K7V") || type == QLatin1String("USER_DEFINE_CRM")) {
        label("Field Width");
        hint("Value: Min - 1, Max - 20");
    } else if (type == kState) {
        // The layout comes before the load because Load_Country_States fills the cells by column
        // number.
        Setup_Gridbox(QStringLiteral("SYSCONFIGSTATE"), 0, codeGrid());
        Load_Country_States();
    } else {
        label("Parameter Value");
        box->setEditText(QString());
        // Types not named above take no value here: the box is emptied and disabled, though
        // Save_Parameter still sends its text.
        Set_Control_Enabled(box, false, 0);
    }
    // The choices and preselection stay through a Clear.
    m_valueChoices.clear();
    // cmdClear empties the value list before it runs clearRecord, so restoreValueChoices needs
    // this copy. Only the item texts are kept; data attached to an item would not come back. For
    // ITEM_UDF_ATTRIBUTE the copy is three texts with preselection 2.
    for (int i = 0; i < box->count(); ++i)
        m_valueChoices << box->itemText(i);
    m_valuePreselected = box->currentIndex();
}

void SystemConfigParameterPage::restoreValueChoices()
{
    QComboBox *box = valueBox();
    // Refills only an empty box, so choices that are still there are not added twice.
    if (box->count() == 0 && !m_valueChoices.isEmpty())
        box->addItems(m_valueChoices);
    // A remembered index past the end of the list becomes -1, no selection; the typed text is then
    // blanked as well.
    box->setCurrentIndex(m_valuePreselected < box->count() ? m_valuePreselected : -1);
    if (box->currentIndex() < 0)
        box->setEditText(QString());
}

// ---- the code list ------------------------------------------------------------------

void SystemConfigParameterPage::Load_Parameter_Codes(const QString &type)
{
    HourGlass wait;
    FlexGrid *grid = codeGrid();
    // Cutting the grid to its heading loses the scroll position, so it is noted first and put back
    // after the load if that row still exists: top row 40 is not restored when only 30 rows
    // return.
    const int top = grid->TopRow();
    grid->setRows(1);
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("parameter_get2"))
                        .arg(QStringLiteral("SYSCONFIGPARAM"), C)
                        .arg(type, C)
                        .arg(QString(), C)
                        .arg(QStringLiteral("Y"), C)
                        .arg(Current_Login()->User_Group, C)
                        .text());
    if (top > 1 && top < grid->Rows())
        grid->setTopRow(top);
}

void SystemConfigParameterPage::rowClicked(int)
{
    Pick_Parameter_Row();
}

void SystemConfigParameterPage::Pick_Parameter_Row()
{
    FlexGrid *grid = codeGrid();
    // Ignores a click on the heading (row 0) and on a grid that has no data rows.
    if (grid->Rows() < 2 || grid->Row() < 1)
        return;
    m_codeRow = Highlight_Grid_Row(m_codeRow, grid);
    const int row = grid->Row();
    // isVisible() is false while a parent is hidden, so the type is tested as well. A state row
    // holds everything the fields need, code in column 1 and name in column 2, and no database
    // read follows.
    if (stateFrame()->isVisible() || selectedParameterType() == kState) {
        stateCodeBox()->setText(grid->TextMatrix(row, 1));
        stateNameBox()->setText(grid->TextMatrix(row, 2));
        return;
    }
    // The code must be in its box before Get_Parameter_Code, which builds its query from that box
    // and takes nothing from the grid row.
    codeBox()->setText(grid->TextMatrix(row, 0));
    Get_Parameter_Code();
}

// Shared by the stored-or-not test of m_shown and by Get_Parameter_Code, so both look for the same
// row. It reads the type and code as they stand at the call.
QString SystemConfigParameterPage::parameterRead() const
{
    return Procedure_Call_Text(QStringLiteral("exec get_parameters"))
        .arg(selectedParameterType().trimmed(), C)
        .arg(codeBox()->text().trimmed(), C)
        .text();
}

bool SystemConfigParameterPage::Get_Parameter_Code()
{
    const QString type = selectedParameterType().trimmed();
    if (type.isEmpty())
        return false;
    auto rows = ExecuteSQL(parameterRead());
    // A failed query and an unknown code are treated alike: false is returned and the fields stay
    // as they were.
    if (!rows || rows->rowCount() == 0)
        return false;
    // Marks the type and code now on screen as the parameter shown, against which a later save is
    // compared.
    m_shown.loaded();
    descriptionBox()->setText(rows->text(0, u"Param_desc"));
    makerLabel()->setText(rows->text(0, u"maker"));
    updateLabel()->setText(rows->text(0, u"Last_Update"));
    const QString value = rows->text(0, u"param_value");
    if (isTypedValueType(type)) {
        valueBox()->setEditText(value);
    } else if (!Find_In_List(value.trimmed(), valueBox())) {
        // A stored value missing from the choices leaves the box blank, so the value of the
        // parameter shown before does not linger.
        valueBox()->setCurrentIndex(-1);
        valueBox()->setEditText(QString());
    }
    return true;
}

void SystemConfigParameterPage::getRecord()
{
    if (Get_Parameter_Code())
        return;
    Messages().showBox(Msg::OkOnly, Program().App_Title, QStringLiteral("Error! Invalid code provided."));
    clear();
}

void SystemConfigParameterPage::Save_Parameter()
{
    // Who may change the user-defined field lists is the database's to check
    // (the settings of the installation); its refusal is shown as it comes.
    const QString type = selectedParameterType();
    if (type.trimmed().isEmpty())
        return;
    // Must come before the write: this is where saving over a different stored parameter is put to
    // the user, and a refusal leaves everything untouched.
    if (!m_shown.maySave())
        return;
    Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("upd_parameters"))
                                                                .arg(type, C)
                                                                .arg(codeBox()->text().trimmed(), C)
                                                                .arg(descriptionBox()->text().trimmed(), C)
                                                                .arg(QString(), C)
                                                                .arg(Current_Login()->User_ID.trimmed(), C)
                                                                .arg(valueBox()->currentText().trimmed(), C)
                                                                .text()));
    if (answer.answered && answer.SQLstatus == 0) {
        // The code just saved becomes the parameter shown, so saving it again is not taken for a
        // change of code. Maker and date are then filled from the session and today's date without
        // reading the record back.
        m_shown.loaded();
        makerLabel()->setText(Current_Login()->User_ID.trimmed());
        updateLabel()->setText(shortDateText(QDate::currentDate()));
    } else if (answer.answered) {
        Messages().showBox(Msg::Critical, Program().App_Title, answer.sqlmsg);
    }
    // Reloads the list after a refusal too; only the grid is refilled, so the entries stay for
    // correction.
    Load_Parameter_Codes(type);
}

// ---- commands ----------------------------------------------------------------------

void SystemConfigParameterPage::saveRecord()
{
    // isHidden() reports the frame's own setting and ignores hidden parents, so the choice follows
    // what optionRowChosen set.
    if (!paramFrame()->isHidden())
        Save_Parameter();
    else if (!stateFrame()->isHidden())
        Save_Country_State();
}

void SystemConfigParameterPage::deleteRecord()
{
    if (!paramFrame()->isHidden())
        form()->ParameterDelete();
    else if (!stateFrame()->isHidden())
        form()->StateDelete();
}

void SystemConfigParameterPage::clearRecord()
{
    if (!paramFrame()->isHidden()) {
        // After this an entry counts as new rather than as a change to the parameter shown before.
        m_shown.forget();
        descriptionBox()->clear();
        codeBox()->clear();
        makerLabel()->clear();
        updateLabel()->clear();
        // The value box keeps the choices and the preselection of its type.
        restoreValueChoices();
        Set_Focus_Safe(codeBox());
    } else if (!stateFrame()->isHidden()) {
        // The country is left alone, so several states of one country can be entered in a row.
        stateCodeBox()->clear();
        stateNameBox()->clear();
    }
}

void SystemConfigParameterPage::printRecord()
{
    const QString key = pageKey();
    if (key == QLatin1String("WMS_PARAMETER") || key == QLatin1String("3PL_PARAMETER"))
        form()->Print_Parameter_List(false);
}

void SystemConfigParameterPage::previewRecord()
{
    const QString key = pageKey();
    if (key == QLatin1String("USER_DEFINE_WMS") || key == QLatin1String("USER_DEFINE_3PL"))
        form()->Print_Parameter_List(true);
}

// ---- country states ----------------------------------------------------------------

void SystemConfigParameterPage::cboCountry_DropDown()
{
    // The country list is filled first, then the states are read for whatever text the box holds.
    Select_Parameter(QStringLiteral("COUNTRY"), countryBox());
    Load_Country_States();
}

void SystemConfigParameterPage::Load_Country_States()
{
    const QString country = countryBox()->currentText().trimmed();
    // Without a country the grid keeps its present rows, as the return comes before it is cut
    // down.
    if (country.isEmpty())
        return;
    FlexGrid *grid = codeGrid();
    const int top = grid->TopRow();
    grid->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("country_state_get")).arg(country, C).text());
    const int count = rows ? rows->rowCount() : 0;
    // One heading row plus the states: 3 states make 4 rows, filled from 1 to 3. A failed query
    // counts as 0.
    grid->setRows(1 + count);
    for (int r = 0; r < count; ++r) {
        grid->setTextMatrix(r + 1, 0, rows->text(r, u"Country"));
        grid->setTextMatrix(r + 1, 1, rows->text(r, u"state_code"));
        grid->setTextMatrix(r + 1, 2, rows->text(r, u"state_name"));
    }
    // Keeps the fixed rows below the row count: with no states only the heading is left, and it is
    // not fixed.
    grid->setFixedRows(count > 0 ? 1 : 0);
    if (top > 1 && top < grid->Rows())
        grid->setTopRow(top);
}

void SystemConfigParameterPage::Save_Country_State()
{
    Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("country_state_update"))
                                                                .arg(countryBox()->currentText().trimmed(), C)
                                                                .arg(stateCodeBox()->text().trimmed(), C)
                                                                .arg(stateNameBox()->text().trimmed(), C)
                                                                .arg(Current_Login()->User_ID, C)
                                                                .text()));
    if (answer.answered && answer.SQLstatus != 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    // A refusal keeps what the user typed, to be mended and saved again.
    if (answer.done(true))
        clear();
    // Runs whatever the answer was, and after clear(), so the list matches the country then in the
    // box.
    Load_Country_States();
}

} // namespace wms

#include "moc_SystemConfigPages.cpp"

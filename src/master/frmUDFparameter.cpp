/*
 * Lists the control parameters of one client, or of one of its customers, by group, and lets the
 * chosen parameter's value be changed or deleted. The owner is put in with setOwner; the first
 * Form_Activate then builds the group tabs from the window's tag. A tab sets Current_Group and
 * reloads the grid, and a click on a row copies its code, description and value into the entry
 * fields and its value type into the tag of cboParamValue. Group and tag together decide how a
 * value is offered, normalised and sent. Save and delete check the owner first, call a stored
 * procedure and then reload the list.
 */
#include "master/frmUDFparameter.h"

#include "master/ClientRules.h"
#include "master/ParameterPickers.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Choosers.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmUDFparameter);

namespace {
using TypeCode::C;

// Stays silent when the result carries no answer, so a caller cannot take silence for success. The
// save asks for the second message text as well, the delete does not.
void showAnswer(const std::optional<ResultSet> &rows, bool withDetail)
{
    const auto answer = Result_Protocol::of(rows);
    if (!answer.answered)
        return;
    Show_Message(answer.sqlmsg, withDetail ? answer.sqlmsg2 : QString(),
                 answer.done() ? Msg::Information : Msg::Critical);
}
} // namespace

// Only builds and wires the controls. No data is read here: tabs and list wait for Form_Activate,
// when owner and tag are needed.
frmUDFparameter::frmUDFparameter(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmUDFparameter"));
    setWindowTitle(QStringLiteral("UDF Parameter Update"));
    setToolbarLetters(QStringLiteral("DS"));

    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    fraClient->setTitle(QStringLiteral("Client"));
    txtClient = makeLineEdit(fraClient, QStringLiteral("txtClient"));
    txtClientName = makeLineEdit(fraClient, QStringLiteral("txtClientName"));
    fraCustomer = makeNamed<QGroupBox>(fraClient, QStringLiteral("fraCustomer"));
    fraCustomer->setTitle(QStringLiteral("Customer"));
    txtCustomer = makeLineEdit(fraCustomer, QStringLiteral("txtCustomer"));
    txtCustomerName = makeLineEdit(fraCustomer, QStringLiteral("txtCustomerName"));
    for (QLineEdit *box : {txtClient, txtClientName, txtCustomer, txtCustomerName})
        makeReadOnly(box);
    auto *cust = new QHBoxLayout(fraCustomer);
    cust->addWidget(txtCustomer);
    cust->addWidget(txtCustomerName, 2);
    auto *owner = new QGridLayout(fraClient);
    owner->addWidget(txtClient, 0, 0);
    owner->addWidget(txtClientName, 0, 1);
    owner->addWidget(fraCustomer, 1, 0, 1, 2);

    fraParameter = makeNamed<QGroupBox>(this, QStringLiteral("fraParameter"));
    fraParameter->setTitle(QStringLiteral("Client Control Parameters"));
    tabOption = makeNamed<QTabBar>(fraParameter, QStringLiteral("tabOption"));
    grdParameter = makeNamed<FlexGrid>(fraParameter, QStringLiteral("grdParameter"));
    lblParameter = makeLabel(fraParameter, QStringLiteral("Parameter"), QStringLiteral("lblParameter"));
    Label1 = makeLabel(fraParameter, QStringLiteral("Description"), QStringLiteral("Label1"));
    lblParamValue = makeLabel(fraParameter, QStringLiteral("Parameter Value"), QStringLiteral("lblParamValue"));
    txtParameter = makeLineEdit(fraParameter, QStringLiteral("txtParameter"));
    txtParamDesc = makeLineEdit(fraParameter, QStringLiteral("txtParamDesc"));
    // Code and description come from the clicked row and cannot be typed, so save and delete work
    // on a code taken from the list.
    makeReadOnly(txtParameter);
    makeReadOnly(txtParamDesc);
    cboParamValue = makeCombo(fraParameter, QStringLiteral("cboParamValue"));
    auto *par = new QGridLayout(fraParameter);
    par->addWidget(tabOption, 0, 0, 1, 2);
    par->addWidget(grdParameter, 1, 0, 1, 2);
    par->addWidget(lblParameter, 2, 0);
    par->addWidget(txtParameter, 2, 1);
    par->addWidget(Label1, 3, 0);
    par->addWidget(txtParamDesc, 3, 1);
    par->addWidget(lblParamValue, 4, 0);
    par->addWidget(cboParamValue, 4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(fraParameter, 1);

    cboParamValue->onDropDown = [this] { cboParamValue_DropDown(); };
    connect(cboParamValue->lineEdit(), &QLineEdit::editingFinished, this, [this] { normaliseNumericValue(); });
    // QTabBar emits currentChanged as soon as the first tab is added to an empty bar. The flag
    // swallows that signal while the tabs are being loaded; Form_Activate then calls
    // tabOption_Click once itself.
    connect(tabOption, &QTabBar::currentChanged, this, [this] {
        if (!m_tabsToBuild)
            tabOption_Click();
    });
    connect(grdParameter, &FlexGrid::cellClicked, this, [this] { grdParameter_Click(); });
    // The list's current row is the record shown (txtParameter), none while none is.
    grdParameter->followShownRecord(0, txtParameter);
}

// Opens as a child window of the main frame when there is one; without a frame, or when the frame
// returns no sub-window, it opens as a window of its own.
void frmUDFparameter::showModeless()
{
    if (MainFrame *frame = mainFrame()) {
        if (QMdiSubWindow *sub = frame->addScreen(this)) {
            sub->show();
            return;
        }
    }
    show();
}

// Fills the boxes only and reloads nothing, so the list of a new owner appears with the next
// Form_Activate or tab change. A blank customer means the parameters belong to the client itself.
void frmUDFparameter::setOwner(const QString &client, const QString &clientName, const QString &customer,
                               const QString &customerName)
{
    txtClient->setText(client);
    txtClientName->setText(clientName);
    txtCustomer->setText(customer);
    txtCustomerName->setText(customerName);
}

void frmUDFparameter::Form_Load()
{
    // Kept for Choose_Report_File, which stores a chosen file relative to this folder.
    m_reportFolder = Current_Login()->ReportPath;
    m_tabsToBuild = true;
}

// The tabs are built once; coming back to the window reloads the list and
// keeps what was typed into the entry fields.
void frmUDFparameter::Form_Activate()
{
    fraCustomer->setVisible(!txtCustomer->text().trimmed().isEmpty());
    if (m_tabsToBuild) {
        // The window's tag selects which tabs are loaded, so it must be set before the first
        // activation. mayChangeOwner reads the same tag.
        Load_Parameter_Tabs(tabOption, Tag(this), QStringLiteral("DESC"));
        m_tabsToBuild = false;
        tabOption_Click();
        return;
    }
    Load_Parameter_List();
}

void frmUDFparameter::tabOption_Click()
{
    // Each tab carries its group code as tab data. With no tabs the index is -1, the data is
    // invalid and the group becomes an empty string.
    Current_Group = tabOption->tabData(tabOption->currentIndex()).toString();
    Setup_Gridbox(QStringLiteral("UDFPARAM"), 2, grdParameter);
    txtParameter->clear();
    txtParamDesc->clear();
    clearList(cboParamValue);
    cboParamValue->setEditText(QString());
    // The value type belongs to the row clicked before. Left in place, it would make the next
    // group's value be treated as that type.
    setTag(cboParamValue, QString());
    lblParameter->setText(QStringLiteral("Parameter"));
    lblParamValue->setVisible(true);
    cboParamValue->setVisible(true);
    if (Current_Group == u"BILL GROUP") {
        lblParameter->setText(QStringLiteral("Billing Group"));
        // Billing groups share one fixed set of words, so the items are loaded once per tab here
        // and grdParameter_Click leaves them alone.
        cboParamValue->addItems({QStringLiteral("Not In Use"), QStringLiteral("Enabled"), QStringLiteral("Default")});
        cboParamValue->setCurrentIndex(0);
    } else if (Current_Group == u"CLT_REPORT_FLAG") {
        lblParameter->setText(QStringLiteral("Report Parameter"));
    }
    Load_Parameter_List();
}

// Rebuilds the grid for the current owner and group without touching the entry fields. A blank
// client skips the query and leaves the list empty.
void frmUDFparameter::Load_Parameter_List()
{
    // Scroll position and current row must be read before setRows(1) drops the data rows.
    const int top = grdParameter->TopRow();
    const int current = grdParameter->Row();
    grdParameter->setRows(1);
    if (!txtClient->text().trimmed().isEmpty()) {
        auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_list_get"))
                                   .arg(txtClient, C)
                                   .arg(txtCustomer, C)
                                   .arg(Current_Group, C));
        if (rows)
            for (int r = 0; r < rows->rowCount(); ++r) {
                const QString flag = rows->text(r, u"default_flag");
                // A billing group has its setting in default_flag, shown as a word; other groups
                // show param_value. The raw flag stays in column 2 either way.
                const QString value = Current_Group == u"BILL GROUP" ? master::billGroupWord(flag)
                                                                     : rows->text(r, u"param_value");
                // The column order is fixed: grdParameter_Click reads code, description, value and
                // value type by number from columns 0, 1, 3 and 4.
                grdParameter->AddItem(rows->text(r, u"Param_Code") + u'\t' + rows->text(r, u"Param_desc") + u'\t'
                                      + flag + u'\t' + value + u'\t' + rows->text(r, u"value_type"));
            }
    }
    grdParameter->setFixedRows(grdParameter->Rows() > 1 ? 1 : 0);
    // The list may have become shorter. With top at 12 and Rows() now 9, the last row index is 8,
    // so the grid scrolls to 8.
    if (grdParameter->Rows() > 1 && top > 1)
        grdParameter->setTopRow(qMin(top, grdParameter->Rows() - 1));
    // The row is restored by position, not by code. If current was 5 and Rows() is now 5, the last
    // index is 4 and no row is selected again.
    if (current >= 1 && current < grdParameter->Rows()) {
        grdParameter->setRow(current);
        m_lastRow = Highlight_Grid_Row(m_lastRow, grdParameter);
    }
}

void frmUDFparameter::grdParameter_Click()
{
    // The items left in the box belong to the parameter clicked before, so they go even when the
    // click hits no data row.
    if (Current_Group != u"BILL GROUP")
        clearList(cboParamValue);
    if (grdParameter->Rows() < 2 || grdParameter->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdParameter);
    const int row = grdParameter->Row();
    txtParameter->setText(grdParameter->TextMatrix(row, 0));
    txtParamDesc->setText(grdParameter->TextMatrix(row, 1));
    // The type must be in the tag before the branches below, which test it for BOOLEAN.
    setTag(cboParamValue, grdParameter->TextMatrix(row, 4));
    const QString value = grdParameter->TextMatrix(row, 3);
    if (Current_Group == u"BILL GROUP") {
        Find_In_List(value, cboParamValue);
    } else if (Tag(cboParamValue) == u"BOOLEAN") {
        cboParamValue->addItems({QStringLiteral("N"), QStringLiteral("Y")});
        // Only an exact Y selects Y; a blank or any other stored text shows as N.
        Find_In_List(value == u"Y" ? QStringLiteral("Y") : QStringLiteral("N"), cboParamValue);
    } else {
        cboParamValue->setEditText(value);
    }
}

// A numeric value is kept as the plain number it reads as by the
// workstation's separators; converted when the user leaves the box, so that a
// decimal point can be typed. A blank stays blank, and a text that is no
// number stays as typed (the save refuses it), never a number made of its digits.
void frmUDFparameter::normaliseNumericValue()
{
    if (Tag(cboParamValue) != u"NUMERIC")
        return;
    // Both conversions must succeed before the box is rewritten. With a decimal comma on the
    // workstation, 1234,5 becomes 1234.5.
    if (const auto plain = numberText(cboParamValue->currentText().trimmed()))
        if (const auto exact = Decimal::fromPlainText(*plain))
            cboParamValue->setEditText(exact->toString());
}

void frmUDFparameter::cboParamValue_DropDown()
{
    // These two already have their items, from tabOption_Click or grdParameter_Click, so there is
    // nothing to look up.
    if (Current_Group == u"BILL GROUP" || Tag(cboParamValue) == u"BOOLEAN")
        return;
    if (txtParameter->text().isEmpty()) {
        refuseAt(txtParameter, QStringLiteral("Please specify parameter code"), QString(), Msg::Information);
        return;
    }
    const auto choice = master::parameterPicker(Current_Group, txtParameter->text(), Tag(cboParamValue));
    using P = master::ParameterPicker;
    // Remembered before any lookup runs, because a lookup that chooses nothing can leave the box
    // blank.
    const QString value = cboParamValue->currentText();
    switch (choice.kind) {
    case P::CodeList:
        Select_Parameter(choice.list, cboParamValue);
        break;
    case P::PopupRow:
        // The zone lookup takes its arguments by position: the user group is the fifth and the
        // client the seventh. Other lookups of this kind get just the current value.
        if (choice.list == u"WHSE_ZONE")
            Popup_Select_Row(choice.list, cboParamValue,
                             {QString(), QStringLiteral("N"), QString(), QString(), Current_Login()->User_Group,
                              QString(), txtClient->text()});
        else
            Popup_Select_Row(choice.list, cboParamValue, {value});
        break;
    case P::Popup:
        // The report lookup starts from the current value, the others are given the client code.
        if (choice.list == u"REPORT")
            Popup_Select(choice.list, cboParamValue, value, QString(), QString());
        else
            Popup_Select(choice.list, cboParamValue, txtClient->text(), QString(), QString());
        // A lookup that chose nothing keeps the value.
        if (cboParamValue->currentText().trimmed().isEmpty())
            cboParamValue->setEditText(value);
        break;
    case P::Printer:
        // A cancelled printer dialog keeps the value.
        if (const QString printer = choosePrinterName(this); !printer.isEmpty())
            cboParamValue->setEditText(printer);
        break;
    case P::Folder:
        if (const QString folder = chooseFolder(this, txtParameter->text(), cboParamValue->currentText().trimmed());
            !folder.isEmpty())
            cboParamValue->setEditText(QDir::toNativeSeparators(folder));
        break;
    case P::ReportFile:
        Choose_Report_File();
        break;
    case P::FullPathFile: {
        const QString file = chooseOpenFile(this, txtParameter->text());
        if (!file.isEmpty())
            cboParamValue->setEditText(file);
        break;
    }
    case P::FixedWords:
        clearList(cboParamValue);
        // Here choice.list holds the words themselves, so "A|B" gives the two items A and B.
        cboParamValue->addItems(choice.list.split(u'|'));
        // The qualified call opens Qt's own list directly, without passing through a showPopup of
        // a derived class.
        cboParamValue->QComboBox::showPopup();
        break;
    case P::OrderTypes:
        Load_Order_Type_Combo(cboParamValue, choice.list);
        cboParamValue->QComboBox::showPopup();
        break;
    case P::ParameterCombo:
        Load_Parameter_Combo(cboParamValue, choice.list, true);
        cboParamValue->QComboBox::showPopup();
        break;
    case P::AllUnits:
        Load_All_UOM_Combo(cboParamValue);
        cboParamValue->QComboBox::showPopup();
        break;
    case P::ValidationCodes:
        Load_Validation_Code_Combo(cboParamValue, QStringLiteral("Code"), choice.list);
        cboParamValue->QComboBox::showPopup();
        break;
    case P::None:
    case P::BillGroupWords:
    case P::Boolean:
        break;
    }
}

void frmUDFparameter::Choose_Report_File()
{
    const QString file = chooseOpenFile(this, txtParameter->text());
    if (file.isEmpty())
        return;
    cboParamValue->setEditText(master::relativeToFolder(file, m_reportFolder));
}

// The owner must be given with its name; a client's table may be changed only
// by a user the client's row does not deny (the procedures check it again).
bool frmUDFparameter::ownerChecked(bool forDelete)
{
    if (txtClient->text().trimmed().isEmpty()) {
        refuseAt(txtClient, QStringLiteral("Error! Client is required."), QString(), Msg::Critical);
        return false;
    }
    if (txtClientName->text().trimmed().isEmpty()) {
        refuseAt(txtClient, QStringLiteral("Invalid Client Code."), txtClient->text().trimmed(), Msg::Critical);
        return false;
    }
    // The group is demanded only for a delete.
    if (forDelete && Current_Group.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify parameter group"), QString(), Msg::Critical);
        return false;
    }
    if (txtParameter->text().trimmed().isEmpty()) {
        refuseAt(txtParameter, QStringLiteral("Please specify parameter code"), QString(), Msg::Critical);
        return false;
    }
    // Comes last because it may query the database; the checks above need only the fields on
    // screen.
    if (!mayChangeOwner()) {
        Show_Message(QStringLiteral("User not authorised to update client data."), QString(), Msg::Critical);
        return false;
    }
    return true;
}

// Under the COMPANY_UDF_GROUP tag the client's row is not consulted. Otherwise a failed query or a
// missing row yields a blank access status, and clientSaveAllowed decides on that.
bool frmUDFparameter::mayChangeOwner()
{
    if (Tag(this) == u"COMPANY_UDF_GROUP")
        return true;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_master_get")).arg(txtClient, C));
    const QString access = rows && rows->rowCount() > 0 ? rows->text(0, u"access_status") : QString();
    return master::clientSaveAllowed(access);
}

void frmUDFparameter::Save_Parameter()
{
    if (!ownerChecked(false))
        return;
    // A toolbar click need not take the focus from the box, so editingFinished may not have fired
    // yet.
    normaliseNumericValue();
    QString flag;
    if (Current_Group == u"BILL GROUP") {
        // The word must be turned into its flag before the box is emptied: a billing group is sent
        // as a flag with a blank value, the reverse of what Load_Parameter_List shows.
        flag = master::billGroupFlag(cboParamValue->currentText());
        cboParamValue->setEditText(QString());
    }
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_update"))
                               .arg(txtClient, C)
                               .arg(txtCustomer, C)
                               .arg(Current_Group, C)
                               .arg(txtParameter, C)
                               .arg(txtParamDesc, C)
                               .arg(cboParamValue->currentText(), C)
                               .arg(flag, C)
                               .arg(Tag(cboParamValue), C)
                               .arg(Current_Login()->User_ID, C));
    showAnswer(rows, true);
    // Runs after a refused save too, so the grid shows what is stored and not what was typed.
    Load_Parameter_List();
}

void frmUDFparameter::Delete_Parameter()
{
    if (!ownerChecked(true))
        return;
    // The second button is the default, so pressing Enter without reading does not delete. Any
    // answer but Yes ends here.
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Confirm deletion?")))
        != Msg::Yes)
        return;
    // Client, customer, group and code identify the entry; the value on screen plays no part.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_delete"))
                               .arg(txtClient, C)
                               .arg(txtCustomer, C)
                               .arg(Current_Group, C)
                               .arg(txtParameter, C)
                               .arg(Current_Login()->User_ID, C));
    showAnswer(rows, false);
    Load_Parameter_List();
}

void frmUDFparameter::cmdSave()
{
    Save_Parameter();
}

void frmUDFparameter::cmdDelete()
{
    Delete_Parameter();
}

} // namespace wms

#include "moc_frmUDFparameter.cpp"

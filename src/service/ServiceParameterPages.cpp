/*
 * Runs two option pages of the CRM specific parameters screen, one for staff records and one for
 * service codes. Each constructor builds a frame of boxes, showPage fills the combo lists, and a
 * row clicked in the shell's list brings a record into the boxes. Saving sends the boxes to a
 * stored procedure, shows its answer and reads the list again. Both pages write to the one grid
 * the shell owns, and rowClicked finds its values there by column number, so the field order in a
 * page's list call and its rowClicked must change together.
 */
#include "service/ServiceParameterPages.h"

#include "service/frmCRMServiceParameters.h"

#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;

// Shows a stored value in a typed box: the equal item when listed, else the
// value itself, so that saving the record again sends it back.
void showInTypedBox(QComboBox *box, const QString &value)
{
    // Find_In_List also selects the item it finds, so nothing is left to do on a match. Otherwise
    // the selection goes first and the text second, because setCurrentIndex(-1) empties the edit
    // text of an editable combo.
    if (!Find_In_List(value, box)) {
        box->setCurrentIndex(-1);
        box->setEditText(value.trimmed());
    }
}

// Leaves each box with no item chosen. An editable box can hold text that belongs to no item, so
// its text is emptied as well; a box that is not editable shows just its selected item.
void unselect(std::initializer_list<QComboBox *> boxes)
{
    for (QComboBox *box : boxes) {
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(QString());
    }
}
} // namespace

// ---- Service staff -------------------------------------------------------

ServiceStaffPage::ServiceStaffPage(frmCRMspecificParameter *shell)
    : ScreenPage(QStringLiteral("SERVICE STAFF"), shell)
    , m_shell(shell)
{
    fraEmployee = makeFrame(shell->paramFrame(), QStringLiteral("fraEmployee"), QStringLiteral("Service Personnels"));
    QWidget *f = fraEmployee;
    txtPersonnelCode = makeLineEdit(f, QStringLiteral("txtPersonnelCode"), 20);
    markKeyBox(txtPersonnelCode); // a staff member is keyed by the personnel code
    upperCaseTyping(txtPersonnelCode);
    txtPersonnelName = makeLineEdit(f, QStringLiteral("txtPersonnelName"));
    cboStaffDepartment = makeCombo(f, QStringLiteral("cboStaffDepartment"), false);
    cboJobTitle = makeCombo(f, QStringLiteral("cboJobTitle"), false);
    cboStaffStatus = makeCombo(f, QStringLiteral("cboStaffStatus"));
    cboDistrict = makeCombo(f, QStringLiteral("cboDistrict"), false);
    txtBlock = makeLineEdit(f, QStringLiteral("txtBlock"), 20, QStringLiteral("Block No / House No"));
    cboStreet = makeCombo(f, QStringLiteral("cboStreet"), true, QStringLiteral("Street"));
    txtUnit = makeLineEdit(f, QStringLiteral("txtUnit"), 20, QStringLiteral("Unit No."));
    txtBuilding = makeLineEdit(f, QStringLiteral("txtBuilding"), 0, QStringLiteral("Building Name"));
    txtTown = makeLineEdit(f, QStringLiteral("txtTown"), 0, QStringLiteral("City / Town"));
    cboCountry = makeCombo(f, QStringLiteral("cboCountry"), true, QStringLiteral("Country"));
    txtPostCode = makeLineEdit(f, QStringLiteral("txtPostCode"), 20, QStringLiteral("Postal Code / Zip Code"));
    txtPhone = makeLineEdit(f, QStringLiteral("txtPhone"), 20, QStringLiteral("Contact Number"));
    txtMobile = makeLineEdit(f, QStringLiteral("txtMobile"), 20, QStringLiteral("Mobile / Handphone"));
    txtEmail = makeLineEdit(f, QStringLiteral("txtEmail"), 60);
    // Given the frame as parent, the layout is installed on it and is deleted with it.
    auto *g = new QGridLayout(fraEmployee);
    addField(g, 0, 0, QStringLiteral("Employee Number"), txtPersonnelCode);
    addField(g, 0, 1, QStringLiteral("Name"), txtPersonnelName);
    addField(g, 1, 0, QStringLiteral("Department"), cboStaffDepartment);
    addField(g, 1, 1, QStringLiteral("Job Title"), cboJobTitle);
    addField(g, 2, 0, QStringLiteral("Status"), cboStaffStatus);
    addField(g, 2, 1, QStringLiteral("Service District"), cboDistrict);
    addField(g, 3, 0, QStringLiteral("Block #"), txtBlock);
    addField(g, 3, 1, QStringLiteral("Street"), cboStreet);
    addField(g, 4, 0, QStringLiteral("Unit #"), txtUnit);
    addField(g, 4, 1, QStringLiteral("Building"), txtBuilding);
    addField(g, 5, 0, QStringLiteral("Town / City"), txtTown);
    addField(g, 5, 1, QStringLiteral("Country"), cboCountry);
    addField(g, 6, 0, QStringLiteral("Post Code"), txtPostCode);
    addField(g, 6, 1, QStringLiteral("Phone (Home)"), txtPhone);
    addField(g, 7, 0, QStringLiteral("Mobile"), txtMobile);
    addField(g, 7, 1, QStringLiteral("Email Address"), txtEmail);

    // Ties the plain text boxes to the columns of the employee record. rowClicked fills them and
    // clearRecord empties them through this binding, so a text box added to the form must be bound
    // here as well as sent in Save_Service_Staff. The combos stay out of it, since their values
    // have to be looked up in their lists.
    m_texts.bind(txtPersonnelCode, QStringLiteral("employee_code"))
        .bind(txtPersonnelName, QStringLiteral("employee_name"))
        .bind(txtBlock, QStringLiteral("block_no"))
        .bind(txtUnit, QStringLiteral("unit_no"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("phone_home"))
        .bind(txtMobile, QStringLiteral("phone_mobile"))
        .bind(txtEmail, QStringLiteral("email"));
}

QWidget *ServiceStaffPage::frame() const { return fraEmployee; }

void ServiceStaffPage::showPage()
{
    Load_Department_Combo(cboStaffDepartment);
    Load_Parameter_Combo(cboJobTitle, QStringLiteral("JOB_TITLE"), true);
    Load_Parameter_Combo(cboStaffStatus, QStringLiteral("STAFF STATUS"), true);
    Load_Parameter_Combo(cboDistrict, QStringLiteral("SERVICE DISTRICT"), true);
    Load_Generic_Combo(cboStreet, QStringLiteral("street_name"), QStringLiteral("tbl_street"));
    // Comes after the lists are filled, because a QComboBox may select the first item put into an
    // empty list, and a new record would then start with a department or status nobody chose.
    unselect({cboStaffDepartment, cboJobTitle, cboStaffStatus, cboDistrict, cboStreet});
    Load_Service_Staff();
}

// Reads the staff list again but leaves the combo lists and the entry boxes as they are.
void ServiceStaffPage::loadList() { Load_Service_Staff(); }

void ServiceStaffPage::Load_Service_Staff()
{
    // Called without arguments for the list; rowClicked calls the same procedure with a code as
    // its second argument to get one record. The code has to stay the first field, since
    // rowClicked takes it from column 0.
    m_shell->reloadList(QStringLiteral("employee_master_field_get "), [](const ResultSet &rows, int r) {
        return QStringList{rows.text(r, u"employee_code"), rows.text(r, u"employee_name"), rows.text(r, u"job_title"),
                           rows.text(r, u"department"),    rows.text(r, u"district"),      rows.text(r, u"Status")}
            .join(u'\t');
    });
}

void ServiceStaffPage::rowClicked(int row)
{
    const QString code = m_shell->list()->TextMatrix(row, 0);
    // The list carries six columns, so the address, phones and email come from reading the record
    // again by its code. When the read fails or finds no row, the boxes keep what they showed.
    const auto rows = ExecuteSQL(QStringLiteral("employee_master_field_get '', ") + SQL_Value(code, C));
    if (!rows || rows->rowCount() == 0)
        return;
    m_texts.load(*rows);
    Find_In_List(rows->text(0, u"department"), cboStaffDepartment);
    Find_In_List(rows->text(0, u"district"), cboDistrict);
    Find_In_List(rows->text(0, u"job_title"), cboJobTitle);
    // A status that is not in the list is shown as empty text, whereas the street and country
    // below keep an unlisted value.
    if (!Find_In_List(rows->text(0, u"Status"), cboStaffStatus))
        cboStaffStatus->setEditText(QString());
    showInTypedBox(cboStreet, rows->text(0, u"Street"));
    showInTypedBox(cboCountry, rows->text(0, u"Country"));
}

void ServiceStaffPage::saveRecord()
{
    // The result is not needed here: the save has shown its own message, and the list is read
    // again after a refusal too. The boxes keep their contents either way.
    Save_Service_Staff();
    Load_Service_Staff();
}

bool ServiceStaffPage::Save_Service_Staff()
{
    // The checks form one chain, so the first that fails gives the message and the later ones are
    // not reached. Status and department must match an item of their lists, while a job title just
    // has to be non-empty. District, address, phones and email are sent unchecked by this page.
    QString refusal;
    if (txtPersonnelCode->text().trimmed().isEmpty())
        refusal = QStringLiteral("Please input staff code / NRIC");
    else if (txtPersonnelName->text().trimmed().isEmpty())
        refusal = QStringLiteral("Please input staff name");
    else if (!Find_In_List(cboStaffStatus->currentText(), cboStaffStatus))
        refusal = QStringLiteral("Please specify status");
    else if (cboJobTitle->currentText().trimmed().isEmpty())
        refusal = QStringLiteral("Please specify Job Title");
    else if (!Find_In_List(cboStaffDepartment->currentText(), cboStaffDepartment))
        refusal = QStringLiteral("Please specify Department");
    // Stops before anything is sent; the boxes stay as typed.
    if (!refusal.isEmpty()) {
        Show_Message(refusal);
        return false;
    }
    Result_Protocol answer;
    // The values carry no names, so their order here is what the procedure goes by: sixteen fields
    // of the record, then the user who is logged in. The combos send the text they show, not an
    // index, which is how a street or country outside the list gets through.
    answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("hrm_personnel_profile_update"))
                                                .arg(txtPersonnelCode->text(), C)
                                                .arg(txtPersonnelName->text(), C)
                                                .arg(cboStaffDepartment->currentText(), C)
                                                .arg(cboJobTitle->currentText(), C)
                                                .arg(cboDistrict->currentText(), C)
                                                .arg(cboStaffStatus->currentText(), C)
                                                .arg(txtBlock->text(), C)
                                                .arg(txtUnit->text(), C)
                                                .arg(cboStreet->currentText(), C)
                                                .arg(txtBuilding->text(), C)
                                                .arg(txtTown->text(), C)
                                                .arg(cboCountry->currentText(), C)
                                                .arg(txtPostCode->text(), C)
                                                .arg(txtPhone->text(), C)
                                                .arg(txtMobile->text(), C)
                                                .arg(txtEmail->text(), C)
                                                .arg(Current_Login()->User_ID, C)));
    // A refusal shows as an error, a success as information.
    answer.show();
    return answer.done();
}

void ServiceStaffPage::clearRecord()
{
    // Empties the bound text boxes; the combos are not part of the binding and are reset
    // separately below.
    for (QWidget *w : m_texts.controls())
        setControlText(w, QString());
    unselect({cboStaffDepartment, cboJobTitle, cboStaffStatus, cboDistrict, cboStreet, cboCountry});
}

// ---- Service codes -------------------------------------------------------

ServiceCodePage::ServiceCodePage(frmCRMspecificParameter *shell)
    : ScreenPage(QStringLiteral("SERVICE CODE"), shell)
    , m_shell(shell)
{
    fraServiceCode = makeFrame(shell->paramFrame(), QStringLiteral("fraServiceCode"), QStringLiteral("Service Codes"));
    cboServiceDepartment = makeCombo(fraServiceCode, QStringLiteral("cboServiceDepartment"), false);
    txtServiceCode = makeLineEdit(fraServiceCode, QStringLiteral("txtServiceCode"), 20);
    // A service code is its department's.
    markKeyBox(cboServiceDepartment);
    markKeyBox(txtServiceCode);
    upperCaseTyping(txtServiceCode);
    txtServiceDescription = makeLineEdit(fraServiceCode, QStringLiteral("txtServiceDescription"));
    cboCategory = makeCombo(fraServiceCode, QStringLiteral("cboCategory"), false);
    auto *g = new QGridLayout(fraServiceCode);
    addField(g, 0, 0, QStringLiteral("Department"), cboServiceDepartment);
    addField(g, 0, 1, QStringLiteral("Service Code"), txtServiceCode);
    addField(g, 1, 0, QStringLiteral("Description"), txtServiceDescription, 2);
    addField(g, 2, 0, QStringLiteral("Category"), cboCategory);
    // QComboBox emits activated when the user picks an item, not when code changes the selection,
    // so filling and unselecting the box in showPage does not read the list. After a pick, the
    // codes of the new department are listed and the boxes are emptied, so that a code of the
    // previous department is not left beside the new one.
    connect(cboServiceDepartment, &QComboBox::activated, this, [this] {
        Load_Service_Codes();
        clearRecord();
    });
}

QWidget *ServiceCodePage::frame() const { return fraServiceCode; }

// Cuts the prefix off the option's name. "SERVICE CODE - " is 15 characters long, so "SERVICE CODE
// - DEFECT" gives "DEFECT". An option whose prefix has another length would give a wrong kind, and
// both the list and the save send this value.
QString ServiceCodePage::kind() const { return m_shell->currentOption().mid(15).trimmed(); }

void ServiceCodePage::showPage()
{
    // Fills the combos without reading the list, which comes through loadList or the choice of a
    // department.
    Load_Department_Combo(cboServiceDepartment);
    Load_Parameter_Combo(cboCategory, QStringLiteral("SERVICE CATEGORY"), true);
    unselect({cboServiceDepartment, cboCategory});
}

// Uses the department chosen at the moment of the call.
void ServiceCodePage::loadList() { Load_Service_Codes(); }

void ServiceCodePage::Load_Service_Codes()
{
    // With no department chosen, an empty text is sent in its place; the kind is read from the
    // shell's current option at each call.
    m_shell->reloadList(Procedure_Call_Text(QStringLiteral("crm_service_code_get"))
                            .arg(kind(), C)
                            .arg(cboServiceDepartment->currentText(), C),
                        [](const ResultSet &rows, int r) {
                            // The first three fields are the ones rowClicked copies back, by
                            // position; the fourth is left blank.
                            return QStringList{rows.text(r, u"service_code"), rows.text(r, u"Description"),
                                               rows.text(r, u"Category"), QString()}
                                .join(u'\t');
                        });
}

void ServiceCodePage::rowClicked(int row)
{
    const FlexGrid *grid = m_shell->list();
    // Unlike the staff page, this takes the record straight from the grid without another read, as
    // the row already holds the code, description and category. The department is not touched,
    // because the list was read for it.
    txtServiceCode->setText(grid->TextMatrix(row, 0));
    txtServiceDescription->setText(grid->TextMatrix(row, 1));
    // Without this, a row whose category is not listed would keep showing the category of the row
    // clicked before.
    if (!Find_In_List(grid->TextMatrix(row, 2), cboCategory))
        cboCategory->setCurrentIndex(-1);
}

void ServiceCodePage::saveRecord()
{
    // The list is read again whether or not the save went through, and the boxes are not emptied.
    Save_Service_Code();
    Load_Service_Codes();
}

bool ServiceCodePage::Save_Service_Code()
{
    // A blank code ends the save quietly: nothing is sent and no message is shown. The other boxes
    // are not checked here.
    if (txtServiceCode->text().trimmed().isEmpty())
        return false;
    // Kind, department and code lead the values, since a code belongs to one kind and one
    // department. The description, the category and the logged-in user follow, in the order the
    // procedure takes them.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_code_update"))
                                                           .arg(kind(), C)
                                                           .arg(cboServiceDepartment->currentText(), C)
                                                           .arg(txtServiceCode->text(), C)
                                                           .arg(txtServiceDescription->text(), C)
                                                           .arg(cboCategory->currentText(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    // Shows the answer whether the code was taken or refused; the caller gets the outcome as the
    // return value.
    answer.show();
    return answer.done();
}

void ServiceCodePage::clearRecord()
{
    // The department stays chosen, so several codes can be entered for it one after another and
    // the list still matches the box.
    txtServiceCode->clear();
    txtServiceDescription->clear();
    cboCategory->setCurrentIndex(-1);
}

} // namespace wms

#include "moc_ServiceParameterPages.cpp"

/*
 * Maintains employee records of one company: the staff list is on the left and the chosen
 * employee's data is on three tabs to the right. Choosing a company loads the list, and clicking a
 * row reads that employee once and fills the boxes of every tab through four bindings. Saving
 * sends all tabs, not just the visible one, in two procedure calls: the master data first, then
 * the job data. Clearing, by contrast, goes by the current tab.
 */
#include "setup/frmStaff.h"

#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/DateBoxes.h"

#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmStaff);

namespace {
using TypeCode::C;

// Empties the controls; a code list keeps its items, only its choice goes.
void clearKeepingLists(const RecordBinding &fields)
{
    for (QWidget *control : fields.controls()) {
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            // Index -1 drops the choice but leaves the items in the list; the edit text is then
            // emptied so that no typed value stays behind.
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else {
            setControlText(control, QString());
        }
    }
}
} // namespace

frmStaff::frmStaff(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmStaff"));
    setWindowTitle(QStringLiteral("Employee Data Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    auto *fraCompany = new QGroupBox(QStringLiteral("Company"), this);
    cboCompany = makeCombo(fraCompany, "cboCompany");
    txtCompanyName = makeLineEdit(fraCompany, "txtCompanyName");
    // The name follows from the company code, by a pick or by typing the code, and so is not
    // entered by hand.
    makeReadOnly(txtCompanyName);
    auto *co = new QHBoxLayout(fraCompany);
    co->addWidget(cboCompany, 1);
    co->addWidget(txtCompanyName, 3);
    Grid = makeNamed<FlexGrid>(this, "Grid");

    tabOption = makeNamed<QTabBar>(this, "tabOption");
    const struct
    {
        const char *caption, *key;
    } tabs[] = {{"Header", "STAFFINFO"}, {"Job Data", "JOB"}, {"Miscellaenous", "MISC"}};
    // The key in the tab data is what tabOption_Click and cmdClear compare, so a caption can
    // change without touching them.
    for (const auto &t : tabs) {
        const int i = tabOption->addTab(QString::fromLatin1(t.caption));
        tabOption->setTabData(i, QString::fromLatin1(t.key));
    }

    fraStaff = makeNamed<QGroupBox>(this, "fraStaff");
    fraStaff->setTitle(QStringLiteral("Staff Information"));
    txtEmployeeID = makeLineEdit(fraStaff, "txtEmployeeID");
    // The record's key: company and employee ID (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    markKeyBox(txtEmployeeID);
    upperCaseTyping(txtEmployeeID);
    txtNRIC = makeLineEdit(fraStaff, "txtNRIC");
    txtEmployeeName = makeLineEdit(fraStaff, "txtEmployeeName");
    cboStatus = makeCombo(fraStaff, "cboStatus");
    auto *sf = new QGridLayout(fraStaff);
    addField(sf, 0, 0, QStringLiteral("Staff ID"), txtEmployeeID);
    addField(sf, 0, 1, QStringLiteral("NRIC / Passport No"), txtNRIC);
    addField(sf, 1, 0, QStringLiteral("Name"), txtEmployeeName);
    addField(sf, 1, 1, QStringLiteral("Status"), cboStatus);

    fraAddress = makeNamed<QGroupBox>(this, "fraAddress");
    fraAddress->setTitle(QStringLiteral("Address"));
    txtStreet = makeLineEdit(fraAddress, "txtStreet");
    txtBuilding = makeLineEdit(fraAddress, "txtBuilding");
    txtStreet3 = makeLineEdit(fraAddress, "txtStreet3");
    txtTown = makeLineEdit(fraAddress, "txtTown");
    cboState = makeCombo(fraAddress, "cboState");
    cboCountry = makeCombo(fraAddress, "cboCountry");
    txtPostCode = makeLineEdit(fraAddress, "txtPostCode");
    txtBirthdate = makeLineEdit(fraAddress, "txtBirthdate");
    txtCommenceDate = makeLineEdit(fraAddress, "txtCommenceDate");
    // Both dates can be set only through the date buttons or from a loaded record, so no free text
    // gets into the boxes whose values are sent as dates.
    makeReadOnly(txtBirthdate);
    makeReadOnly(txtCommenceDate);
    txtPhone = makeLineEdit(fraAddress, "txtPhone");
    txtPhoneOff = makeLineEdit(fraAddress, "txtPhoneOff");
    txtMobile = makeLineEdit(fraAddress, "txtMobile");
    txtFax = makeLineEdit(fraAddress, "txtFax");
    txtEmail = makeLineEdit(fraAddress, "txtEmail");
    // The position in this array is the index that cmdDate_Click receives: 0 belongs to the birth
    // date and 1 to the commence date.
    const char *buttons[2] = {"cmdDate_0", "cmdDate_1"};
    for (int i = 0; i < 2; ++i) {
        cmdDate[i] = makeNamed<QPushButton>(fraAddress, buttons[i]);
        cmdDate[i]->setText(QStringLiteral("..."));
        cmdDate[i]->setMaximumWidth(28);
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    auto *ad = new QGridLayout(fraAddress);
    addField(ad, 0, 0, QStringLiteral("Street"), txtStreet, 2);
    addField(ad, 1, 0, QString(), txtBuilding, 2);
    addField(ad, 2, 0, QString(), txtStreet3, 2);
    addField(ad, 3, 0, QString(), txtTown, 2);
    addField(ad, 4, 0, QStringLiteral("State"), cboState);
    addField(ad, 4, 1, QStringLiteral("Country  "), cboCountry);
    addField(ad, 5, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(ad, 6, 0, QStringLiteral("Date of Birth"), withButton(txtBirthdate, cmdDate[0]));
    addField(ad, 7, 0, QStringLiteral("Commence Date"), withButton(txtCommenceDate, cmdDate[1]));
    addField(ad, 8, 0, QStringLiteral("Telephone - Res"), txtPhone);
    addField(ad, 8, 1, QStringLiteral("Telephone Office"), txtPhoneOff);
    addField(ad, 9, 0, QStringLiteral("Mobile"), txtMobile);
    addField(ad, 9, 1, QStringLiteral("Fax Number"), txtFax);
    addField(ad, 10, 0, QStringLiteral("Email Address"), txtEmail, 2);

    fraStaffJob = makeNamed<QGroupBox>(this, "fraStaffJob");
    fraStaffJob->setTitle(QStringLiteral("Staff Deployment"));
    cboJobTitle = makeCombo(fraStaffJob, "cboJobTitle");
    cboJobType = makeCombo(fraStaffJob, "cboJobType");
    cboDepartment = makeCombo(fraStaffJob, "cboDepartment");
    txtPayRate = makeLineEdit(fraStaffJob, "txtPayRate");
    // Limits what can be typed; Update_Employee_Job still checks the box before it sends the rate
    // as a number.
    takeNumbersOnly(txtPayRate);
    cboPayTerm = makeCombo(fraStaffJob, "cboPayTerm");
    cboPayPeriod = makeCombo(fraStaffJob, "cboPayPeriod");
    cboExempt = makeCombo(fraStaffJob, "cboExempt");
    cboTaxWithholding = makeCombo(fraStaffJob, "cboTaxWithholding");
    cboBenefit = makeCombo(fraStaffJob, "cboBenefit");
    cboPayrollDeduction = makeCombo(fraStaffJob, "cboPayrollDeduction");
    auto *jb = new QGridLayout(fraStaffJob);
    addField(jb, 0, 0, QStringLiteral("Job Title"), cboJobTitle);
    addField(jb, 0, 1, QStringLiteral("Job Type"), cboJobType);
    addField(jb, 1, 0, QStringLiteral("Department"), cboDepartment);
    addField(jb, 1, 1, QStringLiteral("Pay Rate"), txtPayRate);
    addField(jb, 2, 0, QStringLiteral("Pay Term"), cboPayTerm);
    addField(jb, 2, 1, QStringLiteral("Pay Period"), cboPayPeriod);
    addField(jb, 3, 0, QStringLiteral("Exempt"), cboExempt);
    addField(jb, 3, 1, QStringLiteral("Tax WithHolding"), cboTaxWithholding);
    addField(jb, 4, 0, QStringLiteral("Benefit"), cboBenefit);
    addField(jb, 4, 1, QStringLiteral("Payroll Deduction"), cboPayrollDeduction);

    fraStaffMisc = makeNamed<QGroupBox>(this, "fraStaffMisc");
    fraStaffMisc->setTitle(QStringLiteral("Miscellaneous"));
    txtRemark = makeNamed<QTextEdit>(fraStaffMisc, "txtRemark");
    // Pasted text loses its formatting, in line with saving, which takes the remark as plain text.
    txtRemark->setAcceptRichText(false);
    auto *ms = new QVBoxLayout(fraStaffMisc);
    ms->addWidget(txtRemark);

    auto *right = new QVBoxLayout;
    right->addWidget(tabOption);
    right->addWidget(fraStaff);
    right->addWidget(fraAddress);
    right->addWidget(fraStaffJob);
    right->addWidget(fraStaffMisc);
    // The stretch takes up the spare height, so the frames of the current tab stay at the top when
    // the others are hidden.
    right->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(fraCompany);
    left->addWidget(Grid, 1);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left, 1);
    main->addLayout(right, 1);

    // The staff list belongs to the company, so it is loaded again as soon as the pick has filled
    // the box.
    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search, txtCompanyName);
        Load_Employee_List();
    };
    // A company typed shows its name and its staff as the list's choice does.
    showTypedCompanyName(cboCompany, txtCompanyName, [this] { Load_Employee_List(); });
    // These six boxes differ only in the parameter group they list, so one loop gives them the
    // same handler. A further coded box needs just one more pair here.
    const QList<QPair<LookupCombo *, QString>> codeLists = {
        {cboCountry, QStringLiteral("COUNTRY")},      {cboStatus, QStringLiteral("STAFF_STATUS")},
        {cboJobTitle, QStringLiteral("JOB_TITLE")},   {cboJobType, QStringLiteral("JOB_TYPE")},
        {cboPayTerm, QStringLiteral("SALARY_TERM")}, {cboPayPeriod, QStringLiteral("SALARY_PERIOD")}};
    for (const auto &list : codeLists) {
        LookupCombo *box = list.first;
        const QString group = list.second;
        // Box and group are copied into the handler, since both are locals of the loop and the
        // handler runs long after it has ended.
        box->onDropDown = [box, group] { Select_Parameter(group, box); };
    }
    // The country goes along with the state text, so the country box should be filled before the
    // state list is opened.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    // The fields are split into four bindings so that each group can be cleared by itself, while
    // one row of employee_master_field_get fills them all. The employee ID is in none of them: as
    // the key it is set by Grid_Click and emptied by Clear_Staff_Fields.
    m_staff.bind(txtNRIC, QStringLiteral("nric"))
        .bind(txtEmployeeName, QStringLiteral("employee_name"))
        .bind(cboStatus, QStringLiteral("Status"));
    m_address.bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(cboState, QStringLiteral("State"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtBirthdate, QStringLiteral("birth_date"))
        .bind(txtCommenceDate, QStringLiteral("commence_date"))
        .bind(txtPhone, QStringLiteral("phone_home"))
        .bind(txtPhoneOff, QStringLiteral("phone_office"))
        .bind(txtMobile, QStringLiteral("phone_mobile"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtEmail, QStringLiteral("email"));
    m_job.bind(cboJobTitle, QStringLiteral("job_title"))
        .bind(cboJobType, QStringLiteral("job_type"))
        .bind(cboDepartment, QStringLiteral("department"))
        .bind(txtPayRate, QStringLiteral("pay_rate"))
        .bind(cboPayTerm, QStringLiteral("pay_term"))
        .bind(cboPayPeriod, QStringLiteral("pay_period"))
        .bind(cboExempt, QStringLiteral("exempt"))
        .bind(cboTaxWithholding, QStringLiteral("tax_withholding"))
        .bind(cboBenefit, QStringLiteral("benefits"))
        .bind(cboPayrollDeduction, QStringLiteral("payroll_deduction"));
    m_misc.bind(txtRemark, QStringLiteral("Remark"));

    // Connected after the tabs are added, so filling the bar does not run the handler; Form_Load
    // calls it for the first tab.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtEmployeeID), none while none is.
    Grid->followShownRecord(0, txtEmployeeID);
}

// The order matters. The grid gets its columns before any rows, and the default company is set
// before the list is loaded, because Load_Employee_List does nothing while the company is blank.
void frmStaff::Form_Load()
{
    Setup_Gridbox(QStringLiteral("STAFF"), 0, Grid);
    tabOption_Click();
    Default_Current_Company(cboCompany, txtCompanyName);
    Load_Employee_List();
}

void frmStaff::tabOption_Click()
{
    Current_Tab = tabOption->tabData(tabOption->currentIndex()).toString();
    // The frame with ID and name is only disabled on the other tabs, not hidden, so the user still
    // sees whose job data or remark is being edited.
    fraStaff->setEnabled(Current_Tab == QLatin1String("STAFFINFO"));
    fraAddress->setVisible(Current_Tab == QLatin1String("STAFFINFO"));
    fraStaffJob->setVisible(Current_Tab == QLatin1String("JOB"));
    fraStaffMisc->setVisible(Current_Tab == QLatin1String("MISC"));
}

void frmStaff::cmdGet()
{
    Load_Employee_List();
}

// Lists the company's employees by code, NRIC and name. With no company it returns before touching
// the grid; if the query fails, the grid is left with its heading row only.
void frmStaff::Load_Employee_List()
{
    if (cboCompany->currentText().trimmed().isEmpty())
        return;
    Grid->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("employee_master_field_get ") + SQL_Value(cboCompany->currentText(), C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(rows->text(r, u"employee_code") + u'\t' + rows->text(r, u"nric") + u'\t'
                          + rows->text(r, u"employee_name"));
    // The heading row is fixed only when employees follow it: five employees make six rows and one
    // fixed, none makes one row and none fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The rows have been replaced, so the number of the row highlighted before no longer means the
    // same employee.
    m_lastRow = 0;
}

// Shows the clicked employee on all tabs. The heading row and an empty list are ignored.
void frmStaff::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // The ID is put in its box first because the query below reads it from there. Code must stay
    // in column 0 of the list for this to work.
    txtEmployeeID->setText(Grid->TextMatrix(Grid->Row(), 0));
    // The same procedure that lists the company's staff, here with the employee ID as a second
    // argument to get the one record.
    auto rows = ExecuteSQL(QStringLiteral("employee_master_field_get ") + SQL_Value(cboCompany->currentText(), C)
                           + QStringLiteral(", ") + SQL_Value(txtEmployeeID->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    // A code list shows only the stored value, as a pick refills it.
    for (const RecordBinding *fields : {&m_staff, &m_address, &m_job, &m_misc})
        for (QWidget *control : fields->controls())
            if (auto *combo = qobject_cast<QComboBox *>(control))
                clearList(combo);
    // All four groups are loaded, hidden tabs included. Since cmdSave sends every tab, a group
    // left out here would write the previous employee's values into this record.
    for (const RecordBinding *fields : {&m_staff, &m_address, &m_job, &m_misc})
        fields->load(*rows);
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
}

// Saves the master data: identity, address, contact numbers, birth date, remark and status. The
// arguments go by position and do not follow the order on screen; the remark and status, for
// instance, come before the email address. The commence date is not sent here but with the job
// data, although it stands in the address frame.
bool frmStaff::Update_Employee()
{
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("employee_master_update"))
                               .arg(Current_Login()->User_ID, C)
                               .arg(cboCompany->currentText(), C)
                               .arg(txtEmployeeID->text(), C)
                               .arg(txtNRIC->text(), C)
                               .arg(txtEmployeeName->text(), C)
                               .arg(txtStreet->text(), C)
                               .arg(txtBuilding->text(), C)
                               .arg(txtStreet3->text(), C)
                               .arg(txtTown->text(), C)
                               .arg(cboState->currentText(), C)
                               .arg(cboCountry->currentText(), C)
                               .arg(txtPostCode->text(), C)
                               .arg(txtPhone->text(), C)
                               .arg(txtPhoneOff->text(), C)
                               .arg(txtMobile->text(), C)
                               .arg(txtFax->text(), C)
                               .arg(dateArgument(txtBirthdate), TypeCode::DATE)
                               .arg(txtRemark->toPlainText(), C)
                               .arg(cboStatus->currentText(), C)
                               .arg(txtEmail->text(), C)));
    const bool ok = answer.done();
    // The list is read again whatever the outcome, so a new employee or a changed name shows at
    // once. The result returned is that of the update, not of this reading.
    Load_Employee_List();
    return ok;
}

bool frmStaff::Update_Employee_Job()
{
    // The pay rate goes as a number read in the workstation's own number format.
    if (!numberBoxesValid({txtPayRate}))
        return false;
    // The pay period goes before the pay term, the reverse of their order on the screen, and the
    // user ID comes last, where the master update takes it first. Both pay values are plain text,
    // so a swap would not show up as a type error.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("employee_master_job_update"))
                               .arg(cboCompany->currentText(), C)
                               .arg(txtEmployeeID->text(), C)
                               .arg(txtNRIC->text(), C)
                               .arg(cboJobTitle->currentText(), C)
                               .arg(cboJobType->currentText(), C)
                               .arg(cboDepartment->currentText(), C)
                               .arg(txtPayRate->text(), TypeCode::N)
                               .arg(cboPayPeriod->currentText(), C)
                               .arg(cboPayTerm->currentText(), C)
                               .arg(dateArgument(txtCommenceDate), TypeCode::DATE)
                               .arg(cboExempt->currentText(), C)
                               .arg(cboTaxWithholding->currentText(), C)
                               .arg(cboBenefit->currentText(), C)
                               .arg(cboPayrollDeduction->currentText(), C)
                               .arg(Current_Login()->User_ID, C)));
    return answer.done();
}

// The master data goes first, and && skips the job data when that update did not succeed. The
// message therefore appears only when both updates have gone through.
void frmStaff::cmdSave()
{
    if (Update_Employee() && Update_Employee_Job())
        titledBox(QStringLiteral("Staff data updated"), Msg::Information);
}

// Empties the ID, the staff boxes and the address, dates included, since they are bound with the
// address. The company stays, so another employee of the same company can be entered straight
// away.
void frmStaff::Clear_Staff_Fields()
{
    txtEmployeeID->clear();
    clearKeepingLists(m_staff);
    m_address.clear();
}

void frmStaff::Clear_Job_Fields()
{
    clearKeepingLists(m_job);
}

// How much is cleared depends on the tab. The first tab holds the key, so clearing there empties
// the whole employee; on the job or remark tab only that page is emptied, and the ID and name stay
// for new entries.
void frmStaff::cmdClear()
{
    if (Current_Tab == QLatin1String("STAFFINFO")) {
        Clear_Staff_Fields();
        Clear_Job_Fields();
        m_misc.clear();
    } else if (Current_Tab == QLatin1String("JOB")) {
        Clear_Job_Fields();
    } else if (Current_Tab == QLatin1String("MISC")) {
        m_misc.clear();
    }
}

void frmStaff::cmdDate_Click(int index)
{
    // Any index other than the two buttons' gives no box, and the method returns before cmdDate is
    // indexed with it.
    QLineEdit *box = index == 0 ? txtBirthdate : index == 1 ? txtCommenceDate : nullptr;
    if (!box)
        return;
    // Takes the button's top left corner in the screen's own coordinates, since its position is
    // otherwise relative to the frame around it. The date popup is given the place in twips, hence
    // the conversion from pixels.
    const QPoint at = cmdDate[index]->mapTo(this, QPoint(0, 0));
    Popup_Date_Select(box->text(), box, {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
}

} // namespace wms

#include "moc_frmStaff.cpp"

/*
 * Lets a user enter quantities of billable services against one client's document reference and
 * stores them. The opener's values arrive through m_exchange and takeValues(); activation fills
 * the grid from the database, a click copies a line into the edit boxes, and Add / Update writes
 * it back to the grid only. Nothing is written to the database until Save_VA_Services() replaces
 * the stored lines in one transaction. Closing goes straight to that save when Services_Entered is
 * set, otherwise through a confirmation code if one is configured. The dialog's Tag then tells
 * givenValues() whether the save went through.
 */
#include "operations/frmVAService.h"

#include "core/NumberText.h"
#include "core/Config.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmVAService);

namespace {
using TypeCode::C;
using TypeCode::N;

// The save's plain delete runs as a procedure that checks the client.
const bool deleteRegistered = [] {
    // Runs while static objects are initialised, so the pairing is in place before a dialog saves.
    // The bool only carries the initialiser; its value is not read here.
    CallTextDialect::registerStatement(QStringLiteral("delete from value_add_activity where client = ? and ref_no = ?"),
                                       QStringLiteral("select * from value_add_activity_delete($1, $2)"));
    return true;
}();

} // namespace

frmVAService::frmVAService(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmVAService"));
    setWindowTitle(QStringLiteral("Adhoc Value Added Activity"));
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtWorksOrder = makeLineEdit(this, QStringLiteral("txtWorksOrder"));
    txtReference = makeLineEdit(this, QStringLiteral("txtReference"));
    // The three key boxes say whose lines are loaded and replaced; editing them would send the
    // save to another reference than the one loaded.
    for (auto *b : {txtClient, txtWorksOrder, txtReference})
        makeReadOnly(b);
    m_exchange.bind(txtClient, vaservice::Client)
        .bind(txtWorksOrder, vaservice::WorksOrder)
        .bind(txtReference, vaservice::Reference);
    frAdhocService = makeNamed<QGroupBox>(this, QStringLiteral("frAdhocService"));
    frAdhocService->setTitle(QStringLiteral("Billable Services"));
    grdService = makeNamed<FlexGrid>(frAdhocService, QStringLiteral("grdService"));
    txtBillingGroup = makeLineEdit(frAdhocService, QStringLiteral("txtBillingGroup"));
    txtBillcode = makeLineEdit(frAdhocService, QStringLiteral("txtBillcode"));
    makeReadOnly(txtBillingGroup);
    makeReadOnly(txtBillcode);
    txtBillDescription = makeLineEdit(frAdhocService, QStringLiteral("txtBillDescription"), 100,
                                      QStringLiteral("Update detail if required"));
    cboBillUOM = makeCombo(frAdhocService, QStringLiteral("cboBillUOM"), false);
    txtBillQty = makeLineEdit(frAdhocService, QStringLiteral("txtBillQty"), 15, QStringLiteral("Input unit of service"));
    cboGradeType = makeCombo(frAdhocService, QStringLiteral("cboGradeType"), false);
    cmdBillServiceUpdate = makeButton(frAdhocService, QStringLiteral("cmdBillServiceUpdate"), QStringLiteral("Add / Update"),
                                  QStringLiteral("To delete set Quantity to ZERO"));
    auto *svc = new QGridLayout(frAdhocService);
    svc->addWidget(grdService, 0, 0, 1, 6);
    addField(svc, 1, 0, QStringLiteral("Billing Group"), txtBillingGroup);
    addField(svc, 1, 1, QStringLiteral("Bill Code"), txtBillcode);
    addField(svc, 2, 0, QStringLiteral("Details"), txtBillDescription, 2);
    addField(svc, 3, 0, QStringLiteral("UOM"), cboBillUOM);
    addField(svc, 3, 1, QStringLiteral("Quantity"), txtBillQty);
    addField(svc, 4, 0, QStringLiteral("Grade Type"), cboGradeType);
    svc->addWidget(cmdBillServiceUpdate, 4, 3);

    chkCompleted = makeNamed<QCheckBox>(this, QStringLiteral("chkCompleted"));
    chkCompleted->setText(QStringLiteral("Completed"));
    cmdAdhocClose = makeButton(this, QStringLiteral("cmdAdhocClose"), QStringLiteral("Done"));
    cmdAbort = makeButton(this, QStringLiteral("cmdAbort"), QStringLiteral("Abort"), QStringLiteral("To delete set Quantity to ZERO"));
    markCancelButton(cmdAbort); // drops what is typed

    picNoAdhocCode = makeNamed<QWidget>(this, QStringLiteral("picNoAdhocCode"));
    lblNoAdhocCode = makeLabel(picNoAdhocCode, QString(), QStringLiteral("lblNoAdhocCode"));
    txtNoAdhocCode = makeLineEdit(picNoAdhocCode, QStringLiteral("txtNoAdhocCode"), 30);
    cmdNoAdhocCode = makeButton(picNoAdhocCode, QStringLiteral("cmdNoAdhocCode"), QStringLiteral("OK"));
    cmdAbortAuthorisation = makeButton(picNoAdhocCode, QStringLiteral("cmdAbortAuthorisation"), QStringLiteral("Re-update"));
    auto *pic = new QHBoxLayout(picNoAdhocCode);
    pic->addWidget(lblNoAdhocCode);
    pic->addWidget(txtNoAdhocCode);
    pic->addWidget(cmdNoAdhocCode);
    pic->addWidget(cmdAbortAuthorisation);
    picNoAdhocCode->hide();

    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Client"), txtClient);
    addField(keys, 0, 1, QStringLiteral("Works Order"), txtWorksOrder);
    addField(keys, 1, 0, QStringLiteral("Reference"), txtReference);
    auto *cmds = new QHBoxLayout;
    cmds->addWidget(chkCompleted);
    cmds->addStretch(1);
    cmds->addWidget(cmdAdhocClose);
    cmds->addWidget(cmdAbort);
    auto *top = new QVBoxLayout(this);
    top->addLayout(keys);
    top->addWidget(frAdhocService, 1);
    top->addWidget(picNoAdhocCode);
    top->addLayout(cmds);

    connect(grdService, &FlexGrid::cellClicked, this, [this] { grdService_Click(); });
    connect(cmdBillServiceUpdate, &QPushButton::clicked, this, [this] { cmdBillServiceUpdate_Click(); });
    connect(cmdAdhocClose, &QPushButton::clicked, this, [this] { cmdAdhocClose_Click(); });
    connect(cmdNoAdhocCode, &QPushButton::clicked, this, [this] { cmdNoAdhocCode_Click(); });
    // Going back to the lines just hides the panel; nothing is saved and the grid keeps its edits.
    connect(cmdAbortAuthorisation, &QPushButton::clicked, this, [this] { picNoAdhocCode->hide(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { reject(); });
}

void frmVAService::Form_Load()
{
    Setup_Gridbox(QStringLiteral("VASERVICE"), 1, grdService);
    grdService->setRows(1);
    grdService->setFixedRows(0);
    Load_All_UOM_Combo(cboBillUOM);
    // No_Adhoc_Code is both the text shown and the text that must be typed. A blank setting
    // switches the confirmation off, as cmdAdhocClose_Click() tests for it.
    No_Adhoc_Code = Read_System_Config(QStringLiteral("NO ADHOC SERVICE"), QString());
    lblNoAdhocCode->setText(QStringLiteral("Please enter '") + No_Adhoc_Code + QStringLiteral("' and click OK."));
    const QString flag = Read_System_Config(QStringLiteral("VAS_UPDATE_FLAG"), QStringLiteral("N"));
    // With the flag empty or "N" the box is ticked and hidden, so lines are saved as "OK". Another
    // value, such as "Y", shows it unticked, and lines are saved as "PENDING" until the user ticks
    // it.
    const bool userDecides = !(flag.isEmpty() || flag == u"N");
    chkCompleted->setChecked(!userDecides);
    chkCompleted->setVisible(userDecides);
    cboGradeType->clear();
    cboGradeType->addItems({QStringLiteral("NON-BONDED"), QStringLiteral("BONDED")});
    cboGradeType->setCurrentIndex(0);
    setWindowTitle(Translate(QStringLiteral("VA Services Entry")) + QStringLiteral(" - ") + windowTitle());
}

void frmVAService::Form_Activate()
{
    // Each activation reads the lines again and so drops grid edits that were not saved.
    // Quantities loaded here do not count as entered; Services_Entered waits for
    // cmdBillServiceUpdate_Click().
    Load_VA_Services();
    Services_Entered = false;
}

void frmVAService::Load_VA_Services()
{
    // Fixed rows drop to 0 while the heading row is alone and return to 1 once a line exists, so
    // the grid is left with at least one row that is not fixed.
    grdService->setRows(1);
    grdService->setFixedRows(0);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("value_add_activity_get")).arg(txtClient->text(), C)
                               .arg(txtReference->text(), C));
    // A failed read leaves the heading row alone in the grid, which Save_VA_Services() takes as
    // nothing to replace.
    if (!rows)
        return;
    // A refused client answers its refusal row, not services.
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.answered && answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The column order is a contract: the click handler, the update and the save address
        // group, code, description, unit, quantity and grade by the numbers 0 to 5.
        const int row = grdService->Rows();
        grdService->setRows(row + 1);
        grdService->setTextMatrix(row, 0, rows->text(r, u"billing_group"));
        grdService->setTextMatrix(row, 1, rows->text(r, u"bill_code"));
        grdService->setTextMatrix(row, 2, rows->text(r, u"Description"));
        grdService->setTextMatrix(row, 3, rows->text(r, u"UOM"));
        grdService->setTextMatrix(row, 4, shownCellText(*rows, r, rows->columnIndex(u"Qty")));
        grdService->setTextMatrix(row, 5, rows->text(r, u"grade_type"));
    }
    if (grdService->Rows() > 1)
        grdService->setFixedRows(1);
}

void frmVAService::grdService_Click()
{
    const int r = grdService->Row();
    if (r < 1)
        return;
    txtBillingGroup->setText(grdService->TextMatrix(r, 0));
    txtBillcode->setText(grdService->TextMatrix(r, 1));
    txtBillDescription->setText(grdService->TextMatrix(r, 2));
    txtBillQty->setText(grdService->TextMatrix(r, 4));
    if (!Find_In_List(grdService->TextMatrix(r, 3), cboBillUOM))
        cboBillUOM->setCurrentIndex(-1);
    // A line without a grade is shown as NON-BONDED, so updating it writes that grade into the
    // grid even when nothing else was changed.
    const QString grade = grdService->TextMatrix(r, 5);
    if (!Find_In_List(grade.isEmpty() ? QStringLiteral("NON-BONDED") : grade, cboGradeType))
        cboGradeType->setCurrentIndex(0);
    Set_Focus_Safe(txtBillQty);
}

void frmVAService::cmdBillServiceUpdate_Click()
{
    // A bill code in its box shows that a line was copied into the edit boxes. The current row
    // must be a data line as well, since the values go back to that row.
    if (txtBillcode->text().trimmed().isEmpty() || grdService->Rows() < 2 || grdService->Row() < 1)
        return;
    const int r = grdService->Row();
    grdService->setTextMatrix(r, 2, txtBillDescription->text());
    grdService->setTextMatrix(r, 3, cboBillUOM->currentText());
    grdService->setTextMatrix(r, 4, txtBillQty->text());
    grdService->setTextMatrix(r, 5, cboGradeType->currentText());
    // Entered means a line still above 0: a quantity set back to 0 enters
    // nothing.
    Services_Entered = false;
    // Looks at each line, not just the one updated: with quantities 2 and 0 the flag is true, and
    // after the 2 is set to 0 it is false again.
    for (int row = 1; row < grdService->Rows(); ++row)
        Services_Entered = Services_Entered || Decimal::typed(grdService->TextMatrix(row, 4)) > Decimal();
}

void frmVAService::cmdAdhocClose_Click()
{
    // With nothing entered and a code configured, the close stops here and shows the panel;
    // cmdNoAdhocCode_Click() then does the saving.
    if (!Services_Entered && !No_Adhoc_Code.trimmed().isEmpty()) {
        picNoAdhocCode->show();
        Set_Focus_Safe(txtNoAdhocCode);
        return;
    }
    if (Save_VA_Services())
        finishSaved();
}

void frmVAService::cmdNoAdhocCode_Click()
{
    // The comparison is exact: letter case and surrounding blanks count.
    if (txtNoAdhocCode->text() != No_Adhoc_Code) {
        refuseAt(txtNoAdhocCode, QStringLiteral("Please enter the above code to confirm no value-added service."), Msg::Information);
        return;
    }
    picNoAdhocCode->hide();
    // Confirming the code still runs the save, which deletes the stored lines and writes back
    // those in the grid with a quantity above 0.
    if (Save_VA_Services())
        finishSaved();
}

void frmVAService::takeValues(const DialogValues &values)
{
    setTag(txtReference, values.value(vaservice::Movement));
    setTag(txtClient, values.value(vaservice::Owner));
}

DialogValues frmVAService::givenValues() const
{
    // The answer rests on the Tag alone, which finishSaved() sets after a successful save.
    return {{vaservice::Saved, Tag(this) == u"SAVED" ? QStringLiteral("Y") : QStringLiteral("N")}};
}

void frmVAService::finishSaved()
{
    // The tag goes first: once the dialog is hidden, the opener may already read givenValues().
    setTag(this, QStringLiteral("SAVED"));
    hide();
}

// The reference's lines are replaced all or nothing: the delete and every
// line in one transaction; a refused line keeps the stored lines and the
// dialog open.
bool frmVAService::Save_VA_Services()
{
    // With no lines in the grid the stored ones are left untouched, and the caller still finishes
    // as saved.
    if (grdService->Rows() < 2)
        return true;
    const QString completion = chkCompleted->isChecked() ? QStringLiteral("OK") : QStringLiteral("PENDING");
    const QString user = signedOnUserId();
    TransactionScope scope;
    Result_Protocol answer;
    // The delete must run before the updates, or it would remove the lines just written. Success
    // needs both a completed call and a status not below 0.
    bool ok = Run_Procedure(QStringLiteral("delete from value_add_activity  where client = ") + SQL_Value(txtClient->text(), C)
                                + QStringLiteral(" and ref_no = ") + SQL_Value(txtReference->text(), C),
                            true, &answer)
              && answer.SQLstatus >= 0;
    for (int r = 1; ok && r < grdService->Rows(); ++r) {
        const QString qty = grdService->TextMatrix(r, 4);
        // A quantity of 0 or less is how a line is deleted: it goes with the delete above and is
        // not written back. Lines of 3, 0 and 2 give one delete and two updates.
        if (Decimal::typed(qty) <= Decimal())
            continue;
        ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("value_add_activity_update")).arg(txtClient->text(), C)
                               .arg(txtReference->text(), C).arg(grdService->TextMatrix(r, 0), C)
                               .arg(grdService->TextMatrix(r, 1), C).arg(grdService->TextMatrix(r, 2), C)
                               .arg(grdService->TextMatrix(r, 3), C).arg(Decimal::typed(qty).toVariant(), N)
                               .arg(QStringLiteral("WAITING"), C).arg(user, C).arg(txtWorksOrder->text(), C)
                               .arg(completion, C).arg(grdService->TextMatrix(r, 5), C),
                           true, &answer)
             && answer.SQLstatus >= 0;
    }
    // The failure has to be noted before commit() is asked, so that a refused line ends in the
    // message below instead of a partial save.
    if (!ok)
        TransactionScope::noteFailure();
    if (!scope.commit()) {
        Show_Message(QStringLiteral("The value-added services were not saved."), QStringLiteral("Nothing of this change was saved."),
                     Msg::Critical);
        return false;
    }
    return true;
}

} // namespace wms

#include "moc_frmVAService.cpp"

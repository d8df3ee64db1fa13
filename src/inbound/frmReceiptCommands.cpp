// The receipt's side commands (location help, job costing, labels, attribute
// and lot look-ups, dates, attachments, customs export, GRN e-mail, UDFs,
// billing), its nullification, the notice item check, the pallet field's
// scan prefix and the header's entry aids.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "exchange/InterfaceExport.h"
#include "output/MailAdvice.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/AuthoriserClass.h"
#include "session/SessionGlobals.h"
#include "session/frmSingleInput.h"

#include <QApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <memory>
#include <new>

namespace wms {

using namespace TypeCode;
using namespace receipt;

namespace {

// A dialog of another subsystem, made by its form name; nullptr (after a
// message) while it is not part of the program.
std::unique_ptr<QWidget> makeDialog(const QString &formName)
{
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(formName));
    if (!dialog)
        Show_Message(dialogNotAvailableText(formName));
    return dialog;
}

void setChild(QWidget *form, const char *name, const QString &text)
{
    if (auto *w = form->findChild<QWidget *>(QString::fromLatin1(name)))
        setControlText(w, text);
}

void showModal(QWidget *form)
{
    if (auto *d = qobject_cast<QDialog *>(form))
        d->exec();
}
} // namespace

void frmReceipt::wireSideCommands()
{
    connect(cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
    connect(cmdJobCost, &QPushButton::clicked, this, [this] { cmdJobCost_Click(); });
    connect(cmdLabelUtility, &QPushButton::clicked, this, [this] { cmdLabelUtility_Click(); });
    connect(cmdReceiptCartonLabel, &QPushButton::clicked, this, [this] { cmdReceiptCartonLabel_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdSizeColorClass[i], &QPushButton::clicked, this, [this, i] { cmdSizeColorClass_Click(i); });
    connect(cmdDateAttr[0], &QPushButton::clicked, this, [this] { pickDate(txtExpiry); });
    connect(cmdDateAttr[1], &QPushButton::clicked, this, [this] { pickDate(txtProdDate); });
    connect(cmdLotNo, &QPushButton::clicked, this, [this] { cmdLotNo_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] { cmdFileAttachment_Click(); });
    connect(cmdExportReceiptData, &QPushButton::clicked, this, [this] { cmdExportReceiptData_Click(); });
    connect(cmdEmailGRN, &QPushButton::clicked, this, [this] { cmdEmailGRN_Click(); });
    connect(cmdUpdateUDF, &QPushButton::clicked, this, [this] { cmdUpdateUDF_Click(); });
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cmdETA, &QPushButton::clicked, this, [this] { cmdETA_Click(); });
    connect(cmdNullifyReceipt, &QPushButton::clicked, this, [this] { cmdNullifyReceipt_Click(); });

    cboGrade->onDropDown = [this] { cboGrade_DropDown(); };
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    cboPPQpacking->onDropDown = [this] { Select_Parameter(QStringLiteral("PPQ_PACKING"), cboPPQpacking); };
    cboPalletType->onDropDown = [this] { Select_Parameter(QStringLiteral("PALLET_TYPE"), cboPalletType); };
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), Current_Login() ? Current_Login()->User_Group : QString()});
    };
    cboTrucker->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboTrucker,
                         {cboTrucker->currentText(), QStringLiteral("TRUCKER"), Current_Login() ? Current_Login()->User_Group : QString()});
    };
    for (QWidget *w : {static_cast<QWidget *>(cboPallet), static_cast<QWidget *>(txtCatchWeight)})
        w->installEventFilter(this);
    for (QLineEdit *e : {txtBatchNo, txtLotNo, txtCustomLot, txtSize, txtColor, txtClass})
        upperCaseTyping(e);
    upperCaseTyping(cboCountry);
    makeReadOnly(txtETA);

    txtCatchWeight->setToolTip(QStringLiteral("Catch Weight in Kg"));
    cmdCheckIn->setToolTip(QStringLiteral("Check In / Confirm Receipt"));
    txtCustomLot->setToolTip(QStringLiteral("Customs Lot Number"));
    cboLocAssign->setToolTip(QStringLiteral("Location Assign Method"));
    cboOperator->setToolTip(QStringLiteral("Putaway Operator - mandatory for MANUAL Location Assign"));
    cboPalletType->setToolTip(QStringLiteral("Pallet Type received with Receipt"));
    txtPalletQty->setToolTip(QStringLiteral("Number of Pallet received with Receipt"));
    limitTextLength(txtPalletQty, 50);
    cmdJobCost->setToolTip(QStringLiteral("Open Job Costing Entry Form  - to be enable via Client Profiles"));
    cmdExportReceiptData->setToolTip(QStringLiteral("Receipt Data Export - to be enable via Client Profiles"));
    cmdDebitNote->setToolTip(QStringLiteral("Generate Job Billing for Services"));
    cmdFileAttachment->setToolTip(QStringLiteral("Multiple files attachment"));
    cmdNullifyReceipt->setToolTip(QStringLiteral("Clear all receipt data including header."));
    cboPPQpacking->setToolTip(QStringLiteral("Pre-Pack Package UOM"));
    txtDate->setToolTip(QStringLiteral("Receipt Date"));
    const QString udfTips[] = {QStringLiteral("User Defined Field 1"), QStringLiteral("User Defined Field 2"),
                               QStringLiteral("User Defined Field 3"), QStringLiteral("User Defined Field 4"),
                               QStringLiteral("User Defined Field 5")};
    for (int i = 0; i < 5; ++i) {
        txtUDF[i]->setToolTip(udfTips[i]);
        limitTextLength(txtUDF[i], 50);
    }
    for (QLineEdit *e : {txtSize, txtColor, txtClass, txtLotNo})
        limitTextLength(e, 50);
    // Passwords typed for a nullify never reach the error log.
    registerSecretProcedure(QStringLiteral("sql_nullify_receipt"));
}

// ---------------------------------------------------------------- entry aids

void frmReceipt::cboGrade_DropDown()
{
    Select_Parameter(QStringLiteral("GRADE"), cboGrade);
    // A bonded grade opens the customs lot and its number button.
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

void frmReceipt::txtCatchWeight_LostFocus()
{
    txtCatchWeight->setText(Format_Number(To_Double(txtCatchWeight->text()), QStringLiteral("General Number")));
}

void frmReceipt::cboPallet_LostFocus()
{
    const QString text = cboPallet->currentText();
    const QString stripped = inbound::stripPalletPrefix(text, Pallet_Scan_Prefix);
    if (stripped != text)
        cboPallet->setCurrentText(stripped);
}

bool frmReceipt::ASNItemValidate()
{
    if (cboItemNo->currentText().isEmpty())
        return false;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_validate_asn"))
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(cboItemNo->currentText(), C)
                                             .arg(signedOnUserId(), C)));
    if (a.answered && a.SQLstatus == 0)
        return true;
    if (a.answered)
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    return false;
}

// ---------------------------------------------------------------- dates

void frmReceipt::cmdDate_Click()
{
    // A cancelled pick keeps the receipt date.
    const auto picked = Popup_Date(QDate::fromString(Tag(txtDate), Qt::ISODate));
    if (!picked)
        return;
    setTag(txtDate, picked->toString(Qt::ISODate));
    txtDate->setText(longDateText(*picked));
    Authorise_Receipt_Date_Change();
}

void frmReceipt::Authorise_Receipt_Date_Change()
{
    if (Tag(txtDate) == Initial_Receipt_Date || !Date_Change_Check)
        return;
    AuthoriserClass authoriser;
    if (authoriser.Authorised(QStringLiteral("Change Receipt Date"), Read_System_Config(QStringLiteral("RCVDDATECHANGE"), QString()),
                              QString())) {
        Initial_Receipt_Date = Tag(txtDate);
        return;
    }
    setTag(txtDate, Initial_Receipt_Date);
    txtDate->setText(longDateText(QDate::fromString(Initial_Receipt_Date, Qt::ISODate)));
}

void frmReceipt::cmdETA_Click()
{
    Popup_Date_Select(QString(), txtETA, {});
}

void frmReceipt::pickDate(QLineEdit *box)
{
    Popup_Date_Select(box->text(), box, {});
    focusNextChild();
}

// ---------------------------------------------------------------- dialogs

void frmReceipt::cmdLocation_Click()
{
    auto dialog = makeDialog(QStringLiteral("frmLocationHelp"));
    if (!dialog)
        return;
    if (auto *w = dialog->findChild<QWidget *>(QStringLiteral("txtWarehouse"))) {
        setControlText(w, cboWarehouse->currentText());
        setTag(w, client());
    }
    showModal(dialog.get());
    Grid->setEnabled(false);
    const auto *select = dialog->findChild<QWidget *>(QStringLiteral("cmdSelect"));
    const auto *locations = dialog->findChild<QWidget *>(QStringLiteral("grdLocation"));
    if (select && locations && Tag(select) == u"Y") {
        cboLocation->setCurrentText(Tag(locations));
        if (Location_Pallet)
            cboPallet->setCurrentText(cboWarehouse->currentText() + u'-' + cboLocation->currentText());
    }
    dialog.reset();
    Grid->setEnabled(true);
}

void frmReceipt::cmdJobCost_Click()
{
    if (receiptNo().isEmpty())
        return;
    if (!ScreenRegistry::instance().contains(QStringLiteral("frmJobCosting"))) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmJobCosting")));
        return;
    }
    QWidget *form = Open_Screen(QStringLiteral("frmJobCosting"), QStringLiteral("mnuJobCost"), {}, QStringLiteral("g_fJobCost"));
    if (!form)
        return;
    setTag(form, QStringLiteral("g_fJobCost"));
    setChild(form, "cboJobType", QStringLiteral("INBOUND"));
    setChild(form, "cboClient", client());
    setChild(form, "cboJobNo", receiptNo());
    if (auto *date = form->findChild<QDateTimeEdit *>(QStringLiteral("dtpDate"))) {
        const QDate d = QDate::fromString(Tag(txtDate), Qt::ISODate);
        if (d.isValid())
            date->setDate(d);
    }
    if (auto *job = form->findChild<QWidget *>(QStringLiteral("fraJob")))
        job->setEnabled(false);
    QApplication::processEvents();
    form->show();
}

void frmReceipt::cmdLabelUtility_Click()
{
    if (txtLineNo->text().trimmed().isEmpty())
        return;
    auto dialog = makeDialog(QStringLiteral("frmLabelUtility"));
    if (!dialog)
        return;
    dialog->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(this)));
    if (auto *order = dialog->findChild<QWidget *>(QStringLiteral("txtOrderNo"))) {
        setTag(order, client());
        setControlText(order, receiptNo());
    }
    if (auto *grid = dialog->findChild<FlexGrid *>())
        setTag(grid, QStringLiteral("RECEIPT"));
    setChild(dialog.get(), "txtLineNo", txtLineNo->text());
    setChild(dialog.get(), "txtItemNo", cboItemNo->currentText());
    setChild(dialog.get(), "txtLabelRequired", txtQty2->text());
    showModal(dialog.get());
}

void frmReceipt::cmdReceiptCartonLabel_Click()
{
    if (receiptNo().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    try {
        auto dialog = makeDialog(QStringLiteral("frmReceiptCartonLabel"));
        if (!dialog)
            return;
        setChild(dialog.get(), "txtClient", client());
        setChild(dialog.get(), "txtReceiptNo", receiptNo());
        showModal(dialog.get());
        QApplication::processEvents();
        dialog.reset();
        cmdGet();
    } catch (const std::bad_alloc &) {
        Show_Message(QStringLiteral("Inadequate system resources to activate."), QString(), Msg::Critical);
    }
}

void frmReceipt::cmdSizeColorClass_Click(int index)
{
    QLineEdit *const targets[] = {txtSize, txtColor, txtClass};
    if (index < 0 || index > 2)
        return;
    Popup_Select(QStringLiteral("SIZECOLORCLASS"), targets[index], Tag(cmdSizeColorClass[index]), client(),
                 cboItemNo->currentText());
}

void frmReceipt::cmdLotNo_Click()
{
    if (receiptNo().isEmpty())
        return;
    txtLotNo->setText(Get_Next_Custom_Lot(cboWarehouse->currentText(), client(), cboItemNo->currentText(), receiptNo()));
}

void frmReceipt::cmdFileAttachment_Click()
{
    Show_File_Attachments(QStringLiteral("GOODS RECEIPT"), client(), receiptNo());
}

// ---------------------------------------------------------------- exports, mail, UDFs, billing

void frmReceipt::cmdExportReceiptData_Click()
{
    if (askBox(Translate(QStringLiteral("Export Receipt Data?")), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    ExportProcedure(QStringLiteral("DTAX"), QStringLiteral("CUSTOMS_RECEIPT"), client(), receiptNo(), signedOnUserId(), QString(),
                    QString());
}

void frmReceipt::cmdEmailGRN_Click()
{
    if (!Email_Receipt_Procedure.trimmed().isEmpty())
        EmailAdice(Email_Receipt_Procedure, client(), receiptNo(), QString());
}

void frmReceipt::cmdUpdateUDF_Click()
{
    Procedure_Call_Text call(QStringLiteral("receipt_udf_update"));
    call.arg(client(), C).arg(receiptNo(), C).arg(txtLineNo->text(), C);
    for (QLineEdit *e : txtUDF)
        call.arg(e->text(), C);
    call.arg(signedOnUserId(), C);
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    Refresh_Receipt_Line_Row(txtLineNo->text());
    if (a.answered)
        a.show(true);
}

void frmReceipt::cmdDebitNote_Click()
{
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("billable_activity_receipt_compute"))
                                             .arg(signedOnUserId(), C)
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)));
    // A refused billing is shown as a refusal, not as information.
    a.show();
}

// ---------------------------------------------------------------- nullify

void frmReceipt::cmdNullifyReceipt_Click()
{
    if (receiptNo().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Nullfiy Receipt Data inclusive of ASN. There is no reversal. Continue?")),
            Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // The password is checked by the database as at sign-on; the program keeps none.
    const QString password = frmSingleInput::ask(Translate(QStringLiteral("Input password to confirm")), true, this);
    if (password.isEmpty()) {
        Show_Message(QStringLiteral("Invalid password. Nullify ABORTED."), QString(), Msg::Information);
        return;
    }
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sql_nullify_receipt"))
                                             .arg(signedOnUserId(), C)
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(password, C)));
    a.show();
    // The nullified receipt leaves the screen on every page, header included.
    if (a.answered && a.SQLstatus == 0) {
        tabPage->setCurrentIndex(0);
        clearHeaderPage();
    }
}

} // namespace wms

#include "setup/CustomRequestPage.h"

#include "setup/frmEnhancement.h"

#include "core/NumberBox.h"
#include "core/Choosers.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

const char *const kDateCaptions[] = {"Reference Date", "Approval Date", "Delivery Date", "Invoice Date"};
const char *const kDateColumns[] = {"ref_date", "approved_date", "delivery_date", "invoice_date"};
} // namespace

CustomRequestPage::CustomRequestPage(frmEnhancement *form)
    : ScreenPage(QStringLiteral("CUSTOM"), form)
{
    fraCustom = makeFrame(form, QStringLiteral("fraCustom"), QStringLiteral("Client Customisation"));
    grdCustom = makeNamed<FlexGrid>(fraCustom, QStringLiteral("grdCustom"));
    txtRefNo = makeLineEdit(fraCustom, QStringLiteral("txtRefNo"), 20);
    upperCaseTyping(txtRefNo);
    txtCustomStatus = makeLineEdit(fraCustom, QStringLiteral("txtCustomStatus"));
    makeReadOnly(txtCustomStatus);
    cboClient = makeCombo(fraCustom, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClientRef = makeLineEdit(fraCustom, QStringLiteral("txtClientRef"), 60);
    txtContactPerson = makeLineEdit(fraCustom, QStringLiteral("txtContactPerson"), 60);
    txtEnhanceTitle = makeLineEdit(fraCustom, QStringLiteral("txtEnhanceTitle"), 200);
    txtInvoice = makeLineEdit(fraCustom, QStringLiteral("txtInvoice"), 30);
    cboUOM = makeCombo(fraCustom, QStringLiteral("cboUOM"));
    txtQty = makeLineEdit(fraCustom, QStringLiteral("txtQty"), 18);
    takeNumbersOnly(txtQty);
    txtUnitRate = makeLineEdit(fraCustom, QStringLiteral("txtUnitRate"), 18);
    takeNumbersOnly(txtUnitRate);
    txtAmount = makeLineEdit(fraCustom, QStringLiteral("txtAmount"));
    takeNumbersOnly(txtAmount);
    makeReadOnly(txtAmount);
    cboFileLink = makeCombo(fraCustom, QStringLiteral("cboFileLink"));
    cmdOpenFile = makeButton(fraCustom, QStringLiteral("cmdOpenFile"), QStringLiteral("..."));
    describeButton(cmdOpenFile, QStringLiteral("the linked document"));
    txtCoustomRemark = makeLineEdit(fraCustom, QStringLiteral("txtCoustomRemark"), 200);
    txtDeveloper = makeLineEdit(fraCustom, QStringLiteral("txtDeveloper"), 60);

    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Reference Number"), txtRefNo);
    addField(fields, 0, 1, QStringLiteral("Status"), txtCustomStatus);
    for (int i = 0; i < 4; ++i) {
        txtDate[size_t(i)] = makeLineEdit(fraCustom, QStringLiteral("txtDate_%1").arg(i), 10);
        auto *button = makeButton(fraCustom, QStringLiteral("cmdDate_%1").arg(i), QStringLiteral("..."));
        describeButton(button, QString::fromLatin1(kDateCaptions[i]));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
        addField(fields, 1 + i / 2, i % 2, QString::fromLatin1(kDateCaptions[i]), withButton(txtDate[size_t(i)], button));
    }
    addField(fields, 3, 0, QStringLiteral("Client"), cboClient);
    addField(fields, 3, 1, QStringLiteral("Client Reference"), txtClientRef);
    addField(fields, 4, 0, QStringLiteral("Contact Person"), txtContactPerson);
    addField(fields, 4, 1, QStringLiteral("Invoice Number"), txtInvoice);
    addField(fields, 5, 0, QStringLiteral("Enhancement Description"), txtEnhanceTitle, 2);
    addField(fields, 6, 0, QStringLiteral("UOM"), cboUOM);
    addField(fields, 6, 1, QStringLiteral("Quantity"), txtQty);
    addField(fields, 7, 0, QStringLiteral("Unit Rate"), txtUnitRate);
    addField(fields, 7, 1, QStringLiteral("Amount"), txtAmount);
    addField(fields, 8, 0, QStringLiteral("Document Link"), withButton(cboFileLink, cmdOpenFile), 2);
    addField(fields, 9, 0, QStringLiteral("Remark"), txtCoustomRemark, 2);
    addField(fields, 10, 0, QStringLiteral("Developer"), txtDeveloper);
    auto *column = new QVBoxLayout(fraCustom);
    column->addWidget(grdCustom, 1);
    column->addLayout(fields);

    m_request.bind(txtCustomStatus, QStringLiteral("Status"))
        .bind(txtClientRef, QStringLiteral("client_ref"))
        .bind(txtContactPerson, QStringLiteral("contact_person"))
        .bind(txtEnhanceTitle, QStringLiteral("enhance_title"))
        .bind(txtInvoice, QStringLiteral("invoice"))
        .bind(txtQty, QStringLiteral("Qty"))
        .bind(txtUnitRate, QStringLiteral("unit_rate"))
        .bind(txtCoustomRemark, QStringLiteral("Remark"))
        .bind(txtDeveloper, QStringLiteral("DEVELOPER"));
    for (int i = 0; i < 4; ++i)
        m_request.bind(txtDate[size_t(i)], QString::fromLatin1(kDateColumns[i]));

    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboFileLink->onDropDown = [this] { cboFileLink_DropDown(); };
    connect(cmdOpenFile, &QPushButton::clicked, this, [this] { cmdOpenFile_Click(); });
    connect(txtQty, &QLineEdit::textChanged, this, [this] { Recompute_Amount(); });
    connect(txtUnitRate, &QLineEdit::textChanged, this, [this] { Recompute_Amount(); });
    connect(grdCustom, &FlexGrid::cellClicked, this, [this] { grdCustom_Click(); });
    // The list's current row is the record shown (txtRefNo), none while none is.
    grdCustom->followShownRecord(0, txtRefNo);
}

QWidget *CustomRequestPage::frame() const
{
    return fraCustom;
}

void CustomRequestPage::Form_Load()
{
    Load_All_UOM_Combo(cboUOM);
    cboUOM->setCurrentIndex(-1);
}

void CustomRequestPage::Setup_Grid()
{
    Setup_Gridbox(QStringLiteral("ENHANCEMENTCUSTOM"), 0, grdCustom);
    lastRow = 0;
}

void CustomRequestPage::showPage()
{
    Load_Custom_List();
}

void CustomRequestPage::Load_Custom_List()
{
    grdCustom->setRows(1);
    Load_Grid(grdCustom, QStringLiteral("enhance_client_master_get"));
    lastRow = 0;
}

void CustomRequestPage::grdCustom_Click()
{
    if (grdCustom->Rows() < 2)
        return;
    const int row = grdCustom->Row();
    lastRow = Highlight_Grid_Row(lastRow, grdCustom);
    if (row < 1)
        return;
    txtRefNo->setText(grdCustom->TextMatrix(row, 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("enhance_client_master_get")).arg(txtRefNo, C));
    // A request gone since the list was read leaves nothing of the request before.
    if (!documentFound(rows, nullptr, QString(), [this] { Clear_Custom_Request(); }))
        return;
    m_request.load(*rows);
    Set_Combo_Text(cboClient, rows->text(0, u"Client"));
    Set_Combo_Text(cboUOM, rows->text(0, u"UOM"));
    Set_Combo_Text(cboFileLink, rows->text(0, u"file_link"));
    Recompute_Amount();
}

void CustomRequestPage::Recompute_Amount()
{
    // Shown as the request stores it: in cents, half up.
    txtAmount->setText(moneyAmount(To_Decimal(txtQty->text()), To_Decimal(txtUnitRate->text())).shown());
}

void CustomRequestPage::Clear_Custom_Request()
{
    // The status box keeps the last request's status until another is saved or loaded.
    for (QLineEdit *box : {txtRefNo, txtClientRef, txtContactPerson, txtEnhanceTitle, txtInvoice, txtQty, txtUnitRate,
                           txtAmount, txtCoustomRemark, txtDeveloper})
        box->clear();
    for (size_t i = 1; i < txtDate.size(); ++i)
        txtDate[i]->clear();
    txtDate[0]->setText(shortDateText(QDate::currentDate()));
    for (LookupCombo *box : {cboClient, cboUOM, cboFileLink}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void CustomRequestPage::clearRecord()
{
    Clear_Custom_Request();
}

void CustomRequestPage::saveRecord()
{
    Save_Custom_Request();
}

void CustomRequestPage::deleteRecord()
{
    Delete_Custom_Request();
}

void CustomRequestPage::Save_Custom_Request()
{
    if (!numberBoxesValid({txtQty, txtUnitRate}))
        return;
    for (QLineEdit *box : txtDate) {
        if (!box->text().trimmed().isEmpty() && !boxDate(box->text()).isValid()) {
            titledBox(QStringLiteral("Invalid Date ") + box->text(), Msg::Critical);
            return;
        }
    }
    Procedure_Call_Text call(QStringLiteral("enhance_client_master_update"));
    call.arg(signedOnUserId(), C).arg(txtRefNo->text().trimmed(), C);
    for (QLineEdit *box : txtDate)
        call.arg(dateArgument(box), DATE);
    call.arg(cboClient->currentText().trimmed(), C)
        .arg(txtClientRef, C)
        .arg(txtContactPerson, C)
        .arg(txtEnhanceTitle, C)
        .arg(txtInvoice, C)
        .arg(cboUOM->currentText().trimmed(), C)
        .arg(numberText(txtQty->text()).value_or(QString()), N)
        .arg(numberText(txtUnitRate->text()).value_or(QString()), N)
        .arg(numberText(txtAmount->text()).value_or(QString()), N)
        .arg(cboFileLink->currentText().trimmed(), C)
        .arg(txtCoustomRemark, C)
        .arg(txtDeveloper, C);
    Result_Protocol answer;
    Run_Procedure(call, false, &answer);
    // A refusal takes over nothing: the request stays as typed.
    if (!answer.done())
        return;
    txtRefNo->setText(answer.text(u"ref_no"));
    txtCustomStatus->setText(answer.text(u"Status"));
    Load_Custom_List();
}

void CustomRequestPage::Delete_Custom_Request()
{
    const QString reference = txtRefNo->text().trimmed();
    if (reference.isEmpty())
        return;
    if (askBox(QStringLiteral("Delete request ") + reference + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("enhance_client_master_delete"))
                      .arg(signedOnUserId(), C)
                      .arg(reference, C),
                  false, &answer);
    if (!answer.done())
        return;
    Load_Custom_List();
    Clear_Custom_Request();
}

void CustomRequestPage::cmdDate_Click(int index)
{
    QLineEdit *box = txtDate[size_t(index)];
    const QDate shown = boxDate(box->text());
    // Cancelling the picker leaves the date as it was.
    if (const auto chosen = Popup_Date(shown.isValid() ? shown : QDate::currentDate()))
        box->setText(shortDateText(*chosen));
}

void CustomRequestPage::cboClient_DropDown()
{
    Popup_Select(QStringLiteral("CLIENT"), cboClient, cboClient->currentText(), QString(), QString());
    const QString client = cboClient->currentText().trimmed();
    if (!client.isEmpty())
        txtContactPerson->setText(Get_Client_Field(client, QStringLiteral("contact_person")));
}

void CustomRequestPage::cboFileLink_DropDown()
{
    const QString file = chooseOpenFile(fraCustom, QStringLiteral("Document Link"), QString(),
                                        QStringLiteral("Documents|*.doc;*.docx;*.odt;*.pdf;*.txt|All Files|*.*"));
    if (!file.isEmpty())
        Set_Combo_Text(cboFileLink, file);
}

bool CustomRequestPage::cmdOpenFile_Click()
{
    const QString link = cboFileLink->currentText().trimmed();
    if (link.isEmpty())
        return false;
    // One checked local path handed to the desktop's viewer, never a command line.
    return Open_File_Viewer(link);
}

} // namespace wms

#include "moc_CustomRequestPage.cpp"

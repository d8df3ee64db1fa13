#include "service/ServiceRequestPartsPage.h"

#include "service/ServicePartsAmounts.h"
#include "service/ServiceRequestJobPage.h"
#include "service/frmCRMServiceRequest.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

QString plainNumber(const QLineEdit *box) { return numberText(box->text()).value_or(QString()); }
} // namespace

ServiceRequestPartsPage::ServiceRequestPartsPage(frmCRMServiceRequest *shell)
    : ScreenPage(QStringLiteral("PARTS"), shell)
    , m_shell(shell)
{
    fraParts = makeFrame(shell, QStringLiteral("fraParts"), QStringLiteral("Parts and Services Update"));
    txtLineNo = makeLineEdit(fraParts, QStringLiteral("txtLineNo"), 6);
    cboPartsCode = makeCombo(fraParts, QStringLiteral("cboPartsCode"));
    upperCaseTyping(cboPartsCode);
    txtPartsName = makeLineEdit(fraParts, QStringLiteral("txtPartsName"));
    makeReadOnly(txtPartsName);
    txtQty = makeLineEdit(fraParts, QStringLiteral("txtQty"));
    txtUnitPrice = makeLineEdit(fraParts, QStringLiteral("txtUnitPrice"));
    txtLineAmount = makeLineEdit(fraParts, QStringLiteral("txtLineAmount"));
    txtDiscountRate = makeLineEdit(fraParts, QStringLiteral("txtDiscountRate"));
    txtDiscountAmount = makeLineEdit(fraParts, QStringLiteral("txtDiscountAmount"));
    txtNetAmount = makeLineEdit(fraParts, QStringLiteral("txtNetAmount"));
    txtGSTrate = makeLineEdit(fraParts, QStringLiteral("txtGSTrate"));
    txtGSTamount = makeLineEdit(fraParts, QStringLiteral("txtGSTamount"));
    // The amount, net and GST amount are worked out, never typed.
    for (QLineEdit *computed : {txtLineAmount, txtNetAmount, txtGSTamount})
        makeReadOnly(computed);
    cboWarehouse = makeCombo(fraParts, QStringLiteral("cboWarehouse"), false);
    cboLocation = makeCombo(fraParts, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    cmdPartsAdd = makeButton(fraParts, QStringLiteral("cmdPartsAdd"), QStringLiteral("Add / Update"));
    grdParts = makeNamed<FlexGrid>(fraParts, QStringLiteral("grdParts"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(g, 0, 1, QStringLiteral("Service / Parts Code"), cboPartsCode);
    addField(g, 0, 2, QStringLiteral("Description"), txtPartsName);
    addField(g, 1, 0, QStringLiteral("Quantity"), txtQty);
    addField(g, 1, 1, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(g, 1, 2, QStringLiteral("Amount"), txtLineAmount);
    addField(g, 2, 0, QStringLiteral("Discount Rate (%)"), txtDiscountRate);
    addField(g, 2, 1, QStringLiteral("Discount"), txtDiscountAmount);
    addField(g, 2, 2, QStringLiteral("Net Amount"), txtNetAmount);
    addField(g, 3, 0, QStringLiteral("GST Rate (%)"), txtGSTrate);
    addField(g, 3, 1, QStringLiteral("GST Amount"), txtGSTamount);
    addField(g, 4, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 4, 1, QStringLiteral("Location"), cboLocation);
    g->addWidget(cmdPartsAdd, 4, 5);
    auto *v = new QVBoxLayout(fraParts);
    v->addLayout(g);
    v->addWidget(grdParts, 1);

    // A change of quantity, price or a rate works the figures out again (the
    // discount from the rate); a typed discount stands until one of them
    // changes. The GST rate alone changes the GST amount.
    for (QLineEdit *input : {txtQty, txtUnitPrice, txtDiscountRate, txtGSTrate})
        connect(input, &QLineEdit::textEdited, this, [this, input] {
            if (input != txtGSTrate)
                m_discountTyped = false;
            Compute_Parts_Amounts();
        });
    connect(txtDiscountAmount, &QLineEdit::textEdited, this, [this] {
        m_discountTyped = !txtDiscountAmount->text().trimmed().isEmpty();
        Compute_Parts_Amounts();
    });
    connect(cmdPartsAdd, &QPushButton::clicked, this, [this] { cmdPartsAdd_Click(); });
    cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
}

QWidget *ServiceRequestPartsPage::frame() const { return fraParts; }

void ServiceRequestPartsPage::showPage() { Setup_Gridbox(QStringLiteral("CRMPARTS"), 1, grdParts); }

void ServiceRequestPartsPage::fillWarehouses(const QString &client)
{
    Load_Warehouse_Combo(cboWarehouse, client, QString());
}

void ServiceRequestPartsPage::Compute_Parts_Amounts()
{
    const std::optional<QString> typed =
        m_discountTyped ? std::optional<QString>(txtDiscountAmount->text()) : std::nullopt;
    const auto f = partsLineFigures(txtQty->text(), txtUnitPrice->text(), txtDiscountRate->text(), txtGSTrate->text(),
                                    typed);
    if (!f) {
        // A box that is not a number gives no figures (the save names it).
        for (QLineEdit *box : {txtLineAmount, txtNetAmount, txtGSTamount})
            box->clear();
        if (!m_discountTyped)
            txtDiscountAmount->clear();
        return;
    }
    txtLineAmount->setText(centsShown(f->amount));
    if (!m_discountTyped)
        txtDiscountAmount->setText(centsShown(f->discount));
    txtNetAmount->setText(centsShown(f->net));
    txtGSTamount->setText(centsShown(f->gst));
}

void ServiceRequestPartsPage::Load_Parts_List()
{
    const int top = grdParts->TopRow();
    grdParts->setRows(1);
    const QString job = m_shell->jobPage()->jobNo();
    if (!job.isEmpty()) {
        const auto rows = ExecuteSQL(
            Procedure_Call_Text(QStringLiteral("crm_service_parts_get")).arg(m_shell->client(), C).arg(job, C));
        if (rows) {
            const QString numeric = Program().Numeric_Format, currency = Program().Currency_Format;
            for (int r = 0; r < rows->rowCount(); ++r) {
                auto v = [&](const char *c) { return rows->value(r, QString::fromLatin1(c)); };
                grdParts->AddItem(QStringList{rows->text(r, u"Line_No"), rows->text(r, u"Item_No"),
                                              Format_Number(v("Qty"), numeric), Format_Number(v("unit_price"), currency),
                                              Format_Number(v("line_amount"), currency),
                                              Format_Number(v("discount_rate"), numeric),
                                              Format_Number(v("discount_amount"), currency),
                                              Format_Number(v("gst_rate"), numeric),
                                              Format_Number(v("gst_amount"), currency),
                                              Format_Number(v("net_amount"), currency), rows->text(r, u"maker"),
                                              shortDateText(boxDate(rows->text(r, u"Last_Update")))}
                                      .join(u'\t'));
            }
        }
    }
    grdParts->setFixedRows(grdParts->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < grdParts->Rows())
        grdParts->setTopRow(top);
}

void ServiceRequestPartsPage::clearList()
{
    grdParts->setRows(1);
    grdParts->setFixedRows(0);
}

bool ServiceRequestPartsPage::cmdPartsAdd_Click()
{
    // Numbers travel as numbers: a box that is not one is named, nothing is sent.
    if (!numberBoxesValid({txtLineNo, txtQty, txtUnitPrice, txtDiscountRate, txtDiscountAmount, txtGSTrate}))
        return false;
    // The amounts sent are the figures shown for the typed values; the
    // database works them out again and keeps its own.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_parts_update"))
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->consumerNo(), C)
                                                           .arg(m_shell->jobPage()->jobNo(), C)
                                                           .arg(txtLineNo->text(), C)
                                                           .arg(cboPartsCode->currentText(), C)
                                                           .arg(plainNumber(txtQty), N)
                                                           .arg(plainNumber(txtUnitPrice), N)
                                                           .arg(plainNumber(txtLineAmount), N)
                                                           .arg(plainNumber(txtGSTrate), N)
                                                           .arg(plainNumber(txtGSTamount), N)
                                                           .arg(plainNumber(txtDiscountRate), N)
                                                           .arg(m_discountTyped ? plainNumber(txtDiscountAmount) : QString(), N)
                                                           .arg(plainNumber(txtNetAmount), N)
                                                           .arg(cboWarehouse->currentText(), C)
                                                           .arg(cboLocation->currentText(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return false;
    if (!answer.done(true)) {
        // A refused line stays in the boxes to be put right.
        answer.show();
        return false;
    }
    if (answer.SQLstatus != 0)
        answer.show(true);
    Load_Parts_List();
    Clear_Parts_Line();
    return true;
}

void ServiceRequestPartsPage::Clear_Parts_Line()
{
    for (QLineEdit *box : {txtLineNo, txtPartsName, txtQty, txtUnitPrice, txtDiscountAmount, txtNetAmount,
                           txtGSTamount, txtLineAmount})
        box->clear();
    emptyCombo(cboPartsCode);
    m_discountTyped = false;
}

void ServiceRequestPartsPage::resetForJob()
{
    cboWarehouse->setCurrentIndex(-1);
    emptyCombo(cboLocation);
    txtDiscountRate->clear();
    txtGSTamount->clear();
    txtGSTrate->setText(numberShown(Globals().GST_Percent));
}

void ServiceRequestPartsPage::cboLocation_DropDown()
{
    if (m_shell->client().isEmpty())
        return;
    if ((cboWarehouse->currentText() + cboLocation->currentText()).trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify at least one search criteria"));
        return;
    }
    QStringList row;
    QString clientText, description, code;
    if (Popup_Search({QStringLiteral("LOCATION"), cboWarehouse->currentText(), cboLocation->currentText()}, row,
                     clientText, description, code))
        setOnlyItem(cboLocation, row.value(0));
    else
        emptyCombo(cboLocation);
}

} // namespace wms

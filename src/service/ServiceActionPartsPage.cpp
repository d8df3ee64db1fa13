#include "service/ServiceActionPartsPage.h"

#include "service/ServicePartsAmounts.h"
#include "service/frmCRMServiceAction.h"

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
#include "pickers/MasterCombos.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>


namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

ServiceActionPartsPage::ServiceActionPartsPage(frmCRMServiceAction *shell)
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
    txtTotalAmount = makeLineEdit(fraParts, QStringLiteral("txtTotalAmount"));
    txtGSTtotal = makeLineEdit(fraParts, QStringLiteral("txtGSTtotal"));
    for (QLineEdit *computed : {txtLineAmount, txtNetAmount, txtGSTamount, txtTotalAmount, txtGSTtotal})
        makeReadOnly(computed);
    cboWarehouse = makeCombo(fraParts, QStringLiteral("cboWarehouse"), false);
    cboLocation = makeCombo(fraParts, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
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
    addField(g, 5, 0, QStringLiteral("Total Amount"), txtTotalAmount);
    addField(g, 5, 1, QStringLiteral("GST Total"), txtGSTtotal);
    auto *v = new QVBoxLayout(fraParts);
    v->addWidget(grdParts, 1);
    v->addLayout(g);

    for (QLineEdit *input : {txtQty, txtUnitPrice, txtDiscountRate, txtGSTrate})
        connect(input, &QLineEdit::textEdited, this, [this, input] {
            if (input != txtGSTrate)
                m_discountTyped = false;
            Compute_Part_Amounts();
        });
    connect(txtDiscountAmount, &QLineEdit::textEdited, this, [this] {
        // The box being typed into is not written back while it is edited.
        m_discountTyped = !txtDiscountAmount->text().trimmed().isEmpty();
        Compute_Part_Amounts(false);
    });
    cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
}

QWidget *ServiceActionPartsPage::frame() const { return fraParts; }

void ServiceActionPartsPage::showPage()
{
    Setup_Gridbox(QStringLiteral("CRMSERVICEUPD"), 1, grdParts);
}

void ServiceActionPartsPage::fillWarehouses(const QString &client)
{
    Load_Warehouse_Combo(cboWarehouse, client, QString());
}

void ServiceActionPartsPage::Compute_Part_Amounts(bool writeDiscount)
{
    const std::optional<QString> typed =
        m_discountTyped ? std::optional<QString>(txtDiscountAmount->text()) : std::nullopt;
    const auto a = partsLineFigures(txtQty->text(), txtUnitPrice->text(), txtDiscountRate->text(), txtGSTrate->text(),
                                    typed);
    if (!a) {
        // A box that is not a number gives no figures (the save names it).
        for (QLineEdit *box : {txtLineAmount, txtNetAmount, txtGSTamount})
            box->clear();
        if (!m_discountTyped && writeDiscount)
            txtDiscountAmount->clear();
        return;
    }
    txtLineAmount->setText(centsShown(a->amount));
    if (!m_discountTyped && writeDiscount)
        txtDiscountAmount->setText(centsShown(a->discount));
    txtNetAmount->setText(centsShown(a->net));
    txtGSTamount->setText(centsShown(a->gst));
}

void ServiceActionPartsPage::Load_Parts()
{
    const int top = grdParts->TopRow();
    grdParts->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_parts_get"))
                                     .arg(m_shell->client(), C)
                                     .arg(m_shell->jobNo(), C));
    // The totals are the sums of the job's lines as stored: the net amounts
    // and their GST, added in cents.
    qint64 total = 0, gstTotal = 0;
    bool summed = false;
    if (rows) {
        summed = true;
        QString numeric = Program().Numeric_Format, currency = Program().Currency_Format;
        for (int r = 0; r < rows->rowCount(); ++r) {
            auto v = [&](const char *c) { return rows->value(r, QString::fromLatin1(c)); };
            QStringList cells{rows->text(r, u"Line_No"),
                              rows->text(r, u"Item_No"),
                              Format_Number(v("Qty"), numeric),
                              Format_Number(v("unit_price"), currency),
                              Format_Number(v("line_amount"), currency),
                              Format_Number(v("discount_rate"), numeric),
                              Format_Number(v("discount_amount"), currency),
                              Format_Number(v("gst_rate"), numeric),
                              Format_Number(v("gst_amount"), currency),
                              Format_Number(v("net_amount"), currency),
                              rows->text(r, u"maker"),
                              shortDateText(boxDate(rows->text(r, u"Last_Update")))};
            grdParts->AddItem(cells.join(u'\t'));
            const auto net = storedCents(rows->text(r, u"net_amount"));
            const auto gst = storedCents(rows->text(r, u"gst_amount"));
            summed = summed && net && gst;
            if (net && gst) {
                total += *net;
                gstTotal += *gst;
            }
        }
    }
    txtTotalAmount->setText(summed ? centsShown(total) : QString());
    txtGSTtotal->setText(summed ? centsShown(gstTotal) : QString());
    grdParts->setFixedRows(grdParts->Rows() > 1 ? 1 : 0);
    if (top > 0 && top < grdParts->Rows())
        grdParts->setTopRow(top);
}

void ServiceActionPartsPage::Save_Part_Line()
{
    // Numbers travel as numbers: a box that is not one is named, nothing is sent.
    if (!numberBoxesValid({txtLineNo, txtQty, txtUnitPrice, txtDiscountRate, txtDiscountAmount, txtGSTrate}))
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_parts_update"))
                                                           .arg(m_shell->client(), C)
                                                           .arg(m_shell->consumerNo(), C)
                                                           .arg(m_shell->jobNo(), C)
                                                           .arg(txtLineNo->text(), C)
                                                           .arg(cboPartsCode->currentText(), C)
                                                           .arg(numberText(txtQty->text()).value_or(QString()), N)
                                                           .arg(numberText(txtUnitPrice->text()).value_or(QString()), N)
                                                           .arg(numberText(txtLineAmount->text()).value_or(QString()), N)
                                                           .arg(numberText(txtGSTrate->text()).value_or(QString()), N)
                                                           .arg(numberText(txtGSTamount->text()).value_or(QString()), N)
                                                           .arg(numberText(txtDiscountRate->text()).value_or(QString()), N)
                                                           .arg(numberText(txtDiscountAmount->text()).value_or(QString()), N)
                                                           .arg(numberText(txtNetAmount->text()).value_or(QString()), N)
                                                           .arg(cboWarehouse->currentText(), C)
                                                           .arg(cboLocation->currentText(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (!answer.done(true)) {
        // A refused line stays in the entry fields to be put right.
        answer.show();
        return;
    }
    if (answer.SQLstatus != 0)
        answer.show(true);
    Load_Parts();
    clearEntry();
}

void ServiceActionPartsPage::clearEntry()
{
    for (QLineEdit *box : {txtLineNo, txtPartsName, txtQty, txtUnitPrice, txtDiscountAmount, txtNetAmount,
                           txtGSTamount, txtLineAmount})
        box->clear();
    emptyCombo(cboPartsCode);
    m_discountTyped = false;
}

void ServiceActionPartsPage::Clear_Parts()
{
    clearEntry();
    grdParts->setRows(1);
    grdParts->setFixedRows(0);
    txtTotalAmount->clear();
    txtGSTtotal->clear();
}

void ServiceActionPartsPage::resetForJob()
{
    cboWarehouse->setCurrentIndex(-1);
    emptyCombo(cboLocation);
    txtDiscountRate->clear();
    txtGSTrate->setText(numberShown(Globals().GST_Percent));
    txtTotalAmount->clear();
    txtGSTtotal->clear();
    Compute_Part_Amounts();
}

void ServiceActionPartsPage::cboLocation_DropDown()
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

/*
 * Handles the parts and service lines of one job: typed values become shown figures, a save sends
 * the line, and the grid and totals are read back from the database. An edit in a box runs
 * computeAmounts, which gets its figures from partsLineFigures; saveLine sends those figures, then
 * reloads the lines and empties the boxes. The flag m_discountTyped links these steps, deciding
 * whether the discount box is an input or a result. The client and the job are asked for at each
 * call, so they must be current before lines are loaded or saved.
 */
#include "service/ServicePartsEntry.h"

#include "service/ServicePartsAmounts.h"

#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// Gives the number in a box as text for a procedure call, or an empty text when the box holds no
// number. saveLine checks the typed boxes beforehand, so there an empty result comes from a blank
// box or from figures that were not worked out.
QString plainNumber(const QLineEdit *box) { return numberText(box->text()).value_or(QString()); }
} // namespace

ServicePartsEntry::ServicePartsEntry(QWidget *shell, const QString &layoutKey, bool withTotals)
    : ScreenPage(QStringLiteral("PARTS"), shell)
    , m_layoutKey(layoutKey)
{
    fraParts = makeFrame(shell, QStringLiteral("fraParts"), QStringLiteral("Parts and Services Update"));
    txtLineNo = makeLineEdit(fraParts, QStringLiteral("txtLineNo"), 6);
    takeNumbersOnly(txtLineNo);
    cboPartsCode = makeCombo(fraParts, QStringLiteral("cboPartsCode"));
    upperCaseTyping(cboPartsCode);
    txtPartsName = makeLineEdit(fraParts, QStringLiteral("txtPartsName"));
    makeReadOnly(txtPartsName);
    txtQty = makeLineEdit(fraParts, QStringLiteral("txtQty"));
    takeNumbersOnly(txtQty);
    txtUnitPrice = makeLineEdit(fraParts, QStringLiteral("txtUnitPrice"));
    takeNumbersOnly(txtUnitPrice);
    txtLineAmount = makeLineEdit(fraParts, QStringLiteral("txtLineAmount"));
    txtDiscountRate = makeLineEdit(fraParts, QStringLiteral("txtDiscountRate"));
    takeNumbersOnly(txtDiscountRate);
    txtDiscountAmount = makeLineEdit(fraParts, QStringLiteral("txtDiscountAmount"));
    takeNumbersOnly(txtDiscountAmount);
    txtNetAmount = makeLineEdit(fraParts, QStringLiteral("txtNetAmount"));
    txtGSTrate = makeLineEdit(fraParts, QStringLiteral("txtGSTrate"));
    takeNumbersOnly(txtGSTrate);
    txtGSTamount = makeLineEdit(fraParts, QStringLiteral("txtGSTamount"));
    // The amount, net and GST amount (and the totals) are worked out, never typed.
    for (QLineEdit *computed : {txtLineAmount, txtNetAmount, txtGSTamount})
        makeReadOnly(computed);
    // The totals are optional. Later methods test txtTotalAmount alone before they use either box,
    // so the two have to be created together.
    if (withTotals) {
        txtTotalAmount = makeLineEdit(fraParts, QStringLiteral("txtTotalAmount"));
        txtGSTtotal = makeLineEdit(fraParts, QStringLiteral("txtGSTtotal"));
        makeReadOnly(txtTotalAmount);
        makeReadOnly(txtGSTtotal);
    }
    cboWarehouse = makeCombo(fraParts, QStringLiteral("cboWarehouse"), false);
    cboLocation = makeCombo(fraParts, QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    grdParts = makeNamed<FlexGrid>(fraParts, QStringLiteral("grdParts"));

    // The layout gets no parent and is not set on the frame here, and the grid is not part of it;
    // both still have to be placed in the frame by whoever arranges the screen.
    m_entry = new QGridLayout;
    addField(m_entry, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(m_entry, 0, 1, QStringLiteral("Service / Parts Code"), cboPartsCode);
    addField(m_entry, 0, 2, QStringLiteral("Description"), txtPartsName);
    addField(m_entry, 1, 0, QStringLiteral("Quantity"), txtQty);
    addField(m_entry, 1, 1, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(m_entry, 1, 2, QStringLiteral("Amount"), txtLineAmount);
    addField(m_entry, 2, 0, QStringLiteral("Discount Rate (%)"), txtDiscountRate);
    addField(m_entry, 2, 1, QStringLiteral("Discount"), txtDiscountAmount);
    addField(m_entry, 2, 2, QStringLiteral("Net Amount"), txtNetAmount);
    addField(m_entry, 3, 0, QStringLiteral("GST Rate (%)"), txtGSTrate);
    addField(m_entry, 3, 1, QStringLiteral("GST Amount"), txtGSTamount);
    addField(m_entry, 4, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(m_entry, 4, 1, QStringLiteral("Location"), cboLocation);
    if (withTotals) {
        addField(m_entry, 5, 0, QStringLiteral("Total Amount"), txtTotalAmount);
        addField(m_entry, 5, 1, QStringLiteral("GST Total"), txtGSTtotal);
    }

    // A change of quantity, price or a rate works the figures out again (the
    // discount from the rate); a typed discount stands until the quantity,
    // the price or the discount rate changes. The GST rate alone changes the
    // GST amount.
    for (QLineEdit *input : {txtQty, txtUnitPrice, txtDiscountRate, txtGSTrate})
        connect(input, &QLineEdit::textEdited, this, [this, input] {
            if (input != txtGSTrate)
                m_discountTyped = false;
            computeAmounts();
        });
    // The textEdited signal comes from the user's typing and not from setText, so the figures
    // written by computeAmounts do not start another round. For the same reason, code that fills
    // these boxes has to call computeAmounts itself if the figures are to follow.
    connect(txtDiscountAmount, &QLineEdit::textEdited, this, [this] {
        // The box being typed into is not written back while it is edited.
        m_discountTyped = !txtDiscountAmount->text().trimmed().isEmpty();
        computeAmounts(false);
    });
    // Replaces a fixed location list with a search that is run when the box is opened.
    cboLocation->onDropDown = [this] { cboLocation_DropDown(); };
}

QWidget *ServicePartsEntry::frame() const { return fraParts; }

// Applies the grid layout kept under this screen's key; the lines themselves come with loadLines.
void ServicePartsEntry::showPage() { Setup_Gridbox(m_layoutKey, 1, grdParts); }

void ServicePartsEntry::fillWarehouses(const QString &client)
{
    // Kept apart from showPage because the warehouses depend on the client, so this has to be
    // called again when the client changes.
    Load_Warehouse_Combo(cboWarehouse, client, QString());
}

void ServicePartsEntry::computeAmounts(bool writeDiscount)
{
    // A typed discount is passed on and overrides the rate; without one, partsLineFigures takes
    // the rate's share. For an amount of 200.00 at 10 %, the discount is 20.00, but once 15 is
    // typed it is 15.00 and the net 185.00.
    const std::optional<QString> typed =
        m_discountTyped ? std::optional<QString>(txtDiscountAmount->text()) : std::nullopt;
    const auto f = partsLineFigures(txtQty->text(), txtUnitPrice->text(), txtDiscountRate->text(), txtGSTrate->text(),
                                    typed);
    // The discount box is written when it is a result, and left alone when it holds typed text or
    // the user is editing it.
    const bool writeTheDiscount = !m_discountTyped && writeDiscount;
    if (!f) {
        // A box that is not a number gives no figures (the save names it).
        for (QLineEdit *box : {txtLineAmount, txtNetAmount, txtGSTamount})
            box->clear();
        if (writeTheDiscount)
            txtDiscountAmount->clear();
        return;
    }
    // These figures are written with two decimals whatever the job's currency is; the grid and the
    // totals use the currency's own decimals.
    txtLineAmount->setText(centsShown(f->amount));
    if (writeTheDiscount)
        txtDiscountAmount->setText(centsShown(f->discount));
    txtNetAmount->setText(centsShown(f->net));
    txtGSTamount->setText(centsShown(f->gst));
}

QString ServicePartsEntry::jobCurrency() const
{
    // The currency is found in two steps: the client gives the company name, and the company gives
    // its currency.
    return Get_Account_Company_Currency(Get_Company_Name(client()));
}

void ServicePartsEntry::loadLines()
{
    // Remembers the scroll position, because cutting the grid down to its heading row loses it.
    const int top = grdParts->TopRow();
    grdParts->setRows(1);
    // The totals are the sums of the job's lines as stored: the net amounts
    // and their GST, added in cents.
    qint64 total = 0, gstTotal = 0;
    bool summed = false;
    const QString job = jobNo();
    // Without a job number the database is not asked. The grid then keeps just its heading row and
    // the totals are left blank, as they are when the read fails.
    const auto rows = job.isEmpty() ? std::nullopt
                                    : ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_parts_get"))
                                                     .arg(client(), C)
                                                     .arg(job, C));
    // The job's money is its client's company's: amounts and prices show
    // with that currency's decimals.
    const QString currency = rows ? jobCurrency() : QString();
    // A job that has no lines still counts as summed, so its totals show zero and not blank.
    if (rows) {
        summed = true;
        const QString numeric = Program().Numeric_Format;
        for (int r = 0; r < rows->rowCount(); ++r) {
            auto v = [&](const char *c) { return rows->value(r, QString::fromLatin1(c)); };
            auto money = [&](const char *c) {
                const std::optional<Decimal> amount = Decimal::fromValue(v(c));
                return amount ? moneyText(*amount, currency) : QString();
            };
            const std::optional<Decimal> price = Decimal::fromValue(v("unit_price"));
            // The fields are joined by tabs and fill the columns from left to right, so their
            // order has to agree with the grid's layout. An amount or price that cannot be read as
            // a decimal leaves its cell empty.
            grdParts->AddItem(QStringList{rows->text(r, u"Line_No"), rows->text(r, u"Item_No"),
                                          Format_Number(v("Qty"), numeric), price ? priceText(*price, currency) : QString(),
                                          money("line_amount"),
                                          Format_Number(v("discount_rate"), numeric),
                                          money("discount_amount"),
                                          Format_Number(v("gst_rate"), numeric),
                                          money("gst_amount"),
                                          money("net_amount"), rows->text(r, u"maker"),
                                          shortDateText(answeredDate(*rows, u"Last_Update", r))}
                                  .join(u'\t'));
            const auto net = storedCents(rows->text(r, u"net_amount"));
            const auto gst = storedCents(rows->text(r, u"gst_amount"));
            // One line whose net or GST is not a plain stored amount turns the flag off for good,
            // and both totals stay blank: a sum that leaves out a line would look like a correct
            // total.
            summed = summed && net && gst;
            if (net && gst) {
                total += *net;
                gstTotal += *gst;
            }
        }
    }
    if (txtTotalAmount) {
        // The sums are whole cents, so they are divided by 100 before they are shown: 5397 and
        // 1000 add up to 6397, which is 63.97.
        txtTotalAmount->setText(summed ? moneyText(Decimal(total).divided(Decimal(100)), currency) : QString());
        txtGSTtotal->setText(summed ? moneyText(Decimal(gstTotal).divided(Decimal(100)), currency) : QString());
    }
    // The heading row is fixed when at least one line follows it; a grid with the heading row
    // alone has no fixed row.
    grdParts->setFixedRows(grdParts->Rows() > 1 ? 1 : 0);
    // Goes back to the earlier position if that row still exists. With row 8 on top before and 5
    // rows now, the grid is left where the reload put it.
    if (top > 0 && top < grdParts->Rows())
        grdParts->setTopRow(top);
}

bool ServicePartsEntry::saveLine()
{
    // Numbers travel as numbers: a box that is not one is named, nothing is sent.
    if (!numberBoxesValid({txtLineNo, txtQty, txtUnitPrice, txtDiscountRate, txtDiscountAmount, txtGSTrate}))
        return false;
    // The amounts sent are the figures shown for the typed values; the
    // database works them out again and keeps its own. A discount amount goes
    // only when it was typed; otherwise the rate gives it.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_parts_update"))
                                                           .arg(client(), C)
                                                           .arg(consumerNo(), C)
                                                           .arg(jobNo(), C)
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
    // No answer came back, so nothing is known to be stored; the boxes and the grid stay as they
    // are.
    if (!answer.answered)
        return false;
    if (!answer.done(true)) {
        // A refused line stays in the boxes to be put right.
        answer.show();
        return false;
    }
    // A line can be accepted and still carry a status other than 0; its message is then shown
    // before the work goes on.
    if (answer.SQLstatus != 0)
        answer.show(true);
    // Reads all lines again, so that the grid and the totals show what the database stored and not
    // the figures sent. The boxes are emptied after that, ready for the next line.
    loadLines();
    clearEntry();
    return true;
}

void ServicePartsEntry::clearEntry()
{
    // The discount rate, GST rate, warehouse and location are left standing, so they carry over to
    // the job's next line; resetEntryForJob deals with those.
    for (QLineEdit *box : {txtLineNo, txtPartsName, txtQty, txtUnitPrice, txtDiscountAmount, txtNetAmount,
                           txtGSTamount, txtLineAmount})
        box->clear();
    emptyCombo(cboPartsCode);
    // The discount box is empty again, so the next line's discount has to come from the rate until
    // one is typed.
    m_discountTyped = false;
}

void ServicePartsEntry::clearLines()
{
    // Empties the grid down to its heading row and blanks the totals, without asking the database.
    grdParts->setRows(1);
    grdParts->setFixedRows(0);
    if (txtTotalAmount) {
        txtTotalAmount->clear();
        txtGSTtotal->clear();
    }
}

void ServicePartsEntry::resetEntryForJob()
{
    // Resets what clearEntry carries from line to line: the warehouse, location and discount rate
    // are emptied, and the GST rate goes back to the general setting. Setting that rate by code
    // does not work out any figures; the first edit does.
    cboWarehouse->setCurrentIndex(-1);
    emptyCombo(cboLocation);
    txtDiscountRate->clear();
    txtGSTamount->clear();
    txtGSTrate->setText(Globals().GST_Percent.shown());
    if (txtTotalAmount) {
        txtTotalAmount->clear();
        txtGSTtotal->clear();
    }
}

void ServicePartsEntry::cboLocation_DropDown()
{
    // A client's locations are listed: without a client that is said, as the
    // item lookup says it.
    if (client().isEmpty()) {
        titledBox(QStringLiteral("Please specify client code"), Msg::Information);
        return;
    }
    // The two texts are joined so that either one is enough: a warehouse alone or the start of a
    // location alone passes, while two blank boxes stop here with the message.
    if ((cboWarehouse->currentText() + cboLocation->currentText()).trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify at least one search criteria"));
        return;
    }
    // The search hands back the chosen row and three more texts; just the row's first field, the
    // location, is used here.
    QStringList row;
    QString clientText, description, code;
    // A list escaped leaves the location as typed.
    if (Popup_Search({QStringLiteral("LOCATION"), cboWarehouse->currentText(), cboLocation->currentText()}, row,
                     clientText, description, code))
        setOnlyItem(cboLocation, row.value(0));
}

} // namespace wms

#include "moc_ServicePartsEntry.cpp"

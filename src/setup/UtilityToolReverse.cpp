// Transaction reversal (REVERSE_TRX): one whole document of the client taken
// back, after a remark on it and a confirmation.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/AlertReport.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

// Sends one reversal procedure for the picked document; the current tab's key leads through kindOf
// to the table row that names the procedure, the lookup and the remark type. A tab change empties
// the reference, the grid and the status box. The reference drop-down then picks a document and
// lists its transactions, and update sends the reversal and reads that list again. The methods
// share no stored record of the document: they read the tab, the reference text and the status
// afresh, so the tab has to be settled before a reference is picked.
struct DocumentKind
{
    // The toolTip text also serves as the label beside the reference box. tag and postItType are
    // kept apart because they can differ: stock adjustments are looked up as "ADJUSTMENT" but
    // remarked as "STOCK ADJUSTMENT".
    const char *caption, *key, *tag, *toolTip, *procedure, *postItType;
};

// The tabs in order: the key selects the procedures, the tag the lookup.
const DocumentKind kinds[] = {
    {"Receipts", "S", "RECEIPT", "Receipt No", "reverse_trx_receipt", "RECEIPT"},
    {"Sales Orders", "P", "SALESORDER", "Sales Order", "reverse_trx_salesorder", "SALESORDER"},
    {"Delivery Orders", "DO", "DELIVERY ORDER", "Delivery Order", "reverse_trx_do", "DELIVERY ORDER"},
    {"Invoices", "INV", "INVOICE", "Invoice No", "invoice_nullify", "INVOICE"},
    {"Stock Adjustment", "A", "ADJUSTMENT", "Stock Adjustment Reference", "reverse_trx_adjustment", "STOCK ADJUSTMENT"},
};

const DocumentKind &kindOf(const QString &key)
{
    for (const auto &k : kinds)
        if (key == QLatin1String(k.key))
            return k;
    // A key that matches no row, an empty one included, yields the Receipts row, so callers get a
    // valid reference into the static table and need no check.
    return kinds[0];
}

class ReverseTool : public UtilityTool
{
public:
    explicit ReverseTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("REVERSE_TRX")})
    {
        fraReverseTransaction = addFrame(QStringLiteral("fraReverseTransaction"));
        tabTrxType = makeTabs(fraReverseTransaction, QStringLiteral("tabTrxType"), {});
        for (const auto &k : kinds)
            addKeyedTab(tabTrxType, QString::fromLatin1(k.caption), QString::fromLatin1(k.key),
                        QString::fromLatin1(k.toolTip));
        lblReversalRef = makeLabel(fraReverseTransaction, QStringLiteral("Reference"), QStringLiteral("lblReversalRef"));
        cboRef = makeCombo(fraReverseTransaction, QStringLiteral("cboRef"));
        cboReversedStatus = makeCombo(fraReverseTransaction, QStringLiteral("cboReversedStatus"), false,
                                      QStringLiteral("Set Status of Sales Order to after reversal"));
        chkDeleteDetail = makeCheck(fraReverseTransaction, QStringLiteral("chkDeleteDetail"),
                                    QStringLiteral("Delete Details"));
        grdTrx = makeNamed<FlexGrid>(fraReverseTransaction, QStringLiteral("grdTrx"));
        auto *fields = new QGridLayout;
        fields->addWidget(lblReversalRef, 0, 0);
        fields->addWidget(cboRef, 0, 1);
        addField(fields, 1, 0, QStringLiteral("Aft Status"), cboReversedStatus);
        fields->addWidget(chkDeleteDetail, 1, 2);
        auto *top = new QVBoxLayout(fraReverseTransaction);
        top->addWidget(tabTrxType);
        top->addLayout(fields);
        top->addWidget(grdTrx, 1);
        // Connected after the tabs and all the controls exist: QTabBar makes the first added tab
        // current and signals it, and the handler touches the label, both combos, the check box
        // and the grid.
        QObject::connect(tabTrxType, &QTabBar::currentChanged, this, [this] { tabTrxType_Click(); });
        // This signal also comes when code moves the index, but not when a selection leaves the
        // index where it was.
        QObject::connect(cboReversedStatus, &QComboBox::currentIndexChanged, this, [this] { cboReversedStatus_Click(); });
        cboRef->onDropDown = [this] { cboRef_DropDown(); };
    }

    // The grid layout is set before the tab handler trims the grid's rows. The handler is called
    // by hand because opening the tool changes no tab and so sends no signal.
    void setUp() override
    {
        showFrame(fraReverseTransaction);
        Setup_Gridbox(QStringLiteral("UTILITYMISCELREVTRX"), 1, grdTrx);
        tabTrxType_Click();
    }

    void update() override { Reverse_Transaction(); }

private:
    QString key() const { return currentTabKey(tabTrxType); }
    // Receipts ("S") and Sales Orders ("P") are the two kinds whose procedures take an
    // after-reversal status and a delete flag. Adding a kind here lengthens its procedure call by
    // two arguments.
    bool statusTab() const { return key() == QLatin1String("S") || key() == QLatin1String("P"); }

    void tabTrxType_Click()
    {
        chkDeleteDetail->hide();
        chkDeleteDetail->setChecked(false);
        lblReversalRef->setText(Translate(QString::fromLatin1(kindOf(key()).toolTip)));
        emptyCombo(cboRef);
        // Row 0 survives in both cases: with one fixed row the grid shrinks to that row, and with
        // none, as an empty list leaves it, it still keeps one.
        grdTrx->setRows(grdTrx->FixedRows() > 0 ? grdTrx->FixedRows() : 1);
        emptyCombo(cboReversedStatus);
        // Disabled first and enabled again just for the status tabs, so the other tabs show an
        // empty box that cannot be opened.
        cboReversedStatus->setEnabled(false);
        if (statusTab()) {
            cboReversedStatus->setEnabled(true);
            Load_Parameter_Combo(cboReversedStatus, QStringLiteral("AFT_REVERSE_STATUS"), false);
            Find_In_List(QStringLiteral("WAITING"), cboReversedStatus);
            // Called by hand because the index signal may not fire; the check box must match the
            // preselected status either way.
            cboReversedStatus_Click();
        }
    }

    void cboReversedStatus_Click()
    {
        // The tick is dropped at each status change, so it cannot outlive the status it was set
        // for. Tick it under DATA ENTRY, switch to WAITING, and the box is hidden and "N" is sent.
        chkDeleteDetail->setChecked(false);
        chkDeleteDetail->setVisible(statusTab() && cboReversedStatus->currentText() == QLatin1String("DATA ENTRY"));
    }

    void cboRef_DropDown()
    {
        const DocumentKind &kind = kindOf(key());
        const QString tag = QString::fromLatin1(kind.tag);
        // The lookup reads its search values by position, and the positions depend on the tag.
        // Invoices, for example, fill slot 2 with "CLOSED" and slot 3 with "INV", while delivery
        // orders fill slot 2 with "DO" and slot 3 with "CLOSED". Slots not set here stay null
        // strings.
        QStringList keys(15);
        keys[0] = codeText();
        keys[1] = cboRef->currentText();
        if (tag == QLatin1String("SALESORDER")) {
            keys[5] = QStringLiteral("CLOSED");
        } else if (tag == QLatin1String("DELIVERY ORDER")) {
            keys[2] = key();
            keys[3] = QStringLiteral("CLOSED");
        } else {
            keys[2] = QStringLiteral("CLOSED");
            keys[3] = key();
        }
        if (!Popup_Select_Row(tag, cboRef, keys))
            cboRef->setFocus();
        // Runs whether or not a row was picked, so the grid follows the text that now stands in
        // the reference box.
        Load_Reversal_Transactions();
    }

    void Load_Reversal_Transactions()
    {
        // The scroll position is taken before the rows are cut, since cutting the grid to one row
        // loses it.
        const int top = grdTrx->TopRow();
        grdTrx->setRows(1);
        const Result_Protocol answer = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("reverse_trx_get"))
                           .arg(codeText(), TypeCode::C)
                           .arg(key(), TypeCode::C)
                           .arg(cboRef->currentText(), TypeCode::C)
                           .arg(signedOnUserId(), TypeCode::C)));
        QApplication::restoreOverrideCursor();
        if (!answer.answered)
            return;
        // A non-zero status is reported, as critical when negative and as a warning when positive,
        // but it does not end the method: rows that came with it are still listed.
        if (answer.SQLstatus != 0)
            titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Exclamation);
        const ResultSet &rows = answer.rows;
        for (int r = 0; r < rows.rowCount(); ++r) {
            // A status row without movements adds no row.
            if (answer.text(u"Rec_Num", r).isEmpty())
                continue;
            // Cells go into the grid by position, joined with tabs, so the order of this list has
            // to agree with the layout loaded in setUp.
            QStringList cells{QStringLiteral("Y")};
            for (const auto column : {u"Rec_Num", u"Movement_Type", u"Item_No", u"Order_No", u"sales_order",
                                      u"reference_no", u"Qty_moved"})
                cells << answer.text(column, r);
            grdTrx->AddItem(cells.join(u'\t'));
        }
        // Row 0 becomes fixed just when at least one data row stands below it.
        grdTrx->setFixedRows(grdTrx->Rows() > 1 ? 1 : 0);
        // The old position is restored only if the new list still reaches it: a top row of 12 is
        // dropped when 5 rows come back.
        if (top > 0 && top < grdTrx->Rows())
            grdTrx->setTopRow(top);
    }

    void Reverse_Transaction()
    {
        const QString reference = cboRef->currentText().trimmed();
        if (reference.isEmpty())
            return;
        const DocumentKind &kind = kindOf(key());
        const QString status = cboReversedStatus->currentText();
        // The call is put together before any dialog opens, so it carries the reference, status
        // and tick as they stood when update began.
        Procedure_Call_Text call{QString::fromLatin1(kind.procedure)};
        call.arg(codeText(), TypeCode::C).arg(reference, TypeCode::C).arg(signedOnUserId(), TypeCode::C);
        // Receipts with status WAITING and no tick send client, reference, user, "WAITING", "N"; a
        // delivery order stops after the user.
        if (statusTab())
            call.arg(status, TypeCode::C)
                .arg(chkDeleteDetail->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), TypeCode::C);
        // The remark is mandatory: a dialog closed without one stops here.
        if (!Show_PostIt(codeText(), QString::fromLatin1(kind.postItType), reference, true))
            return;
        // The second button, No, is the default, so a hasty Enter does not reverse the document.
        if (askBox(Translate(QStringLiteral("Confirm Reversal (NULLIFY) of Selected Order?")),
                   Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            != Msg::Yes)
            return;
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        if (!answer.answered)
            return;
        if (answer.SQLstatus == 0 && statusTab()
            && (status == QLatin1String("CANCELLED") || status == QLatin1String("DELETE")))
            Print_Alert_Report(codeText(), reference, QStringLiteral("SYSRPT - SO_CANCELLED_ALERT"));
        answer.show();
        // The list is read again even after a refused reversal, so the grid shows what the server
        // now holds.
        Load_Reversal_Transactions();
    }

    QGroupBox *fraReverseTransaction;
    QTabBar *tabTrxType;
    QLabel *lblReversalRef;
    // Its text, typed or picked, is the reference that gets listed and reversed; no other field
    // keeps the choice.
    LookupCombo *cboRef;
    LookupCombo *cboReversedStatus;
    QCheckBox *chkDeleteDetail;
    FlexGrid *grdTrx;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(ReverseTool);

} // namespace wms

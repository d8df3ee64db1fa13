// The details page of the returns advice screen: one line at a time.

#include "inbound/frmMRA.h"

#include "core/NumberText.h"
#include "core/LineChoice.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/ControlEvents.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Makes the line page's boxes, grid and handlers. The constructor calls it once, before it uses
// fraDetail and txtLineNo. The frame starts hidden and is shown by tabPage_Click.
void frmMRA::buildLinePage()
{
    fraDetail = makeNamed<QGroupBox>(this, QStringLiteral("fraDetail"));
    txtLineNo = makeLineEdit(fraDetail, QStringLiteral("txtLineNo"), 15);
    txtLineNo->setAlignment(Qt::AlignCenter);
    // The number tells a stored line from a new one, so it is not for typing: Grid_Click fills it,
    // Clear_MRA_Line empties it, and save and delete send it as the line's key.
    makeReadOnly(txtLineNo);
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"));
    upperCaseTyping(cboItem);
    cboGrade = makeCombo(fraDetail, QStringLiteral("cboGrade"), true, QStringLiteral("Required Item Stock Grade"));
    cboUOM = makeCombo(fraDetail, QStringLiteral("cboUOM"), false, QStringLiteral("Unit of Measure (Loose)"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 15, QStringLiteral("Quantity (loose)"));
    txtQty->setAlignment(Qt::AlignRight);
    cboCurrency = makeCombo(fraDetail, QStringLiteral("cboCurrency"));
    mskUnitPrice = makeLineEdit(fraDetail, QStringLiteral("mskUnitPrice"), 0, QStringLiteral("Unit Price"));
    mskUnitPrice->setAlignment(Qt::AlignRight);
    txtLineRemark = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtLineRemark"));
    limitTextLength(txtLineRemark, 512);
    cboItemDescr = makeCombo(fraDetail, QStringLiteral("cboItemDescr"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(g, 0, 1, QStringLiteral("Product ID"), cboItem);
    addField(g, 0, 2, QStringLiteral("Description"), cboItemDescr);
    // Three to a row, so that the lines fit a 1024x768 screen.
    addField(g, 1, 0, QStringLiteral("Return Grade"), cboGrade);
    addField(g, 1, 1, QStringLiteral("UOM"), cboUOM);
    addField(g, 1, 2, QStringLiteral("Quantity"), txtQty);
    // The product's description takes the row's room left over: it is read
    // whole ("Crunchy Oat Cereal 500g"), where a product code is short.
    cboItemDescr->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboItemDescr->setMinimumContentsLength(28);
    g->setColumnStretch(5, 3);
    addField(g, 2, 0, QStringLiteral("Currency"), cboCurrency);
    addField(g, 2, 1, QStringLiteral("Unit Price"), mskUnitPrice);
    addField(g, 3, 0, QStringLiteral("Line Instruction"), txtLineRemark, 3);
    auto *v = new QVBoxLayout(fraDetail);
    v->addLayout(g);
    v->addWidget(Grid, 1);
    fraDetail->hide();

    cboItem->onDropDown = [this] {
        // A client's items are listed: without a client that is said, as the
        // item lookup says it.
        if (cboClient->currentText().trimmed().isEmpty()) {
            refuseAt(cboClient, QStringLiteral("Please specify client code"), Msg::Information);
            return;
        }
        QString search = cboItem->currentText();
        // The delivery note goes along with a search by product code, whereas the search by
        // description below passes an empty one. Both searches hand over the code box and the
        // description box together.
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("DO"), QStringLiteral("ACTIVE"),
                    cboItemDescr, cboDeliveryNote->currentText());
    };
    cboItemDescr->onDropDown = [this] {
        QString search = cboItemDescr->currentText();
        Select_Item(cboItem, cboClient->currentText(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"),
                    cboItemDescr, QString());
        // The cursor moves on to the quantity only when an item stands in the code box; with none
        // it stays for another try.
        if (!cboItem->currentText().trimmed().isEmpty())
            Set_Focus_Safe(txtQty);
    };
    onFocusOut(cboItem, [this] { cboItem_LostFocus(); });
    cboGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboGrade); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    // The item's unit: a unit typed is the item's one or said.
    takeTypedCode(cboUOM, QStringLiteral("UOM"));
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtLineNo), none while none is.
    Grid->followShownRecord(0, txtLineNo);
}

// Derives unit and description from the item. An empty item returns early and leaves both as they
// are.
void frmMRA::cboItem_LostFocus()
{
    const QString item = cboItem->currentText().trimmed();
    if (item.isEmpty())
        return;
    // The unit list is emptied first, so the item's loose unit becomes its one entry and no unit
    // of the item before can remain selected. This also replaces the unit of a stored line when
    // the cursor leaves its item box.
    cboUOM->clear();
    cboUOM->addItem(Get_Whole_Loose_UOM(cboClient->currentText(), item));
    cboUOM->setCurrentIndex(0);
    Set_Combo_Text(cboItemDescr, Get_Product_Description(cboClient->currentText(), item));
    Set_Focus_Safe(txtQty);
}

// Reads the clicked line again from the database, since the grid has no columns for grade,
// currency or price.
void frmMRA::Grid_Click()
{
    // Row 0 is the heading, so the first line is row 1. A grid of fewer than two rows holds the
    // heading at most.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // Set before the read because it is the third argument below. That argument narrows
    // mra_detail_get to one line; Load_MRA_Lines calls it without one to get them all.
    txtLineNo->setText(Grid->TextMatrix(Grid->Row(), 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_detail_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(txtLineNo->text(), C));
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        // The line is gone: its number must not carry the fields shown to a save.
        Clear_MRA_Line();
        // The grid still lists the vanished line, so it is read again as well.
        Load_MRA_Lines();
        return;
    }
    cboItem->setEditText(rows->text(0, u"Item_No"));
    // As in cboItem_LostFocus, the list is cut down to one entry, but here it is the unit stored
    // with the line, not one looked up from the item.
    cboUOM->clear();
    cboUOM->addItem(rows->text(0, u"UOM"));
    cboUOM->setCurrentIndex(0);
    // Shown in the workstation's number form, as the save reads them.
    txtQty->setText(shownCellText(*rows, 0, rows->columnIndex(u"Qty"), Digits::Every));
    cboGrade->setEditText(rows->text(0, u"return_grade"));
    Set_Combo_Text(cboItemDescr, rows->text(0, u"Description"));
    cboCurrency->setEditText(rows->text(0, u"Currency"));
    mskUnitPrice->setText(numberShown(rows->value(0, u"unit_price")));
    txtLineRemark->setPlainText(rows->text(0, u"Remark"));
}

// Checks the two number boxes, then sends the line. With an empty txtLineNo the boxes describe a
// new line, otherwise the line chosen in the grid.
void frmMRA::Save_MRA_Line()
{
    // Quantity and price go as numbers read in the workstation's own number form.
    const std::pair<QLineEdit *, const char *> numbers[] = {{txtQty, "Invalid Quantity provided!"},
                                                            {mskUnitPrice, "Error! Invalid Unit Price."}};
    for (const auto &[box, message] : numbers) {
        // A blank box passes, so quantity and price may be left out as far as this screen goes;
        // the procedure has the last word. Text such as "abc" stops the save at the first such
        // box, before anything is sent.
        if (!box->text().trimmed().isEmpty() && !numberText(box->text())) {
            refuseAt(box, QString::fromLatin1(message), box->text().trimmed(), Msg::Critical);
            return;
        }
    }
    // Arguments go by position. Quantity and price are passed as type N and the rest as C, and the
    // delivery note comes from the memo's key boxes, not from the line page.
    const bool saved = Run_Procedure(Procedure_Call_Text(QStringLiteral("mra_detail_update"))
                                         .arg(cboClient->currentText(), C)
                                         .arg(reference(), C)
                                         .arg(txtLineNo->text(), C)
                                         .arg(cboItem->currentText(), C)
                                         .arg(cboGrade->currentText(), C)
                                         .arg(cboUOM->currentText(), C)
                                         .arg(txtQty->text(), N)
                                         .arg(cboCurrency->currentText(), C)
                                         .arg(mskUnitPrice->text(), N)
                                         .arg(cboDeliveryNote->currentText(), C)
                                         .arg(txtLineRemark->toPlainText(), C)
                                         .arg(signedOnUserId(), C),
                                     true);
    // Only a saved line is cleared away; after a refusal the boxes and the line number stay, so
    // the same line can be corrected and sent again.
    if (saved) {
        Load_MRA_Lines();
        Clear_MRA_Line();
    }
    // Reached after success and refusal alike, ready for the next product or for a correction.
    Set_Focus_Safe(cboItem);
}

// Needs a line chosen in the grid and a confirmed question, with No as the default button.
void frmMRA::Delete_MRA_Line()
{
    // A new line (none chosen from the list) has nothing stored to remove.
    if (!lineChosenToDelete(txtLineNo->text()))
        return;
    if (askBox(Translate(QStringLiteral("Confirm deletion of selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_detail_delete"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(txtLineNo->text(), C)
                                     .arg(signedOnUserId(), C));
    // A message is shown only for a refusal; after a deletion the reloaded grid shows the result.
    if (const Result_Protocol a = Result_Protocol::of(rows); a.answered && !a.done(true))
        titledBox(a.sqlmsg, Msg::Critical);
    // The grid is read again whatever the answer was, so it shows what the database holds, and the
    // boxes are then emptied so that the removed line's number cannot go out with a later save.
    Load_MRA_Lines();
    Clear_MRA_Line();
}

// Emptying the line number turns the next save into a new line. Grade and currency are left
// standing on purpose of entry in series: a line saved in grade 01 is followed by an empty one
// still in grade 01.
void frmMRA::Clear_MRA_Line()
{
    txtLineNo->clear();
    for (QComboBox *combo : {static_cast<QComboBox *>(cboItem), static_cast<QComboBox *>(cboUOM),
                             static_cast<QComboBox *>(cboItemDescr)}) {
        combo->clear();
        combo->setEditText(QString());
    }
    txtQty->clear();
    mskUnitPrice->clear();
    txtLineRemark->clear();
}

} // namespace wms

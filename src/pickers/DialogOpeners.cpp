/*
 * Opens modal dialogs for other screens and turns their answers into return values or into a list
 * the caller passes in. The date popup is built directly from its class; the others are named by a
 * string and fed key/value pairs through exchangeWithDialog, so this code needs no header of
 * theirs. Callers hand over positional lists, and the position of each value decides which key it
 * becomes. The two query openers write back into fixed positions of a result list, where one
 * position holds the dialog's answer word and the rest have meaning only when that word is
 * "SELECTED".
 */
#include "pickers/DialogOpeners.h"

#include "pickers/ListHelpers.h"
#include "pickers/PickerControls.h"

#include "core/DateBoxes.h"
#include "core/DialogParent.h"
#include "core/DialogExchange.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QLoggingCategory>

#include "session/frmPopupDate2.h"

#include <QLineEdit>
#include <memory>

namespace wms {

namespace {

// Only lengthens the list: entries already there keep their values, so positions an opener does
// not write still hold what the caller put in.
void ensureSize(QStringList &list, int size)
{
    while (list.size() < size)
        list << QString();
}

} // namespace

std::optional<QDate> Popup_Date(const QDate &start, const QList<int> &position)
{
    const OwnedDialog<frmPopupDate2> popup(new frmPopupDate2(dialogParent()));
    // FieldCode always carries a date text, today's when start is invalid, while setStartDate
    // receives start unchanged, even when it is invalid.
    popup->FieldCode = shortDateText(start.isValid() ? start : QDate::currentDate());
    popup->setStartDate(start);
    // Both coordinates are needed; with fewer than two the popup is not moved.
    if (position.size() > 1) {
        const int left = position.at(0);
        // A top beyond 6500 twips is raised by 3465, so 7000 becomes 3535, while 6500 itself
        // stays. The comparison is in twips and must come before the conversion to pixels.
        const int top = position.at(1) > 6500 ? position.at(1) - 3465 : position.at(1);
        popup->move(FlexGrid::twipsToPixels(left), FlexGrid::twipsToPixels(top));
    }
    popup->exec();
    // Any status other than "SELECT" counts as a cancel, and so does an invalid date, so a caller
    // that gets a value can use it without checking it again.
    if (!popup || popup->ReturnStatus != u"SELECT" || !popup->selectedDate().isValid())
        return std::nullopt;
    return popup->selectedDate();
}

void Popup_Date_Select(const QString &fieldCode, QWidget *target, const QList<int> &position)
{
    Q_UNUSED(fieldCode); // the popup starts at the date the box shows
    auto *dateEdit = qobject_cast<QDateEdit *>(target);
    // A date edit gives its date directly; any other widget is read as text and parsed. Without a
    // target the popup still opens, but the choice is dropped.
    const QDate start = dateEdit ? dateEdit->date() : boxDate(target ? controlText(target) : QString());
    const std::optional<QDate> chosen = Popup_Date(start, position);
    if (!chosen || !target)
        return;
    // The date edit takes the QDate itself, so its value never passes through the short date text
    // as it does for the other boxes.
    if (dateEdit)
        dateEdit->setDate(*chosen);
    else if (auto *box = qobject_cast<QComboBox *>(target))
        Set_Combo_Text(box, shortDateText(*chosen));
    else
        setControlText(target, shortDateText(*chosen));
}

void Show_VA_Service(const QStringList &values)
{
    // value() yields an empty string past the end of the list, so a caller may pass fewer than
    // five values.
    exchangeWithDialog(QStringLiteral("frmVAService"), {{QStringLiteral("client"), values.value(0)},
                                                        {QStringLiteral("works_order"), values.value(1)},
                                                        {QStringLiteral("reference"), values.value(2)},
                                                        {QStringLiteral("movement"), values.value(3)},
                                                        {QStringLiteral("owner"), values.value(4)}});
}

void Show_Query_PO(const QStringList &values, QStringList &result)
{
    // The line picker's keys, by name: the pickers do not include the
    // receipt's folder.
    const auto answer = exchangeWithDialog(QStringLiteral("frmQueryPO"),
                                           {{QStringLiteral("client"), values.value(0)},
                                            {QStringLiteral("purchase_order"), values.value(1)},
                                            {QStringLiteral("caller"), values.value(2)},
                                            {QStringLiteral("receipt"), values.value(3)}});
    // Size 31 makes positions 0 to 30 assignable, which the indexed writes below rely on.
    ensureSize(result, 31);
    result[10] = answer ? answer->value(QStringLiteral("answer")) : QString();
    // The comparison also guards the dereference: without an answer, position 10 is empty and the
    // right-hand side is not evaluated. Positions 0 to 9 then keep their earlier contents, so test
    // position 10 before reading them.
    if (result[10] == u"SELECTED" && answer->contains(QStringLiteral("cell1"))) {
        // Cells are numbered from 1 in the answer and from 0 in the result: cell1 goes to position
        // 0, cell10 to position 9.
        for (int k = 0; k <= 9; ++k)
            result[k] = answer->value(QStringLiteral("cell%1").arg(k + 1));
    }
}

bool Show_PostIt(const QString &client, const QString &documentType, const QString &documentNo, bool remarkMandatory)
{
    if (documentNo.trimmed().isEmpty())
        return false;
    // A mandatory note closed without saving stops the caller's action; an
    // optional one never does. A dialog that could not open stops it too.
    DialogValues closed;
    // Any answer lets the caller go on; its contents are not examined. The closed values matter
    // only when there is no answer.
    if (exchangeWithDialog(QStringLiteral("frmPostIt"),
                           {{QStringLiteral("client"), client},
                            {QStringLiteral("document_type"), documentType},
                            {QStringLiteral("document_no"), documentNo},
                            {QStringLiteral("note_mandatory"), remarkMandatory ? QStringLiteral("Y") : QStringLiteral("N")}},
                           &closed))
        return true;
    return !closed.isEmpty() && !remarkMandatory;
}

void Show_Stock_Query(const QStringList &values, QStringList &result)
{
    const QString mode = values.value(4);
    DialogValues closed;
    const std::optional<DialogValues> answer = exchangeWithDialog(QStringLiteral("frmStockQuery"),
                                                                  {{QStringLiteral("client"), values.value(0)},
                                                                   {QStringLiteral("item"), values.value(1)},
                                                                   {QStringLiteral("opener"), values.value(2)},
                                                                   {QStringLiteral("select_enabled"), values.value(3)},
                                                                   {QStringLiteral("mode"), mode},
                                                                   {QStringLiteral("stock_owner"), values.value(5)},
                                                                   {QStringLiteral("customer"), values.value(6)},
                                                                   {QStringLiteral("sales_order"), values.value(7)},
                                                                   {QStringLiteral("grade"), values.value(8)},
                                                                   {QStringLiteral("lot_no"), values.value(9)},
                                                                   {QStringLiteral("custom_lot"), values.value(20)},
                                                                   {QStringLiteral("warehouse"), values.value(21)}},
                                                                  &closed);
    // The result is left exactly as passed, including its length, so position 20 may not exist
    // afterwards.
    if (!answer && closed.isEmpty())
        return; // the dialog could not open
    // A dialog closed without an answer still reports through its closing values, so position 20
    // receives whatever answer word they hold.
    const DialogValues given = answer.value_or(closed);
    ensureSize(result, 31);
    result[20] = given.value(QStringLiteral("answer"));
    if (result[20] != u"SELECTED" || !given.contains(QStringLiteral("cell0")))
        return;
    const auto cell = [&given](int column) { return given.value(QStringLiteral("cell%1").arg(column)); };
    // This mode fills only positions 1, 9, 10 and 11, besides the answer word in 20; the chosen
    // cell and its column header come under their own keys rather than as numbered cells.
    if (mode == u"SIZE-COLOR") {
        result[1] = given.value(QStringLiteral("chosen_cell"));
        result[9] = cell(1);
        result[11] = cell(2);
        result[10] = given.value(QStringLiteral("chosen_header"));
        return;
    }
    for (int k = 0; k <= 13; ++k)
        result[k] = cell(k);
    // From here cells and positions are no longer aligned: cell 14 goes to 15 and cell 15 to 16,
    // which leaves position 14 free for the modes below. Cell 16 is not passed on.
    result[15] = cell(14);
    result[16] = cell(15);
    // In these two modes cell 17 goes to position 14 and the item takes position 17; in the others
    // cell 17 goes to position 17 and position 14 keeps what the caller had there.
    if (mode == u"LOCATION" || mode == u"PALLET") {
        result[14] = cell(17);
        result[17] = given.value(QStringLiteral("item"));
    } else {
        result[17] = cell(17);
    }
}

void Show_File_Attachments(const QString &documentType, const QString &client, const QString &documentId)
{
    // An ID of spaces alone counts as blank, but an accepted ID is passed on untrimmed.
    if (documentId.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify company / client and document ID."), {}, Msg::Information);
        return;
    }
    // The attachment dialog closes itself when the user is done.
    exchangeWithDialog(QStringLiteral("frmFileAttachment"), {{QStringLiteral("document_type"), documentType},
                                                             {QStringLiteral("client"), client},
                                                             {QStringLiteral("document_id"), documentId}});
}

} // namespace wms

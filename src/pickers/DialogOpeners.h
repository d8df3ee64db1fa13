#pragma once

#include "core/ScreenRegistry.h" // dialogNotAvailableText

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace wms {

// Openers of dialogs that belong to other subsystems. Each makes a new
// dialog by its form name (through the screen registry), presets it from
// the caller's values, shows it modally, reads its answer and deletes it. A
// dialog that is not part of this program yet is refused with a message.

// The date popup, the one way a date travels between the calendar and a
// screen: it starts at `start` (today when that is no date) and answers the
// date chosen, or nothing when it was cancelled or closed. position: left
// and top in twips (one element or none: the popup's own place).
std::optional<QDate> Popup_Date(const QDate &start, const QList<int> &position = {});
// The date popup for a date box (text box or combo box): it starts at the
// date the box shows; a choice goes into the box in the short date format,
// a cancel leaves the box as it was.
void Popup_Date_Select(const QString &fieldCode, QWidget *target, const QList<int> &position);
// Value array: 0 client, 1 works order, 2 document number, 3 the movement type
// of the document, 4 the stock owner; they go to the value-added services
// dialog through its exchange keys.
void Show_VA_Service(const QStringList &values);
// Value array: 0 client, 1 purchase order, 2 calling form, 3 receipt number.
// Result: 10 the grid's tag; 0 to 9 the chosen line's cells 1 to 10.
void Show_Query_PO(const QStringList &values, QStringList &result);
// False (nothing shown) for a blank document number, and when a mandatory
// note's dialog was closed without saving one.
bool Show_PostIt(const QString &client, const QString &documentType, const QString &documentNo, bool remarkMandatory);
// Value array: 0 client, 1 item, 2 calling form, 3 "TRUE"/"FALSE" select,
// 4 query mode, 5 warehouse key, 6 customer, 7 sales order, 8 custom lot tag,
// 9 lot number, 20 custom lot, 21 warehouse. Result: 20 the grid's tag, and
// the chosen row's cells (see the stock query).
void Show_Stock_Query(const QStringList &values, QStringList &result);
// "Please specify company / client and document ID." for a blank document ID.
void Show_File_Attachments(const QString &documentType, const QString &client, const QString &documentId);

} // namespace wms

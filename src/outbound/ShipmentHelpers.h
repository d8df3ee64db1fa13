#pragma once

// Small helpers shared by the despatch, shipment, packing and loading screens.

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <optional>

class QLabel;

namespace wms::shipment {

// A date as answered (answeredDate); invalid for no answer.
inline QDate answeredDate(const std::optional<ResultSet> &rows, QStringView column, int row = 0)
{
    return rows ? wms::answeredDate(*rows, column, row) : QDate();
}

// Empties a grid to its title row, which then scrolls with the rows.
inline void resetGrid(FlexGrid *grid)
{
    grid->setFixedRows(0);
    grid->setRows(1);
}

// The title row stays fixed once the grid holds a data row.
inline void fixTitleRow(FlexGrid *grid)
{
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

// Puts a text into a combo box's list (when not listed yet) and chooses it.
inline void chooseListed(QComboBox *combo, const QString &text, bool atTop = false)
{
    int index = combo->findText(text);
    if (index < 0) {
        index = atTop ? 0 : combo->count();
        combo->insertItem(index, text);
    }
    combo->setCurrentIndex(index);
}

// Lists a packing's pallets and cartons from the rows of its answer
// (pallet_no, carton_no): each once, blanks left out, in the order answered.
inline void listPackages(const ResultSet &rows, QComboBox *pallets, QComboBox *cartons)
{
    pallets->clear();
    cartons->clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString pallet = rows.text(r, u"pallet_no").trimmed();
        const QString carton = rows.text(r, u"carton_no").trimmed();
        if (!pallet.isEmpty() && pallets->findText(pallet) < 0)
            pallets->addItem(pallet);
        if (!carton.isEmpty() && cartons->findText(carton) < 0)
            cartons->addItem(carton);
    }
}

// Counts a list being read, so that the focus leaving a field meanwhile (a
// grid being filled disables the window) is not taken for the user's move.
class ReadingLists
{
public:
    explicit ReadingLists(int &count) : m_count(count) { ++m_count; }
    ~ReadingLists() { --m_count; }
    ReadingLists(const ReadingLists &) = delete;
    ReadingLists &operator=(const ReadingLists &) = delete;

private:
    int &m_count;
};

// Leaving a field as the user does: not the window losing the focus, a popup
// opening, or the focus moving while lists are read.
inline bool userLeftField(const QEvent *event, int readingLists)
{
    if (event->type() != QEvent::FocusOut || readingLists > 0)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// The warehouse a screen works in for a client: the given warehouse (else
// the signed-on user's own) while it serves the client, else the user's own
// when that does, else the client's default warehouse among those the
// user's group may use. Without a client: the given one, else the user's.
QString workingWarehouse(const QString &client, const QString &given = {});

// Closes a shipment packing once the clerk agrees: the answered status goes
// into the status label, and a refused close is shown as a refusal.
void closeShipmentPacking(const QString &client, const QString &shipmentNo, QLabel *status);

} // namespace wms::shipment

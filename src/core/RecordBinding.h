#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QWidget;

namespace wms {

class ResultSet;
struct Result_Protocol;

// The controls of a record and the answer columns they show, listed once
// (like a widget mapper): the list loads an answer row into the controls,
// clears them again, and gives the values of the save call by column name
// (the call text keeps the order of its arguments).
class RecordBinding
{
public:
    // Binds a control to an answer column (read by name, letter case ignored).
    RecordBinding &bind(QWidget *control, const QString &column);

    // The control bound to a column (letter case ignored); nullptr when none.
    QWidget *control(const QString &column) const;
    // The text of the column's control (as controlText reads it); empty when
    // the column is not bound.
    QString text(const QString &column) const;
    // Puts a text into the column's control; an unbound column is left out.
    void setText(const QString &column, const QString &text) const;
    // Every bound column and its control's text; and the other way round
    // (columns the map lacks are left as they are).
    QMap<QString, QString> values() const;
    void setValues(const QMap<QString, QString> &values) const;

    // Every control takes its column's text from the answer row (as
    // setControlText writes it); a date shows in the short date format.
    void load(const ResultSet &rows, int row = 0) const;
    // Every control is emptied; a combo box also loses its items.
    void clear() const;

    // The text a column's control showed when the record was last loaded (or
    // marked stored): what the database holds, whatever is typed since.
    // Empty after clear, or for a column not bound.
    QString storedText(const QString &column) const;
    // The column's control shows its stored text again (a change the
    // database refused); false when the control already showed it.
    bool restore(const QString &column) const;
    // The controls' texts as they are now become the stored ones (a save
    // that was taken, when the screen does not load the record again).
    void markStored() const;

    QList<QWidget *> controls() const;

private:
    QList<QPair<QWidget *, QString>> m_fields;
    mutable QMap<QString, QString> m_stored; // by lower-case column
};

// A document's currency stays once it has lines (its amounts are in it).
// Where the screen knows the document holds its currency (held) and the
// column's box shows another one, the change is refused before anything is
// sent, with the database's words ("Error! The currency of <document> is
// <code>." and why), and the box shows the stored currency again. False
// when refused.
bool currencyChangeAllowed(const RecordBinding &record, const QString &column, bool held, const QString &document,
                           const QString &why = QStringLiteral("Remove its lines first to change the currency."));
// After a save the database refused: when it refused the currency, the
// column's box shows the stored currency again (the refused one is not the
// document's and is not sent again). True when the box changed back.
bool restoreRefusedCurrency(const RecordBinding &record, const QString &column, const Result_Protocol &answer);
// True when the answer is the refusal of a document's currency change.
bool isCurrencyRefusal(const Result_Protocol &answer);

} // namespace wms

#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class QWidget;

namespace wms {

class ResultSet;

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

    QList<QWidget *> controls() const;

private:
    QList<QPair<QWidget *, QString>> m_fields;
};

} // namespace wms

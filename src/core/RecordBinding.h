#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace wms {

class ResultSet;

// The controls of a record and the answer columns they show, listed once
// (like a widget mapper): the list loads an answer row into the controls and
// clears them again. Saving stays with the screen, as its call text fixes the
// order of the arguments.
class RecordBinding
{
public:
    // Binds a control to an answer column (read by name, letter case ignored).
    RecordBinding &bind(QWidget *control, const QString &column);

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

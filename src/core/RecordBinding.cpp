#include "core/RecordBinding.h"

#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/NumberText.h"
#include "core/ResultSet.h"

#include <QComboBox>
#include <QDate>

namespace wms {

RecordBinding &RecordBinding::bind(QWidget *control, const QString &column)
{
    m_fields.append({control, column});
    return *this;
}

void RecordBinding::load(const ResultSet &rows, int row) const
{
    for (const auto &[control, column] : m_fields) {
        // A date column shows in the short date format, which boxDate reads
        // back; an amount or a quantity by its currency or unit, every digit kept.
        const int index = rows.columnIndex(column);
        setControlText(control, index < 0 ? rows.text(row, column) : shownCellText(rows, row, index, Digits::Every));
    }
}

void RecordBinding::clear() const
{
    for (const auto &[control, column] : m_fields) {
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            combo->clear();
            combo->clearEditText();
        } else {
            setControlText(control, QString());
        }
    }
}

QList<QWidget *> RecordBinding::controls() const
{
    QList<QWidget *> out;
    for (const auto &field : m_fields)
        out << field.first;
    return out;
}

QWidget *RecordBinding::control(const QString &column) const
{
    for (const auto &[control, bound] : m_fields)
        if (bound.compare(column, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

QString RecordBinding::text(const QString &column) const
{
    QWidget *c = control(column);
    return c ? controlText(c) : QString();
}

void RecordBinding::setText(const QString &column, const QString &text) const
{
    if (QWidget *c = control(column))
        setControlText(c, text);
}

QMap<QString, QString> RecordBinding::values() const
{
    QMap<QString, QString> out;
    for (const auto &[control, column] : m_fields)
        out.insert(column, controlText(control));
    return out;
}

void RecordBinding::setValues(const QMap<QString, QString> &values) const
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setText(it.key(), it.value());
}

} // namespace wms

#include "core/RecordBinding.h"

#include "core/ControlText.h"
#include "core/ResultSet.h"

#include <QComboBox>

namespace wms {

RecordBinding &RecordBinding::bind(QWidget *control, const QString &column)
{
    m_fields.append({control, column});
    return *this;
}

void RecordBinding::load(const ResultSet &rows, int row) const
{
    for (const auto &[control, column] : m_fields)
        setControlText(control, rows.text(row, column));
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

} // namespace wms

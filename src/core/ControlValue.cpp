// The values of controls in call texts: the widget half of core/SqlValue.h,
// kept with the screen kit so that the data layer holds no widget code.
#include "core/SqlValue.h"

#include "core/ControlText.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QVariant>

namespace wms {

QString SQL_Value(const QWidget *control, const QString &typeCode)
{
    if (!control)
        return SQL_Value(QVariant(), typeCode);
    if (const auto *check = qobject_cast<const QCheckBox *>(control)) {
        const int v = check->checkState() == Qt::Checked ? 1 : check->checkState() == Qt::PartiallyChecked ? 2 : 0;
        return SQL_Value(QVariant(v), typeCode);
    }
    if (const auto *dateEdit = qobject_cast<const QDateTimeEdit *>(control)) {
        // An edit showing its special (empty) text at its minimum holds no date.
        const bool empty = !dateEdit->specialValueText().isEmpty() && dateEdit->dateTime() == dateEdit->minimumDateTime();
        if (empty || !dateEdit->date().isValid())
            return SQL_Value(QVariant(), typeCode);
        return SQL_Value(QVariant(dateEdit->date()), typeCode);
    }
    if (const auto *spin = qobject_cast<const QSpinBox *>(control))
        return SQL_Value(QVariant(spin->value()), typeCode);
    if (const auto *dspin = qobject_cast<const QDoubleSpinBox *>(control))
        return SQL_Value(QVariant(dspin->value()), typeCode);
    if (isTextControl(control))
        return SQL_Value(QVariant(controlText(control)), typeCode);
    const QVariant text = control->property("text");
    return SQL_Value(text.isValid() ? QVariant(text.toString()) : QVariant(), typeCode);
}

Procedure_Call_Text &Procedure_Call_Text::arg(const QWidget *control, const QString &typeCode)
{
    m_args << SQL_Value(control, typeCode);
    return *this;
}

} // namespace wms

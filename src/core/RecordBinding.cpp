#include "core/RecordBinding.h"

#include "core/NumberBox.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ResultSet.h"
#include "core/UnsavedEdits.h"

#include <QComboBox>
#include <QDate>

namespace wms {

RecordBinding &RecordBinding::bind(QWidget *control, const QString &column)
{
    m_fields.append({control, column});
    watchRecordField(control);
    return *this;
}

void RecordBinding::load(const ResultSet &rows, int row) const
{
    for (const auto &[control, column] : m_fields) {
        // A date column shows in the short date format, which boxDate reads
        // back; an amount or a quantity by its currency or unit, every digit kept.
        const int index = rows.columnIndex(column);
        setControlText(control, index < 0 ? rows.text(row, column) : shownCellText(rows, row, index, Digits::Every));
        // A text box of a numeric column holds a number: it takes only one.
        if (index >= 0 && rows.numericColumn(index))
            takeNumbersOnly(qobject_cast<QLineEdit *>(control));
    }
    markStored();
}

void RecordBinding::markStored() const
{
    m_stored.clear();
    for (const auto &[control, column] : m_fields)
        m_stored.insert(column.toLower(), controlText(control));
    recordFieldsSettled(controls());
}

QString RecordBinding::storedText(const QString &column) const
{
    return m_stored.value(column.toLower());
}

bool RecordBinding::restore(const QString &column) const
{
    QWidget *c = control(column);
    const QString stored = storedText(column);
    if (!c || controlText(c) == stored)
        return false;
    setControlText(c, stored);
    return true;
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
    m_stored.clear();
    recordFieldsSettled(controls());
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

namespace {
const QString kCurrencyRefusal = QStringLiteral("Error! The currency of ");
} // namespace

bool isCurrencyRefusal(const Result_Protocol &answer)
{
    return answer.answered && answer.SQLstatus < 0 && answer.sqlmsg.startsWith(kCurrencyRefusal);
}

bool restoreRefusedCurrency(const RecordBinding &record, const QString &column, const Result_Protocol &answer)
{
    return isCurrencyRefusal(answer) && record.restore(column);
}

bool currencyChangeAllowed(const RecordBinding &record, const QString &column, bool held, const QString &document,
                           const QString &why)
{
    const QString stored = record.storedText(column).trimmed().toUpper();
    if (!held || record.text(column).trimmed().toUpper() == stored)
        return true;
    record.restore(column);
    Show_Message(kCurrencyRefusal + document + QStringLiteral(" is ")
                     + (stored.isEmpty() ? QStringLiteral("none") : stored) + QLatin1Char('.'),
                 why, Msg::Critical);
    return false;
}

} // namespace wms

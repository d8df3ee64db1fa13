#include "core/ResultSet.h"

#include <QLoggingCategory>

namespace wms {

// A read by name of a column that the answer lacks reads as null; the
// category (off by default) names such reads for tests that look for them.
Q_LOGGING_CATEGORY(lcMissingColumn, "wms.columns", QtWarningMsg)

ResultSet::ResultSet(const QStringList &columns)
    : m_columns(columns)
{
    for (int i = 0; i < columns.size(); ++i) {
        const QString key = columns.at(i).toLower();
        if (!m_index.contains(key))
            m_index.insert(key, i);
    }
}

ResultSet ResultSet::fromRows(const QStringList &columns, const QList<QVariantList> &rows)
{
    ResultSet result(columns);
    result.reserveRows(int(rows.size()));
    for (const QVariantList &row : rows)
        result.appendRow(row);
    return result;
}

int ResultSet::columnIndex(QStringView name) const
{
    return m_index.value(name.toString().toLower(), -1);
}

QVariant ResultSet::value(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return {};
    return m_cells.at(qsizetype(row) * m_columns.size() + column);
}

int ResultSet::readIndex(int row, QStringView column) const
{
    const int index = columnIndex(column);
    if (index < 0 && row >= 0 && row < rowCount())
        qCInfo(lcMissingColumn).noquote() << "no column" << column.toString() << "among" << m_columns.join(u',');
    return index;
}

QVariant ResultSet::value(int row, QStringView column) const
{
    return value(row, readIndex(row, column));
}

QString ResultSet::text(int row, QStringView column) const
{
    return text(row, readIndex(row, column));
}

QString ResultSet::text(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

void ResultSet::reserveRows(int rows)
{
    m_cells.reserve(qsizetype(rows) * m_columns.size());
}

void ResultSet::appendRow(const QVariantList &row)
{
    for (int c = 0; c < m_columns.size(); ++c)
        m_cells.append(c < row.size() ? row.at(c) : QVariant());
}

} // namespace wms

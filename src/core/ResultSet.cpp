#include "core/ResultSet.h"

namespace wms {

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

QVariant ResultSet::value(int row, QStringView column) const
{
    return value(row, columnIndex(column));
}

QString ResultSet::text(int row, QStringView column) const
{
    return text(row, columnIndex(column));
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

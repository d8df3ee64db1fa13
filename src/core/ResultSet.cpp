#include "core/ResultSet.h"

#include <QLoggingCategory>

namespace wms {

// A read by name of a column that the answer lacks reads as null; the
// category (off by default) names such reads for tests that look for them.
Q_LOGGING_CATEGORY(lcMissingColumn, "wms.columns", QtWarningMsg)

ResultSet::ResultSet(const QStringList &columns)
    : m_columns(columns)
{
    // A few columns (a call's status row) are found by looking along them; a
    // table of names is made only for wide answers.
    if (columns.size() <= kScanColumns)
        return;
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

ResultSet ResultSet::fromSource(const QStringList &columns, std::shared_ptr<const RowSource> source)
{
    ResultSet result(columns);
    result.m_numericColumns.resize(size_t(columns.size()));
    for (int c = 0; c < columns.size(); ++c)
        result.m_numericColumns[size_t(c)] = source->numericColumn(c);
    result.m_source = std::move(source);
    return result;
}

void ResultSet::materialize()
{
    if (!m_source)
        return;
    const std::shared_ptr<const RowSource> source = std::move(m_source);
    m_source.reset();
    const int rows = source->rowCount();
    const int cols = columnCount();
    m_cells.clear();
    m_cells.reserve(qsizetype(rows) * cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m_cells.append(source->value(r, c));
}

int ResultSet::columnIndex(QStringView name) const
{
    if (m_columns.size() <= kScanColumns) {
        for (int i = 0; i < m_columns.size(); ++i)
            if (QStringView(m_columns.at(i)).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    return m_index.value(name.toString().toLower(), -1);
}

QVariant ResultSet::value(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
        return {};
    if (m_source)
        return m_source->value(row, column);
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
    materialize();
    m_cells.reserve(qsizetype(rows) * m_columns.size());
}

void ResultSet::appendRow(const QVariantList &row)
{
    materialize();
    for (int c = 0; c < m_columns.size(); ++c)
        m_cells.append(c < row.size() ? row.at(c) : QVariant());
}

QString cellText(const ResultSet &rows, QStringView column, int row)
{
    return row >= 0 && rows.rowCount() > row && rows.hasColumn(column) ? rows.text(row, column) : QString();
}

QString cellText(const std::optional<ResultSet> &rows, QStringView column, int row)
{
    return rows ? cellText(*rows, column, row) : QString();
}

} // namespace wms

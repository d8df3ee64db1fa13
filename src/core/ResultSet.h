#pragma once

#include <optional>

#include <QHash>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace wms {

// Rows kept as the driver delivered them and decoded cell by cell when read
// (the libpq fetch hands its result over whole instead of copying every value).
class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    // The cell as the driver's own value (typed Null for a null cell).
    virtual QVariant value(int row, int column) const = 0;
    // The driver's own bytes of a non-null cell, for callers that tell equal
    // values apart without decoding them; false when the source keeps none
    // (or the cell is Null). The bytes live as long as the source.
    virtual bool rawValue(int row, int column, QByteArrayView *bytes) const
    {
        Q_UNUSED(row) Q_UNUSED(column) Q_UNUSED(bytes)
        return false;
    }
    // True when the cell is Null, told without decoding it.
    virtual bool isNull(int row, int column) const { return value(row, column).isNull(); }
    // True when the column's values are text whose raw bytes (above) are
    // their UTF-8: its value is QString::fromUtf8 of them.
    virtual bool textColumn(int column) const
    {
        Q_UNUSED(column)
        return false;
    }
    // True when the column is a number column of the database (its values
    // come as their decimal text).
    virtual bool numericColumn(int column) const
    {
        Q_UNUSED(column)
        return false;
    }
};

// A read-only snapshot of the first result set of a call: every row fetched,
// columns found by name without regard to case, numerics kept exact (as the
// decimal text the server sent). Callers read it with the row index or with
// the cursor (first row to end), as the screens always did.
class ResultSet
{
public:
    ResultSet() = default;
    explicit ResultSet(const QStringList &columns);

    // Builds a snapshot from literal rows; mostly for scripted answers in tests.
    static ResultSet fromRows(const QStringList &columns, const QList<QVariantList> &rows);
    // A snapshot over rows that a driver keeps; cells are decoded when read.
    static ResultSet fromSource(const QStringList &columns, std::shared_ptr<const RowSource> source);

    int rowCount() const
    {
        if (m_source)
            return m_source->rowCount();
        return m_columns.isEmpty() ? 0 : int(m_cells.size() / m_columns.size());
    }
    int columnCount() const { return int(m_columns.size()); }
    bool isEmpty() const { return rowCount() == 0; }
    const QStringList &columns() const { return m_columns; }

    // -1 when the result has no such column.
    int columnIndex(QStringView name) const;
    bool hasColumn(QStringView name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    // The driver's own bytes of a non-null cell (see RowSource::rawValue):
    // two cells of one column with equal bytes hold equal values.
    bool rawValue(int row, int column, QByteArrayView *bytes) const
    {
        return m_source && row >= 0 && column >= 0 && row < m_source->rowCount() && column < columnCount()
            && m_source->rawValue(row, column, bytes);
    }
    // True when the cell is Null (or outside the rows), told without decoding
    // a driver's cell.
    bool isNull(int row, int column) const
    {
        if (row < 0 || column < 0 || column >= columnCount() || row >= rowCount())
            return true;
        return m_source ? m_source->isNull(row, column) : value(row, column).isNull();
    }
    // True when the column holds text kept as its UTF-8 bytes (see
    // RowSource::textColumn): a cell's rawValue is then its text.
    bool textColumn(int column) const
    {
        return m_source && column >= 0 && column < columnCount() && m_source->textColumn(column);
    }
    // True when the driver told the column is a number column (its cells may
    // be the decimal text the server sent).
    bool numericColumn(int column) const
    {
        return column >= 0 && size_t(column) < m_numericColumns.size() && m_numericColumns[size_t(column)];
    }
    // What a column's name alone tells a reader that shows its cells (its
    // kind of number and the column it is counted in), worked out by that
    // reader once and kept with the answer, so a grid fill does not work it
    // out again for every cell. `kind` is -1 until the reader has set it.
    struct ColumnPlan
    {
        int kind = -1;
        int companion = -1;
        // The companion's bytes last read and what the reader made of them
        // (countedKnown: the reader's mark of when; -1 for never).
        QByteArray counted;
        int countedPlaces = 0;
        int countedKnown = -1;
    };
    ColumnPlan &columnPlan(int column) const
    {
        if (m_columnPlans.size() != size_t(columnCount()))
            m_columnPlans.assign(size_t(columnCount()), ColumnPlan{});
        return m_columnPlans[size_t(column)];
    }
    // A missing row or column gives a null QVariant.
    QVariant value(int row, QStringView column) const;
    // The value as text; Null gives the empty text.
    QString text(int row, QStringView column) const;
    QString text(int row, int column) const;

    // Cursor over the rows.
    bool atEnd() const { return m_position >= rowCount(); }
    void moveFirst() { m_position = 0; }
    void moveNext() { ++m_position; }
    int position() const { return m_position; }
    QVariant field(QStringView column) const { return value(m_position, column); }
    QString fieldText(QStringView column) const { return text(m_position, column); }

    void reserveRows(int rows);
    void appendRow(const QVariantList &row);
    // Fast path for fillers: appends one cell; a row is complete after columnCount() cells.
    void appendCell(QVariant &&value)
    {
        if (m_source)
            materialize();
        m_cells.append(std::move(value));
    }

private:
    // The column's index for a read of that row (noting a missing column).
    int readIndex(int row, QStringView column) const;
    // Copies a driver's rows into the cells, before rows are added.
    void materialize();

    QStringList m_columns;
    static constexpr int kScanColumns = 8;
    QHash<QString, int> m_index; // lower-cased name -> first column of that name (wide answers only)
    QList<QVariant> m_cells;     // row-major
    std::shared_ptr<const RowSource> m_source; // instead of m_cells when set
    std::vector<bool> m_numericColumns;        // as the driver told them
    mutable std::vector<ColumnPlan> m_columnPlans; // see columnPlan
    int m_position = 0;
};

// A cell of an answer as text: empty without an answer, past its last row or
// when the answer lacks the column.
QString cellText(const std::optional<ResultSet> &rows, QStringView column, int row = 0);
QString cellText(const ResultSet &rows, QStringView column, int row = 0);

} // namespace wms

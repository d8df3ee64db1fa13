#include "core/FlexGridModel.h"

#include "core/CountText.h"
#include "core/DateBoxes.h"
#include "core/FormState.h"
#include "core/NumberText.h"

#include "core/ResultSet.h"

#include <QBrush>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QLoggingCategory>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace wms {

Q_LOGGING_CATEGORY(lcGrid, "wms.grid")

namespace {
qint64 g_droppedCells = 0;
} // namespace

qint64 FlexGridModel::droppedCells() { return g_droppedCells; }

QString FlexGridModel::gridName() const
{
    const auto *grid = qobject_cast<const QWidget *>(parent());
    if (!grid)
        return objectName();
    const QString name = grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
    if (const FormState *form = FormState::of(grid->parentWidget()))
        return form->formName() + u'.' + name;
    return name;
}

void FlexGridModel::noteDropped(qint64 count, const QString &what) const
{
    if (count <= 0)
        return;
    g_droppedCells += count;
    qCWarning(lcGrid, "%s: %lld value(s) written outside the grid of %d rows and %d columns (%s) are not shown",
              qUtf8Printable(gridName()), static_cast<long long>(count), m_rows, m_cols, qUtf8Printable(what));
}

// Rows appended from a result set whose cells do not all hold text: grid row
// firstRow + i holds result row i; a set bit marks a cell whose text is still
// made from its value when read.
struct FlexGridModel::PendingRows
{
    ResultSet rows;
    CellTextFunction toText;
    std::vector<bool> textColumns; // per column: its bytes are its text
    std::vector<bool> byRow;       // per column: its text depends on its row too
    int firstRow = 0;
    int rowCount = 0; // result rows still in the grid
    int cols = 0;     // result columns taken
    std::vector<bool> waiting; // (row - firstRow) * cols + col
    qsizetype left = 0;
    // Texts made lately, per column, by the driver's bytes of their value:
    // a value seen again (a status, a client, a date) shares the text made
    // for it instead of being decoded and made again. A conversion depends on
    // the value alone, so equal bytes in one column give equal text. A column
    // whose values seldom come again (a key, a description) stops looking
    // after a first stretch of reads: there the look costs more than it saves.
    static constexpr size_t kRecent = 32;
    static constexpr quint32 kTrial = 1024; // looks before a column is judged
    struct Recent
    {
        QByteArrayView bytes;
        QString text;
        bool used = false;
    };
    struct ColumnRecent
    {
        quint32 looks = 0;
        quint32 found = 0;
        bool off = false;
        bool nullMade = false; // nullText holds the text of the column's Null
        QString nullText;
    };
    std::vector<Recent> recent; // col * kRecent + slot
    std::vector<ColumnRecent> columnRecent; // per column

    QString make(int resultRow, int col) const
    {
        // An amount or a quantity shows by the currency or unit of its row.
        if (toText && byRow[size_t(col)])
            return shownCellText(rows, resultRow, col);
        const QVariant value = rows.value(resultRow, col);
        return toText ? toText(value) : value.isNull() ? QString() : value.toString();
    }

    // A non-null cell's text: a text value's bytes as they are (unless it
    // may be a date handed over as ISO text), else made.
    QString made(int resultRow, int col, QByteArrayView bytes) const
    {
        if (!textColumns[size_t(col)])
            return make(resultRow, col);
        QString text = QString::fromUtf8(bytes);
        return toText && mayBeIsoDate(text) ? toText(text) : text;
    }

    QString convert(int resultRow, int col)
    {
        ColumnRecent &column = columnRecent[size_t(col)];
        QByteArrayView bytes;
        if (!rows.rawValue(resultRow, col, &bytes)) {
            // Every Null of a column shows alike (a line's blank lot, batch
            // and user fields): its text is made once.
            if (!rows.isNull(resultRow, col))
                return make(resultRow, col);
            if (!column.nullMade) {
                column.nullText = make(resultRow, col);
                column.nullMade = true;
            }
            return column.nullText;
        }
        if (column.off)
            return made(resultRow, col, bytes);
        Recent &slot = recent[size_t(col) * kRecent + (qHash(bytes) & (kRecent - 1))];
        ++column.looks;
        if (slot.used && slot.bytes == bytes) {
            ++column.found;
            return slot.text;
        }
        if (column.looks >= kTrial && column.found < column.looks / 4) {
            column.off = true; // fewer than one value in four came again
            for (size_t i = size_t(col) * kRecent; i < size_t(col + 1) * kRecent; ++i)
                recent[i] = Recent();
        }
        QString text = made(resultRow, col, bytes);
        if (column.off)
            return text;
        slot.bytes = bytes;
        slot.text = text;
        slot.used = true;
        return text;
    }

    bool holds(int row, int col) const
    {
        return row >= firstRow && row < firstRow + rowCount && col < cols;
    }
    size_t bit(int row, int col) const { return size_t(row - firstRow) * size_t(cols) + size_t(col); }
    void countLeft()
    {
        const auto end = waiting.begin() + std::ptrdiff_t(size_t(rowCount) * size_t(cols));
        left = std::count(waiting.begin(), end, true);
    }
};

FlexGridModel::FlexGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    m_boldFont.setBold(true);
}

FlexGridModel::~FlexGridModel() = default;

bool FlexGridModel::waiting(int row, int col) const
{
    return m_pending && m_pending->holds(row, col) && m_pending->waiting[m_pending->bit(row, col)];
}

QString FlexGridModel::cellText(int row, int col) const
{
    // A cell still in the answer is made each time it is read and not kept:
    // the answer already holds the value, and a grid read whole would
    // otherwise keep a second copy of every value as text.
    if (waiting(row, col))
        return m_pending->convert(row - m_pending->firstRow, col);
    return m_cells[qsizetype(row) * m_cols + col];
}

void FlexGridModel::keepText(int row, int col, const QString &text)
{
    m_cells[qsizetype(row) * m_cols + col] = text;
    if (!waiting(row, col))
        return;
    m_pending->waiting[m_pending->bit(row, col)] = false;
    if (--m_pending->left == 0)
        m_pending.reset();
}

void FlexGridModel::convertPending()
{
    if (!m_pending)
        return;
    const int first = m_pending->firstRow;
    const int last = first + m_pending->rowCount;
    const int cols = m_pending->cols;
    for (int r = first; r < last && m_pending; ++r)
        for (int c = 0; c < cols && m_pending; ++c)
            if (waiting(r, c))
                keepText(r, c, m_pending->convert(r - first, c));
    m_pending.reset(); // every cell converted
}

qsizetype FlexGridModel::pendingCells() const
{
    return m_pending ? m_pending->left : 0;
}

// ---- shape ---------------------------------------------------------------

void FlexGridModel::beginChange()
{
    // Deferred: one reset covers every change until the grid redraws again.
    if (m_defer && !m_resetOpen) {
        beginResetModel();
        m_resetOpen = true;
    }
}

void FlexGridModel::setGridRows(int rows)
{
    rows = std::max(0, rows);
    if (rows == m_rows)
        return;
    const int oldModelRows = std::max(0, m_rows - 1);
    const int newModelRows = std::max(0, rows - 1);
    const bool titleChanges = (m_rows == 0) != (rows == 0);
    beginChange();
    if (!m_defer) {
        if (newModelRows > oldModelRows)
            beginInsertRows({}, oldModelRows, newModelRows - 1);
        else if (newModelRows < oldModelRows)
            beginRemoveRows({}, newModelRows, oldModelRows - 1);
    }
    if (m_pending && rows < m_pending->firstRow + m_pending->rowCount) {
        // Rows cut off take their unconverted cells with them.
        m_pending->rowCount = std::max(0, rows - m_pending->firstRow);
        m_pending->countLeft();
        if (m_pending->left == 0)
            m_pending.reset();
    }
    const qsizetype cells = qsizetype(rows) * m_cols;
    m_cells.resize(cells);
    m_formats.erase(m_formats.lower_bound(rows), m_formats.end());
    m_rows = rows;
    if (!m_defer) {
        if (newModelRows > oldModelRows)
            endInsertRows();
        else if (newModelRows < oldModelRows)
            endRemoveRows();
        if (titleChanges && m_cols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }
}

void FlexGridModel::setGridCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_cols)
        return;
    convertPending();
    const bool ownReset = !m_defer;
    beginChange();
    if (ownReset)
        beginResetModel();
    QList<QString> cells(qsizetype(m_rows) * cols);
    const int keep = std::min(cols, m_cols);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < keep; ++c)
            cells[qsizetype(r) * cols + c] = std::move(m_cells[qsizetype(r) * m_cols + c]);
    m_cells = std::move(cells);
    for (auto &row : m_formats)
        row.second.resize(size_t(cols));
    m_align.resize(cols, General);
    m_alignFixed.resize(cols, General);
    m_textCol.resize(cols, false);
    m_cols = cols;
    m_fixedCols = std::min(m_fixedCols, m_cols);
    if (ownReset)
        endResetModel();
}

void FlexGridModel::setFixedCols(int cols)
{
    cols = std::clamp(cols, 0, m_cols);
    if (cols == m_fixedCols)
        return;
    m_fixedCols = cols;
    if (m_defer)
        noteAllDirty();
    else if (m_rows > 1 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 2, m_cols - 1), {Qt::BackgroundRole});
}

void FlexGridModel::setSelectionColumn(bool on)
{
    if (on == m_selectionColumn)
        return;
    m_selectionColumn = on;
    if (m_defer)
        noteAllDirty();
    else if (m_rows > 1 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 2, 0));
}

bool FlexGridModel::insertGridRow(int row, const QStringList &cells)
{
    if (row < 0 || row > m_rows)
        row = m_rows;
    // A row put in front of the title row becomes the new title row; the
    // view only ever shows data rows as rows, so announce it as a reset.
    // Appended rows not yet converted move with the new row, or are converted
    // first when it splits them.
    bool shiftPending = false;
    if (m_pending) {
        if (row <= m_pending->firstRow)
            shiftPending = true;
        else if (row < m_pending->firstRow + m_pending->rowCount)
            convertPending();
    }
    const bool asReset = row == 0 && !m_defer;
    beginChange();
    if (asReset)
        beginResetModel();
    else if (!m_defer)
        beginInsertRows({}, row - 1, row - 1);
    const qsizetype at = qsizetype(row) * m_cols;
    m_cells.insert(at, m_cols, QString());
    for (int c = 0; c < m_cols && c < cells.size(); ++c)
        m_cells[at + c] = cells.at(c);
    qint64 beyond = 0;
    for (qsizetype c = m_cols; c < cells.size(); ++c)
        beyond += !cells.at(c).isEmpty();
    noteDropped(beyond, QStringLiteral("row %1 added with %2 parts").arg(row).arg(cells.size()));
    shiftFormats(row, +1);
    if (shiftPending)
        ++m_pending->firstRow;
    ++m_rows;
    if (asReset)
        endResetModel();
    else if (!m_defer)
        endInsertRows();
    return true;
}

bool FlexGridModel::removeGridRow(int row)
{
    if (row < 0 || row >= m_rows)
        return false;
    bool shiftPending = false;
    if (m_pending) {
        if (row < m_pending->firstRow)
            shiftPending = true;
        else if (row < m_pending->firstRow + m_pending->rowCount)
            convertPending();
    }
    const bool asReset = row == 0 && !m_defer;
    beginChange();
    if (asReset)
        beginResetModel();
    else if (!m_defer)
        beginRemoveRows({}, row - 1, row - 1);
    const qsizetype at = qsizetype(row) * m_cols;
    m_cells.remove(at, m_cols);
    m_formats.erase(row);
    shiftFormats(row + 1, -1);
    if (shiftPending)
        --m_pending->firstRow;
    --m_rows;
    if (asReset)
        endResetModel();
    else if (!m_defer)
        endRemoveRows();
    return true;
}

void FlexGridModel::appendRows(const ResultSet &rows, CellTextFunction toText, int columns)
{
    const int count = rows.rowCount();
    if (count == 0)
        return;
    if (m_rows == 0)
        setGridRows(1); // the title row always comes first
    convertPending(); // one set of waiting rows at a time
    const int first = m_rows;
    beginChange();
    if (!m_defer)
        beginInsertRows({}, first - 1, first + count - 2);
    const int meant = columns >= 0 ? std::min(columns, rows.columnCount()) : rows.columnCount();
    const int take = std::min(m_cols, meant);
    qint64 beyond = 0;
    for (int c = take; c < meant; ++c)
        for (int r = 0; r < count; ++r) {
            // The driver's bytes when it keeps them (no value is decoded for this).
            QByteArrayView bytes;
            if (rows.rawValue(r, c, &bytes))
                beyond += !bytes.isEmpty();
            else
                beyond += !rows.text(r, c).isEmpty();
        }
    noteDropped(beyond, QStringLiteral("%1 appended with %2").arg(countText(count, QStringLiteral("row")), countText(meant, QStringLiteral("column"))));
    m_cells.resize(qsizetype(first + count) * m_cols);
    if (take > 0) {
        auto pending = std::make_unique<PendingRows>();
        pending->rows = rows;
        pending->toText = std::move(toText);
        pending->firstRow = first;
        pending->rowCount = count;
        pending->cols = take;
        pending->textColumns.resize(size_t(take));
        pending->byRow.resize(size_t(take));
        pending->columnRecent.resize(size_t(take));
        for (int c = 0; c < take; ++c) {
            pending->textColumns[size_t(c)] = rows.textColumn(c);
            m_textCol[c] = rows.textColumn(c);
            // Equal bytes in such a column may show differently: no sharing.
            const bool byRow = rows.numericColumn(c) && numberRoleOf(rows.columns().at(c)) != NumberRole::Other;
            pending->byRow[size_t(c)] = byRow;
            pending->columnRecent[size_t(c)].off = byRow;
        }
        pending->waiting.assign(size_t(count) * size_t(take), true);
        pending->left = qsizetype(count) * take;
        pending->recent.resize(size_t(take) * PendingRows::kRecent);
        m_pending = std::move(pending);
    }
    m_rows = first + count;
    if (!m_defer)
        endInsertRows();
}

void FlexGridModel::clearContents()
{
    m_pending.reset();
    for (QString &cell : m_cells)
        cell.clear();
    m_formats.clear();
    if (m_defer) {
        noteAllDirty();
        return;
    }
    if (m_rows > 1 && m_cols > 0)
        emit dataChanged(index(0, 0), index(m_rows - 2, m_cols - 1));
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void FlexGridModel::setDeferUpdates(bool defer)
{
    if (defer == m_defer)
        return;
    m_defer = defer;
    if (defer)
        return;
    const int first = m_dirtyFirst;
    const int last = std::min(m_dirtyLast, m_rows - 1);
    m_dirtyFirst = 0;
    m_dirtyLast = -1;
    if (m_resetOpen) {
        m_resetOpen = false;
        m_dirty = false;
        endResetModel();
    } else if (m_dirty) {
        m_dirty = false;
        // Only the rows that changed are announced (a highlighted row, not the grid).
        const int firstData = std::max(first, 1);
        if (last >= firstData && m_cols > 0)
            emit dataChanged(index(firstData - 1, 0), index(last - 1, m_cols - 1));
        if (first == 0 && last >= 0 && m_cols > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
    }
}

// ---- cells ---------------------------------------------------------------

QString FlexGridModel::text(int row, int col) const
{
    return inside(row, col) ? cellText(row, col) : QString();
}

bool FlexGridModel::setText(int row, int col, const QString &text)
{
    if (!inside(row, col)) {
        if (!text.isEmpty())
            noteDropped(1, QStringLiteral("cell %1, %2").arg(row).arg(col));
        return false;
    }
    // A cell still in the answer is compared by its text; writing the text
    // it shows already changes nothing.
    if (cellText(row, col) == text)
        return true;
    keepText(row, col, text);
    cellChanged(row, col);
    return true;
}

QString FlexGridModel::textAt(int index) const
{
    return index >= 0 && index < cellCount() ? text(index / m_cols, index % m_cols) : QString();
}

bool FlexGridModel::setTextAt(int index, const QString &text)
{
    if (index < 0 || index >= cellCount()) {
        if (!text.isEmpty())
            noteDropped(1, QStringLiteral("index %1").arg(index));
        return false;
    }
    return setText(index / m_cols, index % m_cols, text);
}

void FlexGridModel::noteDirty(int first, int last)
{
    m_dirty = true;
    if (m_dirtyLast < m_dirtyFirst) {
        m_dirtyFirst = first;
        m_dirtyLast = last;
        return;
    }
    m_dirtyFirst = std::min(m_dirtyFirst, first);
    m_dirtyLast = std::max(m_dirtyLast, last);
}

void FlexGridModel::shiftFormats(int fromRow, int by)
{
    // Rows from fromRow on move by `by`; their formats move with them.
    std::vector<std::pair<int, std::vector<CellFormat>>> moved;
    for (auto it = m_formats.lower_bound(fromRow); it != m_formats.end();) {
        moved.emplace_back(it->first + by, std::move(it->second));
        it = m_formats.erase(it);
    }
    for (auto &m : moved)
        m_formats.emplace(m.first, std::move(m.second));
}

void FlexGridModel::cellChanged(int row, int col)
{
    if (m_defer) {
        noteDirty(row, row);
        return;
    }
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

FlexGridModel::CellFormat *FlexGridModel::formatFor(int row, int col)
{
    if (!inside(row, col))
        return nullptr;
    std::vector<CellFormat> &cells = m_formats[row];
    if (cells.size() < size_t(m_cols))
        cells.resize(size_t(m_cols));
    return &cells[size_t(col)];
}

const FlexGridModel::CellFormat *FlexGridModel::formatAt(int row, int col) const
{
    if (m_formats.empty() || !inside(row, col))
        return nullptr;
    const auto it = m_formats.find(row);
    if (it == m_formats.end() || size_t(col) >= it->second.size())
        return nullptr;
    return &it->second[size_t(col)];
}

QColor FlexGridModel::cellBackColor(int row, int col) const
{
    const CellFormat *f = formatAt(row, col);
    return f && (f->flags & HasBack) ? QColor::fromRgb(f->back) : QColor();
}

void FlexGridModel::setCellBackColor(int row, int col, const QColor &colour)
{
    if (CellFormat *f = formatFor(row, col)) {
        f->back = colour.rgb();
        f->flags = colour.isValid() ? (f->flags | HasBack) : (f->flags & ~HasBack);
        cellChanged(row, col);
    }
}

QColor FlexGridModel::cellForeColor(int row, int col) const
{
    const CellFormat *f = formatAt(row, col);
    return f && (f->flags & HasFore) ? QColor::fromRgb(f->fore) : QColor();
}

void FlexGridModel::setCellForeColor(int row, int col, const QColor &colour)
{
    if (CellFormat *f = formatFor(row, col)) {
        f->fore = colour.rgb();
        f->flags = colour.isValid() ? (f->flags | HasFore) : (f->flags & ~HasFore);
        cellChanged(row, col);
    }
}

bool FlexGridModel::cellBold(int row, int col) const
{
    const CellFormat *f = formatAt(row, col);
    return f && (f->flags & Bold);
}

void FlexGridModel::setCellBold(int row, int col, bool bold)
{
    if (!bold && !formatAt(row, col))
        return;
    if (CellFormat *f = formatFor(row, col)) {
        f->flags = bold ? (f->flags | Bold) : (f->flags & ~Bold);
        cellChanged(row, col);
    }
}

int FlexGridModel::colAlignment(int col) const
{
    return col >= 0 && col < m_align.size() ? m_align.at(col) : int(General);
}

void FlexGridModel::setColAlignment(int col, int code)
{
    if (col < 0 || col >= m_cols || code < 0 || code > General)
        return;
    m_align[col] = code;
    if (m_defer)
        noteAllDirty();
    else if (m_rows > 1)
        emit dataChanged(index(0, col), index(m_rows - 2, col), {Qt::TextAlignmentRole});
}

int FlexGridModel::colAlignmentFixed(int col) const
{
    return col >= 0 && col < m_alignFixed.size() ? m_alignFixed.at(col) : int(General);
}

void FlexGridModel::setColAlignmentFixed(int col, int code)
{
    if (col < 0 || col >= m_cols || code < 0 || code > General)
        return;
    m_alignFixed[col] = code;
    if (!m_defer)
        emit headerDataChanged(Qt::Horizontal, col, col);
}

Qt::Alignment FlexGridModel::qtAlignment(int code, const QString &text)
{
    if (code == General) {
        bool number = false;
        const QString t = text.trimmed();
        if (!t.isEmpty() && (t.at(0).isDigit() || t.at(0) == u'-' || t.at(0) == u'.')) {
            QString plain = t;
            plain.remove(u',');
            QLocale::c().toDouble(plain, &number);
        }
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// ---- model interface -------------------------------------------------------

int FlexGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(0, m_rows - 1);
}

int FlexGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant FlexGridModel::cellData(int row, int col, int role) const
{
    if (!inside(row, col))
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::CheckStateRole:
    case Qt::TextAlignmentRole:
        return roleData(row, col, role, cellText(row, col), nullptr);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return roleData(row, col, role, QString(), formatAt(row, col));
    default:
        return {};
    }
}

// One role of a cell inside the grid, from its text (the text roles) or its
// format (the format roles).
QVariant FlexGridModel::roleData(int row, int col, int role, const QString &text, const CellFormat *f) const
{
    const bool check = m_selectionColumn && col == 0 && row > 0;
    switch (role) {
    case Qt::DisplayRole:
        if (check)
            return {};
        return text;
    case Qt::CheckStateRole:
        if (!check)
            return {};
        return text == u"Y" ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (check)
            return int(Qt::AlignCenter);
        if (row > 0 && colAlignment(col) == General && col < m_textCol.size() && m_textCol.at(col))
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(qtAlignment(row == 0 ? colAlignmentFixed(col) : colAlignment(col), text));
    case Qt::BackgroundRole:
        if (f && (f->flags & HasBack))
            return QBrush(QColor::fromRgb(f->back));
        if (row > 0 && col < m_fixedCols)
            return QGuiApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (f && (f->flags & HasFore))
            return QBrush(QColor::fromRgb(f->fore));
        return {};
    case Qt::FontRole:
        if (f && (f->flags & Bold))
            return m_boldFont;
        return {};
    default:
        return {};
    }
}

void FlexGridModel::multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const
{
    const int row = index.isValid() ? index.row() + 1 : -1;
    const int col = index.column();
    if (!inside(row, col)) {
        for (QModelRoleData &d : roleDataSpan)
            d.clearData();
        return;
    }
    const QString text = cellText(row, col);
    const CellFormat *format = formatAt(row, col);
    for (QModelRoleData &d : roleDataSpan)
        d.setData(roleData(row, col, d.role(), text, format));
}

QVariant FlexGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    return cellData(index.row() + 1, index.column(), role);
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::ToolTipRole)
        return {};
    return cellData(0, section, role);
}

Qt::ItemFlags FlexGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace wms

#include "moc_FlexGridModel.cpp"

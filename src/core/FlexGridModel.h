#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace wms {

class ResultSet;

// The cells of a FlexGrid, kept the way the screens address them: grid row 0
// is the title row, data rows are 1 to Rows - 1, and the cell (r, c) sits at
// r * Cols + c of one flat text array. The title row is handed to the view as
// the horizontal header; model row i is grid row i + 1.
//
// Storage is flat (one QString per cell) so that 100,000 rows fill and scroll
// without per-cell objects; formats are kept only for the rows that have one,
// so bolding one row of a long grid touches that row alone.
//
// Rows appended from a result set keep the result set: a cell of theirs is
// turned into text each time it is read (shown or asked for), and holds a
// text of its own only once written or moved. A fill of 100,000 rows
// converts only the cells that are looked at, and a grid read whole keeps
// no second copy of its values as text.
class FlexGridModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Alignment codes as stored in grid layouts: 1 left, 4 centre, 7 right
    // (vertically centred); 9 "general" puts numbers right and text left.
    enum Alignment {
        LeftTop = 0, LeftCenter = 1, LeftBottom = 2,
        CenterTop = 3, CenterCenter = 4, CenterBottom = 5,
        RightTop = 6, RightCenter = 7, RightBottom = 8,
        General = 9
    };

    explicit FlexGridModel(QObject *parent = nullptr);
    ~FlexGridModel() override;

    int gridRows() const { return m_rows; }
    int gridCols() const { return m_cols; }
    // Growing keeps every cell; new cells are blank. Changing the column count
    // keeps each cell in its row and column (its flat index moves).
    void setGridRows(int rows);
    void setGridCols(int cols);

    // Empty text for a cell outside the grid; writes outside it are refused.
    // Every refused text that held something (a cell written by row and
    // column or by index, a part of an added row beyond the last column, a
    // value of appended rows beyond it) is a value the user never sees: it
    // counts in droppedCells() and is warned of under "wms.grid" with the
    // grid's name, so that no screen loses a value this way unnoticed.
    QString text(int row, int col) const;
    bool setText(int row, int col, const QString &text);
    QString textAt(int index) const;
    bool setTextAt(int index, const QString &text);
    int cellCount() const { return m_rows * m_cols; }
    // Values refused for lying outside their grid, in every grid of the run
    // (texts that were empty or Null lose nothing and do not count).
    static qint64 droppedCells();
    // Counts `count` values that a fill could not place in the grid, as a
    // refused write does, with one warning saying what they were.
    void noteDropped(qint64 count, const QString &what) const;
    // The grid's name as a warning gives it: its screen's form name and the
    // grid's ("frmPOEntry.grdOrder"); the grid's alone outside a screen.
    QString gridName() const;

    // Inserts one row at `row` (appends when row is -1 or Rows) with its cells
    // taken from `cells` in column order; extra parts are dropped.
    bool insertGridRow(int row, const QStringList &cells);
    bool removeGridRow(int row);
    using CellTextFunction = std::function<QString(const QVariant &)>;
    // Appends one grid row per result row; result column i fills grid column i,
    // result columns beyond the grid's last column are dropped. `toText`
    // turns a value into cell text (Null -> empty when not given); it is
    // called whenever such a cell is read, so it must give the same text for
    // the same value and not depend on state that may change after the fill.
    // A text value shows as it is: toText is not asked for it. With
    // columns >= 0 only the result's first `columns` columns are the grid's
    // (the others are not meant for it and are not counted as dropped).
    void appendRows(const ResultSet &rows, CellTextFunction toText = {}, int columns = -1);
    // Cells of appended rows whose text still comes from the result set (0
    // once every one was written or moved, and the result set let go).
    qsizetype pendingCells() const;
    // Empties every cell (title row included) and drops all cell formats.
    void clearContents();

    // Cell formats; an invalid colour means "the grid's own colour".
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &colour);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &colour);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);

    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    int colAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, int code);

    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);
    // Column 0 shows "Y"/"N" as a check mark.
    bool selectionColumn() const { return m_selectionColumn; }
    void setSelectionColumn(bool on);

    // While deferred, changes are not announced one by one: the view hears of
    // them once, when deferring ends (the grid's Redraw switched back on).
    void setDeferUpdates(bool defer);
    bool deferUpdates() const { return m_defer; }

    void setBaseFont(const QFont &font) { m_boldFont = font; m_boldFont.setBold(true); }

    static Qt::Alignment qtAlignment(int code, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // All roles of a cell at once (the view asks for seven per painted cell):
    // the text and the format are looked up once.
    void multiData(const QModelIndex &index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct CellFormat
    {
        QRgb back = 0;
        QRgb fore = 0;
        quint8 flags = 0;
    };
    enum FormatFlag : quint8 { HasBack = 1, HasFore = 2, Bold = 4 };

    bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    CellFormat *formatFor(int row, int col);
    const CellFormat *formatAt(int row, int col) const;
    void cellChanged(int row, int col);
    // Notes a change of grid rows first..last for the end of deferring.
    void noteDirty(int first, int last);
    void shiftFormats(int fromRow, int by);
    void noteAllDirty() { noteDirty(0, std::numeric_limits<int>::max()); }
    void beginChange();
    QVariant cellData(int row, int col, int role) const;
    QVariant roleData(int row, int col, int role, const QString &text, const CellFormat *format) const;
    // The cell's text: made from its value when the cell is still in the
    // answer (and not kept), else the text the cell holds.
    QString cellText(int row, int col) const;
    // Whether the cell's text still comes from the answer.
    bool waiting(int row, int col) const;
    // The cell holds `text` from now on (its value in the answer no longer counts).
    void keepText(int row, int col, const QString &text);
    // Converts every cell still waiting in the result set (before the rows
    // move or the columns change).
    void convertPending();
    // Cells of rows appended from a result set, still read from it.
    struct PendingRows;

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedCols = 0;
    mutable QList<QString> m_cells;     // row-major, m_rows * m_cols
    mutable std::unique_ptr<PendingRows> m_pending;
    std::map<int, std::vector<CellFormat>> m_formats; // grid row -> its cells' formats
    QList<int> m_align;                 // per column
    QList<int> m_alignFixed;            // per column, title cells
    // Per column: true when the last result set appended told the column is
    // text. Such a column of general alignment stands to the left whatever
    // its cells read like (a payment reference or code of digits is text).
    QList<bool> m_textCol;
    bool m_selectionColumn = false;
    bool m_defer = false;
    bool m_resetOpen = false;
    bool m_dirty = false;
    int m_dirtyFirst = 0; // grid rows changed while deferred
    int m_dirtyLast = -1;
    QFont m_boldFont;
};

} // namespace wms

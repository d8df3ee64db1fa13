#pragma once

#include <QPointer>

#include <QColor>
#include <QTableView>

#include <functional>
#include <memory>

namespace wms {

class FlexGridModel;
class ResultSet;

// The screens' grid: a table addressed as the screens always did.
//
// - Row 0 is the title row; it is drawn as the column header whatever
//   FixedRows says, so titles stay in view while the rows scroll. Data rows
//   are 1 to Rows - 1. FixedRows and FixedCols are kept as set (screens read
//   them back); fixed columns are shaded like the header.
// - TextArray(i) is the cell (i / Cols, i % Cols): index r * Cols + c.
// - Row and Col name the current cell; Text, CellBackColor, CellForeColor
//   and CellFontBold act on it. Setting Row also sets RowSel. A click on a
//   data cell makes it current and emits cellClicked(row, col).
// - Widths and heights are in twips (15 twips to a pixel); a width of 0
//   hides the column.
// - Columns are addressed by their own index (the fill's order) whatever
//   order the view shows them in (setColumnOrder): a user's own column order
//   moves the titles and their values together.
// - Redraw false defers every change until it is switched on again, when
//   the view takes them in one step: fills of 100,000 rows stay quick.
class FlexGrid : public QTableView
{
    Q_OBJECT

public:
    static constexpr int TwipsPerPixel = 15;

    explicit FlexGrid(QWidget *parent = nullptr);
    ~FlexGrid() override;

    FlexGridModel *gridModel() const { return m_model; }

    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int FixedCols() const;
    void setFixedCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    QString TextArray(int index) const;
    void setTextArray(int index, const QString &text);
    // The current cell's text.
    QString Text() const;
    void setText(const QString &text);

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);
    int RowSel() const { return m_rowSel; }
    void setRowSel(int row);
    // First data row in view; setting it scrolls that row to the top.
    int TopRow() const;
    void setTopRow(int row);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // Alignment codes: 1 left, 4 centre, 7 right, 9 general (FlexGridModel::Alignment).
    int ColAlignment(int col) const;
    void setColAlignment(int col, int code);
    int ColAlignmentFixed(int col) const;
    void setColAlignmentFixed(int col, int code);
    // The order the view shows the columns in, as grid columns: fills, reads
    // and widths still address each column by its own index; only where it
    // shows changes. Columns the order leaves out (or an invalid or repeated
    // entry) follow in their own order; an empty order shows the grid's own.
    // The order is kept across fills and changes of Cols.
    void setColumnOrder(const QList<int> &cols);
    // Every grid column, in the order the view shows them.
    QList<int> columnOrder() const;
    // Row 0 is the header's height.
    int RowHeight(int row) const;
    // How many data rows the grid shows wholly at once at its default row
    // height, as it is laid out now (room kept for the horizontal scroll bar
    // that columns wider than the view bring), at least one; `beforeShown`
    // before the grid is shown (its height then is not yet its own).
    int rowsInView(int beforeShown) const;
    void setRowHeight(int row, int twips);
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);

    // Formats of the current cell (Row, Col); an invalid colour resets it.
    QColor CellBackColor() const;
    void setCellBackColor(const QColor &colour);
    QColor CellForeColor() const;
    void setCellForeColor(const QColor &colour);
    bool CellFontBold() const;
    void setCellFontBold(bool bold);
    // The same by cell, without moving the current cell.
    void setCellBackColor(int row, int col, const QColor &colour);
    void setCellForeColor(int row, int col, const QColor &colour);
    void setCellFontBold(int row, int col, bool bold);

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);
    void Refresh();

    // Empties every cell and format; Rows and Cols stay.
    void Clear();
    // Adds a row whose tab-separated parts fill columns 0, 1, ...; at `index`
    // when given, else at the end.
    void AddItem(const QString &item, int index = -1);
    void RemoveItem(int index);
    // Appends one row per result row (result column i into column i; columns
    // beyond Cols are dropped). `toText` converts values; Null gives "".
    void appendRows(const ResultSet &rows, std::function<QString(const QVariant &)> toText = {});

    // Column 0 holds "Y"/"N" for the row's selection and shows it as a check mark.
    bool SelectionColumn() const;
    void setSelectionColumn(bool on);
    bool isRowSelected(int row) const { return TextMatrix(row, 0) == QStringLiteral("Y"); }
    void setRowSelected(int row, bool selected);

    static int twipsToPixels(int twips);
    static int pixelsToTwips(int pixels) { return pixels * TwipsPerPixel; }

    // Widens the visible columns that are narrower than their title or the
    // values of their first rows; runs by itself after a fill.
    void fitColumnsToValues();
    static constexpr int ColumnFitRows = 200;
    // For a narrow list beside a screen's fields: fits the columns to their
    // values and makes the grid exactly as wide as its columns (with room
    // for its scroll bar), so no column is cut at the edge ("St" for Status).
    void showColumnsWhole();
    // A long text column (a description) that gives way: while the visible
    // columns are wider than the grid, it narrows (to its title or sixteen
    // characters at the least) so that the columns after it (amounts) stay
    // in view; its texts then end in "..." with the whole text as the
    // cell's tip. -1: none.
    void setGivingColumn(int col);
    int givingColumn() const { return m_givingCol; }

    // A list beside a record's boxes: its current row is the row of the
    // record the boxes show, and no row is current while they show none. The
    // rule holds by itself once set: after the list is filled or changed
    // (read again, a row added or removed, its title row fixed) and after the
    // key box's text changes (a record typed, clicked, loaded, saved or
    // cleared), the row whose key column holds the key box's text (letter
    // case and outer blanks ignored) becomes current, else none. The row is
    // found once the screen's own step is over (the next turn of the event
    // loop), so a fill or a click handler sees the grid as it set it. A click
    // makes its row current at once; the key it loads keeps it. With
    // `bold`, the row followed is also the one shown bold (a row the rule
    // made bold is made plain again when the record shown changes); without
    // it, bold is left to the screen (rows marked for a batch).
    void followShownRecord(int keyCol, QWidget *keyBox, bool bold = true);
    // The same, for a record named by more than one box or a row the screen
    // finds itself: shownRow answers the row of the record shown (0: none;
    // negative: the list is not beside the record now, as on another tab,
    // and keeps its row); a change of any of the boxes' texts follows it again.
    void followShownRecord(std::function<int()> shownRow, const QList<QWidget *> &boxes, bool bold = true);
    bool followsShownRecord() const { return static_cast<bool>(m_shownRow); }
    // A list whose row, clicked, loads that row (a line of the document
    // shown, a record) into the boxes inside `boxes` (the line's entry boxes
    // beside the list, or the screen): a click on any row, the row shown
    // again included, asks first while one of those boxes holds an unsaved
    // edit ("Changes may be lost when cleared. Proceed?"). No drops the click
    // (the typed line and the list's current row stay); Yes picks the row
    // and those boxes hold no edit any more (edits elsewhere on the screen
    // still count). A list of records (followShownRecord) asks the same way
    // for the form's boxes.
    void loadsRowInto(QWidget *boxes);
    QWidget *rowBoxes() const { return m_lineBoxes; }
    // Finds the row of the record shown now, without waiting (a screen that
    // changed what it shows without a box's text changing, and tests).
    void followShownNow();
    // The row of a key in a column (letter case and outer blanks ignored), 0
    // when no data row holds it or the key is blank.
    int rowOfKey(int col, const QString &key) const;

signals:
    // Grid row and column of the cell, after it became current.
    void cellClicked(int row, int col);
    void cellDoubleClicked(int row, int col);
    void rowColChanged(int row, int col);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void onCurrentChanged(const QModelIndex &current);
    void applyColumnLayout();
    void applyColumnOrder();
    void applyColumnWidth(int col);
    void scheduleColumnFit();
    // Changed cells of the first rows: only they are measured (a click that
    // marks a row bold measures that row, not the first 200).
    void scheduleFitOfRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void fitPendingColumns();
    void fitColumns(int firstRow, int lastRow, bool withTitles);
    void giveWay();
    // showColumn: a screen set the column; it comes into view too.
    void syncCurrentCell(bool showColumn = false);
    void clampCurrentCell();
    // Brings the current cell's row into view, the columns shown kept.
    void showCurrentRow();
    void scheduleFollow();
    void watchBox(QWidget *box);

    FlexGridModel *m_model;
    std::function<int()> m_shownRow; // the record shown's row, when the list follows it
    QPointer<QWidget> m_lineBoxes;   // where a clicked row is loaded (loadsRowInto)
    bool m_loadsLines = false;
    bool m_releaseTaken = false; // the release of a press the question took
    bool m_followBold = true;
    bool m_followPending = false;
    bool m_following = false;
    int m_followedBoldRow = 0;
    int m_fixedRows = 0;
    int m_row = 0;
    int m_col = 0;
    int m_rowSel = 0;
    int m_rowHeightMin = 0;
    int m_titleHeight = 0;
    bool m_redraw = true;
    bool m_syncing = false;
    bool m_rowToShow = false; // a current row set while hidden, to bring into view once shown
    bool m_fitPending = false;
    bool m_fitAll = false;  // the pending pass measures titles and the first rows
    int m_fitFrom = -1;     // else the changed rows, grid numbering
    int m_fitTo = -1;
    QList<int> m_colWidths; // twips; -1 for the view's default
    int m_givingCol = -1;
    int m_givingWanted = 0; // pixels the giving column's values want
    QList<int> m_colOrder;  // grid columns in the view's order, as set
    struct TextWidths;
    std::unique_ptr<TextWidths> m_textWidths; // cell texts measured before, in the grid's font
};

// Keeps the scroll position of a list after it is filled again: the title row
// fixed when the list has rows, and the top row back where it was.
void restoreTop(FlexGrid *grid, int top);
// The first data row (from 1) whose cell in the column is exactly the text; 0 when none.
int Index_In_Array(const QString &text, const FlexGrid *grid, int col);

} // namespace wms

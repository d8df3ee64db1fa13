#include "core/FlexGrid.h"

#include <QResizeEvent>

#include <QToolTip>

#include <QHelpEvent>

#include "core/AppFilter.h"
#include "core/FlexGridModel.h"
#include "core/FormState.h"
#include "core/Messages.h"
#include "core/UnsavedEdits.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QToolTip>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLineEdit>

#include <algorithm>

namespace wms {

// The widths of the cell texts measured before, in the font they were measured
// in and its bold: a list read again (the same codes and counts, as a screen
// shows after each choice) shapes none of its texts again, and shaping texts
// was most of the fill of a short list. A new font starts afresh; the store is
// emptied when it grows large.
struct FlexGrid::TextWidths
{
    static constexpr qsizetype MaxTexts = 4096;
    QFont font;
    QHash<QString, int> regular;
    QHash<QString, int> bold;

    int of(const QString &text, bool inBold, const QFontMetrics &metrics)
    {
        QHash<QString, int> &known = inBold ? bold : regular;
        if (const auto it = known.constFind(text); it != known.cend())
            return it.value();
        if (known.size() >= MaxTexts)
            known.clear();
        const int width = metrics.horizontalAdvance(text);
        known.insert(text, width);
        return width;
    }
};

FlexGrid::FlexGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new FlexGridModel(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control, as scanning screens expect.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_model->setBaseFont(font());

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onCurrentChanged(current); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        emit cellClicked(index.row() + 1, index.column());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        emit cellDoubleClicked(index.row() + 1, index.column());
    });
    // A reset (deferred fill, column change) drops the header's widths and the
    // view's current cell: put both back.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        syncCurrentCell();
        scheduleColumnFit();
    });
    // Filled or changed: the columns are widened to their values once the
    // filling is over (one pass, whatever the number of changes).
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &FlexGrid::scheduleColumnFit);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &FlexGrid::scheduleFitOfRows);
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &FlexGrid::scheduleColumnFit);
    // A list that follows the record shown finds its row again after each change of its rows.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { scheduleFollow(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { scheduleFollow(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { scheduleFollow(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { scheduleFollow(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { scheduleFollow(); });
}

FlexGrid::~FlexGrid() = default;

// ---- shape ---------------------------------------------------------------

int FlexGrid::Rows() const { return m_model->gridRows(); }

void FlexGrid::setRows(int rows)
{
    scheduleFollow();
    m_model->setGridRows(rows);
    m_fixedRows = std::min(m_fixedRows, Rows());
    clampCurrentCell();
}

int FlexGrid::Cols() const { return m_model->gridCols(); }

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    m_colWidths.resize(cols, -1);
    m_model->setGridCols(cols);
    applyColumnLayout();
    clampCurrentCell();
}

void FlexGrid::setFixedRows(int rows)
{
    scheduleFollow();
    m_fixedRows = std::clamp(rows, 0, Rows());
    // The current cell never stays inside the fixed area once there are data rows.
    if (m_row < m_fixedRows && Rows() > m_fixedRows) {
        m_row = m_rowSel = m_fixedRows;
        syncCurrentCell();
    }
}

int FlexGrid::FixedCols() const { return m_model->fixedCols(); }

void FlexGrid::setFixedCols(int cols)
{
    m_model->setFixedCols(cols);
    if (m_col < FixedCols() && Cols() > FixedCols()) {
        m_col = FixedCols();
        syncCurrentCell();
    }
}

// ---- text ----------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const { return m_model->text(row, col); }

void FlexGrid::setTextMatrix(int row, int col, const QString &text) { m_model->setText(row, col, text); }

QString FlexGrid::TextArray(int index) const { return m_model->textAt(index); }

void FlexGrid::setTextArray(int index, const QString &text) { m_model->setTextAt(index, text); }

QString FlexGrid::Text() const { return m_model->text(m_row, m_col); }

void FlexGrid::setText(const QString &text) { m_model->setText(m_row, m_col, text); }

void FlexGrid::Clear() { m_model->clearContents(); }

void FlexGrid::AddItem(const QString &item, int index)
{
    m_model->insertGridRow(index, item.split(QLatin1Char('\t')));
}

void FlexGrid::RemoveItem(int index)
{
    if (m_model->removeGridRow(index)) {
        m_fixedRows = std::min(m_fixedRows, Rows());
        clampCurrentCell();
    }
}

void FlexGrid::appendRows(const ResultSet &rows, std::function<QString(const QVariant &)> toText)
{
    m_model->appendRows(rows, std::move(toText));
}

bool FlexGrid::SelectionColumn() const { return m_model->selectionColumn(); }

void FlexGrid::setSelectionColumn(bool on) { m_model->setSelectionColumn(on); }

void FlexGrid::setRowSelected(int row, bool selected)
{
    setTextMatrix(row, 0, selected ? QStringLiteral("Y") : QStringLiteral("N"));
}

// ---- current cell ----------------------------------------------------------

void FlexGrid::setRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    m_row = m_rowSel = row;
    syncCurrentCell();
}

void FlexGrid::setCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    m_col = col;
    syncCurrentCell(true);
}

void FlexGrid::setRowSel(int row)
{
    if (row >= 0 && row < Rows())
        m_rowSel = row;
}

int FlexGrid::TopRow() const
{
    const int top = rowAt(0);
    if (top >= 0)
        return top + 1;
    return Rows() > 1 ? 1 : 0;
}

void FlexGrid::setTopRow(int row)
{
    if (row < 1 || row >= Rows())
        return;
    scrollTo(m_model->index(row - 1, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::clampCurrentCell()
{
    const int lastRow = std::max(0, Rows() - 1);
    const int lastCol = std::max(0, Cols() - 1);
    m_row = std::min(m_row, lastRow);
    m_rowSel = std::min(m_rowSel, lastRow);
    m_col = std::min(m_col, lastCol);
    syncCurrentCell();
}

void FlexGrid::syncCurrentCell(bool showColumn)
{
    if (!m_redraw)
        return;
    m_syncing = true;
    // The current cell the program sets (a row styled, a list filled again, a
    // row chosen, the list shown) brings its row into view, and its column
    // only when a screen asks for that column while the list shows: a list
    // whose current column is the last (as styling leaves it) opens and
    // refills at its first column. The view's own scroll to the current
    // cell, now or once shown, is for the user's clicks and keys.
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    if (m_row >= 1 && m_row < Rows() && m_col < Cols()) {
        selectionModel()->setCurrentIndex(m_model->index(m_row - 1, m_col),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (showColumn && isVisible())
            QTableView::scrollTo(currentIndex());
        else
            showCurrentRow();
    } else {
        selectionModel()->clear();
    }
    setAutoScroll(autoScrolling);
    m_syncing = false;
}

void FlexGrid::showCurrentRow()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    if (!isVisible()) {
        m_rowToShow = true;
        return;
    }
    m_rowToShow = false;
    QScrollBar *across = horizontalScrollBar();
    const int shownFrom = across ? across->value() : 0;
    QTableView::scrollTo(current);
    if (across)
        across->setValue(shownFrom);
}

void FlexGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    if (m_rowToShow)
        showCurrentRow();
}

// ---- the record shown ---------------------------------------------------------

int FlexGrid::rowOfKey(int col, const QString &key) const
{
    const QString wanted = key.trimmed();
    if (wanted.isEmpty() || col < 0 || col >= Cols())
        return 0;
    for (int r = 1; r < Rows(); ++r)
        if (TextMatrix(r, col).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

static QString boxText(const QWidget *box)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(box))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    if (const auto *edit = box ? box->findChild<const QLineEdit *>() : nullptr)
        return edit->text();
    return {};
}

void FlexGrid::followShownRecord(int keyCol, QWidget *keyBox, bool bold)
{
    const QPointer<QWidget> box(keyBox);
    followShownRecord(
        [this, keyCol, box]() -> int {
            if (!box)
                return 0;
            const QString key = boxText(box);
            // A row the user made current that holds the key stays (a key listed twice).
            if (m_row >= 1 && m_row < Rows() && !key.trimmed().isEmpty()
                && TextMatrix(m_row, keyCol).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return m_row;
            return rowOfKey(keyCol, key);
        },
        {keyBox}, bold);
}

namespace {

// A row of a list that loads it over edits, pressed with the mouse from
// outside the list: the press is taken as the window gets it, before it
// moves the focus, and handed to the list as a press that moves none, so
// that the list's question comes before the box left checks what it holds
// (else a date typed wrong is said, then "Changes may be lost": a No to a
// line already told wrong, a Yes losing the line after the date was said).
// On No the focus stays in the box; on Yes the row is shown before the box
// is left, and the list takes the focus as the click would have given it
// (unless the row's load put it elsewhere). A press with nothing to ask
// goes on as it came.
class RowPressAsksFirst final : public QObject
{
public:
    using QObject::QObject;
    static void install() { installAppFilterOnce<RowPressAsksFirst>(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWindowType() || !event->spontaneous()
            || QApplication::activePopupWidget())
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton)
            return false;
        const QPoint global = press->globalPosition().toPoint();
        FlexGrid *grid = gridAt(static_cast<QWindow *>(watched), global);
        QWidget *left = QApplication::focusWidget();
        if (!grid || !grid->isEnabled() || !left || left == grid || grid->isAncestorOf(left))
            return false;
        const QPoint at = grid->viewport()->mapFromGlobal(global);
        if (!grid->indexAt(at).isValid() || !asksFor(grid))
            return false;
        const QPointer<FlexGrid> list(grid);
        const QPointer<QWidget> box(left);
        QMouseEvent toList(QEvent::MouseButtonPress, QPointF(at), press->scenePosition(), press->globalPosition(),
                           press->button(), press->buttons(), press->modifiers());
        QCoreApplication::sendEvent(grid->viewport(), &toList);
        // Yes leaves nothing to ask: the row is shown.
        if (list && box && QApplication::focusWidget() == box && !asksFor(list) && list->isVisible()
            && list->isEnabled())
            list->setFocus(Qt::MouseFocusReason);
        return true;
    }

private:
    // Whether a press on a row of the list asks now (a box it loads, or the
    // record's, holds an edit).
    static bool asksFor(FlexGrid *grid)
    {
        // (A dialog keeps its own Cancel: its lists ask nothing.)
        if (qobject_cast<QDialog *>(grid->window()))
            return false;
        const TypedWork work = typedWorkIn(grid);
        QWidget *lines = grid->rowBoxes();
        if (!lines)
            return grid->followsShownRecord() && !work.fields.isEmpty();
        for (const auto &field : work.fields)
            if (field.first && (field.first == lines || lines->isAncestorOf(field.first)))
                return true;
        return false;
    }

    static FlexGrid *gridAt(QWindow *window, const QPoint &global)
    {
        QWidget *top = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowHandle() == window)
                top = w;
        QWidget *at = top ? top->childAt(top->mapFromGlobal(global)) : nullptr;
        auto *grid = at ? qobject_cast<FlexGrid *>(at->parentWidget()) : nullptr;
        return grid && grid->viewport() == at ? grid : nullptr;
    }
};

} // namespace

namespace {

// The view makes its first row current when the keyboard brings the focus to
// a list with no current row: a list that follows the record shown finds its
// row again once the focus is in (none while no record is shown).
class FollowOnFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            if (auto *grid = qobject_cast<FlexGrid *>(watched))
                QTimer::singleShot(0, grid, [grid] { grid->followShownNow(); });
        return false;
    }
};

} // namespace

void FlexGrid::followShownRecord(std::function<int()> shownRow, const QList<QWidget *> &boxes, bool bold)
{
    if (!m_shownRow)
        installEventFilter(new FollowOnFocus(this));
    m_shownRow = std::move(shownRow);
    RowPressAsksFirst::install();
    m_followBold = bold;
    for (QWidget *box : boxes)
        watchBox(box);
    scheduleFollow();
}

void FlexGrid::loadsRowInto(QWidget *boxes)
{
    m_lineBoxes = boxes;
    m_loadsLines = true;
    // Every box of a line page is the line's: what is typed into any of them
    // (a quantity the screen loads and saves by hand, not by its binding)
    // is asked for before a clicked line is loaded over it. A grid that
    // loads its row into the whole screen leaves the screen's own list of
    // its fields as it is (its search and filter boxes are no edits).
    if (boxes && !boxes->isWindow() && !dynamic_cast<const FormState *>(boxes)) {
        watchRecordFieldsIn(boxes);
        linePageBoxesSettleTogether(boxes);
    }
    RowPressAsksFirst::install();
}

void FlexGrid::watchBox(QWidget *box)
{
    if (!box)
        return;
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        connect(edit, &QLineEdit::textChanged, this, [this] { scheduleFollow(); });
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        connect(combo, &QComboBox::currentTextChanged, this, [this] { scheduleFollow(); });
    else if (auto *inner = box->findChild<QLineEdit *>())
        connect(inner, &QLineEdit::textChanged, this, [this] { scheduleFollow(); });
}

void FlexGrid::scheduleFollow()
{
    if (!m_shownRow || m_following || m_followPending)
        return;
    m_followPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_followPending)
            followShownNow();
    });
}

void FlexGrid::followShownNow()
{
    m_followPending = false;
    if (!m_shownRow || m_following)
        return;
    m_following = true;
    const int rows = Rows();
    int row = m_shownRow();
    if (row < 0) {
        m_following = false;
        return;
    }
    if (row >= rows)
        row = 0;
    if (m_followBold) {
        if (m_followedBoldRow != row && m_followedBoldRow >= 1 && m_followedBoldRow < rows)
            for (int c = 0; c < Cols(); ++c)
                setCellFontBold(m_followedBoldRow, c, false);
        // Bold again also when the row is the same (a fill drops the formats).
        for (int c = 0; row >= 1 && c < Cols(); ++c)
            if (!m_model->cellBold(row, c))
                setCellFontBold(row, c, true);
        m_followedBoldRow = row;
    }
    if (row != m_row || (row >= 1) != currentIndex().isValid()) {
        m_row = m_rowSel = row;
        syncCurrentCell();
    } else if (row == 0 && selectionModel()->hasSelection()) {
        selectionModel()->clear();
    }
    m_following = false;
}

void FlexGrid::onCurrentChanged(const QModelIndex &current)
{
    if (m_syncing || !current.isValid())
        return;
    m_row = m_rowSel = current.row() + 1;
    m_col = current.column();
    emit rowColChanged(m_row, m_col);
}

// ---- layout --------------------------------------------------------------

int FlexGrid::twipsToPixels(int twips)
{
    if (twips <= 0)
        return 0;
    return std::max(1, (twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

int FlexGrid::ColWidth(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    if (col < m_colWidths.size() && m_colWidths.at(col) >= 0)
        return m_colWidths.at(col);
    return pixelsToTwips(columnWidth(col));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= Cols())
        return;
    if (m_colWidths.size() < Cols())
        m_colWidths.resize(Cols(), -1);
    m_colWidths[col] = std::max(-1, twips);
    applyColumnWidth(col);
}

void FlexGrid::applyColumnWidth(int col)
{
    const int twips = col < m_colWidths.size() ? m_colWidths.at(col) : -1;
    setColumnHidden(col, twips == 0);
    if (twips > 0)
        setColumnWidth(col, twipsToPixels(twips));
    scheduleColumnFit();
}

void FlexGrid::scheduleColumnFit()
{
    m_fitAll = true;
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, &FlexGrid::fitPendingColumns);
}

void FlexGrid::scheduleFitOfRows(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !bottomRight.isValid()) {
        scheduleColumnFit();
        return;
    }
    const int from = topLeft.row() + 1; // grid rows: 0 is the title row
    if (from > ColumnFitRows)
        return; // the rows that set the widths are the first ones
    const int to = std::min(bottomRight.row() + 1, ColumnFitRows);
    m_fitFrom = m_fitFrom < 0 ? from : std::min(m_fitFrom, from);
    m_fitTo = std::max(m_fitTo, to);
    if (m_fitPending)
        return;
    m_fitPending = true;
    QTimer::singleShot(0, this, &FlexGrid::fitPendingColumns);
}

void FlexGrid::fitPendingColumns()
{
    const bool all = m_fitAll;
    const int from = m_fitFrom;
    const int to = m_fitTo;
    m_fitPending = m_fitAll = false;
    m_fitFrom = m_fitTo = -1;
    if (all)
        fitColumnsToValues();
    else if (from > 0)
        fitColumns(from, std::min(to, Rows() - 1), false);
    giveWay();
}

void FlexGrid::setGivingColumn(int col)
{
    m_givingCol = col;
    m_givingWanted = 0;
    scheduleColumnFit();
}

// The giving column as wide as its values want, less what the columns
// overflow the grid by, never below its title nor sixteen characters (its
// layout width when that is less).
void FlexGrid::giveWay()
{
    const int col = m_givingCol;
    if (col < 0 || col >= Cols() || isColumnHidden(col))
        return;
    const int layout = col < m_colWidths.size() && m_colWidths.at(col) > 0 ? twipsToPixels(m_colWidths.at(col)) : 0;
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(TextMatrix(0, col))
                      + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 16;
    // Narrower than its layout when the view needs it, but never so narrow
    // that a few words cannot be read.
    const int least = std::max(title, std::min(layout, fontMetrics().averageCharWidth() * 16));
    const int full = std::max(least, std::max(m_givingWanted, columnWidth(col)));
    m_givingWanted = full;
    const int others = horizontalHeader()->length() - columnWidth(col);
    const int room = viewport()->width() - others;
    const int width = std::clamp(room, least, full);
    if (width != columnWidth(col))
        setColumnWidth(col, width);
}

bool FlexGrid::viewportEvent(QEvent *event)
{
    // A row of a list of records (or of lines) picked with the mouse loads
    // that record (line): not over what is typed on the screen (in the
    // line's boxes) unasked, the row shown clicked again included (its load
    // writes the boxes again). On No the click is dropped (the list and the
    // screen stay); on Yes, the press having gone to the question, the row
    // is picked as the click would pick it.
    // The release of a press the question took (answered either way) clicks
    // nothing again: the view would take it for a click on the row it last
    // saw pressed.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_releaseTaken = false;
    if (event->type() == QEvent::MouseButtonRelease && m_releaseTaken) {
        m_releaseTaken = false;
        return true;
    }
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (m_shownRow || m_loadsLines) && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        const int shown = !index.isValid() ? -1 : m_shownRow ? m_shownRow() : 0;
        if (shown >= 0) {
            const QPointer<FlexGrid> self(this);
            bool asked = false;
            const bool may = m_loadsLines ? (!m_lineBoxes || rowMayLoadOverEdits(m_lineBoxes, &asked))
                                          : recordMayLoadOverEdits(this, &asked);
            if (!self)
                return true;
            if (!may) {
                m_releaseTaken = true;
                return true;
            }
            if (asked) {
                m_releaseTaken = true;
                // (The screen's own question of the same words is not asked again.)
                const LosingAgreed agreed(true);
                setCurrentIndex(index);
                if (self)
                    emit clicked(index);
                return true;
            }
        }
    }
    if (event->type() == QEvent::Resize && m_givingCol >= 0) {
        const bool handled = QTableView::viewportEvent(event);
        // Wider again: the giving column takes back what it gave.
        if (m_givingCol < Cols() && !isColumnHidden(m_givingCol) && m_givingWanted > columnWidth(m_givingCol))
            setColumnWidth(m_givingCol, m_givingWanted);
        giveWay();
        return handled;
    }
    // A text cut short in the giving column shows whole as the cell's tip.
    if (event->type() == QEvent::ToolTip && m_givingCol >= 0) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && index.column() == m_givingCol) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (fontMetrics().horizontalAdvance(text) + 8 > columnWidth(m_givingCol)) {
                QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
                return true;
            }
        }
    }
    return QTableView::viewportEvent(event);
}

// A visible column is never narrower than its title or the values of the
// first rows (the rest of a long list is like them); it only grows, up to a
// readable limit, so that the layout's widths stay the least. ColWidth still
// answers the layout's width.
void FlexGrid::fitColumnsToValues()
{
    m_givingWanted = 0; // measured again from the values now
    fitColumns(1, std::min(Rows() - 1, ColumnFitRows), true);
}

void FlexGrid::showColumnsWhole()
{
    fitColumnsToValues();
    const int rowTitles = verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    setFixedWidth(horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + rowTitles);
}

void FlexGrid::fitColumns(int firstRow, int lastRow, bool withTitles)
{
    const int cols = Cols();
    const QFontMetrics cells(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics titles(horizontalHeader()->font());
    const QFontMetrics boldCells(bold);
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 8;
    const int limit = cells.averageCharWidth() * 60;
    // No text is wider than its length in the font's widest character: a
    // value that cannot reach the width already wanted is not measured.
    const int widest = std::max(cells.maxWidth(), boldCells.maxWidth());
    if (!m_textWidths || m_textWidths->font != font()) {
        m_textWidths = std::make_unique<TextWidths>();
        m_textWidths->font = font();
    }
    for (int c = 0; c < cols; ++c) {
        if (isColumnHidden(c))
            continue;
        int wanted = withTitles ? titles.horizontalAdvance(TextMatrix(0, c)) + margin + 8 : 0;
        const int reached = std::max(wanted, columnWidth(c));
        for (int r = firstRow; r <= lastRow; ++r) {
            const QString text = TextMatrix(r, c);
            if (text.isEmpty() || text.size() * widest + margin <= std::max(wanted, reached))
                continue;
            const bool inBold = m_model->cellBold(r, c);
            wanted = std::max(wanted, m_textWidths->of(text, inBold, inBold ? boldCells : cells) + margin);
        }
        wanted = std::min(wanted, limit);
        if (c == m_givingCol)
            m_givingWanted = std::max(m_givingWanted, wanted);
        if (columnWidth(c) < wanted)
            setColumnWidth(c, wanted);
    }
}

void FlexGrid::applyColumnLayout()
{
    for (int c = 0; c < Cols(); ++c)
        applyColumnWidth(c);
    applyColumnOrder();
    if (m_titleHeight > 0)
        horizontalHeader()->setFixedHeight(twipsToPixels(m_titleHeight));
}

void FlexGrid::setColumnOrder(const QList<int> &cols)
{
    m_colOrder = cols;
    applyColumnOrder();
}

QList<int> FlexGrid::columnOrder() const
{
    const int cols = Cols();
    QList<int> order;
    order.reserve(cols);
    QList<bool> placed(cols, false);
    for (const int c : m_colOrder) {
        if (c >= 0 && c < cols && !placed.at(c)) {
            placed[c] = true;
            order << c;
        }
    }
    for (int c = 0; c < cols; ++c)
        if (!placed.at(c))
            order << c;
    return order;
}

// A reset of the model (a deferred fill, a change of Cols) gives the header
// its sections back in their own order: the order is put back each time.
void FlexGrid::applyColumnOrder()
{
    QHeaderView *header = horizontalHeader();
    if (header->count() != Cols())
        return; // a deferred change: the reset that ends it applies the order
    const QList<int> order = columnOrder();
    for (int shown = 0; shown < int(order.size()); ++shown) {
        const int from = header->visualIndex(order.at(shown));
        if (from != shown)
            header->moveSection(from, shown);
    }
}

int FlexGrid::ColAlignment(int col) const { return m_model->colAlignment(col); }

void FlexGrid::setColAlignment(int col, int code) { m_model->setColAlignment(col, code); }

int FlexGrid::ColAlignmentFixed(int col) const { return m_model->colAlignmentFixed(col); }

void FlexGrid::setColAlignmentFixed(int col, int code) { m_model->setColAlignmentFixed(col, code); }

int FlexGrid::rowsInView(int beforeShown) const
{
    if (!isVisible())
        return beforeShown;
    const int titles = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    const int rowHeight = std::max(1, verticalHeader()->defaultSectionSize());
    int room = viewport()->height() > 0 ? viewport()->height() : height() - titles;
    // Columns wider than the view bring the horizontal scroll bar, which
    // takes its height from the rows' room once it shows.
    const QScrollBar *across = horizontalScrollBar();
    if (across && !across->isVisible() && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && horizontalHeader()->length() > viewport()->width())
        room -= across->sizeHint().height();
    return std::max(1, room / rowHeight);
}

int FlexGrid::RowHeight(int row) const
{
    if (row == 0)
        return m_titleHeight > 0 ? m_titleHeight : pixelsToTwips(horizontalHeader()->sizeHint().height());
    if (row < 0 || row >= Rows())
        return 0;
    return pixelsToTwips(verticalHeader()->sectionSize(row - 1));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    if (row == 0) {
        m_titleHeight = std::max(0, twips);
        if (m_titleHeight > 0)
            horizontalHeader()->setFixedHeight(twipsToPixels(m_titleHeight));
        return;
    }
    if (row > 0 && row < Rows())
        verticalHeader()->resizeSection(row - 1, std::max(twipsToPixels(twips), twipsToPixels(m_rowHeightMin)));
}

void FlexGrid::setRowHeightMin(int twips)
{
    m_rowHeightMin = std::max(0, twips);
    const int px = twipsToPixels(m_rowHeightMin);
    verticalHeader()->setMinimumSectionSize(std::max(1, px));
    if (verticalHeader()->defaultSectionSize() < px)
        verticalHeader()->setDefaultSectionSize(px);
}

// ---- formats -------------------------------------------------------------

QColor FlexGrid::CellBackColor() const { return m_model->cellBackColor(m_row, m_col); }

void FlexGrid::setCellBackColor(const QColor &colour) { m_model->setCellBackColor(m_row, m_col, colour); }

QColor FlexGrid::CellForeColor() const { return m_model->cellForeColor(m_row, m_col); }

void FlexGrid::setCellForeColor(const QColor &colour) { m_model->setCellForeColor(m_row, m_col, colour); }

bool FlexGrid::CellFontBold() const { return m_model->cellBold(m_row, m_col); }

void FlexGrid::setCellFontBold(bool bold) { m_model->setCellBold(m_row, m_col, bold); }

void FlexGrid::setCellBackColor(int row, int col, const QColor &colour) { m_model->setCellBackColor(row, col, colour); }

void FlexGrid::setCellForeColor(int row, int col, const QColor &colour) { m_model->setCellForeColor(row, col, colour); }

void FlexGrid::setCellFontBold(int row, int col, bool bold) { m_model->setCellBold(row, col, bold); }

// ---- drawing -------------------------------------------------------------

void FlexGrid::setRedraw(bool on)
{
    if (on == m_redraw)
        return;
    m_redraw = on;
    m_model->setDeferUpdates(!on);
    setUpdatesEnabled(on);
    if (on) {
        syncCurrentCell();
        viewport()->update();
    }
}

void FlexGrid::Refresh() { viewport()->update(); }

void FlexGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_model->setBaseFont(font());
        const int height = std::max(fontMetrics().height() + 6, twipsToPixels(m_rowHeightMin));
        verticalHeader()->setDefaultSectionSize(height);
    }
    QTableView::changeEvent(event);
}

void restoreTop(FlexGrid *grid, int top)
{
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    if (top > 1 && top < grid->Rows())
        grid->setTopRow(top);
}

int Index_In_Array(const QString &text, const FlexGrid *grid, int col)
{
    if (!grid || col < 0 || col >= grid->Cols())
        return 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

} // namespace wms

#include "moc_FlexGrid.cpp"

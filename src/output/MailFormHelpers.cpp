/*
 * Lays out and fills grids and combo boxes from query results, with row 0 of a grid as its title
 * row. layoutGrid cuts the grid to that row, so it belongs before fillGrid; run later, it would
 * drop the data. highlightRow keeps no state: the caller stores the row it answers and passes it
 * in at the next selection.
 */
#include "output/MailFormHelpers.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>

namespace wms::outputforms {

bool layoutGrid(FlexGrid *grid, const QString &gridKey, int fixedCols)
{
    const auto rows = ExecuteSQL(QStringLiteral("system_gridtitle_get ") + SQL_Value(gridKey, QStringLiteral("C")));
    if (!rows || rows->isEmpty()) {
        Show_Message(QStringLiteral("Gridbox Configuration Not defined."), gridKey, Msg::Critical);
        return false;
    }
    // Drawing is switched off only after the early return, so no path leaves the grid frozen.
    grid->setRedraw(false);
    grid->setRows(1);
    grid->setCols(rows->rowCount());
    for (int c = 0; c < rows->rowCount(); ++c) {
        grid->setTextMatrix(0, c, rows->text(c, u"col_title").trimmed());
        // The fraction is cut, not rounded: a col_width of 0.75 gives 82.5 and so 82.
        grid->setColWidth(c, int(rows->value(c, u"col_width").toDouble() * 110));
        const QString align = rows->text(c, u"col_align").trimmed().toUpper();
        // A blank or unknown code falls to 1.
        grid->setColAlignment(c, align == u"R" ? 7 : align == u"C" ? 4 : 1);
    }
    // Asking for 3 fixed columns in a grid of 2 gives 2.
    grid->setFixedCols(qMin(fixedCols, grid->Cols()));
    grid->setToolTip(QStringLiteral("(Grid Key: ") + gridKey + QLatin1Char(')'));
    grid->setRedraw(true);
    return true;
}

int fillGrid(FlexGrid *grid, const QString &sql)
{
    // Cut before the query, so a failed call leaves an empty grid instead of the old rows.
    grid->setRows(1);
    if (sql.trimmed().isEmpty())
        return 0;
    const auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty())
        return 0;
    grid->setRedraw(false);
    grid->appendRows(*rows);
    grid->setRedraw(true);
    return rows->rowCount();
}

int highlightRow(int previousRow, FlexGrid *grid)
{
    const int current = grid->Row();
    if (current < 1 || grid->Rows() < 2) {
        Messages().showBox(Msg::OkOnly | Msg::Critical, Program().App_Title,
                           QStringLiteral("Invalid Selection - Grid is Empty."));
        return 0;
    }
    auto setBold = [grid](int row, bool bold) {
        for (int c = 0; c < grid->Cols(); ++c)
            grid->setCellFontBold(row, c, bold);
    };
    // The grid may have been refilled since: with previousRow 8 and only 5 rows left, row 1 is
    // reset instead, which exists because of the check above. Resetting comes before setting, so
    // choosing the same row twice keeps it bold.
    if (previousRow > 0)
        setBold(previousRow < grid->Rows() ? previousRow : 1, false);
    setBold(current, true);
    return current;
}

void setComboText(QComboBox *combo, const QString &text)
{
    // For a plain list an empty text leaves no items at all.
    combo->clear();
    if (combo->isEditable()) {
        combo->setEditText(text);
    } else if (!text.isEmpty()) {
        combo->addItem(text);
        combo->setCurrentIndex(0);
    }
}

bool findInList(const QString &text, QComboBox *combo)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed() == wanted) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    // Without a match the old selection is dropped rather than kept. The comparison is
    // case-sensitive and the first match wins.
    combo->setCurrentIndex(-1);
    return false;
}

void addRow(QGridLayout *layout, int row, const QString &caption, QWidget *control, int span)
{
    auto *label = new QLabel(caption);
    // The buddy receives the focus when a shortcut in the caption is pressed.
    label->setBuddy(control);
    layout->addWidget(label, row, 0);
    layout->addWidget(control, row, 1, 1, span);
}

} // namespace wms::outputforms

/*
 * Shows the client's stock one page at a time in the shell's grid. The page box holds the current
 * page and the tag of cmdPageLast the last page known, so paging state lives in these two widgets
 * and not in members. Each button works out a page, writes it to the box and has the shell run its
 * Get; Get_Stock_List_Page then reads the page back from the box.
 */
#include "inquiry/QueryItemStockListPage.h"

#include "inquiry/QueryItemRules.h"
#include "inquiry/frmQueryItem.h"

#include "core/NumberBox.h"
#include "core/ControlEvents.h"
#include "core/FlexGrid.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace wms {

using TypeCode::C;
using TypeCode::N;
using namespace queryitem;

QueryItemStockListPage::QueryItemStockListPage(frmQueryItem *shell)
    : ScreenPage(QStringLiteral("QISTKLIST"), shell)
    , m_shell(shell)
{
    picPaging = makeNamed<QWidget>(shell, QStringLiteral("picPaging"));
    cmdPage1 = makeButton(picPaging, QStringLiteral("cmdPage1"), QStringLiteral("|<"), QStringLiteral("First"));
    cmdLast = makeButton(picPaging, QStringLiteral("cmdLast"), QStringLiteral("<"), QStringLiteral("Previous"));
    txtPage = makeLineEdit(picPaging, QStringLiteral("txtPage"), 6, QStringLiteral("Current"));
    // Digits alone do not make a valid page: the box can still be empty or hold 0, which the query
    // and txtPage_Enter each deal with.
    takeNumbersOnly(txtPage);
    txtPage->setText(QStringLiteral("1"));
    cmdNext = makeButton(picPaging, QStringLiteral("cmdNext"), QStringLiteral(">"), QStringLiteral("Next"));
    cmdPageLast = makeButton(picPaging, QStringLiteral("cmdPageLast"), QStringLiteral(">|"), QStringLiteral("Last"));
    auto *row = new QHBoxLayout(picPaging);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(makeLabel(picPaging, QStringLiteral("Page")));
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPage1, cmdLast, txtPage, cmdNext, cmdPageLast})
        row->addWidget(w);
    picPaging->setVisible(false);
    connect(cmdPage1, &QPushButton::clicked, this, [this] { cmdPage1_Click(); });
    connect(cmdLast, &QPushButton::clicked, this, [this] { cmdLast_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPageLast, &QPushButton::clicked, this, [this] { cmdPageLast_Click(); });
    onEnterKey(txtPage, [this] { txtPage_Enter(); });
}

QWidget *QueryItemStockListPage::frame() const
{
    return picPaging;
}

QString QueryItemStockListPage::pageText() const
{
    return txtPage->text();
}

QString QueryItemStockListPage::lastPageTag() const
{
    return Tag(cmdPageLast);
}

void QueryItemStockListPage::Get_Stock_List_Page()
{
    FlexGrid *grid = m_shell->grid();
    WaitCursor wait;
    // The page is cut to a whole number and raised to at least 1: "3.7" asks for page 3, an empty
    // box or "0" for page 1.
    const QString sql = Procedure_Call_Text(QStringLiteral("frmQueryItem_grid_page_get"))
                            .arg(m_shell->queryKey(), C)
                            .arg(std::max(1, int(std::trunc(leadingNumber(txtPage->text())))), N)
                            .arg(m_shell->pageSize(), N)
                            .arg(m_shell->clientText(), C);
    m_shell->setQuerySql(sql);
    Load_Grid(grid, sql);
    // The last column of the last row carries the last page number. With only the header there is
    // nothing to read, so the earlier tag is kept.
    if (grid->Rows() >= 2)
        setTag(cmdPageLast, grid->TextMatrix(grid->Rows() - 1, grid->Cols() - 1));
}

// The box must be set before the Get, because the query takes its page from there; the other way
// round it would load the old page.
void QueryItemStockListPage::showListPage(int page, bool load)
{
    txtPage->setText(QString::number(page));
    if (load)
        m_shell->cmdGet();
}

void QueryItemStockListPage::cmdPage1_Click()
{
    showListPage(firstPage(), true);
}

// Despite its name this is the Previous button; cmdPageLast goes to the last page.
void QueryItemStockListPage::cmdLast_Click()
{
    showListPage(previousPage(txtPage->text()), true);
}

void QueryItemStockListPage::cmdNext_Click()
{
    showListPage(nextPage(txtPage->text(), lastPageTag()), true);
}

void QueryItemStockListPage::cmdPageLast_Click()
{
    showListPage(lastPage(lastPageTag()), true);
}

// Entering 0 puts 1 in the box but starts no query, so the grid keeps the rows it had.
void QueryItemStockListPage::txtPage_Enter()
{
    const PageEntry entry = pageBoxEntry(txtPage->text());
    showListPage(entry.page, entry.load);
}

} // namespace wms

#include "moc_QueryItemStockListPage.cpp"

/*
 * Shows how full the locations of a warehouse are, as a coloured matrix beside a list of levels or
 * aisles. Load_Location_Parts fills the list; choosing a part rebuilds the matrix header from one
 * query and fills the cells from a second, by volume or weight as the tab says. While filling,
 * m_cellLocation records the location behind each cell, and a click on a cell uses it to open the
 * location query. Header and fill belong together: the fill finds its columns by the header texts
 * and adds its rows below them.
 */
#include "inquiry/KpiLocationMatrix.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;

const QString BandTip = QStringLiteral("Percant of  Location's volume or weight used");

// The screen holding a widget is disabled while a matrix loads, so that no
// click reaches it in between; enabled again however the load ends.
class ScreenDisabled
{
public:
    // Falls back to the top-level window when the widget belongs to no FormBase. The widget is
    // remembered so that the destructor enables the same one that was disabled here.
    explicit ScreenDisabled(QWidget *inside)
        : m_screen(inside->window())
    {
        if (FormBase *form = FormBase::of(inside))
            m_screen = form->formWidget();
        m_screen->setEnabled(false);
    }
    ~ScreenDisabled() { m_screen->setEnabled(true); }
    // A copy would enable the screen when it ended, while the first object still meant it to be
    // disabled.
    ScreenDisabled(const ScreenDisabled &) = delete;
    ScreenDisabled &operator=(const ScreenDisabled &) = delete;

private:
    QWidget *m_screen;
};
} // namespace

// Expects a percentage already rounded to a whole number, so that colour and shown text agree.
// Upper limits belong to the lower band: 50 is band 1 and 51 is band 2, 100 is band 4 and 101 is
// band 5.
int usageBand(int rounded)
{
    if (rounded == 0)
        return 0;
    if (rounded <= 50)
        return 1;
    if (rounded <= 75)
        return 2;
    if (rounded <= 90)
        return 3;
    return rounded <= 100 ? 4 : 5;
}

// A missing percentage stays empty instead of becoming "0", so a cell without a figure can be told
// from an unused location. Halves round away from zero: 50.5 gives "51", which falls in band 2.
QString usagePercentText(const QVariant &percent)
{
    if (percent.isNull() || !percent.isValid() || percent.toString().trimmed().isEmpty())
        return {};
    return QString::number(qint64(std::round(percent.toDouble())));
}

// The order of the colours is the order of the bands in usageBand and of the legend captions; a
// change to one needs the same change in the others. The clamp keeps the index inside the array.
QColor usageBandColour(int band)
{
    static const QColor colours[] = {QColor(0, 255, 0),   QColor(0, 255, 255), QColor(255, 255, 0),
                                     QColor(0, 0, 255),   QColor(255, 0, 255), QColor(255, 0, 0)};
    return colours[std::clamp(band, 0, 5)];
}

// Blank parts are left out together with their separator: "A", "01", "" and "3" with "-" give
// "A-01-3".
QString composeLocationCode(const QString &separator, const QString &aisle, const QString &bay, const QString &level,
                            const QString &slot)
{
    QStringList parts;
    for (const QString &part : {aisle, bay, level, slot})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(separator.trimmed());
}

// Takes functions rather than texts for the warehouse and the separator, and calls them at each
// use, so a value changed on the screen counts from the next load or click without this box being
// told.
KpiLocationMatrix::KpiLocationMatrix(QWidget *parent, std::function<QString()> warehouse,
                                     std::function<QString()> separator)
    : QGroupBox(parent)
    , m_warehouse(std::move(warehouse))
    , m_separator(std::move(separator))
{
    setObjectName(QStringLiteral("fraWhseLayout"));
    setTitle(QStringLiteral("Location Status"));
    tabVolWgt = makeTabs(this, QStringLiteral("tabVolWgt"),
                         {{QStringLiteral("Volume"), QStringLiteral("VOLUME")}, {QStringLiteral("Weight"), QStringLiteral("WEIGHT")}});
    grdLocationPart = makeNamed<FlexGrid>(this, QStringLiteral("grdLocationPart"));
    grdWhseLayout = makeNamed<FlexGrid>(this, QStringLiteral("grdWhseLayout"));
    grdWhseLayout->setToolTip(QStringLiteral("Click Location to query stock"));

    auto *legend = new QHBoxLayout;
    legend->addWidget(makeLabel(this, QStringLiteral("Percent Used:"), QStringLiteral("Label2")));
    const QStringList captions{QStringLiteral("0"),           QStringLiteral("> 0 < = 50"),   QStringLiteral("> 50 <= 75"),
                               QStringLiteral(">75 <= 90"),  QStringLiteral("> 90 <= 100"), QStringLiteral("> 100")};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel *band = makeLabel(this, captions[i], QStringLiteral("lblColor(%1)").arg(i));
        band->setToolTip(BandTip);
        band->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint its background, and the band colour that
        // setMatrixHeader puts in the palette would not show.
        band->setAutoFillBackground(true);
        // The position in lblColor is the band number, which setMatrixHeader relies on when it
        // colours the legend.
        lblColor << band;
        legend->addWidget(band);
    }
    legend->addStretch();

    auto *body = new QHBoxLayout;
    body->addWidget(grdLocationPart, 1);
    body->addWidget(grdWhseLayout, 6);
    auto *top = new QVBoxLayout(this);
    top->addWidget(tabVolWgt);
    top->addLayout(body, 1);
    top->addLayout(legend);

    // Connected last, because QTabBar also emits currentChanged when its first tab is added, and
    // the handler needs both grids to exist.
    connect(tabVolWgt, &QTabBar::currentChanged, this, [this] { tabVolWgt_Click(); });
    connect(grdLocationPart, &FlexGrid::cellClicked, this, [this] { grdLocationPart_Click(); });
    connect(grdWhseLayout, &FlexGrid::cellClicked, this, [this](int row, int col) { grdWhseLayout_Click(row, col); });
}

void KpiLocationMatrix::Load_Location_Parts(const QString &partType)
{
    // The type does three jobs: it completes the name of the grid layout ("aisle" gives
    // "KPIWHSEAISLE"), goes to the procedure as a parameter, and later decides between the level
    // and aisle matrix. Those comparisons are exact, hence the upper case.
    m_partType = partType.trimmed().isEmpty() ? QStringLiteral("LEVEL") : partType.trimmed().toUpper();
    // The remembered row number belongs to the old list and means nothing in the new one.
    m_highlightedPart = 0;
    Setup_Gridbox(QStringLiteral("KPIWHSE") + m_partType, 0, grdLocationPart);
    const QString warehouse = m_warehouse().trimmed();
    if (warehouse.isEmpty())
        return;
    Load_Grid(grdLocationPart, Procedure_Call_Text(QStringLiteral("location_part_get"))
                                   .arg(warehouse, C)
                                   .arg(m_partType, C));
    // The heading row is fixed only when a data row follows it. The first part then becomes the
    // current row, so grdLocationPart_Click has a part to load even before the user picks one.
    grdLocationPart->setFixedRows(grdLocationPart->Rows() > 1 ? 1 : 0);
    if (grdLocationPart->Rows() > 1)
        grdLocationPart->setRow(1);
}

void KpiLocationMatrix::grdLocationPart_Click()
{
    if (grdLocationPart->Rows() < 2) {
        // No part: the matrix of another warehouse or part must not stay in view.
        setMatrixHeader({}, 0, 415, 440);
        return;
    }
    // Lives until the end of the method, so the screen stays disabled through both queries and the
    // filling. It needs a name: an unnamed object would end on this very line.
    ScreenDisabled disabled(this);
    const QString part = grdLocationPart->TextMatrix(grdLocationPart->Row(), 0);
    // Passes in the row highlighted before and keeps the answer as the new one; highlightedPart
    // reads it when a location code has to be composed.
    m_highlightedPart = Highlight_Grid_Row(m_highlightedPart, grdLocationPart);
    if (m_partType == QLatin1String("AISLE"))
        Load_Aisle_Matrix(part);
    else
        Load_Level_Matrix(part);
}

// The tab decides which percentage fillMatrix reads, so a change of tab loads the current part
// again.
void KpiLocationMatrix::tabVolWgt_Click()
{
    grdLocationPart_Click();
}

// Empties the matrix down to its heading row and gives it new columns. With no titles one blank
// column remains.
void KpiLocationMatrix::setMatrixHeader(const QStringList &titles, int fixedCols, int rowHeightMin, int colWidth)
{
    // The entries are keyed by row and column of the old matrix; left in place, a click on a new
    // cell could open a location that cell does not show.
    m_cellLocation.clear();
    // The fixed columns are released before the column count changes and set again afterwards, so
    // the old fixed count never meets a narrower grid.
    grdWhseLayout->setFixedCols(0);
    grdWhseLayout->setRows(1);
    grdWhseLayout->setCols(std::max<int>(titles.size(), 1));
    grdWhseLayout->Clear();
    grdWhseLayout->setFixedRows(1);
    grdWhseLayout->setFixedCols(fixedCols);
    for (int i = 0; i < titles.size(); ++i) {
        grdWhseLayout->setTextMatrix(0, i, titles[i]);
        grdWhseLayout->setColWidth(i, colWidth);
        grdWhseLayout->setColAlignment(i, 4);
        grdWhseLayout->setColAlignmentFixed(i, 4);
    }
    grdWhseLayout->setRowHeight(0, 415);
    grdWhseLayout->setRowHeightMin(rowHeightMin);
    for (int band = 0; band < lblColor.size(); ++band) {
        QPalette palette = lblColor[band]->palette();
        palette.setColor(QPalette::Window, usageBandColour(band));
        lblColor[band]->setPalette(palette);
    }
}

void KpiLocationMatrix::Build_Level_Matrix_Header()
{
    const QString warehouse = m_warehouse().trimmed();
    if (warehouse.isEmpty())
        return;
    QStringList titles{QStringLiteral("Bay"), QStringLiteral("Lvl"), QStringLiteral("Slot")};
    if (const auto rows = ExecuteSQL(QStringLiteral("get_aisle ") + SQL_Value(warehouse, C)))
        for (int i = 0; i < rows->rowCount(); ++i)
            titles << rows->text(i, u"Aisle");
    // The three heading columns are fixed only when at least one aisle follows: 12 aisles give 15
    // columns with 3 fixed, while no aisle or a failed query gives 3 columns with none fixed.
    setMatrixHeader(titles, titles.size() > 3 ? 3 : 0, 415, 440);
}

// Each heading after "Level" must read as bay, dash, slot, since fillMatrix compares it with that
// text and a click on a cell splits it at the dash.
void KpiLocationMatrix::Build_Aisle_Matrix_Header(const QString &aisle)
{
    const QString warehouse = m_warehouse().trimmed();
    if (warehouse.isEmpty())
        return;
    QStringList titles{QStringLiteral("Level")};
    if (const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("location_part_get"))
                                         .arg(warehouse, C)
                                         .arg(QStringLiteral("BAY-SLOT"), C)
                                         .arg(aisle, C)))
        for (int i = 0; i < rows->rowCount(); ++i)
            titles << rows->text(i, u"location_part");
    setMatrixHeader(titles, titles.size() > 1 ? 1 : 0, 519, 792);
}

void KpiLocationMatrix::Load_Level_Matrix(const QString &level)
{
    if (level.isEmpty())
        return;
    WaitCursor wait;
    // Must come before the fill, which reads the column count and the headings from the grid and
    // adds rows to whatever is there.
    Build_Level_Matrix_Header();
    fillMatrix(Procedure_Call_Text(QStringLiteral("location_usage_level_get")).arg(m_warehouse(), C).arg(level, C),
               true);
}

void KpiLocationMatrix::Load_Aisle_Matrix(const QString &aisle)
{
    if (aisle.isEmpty())
        return;
    WaitCursor wait;
    Build_Aisle_Matrix_Header(aisle);
    fillMatrix(Procedure_Call_Text(QStringLiteral("location_usage_aisle_get")).arg(m_warehouse(), C).arg(aisle, C),
               false);
}

// One row per bay and slot (by level) or per level (by aisle), started by the
// record whose key differs from the one that started the current row; each
// record's percentage goes into the column headed by its aisle or bay-slot.
void KpiLocationMatrix::fillMatrix(const QString &sql, bool byLevel)
{
    // The query text is the same for both tabs; only the column read from its answer differs.
    const QString column = currentTabKey(tabVolWgt) == QLatin1String("VOLUME") ? QStringLiteral("vol_used_pct")
                                                                                : QStringLiteral("wgt_used_pct");
    const int cols = grdWhseLayout->Cols();
    // Skips the row headings: Bay, Lvl and Slot by level, Level alone by aisle.
    const int firstData = byLevel ? 3 : 1;
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return;
    QString rowKey;
    for (int i = 0; i < rows->rowCount(); ++i) {
        const QString bay = rows->text(i, u"bay"), slot = rows->text(i, u"sLot"), level = rows->text(i, u"Level");
        // The separator character keeps different pairs apart: bay "1" with slot "12" and bay "11"
        // with slot "2" would otherwise both be "112".
        const QString key = byLevel ? bay + QChar(u'\x1f') + slot : level;
        // The first record always starts a row, even if its key is empty like the initial rowKey.
        // Only neighbouring records are compared, so the answer must come grouped by key; a key
        // that returns later starts a second row.
        if (i == 0 || key != rowKey) {
            rowKey = key;
            grdWhseLayout->setRows(grdWhseLayout->Rows() + 1);
            const int r = grdWhseLayout->Rows() - 1;
            if (byLevel) {
                grdWhseLayout->setTextMatrix(r, 0, bay);
                if (cols > 1)
                    grdWhseLayout->setTextMatrix(r, 1, level);
                if (cols > 2)
                    grdWhseLayout->setTextMatrix(r, 2, slot);
            } else {
                grdWhseLayout->setTextMatrix(r, 0, level);
            }
        }
        const QString header = byLevel ? rows->text(i, u"Aisle") : bay + QLatin1Char('-') + slot;
        int k = firstData;
        while (k < cols && grdWhseLayout->TextMatrix(0, k) != header)
            ++k;
        // A record whose aisle or bay-slot has no column is left out, but the row it may have
        // started stays.
        if (k >= cols)
            continue;
        const int r = grdWhseLayout->Rows() - 1;
        const QString text = usagePercentText(rows->value(i, column));
        grdWhseLayout->setTextMatrix(r, k, text);
        // A cell without a figure gets the colour of band 0 and stays blank. Cells that no record
        // reaches are not coloured at all.
        grdWhseLayout->setCellBackColor(r, k, usageBandColour(usageBand(text.isEmpty() ? 0 : text.toInt())));
        m_cellLocation.insert({r, k}, rows->text(i, u"Location"));
    }
}

QString KpiLocationMatrix::highlightedPart() const
{
    // Row 0 is the heading and stands for no choice; the upper check guards against a number
    // beyond the present list.
    return m_highlightedPart > 0 && m_highlightedPart < grdLocationPart->Rows()
               ? grdLocationPart->TextMatrix(m_highlightedPart, 0)
               : QString();
}

// The cell's own location when it shows one; an empty cell's code is made
// from its row, its column and the chosen part.
void KpiLocationMatrix::grdWhseLayout_Click(int row, int col)
{
    if (row < 1 || row >= grdWhseLayout->Rows())
        return;
    const QString separator = m_separator();
    // Gives an empty text for a cell that no record filled, which makes both branches below
    // compose the code instead.
    const QString stored = m_cellLocation.value({row, col}).trimmed();
    QString code;
    if (m_partType == QLatin1String("AISLE")) {
        if (col < 1)
            return;
        const QString header = grdWhseLayout->TextMatrix(0, col);
        // Splits the heading at its first dash: "03-2" is bay "03" and slot "2". With aisle "B",
        // level "1" and separator "-", the composed code is "B-03-1-2".
        const int p = header.indexOf(QLatin1Char('-'));
        if (p < 0)
            return; // a column that is no bay-slot names no location
        code = stored.isEmpty() ? composeLocationCode(separator, highlightedPart(), header.left(p),
                                                      grdWhseLayout->TextMatrix(row, 0), header.mid(p + 1))
                                : stored;
    } else {
        // Columns 0 to 2 hold bay, level and slot. Under heading "B", a row of "03", "1" and "2"
        // gives "B-03-1-2", the same order of parts as in the aisle matrix.
        if (col < 3)
            return;
        code = stored.isEmpty() ? composeLocationCode(separator, grdWhseLayout->TextMatrix(0, col),
                                                      grdWhseLayout->TextMatrix(row, 0), grdWhseLayout->TextMatrix(row, 1),
                                                      grdWhseLayout->TextMatrix(row, 2))
                                : stored;
    }
    openLocationQuery(code);
}

// The location query is another folder's screen: opened by its form name in
// location mode, given the warehouse and the location, asked to find.
void KpiLocationMatrix::openLocationQuery(const QString &code)
{
    const QString mode = QStringLiteral("g_fQueryLocation");
    // A query form opened by an earlier click is used again as long as m_query still holds it.
    // When opening fails nothing is stored, so the next click tries again.
    QWidget *form = m_query.data();
    if (!form) {
        form = Open_Screen(QStringLiteral("frmQueryPltLoc"), QStringLiteral("mnuQryLocation"), {}, mode);
        if (!form)
            return;
        m_query = form;
    }
    // Set on a reused form as well, so that it is in location mode whatever its tag was before.
    setTag(form, mode);
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("cboWarehouse")))
        setControlText(box, m_warehouse().trimmed());
    if (auto *box = form->findChild<QWidget *>(QStringLiteral("cboPltLoc")))
        setControlText(box, code);
    // Comes after both boxes are filled, so that the search runs with the new warehouse and
    // location. A box that is not found by its name is passed over, and the command is still
    // called.
    callFormCommand(form, QStringLiteral("cmdGet"));
    bringFormToFront(form);
}

} // namespace wms

#include "moc_KpiLocationMatrix.cpp"

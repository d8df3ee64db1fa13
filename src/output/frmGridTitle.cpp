/*
 * Lets the signed-on user store an own column order or column width for a chosen grid. Clicking a
 * key in Grid loads its columns into grdDefault, and a click there either appends the column to
 * the order in grdUser or fills the resize boxes, depending on Tab_Mode. A placed column is
 * starred in grdDefault, and clicking it in grdUser takes it back and removes the star. The tabs
 * are locked while an order or a resize is under way, so the mode cannot change halfway. Saving
 * writes through stored procedures against Grid_Key, so a key has to be picked first.
 */
#include "output/frmGridTitle.h"

#include "core/FigureBoxes.h"
#include "core/ScreenKit.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmGridTitle);

namespace {

// Turns a text into a character argument for the procedure calls put together below.
QString C(const QString &value)
{
    return SQL_Value(value, TypeCode::C);
}

// Stored as tab data and compared with Tab_Mode, so the mode does not depend on the translated tab
// captions.
const QString kResequence = QStringLiteral("RESEQUENCE");
const QString kResize = QStringLiteral("RESIZE");

} // namespace

frmGridTitle::frmGridTitle(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmGridTitle"));
    setWindowTitle(tr("Gird Column Resequence"));
    setToolbarLetters(QStringLiteral("CS"));

    tabPage = new QTabBar(this);
    tabPage->setObjectName(QStringLiteral("tabPage"));
    tabPage->addTab(tr("Resequence"));
    tabPage->setTabData(0, kResequence);
    tabPage->setTabToolTip(0, tr("Resequence columns position"));
    tabPage->addTab(tr("Resize"));
    tabPage->setTabData(1, kResize);
    tabPage->setTabToolTip(1, tr("Resize columns width (number of characters)"));

    Grid = new FlexGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    grdDefault = new FlexGrid(this);
    grdDefault->setObjectName(QStringLiteral("grdDefault"));

    fraResequence = new QGroupBox(tr("User Preference"), this);
    fraResequence->setObjectName(QStringLiteral("fraResequence"));
    grdUser = new FlexGrid(fraResequence);
    grdUser->setObjectName(QStringLiteral("grdUser"));
    auto *resequence = new QVBoxLayout(fraResequence);
    resequence->addWidget(grdUser);

    fraResize = new QGroupBox(tr("Columns Resize"), this);
    fraResize->setObjectName(QStringLiteral("fraResize"));
    txtColNo = makeLineEdit(fraResize, QStringLiteral("txtColNo"));
    txtColumnName = makeLineEdit(fraResize, QStringLiteral("txtColumnName"));
    txtColWidth = makeLineEdit(fraResize, QStringLiteral("txtColWidth"));
    txtColWidth->setToolTip(tr("Column Width"));
    txtUserWidth = makeLineEdit(fraResize, QStringLiteral("txtUserWidth"));
    txtUserWidth->setToolTip(tr("Column Width"));
    // The user width is left out because it is the one box typed into; these three are filled from
    // the clicked default column.
    for (QLineEdit *box : {txtColNo, txtColumnName, txtColWidth}) {
        box->setReadOnly(true);
        Set_Control_Enabled(box, false, 1);
    }
    auto *resize = new QGridLayout(fraResize);
    resize->addWidget(new QLabel(tr("Col #"), fraResize), 0, 0);
    resize->addWidget(txtColNo, 0, 1);
    resize->addWidget(new QLabel(tr("Column Name"), fraResize), 1, 0);
    resize->addWidget(txtColumnName, 1, 1);
    resize->addWidget(new QLabel(tr("Default"), fraResize), 2, 0);
    resize->addWidget(txtColWidth, 2, 1);
    resize->addWidget(new QLabel(tr("User"), fraResize), 3, 0);
    resize->addWidget(txtUserWidth, 3, 1);
    resize->setRowStretch(4, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Grid ID"), this));
    left->addWidget(Grid, 1);
    left->addWidget(tabPage);
    auto *middle = new QVBoxLayout;
    middle->addWidget(new QLabel(tr("Default"), this));
    middle->addWidget(grdDefault, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraResequence, 1);
    right->addWidget(fraResize, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);

    // The column given a width of its own.
    m_resize.bind(txtColNo, QStringLiteral("col_no"))
        .bind(txtColumnName, QStringLiteral("column_name"))
        .bind(txtColWidth, QStringLiteral("col_width"))
        .bind(txtUserWidth, QStringLiteral("user_width"));

    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(grdDefault, &FlexGrid::cellClicked, this, [this] { grdDefault_Click(); });
    connect(grdUser, &FlexGrid::cellClicked, this, [this] { grdUser_Click(); });
    // Checked when left, never while typed: a width on its way ("0" before
    // "0.5", "-") is neither said nor emptied; a bad one is said and kept.
    takeNumbersOnly(txtUserWidth);
    connect(txtUserWidth, &QLineEdit::editingFinished, this, [this] { txtUserWidth_Change(); });
    // textEdited fires for typing only, so text set by code does not count as an unsaved change.
    connect(txtUserWidth, &QLineEdit::textEdited, this, [this] { m_unsaved = true; });
}

// Relies on m_unsaved being kept up to date: placing or removing a column and typing a width set
// it, while saving, clearing and picking a grid key reset it.
bool frmGridTitle::Form_QueryUnload()
{
    return mayLoseChanges(m_unsaved, Losing::Closed);
}

frmGridTitle::~frmGridTitle() = default;

void frmGridTitle::Form_Load()
{
    Setup_Gridbox(QStringLiteral("Grid Key"), 0, Grid);
    Setup_Gridbox(QStringLiteral("GRIDCOL"), 0, grdDefault);
    Setup_Gridbox(QStringLiteral("GRIDCOL"), 0, grdUser);
    QString mode;
    Load_Parameter_Grid(Grid, QStringLiteral("GRIDCOL"), false, mode);
    // The first tab became current before the signal was connected, so the mode and the visible
    // group are set here by hand.
    tabPage_Click();
}

void frmGridTitle::tabPage_Click()
{
    Tab_Mode = tabPage->tabData(tabPage->currentIndex()).toString();
    fraResize->setVisible(Tab_Mode == kResize);
    fraResequence->setVisible(Tab_Mode == kResequence);
}

// Also serves as the reset of a half-built order, since cmdClear calls it: reloading the defaults
// brings the rows back without their stars. Row 0 holds the headings, so setting one row empties a
// grid, and fewer than two rows means there is no key to read.
void frmGridTitle::Grid_Click()
{
    m_unsaved = false;
    grdDefault->setRows(1);
    grdUser->setRows(1);
    if (Grid->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    Grid_Key = Grid->TextMatrix(Grid->Row(), 0);
    Load_Grid(grdDefault, QStringLiteral("system_gridtitle_resequence_get ") + C(QStringLiteral("GRIDCOL"))
                              + QStringLiteral(", ") + C(Grid_Key));
}

// Columns 0 to 4 of a default row are read as position, name, fixed flag, an unused one here, and
// width. The star test has to come before the position is read, because "*3" would convert to 0.
void frmGridTitle::grdDefault_Click()
{
    if (grdDefault->Rows() < 2)
        return;
    const int r = grdDefault->Row();
    if (grdDefault->TextMatrix(r, 0).startsWith(u'*')) {
        Show_Message(QStringLiteral("Column already resequenced."), QString(), Msg::Critical);
        return;
    }
    const int k = grdDefault->TextMatrix(r, 0).trimmed().toInt();
    const QString name = grdDefault->TextMatrix(r, 1);
    const QString fixed = grdDefault->TextMatrix(r, 2);
    // Rows() counts the heading, so it equals the position the next placed column will take. With
    // two columns placed it is 3: a fixed column from position 3 is accepted, one from position 4
    // is refused.
    if (fixed == QLatin1String("Y") && k != grdUser->Rows()) {
        Show_Message(QStringLiteral("Fixed Column Must be in same position in resequenced grid."), QString(), Msg::Critical);
        return;
    }
    if (Tab_Mode == kResequence) {
        grdUser->AddItem(QString());
        const int row = grdUser->Rows() - 1;
        grdUser->setTextMatrix(row, 0, QString::number(grdUser->Rows() - 1));
        grdUser->setTextMatrix(row, 1, name);
        grdUser->setTextMatrix(row, 2, fixed);
        // The default position is kept with the row so that grdUser_Click can find the default row
        // to unmark.
        grdUser->setTextMatrix(row, 3, QString::number(k));
        grdDefault->setTextMatrix(r, 0, u'*' + grdDefault->TextMatrix(r, 0));
        // The heading is fixed only while a data row stands below it.
        grdUser->setFixedRows(grdUser->Rows() > 1 ? 1 : 0);
        tabPage->setEnabled(grdUser->Rows() < 2);
        m_unsaved = true;
    } else if (Tab_Mode == kResize) {
        m_resize.setText(QStringLiteral("col_no"), QString::number(k));
        m_resize.setText(QStringLiteral("column_name"), name);
        m_resize.setText(QStringLiteral("col_width"), grdDefault->TextMatrix(r, 4));
        // Once a column is in the boxes the tabs stay locked until cmdClear, which a successful
        // pass through Save_Resize also calls.
        tabPage->setEnabled(txtColumnName->text().trimmed().isEmpty());
    }
}

// Undoes one placement: the row leaves the new order and its default column can be clicked again.
void frmGridTitle::grdUser_Click()
{
    if (grdUser->Rows() < 2)
        return;
    const int k = grdUser->TextMatrix(grdUser->Row(), 3).trimmed().toInt();
    // The removal may leave the heading alone in the grid, so it is unfixed first and fixed again
    // below if a data row remains.
    grdUser->setFixedRows(0);
    grdUser->RemoveItem(grdUser->Row());
    // The default position doubles as the row index in grdDefault, which needs the defaults listed
    // as 1, 2, 3 and so on. For k = 3 the text "*3" in row 3 becomes "3" again. Text that is no
    // number converts to 0 and is kept out by the range test.
    if (k > 0 && k < grdDefault->Rows()) {
        const QString mark = grdDefault->TextMatrix(k, 0);
        if (mark.startsWith(u'*'))
            grdDefault->setTextMatrix(k, 0, mark.mid(1));
    }
    grdUser->setFixedRows(grdUser->Rows() > 1 ? 1 : 0);
    tabPage->setEnabled(grdUser->Rows() < 2);
    m_unsaved = true;
}

void frmGridTitle::cmdSave()
{
    if (Tab_Mode == kResequence)
        Save_Resequence();
    else if (Tab_Mode == kResize)
        Save_Resize();
}

// In resize mode only the boxes are emptied and the grids stay, so another column of the same key
// can be picked at once. Nothing is half done afterwards, so the tabs can be unlocked.
void frmGridTitle::cmdClear()
{
    if (Tab_Mode == kResequence) {
        Grid_Click();
    } else if (Tab_Mode == kResize) {
        m_resize.clear();
    }
    tabPage->setEnabled(true);
    m_unsaved = false;
}

void frmGridTitle::Save_Resequence()
{
    // Both counts include one heading row, and the star keeps a column from being placed twice, so
    // equal counts mean that the whole set is placed. Five default columns give 6 rows; with four
    // placed, grdUser has 5 and the save is refused.
    if (grdUser->Rows() != grdDefault->Rows()) {
        Show_Message(QStringLiteral("Partial resquence not allowed."), QStringLiteral("Reserquencing not updated."),
                     Msg::Critical);
        return;
    }
    // Makes one call per movable column. The position sent is the row index n, not the number
    // shown in column 0, so the saved order follows the rows as they stand.
    for (int n = 1; n < grdUser->Rows(); ++n) {
        if (grdUser->TextMatrix(n, 2) == QLatin1String("Y"))
            continue; // a fixed column keeps its place
        Run_Procedure(QStringLiteral("system_gridtitle_resquence ") + C(Grid_Key) + QStringLiteral(", ")
                          + C(grdUser->TextMatrix(n, 1)) + QStringLiteral(", ")
                          + SQL_Value(QString::number(n), TypeCode::N) + QStringLiteral(", ")
                          + C(signedOnUserId()),
                      true);
    }
    m_unsaved = false;
    Show_Message(QStringLiteral("Resequencing updated."), QString(), Msg::Information);
}

void frmGridTitle::Save_Resize()
{
    const QString userWidth = m_resize.text(QStringLiteral("user_width"));
    const double width = To_Double(userWidth);
    // Tested again because a width refused on leaving the box stays in it and could still reach
    // the save. Anything above 0 up to 50 passes, so 0.5 and 50 are taken while 0 and 50.5 are
    // not.
    if (width <= 0 || width > 50) {
        Show_Message(QStringLiteral("New column width must be from 1 to 50"), QString(), Msg::Critical);
        return;
    }
    Run_Procedure(QStringLiteral("system_gridtitle_resize ") + C(Grid_Key) + QStringLiteral(", ")
                      + C(m_resize.text(QStringLiteral("column_name"))) + QStringLiteral(", ")
                      + SQL_Value(userWidth, TypeCode::N) + QStringLiteral(", ")
                      + C(signedOnUserId()),
                  true);
    // Empties the boxes, unlocks the tabs and drops the unsaved mark; Grid_Key stays for the next
    // column.
    cmdClear();
}

// An empty box is let through so the user can leave it without giving a width. Text that is no
// number is caught before the conversion, and the range is the one Save_Resize applies, so the two
// must change together.
void frmGridTitle::txtUserWidth_Change()
{
    const QString text = txtUserWidth->text().trimmed();
    if (text.isEmpty())
        return;
    if (!numberText(text).has_value()) {
        sayBadFigureAndKeepIt(txtUserWidth, QStringLiteral("New column width must be from 1 to 50"));
        return;
    }
    const double width = To_Double(text);
    if (width <= 0 || width > 50)
        refuseAt(txtUserWidth, QStringLiteral("New column width must be from 1 to 50"), Msg::Critical);
}

} // namespace wms

#include "moc_frmGridTitle.cpp"

// The line grids of the document screens against the real database: a
// document loaded through the screen's own way in (its key typed into the key
// box and Enter) shows every line and every value its line answer holds, in
// a grid whose layout has a column for each; no value is written past the
// grid's end (the grid kit counts such values) and nothing is said. Each
// screen loads a demo document and, where the test can make one, one of many
// lines.
#include "core/ControlText.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/FormRouting.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace {

// A document screen with a line grid: the option and form that open it, the
// boxes filled first ("cboClient=ACME"), its key box, the page that shows the
// lines when they have one ("tabOption=SODETAIL": the tab of that key) and
// the line grid, the line call the screen fills the grid from (%1 the key
// box's text once loaded), how many lines a document has, and documents to
// load: a demo key, and an administrator's script making a document of many
// lines whose key the last query answers (none: the demo document only).
struct LineGridScreen
{
    const char *option;
    const char *form;
    const char *before;
    const char *keyBox;
    const char *page;
    const char *grid;
    const char *lineCall;
    const char *lineCount;
    const char *demoKeyQuery;
    const char *manyLines;
    const char *manyLinesKeyQuery;
};

std::ostream &operator<<(std::ostream &out, const LineGridScreen &row) { return out << row.form; }

constexpr int kManyLines = 30;

const std::vector<LineGridScreen> &lineGridScreens()
{
    static const std::vector<LineGridScreen> rows = {
        {"mnuEditPO", "frmPOEntry", "cboClient=ACME", "cboOrder", "", "grdOrder",
         "get_po_detail N'POENTRY', N'ACME', N'%1'",
         "select count(*) from purchase_order_line where client = 'ACME' and po_no = '%1'",
         "select 'PO-1001'",
         // Every column of the line answer holds something.
         "insert into purchase_order (client, po_no, supplier, status, transport_mode, remarks) "
         "values ('ACME', 'PO-MANY', 'SUNFOODS', 'DATA ENTRY', 'SEA', 'Many lines');"
         "insert into purchase_order_line (client, po_no, line_no, item_no, owner, uom, qty_ordered, qty_received, "
         "  grade, lot_no, batch_no, expiry_date, prod_date, currency, unit_cost, status, req_delivery, item_size, "
         "  item_color, item_class, item_width, item_depth, item_height, item_weight, line_remark, udf1, udf2, udf3, "
         "  udf4, udf5, whole_uom, whole_qty) "
         "select 'ACME', 'PO-MANY', n, 'CEREAL-500', 'ACME', 'CTN', 10 + n, n % 3, 'A', 'LOT' || n, 'B' || n, "
         "  date '2028-01-01' + n, date '2026-01-01' + n, 'SGD', 1.25 * n, 'DATA ENTRY', date '2027-02-01' + n, "
         "  'L', 'RED', 'C1', 10.5, 20.5, 30.5, 1.5 + n, 'Remark ' || n, 'U1-' || n, 'U2-' || n, 'U3-' || n, "
         "  'U4-' || n, 'U5-' || n, 'CTN', n "
         "from generate_series(1, 30) n",
         "select 'PO-MANY'"},
        {"mnuDebitNote", "frmK7VNoteDebit", "cboCompany=VANTREL", "cboDebitNote", "", "Grid",
         "acc_debit_note_detail_get N'VANTREL', N'%1'",
         "select count(*) from acc_debit_note_line where company = 'VANTREL' and debit_note = '%1'",
         "select debit_note from acc_debit_note where company = 'VANTREL' and remark = 'Demo: fee in advance'",
         "do $$ declare r record; v_no text; begin"
         "  perform set_config('wms.user_id', 'ADMIN', true);"
         "  select * into r from acc_debit_note_master_update('VANTREL', null, 'MANY-LINES', date '2027-02-01', null,"
         "    'ACME', 'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',"
         "    'Accounts payable desk', 5, 'SGD', '30D', null, 9, null, null, null, 'Test: many lines', 'ADMIN', '', '');"
         "  if r.\"SQLstatus\" <> 0 then raise exception 'note: %', r.sqlmsg; end if;"
         "  v_no := r.debit_note;"
         "  for n in 1..30 loop"
         "    select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'ADHOC-LABEL',"
         "      'Labelling ' || n, 'REF-' || n, 'CTN', 0.35, 10 + n, 9, null, 'ADMIN');"
         "    if r.\"SQLstatus\" <> 0 then raise exception 'line: %', r.sqlmsg; end if;"
         "  end loop;"
         "  select * into r from acc_debit_note_close('VANTREL', v_no, 'ADMIN');"
         "  if r.\"SQLstatus\" <> 0 then raise exception 'posting: %', r.sqlmsg; end if;"
         "end $$",
         "select debit_note from acc_debit_note where company = 'VANTREL' and remark = 'Test: many lines'"},
        {"mnuCreditNote", "frmK7VNoteCredit", "cboCompany=VANTREL", "cboCreditNote", "", "Grid",
         "acc_credit_note_detail_get N'VANTREL', N'%1'",
         "select count(*) from acc_credit_note_line where company = 'VANTREL' and credit_note = '%1'",
         "select credit_note from acc_credit_note where company = 'VANTREL' and remark = 'Demo: 20 cartons labelled twice'",
         // The debit note of many lines first (as above), then one credited line each.
         "do $$ declare r record; v_dn text; v_cn text; begin"
         "  perform set_config('wms.user_id', 'ADMIN', true);"
         "  select * into r from acc_debit_note_master_update('VANTREL', null, 'MANY-CREDIT', date '2027-02-01', null,"
         "    'ACME', 'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',"
         "    'Accounts payable desk', 0, 'SGD', '30D', null, 9, null, null, null, 'Test: to credit', 'ADMIN', '', '');"
         "  if r.\"SQLstatus\" <> 0 then raise exception 'note: %', r.sqlmsg; end if;"
         "  v_dn := r.debit_note;"
         "  for n in 1..30 loop"
         "    select * into r from acc_debit_note_detail_update('VANTREL', v_dn, null, 'STANDARD', 'ADHOC-LABEL',"
         "      'Labelling ' || n, 'REF-' || n, 'CTN', 0.35, 10 + n, 9, null, 'ADMIN');"
         "    if r.\"SQLstatus\" <> 0 then raise exception 'line: %', r.sqlmsg; end if;"
         "  end loop;"
         "  select * into r from acc_debit_note_close('VANTREL', v_dn, 'ADMIN');"
         "  if r.\"SQLstatus\" <> 0 then raise exception 'posting: %', r.sqlmsg; end if;"
         "  select * into r from acc_credit_note_update('VANTREL', null, 'CR-MANY', date '2027-02-10', null, 'ACME',"
         "    'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',"
         "    'Accounts payable desk', 'SGD', '30D', 0, 9, 0, 0, 'Test: many lines', v_dn, 'ADMIN', '', '');"
         "  if r.\"SQLstatus\" <> 0 then raise exception 'credit note: %', r.sqlmsg; end if;"
         "  v_cn := r.credit_note;"
         "  for n in 1..30 loop"
         "    select * into r from acc_credit_note_detail_update('VANTREL', v_cn, n::text, '', '', '', '', '', 0.35, 1,"
         "      9, 'ADMIN');"
         "    if r.\"SQLstatus\" <> 0 then raise exception 'credit line: %', r.sqlmsg; end if;"
         "  end loop;"
         "end $$",
         "select credit_note from acc_credit_note where company = 'VANTREL' and remark = 'Test: many lines'"},
        // The sales order lines of a delivery, as the sales order screen shows them.
        {"mnuDlvyConfirmation", "frmDeliveryConfirm", "cboClient=CORAL", "cboSalesOrder", "tabOption=SODETAIL", "grdSales",
         "get_sales_details N'CORAL', N'', N'%1', NULL, N'DELIVERYCFMSODETAIL'",
         "select count(*) from sales_order_line where client = 'CORAL' and order_no = '%1'",
         "select 'DEMO-DLV1'", nullptr, nullptr},
    };
    return rows;
}

std::string screenName(const ::testing::TestParamInfo<LineGridScreen> &info) { return info.param.form; }

class DocumentLineGridsDbTest : public SignedOnDbTest, public ::testing::WithParamInterface<LineGridScreen>
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        signOnSession(QStringLiteral("ADMIN"), QStringLiteral(WMS_SOURCE_DIR "/reports"));
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    void TearDown() override
    {
        Close_Report_Window();
        SignedOnDbTest::TearDown();
    }

    // Opens the screen, fills its first boxes, types the key and presses Enter.
    QWidget *loadByKey(const LineGridScreen &row, const QString &key)
    {
        QWidget *form = Open_Screen(QString::fromLatin1(row.form), QString::fromLatin1(row.option), QStringLiteral("Test"));
        QCoreApplication::processEvents();
        EXPECT_NE(form, nullptr) << row.form;
        if (!form)
            return nullptr;
        for (const QString &pair : QString::fromLatin1(row.before).split(u';', Qt::SkipEmptyParts)) {
            auto *first = form->findChild<QWidget *>(pair.section(u'=', 0, 0));
            EXPECT_NE(first, nullptr) << pair.toStdString();
            if (first)
                setControlText(first, pair.section(u'=', 1));
        }
        auto *box = form->findChild<QComboBox *>(QLatin1String(row.keyBox));
        EXPECT_TRUE(box && box->lineEdit()) << row.keyBox;
        if (!box || !box->lineEdit())
            return nullptr;
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), key);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        if (const QString page = QString::fromLatin1(row.page); !page.isEmpty()) {
            auto *tabs = form->findChild<QTabBar *>(page.section(u'=', 0, 0));
            EXPECT_NE(tabs, nullptr) << row.page;
            if (tabs)
                tabs->setCurrentIndex(tabIndexOfKey(tabs, page.section(u'=', 1)));
            QCoreApplication::processEvents();
        }
        return form;
    }

    // Every line of the document in the grid, every value of its line
    // answer in its cell, nothing written past the grid's end, nothing said.
    void expectEveryLineShown(const LineGridScreen &row, const QString &key, int atLeast)
    {
        SCOPED_TRACE(key.toStdString());
        messages.clear();
        const qint64 droppedBefore = FlexGridModel::droppedCells();
        QPointer<QWidget> form = loadByKey(row, key);
        ASSERT_FALSE(form.isNull());
        auto *box = form->findChild<QComboBox *>(QLatin1String(row.keyBox));
        const QString loaded = box->currentText().trimmed();
        const int lines = scalar(QString::fromLatin1(row.lineCount).arg(loaded)).toInt();
        ASSERT_GE(lines, atLeast) << "key box shows " << loaded.toStdString();
        auto *grid = form->findChild<FlexGrid *>(QLatin1String(row.grid));
        ASSERT_NE(grid, nullptr) << row.grid;
        EXPECT_EQ(FlexGridModel::droppedCells() - droppedBefore, 0) << "values written outside " << row.grid;
        EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'|').toStdString();

        const auto answer = ExecuteSQL(QString::fromLatin1(row.lineCall).arg(loaded));
        ASSERT_TRUE(answer.has_value());
        ASSERT_EQ(answer->rowCount(), lines);
        ASSERT_EQ(grid->Rows(), 1 + lines) << "a row for every line";
        // (A last column naming the row's currency, past the grid's columns,
        // is read for the decimals the amounts show, not shown itself.)
        int shown = answer->columnCount();
        if (shown > grid->Cols() && answer->columns().at(shown - 1) == u"currency")
            --shown;
        EXPECT_GE(grid->Cols(), shown) << "a column for every value of the line answer";
        QStringList missing;
        for (int r = 0; r < answer->rowCount(); ++r)
            for (int c = 0; c < shown; ++c)
                if (!gridCellText(answer->value(r, c)).isEmpty() && grid->TextMatrix(r + 1, c).isEmpty())
                    missing << QStringLiteral("line %1 %2").arg(r + 1).arg(answer->columns().at(c));
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u", ").toStdString();
        EXPECT_EQ(grid->TextMatrix(lines, 0), answer->text(lines - 1, 0)) << "the last line in the last row";
        for (int c = 0; c < answer->columnCount() && c < grid->Cols(); ++c)
            EXPECT_FALSE(grid->TextMatrix(0, c).trimmed().isEmpty()) << "column " << c << " has a title";
        form->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(DocumentLineGridsDbTest, ADemoDocumentAndOneOfManyLinesShowEveryValueOfEveryLine)
{
    const LineGridScreen row = GetParam();
    ASSERT_TRUE(ScreenRegistry::instance().contains(QString::fromLatin1(row.form)));
    const QString demoKey = scalar(QString::fromLatin1(row.demoKeyQuery));
    ASSERT_FALSE(demoKey.isEmpty()) << "the demo document of " << row.form;
    expectEveryLineShown(row, demoKey, 1);
    if (!row.manyLines)
        return;

    ASSERT_TRUE(testDb->adminExec(QString::fromLatin1(row.manyLines)));
    const QString manyKey = scalar(QString::fromLatin1(row.manyLinesKeyQuery));
    ASSERT_FALSE(manyKey.isEmpty());
    expectEveryLineShown(row, manyKey, kManyLines);
}

// With the user's own order of the line grid's columns (the layout's movable
// columns reversed), the grid shows the titles in that order and under each
// title the value of the line answer's column that the title belongs to
// (the layout's col_no); the line's key stays the grid's first column, which
// a click on the line reads.
TEST_P(DocumentLineGridsDbTest, AUsersOwnColumnOrderShowsEveryValueUnderItsOwnTitle)
{
    const LineGridScreen row = GetParam();
    const QString demoKey = scalar(QString::fromLatin1(row.demoKeyQuery));
    ASSERT_FALSE(demoKey.isEmpty());
    // The grid key from a first load (the grid names it in its tool tip).
    QString gridKey;
    {
        QPointer<QWidget> form = loadByKey(row, demoKey);
        ASSERT_FALSE(form.isNull());
        auto *grid = form->findChild<FlexGrid *>(QLatin1String(row.grid));
        ASSERT_NE(grid, nullptr);
        gridKey = grid->toolTip().section(QStringLiteral("(Grid Key: "), 1).chopped(1);
        form->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_FALSE(gridKey.isEmpty());
    ASSERT_TRUE(testDb->adminExec(
        QStringLiteral("insert into user_grid_title (user_id, grid_key, col_title, col_seq) "
                       "select 'ADMIN', m.grid_key, m.col_title, p.col_no + 1 "
                       "from (select grid_key, col_title, row_number() over (order by col_no) n from grid_title "
                       "      where grid_key = '%1' and fixed_flag <> 'Y') m "
                       "join (select col_no, row_number() over (order by col_no desc) n from grid_title "
                       "      where grid_key = '%1' and fixed_flag <> 'Y') p on p.n = m.n")
            .arg(gridKey)));
    // The order the user keeps, as the layout answers it, and each title's own column.
    const auto layout = ExecuteSQL(QStringLiteral("system_gridtitle_get N'%1'").arg(gridKey));
    ASSERT_TRUE(layout.has_value());
    const auto own = testDb->adminQuery(
        QStringLiteral("select col_title, (row_number() over (order by col_no) - 1)::int from grid_title "
                       "where grid_key = '%1' order by col_no").arg(gridKey));
    ASSERT_TRUE(own.has_value());
    QStringList ownTitles;
    for (int c = 0; c < own->rowCount(); ++c)
        ownTitles << own->text(c, 0).trimmed();
    QList<int> userCols; // grid column of each title in the user's order
    QStringList userTitles;
    for (int r = 0; r < layout->rowCount(); ++r) {
        const int colNo = layout->value(r, u"col_no").toInt();
        const auto at = testDb->adminQuery(QStringLiteral("select count(*)::int from grid_title where grid_key = '%1' "
                                                          "and col_no < %2").arg(gridKey).arg(colNo));
        ASSERT_TRUE(at.has_value());
        userCols << at->value(0, 0).toInt();
        userTitles << layout->text(r, u"col_title").trimmed();
    }
    ASSERT_NE(userTitles, ownTitles) << "the user's order differs from the layout's";

    QPointer<QWidget> form = loadByKey(row, demoKey);
    ASSERT_FALSE(form.isNull());
    auto *grid = form->findChild<FlexGrid *>(QLatin1String(row.grid));
    ASSERT_NE(grid, nullptr);
    auto *box = form->findChild<QComboBox *>(QLatin1String(row.keyBox));
    const QString loaded = box->currentText().trimmed();
    const auto answer = ExecuteSQL(QString::fromLatin1(row.lineCall).arg(loaded));
    ASSERT_TRUE(answer.has_value());
    ASSERT_GE(answer->rowCount(), 1);
    ASSERT_EQ(grid->Rows(), 1 + answer->rowCount());

    // What the view shows, left to right, against what belongs there.
    QStringList titlesWanted;
    QList<int> colsShown;
    for (int i = 0; i < userCols.size(); ++i) {
        if (grid->ColWidth(userCols.at(i)) == 0)
            continue; // a hidden column shows nothing
        titlesWanted << userTitles.at(i);
        colsShown << userCols.at(i);
    }
    EXPECT_EQ(shownRow(grid, 0), titlesWanted);
    QStringList misplaced;
    for (int r = 0; r < answer->rowCount(); ++r) {
        const QStringList shown = shownRow(grid, r + 1);
        for (int i = 0; i < colsShown.size() && i < shown.size(); ++i) {
            const int c = colsShown.at(i);
            if (c >= answer->columnCount())
                continue;
            // A number may show at its column's scale (36.00 for 36).
            const auto shownNumber = Decimal::fromPlainText(shown.at(i));
            const auto answerNumber = Decimal::fromValue(answer->value(r, c));
            if (shownNumber && answerNumber ? *shownNumber != *answerNumber
                                            : shown.at(i) != gridCellText(answer->value(r, c)))
                misplaced << QStringLiteral("line %1 under %2: %3, not %4")
                                 .arg(r + 1)
                                 .arg(titlesWanted.at(i), shown.at(i), gridCellText(answer->value(r, c)));
        }
    }
    EXPECT_TRUE(misplaced.isEmpty()) << misplaced.join(u", ").toStdString();
    // The first column of the line answer (the line's key) is still what a
    // click on the row reads, wherever its title shows.
    EXPECT_EQ(grid->TextMatrix(answer->rowCount(), 0), answer->text(answer->rowCount() - 1, 0));
    form->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Screens, DocumentLineGridsDbTest, ::testing::ValuesIn(lineGridScreens()), screenName);

} // namespace

// Every box of a document's line page is the line's: a value typed into any
// box a clicked line writes (the quantities a screen loads and saves by hand
// as well as its bound boxes) is asked about before a click on another line,
// Clear or Return drops it. Each screen loads a demo document of two lines
// or more through its own key box; the boxes are found from the screen.
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"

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

// A document screen with a page of line boxes: the option and form that open
// it, the boxes filled first, its key box, the query naming a document of
// two lines or more, the tab bar and the text of the tab of its lines, the
// list of lines, the box of the line's number (blank for a new line) and the
// line's quantity box.
struct LinePageScreen
{
    const char *option;
    const char *form;
    const char *before;
    const char *keyBox;
    const char *keyQuery;
    const char *tabText;
    const char *grid;
    const char *lineKey;
    const char *quantity;
};

std::ostream &operator<<(std::ostream &out, const LinePageScreen &row) { return out << row.form; }

const std::vector<LinePageScreen> &linePageScreens()
{
    static const std::vector<LinePageScreen> rows = {
        {"mnuIncoming", "frmReceipt", "cboClient=ACME", "cboReceiptNo",
         "select receipt_no from receipt_detail where client = 'ACME' and receipt_no = 'RC00000001' "
         "group by receipt_no having count(*) >= 2",
         "Receipt Details", "Grid", "txtLineNo", "txtQty2"},
        {"mnuEditSO", "frmSOEntry", "cboClient=ACME", "cboOrder",
         "select m.order_no from sales_order_master m join sales_order_line l on l.client = m.client "
         "and l.order_no = m.order_no where m.client = 'ACME' and m.status in ('DATA ENTRY', 'OPEN', 'NEW') "
         "group by m.order_no having count(*) >= 2 order by m.order_no limit 1",
         "Order Details", "grdSales", "txtLineNo", "txtQty2"},
        {"mnuEditPO", "frmPOEntry", "cboClient=ACME", "cboOrder",
         "select po_no from purchase_order_line where client = 'ACME' and po_no = 'PO-1002' group by po_no "
         "having count(*) >= 2",
         "Order Detail", "grdOrder", "txtLine", "txtQty2"},
    };
    return rows;
}

std::string linePageScreenName(const ::testing::TestParamInfo<LinePageScreen> &info) { return info.param.form; }

void settleLinePage()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class LinePageEditsDbTest : public SignedOnDbTest, public ::testing::WithParamInterface<LinePageScreen>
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
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    void TearDown() override
    {
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
        if (!form.isNull())
            form->close();
        settleLinePage();
        Close_Report_Window();
        SignedOnDbTest::TearDown();
    }

    // Opens the screen, types the document's key and Return, shows the lines' page.
    void load(const LinePageScreen &row, const QString &key)
    {
        form = Open_Screen(QString::fromLatin1(row.form), QString::fromLatin1(row.option), QStringLiteral("Test"));
        settleLinePage();
        ASSERT_FALSE(form.isNull()) << row.form;
        QApplication::setActiveWindow(form->window());
        for (const QString &pair : QString::fromLatin1(row.before).split(u';', Qt::SkipEmptyParts)) {
            auto *first = form->findChild<QWidget *>(pair.section(u'=', 0, 0));
            ASSERT_NE(first, nullptr) << pair.toStdString();
            setControlText(first, pair.section(u'=', 1));
        }
        auto *box = form->findChild<QComboBox *>(QLatin1String(row.keyBox));
        ASSERT_TRUE(box && box->lineEdit()) << row.keyBox;
        box->setFocus(Qt::OtherFocusReason);
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), key);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settleLinePage();
        ASSERT_FALSE(form.isNull());
        for (QTabBar *tabs : form->findChildren<QTabBar *>())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == QLatin1String(row.tabText)) {
                    tabs->setCurrentIndex(i);
                    settleLinePage();
                }
    }

    void clickRow(FlexGrid *grid, int row)
    {
        grid->scrollTo(grid->model()->index(row - 1, 0));
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        settleLinePage();
    }

    int asked(const char *question) const { return messages.texts().filter(QString::fromLatin1(question)).size(); }

    QPointer<QWidget> form;
};

// Line 1 clicked; every text or number box of the line page that the click
// writes, typed over in its turn, is an edit of the line: a click on line 2,
// Clear (F6) and Return (F12) each ask first, No keeps what was typed; a
// click on line 1 answered Yes shows the line again.
TEST_P(LinePageEditsDbTest, EveryBoxOfTheLineTypedOverIsAskedAboutBeforeItIsDropped)
{
    const LinePageScreen row = GetParam();
    const QString key = scalar(QString::fromLatin1(row.keyQuery));
    ASSERT_FALSE(key.isEmpty()) << "no demo document of two lines: " << row.keyQuery;
    ASSERT_NO_FATAL_FAILURE(load(row, key));
    QPointer<FlexGrid> grid = form->findChild<FlexGrid *>(QLatin1String(row.grid));
    ASSERT_FALSE(grid.isNull()) << row.grid;
    ASSERT_GE(grid->Rows(), 3) << "lines shown of " << key.toStdString() << ": " << boxes().toStdString();
    QWidget *lineBoxes = grid->rowBoxes() ? grid->rowBoxes() : grid->parentWidget();
    ASSERT_NE(lineBoxes, nullptr);

    messages.clear();
    clickRow(grid, 1);
    ASSERT_FALSE(form.isNull());
    // The boxes a click on a line writes: emptied, the click again fills them.
    QList<QPointer<QLineEdit>> written;
    {
        QList<QPair<QPointer<QLineEdit>, QString>> filled;
        for (QLineEdit *box : lineBoxes->findChildren<QLineEdit *>())
            if (!qobject_cast<QComboBox *>(box->parentWidget()) && box->isVisible() && box->isEnabled()
                && !box->isReadOnly() && !isControlLocked(box) && !box->text().trimmed().isEmpty())
                filled.append({box, box->text()});
        for (const auto &f : filled)
            f.first->setText(QString());
        formFieldsSettled(form);
        clickRow(grid, 1);
        ASSERT_FALSE(form.isNull());
        for (const auto &f : filled)
            if (f.first && !f.first->text().isEmpty() && f.first->text() == f.second)
                written << f.first;
    }
    ASSERT_FALSE(written.isEmpty()) << "no box of the line page is written by a click on a line";
    // The boxes the line shows empty (a whole quantity the line has none of) are the line's too.
    for (QLineEdit *box : lineBoxes->findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(box->parentWidget()) && box->isVisible() && box->isEnabled() && !box->isReadOnly()
            && !isControlLocked(box) && !isTypedCodeBox(box) && box->text().trimmed().isEmpty())
            written << box;
    ASSERT_FALSE(hasUnsavedEdits(form)) << "a line loaded holds no edit";

    QStringList checked;
    for (const QPointer<QLineEdit> &box : written) {
        if (form.isNull() || grid.isNull())
            break;
        if (box.isNull() || !box->isVisible() || !box->isEnabled())
            continue;
        const std::string name = box->objectName().toStdString();
        SCOPED_TRACE(name);
        box->setFocus(Qt::OtherFocusReason);
        settleLinePage();
        if (box.isNull() || !box->hasFocus())
            continue;
        const QString was = box->text();
        // A figure (a quantity) is typed over with another figure.
        // (An empty box takes a figure: a whole quantity the line has none of.)
        const bool figure = takesNumbersOnly(box) || Decimal::fromTyped(was).has_value();
        const QDate wasDate = figure ? QDate() : boxDate(was);
        box->selectAll();
        if (figure)
            QTest::keyClicks(box, Decimal::typed(was) == Decimal::typed(QStringLiteral("7")) ? QStringLiteral("8")
                                                                                        : QStringLiteral("7"));
        else if (wasDate.isValid())
            QTest::keyClicks(box, shortDateText(wasDate.addDays(1)));
        else {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, QStringLiteral("Z"));
        }
        settleLinePage();
        ASSERT_FALSE(form.isNull());
        if (box.isNull() || box->text() == was)
            continue; // the box took nothing typed (full, or a list it keeps)
        const QString typed = box->text();
        checked << box->objectName();
        // A figure shows to its decimals once its box is left.
        const auto holdsTyped = [&box, &typed, figure] {
            return figure ? Decimal::typed(box->text()) == Decimal::typed(typed) : box->text() == typed;
        };
        EXPECT_TRUE(editedFields(form).contains(box.data())) << "typed into, yet no edit of the line";

        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::No);
        clickRow(grid, 2);
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(asked("Changes may be lost when cleared. Proceed?"), 1) << "a click on line 2: " << boxes().toStdString();
        ASSERT_FALSE(box.isNull());
        EXPECT_TRUE(holdsTyped()) << "No to the click's question kept nothing: " << box->text().toStdString();

        for (const auto &[button, question] : {std::pair{"cmdClear", "Changes may be lost when cleared. Proceed?"},
                                               std::pair{"cmdBack", "Changes may be lost when closed. Proceed?"}}) {
            messages.clear();
            frame->pressButton(QString::fromLatin1(button));
            settleLinePage();
            ASSERT_FALSE(form.isNull()) << button << " closed the screen over what was typed";
            EXPECT_EQ(asked(question), 1) << button << ": " << boxes().toStdString();
            ASSERT_FALSE(box.isNull());
            EXPECT_TRUE(holdsTyped()) << "No to " << button << "'s question kept nothing: " << box->text().toStdString();
        }

        messages.clear();
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
        clickRow(grid, 1);
        ASSERT_FALSE(form.isNull());
        messages.answerByText(QStringLiteral("Changes may be lost"));
        ASSERT_FALSE(box.isNull());
        EXPECT_FALSE(editedFields(form).contains(box.data())) << "Yes left the dropped edit standing";
    }
    EXPECT_FALSE(checked.isEmpty()) << "no box of the line took typing";
    if (qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << row.form << ": " << checked.join(u' ').toStdString() << std::endl;
}

// Line 2 clicked and saved as it stands, F10 pressed from its quantity box:
// a new line in the boxes after the save has a blank quantity (not 0), and
// Delete (F9) on a new line removes nothing and asks the user to choose the
// line from the list (a question of what to do, never a refusal of a number
// the user cannot type).
TEST_P(LinePageEditsDbTest, ANewLineAfterASaveHasABlankQuantityAndDeleteAsksForALine)
{
    const LinePageScreen row = GetParam();
    const QString key = scalar(QString::fromLatin1(row.keyQuery));
    ASSERT_FALSE(key.isEmpty()) << "no demo document of two lines: " << row.keyQuery;
    ASSERT_NO_FATAL_FAILURE(load(row, key));
    QPointer<FlexGrid> grid = form->findChild<FlexGrid *>(QLatin1String(row.grid));
    QPointer<QLineEdit> lineKey = form->findChild<QLineEdit *>(QLatin1String(row.lineKey));
    QPointer<QLineEdit> quantity = form->findChild<QLineEdit *>(QLatin1String(row.quantity));
    ASSERT_TRUE(grid && lineKey && quantity) << row.grid << " " << row.lineKey << " " << row.quantity;
    ASSERT_GE(grid->Rows(), 3) << boxes().toStdString();

    clickRow(grid, 2);
    ASSERT_FALSE(form.isNull());
    ASSERT_FALSE(lineKey->text().trimmed().isEmpty()) << "a click on line 2 shows no line";
    const int lines = grid->Rows();
    quantity->setFocus(Qt::OtherFocusReason);
    settleLinePage();
    ASSERT_TRUE(quantity && quantity->hasFocus());
    messages.clear();
    messages.answerByText(QStringLiteral("Required Qty"), Msg::Yes);
    frame->pressButton(QStringLiteral("cmdSave"));
    settleLinePage();
    messages.answerByText(QStringLiteral("Required Qty"));
    ASSERT_FALSE(form.isNull() || grid.isNull() || lineKey.isNull() || quantity.isNull());
    ASSERT_EQ(grid->Rows(), lines) << "the save of a line as it stood: " << messages.texts().join(u'|').toStdString();
    if (lineKey->text().trimmed().isEmpty()) {
        EXPECT_EQ(quantity->text(), QString()) << "a new line's quantity";
    } else {
        // The save left its line shown: Clear brings a new line.
        messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
        frame->pressButton(QStringLiteral("cmdClear"));
        settleLinePage();
        messages.answerByText(QStringLiteral("Changes may be lost"));
        ASSERT_FALSE(form.isNull() || grid.isNull() || lineKey.isNull());
        if (!lineKey->text().trimmed().isEmpty() || grid->Rows() != lines)
            return; // Clear leaves no new line of this document to try Delete on
    }

    messages.clear();
    frame->pressButton(QStringLiteral("cmdDelete"));
    settleLinePage();
    ASSERT_FALSE(form.isNull() || grid.isNull());
    EXPECT_EQ(grid->Rows(), lines) << "Delete on a new line removed a line";
    ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("select"), Qt::CaseInsensitive))
        << "Delete on a new line says: " << messages.texts().first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, LinePageEditsDbTest, ::testing::ValuesIn(linePageScreens()), linePageScreenName);

} // namespace

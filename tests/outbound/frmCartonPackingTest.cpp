// The carton sorting dialog over scripted answers: moving cartons between
// the lists, cartons that lie on the destination pallet, and "Process" with
// its calls in one transaction.
#include "outbound/frmCartonPacking.h"
#include "outbound/DespatchRepackPage.h"
#include "outbound/frmDeliveryOrder.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/GridLayoutAnswer.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The dialog runs against a recording database: a test queues the carton lists and statuses,
// clicks through the handlers, then reads back the grids, the recorded calls and the transaction
// log. Answers have to be queued before the step that asks for them. Moves between the lists live
// in the grids alone until Process sends them. The last test starts from the despatch screen
// instead and looks at the dialog from inside its modal run.
const QStringList kCartonColumns = {"carton_no", "qty", "on_pallet"};

// The fixture fills the boxes the dialog works from and leaves the lists to each test, which
// passes its own cartons to open().
class frmCartonPackingTest : public RecordedFormTest<frmCartonPacking>
{
protected:
    void SetUp() override
    {
        signOn(30);
        makeForm();
    }
    // Replaces the form with a fresh one, so a test can call it again for each of its cases.
    void makeForm()
    {
        answerGridLayout(db, 3);
        form = std::make_unique<frmCartonPacking>();
        ctl<QLineEdit>(form, "txtClient")->setText(QStringLiteral("CORAL"));
        ctl<QLineEdit>(form, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        ctl<QLineEdit>(form, "txtSourcePallet")->setText(QStringLiteral("P1"));
        // The source pallet carries two values: its number as text and 4711 in the tag. The repack
        // call is later checked for the tag, the carton moves for the text.
        setTag(ctl<QLineEdit>(form, "txtSourcePallet"), QStringLiteral("4711"));
        ctl<QLineEdit>(form, "txtDestPallet")->setText(QStringLiteral("P2"));
    }
    // Shows the dialog's lists: the source pallet's cartons, then the destination's.
    void open(const QList<QVariantList> &source, const QList<QVariantList> &dest)
    {
        // Both lists come from the same procedure, so the order of these two answers decides which
        // one is the source list.
        db.answer("product_serial_pallet_carton_get", kCartonColumns, source);
        db.answer("product_serial_pallet_carton_get", kCartonColumns, dest);
        form->Load();
        form->show();
        QCoreApplication::processEvents();
        form->activateWindow();
        // The activation event is sent by hand, so the test does not depend on the window system
        // really giving the dialog the focus.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        // Calls made while loading are forgotten here, so later checks see only what the test
        // itself causes.
        db.clearCalls();
    }
    // Gives one "carton:quantity:flag" text per carton, such as "CT1:12:Y". Row 0 is the heading,
    // so reading starts at 1 and an empty list gives no entries.
    static QStringList cartons(FlexGrid *g)
    {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 0) + u':' + g->TextMatrix(r, 1) + u':' + g->TextMatrix(r, 2);
        return out;
    }
};

TEST_F(frmCartonPackingTest, CartonsMoveBetweenTheListsAndBack)
{
    open({{"CT1", 12, "Y"}, {"CT2", 8, "Y"}}, {{"CT9", 5, "Y"}});
    ASSERT_EQ(cartons(ctl<FlexGrid>(form, "grdSource")), (QStringList{"CT1:12:Y", "CT2:8:Y"}));
    ctl<FlexGrid>(form, "grdSource")->setRow(1);
    form->grdSource_Click();
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdSource")), (QStringList{"CT2:8:Y"}));
    // The moved carton goes to the end with flag N, which sets it apart from CT9, which was on the
    // pallet from the start.
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")), (QStringList{"CT9:5:Y", "CT1:12:N"}));

    // Back again: it can be moved once more.
    ctl<FlexGrid>(form, "grdDestination")->setRow(2);
    form->grdDestination_Click();
    // A returned carton is added at the end, not at its old place, and its flag is blank instead
    // of Y.
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdSource")), (QStringList{"CT2:8:Y", "CT1:12:"}));
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")), (QStringList{"CT9:5:Y"}));

    // A carton that lies on the destination pallet stays, with a message.
    ctl<FlexGrid>(form, "grdDestination")->setRow(1);
    // CT9 still has flag Y from loading, so the click is refused and the row stays.
    form->grdDestination_Click();
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")), (QStringList{"CT9:5:Y"}));
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Carton originally on pallet. Cannot be unselect.")));
    EXPECT_TRUE(db.calls().isEmpty()) << "nothing is written before Process";
}

TEST_F(frmCartonPackingTest, TheOnlyCartonLeavesAnEmptyList)
{
    open({{"CT1", 3, "Y"}}, {});
    ctl<FlexGrid>(form, "grdSource")->setRow(1);
    form->grdSource_Click();
    // One row means only the heading is left. The second click then has no carton to take and must
    // not add anything to the destination.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSource")->Rows(), 1);
    form->grdSource_Click();
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")), (QStringList{"CT1:3:N"}));
}

// The repack moves the exact sum of the cartons moved: a carton of a unit
// that takes decimals keeps its fraction.
TEST_F(frmCartonPackingTest, ProcessRecordsEveryMoveAndOneRepackInOneTransaction)
{
    const struct
    {
        // Quantities come as numbers and as decimal text. The last pair shows why the sum must be
        // exact: 0.1 + 0.2 in binary floating point gives 0.30000000000000004, not the 0.3
        // expected in the call.
        QVariant first, second;
        const char *shown, *moved;
    } cases[] = {{12, 8, "CT1:12:N", "20"}, {"2.5", "0.25", "CT1:2.5:N", "2.75"}, {"0.1", "0.2", "CT1:0.1:N", "0.3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moved);
        // Answers left over from the case before would otherwise be served to this one.
        db.clearAnswers();
        makeForm();
        open({{"CT1", c.first, "Y"}, {"CT2", c.second, "Y"}}, {{"CT9", 5, "Y"}});
        for (int i = 0; i < 2; ++i) {
            // Row 1 is right both times: once CT1 has left, CT2 moves up into its place.
            ctl<FlexGrid>(form, "grdSource")->setRow(1);
            form->grdSource_Click();
        }
        // Index 0 is CT9, which was there already, so index 1 is the first carton moved.
        EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")).value(1), QString::fromLatin1(c.shown));
        db.answerStatus("despatch_carton_pallet_update", 0, "");
        db.answerStatus("update_despatch_repack", 0, "");
        // The log keeps growing over the cases, so its length is noted and only the entries after
        // it are compared.
        const qsizetype logged = db.transactionLog().size();
        form->cmdProcess_Click();
        const QStringList moves = db.callsTo("despatch_carton_pallet_update");
        ASSERT_EQ(moves.size(), 2);
        EXPECT_TRUE(moves[0].simplified().endsWith("N'CLERK1', N'CORAL', N'SO1', N'P1', N'P2', N'CT1'")) << moves[0].toStdString();
        EXPECT_TRUE(moves[1].simplified().endsWith("N'CT2'"));
        const QStringList repack = db.callsTo("update_despatch_repack");
        ASSERT_EQ(repack.size(), 1);
        // CT9's 5 units are left out of the quantity: 12 and 8 moved give 20, not 25.
        EXPECT_TRUE(repack[0].simplified().endsWith(QStringLiteral("N'CORAL', N'SO1', 4711, N'P20', %1, N'CLERK1'").arg(QString::fromLatin1(c.moved))))
            << repack[0].toStdString();
        // A single begin and commit around two moves and a repack shows that they are stored
        // together or not at all.
        EXPECT_EQ(db.transactionLog().mid(logged), (QStringList{"begin", "commit"}));
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(frmCartonPackingTest, ARefusalUndoesEveryMoveAndKeepsTheDialog)
{
    open({{"CT1", 12, "Y"}, {"CT2", 8, "Y"}}, {});
    for (int i = 0; i < 2; ++i) {
        ctl<FlexGrid>(form, "grdSource")->setRow(1);
        form->grdSource_Click();
    }
    db.answerStatus("despatch_carton_pallet_update", 0, "");
    // The statuses are used in order: the first move succeeds, the second is refused with -1. The
    // rollback therefore has a finished move to undo.
    db.answerStatus("despatch_carton_pallet_update", -1, "Error! Carton CT2 of sales order SO1 is not on pallet P1.");
    form->cmdProcess_Click();
    // The repack comes after the moves, so a refused move ends the run before it is sent.
    EXPECT_TRUE(db.callsTo("update_despatch_repack").isEmpty());
    EXPECT_EQ(db.transactionLog(), (QStringList{"begin", "rollback"}));
    EXPECT_TRUE(messages.texts().join(u'|').contains("is not on pallet P1")) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cartons(ctl<FlexGrid>(form, "grdDestination")).size(), 2) << "the moves stay in the list";
}

// Two separate conditions are covered: an empty destination list keeps the dialog open, while a
// list without moved units closes it with no repack. The carton of 0 units is still moved, but the
// sum of 0 leaves nothing to repack.
TEST_F(frmCartonPackingTest, ProcessWithoutAMoveWritesNoRepack)
{
    struct Case
    {
        const char *what;
        QList<QVariantList> source, dest;
        int moves;
        bool closes;
    };
    const Case cases[] = {
        {"empty destination: nothing, stays open", {}, {}, 0, false},
        {"only cartons of the pallet: nothing written, closes", {}, {{"CT9", 5, "Y"}}, 0, true},
        {"moved cartons of 0 units: moves, no repack", {{"CT1", 0, "Y"}}, {}, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        form = std::make_unique<frmCartonPacking>();
        ctl<QLineEdit>(form, "txtClient")->setText(QStringLiteral("CORAL"));
        ctl<QLineEdit>(form, "txtSalesOrder")->setText(QStringLiteral("SO1"));
        ctl<QLineEdit>(form, "txtSourcePallet")->setText(QStringLiteral("P1"));
        ctl<QLineEdit>(form, "txtDestPallet")->setText(QStringLiteral("P2"));
        // The answers of the case before are dropped before the layout and the lists are queued;
        // clearing later would remove this case's own.
        db.clearAnswers();
        answerGridLayout(db, 3);
        open(c.source, c.dest);
        if (!c.source.isEmpty()) {
            ctl<FlexGrid>(form, "grdSource")->setRow(1);
            form->grdSource_Click();
        }
        db.answerStatus("despatch_carton_pallet_update", 0, "");
        form->cmdProcess_Click();
        EXPECT_EQ(db.callsTo("despatch_carton_pallet_update").size(), c.moves);
        EXPECT_TRUE(db.callsTo("update_despatch_repack").isEmpty());
        EXPECT_EQ(form->isVisible(), !c.closes);
    }
}

TEST_F(frmCartonPackingTest, TheDespatchScreenHandsOverItsPalletsAndReloadsAfterwards)
{
    auto despatch = std::make_unique<frmDeliveryOrder>();
    ctl<LookupCombo>(despatch, "cboClient")->setCurrentText(QStringLiteral("CORAL"));
    ctl<QLineEdit>(despatch, "txtSalesOrder")->setText(QStringLiteral("SO1"));
    ctl<QLineEdit>(despatch, "txtSourcePallet")->setText(QStringLiteral("P1"));
    setTag(ctl<QLineEdit>(despatch, "txtSourcePallet"), QStringLiteral("4711"));
    ctl<QLineEdit>(despatch, "txtDestPallet")->setText(QStringLiteral("P2"));
    db.answer("product_serial_pallet_carton_get", kCartonColumns, {});
    QStringList seen;
    // The handler is set before the click, because the click returns only once the modal dialog
    // has closed. What the dialog shows has to be collected while it is open.
    handleNextModal([&](QWidget *modal) {
        if (auto *dialog = qobject_cast<frmCartonPacking *>(modal)) {
            seen << ctl<QLineEdit>(dialog, "txtClient")->text() << ctl<QLineEdit>(dialog, "txtSalesOrder")->text() << ctl<QLineEdit>(dialog, "txtSourcePallet")->text()
                 << Tag(ctl<QLineEdit>(dialog, "txtSourcePallet")) << ctl<QLineEdit>(dialog, "txtDestPallet")->text();
            dialog->reject();
        } else if (modal) {
            // Some other modal window is closed too, so the test does not hang on it; the list
            // then stays empty and the comparison below fails.
            modal->close();
        }
    });
    despatch->repackPage()->cmdRepackCarton_Click();
    EXPECT_EQ(seen, (QStringList{"CORAL", "SO1", "P1", "4711", "P2"}));
    // The dialog was rejected, yet the source pallet is cleared and the lines are read again: the
    // reload does not depend on Process having run.
    EXPECT_TRUE(ctl<QLineEdit>(despatch, "txtSourcePallet")->text().isEmpty());
    EXPECT_EQ(db.callsTo("despatch_so_get").size(), 1) << "the picked lines are read again";
    EXPECT_TRUE(db.callsTo("despatch_carton_pallet_update").isEmpty()) << "closing the dialog writes nothing";
}

} // namespace

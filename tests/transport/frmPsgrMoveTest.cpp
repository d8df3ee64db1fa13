// The passenger movement screen over the recording database: the capacity
// test before a scan (at or above the capacity nothing is sent; removals are
// never limited), the movement type sent from the menu entry whatever the
// caption, the label's colours, a speech failure said once, and the photo of
// a passenger number that is no plain file name.
#include "transport/frmPsgrMove.h"

#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the passenger movement screen by its own methods and checks the calls it sends, the
// messages it shows and the state of its controls. openTrip brings the screen to a loaded trip of
// known capacity and passenger count, and scan then adds or removes one passenger by number.
// Answers stay with the shared recording database, so tests clear them before they set up the next
// step. The last test opens the landing screen without a trip, to check what is saved for a new
// one.
const QStringList kHeaderColumns = {
    QStringLiteral("trip_no"), QStringLiteral("movement_type"), QStringLiteral("trip_date"), QStringLiteral("trip_time"),
    QStringLiteral("Status"), QStringLiteral("origin"), QStringLiteral("Destination"), QStringLiteral("VESSEL"),
    QStringLiteral("voyage"), QStringLiteral("Driver"), QStringLiteral("Remark")};
// The order must match the rows built in listPassengers, which leave the place of work empty.
const QStringList kLineColumns = {QStringLiteral("passenger_no"), QStringLiteral("passenger_name"),
                                  QStringLiteral("place_of_work"), QStringLiteral("Client")};
const QStringList kProfileColumns = {QStringLiteral("passenger_no"), QStringLiteral("passenger_name"),
                                     QStringLiteral("job_title"), QStringLiteral("client_name"),
                                     QStringLiteral("place_of_work")};

class PsgrMoveTest : public ScreenFixture
{
protected:
    // The embarkation screen on trip TRP1 of a vessel of that capacity with
    // that many passengers listed.
    frmPsgrMove *openTrip(int capacity, int listed, const QString &speech = QStringLiteral("N"))
    {
        // The capacity test opens a trip for each of its cases, so answers left by the case before
        // must go first. The grid layout is answered after this, or it would be dropped too.
        db.clearAnswers();
        answerGridLayout(db, 26);
        // Switches speech on or off for the screen; it is set before the form opens. Only the test
        // of spoken refusals passes "Y".
        db.answer(QStringLiteral("get_system_config"), {QStringLiteral("cfg_value")}, {{speech}});
        auto *form = open<frmPsgrMove>(QStringLiteral("frmPsgrMove"), QStringLiteral("mnuPsgrEmbark"),
                                       QStringLiteral("g_fPsgrEmbark"));
        if (!form)
            return nullptr;
        db.answer(QStringLiteral("trip_master_get"), kHeaderColumns,
                  {{QStringLiteral("TRP1"), QStringLiteral("EMBARK"), QDate::currentDate(), QStringLiteral("08:00"),
                    QStringLiteral("OPEN"), QStringLiteral("MARINA"), QStringLiteral("ISLAND"), QStringLiteral("VSL02"),
                    1, QString(), QString()}});
        // The capacity comes from the vessel's equipment record, not from the trip, and ends up in
        // txtPaxMax.
        db.answer(QStringLiteral("get_equipment"), {QStringLiteral("load_unit")}, {{capacity}});
        listPassengers(listed);
        // The trip must stand in the box before cmdGet, which loads the trip named there.
        setOnlyItem(ctl<LookupCombo>(form, "cboTripNo"), QStringLiteral("TRP1"));
        form->cmdGet();
        return form;
    }

    // Sets the trip's passenger list: 3 gives PSG001 to PSG003, and 0 gives an empty list. The
    // fixed zeros suit single-digit counts.
    void listPassengers(int listed)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= listed; ++i)
            rows << QVariantList{QStringLiteral("PSG00%1").arg(i), QStringLiteral("Name %1").arg(i), QString(),
                                 QStringLiteral("ACME")};
        db.answer(QStringLiteral("trip_detail_get"), kLineColumns, rows);
    }

    void scan(frmPsgrMove *form, const QString &action, const QString &number)
    {
        auto *tabs = ctl<QTabBar>(form, "tabScan");
        // The tab is the only thing that tells Scan_Passenger whether to add or remove, so it is
        // set before the scan: the first tab for ADD, the second for anything else.
        tabs->setCurrentIndex(action == u"ADD" ? 0 : 1);
        ctl<QLineEdit>(form, "txtPassengerNo")->setText(number);
        form->Scan_Passenger();
    }

    // Reads the background colour from the label's palette, since the colour is how the screen
    // shows that a trip is full.
    QColor labelColour(frmPsgrMove *form) const
    {
        return ctl<QLabel>(form, "lblMoveType")->palette().color(QPalette::Window);
    }
};

TEST_F(PsgrMoveTest, AScanAtOrAboveTheCapacitySendsNothingButRemovalsAreNeverLimited)
{
    const struct
    {
        // An addition is sent only while fewer are listed than the capacity: 2 of 3 passes, 3 of 3
        // does not. A removal is sent even with 3 listed on 2 seats.
        int capacity, listed;
        const char *action;
        bool sent;
    } cases[] = {
        {0, 0, "ADD", false}, // a vessel without capacity
        {3, 3, "ADD", false}, // full
        {2, 3, "ADD", false}, // above a lowered capacity
        {3, 2, "ADD", true},
        {2, 3, "DEL", true},
        {0, 1, "DEL", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.capacity << " / " << c.listed << " " << c.action);
        auto *form = openTrip(c.capacity, c.listed);
        ASSERT_NE(form, nullptr);
        // Makes sure the trip was really loaded; otherwise a case that expects no call could pass
        // for the wrong reason.
        ASSERT_EQ(ctl<QLineEdit>(form, "txtPaxMax")->text(), QString::number(c.capacity));
        db.clearCalls();
        messages.clear();
        db.clearAnswers();
        db.answerStatus(QStringLiteral("trip_detail_update"), 0, QStringLiteral("done"));
        // Typed in small letters on purpose: the call below must carry the number in capitals.
        scan(form, QString::fromLatin1(c.action), QStringLiteral("psg009"));
        const QStringList sent = db.callsTo(QStringLiteral("trip_detail_update"));
        EXPECT_EQ(!sent.isEmpty(), c.sent);
        if (c.sent) {
            // Counted from 0, the third to fifth values are the movement type, the action and the
            // passenger number.
            const QStringList values = literalsOf(sent.first());
            EXPECT_EQ(values.value(2), QStringLiteral("EMBARK")) << "the movement type, not the caption";
            EXPECT_EQ(values.value(3), QString::fromLatin1(c.action));
            EXPECT_EQ(values.value(4), QStringLiteral("PSG009"));
        } else {
            EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("PAX capacity reached")));
        }
        // The box is emptied whether the scan was sent or refused, so the next number does not run
        // into the old one.
        EXPECT_TRUE(ctl<QLineEdit>(form, "txtPassengerNo")->text().isEmpty());
        // Each case opens a screen of its own, so this one is closed and waiting events are
        // handled before the next opens.
        Close_Screen(form);
        QCoreApplication::processEvents();
    }
}

TEST_F(PsgrMoveTest, TheLabelTurnsFullWhenTheLastSeatIsTakenAndARefusalIsSpokenOnce)
{
    auto *form = openTrip(3, 2, QStringLiteral("Y"));
    ASSERT_NE(form, nullptr);
    // Taken while a seat is still free, for the comparison at the end.
    const QColor normal = labelColour(form);
    db.clearAnswers();
    // Now three passengers are listed, so the reading after the scan finds the trip full at 3 of
    // 3.
    listPassengers(3);
    db.answerStatus(QStringLiteral("trip_detail_update"), 0, QStringLiteral("Passenger PSG003 added."));
    scan(form, QStringLiteral("ADD"), QStringLiteral("PSG003"));
    // Three passengers and the heading row.
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 4);
    EXPECT_EQ(labelColour(form), QColor(192, 192, 0));

    // Refusals of the database (here of a landing) are spoken; a station that
    // cannot speak says so once, not at every refusal.
    messages.setSpeechWorks(false);
    messages.clear();
    // Replaces the success answer with a negative status, which the screen treats as a refusal.
    db.clearAnswers();
    db.answerStatus(QStringLiteral("trip_detail_update"), -1, QStringLiteral("Error! Passenger X is not on this trip."));
    // Two equal refusals are needed: one alone could not show that the speech note is not
    // repeated.
    scan(form, QStringLiteral("DEL"), QStringLiteral("X"));
    scan(form, QStringLiteral("DEL"), QStringLiteral("X"));
    const QStringList texts = messages.texts();
    EXPECT_EQ(texts.filter(QStringLiteral("Text to Speech not available")).size(), 1) << texts.join(u'|').toStdString();
    // Only the note about speech is held back; the refusal itself must appear both times.
    EXPECT_EQ(texts.filter(QStringLiteral("is not on this trip")).size(), 2);
    EXPECT_EQ(labelColour(form), QColor(192, 192, 0)) << "after the refusal the capacity colour again";
    // Without this difference the colour checks above would also pass for a label that never
    // changed.
    EXPECT_NE(normal, QColor(192, 192, 0));
}

TEST_F(PsgrMoveTest, APassengerNumberWithPathCharactersShowsNoPhoto)
{
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    // An empty file is enough, as the test looks only at which path the screen chose.
    QFile photo(QDir(images.path()).filePath(QStringLiteral("PSG001.jpg")));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.close();
    // Set before the screen opens, so photos are looked for in the temporary folder, which is
    // deleted when the test ends.
    session.ImagePath = images.path();
    auto *form = openTrip(3, 1);
    ASSERT_NE(form, nullptr);
    auto *picture = ctl<QLabel>(form, "picImage");
    // One plain number and three with separators. Joined to the image folder, "../PSG001" would
    // lead out of it, and QDir returns an absolute path such as the last one unchanged.
    for (const char *number : {"PSG001", "../PSG001", "..\\..\\PSG001", "/etc/passwd"}) {
        db.clearAnswers();
        db.answer(QStringLiteral("passenger_data_get"), kProfileColumns,
                  {{QString::fromLatin1(number), QStringLiteral("Adam"), QString(), QStringLiteral("Acme"), QString()}});
        db.answerStatus(QStringLiteral("trip_detail_update"), 0);
        scan(form, QStringLiteral("ADD"), QString::fromLatin1(number));
        // The Tag property of the picture holds the path of the photo shown and is empty when
        // there is none.
        const QString shown = picture->property("Tag").toString();
        if (QString::fromLatin1(number) == u"PSG001")
            EXPECT_TRUE(shown.endsWith(QStringLiteral("PSG001.jpg"))) << shown.toStdString();
        else
            EXPECT_TRUE(shown.isEmpty()) << number << " -> " << shown.toStdString();
        // Only the photo is withheld; the passenger's name still appears for all four numbers.
        EXPECT_EQ(ctl<QLineEdit>(form, "txtPsgrName")->text(), QStringLiteral("Adam"));
    }
}

// A number that finds no passenger shows none of the passenger scanned before.
TEST_F(PsgrMoveTest, ANumberWithoutAPassengerShowsNoneOfThePassengerBefore)
{
    auto *form = openTrip(3, 1);
    ASSERT_NE(form, nullptr);
    db.clearAnswers();
    db.answer(QStringLiteral("passenger_data_get"), kProfileColumns,
              {{QStringLiteral("PSG001"), QStringLiteral("Adam"), QStringLiteral("Rigger"), QStringLiteral("Acme"),
                QStringLiteral("Platform A")}});
    // The second answer to the same procedure: the first scan gets Adam's row, the second gets no
    // rows.
    db.answer(QStringLiteral("passenger_data_get"), kProfileColumns, {});
    db.answerStatus(QStringLiteral("trip_detail_update"), 0);
    scan(form, QStringLiteral("ADD"), QStringLiteral("PSG001"));
    // Proves that the boxes were filled by the first scan; if they had been empty all along, the
    // checks below would show nothing.
    ASSERT_EQ(ctl<QLineEdit>(form, "txtPsgrName")->text(), QStringLiteral("Adam"));
    scan(form, QStringLiteral("ADD"), QStringLiteral("PSG404"));
    for (const char *box : {"txtPsgrName", "txtJobTitle", "txtClientName", "txtPlaceOfWork"})
        EXPECT_TRUE(ctl<QLineEdit>(form, box)->text().isEmpty()) << box;
    EXPECT_TRUE(ctl<QLabel>(form, "picImage")->property("Tag").toString().isEmpty());
}

TEST_F(PsgrMoveTest, ATripIsSavedWithItsMovementTypeAndAVoyageNeedsAVessel)
{
    db.answer(QStringLiteral("get_system_config"), {QStringLiteral("cfg_value")}, {{QStringLiteral("N")}});
    auto *form = open<frmPsgrMove>(QStringLiteral("frmPsgrMove"), QStringLiteral("mnuPsgrDisembark"),
                                   QStringLiteral("g_fPsgrDisembark"));
    ASSERT_NE(form, nullptr);
    // No trip or vessel has been chosen yet, so the request for a voyage must end in the message.
    form->cmdVoyage_Click();
    EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("Please specify vessel name")), true);
    // The procedure hands back the new trip's number in a fourth column, beside the status and its
    // messages.
    db.answer(QStringLiteral("trip_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("trip_no")},
              {{0, QStringLiteral("Trip TRP7 created."), QString(), QStringLiteral("TRP7")}});
    form->cmdSave();
    const QStringList saves = db.callsTo(QStringLiteral("trip_master_update"));
    ASSERT_EQ(saves.size(), 1);
    // No trip header was read in this test, so DISEMBARK can only come from the menu entry the
    // screen was opened with.
    EXPECT_TRUE(saves.first().contains(QStringLiteral("N'DISEMBARK'"))) << saves.first().toStdString();
    // The number given by the database is taken over into the trip box, which leaves the screen on
    // the trip just created.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboTripNo")->currentText(), QStringLiteral("TRP7"));
}

} // namespace

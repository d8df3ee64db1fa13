/*
 * Drives the message, speech, translation and question functions and checks what reaches the user
 * and the database. The tests on the signed-on fixture share its recorders: `messages` keeps
 * boxes, sounds and spoken texts and hands out queued answers, while `db` returns prepared rows
 * and lists the calls made. Entries add up within a test, so a count covers everything since its
 * start or the last clear(). One test swaps in the real QMessageBox service and has to put the
 * recorder back; the last one works on a QMessageBox directly, without the fixture.
 */
#include "support/SignedOnFixture.h"

#include "core/MessageBoxService.h"
#include "core/FieldLabelsLoad.h"
#include "core/Messages.h"

#include "support/UiDriver.h"

#include <QDir>
#include <QMessageBox>
#include <QScreen>

using namespace wms;
using namespace wms::test;

namespace {

class MessagesTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        // Sound paths are built from this folder, so it has to be set before a test shows its
        // first message.
        session.HelpPath = QStringLiteral("/opt/help");
    }

    // Gives the full path expected in the recorded sounds, e.g. "ok.wav" becomes
    // "/opt/help/Wav/ok.wav".
    QString wav(const char *name) const { return QDir(QStringLiteral("/opt/help")).filePath(QStringLiteral("Wav/") + QLatin1String(name)); }
};

TEST_F(MessagesTest, ShowMessageBuildsItsBox)
{
    Show_Message(QStringLiteral("Saved."));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Saved."));
    EXPECT_EQ(messages.lastBox().style, Msg::Information);
    EXPECT_EQ(messages.lastBox().title, QStringLiteral("Warehouse Management System"));

    Show_Message(QStringLiteral("Error! No stock."), QStringLiteral("Item A1"), Msg::Critical);
    // A detail follows the prompt after a blank line, as a bulleted line of its own.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! No stock.\n\n \u2022 Item A1"));

    // An empty prompt still shows its box.
    Show_Message(QString());
    EXPECT_EQ(messages.boxes().size(), 3);
}

TEST_F(MessagesTest, SoundsFollowTheStyle)
{
    // The waiting-messages sound needs the text to begin with "You have messages"; the next text
    // only contains "have messages" and gets the plain ok sound.
    Show_Message(QStringLiteral("You have messages waiting"));
    Show_Message(QStringLiteral("have messages at the start"));
    // The information icon alone does not earn ok.wav: with OK and Cancel buttons the same icon
    // sounds as an error does.
    Show_Message(QStringLiteral("Done"), {}, Msg::Information | Msg::OkCancel);
    Show_Message(QStringLiteral("Oops"), {}, Msg::Critical);
    EXPECT_EQ(messages.sounds(), (QStringList{wav("YouHaveMsg.wav"), wav("ok.wav"), wav("error.wav"), wav("error.wav")}));
    EXPECT_TRUE(messages.spoken().isEmpty());
}

TEST_F(MessagesTest, SpeechReplacesTheErrorSoundAndSwitchesItselfOff)
{
    Program().Speech_Enabled = true;
    Show_Message(QStringLiteral("Pallet not found"), {}, Msg::Exclamation);
    // An exclamation is spoken in place of its sound, so the sounds list stays empty.
    EXPECT_EQ(messages.spoken(), QStringList{QStringLiteral("Pallet not found")});
    EXPECT_TRUE(messages.sounds().isEmpty());

    // The station cannot speak: speech goes off for the run, once, with a message.
    messages.clear();
    messages.setSpeechWorks(false);
    Show_Message(QStringLiteral("Pallet not found"), {}, Msg::Critical);
    EXPECT_FALSE(Program().Speech_Enabled);
    // The notice comes before the message that set it off, and that message still gets its box.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Text to Speech not available on this station. Function disabled."),
                                             QStringLiteral("Pallet not found")}));
    Show_Message(QStringLiteral("Again"), {}, Msg::Critical);
    // With the switch now off, a critical message falls back to the error sound.
    EXPECT_EQ(messages.sounds().last(), wav("error.wav"));

    // The caller's flag takes the program's switch; blank texts are not spoken.
    bool flag = false;
    // The switch went off above, so `flag` comes back false and "x" is not spoken.
    Speak_Text(QStringLiteral("x"), flag);
    EXPECT_FALSE(flag);
    Program().Speech_Enabled = true;
    messages.setSpeechWorks(true);
    Speak_Text(QStringLiteral("   "), flag);
    // The flag is updated even though the blank text is skipped: it goes from false to true here.
    EXPECT_TRUE(flag);
    EXPECT_TRUE(messages.spoken().isEmpty());
}

TEST_F(MessagesTest, TranslateInTheBaseLanguageChangesNothing)
{
    // An empty language counts as the base language too, and neither value may lead to a label
    // lookup in the database.
    for (const QString &language : {QString(), QStringLiteral("VANTREL")}) {
        session.User_Language = language;
        EXPECT_EQ(Translate(QStringLiteral("Save")), QStringLiteral("Save"));
    }
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(MessagesTest, TranslateFindsLabelsAndRecordsMissesOnce)
{
    session.User_Language = QStringLiteral("MALAY");
    // The third row differs from the first only in case, which lets the lookup below show which of
    // the two wins.
    db.answer(QStringLiteral("get_field_label"), {QStringLiteral("org_name"), QStringLiteral("ud_name")},
              {{QStringLiteral("Save"), QStringLiteral("Simpan")},
               {QStringLiteral("&Find"), QStringLiteral("&Cari")},
               {QStringLiteral("save"), QStringLiteral("Second")}});
    ASSERT_TRUE(loadFieldLabels(QStringLiteral("MALAY")));
    EXPECT_EQ(db.lastCall(), QStringLiteral("get_field_label  N'MALAY', NULL,  N'N'"));
    // Labels are held in a changed form: "&" becomes "|", and the original name is also wrapped in
    // "~". Translate turns the mark back, so "&Find" gives "&Cari" further down.
    EXPECT_EQ(fieldLabels().lstFL_OrgName.at(1), QStringLiteral("~|Find~"));
    EXPECT_EQ(fieldLabels().lstFL_UdName.at(1), QStringLiteral("|Cari"));
    // Loading the same language again does not ask the database.
    ASSERT_TRUE(loadFieldLabels(QStringLiteral("malay")));
    EXPECT_EQ(db.calls().size(), 1);

    EXPECT_EQ(Translate(QStringLiteral("SAVE")), QStringLiteral("Simpan")); // the first of equal labels
    EXPECT_EQ(Translate(QStringLiteral("&Find")), QStringLiteral("&Cari"));
    EXPECT_EQ(Translate(QStringLiteral("  ")), QStringLiteral("  "));
    // Still the one loading call: labels that are found and blank texts are answered from memory
    // and are not recorded as missing.
    EXPECT_EQ(db.calls().size(), 1);

    EXPECT_EQ(Translate(QStringLiteral("Customer's name")), QStringLiteral("Customer's name"));
    EXPECT_EQ(Translate(QStringLiteral("Customer's name")), QStringLiteral("Customer's name"));
    // Two misses of the same text make one call, and the apostrophe is doubled inside the SQL
    // literal. The untranslated text is returned both times.
    EXPECT_EQ(db.callsTo(QStringLiteral("update_missing_label")),
              QStringList{QStringLiteral("update_missing_label  N'MALAY',  N'Customer''s name'")});

    // Messages are translated, their details are not.
    Show_Message(QStringLiteral("Save"), QStringLiteral("Save"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Simpan\n\n \u2022 Save"));
}

TEST_F(MessagesTest, DefaultAnswersFollowTheStyle)
{
    EXPECT_EQ(Msg::defaultAnswer(Msg::OkOnly), Msg::Ok);
    EXPECT_EQ(Msg::defaultAnswer(Msg::YesNo | Msg::Question), Msg::Yes);
    // The default button number counts within the style's own button set: the second of Yes/No is
    // No, the second of OK/Cancel is Cancel.
    EXPECT_EQ(Msg::defaultAnswer(Msg::YesNo | Msg::DefaultButton2), Msg::No);
    EXPECT_EQ(Msg::defaultAnswer(Msg::YesNoCancel | Msg::DefaultButton3), Msg::Cancel);
    EXPECT_EQ(Msg::defaultAnswer(Msg::OkCancel | Msg::DefaultButton2), Msg::Cancel);

    // One queued answer serves one question. The second question finds none and gets its default
    // button, which is No because the last argument asks for the second button.
    messages.answer(Msg::Yes);
    EXPECT_TRUE(Messages().askQuestion(QStringLiteral("t"), QStringLiteral("Delete?"), true));
    EXPECT_FALSE(Messages().askQuestion(QStringLiteral("t"), QStringLiteral("Delete?"), true));
    EXPECT_EQ(messages.lastBox().style, Msg::YesNo | Msg::Question | Msg::DefaultButton2);
}

// The question before typed work is dropped keeps the work on its default
// button: a Return typed on (the box's default answered) answers No.
TEST_F(MessagesTest, TheQuestionBeforeWorkIsDroppedDefaultsToNo)
{
    for (const Losing how : {Losing::Cleared, Losing::Closed}) {
        // The second question of the previous round left a box behind; without clearing, the count
        // of one below would fail for the next value.
        messages.clear();
        EXPECT_FALSE(mayLoseChanges(true, how));
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(Msg::defaultAnswer(messages.lastBox().style), Msg::No);
        // Only an explicit Yes lets the work go; the call above had no queued answer and so took
        // the default.
        messages.answer(Msg::Yes);
        EXPECT_TRUE(mayLoseChanges(true, how));
    }
}

TEST_F(MessagesTest, TheProgramsServiceShowsAMessageBox)
{
    installMessageService(&windowMessageService()); // the QMessageBox service, as the program runs
    QString shown;
    // Has to be arranged before showBox, which does not return until the box is answered. The
    // box's text is copied to `shown`.
    answerNextMessageBox(QMessageBox::No, &shown);
    EXPECT_EQ(Messages().showBox(Msg::YesNo | Msg::Critical, QStringLiteral("Title"), QStringLiteral("Go on?")), Msg::No);
    EXPECT_EQ(shown, QStringLiteral("Go on?"));
    answerNextMessageBox(QMessageBox::Ok);
    EXPECT_EQ(Messages().showBox(Msg::OkOnly, QStringLiteral("Title"), QStringLiteral("Done")), Msg::Ok);
    // Puts the recorder back in place of the real windows. The checks above are EXPECTs, so this
    // line is reached even when one fails.
    installMessageService(&messages);
}

} // namespace

namespace {

// A box whose text is taller than the screen shows its first lines, marked as
// cut, and keeps the whole text in its details, which scroll: the box and its
// buttons stay on the screen.
TEST(MessageBoxFit, ABoxTallerThanTheScreenShowsItsFirstLinesAndTheWholeTextInItsDetails)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Line %1 of a long driver text").arg(i);
    QMessageBox box;
    box.setText(lines.join(u'\n'));
    const int room = box.screen()->availableGeometry().height();
    // Guards the test itself: if 150 lines fitted on this screen, the checks below would prove
    // nothing about cutting.
    ASSERT_GT(box.sizeHint().height(), room) << "the text alone is taller than the screen";
    fitBoxToScreen(box);
    EXPECT_LE(box.sizeHint().height(), room);
    EXPECT_TRUE(box.text().startsWith(QStringLiteral("Line 1 of")));
    // U+2026, the ellipsis, marks the cut.
    EXPECT_TRUE(box.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(box.detailedText(), lines.join(u'\n'));

    // A box that already fits keeps its text and gets no details.
    QMessageBox small;
    small.setText(QStringLiteral("Saved."));
    fitBoxToScreen(small);
    EXPECT_EQ(small.text(), QStringLiteral("Saved."));
    EXPECT_TRUE(small.detailedText().isEmpty());
}

} // namespace

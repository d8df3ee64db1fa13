// The key of the record a screen shows: a save under it goes at once; a save
// under another key that names a stored record asks first and sends nothing,
// whatever the answer (Yes shows the stored record).
#include "core/RecordKey.h"

#include "core/Messages.h"
#include "core/UnsavedEdits.h"
#include "support/ScriptedMessages.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace wms::test {

TEST(RecordKey, ASaveOverAStoredRecordNotShownAsksFirst)
{
    struct Case
    {
        const char *name;
        const char *loaded;  // the key loaded before (nullptr: none)
        const char *typed;   // the key the screen shows at the save
        bool stored;         // a record stands under the typed key
        int answer;          // the user's answer, when asked
        bool saves, asked, shows;
    } cases[] = {
        {"the record shown", "WH01", "wh01 ", true, Msg::No, true, false, false},
        {"a new key", nullptr, "WH09", false, Msg::No, true, false, false},
        {"a blank key", nullptr, "  ", true, Msg::No, true, false, false},
        {"a stored key typed after Clear, No", nullptr, "WH01", true, Msg::No, false, true, false},
        {"a stored key typed after Clear, Yes", nullptr, "WH01", true, Msg::Yes, false, true, true},
        {"another stored key over the one shown", "WH01", "WH02", true, Msg::Yes, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        QString key;
        bool shown = false;
        RecordKey record(QStringLiteral("Warehouse"), [&] { return key; }, [&] { return c.stored; },
                         [&] { shown = true; });
        if (c.loaded) {
            key = QString::fromLatin1(c.loaded);
            record.loaded();
        }
        key = QString::fromLatin1(c.typed);
        messages.answer(c.answer);
        EXPECT_EQ(record.maySave(), c.saves);
        EXPECT_EQ(shown, c.shows);
        if (c.asked) {
            ASSERT_EQ(messages.boxes().size(), 1);
            EXPECT_EQ(messages.lastBox().text,
                      QStringLiteral("Warehouse %1 already exists. Show it to change it?").arg(key.trimmed()));
        } else {
            EXPECT_TRUE(messages.boxes().isEmpty());
        }
    }
}

TEST(RecordKey, ClearForgetsTheRecordShownAndAKeyOfPartsNeedsItsCode)
{
    ScriptedMessages messages;
    QString key = QStringLiteral("WH01");
    RecordKey record(QStringLiteral("Warehouse"), [&] { return key; }, [] { return true; }, [] {});
    record.loaded();
    EXPECT_TRUE(record.maySave());
    record.forget();
    EXPECT_FALSE(record.maySave()) << "after Clear the stored record is no longer the one shown";

    EXPECT_EQ(recordKeyOf({QStringLiteral("ACME"), QStringLiteral(" ")}), QString());
    EXPECT_EQ(recordKeyOf({QStringLiteral(" ACME"), QStringLiteral("FAIRMART ")}), QStringLiteral("ACME\x1f" "FAIRMART"));
}

// The screen that owns the key can be gone by the time its question is
// answered (closed while the box was up): nothing of it is loaded or touched.
TEST(RecordKey, AScreenGoneWhileItsQuestionIsUpIsNotLoaded)
{
    struct Screen
    {
        QString key = QStringLiteral("WH01");
        int *loads;
        RecordKey record{QStringLiteral("Warehouse"), [this] { return key; }, [] { return true; },
                         [this] { ++*loads; }};
    };
    class ClosingOnTheBox final : public MessageService
    {
    public:
        explicit ClosingOnTheBox(Screen *&screen) : m_screen(screen) {}
        int showBox(int, const QString &, const QString &) override
        {
            delete m_screen;
            m_screen = nullptr;
            return Msg::Yes;
        }
        void playSound(const QString &) override {}
        bool speak(const QString &) override { return true; }

    private:
        Screen *&m_screen;
    };
    for (const bool leaving : {true, false}) {
        SCOPED_TRACE(leaving ? "the key box left" : "a save");
        ScriptedMessages scripted;
        int loads = 0;
        Screen *screen = new Screen{QStringLiteral("WH01"), &loads};
        ClosingOnTheBox closing(screen);
        installMessageService(&closing);
        QWidget form;
        auto *entry = new QLineEdit(&form);
        screen->record.watchEdits(&form, {});
        if (leaving) {
            // An entry typed since the last load: leaving the key asks first.
            emit entry->textEdited(QStringLiteral("typed"));
            screen->record.keyLeft();
        } else {
            EXPECT_FALSE(screen->record.maySave());
        }
        installMessageService(&scripted);
        EXPECT_EQ(screen, nullptr);
        EXPECT_EQ(loads, 0);
        delete screen;
    }
}

// A stored record shown over what the user typed on the screen (a street
// typed before the new code turned out to be a stored customer's): Yes to
// "... already exists. Show it to change it?" drops those entries only
// through the kit's question for a record loaded over edits, whose No keeps
// every one; with nothing typed Yes shows it at once. For the save and for
// the key box left alike.
TEST(RecordKey, ShowingTheStoredRecordOverTypedEntriesAsksTheKitsQuestionFirst)
{
    struct Case
    {
        const char *name;
        bool leaving;     // the key box left (else a save)
        bool typed;       // an entry typed on the screen first
        int second;       // the answer to "Changes may be lost ..."
        bool shows;
    } cases[] = {
        {"save, typed, No keeps", false, true, Msg::No, false},
        {"save, typed, Yes shows", false, true, Msg::Yes, true},
        {"save, nothing typed", false, false, Msg::No, true},
        {"key left, typed, No keeps", true, true, Msg::No, false},
        {"key left, typed, Yes shows", true, true, Msg::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessages messages;
        QWidget form;
        keepsRecordEdits(&form);
        auto *street = new QLineEdit(&form);
        watchRecordField(street);
        form.show();
        QString key = QStringLiteral("FAIRMART");
        bool shown = false;
        RecordKey record(QStringLiteral("Customer"), [&] { return key; }, [] { return true; },
                         [&] { shown = true; street->setText(QStringLiteral("stored street")); });
        record.watchEdits(&form, {});
        if (c.typed) {
            street->setFocus();
            QTest::keyClicks(street, QStringLiteral("1 Annex Road"));
        }
        messages.answer(Msg::Yes);
        messages.answer(c.second);
        if (c.leaving)
            record.keyLeft();
        else
            EXPECT_FALSE(record.maySave());
        EXPECT_EQ(shown, c.shows);
        QStringList asked;
        for (const auto &box : messages.boxes())
            asked << box.text;
        if (c.typed)
            EXPECT_EQ(asked, QStringList({QStringLiteral("Customer FAIRMART already exists. Show it to change it?"),
                                          QStringLiteral("Changes may be lost when cleared. Proceed?")}));
        EXPECT_EQ(street->text(), c.shows ? QStringLiteral("stored street")
                                          : QString::fromLatin1(c.typed ? "1 Annex Road" : ""));
    }
}

} // namespace wms::test

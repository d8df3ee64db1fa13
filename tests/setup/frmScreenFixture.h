/*
 * Gives a test a signed-on user, a recording database, scripted message boxes and an exposed main
 * window. Set-up installs the database and session before the window is made, and tear-down
 * withdraws them after it is gone. The installed pointers refer to the fixture's own members, so
 * they must not outlive it.
 */
#pragma once

#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace wms::test {

// A signed-on clerk at a main window over the recording database. Every grid
// is laid out with 26 columns, wide enough for any list of these screens.
class SetupScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installWorkingDatabase(&db);
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("STORES");
        session.AccessLvl = 50;
        session.Signed_On = true;
        installSession(&session);
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        QList<QVariantList> layout;
        for (int c = 0; c < 26; ++c)
            layout << QVariantList{QVariant(), QStringLiteral("C%1").arg(c), 8, QStringLiteral("L")};
        db.answer(QStringLiteral("system_gridtitle_get"),
                  {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"),
                   QStringLiteral("col_align")},
                  layout);
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        frame.reset();
        // Objects handed to deleteLater are destroyed now, while session and database are still
        // installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installSession(nullptr);
        installWorkingDatabase(nullptr);
    }

    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &modeTag = {})
    {
        // Gives null when the opened screen is not a Form, so callers should check the result.
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test"), modeTag));
        QCoreApplication::processEvents();
        return w;
    }

    // The literals of a call text in order: "N'x'" gives x, NULL and numbers as written.
    static QStringList literalsOf(const QString &callText)
    {
        QStringList out;
        // The quoted form is tried first, so the digits inside N'R01' are not taken for a number.
        static const QRegularExpression literal(QStringLiteral("N'([^']*)'|\\bNULL\\b|\\bnull\\b|-?[0-9]+(\\.[0-9]+)?"));
        // Skips the procedure's name, whose own digits, as in parameter_get2, are no argument.
        const int start = callText.indexOf(u' ');
        auto it = literal.globalMatch(callText.mid(start < 0 ? 0 : start));
        while (it.hasNext()) {
            const auto m = it.next();
            // NULL also begins with N, so the quote after it decides.
            out << (m.captured(0).startsWith(u'N') && m.captured(0).size() > 1 && m.captured(0).at(1) == u'\''
                        ? m.captured(1)
                        : m.captured(0));
        }
        return out;
    }

    RecordingDatabase db;
    ScriptedMessages messages;
    SessionData session;
    std::unique_ptr<TestMainFrame> frame;
};

} // namespace wms::test

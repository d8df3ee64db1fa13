#pragma once

#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/Approvals.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace wms::test {

// A user signed on over the real database as the screens see it: the session
// names the user, the working connection acts as that user, data files go to
// a temporary folder of the test's own and message boxes are scripted.
class SignedOnDbTest : public DatabaseTest
{
protected:
    // Call from SetUp after DatabaseTest::SetUp() (when it was not skipped);
    // check HasFatalFailure() afterwards.
    void signOnSession(const QString &userId, const QString &reportPath)
    {
        ASSERT_TRUE(dataFolder.isValid());
        session.User_ID = userId;
        session.Signed_On = true;
        session.ReportPath = reportPath;
        session.DataPath = dataFolder.path();
        installSession(&session);
        ASSERT_TRUE(signOnAs(userId));
        installWorkingDatabase(db.get());
    }

    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Another user approves the signed-on user's next action (authoriseAction).
    int authorise(const QString &authoriser, const QString &password, const QString &action)
    {
        return authoriseAction(authoriser, password, session.User_ID, action);
    }

    // The first value of an administrator's query; empty when it answers none.
    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QString();
    }

    // A shown main window for the screens to open in (closed before sign-off).
    void showMainFrame()
    {
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    QTemporaryDir dataFolder;
    SessionData session;
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

} // namespace wms::test

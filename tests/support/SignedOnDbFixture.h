#pragma once

#include "core/Executor.h"
#include "core/FormRouting.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/PickerSession.h"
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
    // Who signs on: the user and, when a group is named, the group and level
    // the screens read.
    struct SignOn
    {
        QString userId;
        QString group;
        int level = 0;
    };
    static SignOn administrator() { return {QStringLiteral("ADMIN"), {}, 0}; }
    static SignOn supervisor() { return {QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40}; }

    // The start of a screen test's SetUp: the database set up, the user
    // signed on with the report folder, and the pickers' scaling values as
    // a fresh sign-on has them. False when the test is skipped or has
    // failed: SetUp returns then.
    bool startSignedOn(const SignOn &who, const QString &reportPath = {})
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        if (!who.group.isEmpty()) {
            session.User_Group = who.group;
            session.AccessLvl = who.level;
        }
        signOnSession(who.userId, reportPath);
        if (HasFatalFailure())
            return false;
        pickers::setSessionValuesForTest({});
        return true;
    }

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

    // The screen opened as the menu option opens it, in the mode of the tag
    // when one is given; nullptr when it is not a Form.
    template <typename Form>
    Form *open(const QString &form, const QString &option, const QString &modeTag = {})
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(form, option, QStringLiteral("Test"), modeTag));
        QCoreApplication::processEvents();
        return w;
    }

    // The message boxes shown, their texts joined by '|'.
    QString boxes() const { return messages.texts().join(u'|'); }

    // A row as stored, but for who changed it last and when.
    QString storedRow(const QString &table, const QString &where)
    {
        return scalar(QStringLiteral("select (to_jsonb(t) - 'updated_at' - 'updated_by')::text from %1 t where %2")
                          .arg(table, where));
    }

    QTemporaryDir dataFolder;
    SessionData session;
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

} // namespace wms::test

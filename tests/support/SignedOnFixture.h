#pragma once

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace wms::test {

// A signed-on clerk (CLERK1 of group STORE, level 30) over the recording
// database, scripted message boxes and a temporary folder of its own for the
// error log. The program values and field labels a test changes are put back
// afterwards. Screen tests add a main window with showMainFrame().
class SignedOnFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Name = QStringLiteral("Clerk One");
        session.User_Group = QStringLiteral("STORE");
        session.AccessLvl = 30;
        session.Company = QStringLiteral("VANTREL DEMO LOGISTICS");
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(&db);
        m_program = Program();
        Program().Version_Text = QStringLiteral("1.0.0 Build 7");
        fieldLabels().clear();
        resetConnectionOutage();
    }

    void TearDown() override
    {
        if (frame) {
            frame.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        Program() = m_program;
        fieldLabels().clear();
        resetConnectionOutage();
        qputenv("TMPDIR", m_oldTmp);
    }

    // A shown main window for the screens to open in.
    void showMainFrame()
    {
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    QString errorLog() const
    {
        QFile f(errorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir tempDir;
    SessionData session;
    RecordingDatabase db;
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;

private:
    QByteArray m_oldTmp;
    ProgramValues m_program;
};

} // namespace wms::test

/*
 * Places a test's own session and recording database where the core looks for them, and takes them
 * out again afterwards. SetUp copies the program values before changing the version text, and
 * TearDown writes the copy back, so changes do not reach the next test.
 */
#pragma once

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace wms::test {

// A signed-on session over the recording database, scripted message boxes
// and a temporary folder of its own for the error log.
class CoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("STORE");
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(&db);
        m_program = Program();
        Program().Version_Text = QStringLiteral("1.0.0 Build 7");
        Field_Labels().clear();
        resetConnectionOutage();
    }

    void TearDown() override
    {
        // Both installed pointers refer to members of this fixture, so they are withdrawn before
        // those members are destroyed.
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        Program() = m_program;
        Field_Labels().clear();
        resetConnectionOutage();
        qputenv("TMPDIR", m_oldTmp);
    }

    // A log that does not exist reads as empty, so a test looking for an entry fails in its own
    // check.
    QString errorLog() const
    {
        QFile f(errorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir tempDir;
    SessionData session;
    RecordingDatabase db;
    ScriptedMessages messages;

private:
    QByteArray m_oldTmp;
    ProgramValues m_program;
};

} // namespace wms::test

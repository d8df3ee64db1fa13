#pragma once

#include "pickers/PickerSession.h"

#include "core/ErrorLog.h"
#include "core/Session.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wms::test {

// A signed-on clerk over the recording database, scripted message boxes, an
// error log of its own and the session values the pickers read.
class PickerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tempDir.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("STORE");
        session.AccessLvl = 30;
        session.Company = QStringLiteral("VANTREL DEMO LOGISTICS");
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(&db);
        m_program = Program();
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient({});
        pickers::setCurrentCompany({});
        pickers::setCurrentWarehouse({});
    }

    void TearDown() override
    {
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        Program() = m_program;
        qputenv("TMPDIR", m_oldTmp);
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

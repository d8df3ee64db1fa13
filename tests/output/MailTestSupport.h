#pragma once

#include "core/Session.h"
#include "core/SqlValue.h"
#include "support/RecordingDatabase.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wms::test {

// A recording database installed as the working connection, scripted
// messages and a signed-on clerk, for the output routines.
class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installWorkingDatabase(&db);
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Name = QStringLiteral("Clerk One");
        session.Company = QStringLiteral("VANTREL");
        session.Signed_On = true;
        installSession(&session);
    }
    void TearDown() override
    {
        installWorkingDatabase(nullptr);
        installSession(nullptr);
    }

    // Answers Read_System_Config of one key (the call text it builds).
    void setConfig(const QString &code, const QString &value) { answerConfig(db, code, value); }
    static void answerConfig(RecordingDatabase &target, const QString &code, const QString &value)
    {
        target.answer(QStringLiteral("get_system_config ") + SQL_Value(code, QStringLiteral("C")),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cfg_value")},
                  {{0, QString(), QString(), value}});
    }

    QStringList callsNotTo(const QString &procedure) const
    {
        QStringList out;
        for (const QString &c : db.calls())
            if (RecordingDatabase::procedureName(c) != procedure)
                out << c;
        return out;
    }

    RecordingDatabase db;
    ScriptedMessages messages;
    SessionData session;
};

// A stand-in program on PATH (ahead of the real one) that records its
// arguments, one a line, and its standard input, and exits with a chosen code.
class StandInProgram
{
public:
    StandInProgram(const QString &name, int exitCode = 0, const QString &stderrText = {})
    {
        const QString script = dir.filePath(name);
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("#!/bin/sh\n"
                               "n=$(ls \"%1\"/call-*.args 2>/dev/null | wc -l)\n"
                               "n=$((n+1))\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"%1/call-$n.args.tmp\"\n"
                               "cat > \"%1/call-$n.input\"\n"
                               "mv \"%1/call-$n.args.tmp\" \"%1/call-$n.args\"\n"
                               "%3"
                               "exit %2\n")
                    .arg(dir.path())
                    .arg(exitCode)
                    .arg(stderrText.isEmpty() ? QString() : QStringLiteral("echo '%1' >&2\n").arg(stderrText))
                    .toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + m_oldPath);
    }
    ~StandInProgram() { qputenv("PATH", m_oldPath); }

    int callCount() const { return int(QDir(dir.path()).entryList({QStringLiteral("call-*.args")}, QDir::Files).size()); }
    QStringList arguments(int call = 1) const
    {
        QFile f(dir.filePath(QStringLiteral("call-%1.args").arg(call)));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QByteArray input(int call = 1) const
    {
        QFile f(dir.filePath(QStringLiteral("call-%1.input").arg(call)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;

private:
    QByteArray m_oldPath;
};

} // namespace wms::test

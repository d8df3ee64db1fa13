/*
 * Prepares the surroundings of the output tests: a signed-on fixture with fresh globals, a shell
 * script that takes the place of a program, and a report fixture that prints to PDF. The fixtures
 * build on one another: SetUp runs the base first, and TearDown undoes its own part before the
 * base's. PATH, the session globals and the installed printer system belong to the whole process,
 * so each is put back by whoever changed it.
 */
#pragma once

#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace wms::test {

// The signed-on clerk for the output routines, with the session's program-wide
// values put back before and after.
class MailOutputTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        // Done after the base's SetUp, so that values left by the sign-on are overwritten too.
        Globals() = SessionGlobals();
    }
    void TearDown() override
    {
        Globals() = SessionGlobals();
        SignedOnFixture::TearDown();
    }

    // Answers Read_System_Config of one key (the call text it builds).
    void setConfig(const QString &code, const QString &value) { answerConfig(db, code, value); }
    // Static, with the database as a parameter, so that a database other than the fixture's can be
    // given the same answer.
    static void answerConfig(RecordingDatabase &target, const QString &code, const QString &value)
    {
        // One row with status 0 and two null messages; the value is read from the fourth column.
        target.answer(QStringLiteral("get_system_config ") + SQL_Value(code, TypeCode::C),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cfg_value")},
                  {{0, QString(), QString(), value}});
    }

    // Keeps the recorded order, so a test can compare the remaining calls as a list.
    QStringList callsNotTo(const QString &procedure) const
    {
        QStringList out;
        for (const QString &c : db.calls())
            if (RecordingDatabase::procedureName(c) != procedure)
                out << c;
        return out;
    }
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
        // The script numbers a call by counting the finished .args files: with two there, the next
        // is call-3. The arguments are written under a .tmp name and renamed last, so a visible
        // .args file means the input is complete as well. cat reads until the caller closes its
        // end. The path, exit code and error line fill %1, %2 and %3 by number, not by position;
        // printf's %s is no such marker and survives. The error text stands in single quotes and
        // must not contain one.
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
        // Each argument ends with a newline, so the split leaves one empty piece at the end:
        // "a\nb\n" gives a, b and an empty string. Only that one is dropped, so an empty last
        // argument is kept. An argument with a newline in it shows up as several lines.
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    QByteArray input(int call = 1) const
    {
        QFile f(dir.filePath(QStringLiteral("call-%1.input").arg(call)));
        // A call that was not made and a call with empty input both give an empty array;
        // callCount() tells them apart.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;

private:
    QByteArray m_oldPath;
};

} // namespace wms::test

#include "output/ReportClass.h"
#include "output/ReportPrinters.h"

#include <QPrinter>

namespace wms::test {

// Printers that print into PDF files of a folder, one file per job.
class PdfPrinters final : public PrinterSystem
{
public:
    explicit PdfPrinters(const QString &folder) : m_folder(folder) {}
    QList<PrinterEntry> installedPrinters() const override
    {
        return {PrinterEntry{QStringLiteral("Office-Laser"), QStringLiteral("pdf"), QStringLiteral("Office-Laser")}};
    }
    // Relies on the list above never being empty.
    PrinterEntry defaultPrinter() const override { return installedPrinters().first(); }
    std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &entry) const override
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // Counted up before use, so the first job goes to Office-Laser-1.pdf. The number rises
        // when a printer is made, even if nothing is printed on it.
        printer->setOutputFileName(QStringLiteral("%1/%2-%3.pdf").arg(m_folder, entry.deviceName).arg(++jobs));
        return printer;
    }
    mutable int jobs = 0;

private:
    QString m_folder;
};

// The report object against a template folder of the test's own and PDF printers.
class MailReportTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        session.ReportPath = templates.path();
        session.DataPath = templates.path();
        // Hands over the address of a member, so TearDown has to uninstall it before the fixture
        // is destroyed.
        installPrinterSystem(&printers);
        writeTemplate(QStringLiteral("Alert.rpt"));
    }
    void TearDown() override
    {
        // The window is closed while the printers are still installed and the session is still set
        // up.
        Close_Report_Window();
        installPrinterSystem(nullptr);
        MailOutputTest::TearDown();
    }

    // A template that prints its parameters.
    void writeTemplate(const QString &name)
    {
        QFile f(templates.filePath(name));
        f.open(QIODevice::WriteOnly);
        // Seven parameters are declared, but only Client and Document are printed, joined by a
        // blank: ACME and SO1 come out as "ACME SO1". In the XML each &amp; stands for a plain &
        // of the expression.
        f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report name="Alert">
  <page size="A4" orientation="portrait" margins="10"/>
  <parameters>
    <parameter name="Client" type="text"/>
    <parameter name="Document" type="text"/>
    <parameter name="Extra" type="text"/>
    <parameter name="Line" type="text"/>
    <parameter name="Prefix" type="text"/>
    <parameter name="StartNo" type="text"/>
    <parameter name="Labels" type="text"/>
  </parameters>
  <section kind="report-header" height="10">
    <field x="0" y="0" w="150" h="8" value="{?Client} &amp; ' ' &amp; {?Document}"/>
  </section>
</report>
)");
    }

    // The report object's parameter list, numbered from 1 as the callers give them.
    QList<QPair<int, QString>> parameters() const
    {
        QList<QPair<int, QString>> out;
        // The engine's list counts from 0, so its entry 0 is reported as 1.
        for (const auto &p : Report_Engine().parameterList())
            out.append({p.first + 1, p.second});
        return out;
    }

    QTemporaryDir templates;
    QTemporaryDir printed;
    // Has to stay below printed, whose path it takes: members are initialized in the order they
    // are declared.
    PdfPrinters printers{printed.path()};
};

} // namespace wms::test

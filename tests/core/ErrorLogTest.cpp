/*
 * Checks how a runtime error is recorded and shown. One call to Log_Runtime_Error appends a block
 * to a log file in a per-user folder and then asks in a message box whether to abort, so most
 * tests make that call and compare both outputs. A pinned clock makes the block's time stamp
 * predictable. Further tests cover masking of sign-on values, folder permissions, paths that
 * cannot be written, the backtrace left by a fatal signal, and the shortening of long texts in the
 * box.
 */
#include "support/SignedOnFixture.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

using namespace wms;
using namespace wms::test;

namespace {

class ErrorLogTest : public SignedOnFixture
{
protected:
    // The clock is pinned after the base set-up. 14:07:09 has an afternoon hour and one-digit
    // parts, so the stamp 02:07:09pm proves both the twelve-hour form and the zero padding.
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        setErrorLogClock([] { return QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9)); });
    }
    void TearDown() override
    {
        // The clock is set through a free function and not held in the fixture, so an empty one is
        // handed over here to keep the pinned time from outlasting the test.
        setErrorLogClock({});
        SignedOnFixture::TearDown();
    }
};

TEST_F(ErrorLogTest, WritesTheBlockByteForByte)
{
    EXPECT_EQ(Log_Runtime_Error(QStringLiteral("frmReceipt.GetReceipt 3"), QStringLiteral("get_receipt  N'R1'"), 3265,
                                QStringLiteral("Item not found"), QStringLiteral("DAO.Fields"), 0),
              0);
    // The folder name carries the numeric user id, which gives each account on a shared machine
    // its own folder.
    EXPECT_EQ(errorLogPath(), QDir(tempDir.path()).filePath(QStringLiteral("wms-%1/WMS_ERROR_LOG.TXT").arg(::getuid())));
    QFile log(errorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The labels are padded to 16 characters before the equals sign, except Err.LastDLLError,
    // which already has 16 and so puts its sign one column further right. The two empty lines at
    // the end separate this block from the next.
    const QByteArray expected = "05 Mar 2026 02:07:09pm\n"
                                "frmReceipt.GetReceipt 3\n"
                                "get_receipt  N'R1'\n"
                                "Err.Number      = 3265\n"
                                "Err.Description = Item not found\n"
                                "Err.Source      = DAO.Fields\n"
                                "Err.LastDLLError = 0\n"
                                "(Release 1.0.0 Build 7)\n"
                                "\n"
                                "\n";
    EXPECT_EQ(log.readAll(), expected);
}

TEST_F(ErrorLogTest, AppendsAndUsesTheTwelveHourClock)
{
    // Half past midnight is the edge case of a twelve-hour clock: hour 0 must be written as 12
    // with am, not as 00.
    setErrorLogClock([] { return QDateTime(QDate(2026, 12, 25), QTime(0, 30, 0)); });
    Log_Runtime_Error(QStringLiteral("a"), QString(), 1, QStringLiteral("one"));
    Log_Runtime_Error(QStringLiteral("b"), QString(), 2, QStringLiteral("two"));
    const QString log = errorLog();
    EXPECT_TRUE(log.startsWith(QStringLiteral("25 Dec 2026 12:30:00am\na\n")));
    EXPECT_EQ(log.count(QStringLiteral("Err.Number      = ")), 2);
    // Three line feeds in a row are the end of the first block's release line plus its two empty
    // lines; the second stamp must follow directly, which shows that the file was appended to and
    // not rewritten.
    EXPECT_TRUE(log.contains(QStringLiteral("\n\n\n25 Dec 2026 12:30:00am\nb\n")));
}

TEST_F(ErrorLogTest, AsksWhetherToAbortWithNoAsTheDefault)
{
    Log_Runtime_Error(QStringLiteral("frmSO.Save"), QStringLiteral("upd_so"), 5, QStringLiteral("bad"),
                      QStringLiteral("src"), 2);
    ASSERT_EQ(messages.boxes().size(), 1);
    const auto box = messages.lastBox();
    // The second button of a Yes/No box is No, so a user who just confirms the default stays in
    // the program.
    EXPECT_EQ(box.style, Msg::YesNo | Msg::Critical | Msg::DefaultButton2);
    EXPECT_EQ(Msg::defaultAnswer(box.style), Msg::No);
    EXPECT_EQ(box.title, QStringLiteral("Runtime Error Encountered"));
    // Unlike in the log, the labels here are padded to 17 characters, so all the equals signs line
    // up, Err.LastDLLError included.
    EXPECT_EQ(box.text, QStringLiteral("Called From      = frmSO.Save\n"
                                       "Command          = upd_so\n"
                                       "Err.Number       = 5\n"
                                       "Err.Description  = bad\n"
                                       "Err.Source       = src\n"
                                       "Err.LastDLLError = 2\n"
                                       "(Release 1.0.0 Build 7)\n"
                                       "\n"
                                       "Do you want to abort from the WMS system?"));
}

TEST_F(ErrorLogTest, PasswordsInTheCommandAndTheDriverTextAreMasked)
{
    // The description repeats the call's values in double quotes, in single quotes, in parentheses
    // and bare, because masking the command alone would still let them through in the driver's
    // text.
    Log_Runtime_Error(QStringLiteral("frmLogin.Valid_User"), QStringLiteral("exec valid_user  N'CLERK1',  N'S3cret!'"), 1,
                      QStringLiteral("ERROR:  invalid input syntax for type numeric: \"S3cret!\"\n"
                                     "LINE 1: select * from valid_user('CLERK1', 'S3cret!')\n"
                                     "DETAIL:  Key (user_id)=(CLERK1) already exists. CLERK1 S3cret!"));
    const QString log = errorLog();
    const QString shown = messages.lastBox().text;
    for (const QString &secret : {QStringLiteral("S3cret"), QStringLiteral("CLERK1")}) {
        EXPECT_FALSE(log.contains(secret)) << qPrintable(log);
        EXPECT_FALSE(shown.contains(secret)) << qPrintable(shown);
    }
    // Masking also normalises the argument list: the N prefix, the quotes and the doubled spaces
    // are gone, leaving one *** per argument.
    EXPECT_TRUE(log.contains(QStringLiteral("\nexec valid_user ***, ***\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("invalid input syntax for type numeric: \"***\"")));
    // Masking a text that is already masked must change nothing, so it does no harm if a text
    // passes through twice.
    EXPECT_EQ(redactCallText(QStringLiteral("exec valid_user ***, ***")), QStringLiteral("exec valid_user ***, ***"));

    // The driver text of an ordinary call stays as it came.
    const QString plain = QStringLiteral("ERROR:  duplicate key: Key (zone)=(Z1) already exists");
    EXPECT_EQ(redactErrorText(QStringLiteral("zones_update  N'Z1'"), plain), plain);
    // Short values are masked as whole words only.
    EXPECT_EQ(redactErrorText(QStringLiteral("check_login N'AB', N'x1'"), QStringLiteral("bad x1 in ABC")),
              QStringLiteral("bad *** in ABC"));
}

TEST_F(ErrorLogTest, TheLogLivesInAFolderOfTheUsersOwn)
{
    // The first call creates the folder and the file; before it there is nothing to stat.
    Log_Runtime_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("y"));
    struct stat file {};
    struct stat folder {};
    ASSERT_EQ(::stat(QFile::encodeName(errorLogPath()).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(errorLogPath()).absolutePath()).constData(), &folder), 0);
    // The mask 07777 drops the file type bits and keeps the permission bits along with setuid,
    // setgid and sticky, so none of those may be set either.
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);

    // A folder left open to others is closed again before the next block.
    ::chmod(QFile::encodeName(QFileInfo(errorLogPath()).absolutePath()).constData(), 0777);
    Log_Runtime_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("y"));
    // The folder is read again because the struct still holds the mode from before the chmod.
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(errorLogPath()).absolutePath()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
}

TEST_F(ErrorLogTest, AFolderThatIsALinkIsNeverWrittenTo)
{
    // Someone else's folder (here: a link to it) in the shared temporary folder.
    QTemporaryDir elsewhere;
    // The link must be in place before anything is logged, since QFile::link fails if the real
    // folder already exists under that name.
    ASSERT_TRUE(QFile::link(elsewhere.path(), QFileInfo(errorLogPath()).absolutePath()));
    // The answer 1 reports that the block was not written; the user is still asked, because the
    // box does not depend on the log.
    EXPECT_EQ(Log_Runtime_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("y")), 1);
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(ErrorLogTest, AnUnwritableLogAnswersOneAndStillAsks)
{
    // A folder where the log file should be cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(errorLogPath()));
    EXPECT_EQ(Log_Runtime_Error(QStringLiteral("x"), QString(), 1, QStringLiteral("y")), 1);
    EXPECT_EQ(messages.boxes().size(), 1);
}

// A program that ends on a fault writes why to the log before it ends: the
// signal and a backtrace, after what the log held; it still ends on that signal.
TEST_F(ErrorLogTest, AFaultWritesTheSignalAndABacktraceBeforeTheProgramEnds)
{
    // This block gives the log some earlier content, so the checks below can tell appending from
    // overwriting.
    Write_Error_Log(QStringLiteral("before"), QString(), 1, QStringLiteral("an earlier error"));
    const struct
    {
        int signal;
        const char *name;
    } faults[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}};
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.name);
        // The death test runs the block in a child process, so the fault ends only that process.
        // What it wrote is read back through the log file on disk, as changes to the child's
        // memory never reach this one. The empty pattern accepts any error output.
        EXPECT_EXIT(
            {
                installFatalSignalLog();
                if (fault.signal == SIGSEGV) {
                    // The volatile qualifier keeps the compiler from dropping the store. With
                    // SIGSEGV the abort further down is not reached; with SIGABRT this branch is
                    // skipped.
                    volatile int *nowhere = nullptr;
                    *nowhere = 1;
                }
                std::abort();
            },
            ::testing::KilledBySignal(fault.signal), "");
        const QString log = errorLog();
        EXPECT_TRUE(log.startsWith(QStringLiteral("05 Mar 2026"))) << "the earlier block stays";
        EXPECT_TRUE(log.contains(QStringLiteral("The program ended on signal %1, %2").arg(fault.signal).arg(QLatin1String(fault.name))))
            << log.toStdString();
        // The log grows with each fault, so in the second round it holds two backtraces; section
        // with -1 takes the text after the last heading, which belongs to the current fault.
        const QString trace = log.section(QStringLiteral("Backtrace:\n"), -1);
        EXPECT_GE(trace.count(QStringLiteral("[0x")), 3) << "frames of the backtrace: " << log.toStdString();
        EXPECT_TRUE(trace.contains(QStringLiteral("(Release 1.0.0 Build 7)"))) << log.toStdString();
    }
}

} // namespace

namespace {

// A runtime error from inside a procedure carries the statements it ran
// through: the box shows the call and the driver's text cut to fit the
// screen, each cut marked, and the log keeps both whole.
TEST_F(ErrorLogTest, ALongCallOrDriverTextIsCutInTheBoxWithASignAndKeptWholeInTheLog)
{
    // The joined statements give a description of 61 lines, far over the 20 allowed for the whole
    // box, though each of them stays under 140 characters. The width limit is put to the test by
    // the command, with its argument of 400 letters.
    QStringList statement;
    for (int i = 0; i < 60; ++i)
        statement << QStringLiteral("    update stock k set qty = 0, location = null, stock_status = 'DESPATCHED' where k.stock_id = %1")
                         .arg(i);
    const QString description = QStringLiteral("ERROR:  division by zero\nCONTEXT:  SQL statement \"")
                                + statement.join(u'\n') + u'"';
    const QString command = QStringLiteral("generate_do  N'") + QString(400, u'S') + QStringLiteral("', NULL");
    Log_Runtime_Error(QStringLiteral("walk2.ExecuteSQL : QueryTimeOut 1800"), command, -3, description);
    ASSERT_EQ(messages.boxes().size(), 1);
    const QString shown = messages.lastBox().text;
    const QStringList lines = shown.split(u'\n');
    EXPECT_LE(lines.size(), 20) << qPrintable(shown);
    for (const QString &line : lines)
        EXPECT_LE(line.size(), 140) << qPrintable(line);
    EXPECT_TRUE(shown.contains(QStringLiteral("ERROR:  division by zero")));
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << "a cut is marked";
    EXPECT_TRUE(shown.contains(QStringLiteral("more lines in the error log")));
    // The question comes last, so cutting the finished text at the end would lose it; the parts
    // have to be shortened before it is added.
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Do you want to abort from the WMS system?")));
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(command));
    // Finding the last statement shows that the log kept the description to its end.
    EXPECT_TRUE(log.contains(statement.last()));
}

} // namespace

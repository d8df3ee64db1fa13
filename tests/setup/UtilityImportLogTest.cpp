// The tool box's working folders and product import logs: the folders it
// prepares and the code it answers, the log lines, and the "_backupN" names
// a moved file gives the older copy.
#include "setup/UtilityImportLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Text mode folds \r\n into \n, and skipping empty parts drops the piece after the last newline,
// so the size is the number of log lines written. A file that cannot be opened gives an empty
// list, the same as an empty log.
QStringList linesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Replaces the content of an existing file. The file is closed on return, so the next step sees
// all of it. A failed ASSERT leaves only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing file reads like an empty one, so comparing with non-empty text also proves that the
// file exists.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hours 0 and 12 are the ones a plain modulo 12 gets wrong: both must show as 12, the first with
// am and the second with pm, while 14 shows as 02.
TEST(UtilityImportLogTest, LogTimeHasTwelveHourClockAndLowerCaseSuffix)
{
    struct Case
    {
        QDateTime when;
        const char *shown;
    } cases[] = {
        {QDateTime(QDate(2013, 3, 5), QTime(14, 7, 9)), "05 Mar 2013 02:07:09pm"},
        {QDateTime(QDate(2013, 3, 5), QTime(0, 0, 1)), "05 Mar 2013 12:00:01am"},
        {QDateTime(QDate(2024, 12, 31), QTime(12, 30, 0)), "31 Dec 2024 12:30:00pm"},
        {QDateTime(QDate(2024, 1, 9), QTime(11, 59, 59)), "09 Jan 2024 11:59:59am"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ImportLogSession::logTime(c.when), QString::fromLatin1(c.shown));
}

// Which folders are prepared and which code is answered.
TEST(UtilityImportLogTest, OpeningPreparesTheFoldersAndAnswersTheProblemCode)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString data = root.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(data));
    // A plain file where a folder should be: the folder cannot be made.
    const QString blocked = root.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    // Both names are taken by files while the data folder itself exists, so the row expects 6
    // without the 1 of an unusable data folder.
    writeFile(blocked + QStringLiteral("/UPLOADED"), "x");
    writeFile(blocked + QStringLiteral("/ERROR"), "x");
    writeFile(root.filePath(QStringLiteral("tempfile")), "x");

    struct Case
    {
        const char *name;
        QString dataPath, tempPath;
        // A sum of bits: 1 for a blank or missing data folder, 2 and 4 together when neither
        // subfolder can be made, 8 for the temporary folder. Nothing usable is therefore 1 + 8 =
        // 9.
        int code;
        // True just where the 8 is absent: the logs need the temporary folder, not the data
        // folder.
        bool logs;
    } cases[] = {
        {"all well", data, root.filePath(QStringLiteral("tmp")), 0, true},
        {"blank data folder", QString(), root.filePath(QStringLiteral("tmp")), 1, true},
        {"missing data folder", root.filePath(QStringLiteral("nowhere")), root.filePath(QStringLiteral("tmp")), 1, true},
        {"uploaded and error folders cannot be made", blocked, root.filePath(QStringLiteral("tmp")), 6, true},
        {"blank temporary folder", data, QStringLiteral("  "), 8, false},
        {"temporary folder cannot be made", data, root.filePath(QStringLiteral("tempfile")), 8, false},
        {"nothing usable", QString(), QString(), 9, false},
    };
    for (const Case &c : cases) {
        // A new session for each row, so no path of the row before can satisfy the checks.
        ImportLogSession logs;
        EXPECT_EQ(logs.Open_Import_Logs(c.dataPath, c.tempPath), c.code) << c.name;
        EXPECT_EQ(!logs.uploadLogPath().isEmpty(), c.logs) << c.name;
        if (c.code & 1) {
            EXPECT_TRUE(logs.uploadedFolder().isEmpty()) << c.name;
            EXPECT_TRUE(logs.errorFolder().isEmpty()) << c.name;
        }
        if (c.code == 0) {
            EXPECT_TRUE(QFileInfo(logs.uploadedFolder()).isDir()) << c.name;
            EXPECT_TRUE(QFileInfo(logs.errorFolder()).isDir()) << c.name;
        }
        // Matches either subfolder bit. Of the codes in the table only 6 does; 1, 8 and 9 have
        // neither bit.
        if (c.code & 6) {
            EXPECT_TRUE(logs.uploadedFolder().isEmpty()) << c.name;
            EXPECT_TRUE(logs.errorFolder().isEmpty()) << c.name;
        }
        // Also called after codes 8 and 9, where there is no log path, so closing has to work
        // without open logs.
        logs.close();
    }
}

// Each opening empties the logs; a session runs from its start line to its
// end line; each kind writes to its own log and an unknown kind nowhere.
TEST(UtilityImportLogTest, EachKindWritesItsOwnLogAndAReopeningStartsEmpty)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString temp = root.filePath(QStringLiteral("tmp"));
    // Group 1 is the message after the time stamp. A line without the stamp captures nothing and
    // fails the comparison.
    const QRegularExpression line(QStringLiteral("^\\d\\d [A-Z][a-z]{2} \\d{4} \\d\\d:\\d\\d:\\d\\d[ap]m : (.*)$"));

    // Both rounds use the same temporary folder. Were the logs appended to, the second round would
    // find six upload lines instead of three.
    for (int opening = 0; opening < 2; ++opening) {
        ImportLogSession logs;
        ASSERT_EQ(logs.Open_Import_Logs(root.path(), temp), 0);
        EXPECT_TRUE(logs.lastMessage.startsWith(QStringLiteral("Import Session started at ")));
        logs.Write_Import_Log(QStringLiteral("UPLOAD"), QStringLiteral("upload %1").arg(opening));
        // The lower-case kind must reach the success log: kinds are matched without regard to
        // case.
        logs.Write_Import_Log(QStringLiteral("success"), QStringLiteral("fine"));
        logs.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("refused"));
        logs.Write_Import_Log(QStringLiteral("OTHER"), QStringLiteral("nowhere"));
        // Closing writes the end line, so it comes before the logs are read. The log paths must
        // still be answered afterwards.
        logs.close();

        const QStringList upload = linesOf(logs.uploadLogPath());
        ASSERT_EQ(upload.size(), 3) << "start, one line, end; nothing of an earlier opening";
        EXPECT_TRUE(upload.first().startsWith(QStringLiteral("Import Session started at ")));
        EXPECT_EQ(line.match(upload.at(1)).captured(1), QStringLiteral("upload %1").arg(opening));
        EXPECT_TRUE(upload.last().startsWith(QStringLiteral("Import Session ended at ")));
        // The start and end lines belong to the upload log alone, so this log and the error log
        // hold one line each.
        const QStringList success = linesOf(logs.successLogPath());
        ASSERT_EQ(success.size(), 1);
        EXPECT_EQ(line.match(success.first()).captured(1), QStringLiteral("fine"));
        const QStringList errors = linesOf(logs.errorLogPath());
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(line.match(errors.first()).captured(1), QStringLiteral("refused"));
    }
}

TEST(UtilityImportLogTest, WithoutATemporaryFolderNothingIsLoggedButFilesStillMove)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ImportLogSession logs;
    // The code is 8 alone: the data folder's subfolders are still prepared, which is what lets the
    // move below succeed.
    ASSERT_EQ(logs.Open_Import_Logs(root.path(), QString()), 8);
    logs.Write_Import_Log(QStringLiteral("UPLOAD"), QStringLiteral("lost"));
    const QString file = root.filePath(QStringLiteral("products.csv"));
    writeFile(file, "a");
    // The answer is the file's new path. The folder name already ends in a separator, so the file
    // name is appended directly.
    EXPECT_EQ(logs.Move_Import_File(QStringLiteral("SUCCESS"), file), logs.uploadedFolder() + QStringLiteral("products.csv"));
    EXPECT_FALSE(QFileInfo::exists(file));
    logs.close();
}

// A file of the same name moved again: the copy then present takes the
// first free "_backupN" name; the newest file keeps the plain name.
TEST(UtilityImportLogTest, MovedFilesKeepEarlierCopiesUnderBackupNames)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ImportLogSession logs;
    // Has to come before the table, whose rows take their folder names from the open session.
    ASSERT_EQ(logs.Open_Import_Logs(root.path(), root.filePath(QStringLiteral("tmp"))), 0);
    const QString source = root.filePath(QStringLiteral("in/products.csv"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("in"))));

    // The rows build on each other and must stay in this order. At the third, "second" holds the
    // plain name and "first" holds _backup1, so "second" moves to _backup2; older backups are not
    // shifted. The last row shows that the uploaded folder has names of its own.
    struct Case
    {
        const char *kind;
        QByteArray content;
        QString folder;
        QStringList expected; // name -> content, pairs
    } cases[] = {
        {"ERROR", "first", logs.errorFolder(), {QStringLiteral("products.csv"), QStringLiteral("first")}},
        {"ERROR", "second", logs.errorFolder(),
         {QStringLiteral("products.csv"), QStringLiteral("second"), QStringLiteral("products.csv_backup1"),
          QStringLiteral("first")}},
        {"ERROR", "third", logs.errorFolder(),
         {QStringLiteral("products.csv"), QStringLiteral("third"), QStringLiteral("products.csv_backup1"),
          QStringLiteral("first"), QStringLiteral("products.csv_backup2"), QStringLiteral("second")}},
        {"SUCCESS", "done", logs.uploadedFolder(), {QStringLiteral("products.csv"), QStringLiteral("done")}},
    };
    for (const Case &c : cases) {
        writeFile(source, c.content);
        EXPECT_EQ(logs.Move_Import_File(QString::fromLatin1(c.kind), source), c.folder + QStringLiteral("products.csv"));
        EXPECT_FALSE(QFileInfo::exists(source)) << c.content.constData();
        for (int i = 0; i + 1 < c.expected.size(); i += 2)
            EXPECT_EQ(contentOf(c.folder + c.expected.at(i)), c.expected.at(i + 1).toLatin1())
                << c.kind << " " << c.expected.at(i).toStdString();
        // With n files in the folder the backups end at n - 1, so _backup n must not exist. The
        // second row lists four strings, hence two files, and _backup2 has to be absent.
        EXPECT_FALSE(QFileInfo::exists(c.folder + QStringLiteral("products.csv_backup%1").arg(c.expected.size() / 2)))
            << "no backup name is skipped or added";
    }

    // An unknown kind, and a session without a data folder, leave the file in place.
    writeFile(source, "stays");
    // Getting the source path back is the sign that nothing was moved.
    EXPECT_EQ(logs.Move_Import_File(QStringLiteral("ELSEWHERE"), source), source);
    ImportLogSession noData;
    noData.Open_Import_Logs(QString(), root.filePath(QStringLiteral("tmp2")));
    EXPECT_EQ(noData.Move_Import_File(QStringLiteral("ERROR"), source), source);
    EXPECT_EQ(contentOf(source), QByteArray("stays"));
    noData.close();
    logs.close();
}

} // namespace

/*
 * Loads an uploaded text file into the database workspace, one statement per line, and checks the
 * exact statements against a scripted database. A good load first deletes the workspace of that
 * key and user and then adds the lines, all in one transaction. A file that cannot be opened
 * leaves the workspace alone and puts a note in the message centre, with a box unless the load is
 * quiet. The last tests cover how raw bytes are split into lines and decoded.
 */
#include "exchange/ManualInterfaceFile.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "support/SignedOnFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class ManualInterfaceFileTest : public SignedOnFixture
{
protected:
    // Every call writes the same upload.txt, so a test has one file at a time. The QFile closes
    // when it goes out of scope, which flushes the bytes before the loader opens the path.
    QString writeFile(const QByteArray &contents)
    {
        const QString path = dir.filePath(QStringLiteral("upload.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(ManualInterfaceFileTest, ReplacesTheWorkspaceLineByLine)
{
    // Five lines go in and three updates come out. Of the last three lines (empty, x, two blanks)
    // only one is sent, with NULL as its text, and x reaches no statement.
    const QString path = writeFile("POSTCODE|BLK\r\nO'Neil Road|1\r\n\r\nx\r\n  \r\n");
    EXPECT_TRUE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("POSTCODE"), path));
    const QStringList calls = db.calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls[0], QStringLiteral("interface_manual_workspace_delete  N'SG',  N'CLERK1'"));
    EXPECT_EQ(calls[1], QStringLiteral("interface_manual_workspace_update  N'SG',  N'POSTCODE',  N'POSTCODE|BLK',  N'%1',  N'CLERK1'").arg(path));
    // The apostrophe is doubled for the SQL literal: O'Neil becomes O''Neil.
    EXPECT_EQ(calls[2], QStringLiteral("interface_manual_workspace_update  N'SG',  N'POSTCODE',  N'O''Neil Road|1',  N'%1',  N'CLERK1'").arg(path));
    EXPECT_EQ(calls[3], QStringLiteral("interface_manual_workspace_update  N'SG',  N'POSTCODE', NULL,  N'%1',  N'CLERK1'").arg(path));
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(ManualInterfaceFileTest, AMissingFileTouchesNoWorkspace)
{
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("STREET"), path));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error opening ") + path + QStringLiteral(":")));
    // The note is the only statement: no delete was sent, so lines from an earlier load stay.
    EXPECT_EQ(db.calls(), QStringList{QStringLiteral("msg_center_update  N'CLERK1',  N'UPLOAD',  N'Error opening %1. Data Import terminated.',  N'CLERK1'").arg(path)});
}

TEST_F(ManualInterfaceFileTest, AQuietLoadOfAMissingFileAsksNothingAndLeavesTheNote)
{
    // A run nobody watches (a timer's) never waits on a box.
    const QString path = dir.filePath(QStringLiteral("missing.txt"));
    // The last argument makes the load quiet: the box is dropped but the note is still written.
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral("ACME"), QStringLiteral("UPLOAD PICKLIST"), path, true));
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_EQ(db.calls(), QStringList{QStringLiteral("msg_center_update  N'CLERK1',  N'UPLOAD',  N'Error opening %1. Data Import terminated.',  N'CLERK1'").arg(path)});
}

TEST_F(ManualInterfaceFileTest, BlankKeyOrPathDoesNothing)
{
    // First a blank key with a good file, then a good key with a blank path. Neither leaves a note
    // or a box.
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral(" "), QStringLiteral("STREET"), writeFile("a\r\n")));
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("STREET"), QStringLiteral("  ")));
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(ManualInterfaceFileTest, AFailedLineRollsTheWholeFileBack)
{
    DbError error;
    error.number = 1;
    error.description = QStringLiteral("disk full");
    // The delete is scripted to succeed, so the failure comes from the first line.
    db.answerStatus(QStringLiteral("interface_manual_workspace_delete"), 0);
    db.fail(QStringLiteral("interface_manual_workspace_update"), error);
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("STREET"), writeFile("ab\r\ncd\r\nef\r\n")));
    // The file has three lines, but the load stops at the first that fails.
    EXPECT_EQ(db.callsTo(QStringLiteral("interface_manual_workspace_update")).size(), 1);
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("rollback")}));
}

} // namespace

TEST(UploadLines, EndAtCarriageReturnsAndLineFeeds)
{
    // A \r\n pair is one line end, and a lone \r or \n is one too. An end after the last line adds
    // no empty line, while two ends in a row keep the empty line between them.
    const struct
    {
        const char *contents;
        QStringList lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"", {}},
        {"only", {"only"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exchange::splitUploadLines(QByteArray(c.contents)), c.lines) << c.contents;
}

TEST(UploadLines, LatinOneFilesAreNotGarbled)
{
    // The byte e9 alone is not valid UTF-8 and is read as Latin-1; the pair c3 a9 is valid UTF-8.
    // Both must give the same é.
    EXPECT_EQ(exchange::splitUploadLines(QByteArray("Caf\xe9\r\n")), QStringList{QStringLiteral("Caf\u00e9")});
    EXPECT_EQ(exchange::splitUploadLines(QByteArray("Caf\xc3\xa9\r\n")), QStringList{QStringLiteral("Caf\u00e9")});
}

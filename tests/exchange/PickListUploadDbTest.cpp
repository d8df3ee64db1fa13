// The pick-list upload on the real database: files dropped into a client's
// import folder become sales orders and are filed by what their processing
// said, with nothing imported twice and nothing lost.
#include "exchange/PickListUpload.h"

#include "core/Session.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Each test works on its own import folder and log folder, both temporary. Files are put there
// with drop, run does a whole upload, and the checks look at where the files lie and what the
// tables hold.
class PickListUploadDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // DatabaseTest is called directly, past the immediate base class, because the sign-on is
        // done further down, after CLERK1's option has been granted.
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base set-up only leaves that function. Without this
        // test the code below would go on to use testDb without a working database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(importDir.isValid());
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuAutoUpload")));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
        // For the same reason a failed sign-on has to be looked for here.
        if (HasFatalFailure())
            return;
        import = importDir.path() + u'/';
        // The upload finds its folder through this client parameter, so it has to be set before
        // any preparation.
        setParameter(QStringLiteral("FTP_IMPORT"), importDir.path());
        // The upload writes its ERROR.TXT to the TEMP folder. The variable holds for the whole
        // process, so each test points it at its own folder.
        qputenv("TEMP", logsDir.path().toUtf8());
    }

    // The old row is deleted first, so a test can set the same code again and the last value
    // counts. An ASSERT in here leaves only this helper, not the test that called it.
    void setParameter(const QString &code, const QString &value)
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "delete from client_parameter where client = 'ACME' and second_key = '' "
            "and param_group = 'CLIENT_INTERFACE' and param_code = '%1'; "
            "insert into client_parameter (client, second_key, param_group, param_code, param_value) "
            "values ('ACME', '', 'CLIENT_INTERFACE', '%1', '%2')").arg(code, value)));
    }

    // An existing file of that name is replaced. The file is closed on return, so its contents are
    // complete before an upload looks at it. Hidden claim names are dropped in the same way.
    void drop(const QString &name, const QByteArray &contents)
    {
        QFile f(import + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    // Counts order headers and not lines, so the two lines of DB-1 make one order.
    int orders(const QString &reference)
    {
        return scalar(QStringLiteral("select count(*) from sales_order_master where client = 'ACME' and reference_no = '%1'")
                          .arg(reference)).toInt();
    }

    // The folders are prepared anew each time, so files dropped since the last run are seen. The
    // client is given in lower case on purpose: the preparation turns it into ACME.
    UploadOutcome run()
    {
        return Upload_Client_Files(Prepare_Upload_Folders(QStringLiteral("acme")));
    }

    // The keys alone, so that a test can look for an entry without depending on its position.
    static QStringList keys(const UploadOutcome &out)
    {
        QStringList k;
        for (const UploadEntry &e : out.entries)
            k << e.key;
        return k;
    }

    QTemporaryDir importDir;
    QTemporaryDir logsDir;
    QString import;
};

// A heading and two lines of one order. The second line leaves UOM empty and must still import.
const QByteArray goodFile = "ORDER_REF,CUSTOMER,ITEM_NO,QTY,UOM,DELIVERY_DATE,REMARKS\r\n"
                            "DB-1,FAIRMART,CEREAL-500,2,CTN,,\r\n"
                            "DB-1,FAIRMART,JUICE-1L,3,,,\r\n";
const QByteArray badFile = "DB-2,FAIRMART,NO-SUCH-ITEM,1,,,\r\n";

TEST_F(PickListUploadDbTest, AGoodAndABadFileAreFiledByTheirMessagesAndTheMailIsQueued)
{
    // An address for UPLOAD_MSG gives the mail somewhere to go. UploadCases adds none and ends
    // with an empty mail queue.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into email_address (client, customer, purpose_code, email) values ('ACME', '', 'UPLOAD_MSG', 'ops@acme.example')")));
    drop(QStringLiteral("PCK0001.CSV"), goodFile);
    drop(QStringLiteral("PCK0002.CSV"), badFile);
    // The content could be imported, but the name does not fit the pattern, so the file must stay
    // where it is.
    drop(QStringLiteral("OTHER.TXT"), goodFile);

    // The two steps are called separately here, so the list of files can be checked before the
    // upload moves them.
    const UploadPreparation prepared = Prepare_Upload_Folders(QStringLiteral("acme"));
    ASSERT_TRUE(prepared.ready());
    EXPECT_EQ(prepared.client, QStringLiteral("ACME"));
    EXPECT_EQ(prepared.files, (QStringList{QStringLiteral("PCK0001.CSV"), QStringLiteral("PCK0002.CSV")}));
    const UploadOutcome out = Upload_Client_Files(prepared);

    EXPECT_EQ(out.files, 2);
    EXPECT_EQ(orders(QStringLiteral("DB-1")), 1);
    EXPECT_EQ(orders(QStringLiteral("DB-2")), 0);
    EXPECT_TRUE(QFileInfo::exists(import + QStringLiteral("UPLOADED/PCK0001.CSV")));
    EXPECT_TRUE(QFileInfo::exists(import + QStringLiteral("ERROR/PCK0002.CSV")));
    EXPECT_TRUE(QFileInfo::exists(import + QStringLiteral("OTHER.TXT")));
    // Hidden files are listed too, because a file being worked on has a name that starts with a
    // dot. None may be left after the run.
    EXPECT_EQ(QDir(import).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("OTHER.TXT")});
    // The keys hold the path the file was dropped at and not the folder it was filed in: SS- for
    // the imported file, AE- for the refused one.
    EXPECT_TRUE(keys(out).contains(QStringLiteral("SS-") + import + QStringLiteral("PCK0001.CSV")));
    EXPECT_TRUE(keys(out).contains(QStringLiteral("AE-") + import + QStringLiteral("PCK0002.CSV")));
    ASSERT_EQ(out.errorLog.size(), 1);
    // The line is quoted without its trailing empty fields: "1,,," in the file becomes "1" here.
    EXPECT_EQ(out.errorLog[0], import + QStringLiteral("PCK0002.CSV : Invalid Item Code - Line 1: DB-2,FAIRMART,NO-SUCH-ITEM,1"));
    QFile log(logsDir.path() + QStringLiteral("/ERROR.TXT"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole file is compared, so the log must hold this one message and nothing more.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), out.errorLog[0] + u'\n');
    EXPECT_TRUE(out.mailQueued);
    EXPECT_EQ(scalar(QStringLiteral("select proc_name || ' ' || key1 || ' ' || key2 from email_queue")),
              QStringLiteral("email_interface_upload_msg_get ACME CLERK1"));
    EXPECT_TRUE(out.problems.isEmpty()) << out.problems.join(u'\n').toStdString();
}

// Each case drops files (or changes the set-up), runs one upload and checks
// where the files lie and what the database holds afterwards.
TEST_F(PickListUploadDbTest, UploadCases)
{
    // Two stand-alone procedures for the cases below. The silent one reports status 0 but records
    // no message, and the other records its message under a path that is not the uploaded file.
    // Each needs both its allow-list row, so that the upload accepts it, and the grant, so that
    // wms_user may run it.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create function test_upload_silent(p_path text, p_user text, p_flag text) "
        "returns table(\"SQLstatus\" integer, sqlmsg text, sqlmsg2 text) language sql as "
        "$$ select 0, ''::text, ''::text $$;"
        "create function test_upload_elsewhere(p_path text, p_user text, p_flag text) "
        "returns table(\"SQLstatus\" integer, sqlmsg text, sqlmsg2 text) language sql "
        "security definer set search_path = public, pg_temp as "
        "$$ select * from interface_upload_msg_add('ACME', p_path, '/etc/passwd', 0, 'Done.', '') $$;"
        "insert into procedure_allow_list (purpose, proc_name) values ('ORDER_UPLOAD', 'test_upload_silent'), "
        "('ORDER_UPLOAD', 'test_upload_elsewhere');"
        "grant execute on function test_upload_silent(text, text, text), test_upload_elsewhere(text, text, text) to wms_user")));
    ASSERT_TRUE(testDb->makeCallNames({QStringLiteral("test_upload_silent"), QStringLiteral("test_upload_elsewhere")}));

    // 1. The first upload of a file; later cases drop it again.
    drop(QStringLiteral("PCK0001.CSV"), goodFile);
    // The cases build on this run: it makes the content of goodFile known as imported and leaves a
    // PCK0001.CSV in UPLOADED.
    ASSERT_EQ(run().files, 1);
    ASSERT_EQ(orders(QStringLiteral("DB-1")), 1);

    // The cases run in this order on one database and one folder, and what arrange sets up stays
    // for the cases after it. The first three use the normal processing, as ORDER_UPLOAD is only
    // set from the fourth on.
    const struct
    {
        const char *what;
        std::function<void()> arrange;
        const char *file;      // dropped file name
        QByteArray contents;
        const char *liesIn;    // where the file lies afterwards ("" import folder)
        const char *archived;  // a backup that must exist afterwards, or ""
        const char *problem;   // start of a problem of the run, or ""
        const char *error = ""; // part of the error log, or ""
    } cases[] = {
        {"the same content under another name is not imported twice", [] {}, "PCK0009.CSV", goodFile, "ERROR/",
         "", "", "Error! This content was imported already."},
        {"the same name later: the older file goes to the archive", [] {}, "PCK0001.CSV",
         "DB-3,FAIRMART,CEREAL-500,1,,,\r\n", "UPLOADED/", "ARCHIVE/PCK0001.CSV_backup1", ""},
        {"a failed load is not processed, not even the workspace an earlier file left",
         [this] {
             // The constraint lets the first line in and rejects BOOM, so the load fails halfway.
             // The DB-OLD line stands for what an earlier file left behind. If the processing ran
             // in spite of the failed load, DB-OLD or DB-4 would turn up as an order, and both are
             // counted at the end.
             ASSERT_TRUE(testDb->adminExec(QStringLiteral(
                 "insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id) "
                 "values ('ACME', 'UPLOAD PICKLIST', 'DB-OLD,FAIRMART,CEREAL-500,1,,,', '/old.csv', 'CLERK1');"
                 "alter table interface_manual_workspace add constraint test_no_boom check (line_text <> 'BOOM')")));
         },
         "PCK0004.CSV", "DB-4,FAIRMART,CEREAL-500,1,,,\r\nBOOM\r\n", "ERROR/", "", "", "Data Import terminated."},
        {"a processing that leaves no message sends the file to ERROR",
         [this] { setParameter(QStringLiteral("ORDER_UPLOAD"), QStringLiteral("test_upload_silent")); },
         "PCK0005.CSV", "anything\r\n", "ERROR/", "", "", "Error! The processing left no message for the file."},
        {"a client procedure that is not allowed is never called",
         [this] { setParameter(QStringLiteral("ORDER_UPLOAD"), QStringLiteral("upd_config")); }, "PCK0006.CSV",
         "anything\r\n", "ERROR/", "", "", "Error! Procedure not allowed: upd_config"},
        {"a message naming a file outside the folder moves nothing there",
         [this] { setParameter(QStringLiteral("ORDER_UPLOAD"), QStringLiteral("test_upload_elsewhere")); },
         "PCK0007.CSV", "anything\r\n", "ERROR/", "", "Error! The message names a file this run did not take: /etc/passwd"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        drop(QString::fromLatin1(c.file), c.contents);
        const UploadOutcome out = run();
        // A refused file counts as well: files is the number taken, not the number imported.
        EXPECT_EQ(out.files, 1);
        EXPECT_TRUE(QFileInfo::exists(import + QString::fromLatin1(c.liesIn) + QString::fromLatin1(c.file)));
        // Whatever the outcome, the file has left the import folder, and no hidden working name
        // remains.
        EXPECT_TRUE(QDir(import).entryList(QDir::Files | QDir::Hidden).isEmpty());
        if (*c.archived) {
            EXPECT_TRUE(QFileInfo::exists(import + QString::fromLatin1(c.archived)));
        }
        if (*c.problem) {
            // This has to be an ASSERT, since the next line reads the first element.
            ASSERT_FALSE(out.problems.isEmpty()) << out.errorLog.join(u'\n').toStdString();
            EXPECT_TRUE(out.problems[0].startsWith(QString::fromLatin1(c.problem)));
        } else {
            EXPECT_TRUE(out.problems.isEmpty()) << out.problems.join(u'\n').toStdString();
        }
        if (QString::fromLatin1(c.liesIn) == u"ERROR/") {
            EXPECT_FALSE(out.errorLog.isEmpty());
        }
        EXPECT_TRUE(out.errorLog.join(u'\n').contains(QString::fromLatin1(c.error))) << out.errorLog.join(u'\n').toStdString();
    }
    // Still one order, although the same content was dropped a second time as PCK0009.CSV.
    EXPECT_EQ(orders(QStringLiteral("DB-1")), 1);
    EXPECT_EQ(orders(QStringLiteral("DB-3")), 1);
    EXPECT_EQ(orders(QStringLiteral("DB-4")), 0);
    EXPECT_EQ(orders(QStringLiteral("DB-OLD")), 0);
    EXPECT_TRUE(QFileInfo::exists(import + QStringLiteral("UPLOADED/PCK0001.CSV")));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from email_queue")), QStringLiteral("0"));
}

// A run that ended without finishing leaves its claims (hidden working
// names). The next run of the client recovers them without anyone's help:
// imported content is filed, other content is taken again, nothing twice.
TEST_F(PickListUploadDbTest, ClaimsLeftByACrashAreRecovered)
{
    // A claim carries its client as the hex of the name, ACME being 41434d45. That is how a run
    // tells its own claims from another client's in the same folder.
    const QString acme = QString::fromLatin1(QByteArray("ACME").toHex());
    const QString other = QString::fromLatin1(QByteArray("OTHER").toHex());
    // Builds the hidden name of a claim, for example .PCK0010.CSV.41434d45-0123456789ab.uploading.
    // The original name is kept inside it, so a recovery can file the content under that name
    // again.
    auto claim = [](const QString &name, const QString &mark) {
        return u'.' + name + u'.' + mark + QStringLiteral("-0123456789ab.uploading");
    };
    drop(QStringLiteral("PCK0001.CSV"), goodFile);
    // This imports DB-1, so the claim in the first case holds content the database already knows.
    ASSERT_EQ(run().files, 1);
    ASSERT_EQ(orders(QStringLiteral("DB-1")), 1);

    // The files of a case are all dropped before its one run. An order count of 0 states that the
    // content must not have been imported.
    const struct
    {
        const char *what;
        QList<std::pair<QString, QByteArray>> files; // left in the import folder
        QStringList liesAfter;                       // paths under the import folder afterwards
        QStringList hiddenAfter;                     // hidden names left afterwards
        QList<std::pair<QString, int>> orders;       // order reference -> orders
        const char *log;                             // part of the upload log
    } cases[] = {
        {"claim left by a crash: content imported already goes to UPLOADED",
         {{claim(QStringLiteral("PCK0010.CSV"), acme), goodFile}},
         {QStringLiteral("UPLOADED/PCK0010.CSV")}, {}, {{QStringLiteral("DB-1"), 1}},
         "PCK0010.CSV : Imported already by an earlier upload."},
        {"claim left by a crash: content not imported is taken again",
         {{claim(QStringLiteral("PCK0011.CSV"), acme), "DB-11,FAIRMART,CEREAL-500,1,,,\r\n"}},
         {QStringLiteral("UPLOADED/PCK0011.CSV")}, {}, {{QStringLiteral("DB-11"), 1}}, "PCK0011.CSV"},
        {"claim left by a crash while a newer file of its name waits: the claim to ERROR, the newer one taken",
         {{claim(QStringLiteral("PCK0012.CSV"), acme), "DB-12,FAIRMART,CEREAL-500,1,,,\r\n"},
          {QStringLiteral("PCK0012.CSV"), "DB-13,FAIRMART,CEREAL-500,1,,,\r\n"}},
         {QStringLiteral("ERROR/PCK0012.CSV"), QStringLiteral("UPLOADED/PCK0012.CSV")}, {},
         {{QStringLiteral("DB-12"), 0}, {QStringLiteral("DB-13"), 1}}, "did not finish and a newer file"},
        {"another client's claim is left alone",
         {{claim(QStringLiteral("PCK0014.CSV"), other), "DB-14,FAIRMART,CEREAL-500,1,,,\r\n"}}, {},
         {claim(QStringLiteral("PCK0014.CSV"), other)}, {{QStringLiteral("DB-14"), 0}}, ""},
    };
    // The folder is shared by all cases and each checks the complete list of what is left. The
    // case of the other client has to be last, since its claim stays behind and would show up in
    // the list of any case after it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[name, contents] : c.files)
            drop(name, contents);
        const UploadOutcome out = run();
        EXPECT_TRUE(out.problems.isEmpty()) << out.problems.join(u'\n').toStdString();
        for (const QString &path : c.liesAfter)
            EXPECT_TRUE(QFileInfo::exists(import + path)) << path.toStdString();
        // Visible files are listed too, so this also proves that the waiting PCK0012.CSV was
        // taken.
        EXPECT_EQ(QDir(import).entryList(QDir::Files | QDir::Hidden), c.hiddenAfter);
        for (const auto &[reference, count] : c.orders)
            EXPECT_EQ(orders(reference), count) << reference.toStdString();
        EXPECT_TRUE(out.uploadLog.join(u'\n').contains(QString::fromLatin1(c.log))) << out.uploadLog.join(u'\n').toStdString();
    }
    // Both files of that case are called PCK0012.CSV, so only the content shows which one went to
    // ERROR. It must be DB-12, the claim, and not the newer DB-13.
    QFile older(import + QStringLiteral("ERROR/PCK0012.CSV"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_TRUE(older.readAll().startsWith("DB-12,"));

    // While a run of the client is active elsewhere (it holds the client's
    // run lock), a run takes nothing: not the waiting file, not the claims.
    QFile::remove(import + claim(QStringLiteral("PCK0014.CSV"), other));
    // The lock belongs to the admin connection and stays until that connection gives it up, so the
    // run meets it as held by someone else. The key text has to be the one the upload itself uses,
    // with the client in capitals.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("select pg_advisory_lock(hashtextextended('interface_upload_run:ACME', 0))")));
    drop(QStringLiteral("PCK0020.CSV"), "DB-20,FAIRMART,CEREAL-500,1,,,\r\n");
    drop(claim(QStringLiteral("PCK0021.CSV"), acme), "DB-21,FAIRMART,CEREAL-500,1,,,\r\n");
    const UploadOutcome blocked = run();
    // It is given up before the checks, so that the second run below finds the way free.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("select pg_advisory_unlock(hashtextextended('interface_upload_run:ACME', 0))")));
    EXPECT_EQ(blocked.files, 0);
    EXPECT_EQ(blocked.problems, QStringList{QStringLiteral("Error! Another upload of this client is running.")});
    // The claim is listed first because its name starts with a dot. Both names are unchanged, so
    // the blocked run renamed nothing.
    EXPECT_EQ(QDir(import).entryList(QDir::Files | QDir::Hidden),
              (QStringList{claim(QStringLiteral("PCK0021.CSV"), acme), QStringLiteral("PCK0020.CSV")}));
    EXPECT_EQ(orders(QStringLiteral("DB-20")), 0);
    const UploadOutcome after = run();
    // The recovered claim and the waiting file both count as taken.
    EXPECT_EQ(after.files, 2);
    EXPECT_EQ(orders(QStringLiteral("DB-20")), 1);
    EXPECT_EQ(orders(QStringLiteral("DB-21")), 1);
}

// The pick list the demo set-up leaves in the data folder (ACME's import
// folder) uploads cleanly on the demo data.
TEST_F(PickListUploadDbTest, TheDemoPickListUploads)
{
    // With an empty FTP_IMPORT the files are looked for in the data folder itself, so this test
    // uses dataFolder and not importDir.
    setParameter(QStringLiteral("FTP_IMPORT"), QString());
    // The path is joined at compile time from the source folder macro. The copy leaves the demo
    // file in place when the upload moves its own.
    ASSERT_TRUE(QFile::copy(QStringLiteral(WMS_SOURCE_DIR "/db/demo/data/PCK-DEMO-0001.CSV"),
                            dataFolder.filePath(QStringLiteral("PCK-DEMO-0001.CSV"))));
    const UploadPreparation prepared = Prepare_Upload_Folders(QStringLiteral("ACME"));
    ASSERT_TRUE(prepared.ready());
    EXPECT_EQ(prepared.files, QStringList{QStringLiteral("PCK-DEMO-0001.CSV")});
    const UploadOutcome out = Upload_Client_Files(prepared);
    EXPECT_TRUE(out.errorLog.isEmpty()) << out.errorLog.join(u'\n').toStdString();
    EXPECT_TRUE(out.problems.isEmpty()) << out.problems.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataFolder.filePath(QStringLiteral("UPLOADED/PCK-DEMO-0001.CSV"))));
    // One file can hold several orders: this one makes two.
    EXPECT_EQ(orders(QStringLiteral("DEMO-PCK-1")), 1);
    EXPECT_EQ(orders(QStringLiteral("DEMO-PCK-2")), 1);
}

TEST_F(PickListUploadDbTest, SetUpProblemsStopThePreparation)
{
    const struct
    {
        const char *what;
        QString folder;
        const char *key;
    } cases[] = {
        {"a missing import folder", QStringLiteral("/no/such/folder"), "INIT_DIR2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        setParameter(QStringLiteral("FTP_IMPORT"), c.folder);
        const UploadPreparation p = Prepare_Upload_Folders(QStringLiteral("ACME"));
        EXPECT_FALSE(p.ready());
        // The size is asserted because the next line reads the first entry.
        ASSERT_EQ(p.entries.size(), 1);
        EXPECT_EQ(p.entries[0].key, QString::fromLatin1(c.key));
        // An upload given a preparation that is not ready takes no files, so a caller may pass it
        // on unchecked.
        EXPECT_EQ(Upload_Client_Files(p).files, 0);
    }
    // A blank client is refused as well.
    EXPECT_FALSE(Prepare_Upload_Folders(QStringLiteral(" ")).ready());

    // A blank pattern takes PCK*.CSV; the subfolders' files are never listed.
    setParameter(QStringLiteral("FTP_IMPORT"), importDir.path());
    setParameter(QStringLiteral("FILENAME_PATTERN"), QStringLiteral("   "));
    drop(QStringLiteral("PCK1.CSV"), goodFile);
    // It has the same content as PCK1.CSV, so only its name can keep it off the list.
    drop(QStringLiteral("ORD1.CSV"), goodFile);
    const UploadPreparation p = Prepare_Upload_Folders(QStringLiteral("ACME"));
    ASSERT_TRUE(p.ready());
    EXPECT_EQ(p.pattern, QStringLiteral("PCK*.CSV"));
    EXPECT_EQ(p.files, QStringList{QStringLiteral("PCK1.CSV")});
    // Only the preparation has run on this folder, so it is the preparation that creates the three
    // subfolders and not the upload.
    EXPECT_TRUE(QFileInfo(import + QStringLiteral("UPLOADED")).isDir());
    EXPECT_TRUE(QFileInfo(import + QStringLiteral("ERROR")).isDir());
    EXPECT_TRUE(QFileInfo(import + QStringLiteral("ARCHIVE")).isDir());
}

} // namespace

// The inbound / outbound CSV export on the real database: Save writes the
// client's rows of the date range into the client's export folder, a second
// save of the day beside the first, never over it; Email
// mails only a file that its own save wrote.
#include "interfaces/frmInOutInteface.h"

#include "core/Tag.h"
#include "support/SignedOnDbFixture.h"

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the inbound / outbound interface form against the test database and checks what it leaves
// on disk. SetUp points the ACME client's FTP_EXPORT parameter at a temporary folder and then
// signs on, and open() returns a loaded form with client and dates filled in. The tests call the
// save or email method directly and compare three things: the path the form reports, the files in
// the folder and the recorded messages.
class InOutInterfaceDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // DatabaseTest's set-up is called by name, and the sign-on is done here as the last step,
        // once the parameter row is in place.
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up ends only that function, so it has to be
        // tested here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(exportRoot.isValid());
        // Deleting before inserting leaves one known row whether or not the seed data already
        // holds this key.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "delete from client_parameter where client = 'ACME' and second_key = '' "
            "and param_group = 'CLIENT_INTERFACE' and param_code = 'FTP_EXPORT'; "
            "insert into client_parameter (client, second_key, param_group, param_code, param_value) "
            "values ('ACME', '', 'CLIENT_INTERFACE', 'FTP_EXPORT', '%1')").arg(exportRoot.path())));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
    }

    std::unique_ptr<frmInOutInteface> open(const QString &tag)
    {
        auto form = std::make_unique<frmInOutInteface>();
        // The tag selects inbound or outbound and is set before Load; the rest of the preparation
        // is the same for both modes.
        setTag(form.get(), tag);
        form->Load();
        // findChild goes by object name, so renaming one of these widgets in the form yields a
        // null pointer here.
        form->findChild<QComboBox *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
        form->findChild<QDateEdit *>(QStringLiteral("dtpDateFrom"))->setDate(QDate(2000, 1, 1));
        // The range runs from 2000 to a year ahead, so the tests do not depend on the exact dates
        // of the seeded rows.
        form->findChild<QDateEdit *>(QStringLiteral("dtpDateTo"))->setDate(QDate::currentDate().addYears(1));
        return form;
    }

    QTemporaryDir exportRoot;
};

} // namespace

TEST_F(InOutInterfaceDbTest, SaveWritesTheModesRowsIntoTheClientsExportFolder)
{
    // On 5 March 2026 the loop expects INCSV20260305.CSV and OUTCSV20260305.CSV, and then the same
    // names with _2 before the extension.
    const QString day = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const struct
    {
        QString tag;
        QString file;
        QString heading;
    } modes[] = {{QStringLiteral("g_fInterfaceIn"), QStringLiteral("INCSV"), QStringLiteral("RECEIPT_NO")},
                 {QStringLiteral("g_fInterfaceOut"), QStringLiteral("OUTCSV"), QStringLiteral("ORDER_NO")}};
    for (const auto &mode : modes) {
        auto form = open(mode.tag);
        messages.clear();
        ASSERT_TRUE(form->Save_Interface_File()) << messages.texts().join(u'\n').toStdString();
        const QString expected = QDir(exportRoot.path()).filePath(QStringLiteral("EXPORT/") + mode.file + day + QStringLiteral(".CSV"));
        EXPECT_EQ(form->exportFile(), expected);
        QFile file(expected);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString heading = QString::fromLatin1(file.readLine());
        EXPECT_TRUE(heading.contains(mode.heading)) << heading.toStdString();
        // readLine has consumed the heading, so not being at the end means that something follows
        // it.
        EXPECT_FALSE(file.atEnd()) << "the client's rows follow the heading";
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("CSV file created."));

        // A second save of the day writes a file of its own: the first stays.
        file.close();
        // The bytes are taken before the second save, to be compared afterwards; a failed open
        // gives an empty array.
        const QByteArray first = [&] {
            QFile f(expected);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The same form saves again without being reloaded, so exportFile() has to move on to the
        // new name.
        ASSERT_TRUE(form->Save_Interface_File());
        const QString second = QDir(exportRoot.path()).filePath(QStringLiteral("EXPORT/") + mode.file + day + QStringLiteral("_2.CSV"));
        EXPECT_EQ(form->exportFile(), second);
        EXPECT_TRUE(QFile::exists(second));
        QFile again(expected);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), first);
    }
}

TEST_F(InOutInterfaceDbTest, EmailWithoutASenderAddressWritesAndSendsNothing)
{
    auto form = open(QStringLiteral("g_fInterfaceIn"));
    // There is no where clause: every employee loses the address, so it does not matter which row
    // belongs to the signed-on user.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update employee set email = null")));
    messages.clear();
    form->cmdEmail();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("User email address not defined in User Profile."))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(form->exportFile().isEmpty());
    // The missing EXPORT folder shows that the address check comes before any part of the save.
    EXPECT_FALSE(QDir(exportRoot.path()).exists(QStringLiteral("EXPORT")));
}

/*
 * Checks the configuration readers and writers of the core. The database tests script the answer
 * of a procedure, call the function under test, then compare the value returned, the command text
 * sent or the boxes and log entries left behind. A scripted answer serves repeated calls, so one
 * answer can be read through several default types. The last test leaves the database aside and
 * reads settings files from the temporary folder.
 */
#include "support/SignedOnFixture.h"

#include "core/Config.h"

#include <QSettings>

using namespace wms;
using namespace wms::test;

namespace {

class ConfigTest : public SignedOnFixture
{
protected:
    // Clearing first makes this the answer in force, which lets a test change the stored value as
    // it goes. Both message texts are filled at status 0 too; the refusal test passes -1 to have
    // them shown.
    void answerValue(const QVariant &value, int status = 0)
    {
        db.clearAnswers();
        db.answer(QStringLiteral("get_system_config"),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cfg_value")},
                  {{status, QStringLiteral("error! key locked"), QStringLiteral("ask the administrator"), value}});
    }
    // The call succeeds but finds no row, which is a different case from a row whose value is
    // blank or null.
    void answerNoRow()
    {
        db.clearAnswers();
        db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")}, {});
    }
};

TEST_F(ConfigTest, ReadsAndConvertsToTheDefaultsType)
{
    answerValue(QStringLiteral("1800"));
    // The type of the default selects the conversion: the same stored 1800 comes back as an int, a
    // double or a text below.
    EXPECT_EQ(Read_System_Config(QStringLiteral("SQL_QUERYTIMEOUT"), 30), 1800);
    EXPECT_EQ(db.lastCall(), QStringLiteral("get_system_config  N'SQL_QUERYTIMEOUT'"));
    EXPECT_DOUBLE_EQ(Read_System_Config(QStringLiteral("GST PERCENT"), 0.0), 1800.0);
    EXPECT_EQ(Read_System_Config(QStringLiteral("X"), QStringLiteral("d")), QStringLiteral("1800"));
    // A plain character literal as the default must select the text conversion as well.
    EXPECT_EQ(Read_System_Config(QStringLiteral("X"), "d"), QStringLiteral("1800"));
}

// One stored text with its expected reading under a whole-number default of 77 and under a decimal
// default of 1.0. A result equal to the default therefore shows that the stored text was not used.
struct NumberCase
{
    const char *stored;
    int asInt;
    double asDouble;
};

TEST_F(ConfigTest, NumbersComeFromTheLeadingNumber)
{
    // Halves round away from zero: 7.5 gives 8 and -2.5 gives -3. A text without a number, such as
    // abc, gives 0 and not the default.
    const NumberCase cases[] = {
        {"30 minutes", 30, 30.0}, {"7.5", 8, 7.5}, {"-2.5", -3, -2.5}, {"abc", 0, 0.0}, {" 12", 12, 12.0},
        {"99999999999", 77, 99999999999.0}, // out of range for a whole number: the default
    };
    for (const NumberCase &c : cases) {
        answerValue(QString::fromLatin1(c.stored));
        EXPECT_EQ(Read_System_Config(QStringLiteral("K"), 77), c.asInt) << c.stored;
        EXPECT_DOUBLE_EQ(Read_System_Config(QStringLiteral("K"), 1.0), c.asDouble) << c.stored;
    }
    // A key that is set but blank counts as unset.
    answerValue(QStringLiteral("  "));
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), 77), 77);
    EXPECT_DOUBLE_EQ(Read_System_Config(QStringLiteral("K"), 1.5), 1.5);
    // Text is not treated like numbers here: the two stored blanks come back as they are and the
    // default stays unused.
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), QStringLiteral("dflt")), QStringLiteral("  "));
}

TEST_F(ConfigTest, Dates)
{
    const QDate fallback(2000, 1, 1);
    answerValue(QStringLiteral("2026-04-30"));
    EXPECT_EQ(Read_System_Config(QStringLiteral("D"), fallback), QDate(2026, 4, 30));
    // Day-first form; 30 cannot be a month, so the expected date has one reading.
    answerValue(QStringLiteral("30/04/2026"));
    EXPECT_EQ(Read_System_Config(QStringLiteral("D"), fallback), QDate(2026, 4, 30));
    // A row that exists with an empty value means today, while a missing row or an unreadable text
    // gives the fallback.
    answerValue(QString());
    EXPECT_EQ(Read_System_Config(QStringLiteral("D"), fallback), QDate::currentDate());
    answerValue(QStringLiteral("not a date"));
    EXPECT_EQ(Read_System_Config(QStringLiteral("D"), fallback), fallback);
    answerNoRow();
    EXPECT_EQ(Read_System_Config(QStringLiteral("D"), fallback), fallback);
}

TEST_F(ConfigTest, MissingRowsRefusalsAndFailuresGiveTheDefault)
{
    answerNoRow();
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), 42), 42);
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(messages.boxes().isEmpty());

    // A refusal is shown (message upper-cased) and the default answered.
    db.clearCalls();
    answerValue(QStringLiteral("999"), -1);
    // The row carries 999 beside its status of -1, and that value must not be used.
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), 42), 42);
    ASSERT_EQ(messages.boxes().size(), 1);
    // The second message keeps its case and follows as a bullet after an empty line.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("ERROR! KEY LOCKED\n\n \u2022 ask the administrator"));
    EXPECT_EQ(messages.lastBox().style, Msg::Critical);

    // A failed call: the error goes to the log, the caller gets its default.
    messages.clear();
    DbError e;
    e.number = -1;
    e.description = QStringLiteral("relation does not exist");
    // The refusal scripted above has to go, so that the failure is what the next calls meet.
    db.clearAnswers();
    db.fail(QStringLiteral("get_system_config"), e);
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), 42), 42);
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), QDate(2001, 2, 3)), QDate(2001, 2, 3));
    EXPECT_EQ(Read_System_Config(QStringLiteral("K"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("relation does not exist")));
}

TEST_F(ConfigTest, ConfigTextAndUpdate)
{
    answerValue(QStringLiteral("Y"));
    EXPECT_EQ(Get_Config_Text(QStringLiteral("AUTO_UPLOAD_ENABLED")), QStringLiteral("Y"));
    // This reader puts exec before the procedure name, which Read_System_Config does not.
    EXPECT_EQ(db.lastCall(), QStringLiteral("exec get_system_config  N'AUTO_UPLOAD_ENABLED'"));

    db.answerStatus(QStringLiteral("upd_config"), 0, QStringLiteral("Configuration updated."));
    Update_System_Config(QStringLiteral("KEY FIELD"), QStringLiteral("Key length"), QStringLiteral("25"));
    EXPECT_EQ(db.lastCall(), QStringLiteral("upd_config  N'KEY FIELD',  N'Key length',  N'25'"));
    EXPECT_TRUE(messages.boxes().isEmpty()); // quiet: status 0 shows nothing
}

TEST_F(ConfigTest, ConfigTextIsEmptyWithoutARow)
{
    answerNoRow();
    // In Qt a null and an empty text compare equal, so either would pass.
    EXPECT_EQ(Get_Config_Text(QStringLiteral("NOPE")), QString());
}

TEST_F(ConfigTest, RegistrySettingsUnderTheProfile)
{
    // Must come before the settings objects are made, since Qt applies the path to those created
    // afterwards. It keeps the test out of the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, tempDir.path());
    {
        // The inner block destroys the writer before the first read, and its destructor writes
        // pending values to the file.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vantrel Solutions"),
                    QStringLiteral("TESTPROFILE"));
        s.setValue(QStringLiteral("Application Paths/Help"), QStringLiteral("/srv/help"));
        s.setValue(QStringLiteral("Application Paths/Data"), QStringLiteral("   "));
    }
    EXPECT_EQ(Get_Registry_Setting(QStringLiteral("TESTPROFILE"), QStringLiteral("Application Paths"),
                                   QStringLiteral("Help"), QStringLiteral("x")),
              QStringLiteral("/srv/help"));
    // The stored value is three blanks, which counts as unset here.
    EXPECT_EQ(Get_Registry_Setting(QStringLiteral("TESTPROFILE"), QStringLiteral("Application Paths"),
                                   QStringLiteral("Data"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(Get_Registry_Setting(QStringLiteral("OTHER"), QStringLiteral("Debug"), QStringLiteral("User ID")),
              QString());
}

} // namespace

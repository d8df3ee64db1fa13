/*
 * Checks raw label printing end to end: the rows of a label query are joined into one job, sent
 * through the lp command to the label printer, and the current printer is then put back. The
 * fixture installs a fixed list of printers over the mail test set-up, and a StandInProgram named
 * lp records the arguments and input it is given. The tests share the current printer as global
 * state, so most of them end by reading it again. The last test calls the switching and sending
 * steps directly, without the row query.
 */
#include "output/DirectLabelPrint.h"
#include "output/ReportPrinters.h"
#include "output/MailTestSupport.h"

#include <QPrinter>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

const QString kLabelCall = QStringLiteral("barcode_receipt_get N'ACME', N'GRN0001'");

// Three installed printers, the office laser the default.
class ThreePrinters final : public PrinterSystem
{
public:
    // The order matters: both Zebra printers contain the text "zebra", and the tests expect the
    // Dock one because it comes first.
    QList<PrinterEntry> installedPrinters() const override
    {
        return {entry("Office-Laser"), entry("Dock-Zebra-GK420"), entry("Yard-Zebra-ZT410")};
    }
    PrinterEntry defaultPrinter() const override { return entry("Office-Laser"); }
    // The label tests look only at what reaches lp, so no QPrinter is created here.
    std::unique_ptr<QPrinter> makePrinter(const PrinterEntry &) const override { return nullptr; }
    static PrinterEntry entry(const char *name)
    {
        return PrinterEntry{QString::fromLatin1(name), QStringLiteral("raw"), QString::fromLatin1(name)};
    }
};

QString currentName()
{
    return currentPrinter().deviceName;
}

class DirectLabelPrintTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        // The pointer refers to a member of the fixture, so TearDown has to withdraw it before the
        // fixture is destroyed.
        installPrinterSystem(&printers);
    }
    void TearDown() override
    {
        installPrinterSystem(nullptr);
        MailOutputTest::TearDown();
    }

    ThreePrinters printers;

    // Each inner list is one row with a single Label column, so three inner lists mean three
    // labels.
    void answerLabels(const QList<QVariantList> &rows)
    {
        db.answer(QStringLiteral("barcode_receipt_get"), {QStringLiteral("Label")}, rows);
    }
};

} // namespace

TEST_F(DirectLabelPrintTest, EveryRowIsOnePageOfOneRawJobOnTheLabelPrinter)
{
    StandInProgram lp(QStringLiteral("lp"));
    setConfig(QStringLiteral("PRINT_LABEL_PRINTER"), QStringLiteral("zebra"));
    // The middle row is Null and the last one holds its own line break, which has to reach lp
    // unchanged.
    answerLabels({{QStringLiteral("^XA^FDPALLET 1^FS^XZ")}, {QVariant()}, {QStringLiteral("LINE A\r\nLINE B")}});

    Print_Label_Rows(kLabelCall);

    ASSERT_EQ(lp.callCount(), 1);
    // The setting "zebra" is in lower case, yet it selects Dock-Zebra-GK420, the first of the two
    // names that contain it.
    EXPECT_EQ(lp.arguments(), (QStringList{QStringLiteral("-d"), QStringLiteral("Dock-Zebra-GK420"), QStringLiteral("-o"),
                                           QStringLiteral("raw"), QStringLiteral("-t"), QStringLiteral("Labels")}));
    // Three labels, the Null one an empty page, and no blank page after the last.
    EXPECT_EQ(lp.input(), QByteArray("^XA^FDPALLET 1^FS^XZ\f\fLINE A\r\nLINE B"));
    // The switch to the label printer lasts only for the job; afterwards the default is current
    // again.
    EXPECT_EQ(currentName(), QStringLiteral("Office-Laser"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(DirectLabelPrintTest, NothingIsPrintedWithoutRowsOrWithoutALabelPrinter)
{
    struct Case
    {
        const char *name;
        QString sql;
        QString setting;
        QList<QVariantList> rows;
        // Tells whether the label procedure should have been called: a blank call stops before the
        // database, while a missing printer is noticed only after the query.
        bool queried;
        QString message;
    };
    // Each case takes away one thing and leaves the rest usable. The blank call, for example,
    // still has a row and a valid printer, so only the blank text can explain why nothing is
    // printed.
    const QList<Case> cases = {
        {"blank call", QStringLiteral("  "), QStringLiteral("ZEBRA"), {{QStringLiteral("L")}}, false, {}},
        {"no rows: nothing to print, said", kLabelCall, QStringLiteral("ZEBRA"), {}, true,
         QStringLiteral("There is nothing to print.")},
        {"no label printer set", kLabelCall, QString(), {{QStringLiteral("L")}}, true,
         QStringLiteral("Label printer not defined.")},
        {"blank label printer", kLabelCall, QStringLiteral("   "), {{QStringLiteral("L")}}, true,
         QStringLiteral("Label printer not defined.")},
    };
    for (const Case &c : cases) {
        StandInProgram lp(QStringLiteral("lp"));
        // A database per case keeps the recorded calls apart, so a call made by an earlier case
        // cannot satisfy the queried check.
        RecordingDatabase local;
        installWorkingDatabase(&local);
        messages.clear();
        answerConfig(local, QStringLiteral("PRINT_LABEL_PRINTER"), c.setting);
        local.answer(QStringLiteral("barcode_receipt_get"), {QStringLiteral("Label")}, c.rows);
        Print_Label_Rows(c.sql);
        // The fixture's database goes back before the checks, because the local one ends with this
        // pass of the loop.
        installWorkingDatabase(&db);
        EXPECT_EQ(lp.callCount(), 0) << c.name;
        EXPECT_EQ(!local.callsTo(QStringLiteral("barcode_receipt_get")).isEmpty(), c.queried) << c.name;
        EXPECT_EQ(currentName(), QStringLiteral("Office-Laser")) << c.name;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.boxes().isEmpty()) << c.name;
        } else
            EXPECT_TRUE(messages.lastBox().text.contains(c.message)) << c.name;
    }
}

TEST_F(DirectLabelPrintTest, ASettingMatchingNoPrinterUsesTheCurrentOne)
{
    StandInProgram lp(QStringLiteral("lp"));
    // "Datamax" occurs in none of the three names, so the switch finds nothing and Office-Laser
    // stays current. The job is still sent.
    setConfig(QStringLiteral("PRINT_LABEL_PRINTER"), QStringLiteral("Datamax"));
    answerLabels({{QStringLiteral("L1")}});
    Print_Label_Rows(kLabelCall);
    ASSERT_EQ(lp.callCount(), 1);
    // Argument 0 is "-d", so argument 1 is the printer name.
    EXPECT_EQ(lp.arguments().value(1), QStringLiteral("Office-Laser"));
}

TEST_F(DirectLabelPrintTest, ARefusedJobIsReportedAndThePrinterRestored)
{
    // The 1 and the text given here come back joined in the message box as "1 lp: The printer or
    // class does not exist."
    StandInProgram lp(QStringLiteral("lp"), 1, QStringLiteral("lp: The printer or class does not exist."));
    // ZT410 matches only the third printer, so finding Office-Laser at the end shows a real switch
    // back and not a search that failed.
    setConfig(QStringLiteral("PRINT_LABEL_PRINTER"), QStringLiteral("ZT410"));
    answerLabels({{QStringLiteral("L1")}});
    Print_Label_Rows(kLabelCall);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().style, Msg::OkOnly);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("1 lp: The printer or class does not exist."));
    EXPECT_EQ(currentName(), QStringLiteral("Office-Laser"));
}

TEST_F(DirectLabelPrintTest, SwitchPrinterTakesTheFirstMatchIgnoringCase)
{
    QString part = QStringLiteral("zebra");
    Switch_Printer(part);
    // The argument is passed by reference and comes back in upper case, so a caller must not count
    // on its text staying as it was.
    EXPECT_EQ(part, QStringLiteral("ZEBRA"));
    EXPECT_EQ(currentName(), QStringLiteral("Dock-Zebra-GK420"));

    QString none = QStringLiteral("nothing like it");
    Switch_Printer(none);
    // Without a match the current printer is left alone, here the one chosen by the first call and
    // not the default.
    EXPECT_EQ(currentName(), QStringLiteral("Dock-Zebra-GK420"));

    // A printer name that looks like an option stays one argument of lp.
    StandInProgram lp(QStringLiteral("lp"));
    // The third argument is empty, so the list ends at "raw" without the "-t" pair that the label
    // job has.
    ASSERT_TRUE(sendRawPrintJob(QStringLiteral("-h evil:631"), "X", {}));
    EXPECT_EQ(lp.arguments(), (QStringList{QStringLiteral("-d"), QStringLiteral("-h evil:631"), QStringLiteral("-o"),
                                           QStringLiteral("raw")}));
}

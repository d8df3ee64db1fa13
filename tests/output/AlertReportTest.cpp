/*
 * Runs the alert functions over scripted switches and answers and checks whether each alert is
 * printed, queued, previewed or left out. runAlert gives each run its own database and fresh
 * globals, calls the alert and returns what happened. The report engine, the printers and the
 * message recorder are shared between runs, so it closes the report window, clears the messages
 * and counts print jobs as a difference. The last test goes round the alert functions, exports
 * four templates to PDF through the report engine and reads their text back.
 */
#include "output/AlertReport.h"
#include "output/MailTestSupport.h"
#include "OutputTestSupport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The key selects the rules for an alert: which switch applies and whether a back order is needed.
// It is also the code quoted when no template is registered.
const QString kShortSupplied = QStringLiteral("SYSRPT - SHORT SUPPLIED ALERT");
const QString kCancelled = QStringLiteral("SYSRPT - SO_CANCELLED_ALERT");
const QString kVariance = QStringLiteral("SYSRPT - CONFIRMATION VARIANCE");

class AlertReportTest : public MailReportTest
{
protected:
    // What one run left behind, copied out because the database that recorded it is gone once
    // runAlert returns.
    struct Outcome
    {
        bool previewed = false;
        int printed = 0;
        QStringList queued;
        QStringList backorderCalls;
        QStringList messages;
    };

    // Runs one alert against a fresh database double with the given switches and answers.
    Outcome runAlert(const std::function<void()> &alert, const QHash<QString, QString> &config,
                     const QList<QVariantList> &backorder, bool templateRegistered = true)
    {
        // A preview left open by the run before would otherwise be taken for one opened by this
        // alert.
        Close_Report_Window();
        // This database lives only as long as the call. It must be installed before the alert runs
        // and replaced by the fixture's own before returning, or the program would keep a pointer
        // to a destroyed object.
        RecordingDatabase local;
        installWorkingDatabase(&local);
        messages.clear();
        // The switches loaded at sign-on, and the one read at each call.
        Globals() = SessionGlobals();
        // Y and 1 both switch this alert on, while the two switches below accept only Y. A key
        // missing from config gives an empty string and so means off.
        Globals().Short_Supplied_Alert = config.value(QStringLiteral("SHORT SUPPLIED")) == u"Y"
                                         || config.value(QStringLiteral("SHORT SUPPLIED")) == u"1";
        Globals().Print_Queue_Enabled = config.value(QStringLiteral("PRINT_QUEUE_ENABLED")) == u"Y";
        Globals().Alert_Preview = config.value(QStringLiteral("ALERT PREVIEW")) == u"Y";
        // This switch is read from the database at the call, not kept in the globals, so it is
        // scripted as an answer and only when the test names it.
        if (config.contains(QStringLiteral("SO_CANCEL_ALERT")))
            answerConfig(local, QStringLiteral("SO_CANCEL_ALERT"), config.value(QStringLiteral("SO_CANCEL_ALERT")));
        local.answer(QStringLiteral("salesorder_backorder_count"), {QStringLiteral("bocount")}, backorder);
        if (templateRegistered)
            local.answer(QStringLiteral("get_menu_report"), {QStringLiteral("template_name")}, {{QStringLiteral("Alert.rpt")}});
        // The printer double counts across the whole fixture; the difference gives the jobs of
        // this run alone.
        const int before = printers.jobs;
        alert();
        Outcome o;
        o.previewed = Report_Engine().Report_Window() != nullptr;
        o.printed = printers.jobs - before;
        o.queued = local.callsTo(QStringLiteral("print_queue_update"));
        o.backorderCalls = local.callsTo(QStringLiteral("salesorder_backorder_count"));
        o.messages = messages.texts();
        installWorkingDatabase(&db);
        return o;
    }
};

} // namespace

TEST_F(AlertReportTest, ShortSupplyAlertNeedsItsSwitchAndABackOrder)
{
    // The blanks around ACME and SO1 are deliberate: both the back order query and the report
    // parameters are expected without them.
    auto shortSupply = [] { Print_Alert_Report(QStringLiteral(" ACME "), QStringLiteral("SO1 "), kShortSupplied); };
    struct Case
    {
        const char *name;
        QString switchValue;
        QList<QVariantList> backorder;
        int printed;
    };
    // A back order must be above zero to print. 0, Null and a missing row all count as none, while
    // 2.5 is enough although it is not a whole number.
    const QList<Case> cases = {
        {"switched off", QStringLiteral("N"), {{QStringLiteral("3")}}, 0},
        {"no back order", QStringLiteral("Y"), {{QStringLiteral("0")}}, 0},
        {"back order Null", QStringLiteral("Y"), {{QVariant()}}, 0},
        {"no row", QStringLiteral("Y"), {}, 0},
        {"fractional back order", QStringLiteral("Y"), {{QStringLiteral("2.5")}}, 1},
        {"switched on by 1", QStringLiteral("1"), {{QStringLiteral("4")}}, 1},
    };
    for (const Case &c : cases) {
        const Outcome o = runAlert(shortSupply, {{QStringLiteral("SHORT SUPPLIED"), c.switchValue}}, c.backorder);
        EXPECT_EQ(o.printed, c.printed) << c.name;
        EXPECT_FALSE(o.previewed) << c.name;
        // An alert that is switched off or not needed stays silent; the user is not told why
        // nothing was printed.
        EXPECT_TRUE(o.messages.isEmpty()) << c.name;
        // The parameters are read from the shared report engine, so they are compared only when
        // this case has printed.
        if (c.printed) {
            EXPECT_EQ(o.backorderCalls.value(0), QStringLiteral("salesorder_backorder_count  N'ACME',  N'SO1'"));
            EXPECT_EQ(parameters(), (QList<QPair<int, QString>>{{1, QStringLiteral("ACME")}, {2, QStringLiteral("SO1")}}));
        }
    }
}

TEST_F(AlertReportTest, CancelledOrderAlertIsOnOnlyForYAndNeedsNoBackOrder)
{
    auto cancelled = [] { Print_Alert_Report(QStringLiteral("ACME"), QStringLiteral("SO9"), kCancelled); };
    // The value 1 switches the short supply alert on but not this one, which accepts Y alone.
    Outcome o = runAlert(cancelled, {{QStringLiteral("SO_CANCEL_ALERT"), QStringLiteral("1")}}, {});
    EXPECT_EQ(o.printed, 0);
    o = runAlert(cancelled, {{QStringLiteral("SO_CANCEL_ALERT"), QStringLiteral("Y")}}, {});
    EXPECT_EQ(o.printed, 1);
    // The back order is not even asked for, so the empty answer given to runAlert does not hold
    // the alert back.
    EXPECT_TRUE(o.backorderCalls.isEmpty());
    EXPECT_EQ(parameters(), (QList<QPair<int, QString>>{
                                {1, QStringLiteral("ACME")}, {2, QStringLiteral("SO9")}, {3, QStringLiteral("NULL")}}));
}

TEST_F(AlertReportTest, QueuedAlertsAreNeitherPreviewedNorPrinted)
{
    auto shortSupply = [] { Print_Alert_Report(QStringLiteral("ACME "), QStringLiteral("SO1"), kShortSupplied); };
    // Queue and preview are both switched on, and the queue wins: one row is written, no window
    // opens and nothing goes to the printer.
    Outcome o = runAlert(shortSupply,
                         {{QStringLiteral("SHORT SUPPLIED"), QStringLiteral("Y")},
                          {QStringLiteral("PRINT_QUEUE_ENABLED"), QStringLiteral("Y")},
                          {QStringLiteral("ALERT PREVIEW"), QStringLiteral("Y")}},
                         {{QStringLiteral("1")}});
    EXPECT_FALSE(o.previewed);
    EXPECT_EQ(o.printed, 0);
    // The queued row keeps the keys as given; the printer comes last.
    EXPECT_EQ(o.queued, QStringList{QStringLiteral("print_queue_update  N'Alert.rpt',  N'ACME',  N'SO1', NULL, NULL, NULL, "
                                                   "NULL, NULL, NULL,  N'Office-Laser'")});

    // The same alert without the queue. Now the preview takes effect, and it replaces the printing
    // instead of adding to it.
    o = runAlert(shortSupply,
                 {{QStringLiteral("SHORT SUPPLIED"), QStringLiteral("Y")}, {QStringLiteral("ALERT PREVIEW"), QStringLiteral("Y")}},
                 {{QStringLiteral("1")}});
    EXPECT_TRUE(o.previewed);
    EXPECT_EQ(o.printed, 0);
}

TEST_F(AlertReportTest, UnknownKeysAndMissingTemplates)
{
    // The switch is on and there is a back order, so only the unknown key can stop this alert. It
    // ends before the back order query and without a message.
    Outcome o = runAlert([] { Print_Alert_Report(QStringLiteral("ACME"), QStringLiteral("SO1"), QStringLiteral("SYSRPT - SALES ORDER")); },
                         {{QStringLiteral("SHORT SUPPLIED"), QStringLiteral("Y")}}, {{QStringLiteral("1")}});
    EXPECT_EQ(o.printed, 0);
    EXPECT_TRUE(o.messages.isEmpty());
    EXPECT_TRUE(o.backorderCalls.isEmpty());

    // The last argument leaves the template unregistered. All other conditions for printing are
    // met, so the message must come from the missing template.
    o = runAlert([] { Print_Alert_Report(QStringLiteral("ACME"), QStringLiteral("SO1"), kShortSupplied); },
                 {{QStringLiteral("SHORT SUPPLIED"), QStringLiteral("Y")}}, {{QStringLiteral("1")}}, false);
    EXPECT_EQ(o.printed, 0);
    EXPECT_EQ(o.messages, QStringList{QStringLiteral("Invalid Report Template. Please contact vendor giving the code - ")
                                      + kShortSupplied});
}

TEST_F(AlertReportTest, ConfirmationVarianceOnlyWithVarianceRows)
{
    // Returns a function instead of scripting the answer at once, because the rows must go to the
    // database that runAlert creates, and that exists only when the alert is called.
    auto variance = [](bool rows) {
        return [rows] {
            // The cast holds because runAlert has just installed a RecordingDatabase as the
            // working one.
            RecordingDatabase *current = static_cast<RecordingDatabase *>(workingDatabase());
            current->answer(QStringLiteral("rpt_confirm_variance"), {QStringLiteral("item")},
                            rows ? QList<QVariantList>{{QStringLiteral("A-1")}} : QList<QVariantList>{});
            Alert_Confirm_Variance(QStringLiteral("ACME"), QStringLiteral(" WO5"), kVariance);
        };
    };
    // No switch is given at all: the variance rows alone decide whether this alert prints.
    Outcome o = runAlert(variance(false), {}, {});
    EXPECT_EQ(o.printed, 0);
    // The report object holds the alert and its parameters all the same.
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Alert.rpt"));
    // The works order was passed as " WO5" and is held without its leading blank.
    EXPECT_EQ(parameters(), (QList<QPair<int, QString>>{{1, QStringLiteral("ACME")}, {2, QStringLiteral("WO5")}}));

    o = runAlert(variance(true), {}, {});
    EXPECT_EQ(o.printed, 1);

    // A missing template is reported at every confirmation, variance or not.
    o = runAlert(variance(false), {}, {}, false);
    EXPECT_EQ(o.messages.size(), 1);
}

TEST_F(AlertReportTest, AlertTemplatesPrintTheirDocument)
{
    session.ReportPath = reportsFolder();
    // For each template the heading it must print, the procedure it reads, and one row whose
    // values follow the order of the columns beside it.
    const struct
    {
        QString file;
        QString title;
        QString procedure;
        QStringList columns;
        QVariantList row;
    } templates[] = {
        {QStringLiteral("SO Short Supplied Alert.rpt"), QStringLiteral("SHORT SUPPLIED ALERT"), QStringLiteral("rpt_so_short_supplied"),
         {QStringLiteral("line_no"), QStringLiteral("item_no"), QStringLiteral("description"), QStringLiteral("uom"),
          QStringLiteral("qty_ordered"), QStringLiteral("qty_supplied"), QStringLiteral("qty_backorder"), QStringLiteral("qty_short")},
         {2, QStringLiteral("JUICE-1L"), QStringLiteral("Orange Juice 1L"), QStringLiteral("EA"), 12, 10, 2, 0}},
        {QStringLiteral("SO Short Picked Alert.rpt"), QStringLiteral("SHORT PICKED ALERT"), QStringLiteral("rpt_so_short_picked"),
         {QStringLiteral("line_no"), QStringLiteral("item_no"), QStringLiteral("from_location"), QStringLiteral("qty_planned"),
          QStringLiteral("qty_picked"), QStringLiteral("qty_short"), QStringLiteral("reason_code"), QStringLiteral("operator"),
          QStringLiteral("uom")},
         {2, QStringLiteral("JUICE-1L"), QStringLiteral("A-01-01"), 12, 10, 2, QStringLiteral("SHORT"), QStringLiteral("SUPER1"),
          QStringLiteral("EA")}},
        {QStringLiteral("SO Cancelled Alert.rpt"), QStringLiteral("CANCELLED SALES ORDER ALERT"), QStringLiteral("rpt_sales_order"),
         {QStringLiteral("line_no"), QStringLiteral("item_no"), QStringLiteral("description"), QStringLiteral("uom"),
          QStringLiteral("qty_ordered"), QStringLiteral("customer")},
         {2, QStringLiteral("JUICE-1L"), QStringLiteral("Orange Juice 1L"), QStringLiteral("EA"), 12, QStringLiteral("FAIRMART")}},
        {QStringLiteral("WO Confirmation Variance.rpt"), QStringLiteral("CONFIRMATION VARIANCE ALERT"), QStringLiteral("rpt_confirm_variance"),
         {QStringLiteral("item"), QStringLiteral("variance"), QStringLiteral("works_order"), QStringLiteral("task_no"),
          QStringLiteral("planned"), QStringLiteral("confirmed"), QStringLiteral("reason_code"), QStringLiteral("operator")},
         {QStringLiteral("JUICE-1L"), -2, QStringLiteral("SO0042"), 2, 12, 10, QStringLiteral("SHORT"), QStringLiteral("SUPER1")}},
    };
    for (const auto &[file, title, procedure, columns, row] : templates) {
        messages.clear();
        Report_Engine().reportName(file);
        Report_Engine().Parm_List(1, QStringLiteral("ACME"));
        Report_Engine().Parm_List(2, QStringLiteral("SO0042"));
        // The cancelled order alert passes this text as its third parameter, as the test of that
        // alert above expects. The other templates take two.
        if (file.startsWith(QStringLiteral("SO Cancelled")))
            Report_Engine().Parm_List(3, QStringLiteral("NULL"));
        // Each alert lists the lines of its document that it is about.
        db.answer(QStringLiteral("procedure_allowed_check"),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("proc_name")},
                  QList<QVariantList>{{0, QString(), QString(), procedure}});
        // The rows are queued under the name of the template's own procedure, the same name the
        // permission check has just answered with.
        db.answer(procedure, columns, QList<QVariantList>{row});
        QString pdf = printed.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        Report_Engine().Export_Report(pdf);
        // Reading the text back from the finished file tests what a reader of the page would see,
        // not just that the export ran.
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(title)) << file.toStdString() << ": " << text.toStdString()
                                          << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ACME"))) << file.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("SO0042"))) << file.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << file.toStdString();
        // The title and the parameters could print without data. The item number comes only from
        // the scripted row, so finding it shows that the line was printed.
        EXPECT_TRUE(text.contains(QStringLiteral("JUICE-1L"))) << file.toStdString() << ": " << text.toStdString();
    }
}

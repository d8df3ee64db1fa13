/*
 * Checks how a document finds its report template and is then printed, previewed or queued. The
 * template search asks for the client's own template first and turns to the system report of the
 * same code only if that is allowed. Procedure names are looked up in a similar way, with a
 * message when nothing is registered. Tests that need separate answers install a RecordingDatabase
 * of their own and must put the fixture's database back at the end.
 */
#include "output/DocumentPrint.h"
#include "output/MailTestSupport.h"

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

const QString kInvalidTemplate = QStringLiteral("Invalid Report Template. Please contact vendor giving the code - ");

class DocumentPrintTest : public MailReportTest
{
protected:
    // An invalid value leaves the procedure unanswered, which means no row. A blank string does
    // produce a row, so the two cases stay distinct. The target is a parameter because each case
    // has its own database.
    void answerClientTemplate(RecordingDatabase &target, const QVariant &name)
    {
        if (name.isValid())
            target.answer(QStringLiteral("report_template_get"), {QStringLiteral("template_name")}, {{name}});
    }
    void answerSystemTemplate(RecordingDatabase &target, const QVariant &name)
    {
        if (name.isValid())
            target.answer(QStringLiteral("get_menu_report"), {QStringLiteral("template_name")}, {{name}});
    }
};

} // namespace

TEST_F(DocumentPrintTest, ClientTemplateFirstThenTheSystemReportOfTheSameCode)
{
    struct Case
    {
        const char *name;
        QVariant clientTemplate; // invalid: no row
        QVariant systemTemplate;
        // Passed on as the last argument; false forbids the search for a system report.
        bool useDefault;
        QString expected;
        // Tells whether get_menu_report should be called at all, so that a needless second query
        // is noticed too.
        bool systemAsked;
        bool message;
    };
    // The first case offers both templates, which proves the order: the client's wins and the
    // system is not asked. In the last case a system report exists but is not wanted, so the
    // result is empty and no message appears, unlike the "neither" case.
    const QList<Case> cases = {
        {"client's own", QStringLiteral("ACME DO.rpt"), QStringLiteral("DO.rpt"), true, QStringLiteral("ACME DO.rpt"), false, false},
        {"system report stands in", QVariant(), QStringLiteral("DO.rpt"), true, QStringLiteral("DO.rpt"), true, false},
        {"blank client template counts as none", QStringLiteral("   "), QStringLiteral("DO.rpt"), true, QStringLiteral("DO.rpt"),
         true, false},
        {"neither", QVariant(), QVariant(), true, QString(), true, true},
        {"no stand-in wanted", QVariant(), QStringLiteral("DO.rpt"), false, QString(), false, false},
    };
    for (const Case &c : cases) {
        // A new database for each case makes call 0 below the first call of this case.
        RecordingDatabase local;
        installWorkingDatabase(&local);
        messages.clear();
        answerClientTemplate(local, c.clientTemplate);
        answerSystemTemplate(local, c.systemTemplate);
        EXPECT_EQ(Get_Report_Template(QStringLiteral("ACME"), QStringLiteral("REPORT_TEMPLATE_DO"), QStringLiteral("SHOP1"),
                                      c.useDefault),
                  c.expected)
            << c.name;
        // The client's template is asked for first in each case, with client, report code and the
        // third argument in this order.
        EXPECT_EQ(local.calls().value(0), QStringLiteral("report_template_get  N'ACME',  N'REPORT_TEMPLATE_DO',  N'SHOP1'"))
            << c.name;
        EXPECT_EQ(!local.callsTo(QStringLiteral("get_menu_report")).isEmpty(), c.systemAsked) << c.name;
        if (c.systemAsked) {
            EXPECT_EQ(local.callsTo(QStringLiteral("get_menu_report")).value(0),
                      QStringLiteral("get_menu_report 'SYSTEM REPORTS',  N'REPORT_TEMPLATE_DO'"));
        }
        EXPECT_EQ(messages.boxes().size(), c.message ? 1 : 0) << c.name;
        if (c.message) {
            EXPECT_EQ(messages.lastBox().text, kInvalidTemplate + QStringLiteral("REPORT_TEMPLATE_DO"));
        }
    }
    // The databases of the loop are gone by now, so the fixture's own has to be installed again
    // before TearDown.
    installWorkingDatabase(&db);
}

TEST_F(DocumentPrintTest, RegisteredProcedures)
{
    // Columns without rows mean the procedure is not registered: the result is empty and the
    // message names both search values.
    db.answer(QStringLiteral("get_report_procedure"), {QStringLiteral("ref_code"), QStringLiteral("ref_name")}, {});
    EXPECT_EQ(Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT PRODUCT ATTRIBUTES")), QString());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Invalid Report / Procedure. Please contact vendor giving the code - "
                                                      "PROCEDURE EXPORT PRODUCT ATTRIBUTES"));
    EXPECT_EQ(db.lastCall(), QStringLiteral("get_report_procedure  N'PROCEDURE',  N'EXPORT PRODUCT ATTRIBUTES'"));

    // The found case uses its own database, so the empty answer given to db above plays no part in
    // it.
    RecordingDatabase found;
    installWorkingDatabase(&found);
    found.answer(QStringLiteral("get_report_procedure"), {QStringLiteral("ref_code"), QStringLiteral("ref_name")},
                 {{QStringLiteral("EXPORT PRODUCT ATTRIBUTES"), QStringLiteral("export_product_attributes")}});
    // The result comes from ref_name, the second column, and not from the code that was searched
    // for.
    EXPECT_EQ(Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT PRODUCT ATTRIBUTES")),
              QStringLiteral("export_product_attributes"));
    installWorkingDatabase(&db);
}

TEST_F(DocumentPrintTest, PrintsOrPreviewsOneDocument)
{
    db.answer(QStringLiteral("report_template_get"), {QStringLiteral("template_name")}, {{QStringLiteral("Alert.rpt")}});
    // With true the document is previewed: a report window opens and the job count stays 0. SHOP1
    // takes no part in the report parameters, which are only the client and the document number.
    Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), QStringLiteral("ACME"), QStringLiteral("SHOP1"),
                   QStringLiteral("DO0007"), true, 0);
    EXPECT_NE(Report_Engine().Report_Window(), nullptr);
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Alert.rpt"));
    EXPECT_EQ(parameters(), (QList<QPair<int, QString>>{{1, QStringLiteral("ACME")}, {2, QStringLiteral("DO0007")}}));
    EXPECT_EQ(printers.jobs, 0);

    // With false the document goes to the printer. The preview added no job, so the count of 1
    // belongs to this call alone.
    Print_Document(QStringLiteral("REPORT_TEMPLATE_DO"), QStringLiteral("ACME"), QString(), QStringLiteral("DO0008"), false, 0);
    EXPECT_EQ(printers.jobs, 1) << "0 copies print one";
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentPrintTest, PrintJobsAreQueuedOnlyWhenTheQueueIsOn)
{

    // The queue has not been switched on yet, so the call must return without reaching the
    // database.
    Queue_Print_Job(QStringLiteral("SO.rpt"), QStringLiteral("ACME"), QStringLiteral("SO1"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("print_queue_update")).isEmpty());

    RecordingDatabase on;
    installWorkingDatabase(&on);
    // The switch is global and is read when a job is queued, so the same call as above now has an
    // effect.
    Globals().Print_Queue_Enabled = true;
    Queue_Print_Job(QStringLiteral("SO.rpt"), QStringLiteral("ACME"), QStringLiteral("SO1"));
    // Of the ten arguments the three given come first, six unused ones follow as NULL, and the
    // current printer's name is last.
    EXPECT_EQ(on.callsTo(QStringLiteral("print_queue_update")),
              QStringList{QStringLiteral("print_queue_update  N'SO.rpt',  N'ACME',  N'SO1', NULL, NULL, NULL, NULL, NULL, "
                                         "NULL,  N'Office-Laser'")});
    installWorkingDatabase(&db);
}

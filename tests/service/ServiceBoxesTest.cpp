/*
 * Checks the wording that refuses to close a job and the long form of a stored service date. Each
 * job case changes a fresh copy of one complete set of facts and compares the text jobCloseRefusal
 * returns, where an empty text means the job may be closed. The date cases call serviceLongDate
 * directly, and neither test needs a screen or database fixture.
 */
#include "service/ServiceBoxes.h"

#include <gtest/gtest.h>

namespace wms {
namespace {

// A job that may be closed; each case spoils one fact.
JobCloseFacts ready()
{
    // Values are matched to the members of JobCloseFacts by position, so reordering that struct
    // would silently shift them.
    return {QStringLiteral("DATA ENTRY"), QStringLiteral("J0000001"), QStringLiteral("OK"), QStringLiteral("WET"),
            QStringLiteral("REPLACE"), QStringLiteral("2026-12-15"), QStringLiteral("TECH01")};
}

TEST(JobCloseChecks, TheFirstMissingFactIsNamedAndAClosedOrCancelledJobIsRefusedFirst)
{
    struct Case
    {
        const char *name;
        // A lambda without captures converts to this plain function pointer; one that captures
        // would not compile here.
        void (*spoil)(JobCloseFacts &);
        const char *refusal;
    };
    // The closed case wipes every other fact too, so its message proves that the status is tested
    // before the missing facts.
    const Case cases[] = {
        {"ready", [](JobCloseFacts &) {}, ""},
        {"closed, even with nothing else", [](JobCloseFacts &j) { j = JobCloseFacts(); j.status = QStringLiteral("CLOSED"); },
         "Job is already Closed"},
        {"cancelled", [](JobCloseFacts &j) { j.status = QStringLiteral("CANCELLED"); }, "Job is already Cancelled"},
        {"no job", [](JobCloseFacts &j) { j.jobNo = QStringLiteral("  "); }, "Please select Job  to process"},
        {"no closing code", [](JobCloseFacts &j) { j.closingCode.clear(); }, "Please assign Job Closing Code"},
        {"no observation", [](JobCloseFacts &j) { j.defectCode.clear(); },
         "Please specify Pre-Repair Observation Code"},
        {"no repair action", [](JobCloseFacts &j) { j.repairCode.clear(); }, "Please specify Repair Action Code"},
        {"a service date that is no date", [](JobCloseFacts &j) { j.serviceDate = QStringLiteral("tomorrow"); },
         "Please specify service date"},
        {"no repair technician", [](JobCloseFacts &j) { j.repairTechnician.clear(); },
         "Please specify Repair Technician"},
    };
    for (const Case &c : cases) {
        JobCloseFacts job = ready();
        c.spoil(job);
        EXPECT_EQ(jobCloseRefusal(job), QString::fromLatin1(c.refusal)) << c.name;
    }
}

TEST(ServiceLongDate, AStoredDateReadsInFullAndNoDateStaysEmpty)
{
    // Month comes before day in the stored text: 03-05 is 5 March, with the day kept at two
    // digits.
    EXPECT_EQ(serviceLongDate(QStringLiteral("2013-03-05")), QStringLiteral("05 March 2013"));
    EXPECT_EQ(serviceLongDate(QString()), QString());
    EXPECT_EQ(serviceLongDate(QStringLiteral("not a date")), QString());
}

} // namespace
} // namespace wms

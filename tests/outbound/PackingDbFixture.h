#pragma once

// The packing, shipment and truck loading tests on the real database: a
// fresh demo database with CLERK1 signed on, the reports from the project's
// report folder.

#include "OutputTestSupport.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnDbFixture.h"

namespace wms::test {

class PackingDbTest : public SignedOnDbTest
{
protected:
    // CLERK1 signed on, working in WH01.
    void SetUp() override
    {
        if (signOnClerk())
            pickers::setCurrentWarehouse(QStringLiteral("WH01"));
    }

    // The preview window and the printers a test installed go with it.
    void TearDown() override
    {
        Close_Report_Window();
        installPrinterSystem(nullptr);
        SignedOnDbTest::TearDown();
    }

    // Call first in SetUp; false when the test is skipped or has failed.
    bool signOnClerk()
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return false;
        signOnSession(QStringLiteral("CLERK1"), reportsFolder());
        if (HasFatalFailure())
            return false;
        pickers::setSessionValuesForTest({});
        return true;
    }

    // The clerk's group works in another warehouse than the demo's own
    // (WH01), in the database and in the session alike.
    void workIn(const QString &warehouse)
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("update user_group set warehouse = '%1' where groupid = 'CLERKS'")
                                          .arg(warehouse)));
        pickers::setCurrentWarehouse(warehouse);
    }
};

} // namespace wms::test

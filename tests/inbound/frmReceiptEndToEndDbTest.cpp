// The receipt screen against the real database, as a clerk receives a
// purchase order: a NORMAL receipt under system putaway (check list), lines
// on two pallets and one by item over two pallets, pallet labels, check-in
// and the goods received note; then a MANUAL receipt checked in one line by
// line and the rest at receipt level. Concurrent check-ins of one receipt
// run on two connections.
#include "ReceiptDbFixture.h"

#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/frmReceipt.h"
#include "support/NamedControl.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace wms;
using namespace wms::test;

namespace {

using ReceiptEndToEndDbTest = ReceiptDbFixture;

TEST_F(ReceiptEndToEndDbTest, ANormalReceiptIsReceivedCheckedInAndReportedThenAManualOne)
{
    frmReceipt *form = openReceipts();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->pageKey(), QStringLiteral("HEADER"));

    // The header: saved, numbered, its check list printed once.
    newHeader(form, QStringLiteral("NORMAL"), QStringLiteral("SYSTEM"));
    ctl<LookupCombo>(form, "cboPurchase")->setCurrentText(QStringLiteral("PO-1001"));
    form->cmdSave();
    const QString receipt = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(receipt.isEmpty()) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_FALSE(form->isNewReceipt());
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Receipt Check List.rpt"));
    EXPECT_TRUE(reportAsPdf(QStringLiteral("checklist")).contains(receipt));

    // Lines: two by pallet, one by item over two pallets (more than the order: confirmed).
    page(form, QStringLiteral("DETAIL"));
    ASSERT_EQ(form->pageKey(), QStringLiteral("DETAIL")) << messages.texts.join(u'|').toStdString();
    line(form, QStringLiteral("CEREAL-500"), QStringLiteral("CTN"), QStringLiteral("40"));
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("60"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(1);
    ASSERT_EQ(form->inputMethod(), 2);
    line(form, QStringLiteral("RICE-5KG"), QStringLiteral("EA"), QStringLiteral("300"));
    EXPECT_TRUE(messages.texts.join(u'|').contains(QStringLiteral("Number of Pallet Receiving  = 2")));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 5) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(distinct pallet_no) from receipt_detail where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("4"))
        << scalar(QStringLiteral("select string_agg(line_no || ':' || pallet_no, ',') from receipt_detail where receipt_no = '%1'").arg(receipt)).toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from receipt_detail where receipt_no = '%1' and pallet_no ~ '^A[0-9]+0$'")
                         .arg(receipt)),
              QStringLiteral("4"))
        << "every line is saved on a numbered pallet with its suffix";

    // Pallet labels, as the label report.
    form->cmdLabel_Click();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Receipt Pallet Labels.rpt"));
    const QString labels = reportAsPdf(QStringLiteral("labels"));
    EXPECT_TRUE(labels.contains(QStringLiteral("RICE-5KG")));
    EXPECT_TRUE(labels.contains(QStringLiteral("CEREAL-500")));

    // Check-in: stock receiving at the station, one putaway task a pallet, the order received, the GRN.
    page(form, QStringLiteral("HEADER"));
    form->cmdCheckIn_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("PUTAWAY")) << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) || ' ' || min(location) || ' ' || min(stock_status) from stock "
                                    "where receipt_no = '%1'").arg(receipt)),
              QStringLiteral("1140 IN01 RECEIVING"));
    EXPECT_EQ(scalar(QStringLiteral("select qty_rcvg from pickers_item_stock('ACME', 'RICE-5KG')")), QStringLiteral("300"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_orders where doc_no = '%1' and wo_type = 'S' "
                                    "and from_location = 'IN01' and status = 'OPEN'").arg(receipt)),
              QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(qty_received::text, ',' order by line_no) from purchase_order_line "
                                    "where po_no = 'PO-1001'")),
              QStringLiteral("40,60,75"));
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Goods Received Note.rpt"));
    EXPECT_TRUE(reportAsPdf(QStringLiteral("grn")).contains(QStringLiteral("Goods Received Note")));

    // A second check-in is refused and adds nothing.
    form->cmdCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock where receipt_no = '%1'").arg(receipt)), QStringLiteral("4"));
    auto again = db->query(QStringLiteral("exec receipt_checkin N'ACME', N'%1', N'SUPER1'").arg(receipt));
    ASSERT_TRUE(again && again->rowCount() == 1);
    EXPECT_EQ(again->text(0, u"SQLstatus"), QStringLiteral("-1"));

    // A MANUAL receipt: two lines with their locations; one checked in by line, the rest at receipt level.
    page(form, QStringLiteral("HEADER"));
    newHeader(form, QStringLiteral("MANUAL"), QStringLiteral("MANUAL"));
    form->cmdSave();
    const QString manual = ctl<LookupCombo>(form, "cboReceiptNo")->currentText();
    ASSERT_FALSE(manual.isEmpty()) << messages.texts.join(u'|').toStdString();
    ASSERT_NE(manual, receipt);
    page(form, QStringLiteral("DETAIL"));
    ctl<QTabBar>(form, "tabInputMethod")->setCurrentIndex(0);
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("10"), QStringLiteral("B02-05-1"));
    line(form, QStringLiteral("JUICE-1L"), QStringLiteral("CTN"), QStringLiteral("5"), QStringLiteral("B02-05-2"));
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 3) << messages.texts.join(u'|').toStdString();
    ctl<FlexGrid>(form, "Grid")->setRow(1);
    emit ctl<FlexGrid>(form, "Grid")->cellClicked(1, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl<QLineEdit>(form, "txtLineNo")->text(), QStringLiteral("1"));
    form->cmdLineCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select status from receipt_detail where receipt_no = '%1' and line_no = 1").arg(manual)),
              QStringLiteral("CLOSED"));
    EXPECT_EQ(scalar(QStringLiteral("select status from receipt_master where receipt_no = '%1'").arg(manual)),
              QStringLiteral("WAITING"));
    page(form, QStringLiteral("HEADER"));
    form->cmdGet();
    form->cmdCheckIn_Click();
    EXPECT_EQ(scalar(QStringLiteral("select status from receipt_master where receipt_no = '%1'").arg(manual)),
              QStringLiteral("CLOSED"))
        << messages.texts.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(location || ':' || stock_status, ',' order by location) from stock "
                                    "where receipt_no = '%1'").arg(manual)),
              QStringLiteral("B02-05-1:AVAIL,B02-05-2:AVAIL"));
}

// Two clerks press Check In on the same receipt at once: one check-in goes
// through, the other is refused, and the stock is there once.
TEST_F(ReceiptEndToEndDbTest, TwoConcurrentCheckInsOfOneReceipt)
{
    const ConnectionSettings settings = testDb->workSettings();
    // Each connection signs on as the program does; the keys are made here.
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
    QString answers[2];
    std::thread clerks[2];
    for (int i = 0; i < 2; ++i) {
        clerks[i] = std::thread([&, i] {
            SqlDatabase conn(settings);
            if (!conn.open() || !TestDatabase::presentSessionKey(conn, keys[i])) {
                answers[i] = QStringLiteral("no connection");
                return;
            }
            auto rows = conn.query(QStringLiteral("exec receipt_checkin N'ACME', N'RC00000001', N'X'"));
            answers[i] = rows && rows->rowCount() == 1 ? rows->text(0, u"SQLstatus") : QStringLiteral("no answer");
        });
    }
    for (auto &t : clerks)
        t.join();
    QStringList statuses{answers[0], answers[1]};
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("-1"), QStringLiteral("0")}));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || ' ' || sum(qty) from stock where receipt_no = 'RC00000001'")),
              QStringLiteral("2 840"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_orders where doc_no = 'RC00000001'")), QStringLiteral("2"));
}

} // namespace

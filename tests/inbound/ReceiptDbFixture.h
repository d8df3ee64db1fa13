#pragma once

// The receipt screen over the real database: a supervisor signed on, ACME
// the current client, a main window, and helpers to open the screen in a
// mode, choose pages and enter a header and lines.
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
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace wms::test {

// Answers every question with Yes (a clerk who goes ahead) and records the boxes.
class GoAheadMessages final : public MessageService
{
public:
    GoAheadMessages() { installMessageService(this); }
    ~GoAheadMessages() override { installMessageService(nullptr); }
    int showBox(int style, const QString &title, const QString &text) override
    {
        texts << text;
        titles << title;
        const int buttons = style & Msg::ButtonMask;
        return buttons == Msg::YesNo || buttons == Msg::YesNoCancel ? Msg::Yes : Msg::Ok;
    }
    void playSound(const QString &) override {}
    bool speak(const QString &) override { return true; }
    QStringList texts;
    QStringList titles;
};

inline QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A supervisor signed on over the real database, ACME and WH01 current, a
// shown main window, and the report read back from a PDF.
class InboundDbFixture : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(temp.isValid());
        session.User_ID = QStringLiteral("SUPER1");
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        session.Signed_On = true;
        session.DataPath = temp.path();
        session.ReportPath = QStringLiteral(WMS_REPORTS_FOLDER);
        ASSERT_TRUE(signOnAs(session.User_ID));
        installSession(&session);
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        Close_Report_Window();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // The report the screen last set up, written to a PDF and read back.
    QString reportAsPdf(const QString &name)
    {
        QString pdf = temp.filePath(name + QStringLiteral(".pdf"));
        Report_Engine().Export_Report(pdf);
        return pdfText(pdf);
    }

    QTemporaryDir temp;
    SessionData session;
    GoAheadMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

// The receipt screen's fixture: check lists, goods received notes and
// previews switched on, and helpers to open the screen, choose pages and
// enter a header and lines.
class ReceiptDbFixture : public InboundDbFixture
{
protected:
    void SetUp() override
    {
        InboundDbFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "update system_config set cfg_value = 'Y' where cfg_code in ('prtCHECKLIST', 'prtGRN', 'PRINTPREVIEW')")));
    }

    frmReceipt *openReceipts(const QString &menu = QStringLiteral("mnuIncoming"),
                             const QString &mode = QStringLiteral("g_fIncoming"))
    {
        auto *form = dynamic_cast<frmReceipt *>(Open_Screen(QStringLiteral("frmReceipt"), menu, QStringLiteral("Receipts"), mode));
        QCoreApplication::processEvents();
        return form;
    }

    static void page(frmReceipt *form, const QString &key)
    {
        for (int i = 0; i < ctl<QTabBar>(form, "tabPage")->count(); ++i)
            if (ctl<QTabBar>(form, "tabPage")->tabData(i).toString() == key)
                ctl<QTabBar>(form, "tabPage")->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    static void newHeader(frmReceipt *form, const QString &type, const QString &assign)
    {
        form->cmdClear();
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        form->headerPage()->cboClient_LostFocus();
        ctl<LookupCombo>(form, "cboReceiptType")->setCurrentText(type);
        form->headerPage()->cboReceiptType_Click();
        ctl<LookupCombo>(form, "cboLocAssign")->setCurrentText(assign);
        form->headerPage()->cboLocAssign_Click();
        ctl<LookupCombo>(form, "cboWarehouse")->setCurrentText(QStringLiteral("WH01"));
        form->headerPage()->cboWarehouse_Click();
        ctl<LookupCombo>(form, "cboCheckIn")->setCurrentText(QStringLiteral("IN01"));
    }

    static void line(frmReceipt *form, const QString &item, const QString &uom, const QString &qty,
                     const QString &location = {})
    {
        // Each line on a pallet of its own: the clerk empties the pallet box.
        if (form->inputMethod() == 1)
            ctl<LookupCombo>(form, "cboPallet")->setCurrentText(QString());
        ctl<LookupCombo>(form, "cboItemNo")->setCurrentText(item);
        form->detailPage()->Apply_Item_Defaults();
        ctl<LookupCombo>(form, "cboUOM2")->setCurrentText(uom);
        ctl<QLineEdit>(form, "txtQty2")->setText(qty);
        ctl<QLineEdit>(form, "txtQty2")->setEnabled(true);
        ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2612"));
        ctl<QLineEdit>(form, "txtBatchNo")->setText(QStringLiteral("B7"));
        ctl<QLineEdit>(form, "txtExpiry")->setEnabled(true);
        ctl<QLineEdit>(form, "txtExpiry")->setText(QDate::currentDate().addYears(1).toString(Qt::ISODate));
        ctl<LookupCombo>(form, "cboLocation")->setCurrentText(location);
        form->cmdSave();
    }

};

} // namespace wms::test

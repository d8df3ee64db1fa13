// The receipt screen's modes and configuration switches, opened at a main
// window over scripted answers.
#include "inbound/frmReceipt.h"
#include "support/NamedControl.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/SignedOnFixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Opens the receipt screen inside the main window against a scripted database and checks how the
// mode tag, the configuration rows and the fetched receipt shape it. SetUp signs a clerk on and
// scripts the grid layout before the window is shown; open() then creates the screen, and the
// tests drive it by filling named controls and calling its command methods. The results are read
// back from the controls, the recorded messages and the recorded database calls.
class frmReceiptModeTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the session, the scripted database and
        // the main window used below belong to it.
        SignedOnFixture::SetUp();
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        session.AccessLvl = 30;
        session.Signed_On = true;
        pickers::setSessionValuesForTest({});
        // Thirteen rows, C0 to C12, each with a null form width, a width of 8 and left alignment.
        // They are scripted before the main window appears, so the layout is there when a screen
        // asks for it.
        QList<QVariantList> layout;
        for (int c = 0; c < 13; ++c)
            layout << QVariantList{QVariant(), QStringLiteral("C%1").arg(c), 8, QStringLiteral("L")};
        db.answer(QStringLiteral("system_gridtitle_get"), {"form_width", "col_title", "col_width", "col_align"}, layout);
        showMainFrame();
    }
    frmReceipt *open(const QString &tag)
    {
        // The cast gives null both when no screen opens and when the screen is of another class,
        // so callers assert on the result before using it.
        auto *w = dynamic_cast<frmReceipt *>(Open_Screen(QStringLiteral("frmReceipt"), QStringLiteral("mnuIncoming"),
                                                         QStringLiteral("Test"), tag));
        QCoreApplication::processEvents();
        return w;
    }
    // Reads the key stored as data on each tab, in tab order, so the comparison does not depend on
    // the captions.
    static QStringList keys(const QTabBar *tabs)
    {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabData(i).toString();
        return out;
    }

};

TEST_F(frmReceiptModeTest, EachModeHasItsPagesAndCommands)
{
    struct Case
    {
        const char *tag;
        QStringList pages;
        const char *frame;
    } cases[] = {
        {"g_fIncoming", {"HEADER", "DETAIL"}, "fraReceiptCommand"},
        {"g_fASN", {"HEADER", "ASN"}, "fraASNCommand"},
        {"g_fReceiptCosting", {"HEADER", "DETAIL", "COSTING"}, "fraCostingCommand"},
        {"g_fOther", {"HEADER", "DETAIL"}, "fraReceiptCommand"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        frmReceipt *form = open(QString::fromLatin1(c.tag));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(keys(ctl<QTabBar>(form, "tabPage")), c.pages);
        // All three frames are checked in each mode, so a frame left showing from another mode
        // fails as well as a missing one. isVisibleTo asks about visibility relative to the form,
        // whatever the state of the windows above it.
        for (const char *name : {"fraReceiptCommand", "fraASNCommand", "fraCostingCommand"})
            EXPECT_EQ(form->findChild<QGroupBox *>(QString::fromLatin1(name))->isVisibleTo(form),
                      QByteArray(name) == c.frame) << name;
        EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QByteArray(c.tag) == "g_fASN" ? QStringLiteral("ASN ENTRY") : QStringLiteral("DATA ENTRY"));
        // The screen is closed and its pending events run before the next mode opens, so that each
        // case starts from a new screen.
        form->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(frmReceiptModeTest, OnlyAnExactYSetsAConfigurationSwitch)
{
    for (const char *value : {"Y", "y", "1", ""}) {
        SCOPED_TRACE(value);
        db.clearAnswers();
        // Two rows differ only in the case of the code. With the value "y" the upper-case row is
        // not an exact Y, and the lower-case row, though it says Y, must not count either, so the
        // label stays "Customs Lot No".
        db.answer(QStringLiteral("get_system_config"), {"SQLstatus", "sqlmsg", "sqlmsg2", "cfg_value", "Cfg_Code"},
                  {{0, "", "", QString::fromLatin1(value), "CUSTOM_LOT_AS_PERMIT_NO"},
                   {0, "", "", "Y", "custom_lot_as_permit_no"}});
        frmReceipt *form = open(QStringLiteral("g_fIncoming"));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(ctl<QLabel>(form, "lblCustomLot")->text(),
                  QByteArray(value) == "Y" ? QStringLiteral("Customs Permit") : QStringLiteral("Customs Lot No"));
        form->close();
        QCoreApplication::processEvents();
    }
}

TEST_F(frmReceiptModeTest, FindWithPercentOrAMissingReceipt)
{
    frmReceipt *form = open(QStringLiteral("g_fIncoming"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    // The blanks around the percent sign show that the number is trimmed before it is compared.
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral(" % "));
    // Calls made while the screen opened are dropped, so the check below sees just what cmdGet
    // asked for.
    db.clearCalls();
    form->cmdGet();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboReceiptNo")->currentText().isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_receipt_master")).isEmpty());

    // A receipt on view, then a number that is not stored: it is named, and the
    // screen holds a new receipt under it, nothing of the last one kept.
    ctl<QLineEdit>(form, "txtRemarks")->setText(QStringLiteral("Remarks of the receipt shown before"));
    ctl<QLineEdit>(form, "txtStatus")->setText(QStringLiteral("CLOSED"));
    // No answer is scripted for get_receipt_master in this test, so the fetch finds no receipt.
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC404"));
    form->cmdGet();
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Receipt RC404 not found."))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboReceiptNo")->currentText(), QStringLiteral("RC404"));
    EXPECT_TRUE(form->isNewReceipt());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboClient")->isEnabled()) << "a new receipt may be for another client";
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtRemarks")->text().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
}

TEST_F(frmReceiptModeTest, AnAdvanceNoticeFetchedForCheckInLocksThePages)
{
    frmReceipt *form = open(QStringLiteral("g_fIncoming"));
    ASSERT_NE(form, nullptr);
    // The notice flag is Y while the status is still ASN ENTRY, that is, a notice not yet
    // released. This pairing is what makes check-in mode refuse it.
    db.answer(QStringLiteral("get_receipt_master"), {"receipt_no", "status", "receipt_type", "loc_assign_flag", "asn_flag"},
              {{"RC7", "ASN ENTRY", "NORMAL", "SYSTEM", "Y"}});
    ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("RC7"));
    form->cmdGet();
    EXPECT_FALSE(ctl<QTabBar>(form, "tabPage")->isEnabled());
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Receipt ASN is not release for Check In yet.")));
    form->cmdClear();
    EXPECT_TRUE(ctl<QTabBar>(form, "tabPage")->isEnabled()) << "a cleared header is a new receipt, free of the notice";
}

} // namespace

// A list or calendar dropped from a box and escaped (nothing chosen) leaves
// the box as typed and every other box of the screen as it was: the
// drop-downs whose own steps emptied the box, or what its code had filled in,
// when their picker chose nothing. Each screen is loaded on the real
// database to the page of the box; the box is typed into; its drop-down is
// opened and every dialog it shows is escaped.
#include "core/ControlText.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "finance/frmK7VBillingEntry.h"
#include "output/ReportClass.h"
#include "pickers/PickerSession.h"
#include "support/KeyDocuments.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace list_escaped {

// One case of the suite. The test opens `form` through `option`, runs `open` on it, types `typed`
// into `box` and then drops that box's list. `box` has to name a LookupCombo, since the test looks
// it up as one.
struct EscapedBox
{
    const char *name;
    const char *form, *option;
    std::function<void(QWidget *)> open; // to the page of the box, a record shown
    const char *box;
    const char *typed; // nullptr: a list-only box, as it shows
};

// gtest prints a failing case's parameter through this operator; without it the struct would show
// as raw bytes.
std::ostream &operator<<(std::ostream &out, const EscapedBox &s) { return out << s.name; }

// An ASSERT here returns from this helper alone, so the calling lambda runs on; the test body
// checks HasFatalFailure once `open` is done.
void typeKeyAndEnter(QWidget *form, const char *combo, const QString &key)
{
    auto *box = ctl<QComboBox>(form, combo);
    ASSERT_TRUE(box && box->lineEdit()) << combo;
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), key);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

const std::vector<EscapedBox> &escapedBoxes()
{
    // gtest builds these rows while it registers the tests, before any SetUp has run, so whatever
    // needs a screen or the database stays inside the lambdas.
    static const std::vector<EscapedBox> rows = {
        {"Service parts location", "frmCRMServiceAction", "mnuCRMServiceAction",
         [](QWidget *f) {
             // SetUp makes ACME the current client, so a row whose document belongs to another
             // client sets the client box itself, before the key is typed.
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("BETA"));
             typeKeyAndEnter(f, "cboJobNo", QStringLiteral("J0000001"));
             chooseTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("PARTS"));
         },
         "cboLocation", "A-0"},
        // A line clicked first: its unit and rate stand beside the code.
        {"Billable services bill code", "frmK7VBillingEntry", "mnuBillableService",
         [](QWidget *f) {
             const QString reference = KeyDocuments::fresh(QStringLiteral("billingReference"));
             ASSERT_FALSE(reference.isEmpty());
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("ACME"));
             typeKeyAndEnter(f, "cboBillRef", reference);
             // The cast is unchecked: it holds only while this row's form name stays
             // frmK7VBillingEntry.
             static_cast<frmK7VBillingEntry *>(f)->chooseTab(QStringLiteral("MAINTAIN"));
             QCoreApplication::processEvents();
             auto *grid = ctl<FlexGrid>(f, "Grid");
             // Rows() counts the title row too: 1 means an empty list, 2 means one line, which is
             // row 1.
             ASSERT_GT(grid->Rows(), 1) << "the reference's lines listed";
             clickGridRow(grid, 1);
         },
         "cboBillCode", "ZQ"},
        {"Transport order service code", "frmTransportOrder", "mnuTransportOrder",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboClient"), QStringLiteral("CORAL"));
             typeKeyAndEnter(f, "cboOrder", QStringLiteral("TO-DEMO-01"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
         },
         "cboServiceCode", "ZQ"},
        // The calendar dropped from a line's date (a list-only box: nothing typed)
        // and closed without a date.
        {"Quotation next compute date", "frmK7VBillingSetup", "mnuBilling",
         [](QWidget *f) {
             setControlText(ctl<QWidget>(f, "cboCompany"), QStringLiteral("VANTREL"));
             typeKeyAndEnter(f, "cboQuotation", QStringLiteral("QT-ACME-01"));
             chooseTab(ctl<QTabBar>(f, "tabPage"), QStringLiteral("DETAIL"));
             auto *grid = ctl<FlexGrid>(f, "grdService");
             // Lines are clicked in turn from row 1, below the titles, until one leaves the date
             // box enabled and filled. The return keeps that line shown for the test; running out
             // of lines fails the case.
             for (int row = 1; row < grid->Rows(); ++row) {
                 clickGridRow(grid, row);
                 auto *date = ctl<QComboBox>(f, "cboNextComputeDate");
                 if (date->isEnabled() && !date->currentText().trimmed().isEmpty())
                     return;
             }
             FAIL() << "no line of QT-ACME-01 shows a next computation date";
         },
         "cboNextComputeDate", nullptr},
    };
    return rows;
}

// gtest takes only letters, digits and underscores in a test name, so the rest is dropped:
// "Service parts location" becomes "Servicepartslocation". Two rows must still differ after that,
// as duplicate names are refused.
std::string boxName(const ::testing::TestParamInfo<EscapedBox> &info)
{
    std::string name;
    for (const char *c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

// What every text box and combo of the screen holds, by name.
std::map<std::string, QString> screenTexts(QWidget *form)
{
    // Hidden controls are read as well. Controls sharing a name share one entry, the last one
    // found, and unnamed ones are left out.
    std::map<std::string, QString> texts;
    // A combo's inner line edit is skipped, because the combo itself already gives that text.
    for (QWidget *w : form->findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())) || qobject_cast<QComboBox *>(w))
            if (!w->objectName().isEmpty())
                texts[w->objectName().toStdString()] = controlText(w);
    return texts;
}

class ListEscapedDbTest : public SignedOnDbTest, public ::testing::WithParamInterface<EscapedBox>
{
protected:
    void SetUp() override
    {
        if (!startSignedOn({QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50}, dataFolder.path()))
            return;
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentCompany(QStringLiteral("VANTREL"));
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    void TearDown() override
    {
        // The box may still hold the typed code, so closing can ask about it; the answers are set
        // before the close.
        for (int i = 0; i < 5; ++i)
            messages.answer(Msg::Yes);
        if (!form.isNull())
            form->close();
        QCoreApplication::processEvents();
        // Deletions left to deleteLater wait for an event loop that a test body never returns to,
        // so they are delivered by hand before the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Close_Report_Window();
        SignedOnDbTest::TearDown();
    }

    // Turns null by itself when the screen is destroyed, which is what the isNull checks rely on.
    QPointer<QWidget> form;
};

TEST_P(ListEscapedDbTest, TheBoxKeepsWhatWasTypedAndTheScreenKeepsWhatItShowed)
{
    const EscapedBox s = GetParam();
    form = Open_Screen(QString::fromLatin1(s.form), QString::fromLatin1(s.option), QStringLiteral("Test"));
    QCoreApplication::processEvents();
    ASSERT_FALSE(form.isNull()) << s.form;
    for (int i = 0; i < 10; ++i)
        messages.answer(Msg::Yes); // every question of the way in
    s.open(form);
    // A failed ASSERT inside `open` left only the lambda, so the test has to stop here itself.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(form.isNull());
    QPointer<LookupCombo> box = ctl<LookupCombo>(form, s.box);
    ASSERT_FALSE(box.isNull());
    // A box without a line edit is accepted only for a row that types nothing.
    ASSERT_TRUE(box->isVisible() && box->isEnabled() && (box->lineEdit() || !s.typed))
        << s.box << ": " << boxes().toStdString();
    QApplication::setActiveWindow(box->window());
    box->setFocus(Qt::OtherFocusReason);
    if (s.typed) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(s.typed));
        QCoreApplication::processEvents();
        ASSERT_FALSE(box.isNull());
        ASSERT_EQ(box->currentText(), QString::fromLatin1(s.typed));
    }
    // Taken after the typing, so for the first row the box must still read "A-0" once its list is
    // escaped; the snapshot of the other boxes is from the same moment.
    const QString held = box->currentText();
    const auto before = screenTexts(form);

    // Every dialog the drop-down shows is escaped.
    QStringList escaped;
    // A modal dialog can hold showPopup in its own event loop, where only a timer still gets to
    // run. Each tick escapes the dialog then in front, so one opened after another is closed on a
    // later tick.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&escaped] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        escaped << QString::fromLatin1(modal->metaObject()->className());
        // reject() is what Escape does to a QDialog; any other modal window is simply closed.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    // Must be running before showPopup, which might otherwise never return.
    closer.start();
    messages.clear();
    box->showPopup();
    // Lets events posted by the closing list take effect before the comparison, with the closer
    // still on for a dialog that opens late.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    closer.stop();

    ASSERT_FALSE(form.isNull());
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box->currentText(), held)
        << "escaped: " << escaped.join(u',').toStdString() << "; said: " << boxes().toStdString();
    const auto after = screenTexts(form);
    // Walks the earlier snapshot: a named box that has gone ends the test, while one that only
    // appeared since is not compared.
    for (const auto &[name, text] : before) {
        const auto now = after.find(name);
        ASSERT_NE(now, after.end()) << name;
        EXPECT_EQ(now->second, text) << name << " changed by the escaped list";
    }
}

// Each row of escapedBoxes() becomes a test of its own, so a new drop-down needs only a new row.
INSTANTIATE_TEST_SUITE_P(Pickers, ListEscapedDbTest, ::testing::ValuesIn(escapedBoxes()), boxName);

} // namespace list_escaped

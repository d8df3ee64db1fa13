// The passenger registry and the visitor registry on the real database
// through the screens' own routines: a passenger registered with an address
// and a photo, found in its tab and in the profile; the registry and the
// profile of a user whose group may not work on the passenger's client; a
// visit registered, found in the day's list, and departed by a second save
// of the same visit.
#include "transport/PassengerPhoto.h"
#include "transport/frmPsgrDataQuery.h"
#include "transport/frmPsgrRegistry.h"
#include "transport/frmVisitorRegistry.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Tag.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the two registry forms against a live database, typing into controls found by name and
// then reading the tables back with SQL. A test calls signOn itself, because user, group and
// access level differ from test to test, and opens its form afterwards, since signOn is what
// creates and shows the main frame. SetUp points the session's image path at a temporary folder,
// so writePhoto decides which passengers have a picture there. Modal dialogs are answered by a
// handler that has to be in place before the call that opens them.
class PassengerRegistryDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or a fatal failure ends only the function it happens in, so the base SetUp
        // returns here normally and its outcome has to be asked for.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(images.isValid());
        session.ImagePath = images.path();
    }

    void signOn(const QString &user, const QString &group, int level)
    {
        session.User_Group = group;
        session.AccessLvl = level;
        signOnSession(user, QString());
        // A fatal assertion inside signOnSession does not stop this function. Callers of signOn
        // repeat the check for the same reason, or they would open a form without a frame.
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        // ACME becomes the client of a passenger saved without choosing one, which the first test
        // reads back from the table; the second test relies on it being a client its group was not
        // granted.
        pickers::setCurrentClient(QStringLiteral("ACME"));
        pickers::setCurrentWarehouse(QStringLiteral("DC01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // Showing a window is asynchronous, so the test waits until it is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        // The frame goes before the base class tears down. Objects released with deleteLater wait
        // for an event loop that does not run between tests, so their DeferredDelete events are
        // sent by hand.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    template <typename Form>
    Form *openForm(const char *form, const char *option)
    {
        // The cast gives null when the screen did not open and also when it is of another type, so
        // callers assert the result before using it. Pending events are then processed, so that
        // work queued during opening is done before the controls are read.
        auto *w = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option),
                                                   QStringLiteral("Test"), QString()));
        QCoreApplication::processEvents();
        return w;
    }

    void writePhoto(const QString &number)
    {
        QImage image(35, 42, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The file name is the passenger number plus .jpg, the name under which the forms look for
        // the picture.
        ASSERT_TRUE(image.save(QDir(images.path()).filePath(number + QStringLiteral(".jpg")), "JPG"));
    }

    // Removed together with the fixture object, which gtest creates anew for each test, so no
    // photo carries over.
    QTemporaryDir images;
    std::unique_ptr<TestMainFrame> frame;
};

TEST_F(PassengerRegistryDbTest, APassengerWithAddressAndPhotoIsFoundInItsTabAndItsProfile)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50);
    if (HasFatalFailure())
        return;
    auto *form = openForm<frmPsgrRegistry>("frmPsgrRegistry", "mnuPsgrData");
    ASSERT_NE(form, nullptr);
    auto *list = ctl<FlexGrid>(form, "Grid");
    // Row 0 is the heading and -1 means not found, so a hit is any row above 0.
    EXPECT_GT(findGridRow(list, 0, QStringLiteral("PSG001")), 0); // the demo's passengers, "All" tab

    ctl<QLineEdit>(form, "txtPsgrName")->setText(QStringLiteral("Zoe Lim"));
    ctl<QLineEdit>(form, "txtPassportNo")->setText(QStringLiteral("S7654321Z"));
    // Day first: this must be stored as 1991-03-02, while a month-first reading would give 3
    // February.
    ctl<QLineEdit>(form, "dtpDateOfBirth")->setText(QStringLiteral("02/03/1991"));
    // The address first: the passenger is not saved yet.
    handleNextModal([](QWidget *dialog) {
        // The handler runs while lblAddress_Click is still waiting for the dialog, and its last
        // step, cmdUpdate, is what lets that call return.
        child<QLineEdit>(dialog, "txtAddress1")->setText(QStringLiteral("8 Harbour Drive"));
        child<QLineEdit>(dialog, "txtCity")->setText(QStringLiteral("Singapore"));
        child<LookupCombo>(dialog, "cboCountry")->setEditText(QStringLiteral("SG"));
        child<QLineEdit>(dialog, "txtPostCode")->setText(QStringLiteral("117439"));
        child<QPushButton>(dialog, "cmdUpdate")->click();
    });
    form->lblAddress_Click();
    // The address id travels in the box's tag, beside the visible text; an empty tag means the
    // dialog saved nothing.
    const QString addressId = Tag(ctl<QPlainTextEdit>(form, "txtAddress"));
    ASSERT_FALSE(addressId.isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ctl<QPlainTextEdit>(form, "txtAddress")->toPlainText().startsWith(QStringLiteral("8 Harbour Drive")));

    // Starting from K makes the jump to Z visible; a start on Z would prove nothing.
    chooseTab(ctl<QTabBar>(form, "tabSelect"), QStringLiteral("K"));
    form->cmdSave();
    const QString number = scalar(QStringLiteral("select passenger_no from passenger where passenger_name = 'Zoe Lim'"));
    ASSERT_FALSE(number.isEmpty()) << messages.texts().join(u'|').toStdString();
    // Five facts in one comparison. The inner select reads the passenger number from the address
    // row: the address was saved before that number existed, so the passenger's save must have
    // filled it in. concat_ws leaves out nulls, so a missing value shortens the text and fails the
    // test.
    EXPECT_EQ(scalar(QStringLiteral("select concat_ws('/', client, status, address_id, date_of_birth, "
                                    "(select a.passenger_no from address_master a where a.address_id = p.address_id)) "
                                    "from passenger p where passenger_no = '%1'").arg(number)),
              QStringLiteral("ACME/ACTIVE/%1/1991-03-02/%2").arg(addressId, number));
    // Saved under tab K, it is listed under its own tab Z.
    EXPECT_EQ(currentTabKey(ctl<QTabBar>(form, "tabSelect")), QStringLiteral("Z"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtPsgrName")->text().isEmpty());
    EXPECT_FALSE(ctl<QLineEdit>(form, "dtpValidTill")->text().isEmpty()); // kept for the next passenger

    // The photo can be written only now, because its file name needs the number given by the save.
    // Clicking the row below then loads it.
    writePhoto(number);
    const int row = findGridRow(list, 0, number);
    ASSERT_GT(row, 0);
    EXPECT_EQ(findGridRow(list, 0, QStringLiteral("PSG001")), -1); // Adam Ng is under A
    clickGridRow(list, row);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPassportNo")->text(), QStringLiteral("S7654321Z"));
    EXPECT_FALSE(ctl<QLabel>(form, "picImage")->pixmap().isNull());

    QString client, name, address;
    bool photo = false;
    handleNextModal([&](QWidget *dialog) {
        // The values are copied out while the dialog is open and compared after showProfile has
        // returned.
        client = child<QLineEdit>(dialog, "txtClient")->text();
        name = child<QLineEdit>(dialog, "txtPsgrName")->text();
        address = child<QPlainTextEdit>(dialog, "txtAddress")->toPlainText();
        photo = !child<QLabel>(dialog, "picImage")->pixmap().isNull();
        child<QPushButton>(dialog, "cmdOK")->click();
    });
    passenger::showProfile(number);
    EXPECT_EQ(client, QStringLiteral("ACME"));
    EXPECT_EQ(name, QStringLiteral("Zoe Lim"));
    EXPECT_TRUE(address.contains(QStringLiteral("117439")));
    EXPECT_TRUE(photo);

    // Delete asks; No keeps the passenger.
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from passenger where passenger_no = '%1'").arg(number)),
              QStringLiteral("1"));
}

TEST_F(PassengerRegistryDbTest, PassengersOfAClientOutsideTheUsersGroupAreNeitherListedNorShown)
{
    // The grant is in place before the sign-on. It names BETA alone, which leaves the current
    // client ACME outside what this group may see.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
        "values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST')")));
    signOn(QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40);
    if (HasFatalFailure())
        return;
    // With the file on disk, a missing picture in the profile below comes from the refusal and not
    // from a missing photo.
    writePhoto(QStringLiteral("PSG001"));
    auto *form = openForm<frmPsgrRegistry>("frmPsgrRegistry", "mnuPsgrData");
    ASSERT_NE(form, nullptr);
    // One row is the heading alone.
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 1);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("not authorised")))
        << messages.texts().join(u'|').toStdString();
    // The group's own client is listed.
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    ctl<QLineEdit>(form, "txtPsgrName")->setText(QStringLiteral("Bea Koh"));
    form->cmdSave();
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2) << messages.texts().join(u'|').toStdString();

    // A typed number of that client saves nothing over it.
    ctl<QLineEdit>(form, "txtPsgrNo")->setText(QStringLiteral("PSG001"));
    ctl<QLineEdit>(form, "txtPsgrName")->setText(QStringLiteral("Someone Else"));
    form->cmdSave();
    // Read from the table, since the form's own fields would not show whether the record was
    // overwritten.
    EXPECT_EQ(scalar(QStringLiteral("select passenger_name from passenger where passenger_no = 'PSG001'")),
              QStringLiteral("Adam Ng"));

    // Both variables start with values the checks below reject, so a dialog that never opens fails
    // the test.
    QString name = QStringLiteral("<not opened>");
    bool photo = true;
    handleNextModal([&](QWidget *dialog) {
        name = child<QLineEdit>(dialog, "txtPsgrName")->text();
        photo = !child<QLabel>(dialog, "picImage")->pixmap().isNull();
        child<QPushButton>(dialog, "cmdOK")->click();
    });
    passenger::showProfile(QStringLiteral("PSG001"));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(photo);
}

TEST_F(PassengerRegistryDbTest, AVisitIsFoundInTheDaysListAndDepartsOnASecondSave)
{
    signOn(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50);
    if (HasFatalFailure())
        return;
    auto *form = openForm<frmVisitorRegistry>("frmVisitorRegistry", "mnuVisitorRegistry");
    ASSERT_NE(form, nullptr);
    // Formatted as the program itself writes short dates, so the typed arrival and departure can
    // be read back by the form.
    const QString today = QDate::currentDate().toString(Program().Short_Date_Format);
    ctl<QLineEdit>(form, "txtVisitorID")->setText(QStringLiteral("S1234567D"));
    ctl<QLineEdit>(form, "txtVisitorName")->setText(QStringLiteral("Victor Tan"));
    ctl<QLineEdit>(form, "txtPassID")->setText(QStringLiteral("VP07"));
    ctl<QLineEdit>(form, "txtArrival")->setText(today + QStringLiteral(" 00:05"));
    ctl<QLineEdit>(form, "txtPersonVisit")->setText(QStringLiteral("Alice Tan"));
    form->cmdSave();
    // Count and time in one text: 1/00:05 means a single visit with the arrival as typed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || to_char(max(arrival_date), 'HH24:MI') "
                                    "from visitor_visit where visitor_id = 'S1234567D'")),
              QStringLiteral("1/00:05"))
        << messages.texts().join(u'|').toStdString();
    auto *list = ctl<FlexGrid>(form, "Grid");
    const int row = findGridRow(list, 1, QStringLiteral("S1234567D"));
    ASSERT_GT(row, 0); // pending today

    // The click loads the stored visit into the form, which ties the next save to it.
    clickGridRow(list, row);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtVisitorName")->text(), QStringLiteral("Victor Tan"));
    ctl<QLineEdit>(form, "txtDepart")->setText(today + QStringLiteral(" 00:09"));
    form->cmdSave();
    // The count is still 1, so the second save completed the existing visit and did not add
    // another.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || to_char(max(depart_date), 'HH24:MI') "
                                    "from visitor_visit where visitor_id = 'S1234567D'")),
              QStringLiteral("1/00:09"));
    EXPECT_EQ(findGridRow(list, 1, QStringLiteral("S1234567D")), -1); // no longer pending
    auto *option = ctl<LookupCombo>(form, "cboOption");
    // The same visit must now turn up under the other option, which shows that it left the pending
    // list by its status and was not lost.
    option->setCurrentIndex(option->findText(QStringLiteral("CLOSED")));
    form->Load_Visitor_List();
    EXPECT_GT(findGridRow(list, 1, QStringLiteral("S1234567D")), 0);
}

} // namespace

// The passenger registry, its address dialog and the profile: no photo for
// hostile passenger numbers or image folders, the list filter sent
// as the tab's key whatever the caption shows, the delete question, and the
// address dialog that hands nothing back after a refusal.
#include "transport/PassengerPhoto.h"
#include "transport/frmPsgrDataQuery.h"
#include "transport/frmPsgrRegistry.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Works the registry form, its address dialog and the profile against scripted database answers: a
// test queues result sets under a routine's name, operates the controls and then inspects the
// recorded calls. The fixture's openRegistry supplies the client name and the passenger rows and
// opens the form, and the literals taken from a recorded call show what was really sent. Rows are
// matched to kRecordColumns by position, so passengerRow has to follow its order. Photos are real
// files in a temporary folder, so a blank picture can be told from a missing one.
void writePhoto(const QString &path)
{
    QImage image(35, 42, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

TEST(PassengerRegistryTabs, ASavedNameListsUnderItsInitial)
{
    // The first character after leading blanks decides, in upper case, and digits count too.
    // Anything without a tab of its own, such as a bracket, an accented letter or an empty name,
    // falls back to ALL.
    const struct
    {
        const char *name, *key;
    } cases[] = {{"Sam Lee", "S"}, {"sam lee", "S"}, {" karim", "K"}, {"7 Seas Crew", "7"},
                 {"(Temp) Ali", "ALL"}, {"Élodie", "ALL"}, {"", "ALL"}};
    // The names are read as UTF-8 because É takes two bytes there; the keys are plain ASCII.
    for (const auto &c : cases)
        EXPECT_EQ(registry::tabKeyForName(QString::fromUtf8(c.name)), QString::fromLatin1(c.key)) << c.name;
    // Six months after 31 August would be 31 February, so the date falls back to the last day of
    // that month, the 28th in 2027.
    EXPECT_EQ(registry::defaultValidTill(QDate(2026, 8, 31)), QDate(2027, 2, 28));
}

// The first three columns carry the outcome of the call, the rest the passenger. A column added
// here needs a value at the same place in passengerRow.
const QStringList kRecordColumns = {
    QStringLiteral("SQLstatus"),   QStringLiteral("sqlmsg"),      QStringLiteral("sqlmsg2"),
    QStringLiteral("passenger_no"), QStringLiteral("passenger_name"), QStringLiteral("address"),
    QStringLiteral("address_id"),  QStringLiteral("Country"),     QStringLiteral("date_of_birth"),
    QStringLiteral("passport_no"), QStringLiteral("work_permit"), QStringLiteral("job_title"),
    QStringLiteral("place_of_work"), QStringLiteral("valid_till"), QStringLiteral("Remark"),
    QStringLiteral("Status")};

QVariantList passengerRow(const QString &number, const QString &name, const QString &addressId = {})
{
    // Status 0 with empty messages marks success. The address id is empty unless a test passes
    // one, while the address text is filled in either way.
    return {0, QString(), QString(), number, name, QStringLiteral("1 Pier Road"), addressId, QStringLiteral("SG"),
            QDate(1990, 5, 1), QStringLiteral("E1234567"), QString(), QStringLiteral("CLERK"), QStringLiteral("YARD"),
            QDate(2027, 1, 31), QString(), QStringLiteral("ACTIVE")};
}

class PassengerRegistryTest : public ScreenFixture
{
protected:
    frmPsgrRegistry *openRegistry(const QList<QVariantList> &rows)
    {
        // Client and answers are set before the form opens, because it already loads its list
        // while opening.
        pickers::setCurrentClient(QStringLiteral("ACME"));
        db.answer(QStringLiteral("client_master_field_get"), {QStringLiteral("client_name")},
                  {{QStringLiteral("Acme Consumer Goods")}});
        db.answer(QStringLiteral("passenger_master_get"), kRecordColumns, rows);
        return open<frmPsgrRegistry>(QStringLiteral("frmPsgrRegistry"), QStringLiteral("mnuPsgrData"));
    }
    QStringList listFilters() const
    {
        QStringList filters;
        // The filter is the third literal of each call. value(2) gives an empty string when a call
        // has fewer, so a changed call shows up as a failed comparison and not as a crash. The
        // order of the calls is kept.
        for (const QString &call : db.callsTo(QStringLiteral("passenger_master_get")))
            filters << literalsOf(call).value(2);
        return filters;
    }
};

TEST_F(PassengerRegistryTest, TheListFilterIsTheTabsKeyWhateverItsCaptionReads)
{
    auto *form = openRegistry({passengerRow(QStringLiteral("PX000001"), QStringLiteral("Kim Ong"))});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(listFilters(), QStringList{QStringLiteral("ALL")}); // opened with a current client
    auto *tabs = ctl<QTabBar>(form, "tabSelect");
    // One tab for ALL, 26 letters and 10 digits make 37.
    EXPECT_EQ(tabs->count(), 37);
    // Captions as a translation shows them; the keys stay.
    tabs->setTabText(0, QStringLiteral("Semua"));
    // ALL is tab 0 and A is tab 1, so K is tab 11. A filter read from the caption would now be
    // sent as a small k.
    tabs->setTabText(11, QStringLiteral("k"));
    // Drops the call made on opening, so the three filters compared below belong to the three tab
    // changes.
    db.clearCalls();
    chooseTab(tabs, QStringLiteral("K"));
    chooseTab(tabs, QStringLiteral("7"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(listFilters(), (QStringList{QStringLiteral("K"), QStringLiteral("7"), QStringLiteral("ALL")}));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->TextMatrix(1, 1), QStringLiteral("Kim Ong"));
}

TEST_F(PassengerRegistryTest, APassengerNumberWithPathCharactersShowsNoPhoto)
{
    QTemporaryDir images;
    ASSERT_TRUE(images.isValid());
    // The same file name exists in the folder and in its subfolder x. Both x/PX000001 and, from x,
    // ../PX000001 therefore lead to a real picture, and a blank label means the number was
    // refused.
    writePhoto(images.filePath(QStringLiteral("PX000001.jpg")));
    QDir(images.path()).mkdir(QStringLiteral("x"));
    writePhoto(images.filePath(QStringLiteral("x/PX000001.jpg")));
    // Apart from a web address, folder is taken relative to the temporary folder. Only the first
    // case, a bare number, may show a picture; the others try separators of both kinds,
    // percent-encoded dots, an absolute path and a drive prefix.
    const struct
    {
        const char *folder, *number;
        bool shown;
    } cases[] = {
        {"", "PX000001", true},
        {"", "x/PX000001", false},     // a path inside the folder is a path still
        {"x", "../PX000001", false},   // out of the folder
        {"x", "..\\PX000001", false},
        {"x", "%2e%2e/PX000001", false},
        {"x", "/tmp/PX000001", false},
        {"", "C:PX000001", false},
        {"http://intranet/", "PX000001", false}, // no web address
    };
    auto *form = openRegistry({});
    ASSERT_NE(form, nullptr);
    auto *photo = ctl<QLabel>(form, "picImage");
    for (const auto &c : cases) {
        const QString folder = QString::fromLatin1(c.folder);
        // The web address is used as it stands; joined to the temporary folder it would turn into
        // a local path and the case would test something else.
        session.ImagePath = folder.startsWith(QLatin1String("http")) ? folder : QDir(images.path()).filePath(folder);
        // Answers left from the case before must not serve this one. Clearing removes them all, so
        // the grid layout is queued again ahead of the passenger row.
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer(QStringLiteral("passenger_master_get"), kRecordColumns,
                  {passengerRow(QString::fromLatin1(c.number), QStringLiteral("Kim Ong"))});
        form->Load_Passenger_List();
        clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
        // Picture and tag have to agree: a refused number leaves neither behind.
        EXPECT_EQ(!photo->pixmap().isNull(), c.shown) << c.folder << " " << c.number;
        EXPECT_EQ(!Tag(photo).isEmpty(), c.shown) << c.folder << " " << c.number;
        // Emptied after each case, so a picture shown for one number cannot be counted for the
        // next.
        form->cmdClear();
        EXPECT_TRUE(photo->pixmap().isNull());
    }
}

TEST_F(PassengerRegistryTest, DeleteAsksFirstAndSendsNothingOnNo)
{
    auto *form = openRegistry({passengerRow(QStringLiteral("PX000001"), QStringLiteral("Kim Ong"))});
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    // Queued ahead of both rounds; the No round must leave it unused.
    db.answerStatus(QStringLiteral("passenger_master_delete"), 0, QStringLiteral("Passenger PX000001 deleted."));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("passenger_master_delete")).isEmpty());
    // After No the passenger stays selected, so the second cmdDelete works on the same record
    // without another click.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPsgrNo")->text(), QStringLiteral("PX000001"));

    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("passenger_master_delete")).size(), 1);
    // Only the first two literals, client and number, are compared; further arguments are left
    // open.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("passenger_master_delete")).first()).mid(0, 2),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("PX000001")}));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtPsgrNo")->text().isEmpty()); // not saved again by mistake
}

TEST_F(PassengerRegistryTest, TheAddressDialogHandsNothingBackAfterARefusal)
{
    auto *form = openRegistry({passengerRow(QStringLiteral("PX000001"), QStringLiteral("Kim Ong"), QStringLiteral("41"))});
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    auto *address = ctl<QPlainTextEdit>(form, "txtAddress");
    // The row's address id must have reached the tag first, or the later check that it is
    // unchanged would mean nothing.
    ASSERT_EQ(Tag(address), QStringLiteral("41"));
    db.answer(QStringLiteral("address_master_get"),
              {QStringLiteral("address1"), QStringLiteral("address2"), QStringLiteral("address3"), QStringLiteral("city"),
               QStringLiteral("State"), QStringLiteral("Country"), QStringLiteral("PostCode")},
              {{QStringLiteral("1 Pier Road"), QString(), QString(), QStringLiteral("Singapore"), QStringLiteral("XX"),
                QStringLiteral("SG"), QStringLiteral("099001")}});
    // A negative status is a refusal, and it comes with a null address and a null id. A form that
    // took these over would lose the address it shows. Answers queued under one name are used in
    // turn, one for each call.
    db.answer(QStringLiteral("address_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("address"),
               QStringLiteral("address_id")},
              {{-1, QStringLiteral("Error! The address belongs to another passenger."), QStringLiteral("41"), QVariant(),
                QVariant()}});
    // The first save is refused, the second saved.
    db.answer(QStringLiteral("address_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("address"),
               QStringLiteral("address_id")},
              {{0, QStringLiteral("Address saved."), QString(), QStringLiteral("2 Pier Road\nSingapore"), 41}});
    // Starts as false, so a handler that never runs fails the check.
    bool stayedOpen = false;
    QString shownState;
    handleNextModal([&](QWidget *dialog) {
        shownState = child<LookupCombo>(dialog, "cboState")->currentText();
        child<QLineEdit>(dialog, "txtAddress1")->setText(QStringLiteral("2 Pier Road"));
        child<QPushButton>(dialog, "cmdUpdate")->click();
        // Asked between the two clicks, because cmdAbort closes the dialog and the answer would
        // then be false in any case.
        stayedOpen = dialog->isVisible();
        child<QPushButton>(dialog, "cmdAbort")->click();
    });
    form->lblAddress_Click();
    EXPECT_EQ(shownState, QStringLiteral("XX")); // a state not of the country's list is still shown
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! The address belongs to another passenger")));
    // The id sent is the one from the tag, followed by the passenger number and the newly typed
    // line. value(0) stays within bounds even if no call was made.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("address_master_update")).value(0)).mid(0, 3),
              (QStringList{QStringLiteral("41"), QStringLiteral("PX000001"), QStringLiteral("2 Pier Road")}));
    // The refused text was typed in the dialog only; the form keeps both the old text and the old
    // id.
    EXPECT_EQ(address->toPlainText(), QStringLiteral("1 Pier Road"));
    EXPECT_EQ(Tag(address), QStringLiteral("41"));

    // Saved (the second answer): the answered text and id come back.
    handleNextModal([&](QWidget *dialog) { child<QPushButton>(dialog, "cmdUpdate")->click(); });
    form->lblAddress_Click();
    // This time the handler presses cmdUpdate alone, so the return of lblAddress_Click also shows
    // that a successful save closes the dialog by itself.
    EXPECT_EQ(address->toPlainText(), QStringLiteral("2 Pier Road\nSingapore"));
    EXPECT_TRUE(ctl<QLabel>(form, "lblAddress")->text().contains(QStringLiteral("- 41")));
}

TEST_F(PassengerRegistryTest, TheProfileOpensOnlyForANumberAndShowsTheAnsweredClient)
{
    // A number of blanks counts as none: the message comes before any query is sent.
    passenger::showProfile(QStringLiteral("  "));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("No Passenger selected")));
    EXPECT_TRUE(db.callsTo(QStringLiteral("passenger_data_get")).isEmpty());

    db.answer(QStringLiteral("passenger_data_get"),
              {QStringLiteral("passenger_no"), QStringLiteral("passenger_name"), QStringLiteral("Client"),
               QStringLiteral("client_name"), QStringLiteral("Status")},
              {{QStringLiteral("PX000001"), QStringLiteral("Kim Ong"), QStringLiteral("ACME"),
                QStringLiteral("Acme Consumer Goods"), QStringLiteral("ACTIVE")}});
    QString client, name;
    bool readOnly = false;
    handleNextModal([&](QWidget *dialog) {
        client = child<QLineEdit>(dialog, "txtClient")->text();
        name = child<QLineEdit>(dialog, "txtPsgrName")->text();
        // Read-only is asked of the name box while the dialog is open, as the profile is for
        // viewing.
        readOnly = child<QLineEdit>(dialog, "txtPsgrName")->isReadOnly();
        child<QPushButton>(dialog, "cmdOK")->click();
    });
    passenger::showProfile(QStringLiteral("PX000001"));
    EXPECT_EQ(client, QStringLiteral("ACME"));
    EXPECT_EQ(name, QStringLiteral("Kim Ong"));
    EXPECT_TRUE(readOnly);
    // The number is the only literal sent, so the client shown comes from the answer.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("passenger_data_get")).value(0)), QStringList{QStringLiteral("PX000001")});
}

} // namespace

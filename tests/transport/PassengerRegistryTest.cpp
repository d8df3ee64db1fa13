// The passenger registry, its address dialog and the profile: the photo rule
// against hostile passenger numbers and image folders, the list filter sent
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

void writePhoto(const QString &path)
{
    QImage image(35, 42, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(path, "JPG")) << path.toStdString();
}

TEST(PassengerPhotoRule, OnlyAPlainNumberNamesAFileInsideALocalImageFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString images = root.filePath(QStringLiteral("images"));
    ASSERT_TRUE(QDir().mkpath(images));
    writePhoto(images + QStringLiteral("/PX000001.jpg"));
    writePhoto(root.filePath(QStringLiteral("SECRET.jpg"))); // beside the image folder, not in it
    writePhoto(images + QStringLiteral("/PX 2.jpg"));

    const struct
    {
        const char *number;
        bool shown;
    } cases[] = {
        {"PX000001", true},
        {" PX000001 ", true},          // as a box holds it
        {"PX000009", false},           // no file: nothing shown, nothing said
        {"../SECRET", false},          // out of the folder
        {"..\\SECRET", false},
        {"sub/../PX000001", false},    // a path, even one that stays inside
        {"/etc/passwd", false},
        {"C:\\Windows\\win", false},
        {"PX000001.jpg?x=", false},
        {"PX 2", false},               // a blank is no number character
        {"", false},
        {"%2e%2e/SECRET", false},
    };
    for (const auto &c : cases) {
        const QString file = passenger::photoFile(images, QString::fromLatin1(c.number));
        EXPECT_EQ(!file.isEmpty(), c.shown) << c.number;
        if (!file.isEmpty())
            EXPECT_TRUE(file.startsWith(QDir(images).canonicalPath() + u'/')) << c.number;
    }
    for (const char *folder : {"http://intranet/photos", "file://server/photos", "\\\\server\\photos", "//server/photos", ""})
        EXPECT_TRUE(passenger::photoFile(QString::fromLatin1(folder), QStringLiteral("PX000001")).isEmpty()) << folder;
}

TEST(PassengerRegistryTabs, ASavedNameListsUnderItsInitial)
{
    const struct
    {
        const char *name, *key;
    } cases[] = {{"Sam Lee", "S"}, {"sam lee", "S"}, {" karim", "K"}, {"7 Seas Crew", "7"},
                 {"(Temp) Ali", "ALL"}, {"Élodie", "ALL"}, {"", "ALL"}};
    for (const auto &c : cases)
        EXPECT_EQ(registry::tabKeyForName(QString::fromUtf8(c.name)), QString::fromLatin1(c.key)) << c.name;
    EXPECT_EQ(registry::defaultValidTill(QDate(2026, 8, 31)), QDate(2027, 2, 28));
}

const QStringList kRecordColumns = {
    QStringLiteral("SQLstatus"),   QStringLiteral("sqlmsg"),      QStringLiteral("sqlmsg2"),
    QStringLiteral("passenger_no"), QStringLiteral("passenger_name"), QStringLiteral("address"),
    QStringLiteral("address_id"),  QStringLiteral("Country"),     QStringLiteral("date_of_birth"),
    QStringLiteral("passport_no"), QStringLiteral("work_permit"), QStringLiteral("job_title"),
    QStringLiteral("place_of_work"), QStringLiteral("valid_till"), QStringLiteral("Remark"),
    QStringLiteral("Status")};

QVariantList passengerRow(const QString &number, const QString &name, const QString &addressId = {})
{
    return {0, QString(), QString(), number, name, QStringLiteral("1 Pier Road"), addressId, QStringLiteral("SG"),
            QDate(1990, 5, 1), QStringLiteral("E1234567"), QString(), QStringLiteral("CLERK"), QStringLiteral("YARD"),
            QDate(2027, 1, 31), QString(), QStringLiteral("ACTIVE")};
}

class PassengerRegistryTest : public ScreenFixture
{
protected:
    frmPsgrRegistry *openRegistry(const QList<QVariantList> &rows)
    {
        pickers::setCurrentClient(QStringLiteral("ACME"));
        db.answer(QStringLiteral("client_master_field_get"), {QStringLiteral("client_name")},
                  {{QStringLiteral("Acme Consumer Goods")}});
        db.answer(QStringLiteral("passenger_master_get"), kRecordColumns, rows);
        return open<frmPsgrRegistry>(QStringLiteral("frmPsgrRegistry"), QStringLiteral("mnuPsgrData"));
    }
    QStringList listFilters() const
    {
        QStringList filters;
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
    EXPECT_EQ(tabs->count(), 37);
    // Captions as a translation shows them; the keys stay.
    tabs->setTabText(0, QStringLiteral("Semua"));
    tabs->setTabText(11, QStringLiteral("k"));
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
    writePhoto(images.filePath(QStringLiteral("PX000001.jpg")));
    QDir(images.path()).mkdir(QStringLiteral("x"));
    writePhoto(images.filePath(QStringLiteral("x/PX000001.jpg")));
    session.ImagePath = images.path();
    for (const auto &[number, shown] : {std::pair{"PX000001", true}, std::pair{"x/PX000001", false},
                                        std::pair{"../PX000001", false}}) {
        auto *form = openRegistry({passengerRow(QString::fromLatin1(number), QStringLiteral("Kim Ong"))});
        ASSERT_NE(form, nullptr);
        clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
        auto *photo = ctl<QLabel>(form, "picImage");
        EXPECT_EQ(!photo->pixmap().isNull(), shown) << number;
        EXPECT_EQ(!Tag(photo).isEmpty(), shown) << number;
        form->cmdClear();
        EXPECT_TRUE(photo->pixmap().isNull());
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PassengerRegistryTest, DeleteAsksFirstAndSendsNothingOnNo)
{
    auto *form = openRegistry({passengerRow(QStringLiteral("PX000001"), QStringLiteral("Kim Ong"))});
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1);
    db.answerStatus(QStringLiteral("passenger_master_delete"), 0, QStringLiteral("Passenger PX000001 deleted."));
    messages.answer(Msg::No);
    form->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("passenger_master_delete")).isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPsgrNo")->text(), QStringLiteral("PX000001"));

    messages.answer(Msg::Yes);
    form->cmdDelete();
    ASSERT_EQ(db.callsTo(QStringLiteral("passenger_master_delete")).size(), 1);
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
    ASSERT_EQ(Tag(address), QStringLiteral("41"));
    db.answer(QStringLiteral("address_master_get"),
              {QStringLiteral("address1"), QStringLiteral("address2"), QStringLiteral("address3"), QStringLiteral("city"),
               QStringLiteral("State"), QStringLiteral("Country"), QStringLiteral("PostCode")},
              {{QStringLiteral("1 Pier Road"), QString(), QString(), QStringLiteral("Singapore"), QStringLiteral("XX"),
                QStringLiteral("SG"), QStringLiteral("099001")}});
    db.answer(QStringLiteral("address_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("address"),
               QStringLiteral("address_id")},
              {{-1, QStringLiteral("Error! The address belongs to another passenger."), QStringLiteral("41"), QVariant(),
                QVariant()}});
    bool stayedOpen = false;
    QString shownState;
    handleNextModal([&](QWidget *dialog) {
        shownState = child<LookupCombo>(dialog, "cboState")->currentText();
        child<QLineEdit>(dialog, "txtAddress1")->setText(QStringLiteral("2 Pier Road"));
        child<QPushButton>(dialog, "cmdUpdate")->click();
        stayedOpen = dialog->isVisible();
        child<QPushButton>(dialog, "cmdAbort")->click();
    });
    form->lblAddress_Click();
    EXPECT_EQ(shownState, QStringLiteral("XX")); // a state not of the country's list is still shown
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.lastBox().text.left(46), QStringLiteral("Error! The address belongs to another passenger"));
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("address_master_update")).value(0)).mid(0, 3),
              (QStringList{QStringLiteral("41"), QStringLiteral("PX000001"), QStringLiteral("2 Pier Road")}));
    EXPECT_EQ(address->toPlainText(), QStringLiteral("1 Pier Road"));
    EXPECT_EQ(Tag(address), QStringLiteral("41"));

    // Saved: the answered text and id come back.
    db.answer(QStringLiteral("address_master_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("address"),
               QStringLiteral("address_id")},
              {{0, QStringLiteral("Address saved."), QString(), QStringLiteral("2 Pier Road\nSingapore"), 41}});
    handleNextModal([&](QWidget *dialog) { child<QPushButton>(dialog, "cmdUpdate")->click(); });
    form->lblAddress_Click();
    EXPECT_EQ(address->toPlainText(), QStringLiteral("2 Pier Road\nSingapore"));
    EXPECT_TRUE(ctl<QLabel>(form, "lblAddress")->text().contains(QStringLiteral("- 41")));
}

TEST_F(PassengerRegistryTest, TheProfileOpensOnlyForANumberAndShowsTheAnsweredClient)
{
    passenger::showProfile(QStringLiteral("  "));
    EXPECT_EQ(messages.lastBox().text.left(21), QStringLiteral("No Passenger selected"));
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
        readOnly = child<QLineEdit>(dialog, "txtPsgrName")->isReadOnly();
        child<QPushButton>(dialog, "cmdOK")->click();
    });
    passenger::showProfile(QStringLiteral("PX000001"));
    EXPECT_EQ(client, QStringLiteral("ACME"));
    EXPECT_EQ(name, QStringLiteral("Kim Ong"));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("passenger_data_get")).value(0)), QStringList{QStringLiteral("PX000001")});
}

} // namespace

// The trip layer's decisions: when a passenger list is full, the capacity a
// box shows, the movement type of each passenger movement menu entry, and
// which passenger numbers name a photo inside the image folder.
#include "transport/TripLayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::trips;

namespace {

TEST(TripCapacity, AListIsFullAtOrAboveTheCapacity)
{
    const struct
    {
        int capacity, listed;
        bool full;
    } cases[] = {
        {0, 0, true},  // a vessel without capacity (or none loaded) takes nobody
        {3, 0, false},
        {3, 2, false},
        {3, 3, true},  // full
        {2, 3, true},  // over-full after the capacity was lowered: still nobody more
        {1, 40, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paxListFull(c.capacity, c.listed), c.full) << c.capacity << " / " << c.listed;
}

TEST(TripCapacity, TheCapacityBoxCountsBlankAndNonNumbersAsNone)
{
    const struct
    {
        const char *text;
        int capacity;
    } cases[] = {{"", 0}, {"  ", 0}, {"3", 3}, {" 40 ", 40}, {"abc", 0}, {"-2", 0}, {"2.5", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(capacityOfText(QString::fromLatin1(c.text)), c.capacity) << c.text;
}

TEST(TripMovementTypes, EachMenuEntrySendsItsFixedCode)
{
    EXPECT_EQ(movementTypeOfModeTag(QStringLiteral("g_fPsgrEmbark")), QStringLiteral("EMBARK"));
    EXPECT_EQ(movementTypeOfModeTag(QStringLiteral("g_fPsgrDisembark")), QStringLiteral("DISEMBARK"));
    EXPECT_TRUE(movementTypeOfModeTag(QStringLiteral("Passenger Embarkation")).isEmpty());
    EXPECT_TRUE(movementTypeOfModeTag(QString()).isEmpty());
    EXPECT_TRUE(isClosed(QStringLiteral("CLOSED")));
    EXPECT_FALSE(isClosed(QStringLiteral("Closed")));
    EXPECT_FALSE(isClosed(QStringLiteral("OPEN")));
}

TEST(PassengerPhotos, OnlyAPlainPassengerNumberNamesAPhotoInTheFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = QDir(root.path()).filePath(QStringLiteral("images"));
    ASSERT_TRUE(QDir().mkpath(folder));
    auto touch = [](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    };
    touch(QDir(folder).filePath(QStringLiteral("PSG001.jpg")));
    touch(QDir(root.path()).filePath(QStringLiteral("secret.jpg")));
    touch(QDir(folder).filePath(QStringLiteral("..jpg")));
    ASSERT_TRUE(QFile::link(QDir(root.path()).filePath(QStringLiteral("secret.jpg")),
                            QDir(folder).filePath(QStringLiteral("LINKED.jpg"))));

    EXPECT_EQ(passengerPhotoPath(folder, QStringLiteral("PSG001")),
              QFileInfo(QDir(folder).filePath(QStringLiteral("PSG001.jpg"))).canonicalFilePath());
    EXPECT_EQ(passengerPhotoPath(folder, QStringLiteral(" PSG001 ")),
              QFileInfo(QDir(folder).filePath(QStringLiteral("PSG001.jpg"))).canonicalFilePath());

    const char *hostile[] = {
        "../secret",           // up out of the folder
        "..\\secret",          // the same with the other separator
        "images/../../secret", // through the folder and out
        "/tmp/secret",         // an absolute path
        "C:\\secret",          // a drive
        "\\\\server\\share\\x", // a network path
        "PSG\n001",
        ".",                   // the folder's own dot names
        "..",
        "%2e%2e/secret",       // an escaped path
        "LINKED",              // a link inside the folder leading out of it
        "PSG002",              // no such photo
        "",
        "   ",
    };
    for (const char *number : hostile) {
        const QString path = passengerPhotoPath(folder, QString::fromLatin1(number));
        EXPECT_TRUE(path.isEmpty()) << number << " -> " << path.toStdString();
    }
    // A photo folder that is a web address shows nothing.
    EXPECT_TRUE(passengerPhotoPath(QStringLiteral("http://example.com/images"), QStringLiteral("PSG001")).isEmpty());
    EXPECT_TRUE(passengerPhotoPath(QString(), QStringLiteral("PSG001")).isEmpty());
}

} // namespace

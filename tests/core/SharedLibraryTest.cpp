// Libraries loaded the first time a feature needs them: symbols resolve from
// the loaded file, a missing file or symbol gives a message naming it, and a
// failed load is tried again rather than remembered.
#include "core/SharedLibrary.h"

#include <QLibrary>

#include <gtest/gtest.h>

#include <cstring>

using namespace wms;

namespace {

// zlib is on every machine that runs Qt.
const QString kZlib = QStringLiteral("libz.so.1");
using VersionFunction = const char *(*)();

} // namespace

TEST(SharedLibrary, ResolvesTheFunctionsOfAnInstalledLibrary)
{
    // The first argument is only a label for messages, while the second names the file to open;
    // the failing cases below look for both in errorString().
    SharedLibrary library(QStringLiteral("compression"), kZlib);
    // Both pointers start null, so the checks after load() show that it wrote the resolved
    // addresses into the variables listed.
    const char *(*version)() = nullptr;
    unsigned long (*crc)(unsigned long, const unsigned char *, unsigned int) = nullptr;
    ASSERT_TRUE(library.load({{"zlibVersion", version}, {"crc32", crc}})) << library.errorString().toStdString();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version()[0], '1');
    // The array holds ten bytes with its closing zero, so the length passed is 9: the digits alone
    // give 0xCBF43926, the published check value of CRC-32.
    const unsigned char text[] = "123456789";
    EXPECT_EQ(crc(0, text, 9), 0xCBF43926UL) << "the pointer calls the library's own crc32";
    EXPECT_TRUE(library.errorString().isEmpty());
}

TEST(SharedLibrary, AMissingFileOrFunctionNamesWhatIsMissing)
{
    struct Case
    {
        const char *file;
        const char *symbol;
        QStringList mentioned;
    };
    // The first case fails at the file, so the symbol is not expected in the message. The second
    // opens its file and fails at the function, so the message has to name the label, the file and
    // the symbol.
    const QList<Case> cases = {
        {"libwms-not-installed.so.7", "zlibVersion",
         {QStringLiteral("compression"), QStringLiteral("libwms-not-installed.so.7")}},
        {"libz.so.1", "wms_no_such_function",
         {QStringLiteral("compression"), QStringLiteral("libz.so.1"), QStringLiteral("wms_no_such_function")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        SharedLibrary library(QStringLiteral("compression"), QString::fromLatin1(c.file));
        VersionFunction f = nullptr;
        EXPECT_FALSE(library.load({{c.symbol, f}}));
        // After a failed load the pointer is still null.
        EXPECT_EQ(f, nullptr);
        for (const QString &word : c.mentioned)
            EXPECT_TRUE(library.errorString().contains(word)) << library.errorString().toStdString();
    }
}

TEST(SharedLibrary, AFailedLoadIsTriedAgainAndAnotherFileReplacesALoadedOne)
{
    SharedLibrary library(QStringLiteral("compression"), QStringLiteral("libwms-not-installed.so.7"));
    VersionFunction version = nullptr;
    ASSERT_FALSE(library.load({{"zlibVersion", version}}));

    // The same object is kept, so the success that follows shows the earlier failure does not
    // block a new attempt.
    library.setFileName(kZlib);
    ASSERT_TRUE(library.load({{"zlibVersion", version}}));
    EXPECT_TRUE(library.errorString().isEmpty()) << "the old failure is not kept";
    ASSERT_NE(version, nullptr);

    // A file name set after a load takes effect at the next load.
    library.setFileName(QStringLiteral("libwms-not-installed.so.7"));
    // zlib was loaded a moment ago and has this symbol, so a false answer shows that load() went
    // to the new file.
    EXPECT_FALSE(library.load({{"zlibVersion", version}}));
    EXPECT_TRUE(library.errorString().contains(QStringLiteral("libwms-not-installed.so.7")));
}

TEST(SharedLibrary, AModuleOfTheProgramIsFoundWhereTheBuildPutIt)
{
    QString error;
    // The module is asked for by its bare name, without folder or file ending; loadModule works
    // out where the file lies.
    const auto print = SharedLibrary::loadModule(QStringLiteral("wms_print"), &error);
    ASSERT_NE(print, nullptr) << error.toStdString();
    EXPECT_NE(print->resolve("wms_print_support"), nullptr);

    EXPECT_EQ(SharedLibrary::loadModule(QStringLiteral("wms_no_such_module"), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("wms_no_such_module"))) << error.toStdString();
}

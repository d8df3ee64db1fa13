// The workbook export: written through libxlsxwriter, which is loaded the
// first time a workbook is written; without it the clerk is told which
// library is missing and no file appears.
#include "exchange/ExportWriters.h"

#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SharedLibrary.h"
#include "output/XlsxLibrary.h"
#include "support/SignedOnFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class ExportWritersTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        session.DataPath = dir.path();
        rows.appendRow({QStringLiteral("000120"), 12.5});
        rows.appendRow({QStringLiteral("000121"), 3});
    }

    QTemporaryDir dir;
    ResultSet rows{QStringList{QStringLiteral("pallet_id"), QStringLiteral("qty")}};
};

} // namespace

TEST_F(ExportWritersTest, AWorkbookIsWrittenOnceTheLibraryIsThere)
{
    SharedLibrary &library = xlsxSharedLibrary();
    const QString installed = library.fileName();
    QString path = dir.filePath(QStringLiteral("stock.xlsx"));

    library.setFileName(QStringLiteral("libwms-not-installed.so.4"));
    EXPECT_EQ(ExportEXCEL(rows, path), -1);
    library.setFileName(installed);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("libwms-not-installed.so.4")))
        << messages.lastBox().text.toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("workbook")));
    EXPECT_FALSE(QFile::exists(path));

    messages.clear();
    // The heading row, then one row per answer row.
    EXPECT_EQ(ExportEXCEL(rows, path), 3);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'\n').toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}

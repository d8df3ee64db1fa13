// The rules of the sales order screen that need no database: the qualified
// barcode parser, the despatch load key and the delivery ASN file name.
#include "exchange/DeliveryAdvice.h"
#include "outbound/SalesOrderRules.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::salesorder;

namespace {

// Table-driven checks feed literal text to free functions and compare what comes back, with no
// state carried from one test to the next. The helper at the top fills in the start, the end and
// three field codes and leaves the other codes unset; the prefix test uses it to cover fields both
// with and without a code. The load key test passes in a fixed time, so the readable part of the
// key is known beforehand.
DataIdentifiers identifiers()
{
    DataIdentifiers ids;
    ids.start = QStringLiteral("#");
    ids.end = QStringLiteral(":");
    ids.codes[DataIdentifiers::Item] = QStringLiteral("I");
    ids.codes[DataIdentifiers::Qty] = QStringLiteral("Q");
    ids.codes[DataIdentifiers::Lot] = QStringLiteral("L");
    return ids;
}

struct ScanCase
{
    const char *scan;
    const char *pieces; // joined by "|"
};

TEST(QualifiedBarcode, ScansAreCutAtEveryStartCharacterAndNoPieceIsLost)
{
    const ScanCase cases[] = {
        {"#I:ABC#Q:5#L:LOT1", "#I:ABC|#Q:5|#L:LOT1"},
        {"#I:ABC", "#I:ABC"},                          // one start character: one field
        {"ABC", "ABC"},                                // none: one field
        {"X#I:ABC#Q:5", "X|#I:ABC|#Q:5"},              // the last piece is kept too
        {"#I:A##Q:5", "#I:A|#|#Q:5"},
    };
    // Joining the pieces with "|" checks their number, order and text in one comparison.
    // "#I:A##Q:5" must give "#I:A|#|#Q:5": the lone start character between two fields is a piece
    // of its own.
    for (const ScanCase &c : cases)
        EXPECT_EQ(splitQualifiedBarcode(QString::fromLatin1(c.scan), QStringLiteral("#")).join(u'|'),
                  QString::fromLatin1(c.pieces))
            << c.scan;
    EXPECT_EQ(splitQualifiedBarcode(QStringLiteral("##I:A#Q:1"), QStringLiteral("##")).size(), 1)
        << "a start identifier longer than one character counts nothing";
}

TEST(QualifiedBarcode, FieldsMatchTheirPrefixInFieldOrderExactly)
{
    const DataIdentifiers ids = identifiers();
    struct
    {
        const char *piece;
        DataIdentifiers::Field field;
        const char *value;
    } cases[] = {
        {"#I:ABC", DataIdentifiers::Item, "ABC"},
        {"#Q:5", DataIdentifiers::Qty, "5"},
        {"#L:LOT1", DataIdentifiers::Lot, "LOT1"},
        {"#i:abc", DataIdentifiers::FieldCount, ""}, // case counts
        {"ABC", DataIdentifiers::FieldCount, ""},
        {"#B:1", DataIdentifiers::FieldCount, ""},   // no batch code set: no prefix
        {"#:1", DataIdentifiers::FieldCount, ""},    // start and end alone are no field's
    };
    for (const auto &c : cases) {
        QString value;
        EXPECT_EQ(matchBarcodeField(ids, QString::fromLatin1(c.piece), &value), c.field) << c.piece;
        // The value is compared only after a match; for FieldCount nothing is required of it.
        if (c.field != DataIdentifiers::FieldCount) {
            EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.piece;
        }
    }
    // With all codes empty, a prefix built from start and end alone would be "#:", which "#:X"
    // begins with. An unset code must therefore rule its field out.
    DataIdentifiers bare;
    bare.start = QStringLiteral("#");
    bare.end = QStringLiteral(":");
    EXPECT_EQ(matchBarcodeField(bare, QStringLiteral("#:X"), nullptr), DataIdentifiers::FieldCount)
        << "without field codes no field is read";
}

TEST(DespatchLoadKey, UserAndTimeThenUniquePerPress)
{
    const QDateTime at(QDate(2013, 8, 15), QTime(14, 25, 30, 0));
    const QString first = despatchLoadKey(QStringLiteral("john"), at);
    // The user comes out in upper case, followed by yyMMddHHmmss: 15 August 2013 14:25:30 gives
    // 130815142530. Only the start is compared, because a part that differs per call follows.
    EXPECT_TRUE(first.startsWith(QStringLiteral("JOHN130815142530"))) << first.toStdString();
    // A set drops duplicates, so the first key and five more reach size 6 only if all differ.
    QSet<QString> keys{first};
    for (int i = 0; i < 5; ++i)
        keys.insert(despatchLoadKey(QStringLiteral("JOHN"), at));
    EXPECT_EQ(keys.size(), 6) << "presses within one second (and one millisecond) never share a load";
}

TEST(DeliveryAsnFileName, PrefixReferenceAndTypeStayAPlainName)
{
    struct
    {
        const char *prefix, *reference, *type, *expected;
    } cases[] = {
        {"  ASN_ ", "INV-9", "CSV", "ASN_INV-9.CSV"},
        {"", "4711", "xlsx", "4711.XLSX"},
        {"", "1001", "PDF", "1001.XLS"},
        {"", "1001", "", "1001.XLS"},
        {"", "1001", "txt", "1001.TXT"},
        {"../../etc/", "passwd", "CSV", "etcpasswd.CSV"},
        {"", "..\\..\\INV:1", "CSV", "INV1.CSV"},
        {"A/B", "C*D?E", "CSV", "ABCDE.CSV"},
        {"", "..", "CSV", ".CSV"},
    };
    for (const auto &c : cases) {
        const QString name = deliveryAsnFileName(QString::fromLatin1(c.prefix), QString::fromLatin1(c.reference),
                                                 QString::fromLatin1(c.type));
        // ".CSV" marks the row whose exact name is left open; it only has to be free of "..".
        if (QByteArray(c.expected) == ".CSV") {
            EXPECT_FALSE(name.contains(QStringLiteral(".."))) << name.toStdString();
        } else
            EXPECT_EQ(name, QString::fromLatin1(c.expected)) << c.prefix << c.reference;
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name.contains(u':')) << name.toStdString();
    }
}

} // namespace

// A line's quantity typed as a whole quantity beside a loose one, over
// scripted answers: what the read-only box shows while it is typed, what a
// save that takes one quantity is handed, and a unit the item lacks.
#include "PickerFixture.h"

#include "pickers/WholeLooseQuantity.h"

#include "core/Messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

using namespace wms;
using namespace wms::test;

namespace {

using WholeLooseQuantityTest = PickerFixture;

// CEREAL-500's units: a pallet of 40 cartons of 12 eaches.
const QStringList kUnitColumns = {"uom", "pkg_qty", "contains_uom", "factor", "item_no"};
const QList<QVariantList> kCerealUnits = {{"PALLET", 40, "CTN", 480, "CEREAL-500"},
                                          {"CTN", 12, "EA", 12, "CEREAL-500"},
                                          {"EA", 1, "EA", 1, "CEREAL-500"}};

void answerCerealUnits(RecordingDatabase &db, const QList<QVariantList> &units = kCerealUnits)
{
    db.answer("get_product_uom", kUnitColumns, units);
    db.answer("product_uom_whole_loose_get", {"item_packing", "item_uom"}, {{"CTN", "EA"}});
}

// The four boxes of a line and the box that shows its quantity.
struct LineBoxes
{
    QWidget screen;
    QLineEdit *whole = new QLineEdit(&screen);
    QComboBox *wholeUnit = new QComboBox(&screen);
    QLineEdit *loose = new QLineEdit(&screen);
    QComboBox *looseUnit = new QComboBox(&screen);
    QLineEdit *shown = new QLineEdit(&screen);
    WholeLooseQuantity quantity{{whole, wholeUnit, loose, looseUnit, shown},
                                [] { return QStringLiteral("ACME"); },
                                [] { return QStringLiteral("CEREAL-500"); },
                                &screen};
    LineBoxes()
    {
        for (QComboBox *units : {wholeUnit, looseUnit})
            units->addItems({"PALLET", "CTN", "EA", "DRUM"});
    }
    // Typed key by key, as a user types.
    void type(const char *wholeQty, const char *wholeUom, const char *looseQty, const char *looseUom)
    {
        wholeUnit->setCurrentText(QString::fromLatin1(wholeUom));
        looseUnit->setCurrentText(QString::fromLatin1(looseUom));
        for (QChar key : QString::fromLatin1(looseQty))
            loose->setText(loose->text() + key);
        for (QChar key : QString::fromLatin1(wholeQty))
            whole->setText(whole->text() + key);
    }
};

} // namespace

// The line's quantity is the whole quantity times its unit's factor plus the
// loose quantity times its own, in the item's loose unit, worked out from the
// item's units read once (in decimals, as "get_unit_qty2" works it out):
// typing sends no call; without a whole quantity the loose one stands in its
// own unit.
TEST_F(WholeLooseQuantityTest, TheBoxShowsAndTheSaveTakesTheWholeTimesItsFactorPlusTheLoose)
{
    const struct
    {
        const char *whole, *wholeUom, *loose, *looseUom;
        const char *shown, *qty, *uom;
    } cases[] = {
        {"3", "CTN", "4", "EA", "40 EA", "40", "EA"},
        {"1", "PALLET", "2", "CTN", "504 EA", "504", "EA"},
        {"2", "CTN", "", "EA", "24 EA", "24", "EA"},
        {"2.5", "CTN", "0.25", "EA", "30.25 EA", "30.25", "EA"},
        {"", "CTN", "40", "CTN", "40 CTN", "40", "CTN"},
        {"0", "CTN", "7", "EA", "7 EA", "7", "EA"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.whole) + " " + c.wholeUom + " + " + c.loose + " " + c.looseUom);
        LineBoxes line;
        db.clearAnswers();
        answerCerealUnits(db);
        db.clearCalls();
        line.type(c.whole, c.wholeUom, c.loose, c.looseUom);
        EXPECT_EQ(line.shown->text(), QString::fromLatin1(c.shown)) << "shown before any save";
        EXPECT_TRUE(line.shown->isReadOnly());
        EXPECT_TRUE(db.callsTo("get_unit_qty2").isEmpty()) << "no call per key";
        EXPECT_LE(db.callsTo("get_product_uom").size(), 1) << "the item's units are read once";
        EXPECT_LE(db.callsTo("product_uom_whole_loose_get").size(), 1);

        const auto quantity = line.quantity.lineQuantity();
        ASSERT_TRUE(quantity.has_value());
        EXPECT_EQ(quantity->qty.toString(), QString::fromLatin1(c.qty));
        EXPECT_EQ(quantity->uom, QString::fromLatin1(c.uom));

        // A save that takes one quantity is handed it in the loose boxes.
        ASSERT_TRUE(line.quantity.fold());
        EXPECT_EQ(line.loose->text(), QString::fromLatin1(c.qty));
        EXPECT_EQ(line.looseUnit->currentText(), QString::fromLatin1(c.uom));
        EXPECT_TRUE(line.whole->text().isEmpty() || Decimal::typed(line.whole->text()).isZero());
        EXPECT_EQ(line.shown->text(), QString::fromLatin1(c.shown)) << "the same quantity after the fold";
        EXPECT_TRUE(messages.boxes().isEmpty());
        EXPECT_LE(db.callsTo("get_product_uom").size(), 1) << "nor read again for the save";
    }
}

// A unit the item lacks, an item without units and a whole quantity that is
// no number are said; the boxes stay as typed for a correction.
TEST_F(WholeLooseQuantityTest, AQuantityThatCannotBeWorkedOutIsSaidAndNothingIsFolded)
{
    const struct
    {
        const char *whole, *wholeUom;
        bool itemHasUnits;
        const char *said;
    } cases[] = {
        {"3", "DRUM", true, "Error! Invalid unit of measure for item."},
        {"3", "CTN", false, "Error! Invalid item code."},
        {"3x", "CTN", true, "Only Numeric charters are permited."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said);
        LineBoxes line;
        db.clearAnswers();
        answerCerealUnits(db, c.itemHasUnits ? kCerealUnits : QList<QVariantList>{});
        messages.clear();
        line.type(c.whole, c.wholeUom, "4", "EA");
        EXPECT_TRUE(line.shown->text().isEmpty()) << "no figure that the save would not send";
        EXPECT_TRUE(messages.boxes().isEmpty()) << "typing is not interrupted";
        EXPECT_FALSE(line.quantity.fold());
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text.section(u'\r', 0, 0).section(u'\n', 0, 0), QString::fromLatin1(c.said));
        EXPECT_EQ(line.whole->text(), QString::fromLatin1(c.whole));
        EXPECT_EQ(line.loose->text(), "4");
        EXPECT_EQ(line.looseUnit->currentText(), "EA");
    }
}

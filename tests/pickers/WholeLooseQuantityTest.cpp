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

const QStringList kUnitQtyColumns = {"SQLstatus", "sqlmsg", "sqlmsg2", "unit_qty"};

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
            units->addItems({"PALLET", "CTN", "EA"});
    }
    void type(const char *wholeQty, const char *wholeUom, const char *looseQty, const char *looseUom)
    {
        wholeUnit->setCurrentText(QString::fromLatin1(wholeUom));
        looseUnit->setCurrentText(QString::fromLatin1(looseUom));
        loose->setText(QString::fromLatin1(looseQty));
        whole->setText(QString::fromLatin1(wholeQty));
    }
};

} // namespace

// The line's quantity is the whole quantity times its unit's factor plus the
// loose quantity, as the database works it out, in the item's loose unit;
// without a whole quantity the loose one stands in its own unit, unasked.
TEST_F(WholeLooseQuantityTest, TheBoxShowsAndTheSaveTakesTheWholeTimesItsFactorPlusTheLoose)
{
    const struct
    {
        const char *whole, *wholeUom, *loose, *looseUom;
        int answered; // the database's unit quantity; -1: not asked
        const char *shown, *qty, *uom, *call;
    } cases[] = {
        {"3", "CTN", "4", "EA", 40, "40 EA", "40", "EA", "get_unit_qty2  N'ACME',  N'CEREAL-500',  N'CTN', 3,  N'EA', 4"},
        {"1", "PALLET", "2", "CTN", 504, "504 EA", "504", "EA",
         "get_unit_qty2  N'ACME',  N'CEREAL-500',  N'PALLET', 1,  N'CTN', 2"},
        {"2", "CTN", "", "EA", 24, "24 EA", "24", "EA", "get_unit_qty2  N'ACME',  N'CEREAL-500',  N'CTN', 2,  N'EA', 0"},
        {"", "CTN", "40", "CTN", -1, "40 CTN", "40", "CTN", ""},
        {"0", "CTN", "7", "EA", -1, "7 EA", "7", "EA", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.whole) + " " + c.wholeUom + " + " + c.loose + " " + c.looseUom);
        LineBoxes line;
        db.clearAnswers();
        db.answer("get_unit_qty2", kUnitQtyColumns, {{0, "", "", c.answered}});
        db.answer("product_uom_whole_loose_get", {"item_packing", "item_uom"}, {{"CTN", "EA"}});
        db.clearCalls();
        line.type(c.whole, c.wholeUom, c.loose, c.looseUom);
        EXPECT_EQ(line.shown->text(), QString::fromLatin1(c.shown)) << "shown before any save";
        EXPECT_TRUE(line.shown->isReadOnly());
        if (c.answered < 0)
            EXPECT_TRUE(db.callsTo("get_unit_qty2").isEmpty()) << "a loose quantity alone needs no conversion";
        else
            EXPECT_EQ(db.callsTo("get_unit_qty2").value(0), QString::fromLatin1(c.call));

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
    }
}

// A unit the item lacks, a whole quantity that is no number and a call that
// gives no answer are said; the boxes stay as typed for a correction.
TEST_F(WholeLooseQuantityTest, AQuantityThatCannotBeWorkedOutIsSaidAndNothingIsFolded)
{
    const struct
    {
        const char *whole;
        bool answered;
        const char *said;
    } cases[] = {
        {"3", true, "Error! Invalid unit of measure for item."},
        {"3", false, "The quantity could not be worked out."},
        {"3x", true, "Only Numeric charters are permited."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.said);
        LineBoxes line;
        db.clearAnswers();
        if (c.answered)
            db.answer("get_unit_qty2", kUnitQtyColumns, {{-2, "Error! Invalid unit of measure for item.", "DRUM / EA", QVariant()}});
        messages.clear();
        line.type(c.whole, "CTN", "4", "EA");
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

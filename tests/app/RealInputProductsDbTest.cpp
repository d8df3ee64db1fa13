// Products met with a real keyboard and mouse (Xvfb, openbox, xdotool; the
// fixture is RealInput.h): the code of a stored item typed and left with Tab
// shows the item as stored, its units and zones, with no Find; and Tab walks
// the unit row left to right as it is laid out.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

using RealInputProductsDbTest = RealInputDbTest;

TEST_F(RealInputProductsDbTest, AStoredItemTypedAndLeftShowsAsStoredAndTabFollowsTheUnitRow)
{
    const QString description =
        scalar(QStringLiteral("select description from product_master where client = 'ACME' and item_no = 'CEREAL-500'"));
    ASSERT_FALSE(description.isEmpty());
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openProductsOfClient(QStringLiteral("ACME")));
    focusOn(QStringLiteral("cboItem"));
    type(QStringLiteral("CEREAL-500"));
    key(QStringLiteral("Tab"));
    const QStringList said = answerBoxes([&](const Probe &p) { return p.text(QStringLiteral("cboItemDescription")) == description; });
    Probe p = probe();
    EXPECT_TRUE(said.isEmpty()) << "asked nothing: " << said.join(u'|').toStdString();
    EXPECT_EQ(p.text(QStringLiteral("cboItemDescription")), description) << seen(p);
    // The stored units are there to be edited: the unit frame is open (the item has zones).
    EXPECT_TRUE(p.enabled(QStringLiteral("txtQty"))) << seen(p);

    // Save at once saves the item shown: nothing asks whether to show it.
    key(QStringLiteral("F8"));
    const QStringList saved = answerBoxes([](const Probe &p) { return p.settled(); });
    EXPECT_FALSE(saved.join(u'|').contains(QStringLiteral("already exists"))) << saved.join(u'|').toStdString();

    // Tab along the unit row, left to right; Shift+Tab goes back.
    focusOn(QStringLiteral("txtQty"));
    const QStringList row{QStringLiteral("txtQty"),   QStringLiteral("cboUnit"),   QStringLiteral("txtHeight"),
                          QStringLiteral("txtWidth"), QStringLiteral("txtDepth"),  QStringLiteral("txtVolume"),
                          QStringLiteral("txtWeight"), QStringLiteral("cboUOMtype")};
    for (int i = 1; i < row.size(); ++i) {
        key(QStringLiteral("Tab"));
        p = waitFor([&](const Probe &p) { return p.focus() != row[i - 1]; }, 5000);
        EXPECT_EQ(p.focus(), row[i]) << "Tab from " << row[i - 1].toStdString() << seen(p);
        if (p.focus() != row[i])
            break;
    }
    focusOn(QStringLiteral("txtQty"));
    key(QStringLiteral("shift+Tab"));
    p = waitFor([](const Probe &p) { return p.focus() != u"txtQty"; }, 5000);
    EXPECT_EQ(p.focus(), "cboPacking") << seen(p);
}

} // namespace

// The program's style makes the toolbar extension icons when first drawn:
// what is drawn then is exactly the platform style's icon, and every other
// standard icon comes from that style unchanged.
#include "core/DeferredIconStyle.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

using namespace wms;

TEST(DeferredIconStyle, DrawsThePlatformStylesIcons)
{
    struct Case
    {
        QStyle::StandardPixmap which;
        Qt::LayoutDirection direction;
    };
    // The extension buttons are the icons made late, the horizontal one in both layout directions;
    // the warning and OK icons stand for those passed through.
    const QList<Case> cases = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight},
        {QStyle::SP_DialogOkButton, Qt::LeftToRight},
    };
    // The reference is a second Fusion instance that belongs to the test, which deletes it at the
    // end; the other instance is handed to the style under test.
    QStyle *plain = QStyleFactory::create(QStringLiteral("Fusion"));
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.which));
        SCOPED_TRACE(int(c.direction));
        QStyleOption option;
        option.direction = c.direction;
        const QIcon expected = plain->standardIcon(c.which, &option);
        const QIcon icon = style.standardIcon(c.which, &option);
        // Without this, two null icons would yield equal empty images and the comparison would
        // pass without proving anything.
        ASSERT_FALSE(expected.isNull());
        EXPECT_FALSE(icon.isNull());
        for (const int size : {16, 32}) {
            // Asking for a pixmap is what makes the icon draw, so the late drawing is compared
            // here, pixel by pixel and at two sizes.
            const QImage want = expected.pixmap(size, size).toImage();
            const QImage got = icon.pixmap(size, size).toImage();
            EXPECT_EQ(got.size(), want.size());
            EXPECT_TRUE(got == want) << "size " << size;
        }
    }
    delete plain;
}

// A click on a button that takes the focus from a box whose leaving check
// shows a message box (which takes the mouse release).
#include "core/ClickThrough.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace wms::test {

namespace {

class LeavingCheck : public QObject
{
public:
    LeavingCheck(QWidget *box, std::function<void()> check) : QObject(box), m_check(std::move(check))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_check();
        return false;
    }

private:
    std::function<void()> m_check;
};

enum class Release { Button, MessageBox, LetThrough };
enum class FocusAfter { Stays, PulledBack, MovedOn };

struct ClickCase
{
    const char *what;
    Release release;  // who takes the release: the button, a message box of the
                      // check, or the check's own event processing (a list it fills)
    FocusAfter focus; // the check leaves the focus, refuses (back into its box)
                      // or moves it on to the next box
    int clicks;       // clicks the button gets
};

} // namespace

TEST(ClickThrough, AClickAfterALeavingCheckGoesThroughUnlessTheCheckRefused)
{
    const ClickCase cases[] = {
        {"no box", Release::Button, FocusAfter::Stays, 1},
        {"a box, the check passed", Release::MessageBox, FocusAfter::Stays, 1},
        {"a box, the check refused", Release::MessageBox, FocusAfter::PulledBack, 0},
        {"events run by the check, which moved on to the next box", Release::LetThrough, FocusAfter::MovedOn, 1},
        {"events run by the check, which refused", Release::LetThrough, FocusAfter::PulledBack, 0},
    };
    keepClicksThroughFocusChecks();
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *box = new QLineEdit(&form);
        auto *next = new QLineEdit(&form);
        layout->addWidget(next);
        auto *button = new QPushButton(QStringLiteral("Release"), &form);
        auto *messageBox = new QLabel(QStringLiteral("Required Qty is greater than Free Qty"), &form);
        layout->addWidget(box);
        layout->addWidget(button);
        layout->addWidget(messageBox);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        new LeavingCheck(box, [&] {
            if (c.release == Release::LetThrough) {
                // The check runs pending events (as a list fill does): the
                // user's release is delivered before the press is.
                QTest::mouseRelease(button, Qt::LeftButton);
            } else if (c.release == Release::MessageBox) {
                // A modal box: the user lets go of the mouse while it is up.
                QEventLoop modal;
                QTimer::singleShot(0, &modal, [&] {
                    QTest::mouseRelease(messageBox, Qt::LeftButton);
                    modal.quit();
                });
                modal.exec();
            }
            if (c.focus == FocusAfter::PulledBack)
                box->setFocus(Qt::OtherFocusReason);
            else if (c.focus == FocusAfter::MovedOn)
                next->setFocus(Qt::OtherFocusReason);
        });
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("10"));
        // With a box up, the user's release went to the box.
        if (c.release != Release::Button)
            QTest::mousePress(button, Qt::LeftButton);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button->isDown()) << "never left half pressed";
    }
}

} // namespace wms::test

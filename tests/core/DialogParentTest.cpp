// The window every dialog, box, picker and preview hangs from, whatever
// window the window system holds active at that instant, and the guard that
// keeps a dialog from being destroyed twice when its parent goes first.
#include "support/SignedOnFixture.h"

#include "core/Dialog.h"
#include "core/DialogParent.h"
#include "core/MessageBoxService.h"
#include "core/Messages.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

class DialogParentTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(showMainFrame());
    }
    void TearDown() override
    {
        QApplication::setActiveWindow(nullptr);
        delete preview.data();
        SignedOnFixture::TearDown();
    }

    // A top-level window of the program's own beside the main window (a
    // preview, the help), deleted when closed.
    QWidget *showPreview()
    {
        preview = new QWidget(frame.get(), Qt::Window);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
        return preview;
    }

    QPointer<QWidget> preview;
};

// Whatever the window system holds active (nothing, the main window, a
// preview closed a moment ago, a preview deleted since), a box asked without
// a widget of its own hangs from the main window, or from the program's own
// window over it that the user met last (a preview shown since the last click
// in the main window); a closed window that asks carries nothing.
TEST_F(DialogParentTest, TheMainWindowOrTheShownWindowMetLastWhenNoModalDialogIsInFront)
{
    struct Case
    {
        const char *active;
        std::function<QWidget *()> make;
        bool asks;           // the window also asks
        bool previewCarries; // the preview, shown after the main window was last used
    };
    const QList<Case> cases = {
        {"none", []() -> QWidget * { return nullptr; }, false, false},
        {"the main window", [this]() -> QWidget * { return frame.get(); }, false, false},
        {"a preview shown", [this] { return showPreview(); }, false, true},
        {"a preview closing", [this] {
             QWidget *w = showPreview();
             w->close(); // hidden at once, deleted later
             return w;
         }, true, false},
        {"a hidden window", [this] {
             QWidget *w = showPreview();
             w->hide();
             return w;
         }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.active);
        QWidget *active = c.make();
        QApplication::setActiveWindow(active);
        QWidget *expected = c.previewCarries ? preview.data() : frame.get();
        EXPECT_EQ(dialogParent(), expected);
        EXPECT_EQ(dialogParent(c.asks ? active : nullptr), expected);
        QApplication::setActiveWindow(nullptr);
        delete preview.data();
    }
    // Deleted since it was active: never a dangling parent.
    QApplication::setActiveWindow(showPreview());
    delete preview.data();
    EXPECT_EQ(dialogParent(), frame.get());

    // A preview shown, then the user clicks in the main window: the main window.
    showPreview();
    EXPECT_EQ(dialogParent(), preview.data());
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dialogParent(), frame.get()) << "the window the user worked in last";
}

// The modal dialog in front carries the next window, before the window that
// asked; a shown window that asks carries it when no modal dialog is in front,
// and so does the window an AskingWindow names while it lives.
TEST_F(DialogParentTest, TheModalDialogInFrontThenTheAskingWindowThenTheMainWindow)
{
    QWidget *shown = showPreview();
    QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5)); // the user works in the main window
    auto *child = new QWidget(shown);
    EXPECT_EQ(dialogParent(child), shown) << "the window of the control that asked";
    {
        const AskingWindow asking(shown);
        EXPECT_EQ(dialogParent(), shown);
    }
    EXPECT_EQ(dialogParent(), frame.get()) << "the asking window ends with its scope";

    QDialog modal(frame.get());
    modal.setModal(true);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    QApplication::setActiveWindow(shown); // activation trailing behind
    EXPECT_EQ(dialogParent(), &modal);
    EXPECT_EQ(dialogParent(child), &modal);
    modal.hide();
    EXPECT_EQ(dialogParent(), frame.get()) << "a modal dialog closed carries nothing";

    // A dialog made without a parent hangs from the kit's choice; one given a
    // parent in a window that cannot carry it, too.
    modal.show();
    Dialog made;
    EXPECT_EQ(made.parentWidget(), &modal);
    modal.hide();
    shown->hide();
    Dialog givenHidden(child);
    EXPECT_EQ(givenHidden.parentWidget(), frame.get());

    // No window shown at all: none (before the main window shows).
    frame->hide();
    EXPECT_EQ(dialogParent(), nullptr);
}

// A dialog owned by its opener whose parent is deleted while it lives is
// deleted once, by its parent; the owner then finds it gone.
TEST_F(DialogParentTest, AnOwnedDialogTakenAlongByItsParentIsNotDeletedTwice)
{
    auto *parent = new QDialog(frame.get());
    OwnedDialog<QDialog> owned(new QDialog(parent));
    QPointer<QDialog> watched = owned.get();
    delete parent;
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(owned);
    owned.reset(); // deletes nothing

    OwnedDialog<QDialog> alive(new QDialog(frame.get()));
    watched = alive.get();
    alive.reset();
    EXPECT_TRUE(watched.isNull()) << "the owner deletes a dialog it still holds";
}

// The program's box hangs from the kit's window, not from the window the
// window system holds active (here a preview that is already closed), and a
// box whose parent is deleted while it waits for the user ends without
// taking the program down, answered as if left with Escape.
TEST_F(DialogParentTest, TheProgramsBoxHangsFromTheKitsWindowAndOutlivesNoParent)
{
    QWidget *closed = showPreview();
    closed->close();
    QApplication::setActiveWindow(closed);
    QPointer<QWidget> parentSeen;
    QTimer::singleShot(0, [&parentSeen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parentSeen = box->parentWidget();
        box->reject();
    });
    windowMessageService().showBox(Msg::OkOnly | Msg::Information, QStringLiteral("Title"), QStringLiteral("Text"));
    EXPECT_EQ(parentSeen.data(), frame.get());

    // The modal dialog in front carries the box; deleted under it, it takes
    // the box along once.
    auto *modal = new QDialog(frame.get());
    modal->setModal(true);
    modal->show();
    QPointer<QWidget> boxParent;
    QTimer::singleShot(0, [&boxParent, modal] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxParent = box->parentWidget();
        EXPECT_EQ(boxParent.data(), modal);
        const QPointer<QMessageBox> still = box;
        delete modal;
        if (still) // a box hung elsewhere: ends the wait all the same
            still->reject();
    });
    const int answer = windowMessageService().showBox(Msg::YesNo | Msg::Question, QStringLiteral("Title"),
                                                      QStringLiteral("Continue?"));
    EXPECT_TRUE(boxParent.isNull()) << "the modal dialog was deleted";
    EXPECT_EQ(answer, Msg::No) << "a box nobody answered does not say Yes";
}

} // namespace

// A key typed ahead reaches its window, once the dialog before has closed, as
// a key handed on (not through the window system's shortcuts): Alt and a
// button's letter clicks the one shown and enabled button with that key, in a
// box or a screen; with two such buttons, or none enabled, nothing is clicked.
TEST_F(DialogParentTest, AButtonsAltKeyHandedOnAfterADialogClicksIt)
{
    struct Case
    {
        const char *name;
        int key;
        const char *clicked; // the button's text, or "" for none
    };
    const Case cases[] = {
        {"Yes of a question", Qt::Key_Y, "&Yes"},
        {"No of a question", Qt::Key_N, "&No"},
        {"a screen's button", Qt::Key_S, "&Save"},
        {"two buttons with the key", Qt::Key_D, ""},
        {"a disabled button", Qt::Key_P, ""},
        {"no button with the key", Qt::Key_Z, ""},
    };
    QWidget window(frame.get(), Qt::Window);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Title"), QStringLiteral("Continue?"),
                    QMessageBox::Yes | QMessageBox::No, &window);
    QWidget screen(&window);
    QString clicked;
    for (const QString &text : {QStringLiteral("&Save"), QStringLiteral("&Delete"), QStringLiteral("&Draft"),
                                QStringLiteral("&Post")}) {
        auto *button = new QPushButton(text, &screen);
        button->setEnabled(text != u"&Post");
        QObject::connect(button, &QPushButton::clicked, &screen, [&clicked, text] { clicked = text; });
    }
    QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&clicked](QAbstractButton *b) { clicked = b->text(); });
    window.show();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        QWidget *to = QByteArray(c.name).contains("question") ? static_cast<QWidget *>(&box) : &screen;
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::AltModifier, QString());
        QCoreApplication::sendEvent(to, &press);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicked.toStdString(), c.clicked);
        if (!clicked.isEmpty() && box.isHidden())
            box.show();
    }
}

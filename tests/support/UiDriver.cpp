/*
 * Drives widgets from test code by sending key events, setting the current cell or tab and
 * answering modal windows. A modal's exec() blocks its caller, so a handler is registered first
 * and a timer then polls from inside the modal's own event loop until a window shows. Waiting
 * handlers are tied to one generation counter, and bumping it drops them. The grid helpers count
 * rows as the grid does, with the titles at row 0.
 */
#include "support/UiDriver.h"

#include "core/FlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

namespace wms::test {

void typeText(QWidget *control, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128)
            QTest::keyClick(control, c.toLatin1());
        else {
            // A character outside ASCII has no key code to click, so it goes as a press and
            // release with key 0 that carry it only as text.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
            QApplication::sendEvent(control, &release);
        }
    }
}

void pressKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(target, key, modifiers);
}

void pressFunctionKey(QWidget *target, int number)
{
    const auto key = Qt::Key(Qt::Key_F1 + number - 1);
    QTest::keyPress(target, key);
    QTest::keyRelease(target, key);
}

namespace {
// Bumped at the end of every test: a handler whose modal never came must not
// answer the next test's dialog with the locals of a finished test.
int modalHandlerGeneration = 0;
} // namespace

void cancelPendingModalHandlers()
{
    ++modalHandlerGeneration;
}

void handleNextModal(std::function<void(QWidget *)> handler, int timeoutMs)
{
    auto deadline = std::make_shared<QDeadlineTimer>(timeoutMs);
    auto poll = std::make_shared<std::function<void()>>();
    const int generation = modalHandlerGeneration;
    *poll = [handler = std::move(handler), deadline, poll, generation]() {
        if (generation != modalHandlerGeneration) {
            *poll = nullptr;
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            handler(modal);
            return;
        }
        // Tested after the modal, so a window already up at the last poll is still handled; past
        // the deadline the handler is dropped without a word.
        if (deadline->hasExpired())
            return;
        QTimer::singleShot(10, *poll);
    };
    // The first poll needs a running event loop, normally the one exec() starts after this call
    // returns.
    QTimer::singleShot(0, *poll);
}

void answerNextMessageBox(int standardButton, QString *shownText)
{
    handleNextModal([standardButton, shownText](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The text is taken before the click, which may close the box; shownText must stay
            // valid until then.
            if (shownText)
                *shownText = box->text();
            if (QAbstractButton *b = box->button(QMessageBox::StandardButton(standardButton)))
                b->click();
            else
                box->reject();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    });
}

void runInModal(QDialog *dialog, const std::function<void()> &action)
{
    // Capturing by reference works because exec() below keeps this frame alive while the handler
    // runs.
    handleNextModal([&](QWidget *) {
        QApplication::setActiveWindow(dialog);
        action();
        dialog->close();
    });
    dialog->exec();
}

void clickGridRow(FlexGrid *grid, int row, int col)
{
    // The current cell is set before the signal, since a slot may read it from the grid.
    grid->setRow(row);
    grid->setCol(col);
    emit grid->cellClicked(row, col);
    QCoreApplication::processEvents();
}

int findGridRow(const FlexGrid *grid, int col, const QString &text)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return -1;
}

QStringList shownRow(const FlexGrid *grid, int row)
{
    const QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemModel *model = grid->model();
    QStringList texts;
    for (int shown = 0; shown < header->count(); ++shown) {
        const int col = header->logicalIndex(shown);
        if (header->isSectionHidden(col))
            continue;
        // Grid row 3 is model row 2, as the titles are no model row.
        texts << (row == 0 ? model->headerData(col, Qt::Horizontal).toString()
                           : model->data(model->index(row - 1, col)).toString());
    }
    return texts;
}

void chooseTab(QTabBar *tabs, const QString &key)
{
    // A caption counts only for a tab that has no data; a key that matches nothing leaves the
    // current tab.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key || (!tabs->tabData(i).isValid() && tabs->tabText(i) == key))
            tabs->setCurrentIndex(i);
    QCoreApplication::processEvents();
}

} // namespace wms::test

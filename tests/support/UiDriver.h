#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <Qt>

#include <functional>

class QDialog;
class QTabBar;
class QWidget;

namespace wms {
class FlexGrid;
}

namespace wms::test {

// Types text into a control as a scanner or keyboard would, one key event per
// character (non-ASCII characters included).
void typeText(QWidget *control, const QString &text);
void pressKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Key up as well as down: screens hand function keys to the key handler on release.
void pressFunctionKey(QWidget *target, int number);

// Arranges for the next modal window (message box or dialog) to be handled:
// the handler gets the modal widget once it is shown and should close it.
// Times out after a few seconds so that a test never hangs.
void handleNextModal(std::function<void(QWidget *)> handler, int timeoutMs = 5000);
// Drops every handler still waiting for its modal; run at the end of each test.
void cancelPendingModalHandlers();
// Answers the next QMessageBox by clicking the button with that standard role
// (QMessageBox::Yes, No, Ok ...). The text shown is kept for the test to check.
void answerNextMessageBox(int standardButton, QString *shownText = nullptr);

// Shows the dialog modally, runs the action once it is up and in front, then
// closes it.
void runInModal(QDialog *dialog, const std::function<void()> &action);

// Clicks a grid cell as the user would: the row and column become current and
// the grid's click reaches the screen.
void clickGridRow(FlexGrid *grid, int row, int col = 0);
// The first data row (from 1) whose cell in the column is exactly the text; -1 when none.
int findGridRow(const FlexGrid *grid, int col, const QString &text);
// What the view shows on a grid row (0: the titles), left to right in the
// order the view shows the columns (the header's visual order), hidden
// columns left out: what the user reads, whatever the grid's own column order.
QStringList shownRow(const FlexGrid *grid, int row);
// Brings the tab whose data (else whose caption) is `key` to the front.
void chooseTab(QTabBar *tabs, const QString &key);

// A screen's control by its object name (screens keep their controls
// private); the test fails at once when the screen has none of that name.
template <typename T>
T *child(const QObject *form, const char *name)
{
    T *control = form->findChild<T *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control named %s", name);
    return control;
}

} // namespace wms::test

#pragma once

#include "core/ModalBlocking.h"

#include <QPointer>
#include <QWidget>

namespace wms {

// The window a dialog, message box, picker or preview hangs from: the modal
// dialog in front, else the window of the screen that asked (`asking`, or the
// window an AskingWindow names), else the main window, or rather the
// program's own window over it that the user met last (frontWindowOf: a
// preview opened since the user last worked in the main window, which a box
// hung from the main window would bury, since the window manager raises a
// dialog's parent with it). A window that is
// hidden, closing or deleted is never chosen, so the new window is shown and
// its parent outlives it; nullptr only while the program has no window at all
// (before the main window exists). Never the window the window system happens
// to hold active: activation trails the input and may be null, or a window on
// its way out (a closing preview or help window).
QWidget *dialogParent(QWidget *asking = nullptr);

// Puts a dialog or box being shown over the middle of the window it hangs
// from (its parent's window), on that window's screen, so that it never
// shows where the window manager's own placement puts it (a corner of the
// display, outside the program's window). A box and every kit dialog call it
// as they show; nothing is moved when the parent cannot carry it.
void centreOnParent(QWidget *dialog);

// Whether a window can carry a dialog: it exists, is shown and is not minimised.
bool canCarryDialogs(const QWidget *window);

// Of a window and the program's own windows that hang from it (a preview,
// the help), the one the user met last: where the user last clicked or typed,
// or the one the program showed after that. A box's focus return brings it
// back in front, so a preview opened just before a question is not buried
// under the main window when the question closes.
QWidget *frontWindowOf(QWidget *window);

// While it lives, boxes and pickers asked without a widget of their own hang
// from this window when no modal dialog is in front: a top-level window that
// asks its own questions (the report preview's print and export).
class AskingWindow
{
public:
    explicit AskingWindow(QWidget *window);
    ~AskingWindow();
    AskingWindow(const AskingWindow &) = delete;
    AskingWindow &operator=(const AskingWindow &) = delete;

private:
    QPointer<QWidget> m_previous;
};

// A dialog made for one question and deleted when its opener is done with it.
// Its parent may take it along first (a parent deleted while the dialog runs
// deletes its children): the guard then finds it gone and deletes nothing, so
// no window is destroyed twice. Openers read its answers only while get() is
// not null.
template <class T>
class OwnedDialog
{
public:
    OwnedDialog() = default;
    explicit OwnedDialog(T *dialog) : m_dialog(dialog) {}
    ~OwnedDialog() { reset(); }
    OwnedDialog(const OwnedDialog &) = delete;
    OwnedDialog &operator=(const OwnedDialog &) = delete;
    OwnedDialog(OwnedDialog &&other) noexcept : m_dialog(other.m_dialog) { other.m_dialog.clear(); }
    OwnedDialog &operator=(OwnedDialog &&other) noexcept
    {
        if (this != &other) {
            reset(other.m_dialog.data());
            other.m_dialog.clear();
        }
        return *this;
    }

    T *get() const { return m_dialog.data(); }
    T *operator->() const { return m_dialog.data(); }
    explicit operator bool() const { return !m_dialog.isNull(); }
    void reset(T *dialog = nullptr)
    {
        T *old = m_dialog.data();
        m_dialog = dialog;
        if (old != dialog)
            delete old;
    }

private:
    QPointer<T> m_dialog;
};

} // namespace wms

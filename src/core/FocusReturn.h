#pragma once

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace wms {

// Where the user works when a box or a preview window opens: the window the
// box hangs from (dialogParent: the modal dialog in front, else the window
// that asked, else the main window), the screen in front of the main window
// and that screen's focused control. After the box or the preview closes,
// restore() brings them back, so that the next key or click lands on that
// screen and not on whatever the window system activates (the menu page, the
// main window's first child). Nothing of it depends on which window the
// window system holds active at that instant.
class FocusReturn
{
public:
    // `window`: the window the box hangs from; none: dialogParent().
    explicit FocusReturn(QWidget *window = nullptr);
    void restore() const;

private:
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_screen;
    QPointer<QWidget> m_focus;
};

} // namespace wms

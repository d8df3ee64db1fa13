#pragma once

#include <QPointer>

class QMdiSubWindow;
class QWidget;

namespace wms {

// Where the user works when a box or a preview window opens: the window in
// front, its active screen and the focused control. After the box or the
// preview closes, restore() brings them back, so that the next key or click
// lands on that screen and not on whatever the window system activates
// (the menu page, the main window's first child).
class FocusReturn
{
public:
    FocusReturn();
    void restore() const;

private:
    QPointer<QWidget> m_window;
    QPointer<QMdiSubWindow> m_screen;
    QPointer<QWidget> m_focus;
};

} // namespace wms

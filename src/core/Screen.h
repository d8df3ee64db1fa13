#pragma once

#include "core/FormBase.h"

#include <QWidget>

class QMdiSubWindow;

namespace wms {

// A business screen: the content of a child window of the main window's MDI
// area (a top-level window when there is no main window, as in tests).
//
// A screen builds its controls in its constructor (objectName = the given
// control name), declares its toolbar letters, and does its own set-up in
// Form_Load. The caption comes from status-bar panel 2 at load (the menu
// entry's description). Activation declares the toolbar and records the use;
// closing records it again. Screens are opened by form name (Open_Screen).
class Screen : public QWidget, public FormBase
{
    Q_OBJECT

public:
    explicit Screen(QWidget *parent = nullptr);
    ~Screen() override;

    bool isScreen() const override { return true; }

    // The MDI child window holding the screen; nullptr outside the MDI area.
    QMdiSubWindow *subWindow() const;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void watchSubWindow();

    QMdiSubWindow *m_watched = nullptr;
    bool m_sized = false;
};

} // namespace wms

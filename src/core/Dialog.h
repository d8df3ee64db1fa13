#pragma once

#include "core/FormBase.h"

#include <QDialog>
#include <QPointer>

class QMdiSubWindow;

namespace wms {

// A modal dialog of the system (lookups, pickers, small inputs). The opener
// creates a new instance, presets its public fields and controls, runs
// exec(), reads the answer back and deletes it.
//
// The load steps run at the first show, after the opener's presets; a dialog
// whose Form_Load would overwrite controls that openers preset calls Load()
// at the end of its own constructor instead. Dialogs keep their designed
// caption, declare no toolbar unless they set letters (the main window's
// buttons are then given back as they were when the dialog closes) and record
// their use only when they turn that on (setLogsAccess). accept(), reject()
// and closing the window all run the unload steps; Form_QueryUnload may refuse.
class Dialog : public QDialog, public FormBase
{
    Q_OBJECT

public:
    explicit Dialog(QWidget *parent = nullptr);
    ~Dialog() override;

    void done(int result) override;

    // The width a window needs to show the title whole in the window
    // manager's title bar (its buttons and icon included).
    static int titleWidth(const QString &title);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A dialog narrower than its title grows to show it whole.
    void fitTitle();

    QPointer<QMdiSubWindow> m_screenUnder; // in front when this modal dialog opened
    bool m_openingFocusPlaced = false; // the opening focus checked for this showing
};

} // namespace wms

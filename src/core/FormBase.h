#pragma once

#include "core/FormState.h"
#include "core/FormSteps.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace wms {

// The screen protocol shared by Screen (MDI child) and Dialog (modal):
//
// - load (once, at the first show or an earlier Load()): the main window is
//   disabled, Position_Form (field access rules included), Apply_Form_Language,
//   the form's own Form_Load, the opening time noted, the main window enabled;
// - activation: Set_Toolbar with the form's letters, Log_Screen_Access with
//   the opening time, then Form_Activate;
// - key release of a function key: Form_KeyUp, then Handle_Function_Key with
//   what the form did not use;
// - close: Form_QueryUnload may refuse, then Form_Unload and
//   Log_Screen_Access with the closing time.
//
// The toolbar commands are virtual; the defaults do nothing (cmdHelp shows
// the help of the form's name), so a button or key never fails on a form that
// does not offer the command.
class FormBase : public FormState
{
public:
    virtual ~FormBase();
    FormBase(const FormBase &) = delete;
    FormBase &operator=(const FormBase &) = delete;

    QWidget *formWidget() const { return m_widget; }
    // The form's name: its objectName (the class name until one is set).
    QString formName() const override;

    // Toolbar letters declared on activation ("CDGSPV" ...).
    QString toolbarLetters() const { return m_letters; }
    void setToolbarLetters(const QString &letters);

    // When the form was loaded (the screen access log sends it as a time stamp).
    QDateTime openTime() const { return m_openTime; }

    bool isLoaded() const { return m_loaded; }
    // Runs the load steps now if they have not run yet.
    void Load();

    virtual void cmdSave() {}
    virtual void cmdGet() {}
    virtual void cmdDelete() {}
    virtual void cmdClear() {}
    virtual void cmdPrint() {}
    virtual void cmdPreview() {}
    virtual void cmdEmail() {}
    virtual void cmdPostIt() {}
    virtual void cmdHelp();

    // Runs a command by its name; false for an unknown name.
    bool runCommand(const QString &command);
    // True while Clear runs (from its question to the cursor placed): the
    // focus it moves leaves no box, so no box's leaving check or steps run
    // on what the Clear drops (core/ControlEvents.h).
    bool isClearing() const override { return m_clearing; }
    // True while the kit's steps after a Clear run whose screen's own
    // question the user declined (mayLoseChanges): those steps drop nothing
    // typed.
    bool clearDeclined() const { return m_clearDeclined; }
    // True while the screen closes and once it has closed (until shown
    // again): the focus its close moves leaves no box either.
    bool isClosing() const override { return m_unloading || m_unloaded; }
    // True while the form's unload steps run (a close on its way).
    bool isUnloading() const { return m_unloading; }
    // True for a business screen (Screen: a child window of the main
    // window's MDI area), false for a dialog.
    virtual bool isScreen() const { return false; }

    // The form that holds a widget (the widget itself or an ancestor).
    static FormBase *of(const QWidget *widget);

protected:
    explicit FormBase(QWidget *self);

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // A function key was released on the form; answers the key when the form
    // did not use it (the default), 0 when it did.
    virtual int Form_KeyUp(int keyCode);
    // False keeps the form open (unsaved work the user wants to keep).
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    // How the protocol treats this form; subclasses set them in their constructors.
    void setPositionText(const QString &position) { m_position = position; }
    void setCaptionFromStatusBar(bool on) { m_captionFromStatusBar = on; }
    void setLogsAccess(bool on) { m_logsAccess = on; }
    bool declaresToolbar() const { return !m_letters.isNull(); }

    // Called by Screen and Dialog from their events.
    void protocolShow();
    void protocolActivate();
    bool protocolClose();

private:
    friend class FormKeyPreview;

    struct ToolbarState;
    void saveToolbar();
    void restoreToolbar();

    QWidget *m_widget;
    QString m_letters; // null: the form declares no toolbar
    QString m_position = QStringLiteral("CENTRE");
    QDateTime m_openTime;
    bool m_captionFromStatusBar = false;
    bool m_logsAccess = true;
    bool m_loaded = false;
    bool m_unloading = false;
    bool m_unloaded = false;
    bool m_clearing = false;
    bool m_clearDeclined = false;
    ToolbarState *m_savedToolbar = nullptr;
};

} // namespace wms

#include "core/FormRouting.h"

#include "core/AppFilter.h"
#include "core/ControlState.h"
#include "core/FormProtocol.h"
#include "core/FrameworkHelpers.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/FormBase.h"
#include "core/MainFrame.h"
#include "core/PageTabFocus.h"
#include "core/PickerButton.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeAhead.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace wms {

using namespace framework;

// Key preview for every form: a function key released anywhere inside a
// form goes to that form's Form_KeyUp once (child widgets would otherwise
// keep the release, or pass it up to each parent in turn).
class FormKeyPreview final : public QObject
{
public:
    static void ensureInstalled() { installAppFilterOnce<FormKeyPreview>(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyRelease && event->type() != QEvent::KeyPress) || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || key->key() < Qt::Key_F1 || key->key() > Qt::Key_F12)
            return false;
        // Ctrl+F4 closes the child window in front, as in every program of
        // child windows: that screen only (Return - F12 closes them all),
        // by the road a screen's close takes, so what it asks before
        // dropping edits is asked; never F4's e-mail. The menu page stays.
        // Taken as it is pressed (a release may come without the Control
        // held with it); its release is then the close's.
        if (event->type() == QEvent::KeyPress) {
            if (key->key() != Qt::Key_F4 || !(key->modifiers() & Qt::ControlModifier)) {
                if (key->key() == Qt::Key_F4)
                    m_closeReleasePending = false;
                return false;
            }
            FormBase *form = formOfKey(static_cast<QWidget *>(watched));
            if (!form)
                return false;
            m_closeReleasePending = true;
            MainFrame *frame = mainFrame();
            const CommandInHand command;
            if (!QApplication::activeModalWidget() && (!frame || frame->menuPage() != form->formWidget()))
                Close_Screen(form->formWidget());
            return true;
        }
        if (key->key() == Qt::Key_F4 && m_closeReleasePending) {
            m_closeReleasePending = false;
            return true;
        }
        FormBase *form = formOfKey(static_cast<QWidget *>(watched));
        if (!form)
            return false;
        // Keys typed while the key's command runs wait for it (core/TypeAhead.h).
        const CommandInHand command;
        if (const int rest = form->Form_KeyUp(key->key()))
            Handle_Function_Key(rest);
        return true;
    }

public:
    using QObject::QObject;

private:
    // Ctrl+F4 was pressed: the F4 released next closes nothing more.
    bool m_closeReleasePending = false;

    // The form a key belongs to: the one holding the control, else, for a key
    // in the main window outside any form (the focus left on a screen's
    // child window or the MDI area when its control was hidden), the screen
    // in front: the toolbar's keys work from anywhere on the active screen.
    static FormBase *formOfKey(QWidget *widget)
    {
        // A key in a modal dialog a screen opened (its parent the screen,
        // not a screen itself) is the dialog's: the screen under it, blocked
        // while it runs, takes no command (Return would close it under the
        // dialog). A list dropped from a box of the screen is the screen's.
        if (FormBase *form = FormBase::of(widget)) {
            const QWidget *keyWindow = widget->window();
            return keyWindow != form->formWidget()->window() && keyWindow->isModal() ? nullptr : form;
        }
        MainFrame *frame = mainFrame();
        if (!frame || widget->window() != frame->frameWindow() || QApplication::activeModalWidget())
            return nullptr;
        QWidget *screen = frame->activeScreen();
        return screen ? FormBase::of(screen) : nullptr;
    }
};

int Handle_Function_Key(int keyCode)
{
    static const QHash<int, QString> commands = {
        {Qt::Key_F1, QStringLiteral("cmdHelp")},     {Qt::Key_F4, QStringLiteral("cmdEmail")},
        {Qt::Key_F5, QStringLiteral("cmdPostIt")},   {Qt::Key_F6, QStringLiteral("cmdClear")},
        {Qt::Key_F7, QStringLiteral("cmdGet")},      {Qt::Key_F8, QStringLiteral("cmdSave")},
        {Qt::Key_F9, QStringLiteral("cmdDelete")},   {Qt::Key_F10, QStringLiteral("cmdPrint")},
        {Qt::Key_F11, QStringLiteral("cmdPreview")},
    };
    const bool command = commands.contains(keyCode);
    if (!command && keyCode != Qt::Key_F2 && keyCode != Qt::Key_F12)
        return keyCode;
    QWidget *form = activeForm();
    if (!form)
        return 0; // the main window itself is in front
    MainFrame *frame = mainFrame();
    if (command) {
        const QString name = commands.value(keyCode);
        if (frame && frame->isButtonEnabled(name))
            callFormCommand(form, name);
    } else if (keyCode == Qt::Key_F2) {
        // A combo's list; a box beside a picker button presses it.
        QWidget *focus = QApplication::focusWidget();
        if (auto *combo = qobject_cast<QComboBox *>(focus))
            combo->showPopup();
        else if (QAbstractButton *picker = pickerButtonOf(focus); picker && picker->isVisible() && picker->isEnabled())
            picker->click();
    } else if (frame && frame->isButtonEnabled(QStringLiteral("cmdBack")) && !QApplication::activeModalWidget()) {
        // Return closes the screens; never from a modal dialog (a lookup's
        // list) in front of them, which would be left over nothing.
        frame->pressButton(QStringLiteral("cmdBack"));
    }
    return 0;
}

void Close_Screen(QWidget *form)
{
    if (!form)
        return;
    // Already on its way out (called from its own unload steps).
    if (FormBase *base = dynamic_cast<FormBase *>(form); base && base->isUnloading())
        return;
    if (QMdiSubWindow *sub = subWindowOf(form))
        sub->close();
    else
        form->close();
}

QWidget *Open_Screen(const QString &formName, const QString &menuOption, const QString &description,
                     const QString &modeTag)
{
    const bool modal = !modeTag.isEmpty();
    if (QWidget *open = modal ? findFormByTag(modeTag) : findOpenForm(formName)) {
        bringFormToFront(open);
        return open;
    }
    if (!ScreenRegistry::instance().contains(formName)) {
        Show_Message(QStringLiteral("This screen is not available in this version."),
                     description.isEmpty() ? formName : description, Msg::Exclamation);
        return nullptr;
    }
    QString text = description.isEmpty() ? menuOption : description;
    if (!menuOption.isEmpty()) {
        const auto rows = ExecuteSQL(call(QStringLiteral("menu_option_get "),
                                          {SQL_Value(Program().Product_Code, TypeCode::C),
                                           SQL_Value(menuOption, TypeCode::C)}));
        if (rows && rows->rowCount() > 0 && !rows->text(0, u"Description").trimmed().isEmpty())
            text = rows->text(0, u"Description");
    }
    MainFrame *frame = mainFrame();
    if (frame) {
        frame->setPanelText(2, text);
        frame->setToolbarVisible(true);
    }
    Program().Last_Activity_Time = QDateTime::currentDateTime();

    QWidget *form = ScreenRegistry::instance().create(formName);
    if (!form)
        return nullptr;
    if (modal)
        setTag(form, modeTag);
    QMdiSubWindow *sub = nullptr;
    if (const FormBase *base = dynamic_cast<FormBase *>(form); base && base->isScreen()) {
        if (frame)
            sub = frame->addScreen(form);
        if (!sub)
            form->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        // A form in a window of its own lives as long as the main window, not
        // as long as a preview it happened to be made over.
        QWidget *owner = form->parentWidget();
        if (frame && owner && owner != frame->frameWindow() && !owner->isModal())
            form->setParent(frame->frameWindow(), form->windowFlags());
    }
    // Its load reads the description from the status bar; the caption is then
    // the translated description.
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        base->Load();
    form->setWindowTitle(Translate(text));
    if (sub) {
        sub->show();
        frame->mdiArea()->setActiveSubWindow(sub);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    // A screen opens with the focus in a box to type in, never on its page
    // tabs (where the first keys typed would be lost): the first box after
    // them that Tab reaches.
    if (QWidget *focus = form->focusWidget(); qobject_cast<QTabBar *>(focus) && form->isAncestorOf(focus))
        focusFirstBoxAfter(form, focus);
    // A screen opens with typing replacing what its first box shows (a
    // default client), as after Tab into it.
    if (QWidget *focus = form->focusWidget(); focus && form->isAncestorOf(focus))
        selectBoxText(focus);
    return form;
}

QWidget *activeForm()
{
    MainFrame *frame = mainFrame();
    QWidget *frameWindow = frame ? frame->frameWindow() : nullptr;
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        if (!candidate || candidate == frameWindow)
            continue;
        // A window is a form's own or no form's: a dialog a screen opened
        // blocks that screen, which takes no command while it runs.
        FormBase *form = FormBase::of(candidate);
        if (form && form->formWidget()->window() == candidate->window())
            return form->formWidget();
        if (candidate == QApplication::activeModalWidget())
            return nullptr;
    }
    return frame ? frame->activeScreen() : nullptr;
}

bool callFormCommand(QWidget *form, const QString &command)
{
    if (!form)
        return false;
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        return base->runCommand(command);
    // A form of another kind offers its commands as slots, if at all.
    const QByteArray signature = command.toLatin1() + "()";
    if (form->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    return QMetaObject::invokeMethod(form, command.toLatin1().constData(), Qt::DirectConnection);
}

void runToolbarCommand(const QString &command)
{
    Program().Last_Activity_Time = QDateTime::currentDateTime();
    const CommandInHand inHand;
    callFormCommand(activeForm(), command);
}

QList<QWidget *> openForms()
{
    QList<QWidget *> forms;
    if (MainFrame *frame = mainFrame())
        forms = frame->screens();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->isVisible() && dynamic_cast<FormBase *>(w) && !forms.contains(w))
            forms.append(w);
    return forms;
}

QWidget *findOpenForm(const QString &formName)
{
    const QList<QWidget *> forms = openForms();
    for (QWidget *form : forms) {
        // Mode instances of a multi-mode screen answer only to their tag.
        if (Tag(form).startsWith(QLatin1String("g_f")))
            continue;
        if (form->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

QWidget *findFormByTag(const QString &modeTag)
{
    if (!modeTag.startsWith(QLatin1String("g_f")))
        return nullptr;
    const QList<QWidget *> forms = openForms();
    for (QWidget *form : forms)
        if (Tag(form) == modeTag)
            return form;
    return nullptr;
}

void installFunctionKeyPreview()
{
    FormKeyPreview::ensureInstalled();
}

} // namespace wms

/*
 * Turns a menu option into a visible screen. MenuOptionCall checks the sign-on and the rights
 * first, then the route, then the registry, and each failed check ends in a message and false. A
 * multi-mode route is searched by its mode tag before anything is created, and a new instance then
 * passes through Show_Screen_Instance. Open modes are found by the tag on the form itself, so an
 * instance has to carry its tag before the next search.
 */
#include "session/MenuRouter.h"

#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/FormBase.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Screen.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/MenuRights.h"
#include "session/RouteTable.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace wms {

QString menuOptionDescription(const QString &optionName, const QString &fallback)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("menu_option_get"))
                                     .arg(Program().Product_Code, TypeCode::C)
                                     .arg(optionName, TypeCode::C));
    // A failed call, an empty result and a blank description all give the fallback; a description
    // that is found is returned untrimmed.
    if (rows && !rows->isEmpty() && !rows->text(0, u"Description").trimmed().isEmpty())
        return rows->text(0, u"Description");
    return fallback;
}

bool Screen_Instance_Exists(const QString &modeTag)
{
    // A tag without the prefix counts as not open, even when a form carries it.
    return modeTag.startsWith(QLatin1String("g_f")) && findFormByTag(modeTag) != nullptr;
}

QWidget *Show_Screen_Instance(QWidget *instance, const QString &optionName, const QString &description,
                              const QString &modeTag)
{
    if (!instance)
        return nullptr;
    if (modeTag.startsWith(QLatin1String("g_f"))) {
        // The function takes over the instance: when another form already holds the tag, the new
        // one is deleted, so the caller must go on with the returned pointer. Comparing with
        // instance keeps a widget that already has the tag from being deleted as its own
        // duplicate.
        if (QWidget *open = findFormByTag(modeTag); open && open != instance) {
            delete instance;
            bringFormToFront(open);
            return open;
        }
    }
    const QString text = menuOptionDescription(optionName, description.isEmpty() ? optionName : description);
    MainFrame *frame = mainFrame();
    if (frame) {
        frame->setPanelText(2, text);
        frame->setToolbarVisible(true);
    }
    Program().Last_Activity_Time = QDateTime::currentDateTime();
    // The tag is set before the load, so that the screen knows its mode from the start.
    setTag(instance, modeTag.isEmpty() ? text : modeTag);
    QMdiSubWindow *sub = nullptr;
    if (frame && qobject_cast<Screen *>(instance))
        sub = frame->addScreen(instance);
    // Without a sub-window the widget stands as a window of its own and must free itself when
    // closed.
    if (!sub)
        instance->setAttribute(Qt::WA_DeleteOnClose);
    if (FormBase *form = dynamic_cast<FormBase *>(instance))
        form->Load();
    // Set after Load, so this caption replaces a title that Load may have given.
    instance->setWindowTitle(Translate(text));
    if (sub) {
        sub->show();
        frame->mdiArea()->setActiveSubWindow(sub);
    } else {
        instance->show();
        instance->raise();
        instance->activateWindow();
    }
    return instance;
}

bool MenuOptionCall(const QString &optionName, const QString &description)
{
    const QString option = optionName.trimmed();
    const SessionData *session = Current_Login();
    if (!session || !session->Signed_On || !userMenuRights().isGranted(option)) {
        Show_Message(QStringLiteral("You are not authorised to use this menu option."),
                     description.isEmpty() ? option : description, Msg::Critical);
        return false;
    }
    const MenuRoute *route = findMenuRoute(option);
    if (!route) {
        Show_Message(QStringLiteral("This menu option is not known to the program."), option, Msg::Critical);
        return false;
    }
    // isGranted has already found this entry, so the pointer is not null here.
    const QString shown = description.isEmpty() ? userMenuRights().entry(option)->description : description;
    if (!ScreenRegistry::instance().contains(route->formName)) {
        // The user sees the option's own description, never the program's inner names.
        Show_Message(QStringLiteral("This screen is not available in this version."), shown, Msg::Information);
        return false;
    }
    if (!route->isMultiMode())
        return Open_Screen(route->formName, option, shown) != nullptr;

    if (Screen_Instance_Exists(route->modeTag)) {
        bringFormToFront(findFormByTag(route->modeTag));
        return true;
    }
    // The new instance's load may read the description from the status bar.
    if (MainFrame *frame = mainFrame())
        frame->setPanelText(2, menuOptionDescription(option, shown.isEmpty() ? option : shown));
    QWidget *instance = ScreenRegistry::instance().create(route->formName);
    // A null instance from the registry comes back as null and makes the call answer false.
    return Show_Screen_Instance(instance, option, shown, route->modeTag) != nullptr;
}

} // namespace wms

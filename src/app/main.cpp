#include "core/DeferredIconStyle.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "session/LoginClass.h"
#include "session/ProfileSettings.h"
#include "session/StartUp.h"
#include "session/frmMain.h"
#include "session/frmStartupNotice.h"

#include <QApplication>
#include <QLayout>

#include <future>
#include <memory>

using namespace wms;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new DeferredIconStyle);
    app.setOrganizationName(QStringLiteral("Vantrel Solutions"));
    app.setApplicationName(QStringLiteral("WMS"));

    // 1. Program-wide values.
    setProgramValues();
    // 2. Product code, title, version text, icon.
    setProductIdentity();

    // 3. Command line: profile, user ID, password.
    const QStringList words = app.arguments().mid(1);
    const StartupArguments arguments = StartupArguments::parse(words, Program().Product_Code);
    Program().Profile_Name = arguments.Profile_Name;
    if (!words.isEmpty()) {
        auto *notice = new frmStartupNotice(arguments.Profile_Name);
        notice->show();
        app.processEvents();
    }

    // 4. The session object (its login dialog is made when the main window signs on).
    LoginClass login(arguments);

    // 5. The connection check: server date and configuration, and the release
    // of what a run that did not end cleanly left signed on at this station.
    // The database answers on a thread of its own while the report object and
    // the main window are built; the window shows only when the check passed.
    // The lockout is released there while the window and the sign-on dialog
    // show; the sign-on waits for it.
    login.Load_Connection_Settings();
    auto check = login.Start_Connection_Check();
    // The one report object, which lives for the whole run.
    Report_Engine();
    auto window = std::make_unique<frmMain>(&login);
    // While the check waits for the server: the window's style and layout and
    // its native window, so that showing it later costs little.
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    window->winId();
    if (!login.Take_Connection_Check(check.get()))
        return 1;

    // 6. The main window and the sign-on; 7. the steps after it.
    window->show();
    if (!window->Start()) {
        window->close();
        return 0;
    }
    const int code = app.exec();
    // A preview window may still be open when the main window unloads.
    Close_Report_Window();
    return code;
}

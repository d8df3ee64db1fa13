#include "core/DeferredIconStyle.h"
#include "core/ErrorLog.h"
#include "core/MessageBoxService.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "session/LoginClass.h"
#include "session/ProfileSettings.h"
#include "session/StartUp.h"
#include "session/InputProbe.h"
#include "session/frmMain.h"
#include "session/frmStartupNotice.h"

#include <QApplication>
#include <QLayout>
#include <QScopeGuard>

#include <clocale>
#include <future>
#include <memory>

using namespace wms;

int main(int argc, char *argv[])
{
    // Boxes are the program's windows from the first one (a box raised
    // before the application object exists answers its default button).
    installDefaultMessageService(&windowMessageService());
    // With no command line (the usual start) the connection check starts
    // first, on a thread of its own: the database's answer is what the start
    // waits for longest, and the check needs no application object. A command
    // line may carry Qt's own options, which only the application object takes
    // out, so then the check starts after it. The C locale is set here as the
    // application object sets it, before the check's thread runs.
    std::setlocale(LC_ALL, "");
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel Solutions"));
    QCoreApplication::setApplicationName(QStringLiteral("WMS"));
    setProductValues();
    // A fault writes its backtrace to the error log before the program ends.
    installFatalSignalLog();
    const bool plainStart = argc <= 1;
    std::unique_ptr<LoginClass> login;
    std::future<LoginClass::ConnectionCheck> check;
    // Steps 4 and 5: the session object (its login dialog is made when the
    // main window signs on) and the connection check: server date and
    // configuration, and the release of what a run that did not end cleanly
    // left signed on at this station. The database answers on a thread of its
    // own while the report object and the main window are built; the window
    // shows only when the check passed. The lockout is released there while
    // the window and the sign-on dialog show; the sign-on waits for it.
    auto startSession = [&](const StartupArguments &arguments) {
        login = std::make_unique<LoginClass>(arguments);
        login->Load_Connection_Settings();
        check = login->Start_Connection_Check();
    };
    if (plainStart) {
        const StartupArguments arguments = StartupArguments::parse({}, Program().Product_Code);
        Program().Profile_Name = arguments.Profile_Name;
        startSession(arguments);
    }

    QApplication app(argc, argv);
    // The session object ends before the application object, as if it had
    // been made after it.
    const auto endSession = qScopeGuard([&login] { login.reset(); });
    QApplication::setStyle(new DeferredIconStyle);
    // WMS_INPUT_PROBE: the real-input test reads where the controls are.
    if (const QString probe = qEnvironmentVariable("WMS_INPUT_PROBE"); !probe.isEmpty())
        startInputProbe(probe);

    // 1. Program-wide values.
    setProgramValues();
    // 2. Product code, title and version text (set above, before the check),
    // and the icon.
    setProductIcon();

    // 3. Command line: profile, user ID, password. A password given there is
    // overwritten in the process's arguments once read; with a user ID alone
    // it comes from standard input when that is a pipe or a file, else the
    // sign-on dialog asks for it.
    if (!plainStart) {
        const QStringList words = app.arguments().mid(1);
        StartupArguments arguments = StartupArguments::parse(words, Program().Product_Code);
        hideCommandLinePassword(argc, argv);
        if (!arguments.userId.isEmpty() && arguments.password.isEmpty())
            arguments.password = passwordFromInput();
        Program().Profile_Name = arguments.Profile_Name;
        if (!words.isEmpty()) {
            auto *notice = new frmStartupNotice(arguments.Profile_Name);
            notice->show();
            app.processEvents();
        }
        startSession(arguments);
    }
    // The one report object, which lives for the whole run.
    Report_Engine();
    auto window = std::make_unique<frmMain>(login.get());
    // While the check waits for the server: the window's style and layout and
    // its native window, so that showing it later costs little.
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    window->winId();
    if (!login->Take_Connection_Check(check.get()))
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

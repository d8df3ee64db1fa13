// The fixture of the real-input tests: the built program on an X display of
// its own (Xvfb) under a window manager (openbox), driven by real mouse and
// keyboard input (the X server's XTEST extension, sent from the test process:
// XTestInput.h) as a user drives it. Where the controls are comes from the
// program's own probe (WMS_INPUT_PROBE), not from fixed coordinates.
#pragma once

#include "XTestInput.h"

#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/KeyDocuments.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <algorithm>
#include <functional>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gtest/gtest.h>


namespace wms::test {


// One reading of the probe file.
struct Probe
{
    QStringList lines;

    QString field(const QString &kind, int index = 1) const
    {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == kind)
                return f.value(index);
        }
        return {};
    }
    QString active() const { return field(QStringLiteral("active")); }
    // How many times the program was left with none of its windows active.
    int unfocused() const { return field(QStringLiteral("unfocused")).toInt(); }
    QString modal() const { return field(QStringLiteral("modal")); }
    QString focus() const { return field(QStringLiteral("focus")); }
    QString focusForm() const { return field(QStringLiteral("focus"), 2); }
    QString screen() const { return field(QStringLiteral("screen")); }
    QString message() const { return field(QStringLiteral("message")); }
    // The texts of the message boxes shown, the one in front last.
    QStringList messages() const
    {
        QStringList texts;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"message")
                texts << f.value(1);
        }
        return texts;
    }
    QString frontMessage() const { return messages().value(messages().size() - 1); }
    // The program waits for the user: its main loop is idle and no modal
    // window is open.
    bool settled() const { return field(QStringLiteral("loop")) == u"idle" && modal() == u"-"; }
    // The program waits for the user in a modal window (a dialog or a
    // message box): that window's loop has nothing left to do.
    bool dialogWaits() const { return field(QStringLiteral("loop")) == u"waiting" && modal() != u"-"; }
    // The program waits for the user, in the main window or a modal one.
    bool waitsForUser() const { return settled() || dialogWaits(); }

    // A line of that kind and name: its fields.
    QStringList find(const QString &kind, const QString &name, const QString &index = {}) const
    {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == kind && f.value(1) == name && (index.isNull() || f.value(2) == index))
                return f;
        }
        return {};
    }
    static QRect rect(const QString &text)
    {
        const QStringList n = text.split(u' ');
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    }
    // A shown control of a form: where it is, and its text.
    QRect control(const QString &name) const { return rect(find(QStringLiteral("control"), name).value(3)); }
    QString text(const QString &name) const { return find(QStringLiteral("control"), name).value(5); }
    bool enabled(const QString &name) const { return find(QStringLiteral("control"), name).value(4) == u"enabled"; }
    // A text or date box: "whole" when its whole text fits it, "cut" when part is out of sight.
    QString fit(const QString &name) const { return find(QStringLiteral("control"), name).value(6); }
    // A box's kind to the kit's typing rules: "key" (a box of its screen's
    // key), "whole" (a number or date box: the first typing is its whole
    // value), "code" (a box taking a typed code: found in its lookup, or
    // said), "text" (another box taking typing); empty for other controls.
    QString kind(const QString &name) const { return find(QStringLiteral("control"), name).value(7); }
    // The box a code box names its code in ("-": none known yet).
    QString nameBox(const QString &name) const { return find(QStringLiteral("control"), name).value(8); }
    // The names of a form's shown and enabled controls of that kind, in the order the probe lists them.
    QStringList controlsOfKind(const QString &form, const QString &kind) const
    {
        QStringList names;
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"control" && f.value(2) == form && f.value(4) == u"enabled" && f.value(7) == kind
                && rect(f.value(3)).width() > 4 && !names.contains(f.value(1)))
                names << f.value(1);
        }
        return names;
    }
    // A grid's cell in view (row 0: the titles) and the column titled so (-1: none).
    QString cell(const QString &grid, int row, int column) const
    {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"cell" && f.value(1) == grid && f.value(2).toInt() == row && f.value(3).toInt() == column)
                return f.value(4);
        }
        return {};
    }
    int column(const QString &grid, const QString &title) const
    {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"cell" && f.value(1) == grid && f.value(2) == u"0" && f.value(4) == title)
                return f.value(3).toInt();
        }
        return -1;
    }
    // A grid's rows, the rows wholly in its view, the pixels left below them and a row's height.
    int gridRows(const QString &grid) const { return find(QStringLiteral("grid"), grid).value(2).toInt(); }
    int rowsWhollyInView(const QString &grid) const { return find(QStringLiteral("grid"), grid).value(3).toInt(); }
    int roomBelowRows(const QString &grid) const { return find(QStringLiteral("grid"), grid).value(4).toInt(); }
    int rowHeight(const QString &grid) const { return find(QStringLiteral("grid"), grid).value(5).toInt(); }
    // The grid's current row (the one highlighted), from 1; 0 when none.
    int currentRow(const QString &grid) const { return find(QStringLiteral("grid"), grid).value(7).toInt(); }
    // Where a grid's row in view is (1: the first in view), for a click.
    QRect gridRow(const QString &grid, int row) const
    {
        const QRect rows = rect(find(QStringLiteral("grid"), grid).value(6));
        return QRect(rows.left(), rows.top() + (row - 1) * rowHeight(grid), rows.width() / 2, rowHeight(grid));
    }
    QRect tab(const QString &bar, int index) const
    {
        return rect(find(QStringLiteral("tab"), bar, QString::number(index)).value(3));
    }
    QRect menu(const QString &name) const { return rect(find(QStringLiteral("menu"), name).value(2)); }
    bool hasWindowOfClass(const QString &className) const
    {
        for (const QString &line : lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"window" && f.value(2) == className)
                return true;
        }
        return false;
    }
    bool messageBox() const { return modal() != u"-" && !message().isEmpty(); }
};

class RealInputDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is not installed (scripts/setup installs it)";
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            << "openbox is not installed (scripts/setup installs it)";
        // The display starts while the database is copied.
        launchDisplay();
        DatabaseTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A display whose window manager never came up is the machine's
        // trouble, not the program's: the desktop is made afresh once, and
        // what openbox said is kept for the failure.
        QString windowManagerLog, displayLog;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0)
                launchDisplay();
            awaitDisplay();
            if (display.isEmpty()) {
                displayLog += QString::fromLocal8Bit(xserver.readAllStandardError());
                xserver.kill();
                xserver.waitForFinished(5000);
                continue;
            }
            if (startWindowManager())
                return;
            QFile log(home.filePath(QStringLiteral("openbox.log")));
            if (log.open(QIODevice::ReadOnly))
                windowManagerLog += QString::fromLocal8Bit(log.readAll());
            x.close();
            for (QProcess *process : {&windowManager, &xserver}) {
                process->kill();
                process->waitForFinished(5000);
            }
            display.clear();
        }
        if (windowManagerLog.isEmpty())
            FAIL() << "Xvfb did not start: " << displayLog.toStdString();
        FAIL() << "openbox did not take the display: " << windowManagerLog.toStdString() << displayLog.toStdString();
    }

    void TearDown() override
    {
        if (HasFailure() && qEnvironmentVariableIsSet("WMS_INPUT_PROBE_LOG")) {
            QFile log(home.filePath(QStringLiteral("program.log")));
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s\n", log.readAll().constData());
        }
        if (probeWatch >= 0)
            ::close(probeWatch);
        probeWatch = -1;
        for (QProcess *process : {&program, &windowManager}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        x.close();
        for (QProcess *process : {&xserver}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        DatabaseTest::TearDown();
    }

    // The display's size.
    virtual QString screenSize() const { return QStringLiteral("1280x1024"); }

    // Xvfb takes the first free display and names it on standard output
    // (awaitDisplay reads it).
    void launchDisplay()
    {
        // The screen's pixels stay readable in a file (screenImage).
        QDir(home.path()).mkpath(QStringLiteral("fb"));
        xserver.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                               QStringLiteral("0"), screenSize() + QStringLiteral("x24"),
                                               QStringLiteral("-fbdir"), home.filePath(QStringLiteral("fb")),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    }
    void awaitDisplay()
    {
        if (!xserver.waitForStarted(10000))
            return;
        QElapsedTimer clock;
        clock.start();
        while (!xserver.canReadLine() && clock.elapsed() < 60000 && xserver.state() == QProcess::Running)
            xserver.waitForReadyRead(500);
        const QString number = QString::fromLatin1(xserver.readLine()).trimmed();
        if (!number.isEmpty())
            display = u':' + number;
        if (!display.isEmpty() && !x.open(display)) {
            ADD_FAILURE() << x.error().toStdString();
            display.clear();
        }
    }

    // openbox with its default configuration, as a user's desktop has a
    // window manager: it frames the windows, places them and gives the focus.
    // Ready when it names itself on the root window.
    bool startWindowManager()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        windowManager.setProcessEnvironment(env);
        windowManager.setProcessChannelMode(QProcess::MergedChannels);
        windowManager.setStandardOutputFile(home.filePath(QStringLiteral("openbox.log")));
        windowManager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!windowManager.waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000 && windowManager.state() == QProcess::Running) {
            if (!x.rootProperty("_NET_SUPPORTING_WM_CHECK").isEmpty())
                return true;
            QThread::msleep(10);
            windowManager.waitForFinished(0);
        }
        return false;
    }

    void startProgram()
    {
        ASSERT_TRUE(testDb->writeProfileFile(home.filePath(QStringLiteral("WMS.INI"))));
        // The project's report templates and help, as scripts/run points the program at them.
        QFile profile(home.filePath(QStringLiteral("WMS.INI")));
        ASSERT_TRUE(profile.open(QIODevice::Append));
        profile.write("\n[APPLICATION_PATH]\nREPORTPATH=" WMS_SOURCE_DIR "/reports\nHELPPATH=" WMS_SOURCE_DIR "/docs\n");
        profile.close();
        program.setWorkingDirectory(home.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("WMS_INPUT_PROBE"), probePath());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("TMPDIR"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.remove(QStringLiteral("WMS_STARTUP_PROBE"));
        if (!programLocale.isEmpty())
            env.insert(QStringLiteral("LC_ALL"), programLocale);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.setStandardOutputFile(home.filePath(QStringLiteral("program.log")));
        // WMS_INPUT_TEST_PROGRAM: another build of the program to drive (an
        // older one, to see a new test fail on it first).
        program.start(qEnvironmentVariable("WMS_INPUT_TEST_PROGRAM", QStringLiteral(WMS_PROGRAM)), {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // The workstation's locale for the program ("en_GB.UTF-8"); empty: the test's own.
    QString programLocale;

    QString probePath() const { return home.filePath(QStringLiteral("probe.txt")); }

    Probe probe() const
    {
        QFile file(probePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return {QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)};
    }

    // Whether the program still runs: QProcess learns of its end only when
    // asked, and this thread runs no event loop that would tell it.
    bool programRunning()
    {
        if (program.state() == QProcess::Running)
            program.waitForFinished(0);
        return program.state() == QProcess::Running;
    }

    // Whether the program has ended, or ends within the time.
    bool programEnds(int milliseconds)
    {
        return !programRunning() || program.waitForFinished(milliseconds);
    }

    // The probe once it shows what is asked, or its last reading after the time.
    Probe waitFor(const std::function<bool(const Probe &)> &shown, int milliseconds = 20000,
                  const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QElapsedTimer clock;
        clock.start();
        Probe last;
        do {
            last = probe();
            if (shown(last))
                return last;
            probeRewritten(int(std::clamp<qint64>(milliseconds - clock.elapsed(), 1, 50)));
        } while (clock.elapsed() < milliseconds && programRunning());
        if (qEnvironmentVariableIsSet("WMS_INPUT_TIMING"))
            std::fprintf(stderr, "wait bound out: %lld ms at %s:%d\n", qint64(clock.elapsed()), file, line);
        return last;
    }

    // Waits until the program rewrites its probe (it renames a new file into
    // place), at most that long.
    void probeRewritten(int milliseconds)
    {
        if (probeWatch < 0) {
            probeWatch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (probeWatch >= 0
                && inotify_add_watch(probeWatch, QFile::encodeName(home.path()).constData(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
                ::close(probeWatch);
                probeWatch = -1;
            }
        }
        if (probeWatch < 0) {
            QThread::msleep(20);
            return;
        }
        pollfd watch{probeWatch, POLLIN, 0};
        if (::poll(&watch, 1, milliseconds) > 0) {
            char events[4096];
            while (::read(probeWatch, events, sizeof events) > 0) {
            }
        }
    }

    // The program's state when a step failed.
    std::string seen(const Probe &p) const
    {
        QStringList keep;
        for (const QString &line : p.lines)
            if (!line.startsWith(QLatin1String("control")) && !line.startsWith(QLatin1String("tab"))
                && !line.startsWith(QLatin1String("menu")))
                keep << line;
        return ("\n" + keep.join(u'\n')).toStdString();
    }

    // An X tool (xdotool, xprop, xwininfo) run on this test's display; what it printed.
    QString onDisplay(const QString &tool, const QStringList &arguments, int milliseconds = 60000)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(env);
        process.start(tool, arguments);
        process.waitForFinished(milliseconds);
        return QString::fromLatin1(process.readAllStandardOutput());
    }
    QString xdotool(const QStringList &arguments) { return onDisplay(QStringLiteral("xdotool"), arguments); }
    // The pointer's place on the display.
    QPoint pointer()
    {
        return x.pointer();
    }
    // Moves the pointer there and clicks; a click where the last one was
    // waits out the double-click time first, as a user's second single click
    // does.
    void click(const QRect &where)
    {
        ASSERT_TRUE(where.isValid()) << "nothing to click";
        beforeInput();
        const QPoint at = where.center();
        if (pointer() != at)
            x.moveTo(at);
        else if (lastClick.isValid() && lastClick.elapsed() < kDoubleClickTime)
            QThread::msleep(kDoubleClickTime - lastClick.elapsed());
        x.click(1);
        lastClick.start();
        lastInput.start();
        if (!sendingAhead)
            taken();
    }
    // Types the text key by key, `delay` ms from one key's press to the
    // next's (a typist's pace; a scanner's is a few ms).
    void type(const QString &text, int delay = kTypeDelay)
    {
        beforeInput();
        EXPECT_TRUE(x.type(text, delay)) << x.error().toStdString();
        lastInput.start();
        if (!sendingAhead)
            taken();
    }
    void key(const QString &name)
    {
        beforeInput();
        EXPECT_TRUE(x.key(name)) << x.error().toStdString();
        lastInput.start();
        if (!sendingAhead)
            taken();
    }
    // Keys typed at once as fast typists do (rollover): each pressed while
    // the one before is still down, then released in the order pressed
    // ("F11" down, "Return" down, "F11" up, "Return" up).
    void keysTogether(const QStringList &names)
    {
        beforeInput();
        for (const QString &name : names) {
            EXPECT_TRUE(x.keyDown(name)) << name.toStdString();
            QThread::msleep(kRolloverGap);
        }
        for (const QString &name : names) {
            EXPECT_TRUE(x.keyUp(name)) << name.toStdString();
            QThread::msleep(kRolloverGap);
        }
        lastInput.start();
        if (!sendingAhead)
            taken();
    }
    // The input `send` makes, sent at once, each piece behind the other as
    // keys typed ahead are, without waiting for the program between them;
    // then waits until the program has taken it all.
    Probe ahead(const std::function<void()> &send)
    {
        sendingAhead = true;
        sentAhead = false;
        send();
        sendingAhead = false;
        return taken();
    }

    // Before a step's input: once the window system has handed the keyboard
    // to the window in front (the program names an active window, the modal
    // one when one is open), as a user sees a box come up before typing
    // into it; the time is only an upper bound. Pieces of input typed ahead
    // wait for nothing but follow each other kAheadGap ms apart.
    void beforeInput()
    {
        if (sendingAhead && sentAhead) {
            QThread::msleep(kAheadGap);
            return;
        }
        sentAhead = sendingAhead;
        if (programRunning()) {
            const Probe p = waitFor(
                [](const Probe &p) { return p.active() != u"-" && (p.modal() == u"-" || p.active() == p.modal()); }, 5000);
            // And the server holds the keyboard there too: a box just
            // answered, the window manager hands the focus back a moment
            // after the program has (a click sent before lands on no window).
            const quint32 window = p.find(QStringLiteral("window"), p.active()).value(5).toUInt();
            QElapsedTimer held;
            held.start();
            while (window != 0 && x.inputFocus() != window && held.elapsed() < 2000)
                QThread::msleep(10);
        }
        // A user's pace: the next step's input no sooner than kStepPace
        // after the last one's.
        if (lastInput.isValid() && lastInput.elapsed() < kStepPace)
            QThread::msleep(kStepPace - lastInput.elapsed());
    }
    // The window manager's close (Alt+F4) of the window in front; waits until
    // the program has been asked to close a window, whether it let it or not.
    Probe closeByWindowManager()
    {
        const quint32 before = probe().field(QStringLiteral("closes")).toUInt();
        key(QStringLiteral("alt+F4"));
        const Probe p = waitFor([before](const Probe &p) { return p.field(QStringLiteral("closes")).toUInt() > before; }, 10000);
        EXPECT_GT(p.field(QStringLiteral("closes")).toUInt(), before) << "the window manager asked no window to close";
        return p;
    }

    // Waits until the program has taken every input sent so far: the next
    // input mark is set on the root window, which the X server queues for
    // the program behind every key and button event sent before it; the
    // probe names the mark once the program has handled them all and its
    // loop waits (for the user, or in a box one of them opened). The time is
    // only an upper bound: input the program never took fails the step that
    // checks what it should have done. The reading after the input.
    Probe taken(int milliseconds = 20000)
    {
        const quint32 mark = ++inputMark;
        x.setRootCardinal("_WMS_INPUT_MARK", mark);
        const Probe p = waitFor([mark](const Probe &p) { return p.field(QStringLiteral("input")).toUInt() >= mark; }, milliseconds);
        if (programRunning())
            EXPECT_GE(p.field(QStringLiteral("input")).toUInt(), mark)
                << "the program did not take the input within " << milliseconds << " ms" << seen(p);
        return p;
    }

    // Clicks a control and waits until it holds the focus.
    void focusOn(const QString &name)
    {
        // Where the box is once the program waits for the user (its layout done).
        click(waitFor([&](const Probe &p) { return p.waitsForUser() && p.control(name).isValid() && p.enabled(name); })
                  .control(name));
        const Probe p = waitFor([&](const Probe &p) { return p.focus() == name; }, 5000);
        ASSERT_EQ(p.focus(), name) << seen(p);
    }

    // Types the text over the box's (all of it selected first; an empty text
    // empties the box) and presses `leave` (Tab, F2, ...), then answers the
    // message boxes that follow until `done` holds (by default: the program
    // waits for the user); the texts said.
    QStringList typeOver(const QString &box, const QString &text, const QString &leave = QStringLiteral("Tab"),
                         const std::function<bool(const Probe &)> &done = {}, int wait = 20000)
    {
        focusOn(box);
        key(QStringLiteral("ctrl+a"));
        if (text.isEmpty())
            key(QStringLiteral("BackSpace"));
        else
            type(text);
        key(leave);
        return answerBoxes(done ? done : [](const Probe &p) { return p.settled(); }, wait);
    }

    // Opens Products from the menu with the client typed into its client box
    // and left with Tab (what the client asks answered).
    void openProductsOfClient(const QString &client)
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopMaster"), QStringLiteral("mnuItem"),
                                           QStringLiteral("frmProduct"), QStringLiteral("cboItem")));
        typeOver(QStringLiteral("cboClient"), client, QStringLiteral("Tab"),
                 [](const Probe &p) { return p.focus() != u"cboClient"; });
    }

    // A page tab as a user reaches it on a bar of more tabs than fit: the
    // bar's scroll arrow clicked until the tab is in view. Where the tab is,
    // or an invalid rectangle when no arrow brings it.
    QRect tabInView(const QString &bar, int index)
    {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const Probe p = probe();
            const QRect tab = p.tab(bar, index);
            if (tab.isValid())
                return tab;
            int firstShown = -1;
            for (int t = 0; firstShown < 0 && !p.find(QStringLiteral("tab"), bar, QString::number(t)).isEmpty(); ++t)
                if (p.tab(bar, t).isValid())
                    firstShown = t;
            const QString arrow = firstShown >= 0 && index < firstShown ? QStringLiteral("ScrollLeftButton")
                                                                         : QStringLiteral("ScrollRightButton");
            // The arrow on this bar: the one level with it.
            const QRect barAt = p.control(bar);
            QRect arrowAt;
            for (const QString &line : p.lines) {
                const QStringList f = line.split(u'\t');
                const QRect at = Probe::rect(f.value(3));
                if (f.value(0) == u"control" && f.value(1) == arrow && f.value(4) == u"enabled" && at.isValid()
                    && at.center().y() >= barAt.top() && at.center().y() <= barAt.bottom())
                    arrowAt = at;
            }
            if (firstShown < 0 || !arrowAt.isValid())
                return {};
            click(arrowAt);
        }
        return {};
    }

    // Steps a screen is brought to its state by, separated by ";": "box=text"
    // types the text over the box's and leaves it with Tab ("box=": emptied),
    // "tab:bar=caption" clicks the page tab of that caption. The messages said
    // on the way.
    QStringList runSteps(const QString &steps)
    {
        QStringList said;
        for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
            if (step.startsWith(QLatin1String("tab:"))) {
                const QString bar = step.mid(4).section(u'=', 0, 0), caption = step.section(u'=', 1);
                const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.tab(bar, 0).isValid(); }, 5000);
                int index = -1;
                for (int i = 0; i < 8 && index < 0; ++i)
                    if (p.find(QStringLiteral("tab"), bar, QString::number(i)).value(4).remove(u'&') == caption)
                        index = i;
                EXPECT_GE(index, 0) << step.toStdString() << seen(p);
                if (index < 0)
                    return said;
                click(tabInView(bar, index));
                said << answerBoxes([](const Probe &p) { return p.settled(); });
                continue;
            }
            said << typeOver(step.section(u'=', 0, 0), step.section(u'=', 1));
        }
        return said;
    }

    // Answers the message boxes that follow with their default button until
    // the program waits for the user in the state `done` describes (which
    // the input answered must bring about: it does not hold before); their
    // texts.
    QStringList answerBoxes(const std::function<bool(const Probe &)> &done, int wait = 20000,
                            const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        QStringList texts;
        // Each box is answered once; a box that stays (or comes back) after
        // many answers is a fault of its own, reported, never waited on for ever.
        for (int answered = 0;; ++answered) {
            const Probe p = waitFor([&](const Probe &p) { return p.messageBox() || (p.settled() && done(p)); }, wait, file, line);
            if (!p.messageBox())
                return texts;
            const QString front = p.frontMessage();
            if (answered >= 40) {
                ADD_FAILURE_AT(file, line) << "message boxes keep coming after 40 answers: " << texts.join(u" | ").toStdString()
                                           << seen(p);
                return texts;
            }
            texts << front;
            // A box opened over another (a check run while a question waits)
            // is a fault: one box at a time.
            EXPECT_EQ(p.messages().size(), 1) << "boxes shown one over another: " << p.messages().join(u" | ").toStdString();
            // The question before typed work is dropped defaults to No: the
            // steps that go on through it answer Yes by name.
            key(front.startsWith(u"Changes may be lost") ? QStringLiteral("y") : QStringLiteral("Return"));
            waitFor([&](const Probe &now) { return !now.messageBox() || now.frontMessage() != front; }, 5000);
        }
    }

    // Answers the message boxes that follow with their default button until
    // the program waits for the user, in the main window or in a dialog of
    // its own (a list, a form's dialog); that reading.
    Probe answerBoxesUntilWaiting(int wait = 20000, const char *file = __builtin_FILE(), int line = __builtin_LINE())
    {
        for (int answered = 0;; ++answered) {
            const Probe p = waitFor([](const Probe &p) { return p.messageBox() || p.waitsForUser(); }, wait, file, line);
            if (!p.messageBox())
                return p;
            if (answered >= 40) {
                ADD_FAILURE_AT(file, line) << "message boxes keep coming after 40 answers" << seen(p);
                return p;
            }
            const QString front = p.frontMessage();
            key(QStringLiteral("Return"));
            waitFor([&](const Probe &now) { return !now.messageBox() || now.frontMessage() != front; }, 5000);
        }
    }

    static QRect mainWindow(const Probe &p) { return Probe::rect(p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(3)); }

    // Signs on as the demo supervisor; the menus show.
    void signOn()
    {
        focusOn(QStringLiteral("txtUserID"));
        type(QStringLiteral("SUPER1"));
        focusOn(QStringLiteral("txtPassword"));
        type(QStringLiteral("super1-demo"));
        key(QStringLiteral("Return"));
        // The password's slow hash and the first menus may take long on a
        // loaded machine: the wait is for the menus, its bound only generous.
        answerBoxes([](const Probe &p) { return p.menu(QStringLiteral("mnuTopOutbound")).isValid(); }, 60000); // the waiting messages of the Message Center
        const Probe p = waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuTopOutbound")).isValid() && p.modal() == u"-"; }, 60000);
        ASSERT_TRUE(p.menu(QStringLiteral("mnuTopOutbound")).isValid()) << "signed on; " << seen(p);
    }

    // The main window where the program puts it, its whole frame on the
    // display (the window manager's title bar included).
    void mainWindowOnDisplay()
    {
        const auto inside = [this](const Probe &p) {
            const QRect w = mainWindow(p);
            const QRect status = p.control(QStringLiteral("pnlStatus1"));
            return w.isValid() && displayRect().contains(w.adjusted(0, -frameTop(), 0, 0)) && status.isValid()
                && displayRect().contains(status);
        };
        const Probe p = waitFor(inside, 5000);
        ASSERT_TRUE(inside(p)) << "the main window or its status bar lies past the display" << seen(p);
    }
    QRect displayRect() const
    {
        const QStringList n = screenSize().split(u'x');
        return QRect(0, 0, n.value(0).toInt(), n.value(1).toInt());
    }
    // The height of the window manager's title bar above a window's inside:
    // the frame extents it puts on the main window.
    int frameTop()
    {
        const QString windowId = probe().find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5);
        // left, right, top, bottom
        const QList<quint32> values = x.property(windowId.toUInt(), "_NET_FRAME_EXTENTS");
        return values.size() == 4 ? int(values[2]) : 0;
    }

    // Opens a screen from its menu and waits for one of its controls.
    void openScreen(const QString &topMenu, const QString &entry, const QString &form, const QString &control)
    {
        click(waitFor([&](const Probe &p) { return p.menu(topMenu).isValid(); }).menu(topMenu));
        click(waitFor([&](const Probe &p) { return p.menu(entry).isValid(); }).menu(entry));
        const Probe p = waitFor([&](const Probe &p) { return p.screen() == form && p.control(control).isValid(); });
        ASSERT_EQ(p.screen(), form) << seen(p);
    }

    // Starts the program, signs on as the demo supervisor and opens a screen
    // from its menu (waiting for one of its controls), then brings it to its
    // state by `steps` (runSteps): the setup the tests of one screen share.
    // What was said on the way goes to `said`.
    void startOnScreen(const QString &topMenu, const QString &entry, const QString &form, const QString &control,
                       const QString &steps = {}, QStringList *said = nullptr)
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(openScreen(topMenu, entry, form, control));
        const QStringList texts = runSteps(steps);
        if (said)
            *said << texts;
    }

    // Receipts opened from the menu with ACME's receipt RC00000001 loaded and
    // its "Receipt Details" page in front, the line entry shown (empty).
    void openReceiptDetails(QStringList *said = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuIncoming"),
                                           QStringLiteral("frmReceipt"), QStringLiteral("cboReceiptNo")));
        const QStringList texts = runSteps(QStringLiteral("cboClient=ACME;cboReceiptNo=RC00000001;tab:tabPage=Receipt Details"));
        if (said)
            *said << texts;
        const Probe p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboItemNo")).isValid(); }, 5000);
        ASSERT_TRUE(p.control(QStringLiteral("cboItemNo")).isValid()) << texts.join(u'|').toStdString() << seen(p);
    }

    // Opens Sales Orders from the menu, types the client and the order
    // number, each left with Tab, and answers what the load asks until
    // `loaded` holds.
    void loadSalesOrder(const QString &client, const QString &order, const std::function<bool(const Probe &)> &loaded)
    {
        openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"), QStringLiteral("frmSOEntry"),
                   QStringLiteral("cboClient"));
        focusOn(QStringLiteral("cboClient"));
        key(QStringLiteral("ctrl+a"));
        type(client);
        key(QStringLiteral("Tab"));
        answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
        focusOn(QStringLiteral("cboOrder"));
        key(QStringLiteral("ctrl+a"));
        type(order);
        key(QStringLiteral("Tab"));
        const QStringList said = answerBoxes(loaded);
        const Probe p = probe();
        ASSERT_TRUE(loaded(p)) << "order " << order.toStdString() << " loaded: " << said.join(u'|').toStdString() << seen(p);
    }

    // Closes the active screen with F12 and waits for the menu page.
    void closeScreen(const QString &form)
    {
        key(QStringLiteral("F12"));
        answerBoxes([&](const Probe &p) { return p.screen() != form; }, 10000);
    }

    // Opens the sales order screen from the menu and enters an order with
    // one line, each saved with F8; `order` is its number.
    void enterSalesOrderWithLine(QString &order)
    {
        Probe p = probe();
        click(p.menu(QStringLiteral("mnuTopOutbound")));
        p = waitFor([](const Probe &p) { return p.menu(QStringLiteral("mnuEditSO")).isValid(); });
        click(p.menu(QStringLiteral("mnuEditSO")));
        p = waitFor([](const Probe &p) { return p.screen() == u"frmSOEntry" && p.control(QStringLiteral("cboClient")).isValid(); });
        ASSERT_EQ(p.screen(), "frmSOEntry") << seen(p);

        // The header, saved with F8 ("Create new Sales Order ?" answered Yes).
        focusOn(QStringLiteral("cboClient"));
        type(QStringLiteral("BETA"));
        key(QStringLiteral("Tab"));
        focusOn(QStringLiteral("cboCustomer"));
        type(QStringLiteral("CIRCUITCO"));
        key(QStringLiteral("Tab"));
        waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboCustomerName")).isEmpty(); }, 5000);
        key(QStringLiteral("F8"));
        const QStringList headerBoxes = answerBoxes([](const Probe &p) { return p.text(QStringLiteral("cboOrder")).startsWith(u"SO"); });
        p = waitFor([](const Probe &p) { return p.text(QStringLiteral("cboOrder")).startsWith(u"SO"); });
        order = p.text(QStringLiteral("cboOrder"));
        ASSERT_FALSE(order.isEmpty()) << "the header saved; boxes: " << headerBoxes.join(u" | ").toStdString() << seen(p);

        // The line: item and quantity, saved with F8.
        click(p.tab(QStringLiteral("tabPage"), 1));
        focusOn(QStringLiteral("cboItem"));
        type(QStringLiteral("USB-C-1M"));
        key(QStringLiteral("Tab"));
        waitFor([](const Probe &p) { return !p.text(QStringLiteral("cboItemName")).isEmpty(); }, 5000);
        focusOn(QStringLiteral("txtQty2"));
        type(QStringLiteral("5"));
        key(QStringLiteral("F8"));
        // A saved line makes the order releasable.
        const QStringList lineBoxes = answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); });
        ASSERT_EQ(scalar("select count(*) from sales_order_line where order_no = '" + order + "'"), "1")
            << "the line saved; boxes: " << lineBoxes.join(u" | ").toStdString();
    }

    // One click on Release To Whse, the focus in the quantity box, releases
    // the order.
    void releaseByOneClick(const QString &order)
    {
        focusOn(QStringLiteral("txtQty2"));
        const Probe p = waitFor([](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); }, 5000);
        const QRect button = p.control(QStringLiteral("cmdRelease"));
        // In the window and above the status bar, where a user sees it.
        EXPECT_TRUE(mainWindow(p).contains(button) && button.bottom() < p.control(QStringLiteral("pnlStatus1")).top())
            << "Release To Whse lies " << button.x() << ',' << button.y() << ' ' << button.width() << 'x' << button.height()
            << " in a window of " << mainWindow(p).width() << 'x' << mainWindow(p).height();
        click(button);
        // A released order is released no more.
        const QStringList releaseBoxes = answerBoxes(
            [](const Probe &p) { return p.control(QStringLiteral("cmdRelease")).isValid() && !p.enabled(QStringLiteral("cmdRelease")); }, 15000);
        EXPECT_NE(scalar("select status from sales_order_master where order_no = '" + order + "'").toStdString(), "DATA ENTRY")
            << "one click released the order; boxes: " << releaseBoxes.join(u" | ").toStdString();
        ASSERT_FALSE(releaseBoxes.isEmpty()) << "the first click on Release To Whse was lost";
    }

    // The key of a document made as its screens make it (KeyDocuments), sent
    // by `user` over this test's own signed-on connection; `fresh`: a new one
    // even when one was made before.
    QString documentMadeBy(const QString &user, const QString &document, bool fresh = false)
    {
        SessionData session;
        session.User_ID = user;
        session.Signed_On = true;
        installSession(&session);
        QString number;
        if (signOnAs(user)) {
            installWorkingDatabase(db.get());
            number = fresh ? KeyDocuments::fresh(document) : KeyDocuments::key(testDb->name(), document);
            installWorkingDatabase(nullptr);
        }
        installSession(nullptr);
        return number;
    }

    // What the display shows, as the user sees it: Xvfb keeps its screen in
    // an XWD file (a header of 32-bit big-endian fields, a colour map, then
    // the rows of 32-bit pixels).
    QImage screenImage() const
    {
        QFile file(home.filePath(QStringLiteral("fb/Xvfb_screen0")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        const auto field = [&data](int i) {
            return data.size() >= 4 * (i + 1) ? qFromBigEndian<quint32>(data.constData() + 4 * i) : 0u;
        };
        const quint32 headerSize = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                      bytesPerLine = field(12), colours = field(19);
        const qint64 start = qint64(headerSize) + 12 * qint64(colours);
        if (bitsPerPixel != 32 || start + qint64(bytesPerLine) * height > data.size())
            return {};
        return QImage(reinterpret_cast<const uchar *>(data.constData()) + start, int(width), int(height), int(bytesPerLine),
                      QImage::Format_RGB32)
            .copy();
    }

    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QString();
    }

    // Longer than Qt's double-click interval (400 ms unless the display's
    // settings say otherwise; Xvfb has none).
    static constexpr qint64 kDoubleClickTime = 500;
    // A typist's pace from one key to the next, in ms.
    static constexpr int kTypeDelay = 40;
    // Keys pressed together: the next pressed this long after the one before.
    static constexpr int kRolloverGap = 12;
    // Pieces of input typed ahead (ahead()): the next sent this long after
    // the one before, as the xdotool runs that sent them before took on a
    // loaded machine (sent closer, a click on Return right after the Return
    // that answered a box can be lost: the program's type-ahead).
    static constexpr int kAheadGap = 300;
    // A step's input (a click, a key, a text) comes at least this long after
    // the step before's, as a quick user's does: the program that answers a
    // step at once is never sent the next before a user could send it.
    static constexpr qint64 kStepPace = 200;

    QTemporaryDir home;
    QElapsedTimer lastClick;
    QElapsedTimer lastInput;
    quint32 inputMark = 0;
    bool sendingAhead = false;
    bool sentAhead = false;
    QProcess xserver;
    QProcess windowManager;
    QProcess program;
    QString display;
    XTestInput x;
    // inotify on the home folder: the probe's rewrites (probeRewritten).
    int probeWatch = -1;
};

} // namespace wms::test

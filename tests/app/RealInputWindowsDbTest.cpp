// Windows a user opens besides the screens, met with real X input under a
// window manager (openbox): the sign-on dialog shows on every start, F1 shows
// the help although the desktop has no program for it, the truck manifest's
// preview opens in front of the main window, and every box, picker and
// preview of a works order confirmed short (with its reason, the no-printer
// question, its preview and "Continue with next Work Order?") is mapped and in
// front, the screen that asked is in front after it and the program lives on;
// neither the help's closing nor Alt+F4 leaves a picker with no window.
#include "RealInput.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace wms;
using namespace wms::test;

namespace {

class RealInputWindowsDbTest : public RealInputDbTest
{
protected:
    // A click on Warehouse Tasks' reason page, found by its caption.
    void clickReasonPage(const Probe &p)
    {
        int reasonPage = -1;
        for (int i = 0; i < 6; ++i)
            if (p.find(QStringLiteral("tab"), QStringLiteral("tabAttribute"), QString::number(i)).value(4).startsWith(u"Reason"))
                reasonPage = i;
        ASSERT_GE(reasonPage, 0) << seen(p);
        click(p.tab(QStringLiteral("tabAttribute"), reasonPage));
    }

    // The program signed on with Warehouse Tasks open from the menu.
    void openWarehouseTasks()
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOperations"), QStringLiteral("mnuJobs"),
                                           QStringLiteral("frmWhseTask"), QStringLiteral("cboWoNo")));
    }

    // Tells the program, as the X server would, that its window lost the
    // keyboard, while the X server keeps the keyboard on it: the notice the
    // program reads when the keyboard moves on, with no notice of its coming
    // back (as when a box closes while the window manager hands the keyboard
    // back to the window under it). Sent to the program alone.
    void tellTheProgramItsWindowLostTheKeyboard(const QString &windowId)
    {
        xcb_connection_t *connection = xcb_connect(display.toLatin1().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(connection), 0) << display.toStdString();
        xcb_focus_out_event_t focusOut{};
        focusOut.response_type = XCB_FOCUS_OUT;
        focusOut.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        focusOut.event = xcb_window_t(windowId.toULongLong());
        focusOut.mode = XCB_NOTIFY_MODE_NORMAL;
        char event[32] = {};
        std::memcpy(event, &focusOut, sizeof focusOut);
        // No event mask: to the client that made the window.
        xcb_generic_error_t *error =
            xcb_request_check(connection, xcb_send_event_checked(connection, 0, focusOut.event, XCB_EVENT_MASK_NO_EVENT, event));
        const int code = error ? error->error_code : 0;
        std::free(error);
        xcb_disconnect(connection);
        ASSERT_EQ(code, 0) << "the notice sent to window " << windowId.toStdString();
    }

    // The window's map state as the X server tells it ("IsViewable",
    // "IsUnMapped", "IsUnviewable").
    QString mapState(const QString &windowId)
    {
        return x.mapState(windowId.toUInt());
    }

    // The X windows the window manager manages, bottom to top.
    QStringList stacking()
    {
        QStringList ids;
        for (const quint32 id : x.rootProperty("_NET_CLIENT_LIST_STACKING"))
            ids << QString::number(id);
        return ids;
    }
    // Whether the window of that name stands above the main window.
    bool stacksAboveMainWindow(const Probe &p, const QString &name)
    {
        const QStringList ids = stacking();
        const qsizetype above = ids.indexOf(p.find(QStringLiteral("window"), name).value(5));
        const qsizetype main = ids.indexOf(p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5));
        return above >= 0 && main >= 0 && above > main;
    }

    // Every window the program shows is mapped (the X server's map state),
    // and each one the window manager stacks, but the main window, stands
    // above the main window; the program still runs.
    void expectEveryWindowShown(const std::string &step)
    {
        ASSERT_EQ(program.state(), QProcess::Running) << "the program ended at: " << step;
        const Probe p = probe();
        const QString mainId = p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5);
        for (const QString &line : p.lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) != u"window" || kTransientClasses.contains(f.value(2)))
                continue;
            const QString name = f.value(1), id = f.value(5);
            QElapsedTimer clock;
            clock.start();
            QString state = mapState(id);
            while (state != u"IsViewable" && clock.elapsed() < 5000 && programRunning()) {
                QThread::msleep(50);
                state = mapState(id);
                // Gone meanwhile (a box answered by a key typed ahead): nothing to see.
                if (state.isEmpty() && probe().find(QStringLiteral("window"), name).value(5) != id)
                    break;
            }
            if (state.isEmpty() && probe().find(QStringLiteral("window"), name).value(5) != id)
                continue;
            EXPECT_EQ(state.toStdString(), "IsViewable") << step << ": " << name.toStdString() << " is not shown" << seen(p);
            if (name == u"frmMain" || mainId.isEmpty())
                continue;
            const QStringList ids = stacking();
            if (ids.contains(id))
                EXPECT_GT(ids.indexOf(id), ids.indexOf(mainId))
                    << step << ": " << name.toStdString() << " lies behind the main window; stacking "
                    << ids.join(u' ').toStdString() << seen(p);
        }
    }

    // The message box in front stands over the middle of a window of the
    // program (the one it hangs from: the main window, or a preview over it),
    // inside the main window, never where the window manager would put it
    // by itself (the display's top-left corner).
    void expectBoxCentred(const Probe &shown, const std::string &step)
    {
        // (Its place once the window manager has mapped and placed it.)
        const auto place = [&](const Probe &p, QRect &box, QList<QRect> &others) {
            for (const QString &line : p.lines) {
                const QStringList f = line.split(u'\t');
                if (f.value(0) != u"window" || kTransientClasses.contains(f.value(2)))
                    continue;
                (f.value(1) == p.modal() ? box : others.emplace_back()) = Probe::rect(f.value(3));
            }
        };
        const auto centredIn = [&](const Probe &p) {
            QRect box;
            QList<QRect> others;
            place(p, box, others);
            return box.isValid() && mainWindow(p).contains(box.center())
                && std::any_of(others.cbegin(), others.cend(), [&](const QRect &window) {
                       return (window.center() - box.center()).manhattanLength() <= 80;
                   });
        };
        const Probe p = waitFor([&](const Probe &now) { return !now.messageBox() || now.message() != shown.message() || centredIn(now); }, 2000);
        if (!p.messageBox() || p.message() != shown.message())
            return;
        QRect box;
        QList<QRect> others;
        place(p, box, others);
        if (!box.isValid())
            return;
        const QRect main = mainWindow(p);
        EXPECT_TRUE(main.contains(box.center())) << step << ": the box \"" << p.message().toStdString() << "\" at "
                                                 << box.x() << ',' << box.y() << " lies outside the main window";
        const bool centred = std::any_of(others.cbegin(), others.cend(), [&](const QRect &window) {
            return (window.center() - box.center()).manhattanLength() <= 80;
        });
        EXPECT_TRUE(centred) << step << ": the box \"" << p.message().toStdString() << "\" at " << box.x() << ','
                             << box.y() << " is not over the middle of its window" << seen(p);
    }

    // Answers the boxes that follow with their default button, as
    // answerBoxes does, and checks at each box and at the end that every
    // window is shown and in front; their texts.
    QStringList answerBoxesShown(const std::function<bool(const Probe &)> &done, const std::string &step,
                                 int wait = 20000)
    {
        QStringList texts;
        for (int shown = 0;; ++shown) {
            const Probe p = waitFor([&](const Probe &p) { return p.messageBox() || (p.settled() && done(p)); }, wait);
            if (!p.messageBox())
                break;
            if (shown >= 40) {
                ADD_FAILURE() << step << ": message boxes keep coming after 40 answers" << seen(p);
                break;
            }
            texts << p.message();
            expectEveryWindowShown(step + ", the box \"" + p.message().toStdString() + "\"");
            expectBoxCentred(p, step);
            // Keys typed ahead are handed to a box only once it has the
            // keyboard: a box they answered is gone already.
            const auto answered = [&](const Probe &now) { return !now.messageBox() || now.message() != p.message(); };
            const Probe front = waitFor([&](const Probe &now) { return now.active() == now.modal() || answered(now); }, 5000);
            if (answered(front))
                continue;
            EXPECT_EQ(front.active().toStdString(), front.modal().toStdString()) << step << ": the box is in front" << seen(front);
            key(QStringLiteral("Return"));
            waitFor(answered, 5000);
        }
        expectEveryWindowShown(step + " (done)");
        return texts;
    }

    // Top-level windows that come and go on their own (tool tips, the lists
    // of drop-downs, menus): not the program's dialogs.
    inline static const QStringList kTransientClasses = {QStringLiteral("QTipLabel"),
                                                         QStringLiteral("QComboBoxPrivateContainer"),
                                                         QStringLiteral("QMenu")};

    // Clicks the drop-down arrow of a combo box.
    void clickDropDown(const QString &name)
    {
        const QRect box = waitFor([&](const Probe &p) { return p.control(name).isValid(); }).control(name);
        click(QRect(box.right() - 9, box.top(), 6, box.height()));
    }

    // Loads a works order of its own on Warehouse Tasks, confirms its first
    // task short (one lost) with a reason chosen from the reason's picker,
    // and the rest with Confirm ALL when there is more: the no-printer
    // question (Yes, its preview), then "Continue with next Work Order?" (Yes).
    // With `typeAhead` the keys that answer the boxes are typed at once
    // after the click, before the boxes show. Every window stays shown and in
    // front, and the screen is in front with the focus after the preview.
    // A works order of its own loaded on Warehouse Tasks, its first task
    // chosen and its quantity typed one less than loaded.
    void loadFreshTaskOneShort()
    {
        const QString wo = documentMadeBy(QStringLiteral("SUPER1"), QStringLiteral("assignedWorksOrder"), true);
        ASSERT_FALSE(wo.isEmpty());
        focusOn(QStringLiteral("cboWoNo"));
        key(QStringLiteral("ctrl+a"));
        type(wo);
        key(QStringLiteral("Tab"));
        answerBoxesShown([](const Probe &p) { return p.gridRows(QStringLiteral("Grid")) >= 1; }, "the works order loads");
        Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) >= 1; });
        ASSERT_GE(p.gridRows(QStringLiteral("Grid")), 1) << wo.toStdString() << " lists its tasks" << seen(p);
        click(p.gridRow(QStringLiteral("Grid"), 1));
        p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("txtLooseQty")).isEmpty(); }, 10000);
        const double loaded = p.text(QStringLiteral("txtLooseQty")).toDouble();
        ASSERT_GE(loaded, 1) << "a task to confirm short" << seen(p);
        focusOn(QStringLiteral("txtLooseQty"));
        key(QStringLiteral("ctrl+a"));
        type(QString::number(loaded - 1));
        p = waitFor([&](const Probe &p) { return p.text(QStringLiteral("txtLooseQty")) == QString::number(loaded - 1); }, 5000);
        ASSERT_EQ(p.text(QStringLiteral("txtLooseQty")), QString::number(loaded - 1)) << seen(p);
    }

    // `ahead`: the keys typed at once behind the click on Confirm (none: each
    // box answered once it shows).
    // A last "n" answers "Continue with next Work Order?" No: the keys typed
    // next go to the works order box.
    void confirmShortWithReason(const QStringList &aheadKeys)
    {
        const bool typeAhead = !aheadKeys.isEmpty();
        ASSERT_NO_FATAL_FAILURE(loadFreshTaskOneShort());
        Probe p = probe();

        // The reason page: one lost (none when the short quantity is to be
        // asked about and answered "y"), and the reason from its picker.
        ASSERT_NO_FATAL_FAILURE(clickReasonPage(p));
        if (aheadKeys.value(0) != u"y") {
            focusOn(QStringLiteral("txtLostQty"));
            key(QStringLiteral("ctrl+a"));
            type(QStringLiteral("1"));
        }
        clickDropDown(QStringLiteral("cboReason"));
        p = waitFor([](const Probe &p) { return p.modal() == u"frmPopupHelp" && p.active() == u"frmPopupHelp"; }, 10000);
        ASSERT_EQ(p.modal().toStdString(), "frmPopupHelp") << "the reason's picker opens" << seen(p);
        EXPECT_EQ(p.active().toStdString(), "frmPopupHelp") << "in front" << seen(p);
        expectEveryWindowShown("the reason's picker");
        key(QStringLiteral("Return"));
        p = waitFor([](const Probe &p) { return p.settled() && !p.text(QStringLiteral("cboReason")).isEmpty(); }, 10000);
        ASSERT_FALSE(p.text(QStringLiteral("cboReason")).isEmpty()) << "a reason chosen" << seen(p);

        // Confirmed: the boxes, the question and the preview.
        const int rowsBefore = p.gridRows(QStringLiteral("Grid"));
        const auto previewed = [](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); };
        const auto sendAhead = [&] {
            for (const QString &k : aheadKeys)
                if (k.size() == 1)
                    type(k);
                else
                    key(k);
        };
        if (typeAhead && aheadKeys.first() == u"y") {
            // The question asked first, then its answer and the next boxes' at once.
            click(p.control(QStringLiteral("cmdConfirmTask")));
            const Probe asked = waitFor([](const Probe &p) { return p.messageBox(); });
            ASSERT_TRUE(asked.message().startsWith(u"Confirming quantity differ")) << seen(asked);
            ahead(sendAhead);
        } else if (typeAhead) {
            ahead([&] {
                click(p.control(QStringLiteral("cmdConfirmTask")));
                sendAhead();
            });
        } else {
            click(p.control(QStringLiteral("cmdConfirmTask")));
        }
        QStringList said = answerBoxesShown(
            [&](const Probe &p) { return previewed(p) || p.gridRows(QStringLiteral("Grid")) < rowsBefore; }, "the task confirmed");
        // More tasks: the rest confirmed whole.
        p = waitFor([](const Probe &p) { return p.settled(); });
        if (!previewed(p) && p.enabled(QStringLiteral("cmdConfirmALL"))) {
            if (typeAhead)
                ahead([&] {
                    click(p.control(QStringLiteral("cmdConfirmALL")));
                    sendAhead();
                });
            else
                click(p.control(QStringLiteral("cmdConfirmALL")));
            said << answerBoxesShown(previewed, "the rest confirmed");
        }
        const QString all = said.join(u" | ");
        p = waitFor([](const Probe &p) { return p.settled(); });
        ASSERT_EQ(program.state(), QProcess::Running) << "the program lives on; boxes: " << all.toStdString();
        if (!typeAhead) { // else the keys typed ahead answered them
            EXPECT_TRUE(all.contains(QStringLiteral("No printer on this workstation"))) << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("Continue with next Work Order?"))) << all.toStdString();
        }
        ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << "the preview shows; " << all.toStdString() << seen(p);
        expectEveryWindowShown("after the works order");
        // The preview in front until the user closes it; then the screen that
        // asked, with its focus, not the menu page.
        // (The window manager activates it; under heavy load that can take a while.)
        p = waitFor([](const Probe &p) { return p.active() == u"ReportPreviewWindow"; }, 15000);
        EXPECT_EQ(p.active().toStdString(), "ReportPreviewWindow") << "the preview stays in front; " << all.toStdString() << seen(p);
        if (p.active() != u"ReportPreviewWindow")
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     p.find(QStringLiteral("window"), QStringLiteral("ReportPreviewWindow")).value(5)});
        key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) {
            return p.settled() && !p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")) && p.focusForm() == u"frmWhseTask"
                && p.screen() == u"frmWhseTask";
        }, 10000);
        EXPECT_FALSE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << seen(p);
        EXPECT_EQ(p.screen().toStdString(), "frmWhseTask") << "the screen that asked is in front" << seen(p);
        EXPECT_EQ(p.focusForm().toStdString(), "frmWhseTask") << "with the focus" << seen(p);
        if (aheadKeys.value(aheadKeys.size() - 1) == u"n")
            EXPECT_EQ(p.focus().toStdString(), "cboWoNo") << "no next works order: the focus in its box" << seen(p);
        expectEveryWindowShown("after the preview closed");
    }

    // The window a dialog is transient for (its parent to the window
    // manager), as a number; empty when it names none.
    QString transientFor(const QString &windowId)
    {
        const QList<quint32> ids = x.property(windowId.toUInt(), "WM_TRANSIENT_FOR");
        return ids.isEmpty() ? QString() : QString::number(ids.first());
    }

    // Truck Loading signed on, a demo delivery order of CORAL on a new load
    // (the client typed, the order's number scanned into the scan box) and
    // one copy of the manifest asked for (its up button).
    void loadTruckWithManifestCopy()
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuTruckLoading"),
                                           QStringLiteral("frmTruckLoading"), QStringLiteral("cboClient")));
        // A demo delivery order of the client goes on a new load: the client
        // typed, the order's number scanned into the scan box.
        focusOn(QStringLiteral("cboClient"));
        type(QStringLiteral("CORAL"));
        key(QStringLiteral("Tab"));
        Probe p = waitFor([](const Probe &p) { return p.messageBox() || (p.settled() && p.focus() != u"cboClient"); });
        ASSERT_FALSE(p.messageBox()) << p.message().toStdString();
        focusOn(QStringLiteral("txtScan"));
        type(QStringLiteral("DOTL00001"));
        p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtScan")) == u"DOTL00001"; }, 5000);
        ASSERT_EQ(p.text(QStringLiteral("txtScan")).toStdString(), "DOTL00001") << seen(p);
        key(QStringLiteral("Return"));
        const auto loaded = [this] { return scalar(QStringLiteral("select count(*) from truck_load_order")) != u"0"; };
        answerBoxes([&](const Probe &) { return loaded(); });
        ASSERT_TRUE(loaded()) << "an order went on a load" << seen(probe());

        // One copy of the manifest (its up button), previewed with F11.
        p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("udnCopy(0)")).isValid(); }, 5000);
        const QRect upDown = p.control(QStringLiteral("udnCopy(0)"));
        click(QRect(upDown.x(), upDown.y(), upDown.width(), upDown.height() / 2));
        p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtCopy(0)")) == u"1"; }, 5000);
        ASSERT_EQ(p.text(QStringLiteral("txtCopy(0)")).toStdString(), "1") << seen(p);
    }

    // One copy of the invoice too (its up button): the manifest's F11 then
    // asks about the orders not invoiced yet, over the preview.
    void askForInvoiceCopy()
    {
        const Probe p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("udnCopy(2)")).isValid(); }, 5000);
        const QRect invoiceUpDown = p.control(QStringLiteral("udnCopy(2)"));
        click(QRect(invoiceUpDown.x(), invoiceUpDown.y(), invoiceUpDown.width(), invoiceUpDown.height() / 2));
        const Probe after = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtCopy(2)")) == u"1"; }, 5000);
        ASSERT_EQ(after.text(QStringLiteral("txtCopy(2)")).toStdString(), "1") << seen(after);
    }

    // Waits until the program ends or is ended.
    void endProgram()
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(10000);
        }
        QFile::remove(probePath());
    }
};

// The sign-on dialog is mapped (shown) on every start, and holds the focus
// in its user ID box: twenty starts one after the other.
TEST_F(RealInputWindowsDbTest, TheSignOnDialogShowsOnEveryStart)
{
    constexpr int starts = 20;
    for (int start = 1; start <= starts; ++start) {
        SCOPED_TRACE(start);
        startProgram();
        Probe p = waitFor([](const Probe &p) { return !p.find(QStringLiteral("window"), QStringLiteral("frmLogin")).isEmpty(); });
        const QString id = p.find(QStringLiteral("window"), QStringLiteral("frmLogin")).value(5);
        ASSERT_FALSE(id.isEmpty()) << "the program made no sign-on dialog" << seen(p);
        QElapsedTimer clock;
        clock.start();
        QString state = mapState(id);
        while (state != u"IsViewable" && clock.elapsed() < 10000 && programRunning()) {
            QThread::msleep(50);
            state = mapState(id);
        }
        EXPECT_EQ(state.toStdString(), "IsViewable") << "start " << start << seen(probe());
        p = waitFor([](const Probe &p) { return p.active() == u"frmLogin" && p.focus() == u"txtUserID"; }, 10000);
        EXPECT_EQ(p.active().toStdString(), "frmLogin") << "start " << start << seen(p);
        EXPECT_EQ(p.focus().toStdString(), "txtUserID") << "start " << start << seen(p);
        endProgram();
        if (HasFailure())
            break;
    }
}

// F1 on a screen shows its help in the program's own window when the
// desktop has no program for the help page (this display has none), in
// front, titled with the screen's caption and open at the user's guide's
// section for the screen; Escape closes it and the screen has the focus again.
TEST_F(RealInputWindowsDbTest, F1ShowsTheScreensSectionOfTheHelpWithoutAHelpProgram)
{
    const struct
    {
        const char *menu, *entry, *form, *control, *title, *section;
    } cases[] = {
        {"mnuTopInbound", "mnuIncoming", "frmReceipt", "cboReceiptNo", "Help - Receipts",
         "6. The receipt, lot and expiry typed by hand \u2014 Inbound > Receipts"},
        {"mnuTopOutbound", "mnuEditSO", "frmSOEntry", "cboClient", "Help - Sales Orders",
         "7. The sales order, released with a back order \u2014 Outbound > Sales Orders"},
    };
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        const QString form = QString::fromLatin1(c.form);
        ASSERT_NO_FATAL_FAILURE(openScreen(QString::fromLatin1(c.menu), QString::fromLatin1(c.entry), form,
                                           QString::fromLatin1(c.control)));
        focusOn(QString::fromLatin1(c.control));
        key(QStringLiteral("F1"));
        Probe p = waitFor([](const Probe &p) {
            return p.messageBox() || (p.active() == u"frmDocument" && p.settled()
                                      && !p.find(QStringLiteral("control"), QStringLiteral("txtDocument")).value(5).isEmpty());
        });
        ASSERT_FALSE(p.messageBox()) << "F1 answered a box: " << p.message().toStdString();
        EXPECT_EQ(p.active().toStdString(), "frmDocument") << "the help shows in front" << seen(p);
        EXPECT_TRUE(stacksAboveMainWindow(p, QStringLiteral("frmDocument"))) << stacking().join(u' ').toStdString() << seen(p);
        const QStringList help = p.find(QStringLiteral("window"), QStringLiteral("frmDocument"));
        EXPECT_EQ(help.value(4).toStdString(), c.title) << help.join(u' ').toStdString();
        const QStringList page = p.find(QStringLiteral("control"), QStringLiteral("txtDocument"));
        EXPECT_EQ(page.value(5).toStdString(), QString::fromUtf8(c.section).toStdString())
            << "the line at the top of the help" << seen(p);
        key(QStringLiteral("Escape"));
        p = waitFor([&form](const Probe &p) {
            return p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).isEmpty() && p.focusForm() == form;
        }, 5000);
        EXPECT_TRUE(p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).isEmpty()) << "Escape closes the help" << seen(p);
        EXPECT_EQ(p.focusForm(), form) << "the screen has the focus again" << seen(p);
        closeScreen(form);
    }
}

// The despatch label of a picked order (Sales Orders, "Despatch Label"),
// previewed on this workstation without a printer, shows the label on the
// screen: not an empty page, and its barcode scans as the order's pallet
// from the screen's own pixels.
TEST_F(RealInputWindowsDbTest, TheDespatchLabelPreviewShowsThePalletsBarcode)
{
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(loadSalesOrder(QStringLiteral("ACME"), QStringLiteral("DEMO-PACK1"),
                                           [](const Probe &p) { return p.enabled(QStringLiteral("cmdDespatchLabel")); }));
    Probe p = probe();
    click(p.control(QStringLiteral("cmdDespatchLabel")));
    // No printer here: the program offers the preview, and Return takes it.
    const QStringList boxes = answerBoxes([](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); });
    p = probe();
    ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << boxes.join(u" | ").toStdString() << seen(p);
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("scrPages")).isValid(); }, 5000);
    const QRect page = p.control(QStringLiteral("scrPages"));
    ASSERT_TRUE(page.isValid()) << seen(p);
    // The page once it is painted on the display: dark enough, and the same
    // in two readings a tenth apart (the painting is done); then its barcode,
    // read again from a newer reading until it scans or the time is up.
    const auto darkPixels = [](const QImage &image) {
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        return dark;
    };
    const bool canScan = !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
    const QString file = home.filePath(QStringLiteral("label.png"));
    QImage shown, before;
    QString scanned;
    QElapsedTimer clock;
    clock.start();
    do {
        shown = screenImage().copy(page);
        const bool painted = !shown.isNull() && shown == before && darkPixels(shown) > shown.width() * shown.height() / 200;
        before = shown;
        if (painted) {
            if (!canScan)
                break;
            shown.save(file);
            QProcess zbar;
            zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), file});
            zbar.waitForFinished(20000);
            scanned = QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
            if (!scanned.isEmpty())
                break;
        }
        QThread::msleep(100);
    } while (clock.elapsed() < 15000);
    ASSERT_FALSE(shown.isNull()) << "the display's pixels cannot be read";
    EXPECT_GT(darkPixels(shown), shown.width() * shown.height() / 200) << "the preview shows an empty page";
    if (!canScan)
        GTEST_SKIP() << "zbarimg is not installed (scripts/setup installs zbar-tools): the barcode is not decoded";
    EXPECT_EQ(scanned.toStdString(), "CODE-128:PKDEMO1") << "the screen is in " << file.toStdString();
}

// The truck manifest previewed with F11 opens in front of the main window,
// as the sales order's preview does; with an invoice too, the preview is in
// front once its box is answered, and the screen has the focus after it.
TEST_F(RealInputWindowsDbTest, TheTruckManifestPreviewOpensInFront)
{
    ASSERT_NO_FATAL_FAILURE(loadTruckWithManifestCopy());
    key(QStringLiteral("F11"));
    Probe p = waitFor([](const Probe &p) { return p.messageBox() || p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); });
    ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")))
        << "F11 previewed the manifest; box: " << p.message().toStdString() << seen(p);
    // In front once the program has done with the command.
    p = waitFor([](const Probe &p) { return p.active() == u"ReportPreviewWindow" && p.settled(); }, 5000);
    EXPECT_EQ(p.active().toStdString(), "ReportPreviewWindow") << "the preview opens in front" << seen(p);
    EXPECT_TRUE(stacksAboveMainWindow(p, QStringLiteral("ReportPreviewWindow")))
        << "the preview stands above the main window: " << stacking().join(u' ').toStdString() << seen(p);
    key(QStringLiteral("Escape"));
    p = waitFor([](const Probe &p) { return !p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); }, 5000);
    EXPECT_FALSE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << seen(p);

    // The manifest with an invoice, twice: the invoice's box ("Not invoiced
    // yet") after the preview opened leaves the preview in front once answered.
    ASSERT_NO_FATAL_FAILURE(askForInvoiceCopy());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        focusOn(QStringLiteral("txtScan"));
        key(QStringLiteral("F11"));
        const QStringList said = answerBoxesShown(
            [](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); }, "manifest and invoice");
        p = waitFor([](const Probe &p) { return p.active() == u"ReportPreviewWindow" && p.settled(); }, 5000);
        EXPECT_EQ(p.active().toStdString(), "ReportPreviewWindow")
            << "the preview is in front after the boxes: " << said.join(u" | ").toStdString() << seen(p);
        EXPECT_TRUE(stacksAboveMainWindow(p, QStringLiteral("ReportPreviewWindow")))
            << "the preview stands above the main window: " << stacking().join(u' ').toStdString() << seen(p);
        key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) {
            return p.settled() && !p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")) && p.focusForm() == u"frmTruckLoading";
        }, 5000);
        EXPECT_FALSE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << seen(p);
        EXPECT_EQ(p.focusForm().toStdString(), "frmTruckLoading") << "the screen has the focus again" << seen(p);
        if (HasFailure())
            break;
    }
}

// A key typed at once after the one that opens a preview answers the box
// that follows it: the manifest and an invoice asked for, F11 and Return
// typed together; the Return, or an Escape, answers "Not invoiced yet" (it
// came while the preview opened, before the box showed), never the preview
// or the screen behind it; rounds of each.
TEST_F(RealInputWindowsDbTest, AKeyTypedAheadOfAPreviewsBoxAnswersIt)
{
    ASSERT_NO_FATAL_FAILURE(loadTruckWithManifestCopy());
    ASSERT_NO_FATAL_FAILURE(askForInvoiceCopy());
    // The box's answer typed at once behind F11: Return (its button) or
    // Escape, each in several rounds.
    const char *const answers[] = {"Return", "Escape", "Return", "Escape", "Return", "Escape", "Return"};
    int round = 0;
    for (const char *answer : answers) {
        SCOPED_TRACE(answer);
        SCOPED_TRACE(++round);
        focusOn(QStringLiteral("txtScan"));
        // Typed as a fast typist does: the answer pressed before F11 is up.
        ahead([&] { keysTogether({QStringLiteral("F11"), QString::fromLatin1(answer)}); });
        // Nothing answered here: the program comes to wait for the user with
        // the preview shown and no box left.
        Probe p = waitFor([](const Probe &p) {
            return p.settled() && p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"));
        }, 10000);
        EXPECT_FALSE(p.messageBox()) << "the " << answer << " typed ahead left the box unanswered: " << p.message().toStdString();
        answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
        p = waitFor([](const Probe &p) { return p.settled() && p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); },
                    5000);
        ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << "F11 previewed the manifest" << seen(p);
        key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) {
            return p.settled() && !p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")) && p.focusForm() == u"frmTruckLoading";
        }, 5000);
        ASSERT_FALSE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << seen(p);
        if (HasFailure())
            break;
    }
}

// A box over a preview stays where the user sees it: the manifest's preview
// minimised while "Not invoiced yet" waits above it leaves the box shown and
// in front, and a click on the main window the box blocks brings the box
// back in front; Return then answers it.
TEST_F(RealInputWindowsDbTest, ABoxStaysInSightWhenItsPreviewIsMinimisedOrTheMainWindowClicked)
{
    ASSERT_NO_FATAL_FAILURE(loadTruckWithManifestCopy());
    ASSERT_NO_FATAL_FAILURE(askForInvoiceCopy());
    focusOn(QStringLiteral("txtScan"));
    key(QStringLiteral("F11"));
    Probe p = waitFor([](const Probe &p) {
        return p.messageBox() && p.message().contains(QLatin1String("Not invoiced yet")) && p.active() == p.modal();
    });
    ASSERT_TRUE(p.message().contains(QLatin1String("Not invoiced yet"))) << seen(p);
    const QString boxName = p.modal();
    const QString boxId = p.find(QStringLiteral("window"), boxName).value(5);
    const QString previewId = p.find(QStringLiteral("window"), QStringLiteral("ReportPreviewWindow")).value(5);
    const QString mainId = p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5);
    ASSERT_FALSE(boxId.isEmpty()) << seen(p);

    // The box shown and in front: mapped, active, above the main window.
    const auto boxInSight = [&](const std::string &step) {
        QElapsedTimer clock;
        clock.start();
        QString state = mapState(boxId);
        Probe now = probe();
        while ((state != u"IsViewable" || now.active() != boxName) && clock.elapsed() < 10000 && programRunning()) {
            QThread::msleep(50);
            state = mapState(boxId);
            now = probe();
        }
        EXPECT_EQ(state.toStdString(), "IsViewable") << step << ": the box is out of sight" << seen(now);
        EXPECT_EQ(now.active().toStdString(), boxName.toStdString()) << step << ": the box is in front" << seen(now);
        EXPECT_TRUE(stacksAboveMainWindow(now, boxName)) << step << ": " << stacking().join(u' ').toStdString() << seen(now);
    };

    if (!previewId.isEmpty()) {
        xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), previewId});
        taken();
        boxInSight("the preview minimised");
    }
    const QRect main = mainWindow(probe());
    click(QRect(main.center().x() - 2, main.bottom() - 60, 4, 4));
    boxInSight("a click on the main window");
    xdotool({QStringLiteral("windowactivate"), mainId});
    taken();
    boxInSight("the main window activated");

    // Return answers the box; the program goes on with the preview.
    key(QStringLiteral("Return"));
    p = waitFor([&](const Probe &p) { return p.settled() && p.find(QStringLiteral("window"), boxName).isEmpty(); }, 10000);
    EXPECT_TRUE(p.settled()) << "the box answered" << seen(p);
    ASSERT_EQ(program.state(), QProcess::Running);
}

// Keys typed ahead answer the boxes in the order typed: Confirm with a
// quantity one short and no reason, and when "Confirming quantity differ
// ...?" shows, "y" and Return at once. The letter answers it with Yes there
// and then, and the Return goes to the box that follows ("Please specify
// reason for variance."), which sends the user to the reason; nothing is
// confirmed.
TEST_F(RealInputWindowsDbTest, KeysTypedAheadAnswerEachBoxInTurn)
{
    ASSERT_NO_FATAL_FAILURE(openWarehouseTasks());
    ASSERT_NO_FATAL_FAILURE(loadFreshTaskOneShort());
    const Probe before = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdConfirmTask")); }, 5000);
    const QString typed = before.text(QStringLiteral("txtLooseQty"));
    click(before.control(QStringLiteral("cmdConfirmTask")));
    const Probe asked = waitFor([](const Probe &p) { return p.messageBox(); });
    ASSERT_TRUE(asked.message().startsWith(u"Confirming quantity differ")) << seen(asked);
    ahead([&] {
        type(QStringLiteral("y"));
        key(QStringLiteral("Return"));
    });
    const QStringList left = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
    const Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"cboReason"; }, 10000);
    EXPECT_TRUE(left.isEmpty()) << "boxes the keys typed ahead left: " << left.join(u" | ").toStdString();
    EXPECT_EQ(p.focus().toStdString(), "cboReason") << "the Return answered the reason's box, which sends the user to the reason" << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtLooseQty")), typed) << "no key typed ahead reached the quantity" << seen(p);
}

// Keys typed after the answer to a question reach the window the program
// shows next, in order: Release of a purchase order that needs a second
// user's approval, and when "Release Purchase Order (For Receipt)?" shows,
// "y", the authoriser's ID, Tab, the password and Return typed at once (as
// a fast typist or a scanner does). The Authorisation window takes the ID
// whole and the approval; the order is released.
TEST_F(RealInputWindowsDbTest, KeysTypedAfterAnsweringAQuestionReachTheAuthorisationWindowInOrder)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into purchase_order (client, po_no, supplier, status, order_type, supplier_name, created_by) "
        "values ('ACME', 'PO-AHEAD1', 'SUNFOODS', 'DATA ENTRY', 'NORMAL', 'Sun Foods Trading', 'ADMIN'); "
        "insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, grade, currency, unit_cost, "
        "req_delivery, status) values ('ACME', 'PO-AHEAD1', 1, 'RICE-5KG', 'BOX', 20, 'A', 'SGD', 32.80, current_date + 14, "
        "'WAITING')")));
    ASSERT_EQ(scalar(QStringLiteral("select param_value from client_parameter where client = 'ACME' "
                                    "and param_group = 'CLIENT_PARAMETER' and param_code = 'PO_AUTHORISATION'"))
                  .toStdString(),
              "Y")
        << "ACME's orders need a second user's approval";
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInbound"), QStringLiteral("mnuEditPO"),
                                       QStringLiteral("frmPOEntry"), QStringLiteral("cboOrder")));
    runSteps(QStringLiteral("cboClient=ACME"));
    typeOver(QStringLiteral("cboOrder"), QStringLiteral("PO-AHEAD1"), QStringLiteral("Tab"),
             [](const Probe &p) { return p.enabled(QStringLiteral("cmdRelease")); });
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.enabled(QStringLiteral("cmdRelease")); }, 10000);
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdRelease"))) << "the order loaded, Release offered" << seen(p);

    click(p.control(QStringLiteral("cmdRelease")));
    const Probe asked = waitFor([](const Probe &p) { return p.messageBox(); });
    ASSERT_EQ(asked.message().toStdString(), "Release Purchase Order (For Receipt)?") << seen(asked);
    ahead([&] {
        type(QStringLiteral("yCLERK1\tclerk1-demo"));
        key(QStringLiteral("Return"));
    });
    const QStringList said = answerBoxes(
        [](const Probe &p) { return p.modal() == u"-" && p.text(QStringLiteral("lblStatus")) != u"DATA ENTRY"; }, 20000);
    const QString all = said.join(u" | ");
    const Probe after = probe();
    if (after.modal() == u"frmAuthorise")
        ADD_FAILURE() << "the Authorisation window stays with the ID \""
                      << after.text(QStringLiteral("txtAuthoriserID")).toStdString() << "\""
                      << seen(after);
    EXPECT_FALSE(all.contains(QLatin1String("Invalid Authoriser"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Purchase Order Authorised"))) << all.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select status from purchase_order where client = 'ACME' and po_no = 'PO-AHEAD1'")).toStdString(),
              "WAITING")
        << "the order released; boxes: " << all.toStdString() << seen(probe());
}

// A works order confirmed short with its reason, five rounds (the last three
// with the answering keys typed ahead of the boxes: three Returns behind the
// click on Confirm, then "y" and two Returns at once once the question shows,
// then two Returns and "n", No to the next works order, after which the
// keys typed go to the works order box):
// the reason's picker, every box, the no-printer question
// and its preview, and "Continue with next Work Order?" are shown and in
// front; afterwards the preview is in front until closed with Escape, then
// Warehouse Tasks with its focus, never the menu page, and the program lives
// on.
TEST_F(RealInputWindowsDbTest, AShortConfirmationsBoxesAndPreviewAreShownInFrontAndTheScreenAfterThem)
{
    ASSERT_NO_FATAL_FAILURE(openWarehouseTasks());
    const QStringList rounds[] = {{},
                                  {},
                                  {QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("Return")},
                                  {QStringLiteral("y"), QStringLiteral("Return"), QStringLiteral("Return")},
                                  {QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("n")}};
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(confirmShortWithReason(rounds[round - 1]));
        if (HasFailure())
            break;
    }
}

// The X server keeps the keyboard on the main window while the program is
// told the window lost it (the notice of its coming back missed, as when a
// box closes while the window manager hands the keyboard back): the program
// takes the window with the keyboard as its active window again, not none
// until the user clicks, and what is typed lands in the screen's box.
TEST_F(RealInputWindowsDbTest, TheWindowWithTheKeyboardStaysActiveWhenTheProgramMissesItsReturn)
{
    ASSERT_NO_FATAL_FAILURE(openWarehouseTasks());
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.active() == u"frmMain" && p.focus() == u"cboWoNo"; });
    ASSERT_EQ(p.active().toStdString(), "frmMain") << seen(p);
    ASSERT_EQ(p.focus().toStdString(), "cboWoNo") << seen(p);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const int before = p.unfocused();
        ASSERT_NO_FATAL_FAILURE(tellTheProgramItsWindowLostTheKeyboard(p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5)));
        // Read by the program: it was left with no window active.
        p = waitFor([&](const Probe &p) { return p.unfocused() > before && p.settled() && p.active() == u"frmMain"; }, 10000);
        ASSERT_GT(p.unfocused(), before) << "the program read the notice" << seen(p);
        EXPECT_EQ(p.active().toStdString(), "frmMain") << "the window with the keyboard is active again" << seen(p);
        EXPECT_EQ(p.focus().toStdString(), "cboWoNo") << "with its box's focus" << seen(p);
    }
    type(QStringLiteral("ZQ"));
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("cboWoNo")).contains(u"ZQ"); }, 10000);
    EXPECT_TRUE(p.text(QStringLiteral("cboWoNo")).contains(u"ZQ")) << "typing lands in the screen's box" << seen(p);
}

// F1's help closed with the window manager's close, then the reason's
// picker opened at once: it hangs from a window that shows, in front. Alt+F4
// with the main window asked to the front while it runs goes to the picker or
// is refused, never closes the main window under it: the program never lives
// on with no window.
TEST_F(RealInputWindowsDbTest, AfterTheHelpAndAltF4APickerStillHasAWindow)
{
    ASSERT_NO_FATAL_FAILURE(openWarehouseTasks());
    // The help in front, then at once a click on the reason's drop-down in
    // the main window: the picker hangs from the main window, where the user
    // clicked, not from the help that the window system may still hold active.
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.tab(QStringLiteral("tabAttribute"), 0).isValid(); });
    ASSERT_NO_FATAL_FAILURE(clickReasonPage(p));
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("cboReason")).isValid(); }, 5000);
    ASSERT_TRUE(p.control(QStringLiteral("cboReason")).isValid()) << "the reason page shows" << seen(p);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        focusOn(QStringLiteral("cboWoNo"));
        key(QStringLiteral("F1"));
        p = waitFor([](const Probe &p) { return p.active() == u"frmDocument"; });
        ASSERT_EQ(p.active().toStdString(), "frmDocument") << seen(p);
        clickDropDown(QStringLiteral("cboReason"));
        p = waitFor([](const Probe &p) { return p.modal() == u"frmPopupHelp"; }, 10000);
        ASSERT_EQ(p.modal().toStdString(), "frmPopupHelp") << "the reason's picker opens" << seen(p);
        const QString pickerId = p.find(QStringLiteral("window"), QStringLiteral("frmPopupHelp")).value(5);
        EXPECT_EQ(transientFor(pickerId).toStdString(), p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5).toStdString())
            << "the picker hangs from the main window" << seen(p);
        // The help may go behind the main window the user clicked into; the
        // picker is shown above it.
        // Shown once the window system has mapped what the program showed.
        QElapsedTimer mapped;
        mapped.start();
        QString state = mapState(pickerId);
        while (state != u"IsViewable" && mapped.elapsed() < 5000 && programRunning()) {
            QThread::msleep(50);
            state = mapState(pickerId);
        }
        EXPECT_EQ(state.toStdString(), "IsViewable") << seen(p);
        EXPECT_TRUE(stacksAboveMainWindow(p, QStringLiteral("frmPopupHelp"))) << stacking().join(u' ').toStdString() << seen(p);
        key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
        if (!p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).isEmpty()) {
            xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                     p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).value(5)});
            key(QStringLiteral("Escape"));
        }
        p = waitFor([](const Probe &p) { return p.settled() && p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).isEmpty(); }, 10000);
        if (HasFailure())
            break;
    }
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        focusOn(QStringLiteral("cboWoNo"));
        key(QStringLiteral("F1"));
        p = waitFor([](const Probe &p) { return p.active() == u"frmDocument"; });
        ASSERT_EQ(p.active().toStdString(), "frmDocument") << seen(p);
        closeByWindowManager(); // the help
        // At once, before the activation has come back: the reason's picker.
        ASSERT_NO_FATAL_FAILURE(clickReasonPage(p));
        clickDropDown(QStringLiteral("cboReason"));
        p = waitFor([](const Probe &p) { return p.modal() == u"frmPopupHelp" && p.active() == u"frmPopupHelp"; }, 10000);
        ASSERT_EQ(p.modal().toStdString(), "frmPopupHelp") << "the reason's picker opens" << seen(p);
        EXPECT_EQ(p.active().toStdString(), "frmPopupHelp") << "in front" << seen(p);
        EXPECT_TRUE(p.find(QStringLiteral("window"), QStringLiteral("frmDocument")).isEmpty()) << "the help closed" << seen(p);
        expectEveryWindowShown("the picker after the help");

        // Alt+F4 with the main window asked to the front: the close goes to
        // the picker (the window manager hands the focus on to it) or is
        // refused; the main window stays either way.
        const QString mainId = p.find(QStringLiteral("window"), QStringLiteral("frmMain")).value(5);
        xdotool({QStringLiteral("windowactivate"), mainId});
        closeByWindowManager();
        p = waitFor([](const Probe &p) { return p.settled() || p.active() == u"frmPopupHelp"; }, 5000);
        ASSERT_EQ(program.state(), QProcess::Running) << "the program lives on" << seen(p);
        EXPECT_EQ(mapState(mainId).toStdString(), "IsViewable") << "the main window stays" << seen(p);
        expectEveryWindowShown("Alt+F4 while the picker runs");
        if (p.modal() == u"frmPopupHelp")
            key(QStringLiteral("Escape"));
        p = waitFor([](const Probe &p) { return p.settled(); }, 10000);
        EXPECT_TRUE(p.settled()) << "the picker closed" << seen(p);
        EXPECT_EQ(mapState(mainId).toStdString(), "IsViewable") << "the main window stays" << seen(p);
        EXPECT_EQ(p.screen().toStdString(), "frmWhseTask") << seen(p);
        expectEveryWindowShown("after the picker");
        if (HasFailure())
            break;
    }
}

} // namespace

// Windows a user opens besides the screens, met with real X input under a
// window manager (openbox): the sign-on dialog shows on every start, F1 shows
// the help although the desktop has no program for it, and the truck
// manifest's preview opens in front of the main window.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class RealInputWindowsDbTest : public RealInputDbTest
{
protected:
    // The window's map state as the X server tells it ("IsViewable",
    // "IsUnMapped", "IsUnviewable").
    QString mapState(const QString &windowId)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId});
        tool.waitForFinished(10000);
        for (const QString &line : QString::fromLatin1(tool.readAllStandardOutput()).split(u'\n'))
            if (line.trimmed().startsWith(QLatin1String("Map State:")))
                return line.section(u':', 1).trimmed();
        return {};
    }

    // The X windows the window manager manages, bottom to top.
    QStringList stacking()
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        tool.waitForFinished(10000);
        // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x200003, 0x40000d"
        QStringList ids;
        for (const QString &hex : QString::fromLatin1(tool.readAllStandardOutput()).section(u'#', 1).split(u','))
            ids << QString::number(hex.trimmed().toULongLong(nullptr, 16));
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
// in its user ID box: a few starts one after the other.
TEST_F(RealInputWindowsDbTest, TheSignOnDialogShowsOnEveryStart)
{
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        << "xwininfo is not installed (scripts/setup installs it)";
    constexpr int starts = 5;
    for (int start = 1; start <= starts; ++start) {
        SCOPED_TRACE(start);
        startProgram();
        Probe p = waitFor([](const Probe &p) { return !p.find(QStringLiteral("window"), QStringLiteral("frmLogin")).isEmpty(); });
        const QString id = p.find(QStringLiteral("window"), QStringLiteral("frmLogin")).value(5);
        ASSERT_FALSE(id.isEmpty()) << "the program made no sign-on dialog" << seen(p);
        QElapsedTimer clock;
        clock.start();
        QString state = mapState(id);
        while (state != u"IsViewable" && clock.elapsed() < 10000 && program.state() == QProcess::Running) {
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
    ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopOutbound"), QStringLiteral("mnuEditSO"),
                                       QStringLiteral("frmSOEntry"), QStringLiteral("cboClient")));
    focusOn(QStringLiteral("cboClient"));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ACME"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.focus() != u"cboClient"; });
    focusOn(QStringLiteral("cboOrder"));
    type(QStringLiteral("DEMO-PACK1"));
    key(QStringLiteral("Tab"));
    answerBoxes([](const Probe &p) { return p.enabled(QStringLiteral("cmdDespatchLabel")); });
    Probe p = probe();
    ASSERT_TRUE(p.enabled(QStringLiteral("cmdDespatchLabel"))) << "the picked order is loaded" << seen(p);
    click(p.control(QStringLiteral("cmdDespatchLabel")));
    // No printer here: the program offers the preview, and Return takes it.
    const QStringList boxes = answerBoxes([](const Probe &p) { return p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); });
    p = probe();
    ASSERT_TRUE(p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow"))) << boxes.join(u" | ").toStdString() << seen(p);
    p = waitFor([](const Probe &p) { return p.settled() && p.control(QStringLiteral("scrPages")).isValid(); }, 5000);
    const QRect page = p.control(QStringLiteral("scrPages"));
    ASSERT_TRUE(page.isValid()) << seen(p);
    QThread::msleep(300); // the page painted on the display
    const QImage shown = screenImage().copy(page);
    ASSERT_FALSE(shown.isNull()) << "the display's pixels cannot be read";
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 96;
    EXPECT_GT(dark, shown.width() * shown.height() / 200) << "the preview shows an empty page";
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (scripts/setup installs zbar-tools): the barcode is not decoded";
    const QString file = home.filePath(QStringLiteral("label.png"));
    ASSERT_TRUE(shown.save(file));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), file});
    zbar.waitForFinished(20000);
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed().toStdString(), "CODE-128:PKDEMO1")
        << "the screen is in " << file.toStdString();
}

// The truck manifest previewed with F11 opens in front of the main window,
// as the sales order's preview does.
TEST_F(RealInputWindowsDbTest, TheTruckManifestPreviewOpensInFront)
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
    key(QStringLiteral("F11"));
    p = waitFor([](const Probe &p) { return p.messageBox() || p.hasWindowOfClass(QStringLiteral("wms::ReportPreviewWindow")); });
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
}

} // namespace

// Every screen of the menu met with a real mouse and keyboard (Xvfb, openbox,
// xdotool; the fixture is RealInput.h), its boxes found through the kit as
// the program's probe names them (a key box, a number or date box): after
// Clear (F6), from a box the user clicked into (the last box, and the first
// number box), the keys typed at once land in a key box of the screen, an
// empty one or, when Clear keeps every key, one whose key they replace (a
// screen offering Clear names the box it is keyed by); every number box
// refuses letters typed into it; and every number or date box shown takes
// the first typing after it is entered as its whole value, entered by a
// click, and by Tab and then a click, on each page of its tabs (Clear from
// the last box of each page puts the cursor in a key box too) ("3", never
// "32" or "23"; one date, never "20 Dec 2021/12/202626"); and every code box
// shown (a box whose lookup lists its codes) takes a typed code as the key
// boxes do: found and named, or said and kept.
#include "RealInput.h"

#include <QDate>
#include <QHash>

#include <algorithm>

#include <iostream>

using namespace wms;
using namespace wms::test;

namespace {

class RealInputEveryScreenDbTest : public RealInputDbTest
{
protected:
    struct Option
    {
        QString top, entry;
    };

    // The menu's options as the program builds its menu bar from the menu
    // table for the demo supervisor: each top menu's options in order.
    // WMS_TEST_SLICE "i/n" (ctest runs the walk as n entries side by side):
    // the i-th (from 1) of n shares that take about as long, each option
    // dealt, longest first, to the share with the least time so far by the
    // time it took in this walk (kept in RealInputEveryScreenTimes.txt:
    // "walk option ms" lines, as WMS_INPUT_TIMING prints them; an option not
    // there counts as the middle of the others); all of them by hand.
    std::vector<Option> menuOptions(const QString &walk)
    {
        std::vector<Option> options;
        const auto rows = testDb->adminQuery(QStringLiteral(
            "select o.parent_name, o.option_name from menu_option o join menu_option t"
            " on t.product_code = o.product_code and t.option_name = o.parent_name and t.parent_name is null"
            " join user_group_menu g on g.product_code = o.product_code and g.option_name = o.option_name"
            " and g.grant_flag = 'Y' and g.groupid = (select user_group from user_profile where user_id = 'SUPER1')"
            " where o.product_code = 'WMS' and not o.is_menu order by t.seq, o.seq"));
        const QString slice = qEnvironmentVariable("WMS_TEST_SLICE");
        const int index = slice.section(u'/', 0, 0).toInt(), count = slice.section(u'/', 1, 1).toInt();
        const int n = rows ? rows->rowCount() : 0;
        std::vector<int> share(n, 0);
        if (count > 1) {
            const QHash<QString, qint64> times = optionTimes(walk);
            QList<qint64> known = times.values();
            std::sort(known.begin(), known.end());
            const qint64 middle = known.isEmpty() ? 1000 : known.at(known.size() / 2);
            std::vector<qint64> cost(n);
            std::vector<int> order(n);
            for (int r = 0; r < n; ++r) {
                cost[r] = times.value(rows->text(r, 1), middle);
                order[r] = r;
            }
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return cost[a] > cost[b]; });
            std::vector<qint64> load(count, 0);
            for (const int r : order) {
                const int least = int(std::min_element(load.begin(), load.end()) - load.begin());
                share[r] = least;
                load[least] += cost[r];
            }
        }
        for (int r = 0; r < n; ++r)
            if (count < 2 || share[r] == index - 1)
                options.push_back({rows->text(r, 0), rows->text(r, 1)});
        return options;
    }

    // The time each option took in a walk, in ms (RealInputEveryScreenTimes.txt).
    static QHash<QString, qint64> optionTimes(const QString &walk)
    {
        QHash<QString, qint64> times;
        QFile file(QStringLiteral(WMS_SOURCE_DIR "/tests/app/RealInputEveryScreenTimes.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return times;
        while (!file.atEnd()) {
            const QStringList f = QString::fromUtf8(file.readLine()).simplified().split(u' ');
            if (f.size() == 3 && f[0] == walk)
                times.insert(f[1], f[2].toLongLong());
        }
        return times;
    }

    // With WMS_INPUT_TIMING set, each option's time in the walk goes to the
    // error output ("option time <walk> <option> <ms>").
    struct OptionCost
    {
        OptionCost(const Option &o, const char *walk)
            : entry(o.entry)
            , walk(walk)
        {
            clock.start();
        }
        ~OptionCost()
        {
            if (qEnvironmentVariableIsSet("WMS_INPUT_TIMING"))
                std::fprintf(stderr, "option time %s %s %lld\n", walk, qPrintable(entry), qint64(clock.elapsed()));
        }
        QString entry;
        const char *walk;
        QElapsedTimer clock;
    };

    // Whether the walk opens every option (not a slice of them).
    static bool wholeMenu() { return qEnvironmentVariable("WMS_TEST_SLICE").section(u'/', 1, 1).toInt() < 2; }

    // Opens an option from the menu bar; the screen it opens, or empty when
    // it opens none (a report, an option said to be missing, a dialog,
    // closed with Escape).
    QString openOption(const Option &o)
    {
        const QString before = probe().screen();
        click(waitFor([&](const Probe &p) { return p.menu(o.top).isValid(); }).menu(o.top));
        click(waitFor([&](const Probe &p) { return p.menu(o.entry).isValid(); }).menu(o.entry));
        // Its messages answered, the program waits for the user: on the
        // screen, or in a dialog the option opened (closed with Escape).
        Probe p = answerBoxesUntilWaiting(15000);
        for (int i = 0; i < 3 && p.modal() != u"-"; ++i) {
            key(QStringLiteral("Escape"));
            p = answerBoxesUntilWaiting(5000);
        }
        if (p.screen() == u"-" || p.screen() == before)
            return {};
        return p.screen();
    }

    // Closes the screen in front as it offers it (F12, or a click on Return
    // where its toolbar names no keys), answering what it asks.
    void pressReturn()
    {
        const Probe p = probe();
        if (p.text(QStringLiteral("cmdBack")).contains(QLatin1String("F12")) || !p.control(QStringLiteral("cmdBack")).isValid())
            key(QStringLiteral("F12"));
        else
            click(p.control(QStringLiteral("cmdBack")));
    }
    void closeForm(const QString &form)
    {
        // What it asks answered, the program waits for the user: the screen
        // closed, or kept by the default button.
        const auto waitsAgain = [](const Probe &) { return true; };
        const auto open = [&](const Probe &p) { return !p.find(QStringLiteral("control"), form).isEmpty(); };
        pressReturn();
        answerBoxes(waitsAgain, 10000);
        Probe p = waitFor([&](const Probe &p) { return p.settled(); }, 5000);
        // A close the default button declined (changes kept): say Yes.
        for (int i = 0; i < 2 && open(p); ++i) {
            pressReturn();
            p = waitFor([](const Probe &p) { return p.messageBox() || p.settled(); }, 5000);
            if (p.messageBox())
                key(QStringLiteral("y"));
            answerBoxes(waitsAgain, 5000);
            p = waitFor([&](const Probe &p) { return p.settled(); }, 5000);
        }
        // Closed, not only out of front: the next screen's boxes are its own.
        EXPECT_FALSE(open(probe())) << form.toStdString() << " is still open";
    }

    // Clear as the screen offers it: F6, or a click on its button where the
    // screen's toolbar names no keys (Packing: a scanner's keys are its own).
    void pressClear()
    {
        const Probe p = probe();
        if (p.text(QStringLiteral("cmdClear")).contains(QLatin1String("F6")))
            key(QStringLiteral("F6"));
        else
            click(p.control(QStringLiteral("cmdClear")));
    }

    // Clicks a box and waits until it holds the focus; false when the click
    // went elsewhere (a list opened, a box said something).
    bool clickInto(const QString &box)
    {
        const QRect at = probe().control(box);
        if (!at.isValid())
            return false;
        click(at);
        // Once the program waits for the user, the focus is where the click
        // put it (or a dialog it opened waits).
        return answerBoxesUntilWaiting(5000).focus() == box;
    }

    // Whether a box's text is the value typed, whole: the number, or the date.
    static bool isWhole(const QString &shown, const QString &typed, bool date)
    {
        if (!date) {
            bool ok = false;
            const double value = QString(shown).remove(u',').trimmed().toDouble(&ok);
            return ok && value == typed.toDouble();
        }
        const QDate wanted = QDate::fromString(typed, QStringLiteral("dd/MM/yyyy"));
        const QString s = shown.trimmed();
        return s == typed || QDate::fromString(s, QStringLiteral("dd MMM yyyy")) == wanted;
    }

    // The tabs of a form's tab bars shown: (bar, index) of each.
    static std::vector<std::pair<QString, int>> tabsOf(const Probe &p, const QString &form)
    {
        std::vector<std::pair<QString, int>> tabs;
        for (const QString &line : p.lines) {
            const QStringList f = line.split(u'\t');
            if (f.value(0) == u"tab" && p.find(QStringLiteral("control"), f.value(1)).value(2) == form)
                tabs.emplace_back(f.value(1), f.value(2).toInt());
        }
        return tabs;
    }

    // Answers a message or closes a list left open (Escape), so the screen
    // is the user's again.
    void dismissModals()
    {
        Probe p = probe();
        for (int i = 0; i < 4 && p.modal() != u"-"; ++i) {
            key(p.messageBox() ? QStringLiteral("Return") : QStringLiteral("Escape"));
            p = waitFor([](const Probe &p) { return p.waitsForUser(); }, 3000);
        }
    }

    static bool showsDate(const QString &text)
    {
        const QString s = text.trimmed();
        return QDate::fromString(s, QStringLiteral("dd MMM yyyy")).isValid()
            || QDate::fromString(s, QStringLiteral("dd/MM/yyyy")).isValid();
    }
};

TEST_F(RealInputEveryScreenDbTest, KeysAfterClearLandInAKeyBoxAndNumberAndDateBoxesTakeTheFirstTypingWhole)
{
    programLocale = QStringLiteral("en_GB.UTF-8");
    const std::vector<Option> options = menuOptions(QStringLiteral("clear"));
    ASSERT_FALSE(options.empty());
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());

    // The lists whose rows are picked, not keyed: the locations of an aisle
    // (Locations, Locations Lite), the program's grids (Grid Titles), the
    // reports (Reports), the interfaces to run (Manual Interface, Export),
    // the containers at the gate (Container Yard Gate), the fleet's jobs and
    // the logs read by date (Message Center, Service Messages, Interface
    // Picks).
    const QStringList pickedLists = {
        QStringLiteral("mnuLocation"),     QStringLiteral("mnuLocationsLite"),  QStringLiteral("mnuGridTitle"),
        QStringLiteral("mnuRpt"),          QStringLiteral("mnuInterfaceManual"), QStringLiteral("mnuImport"), QStringLiteral("mnuExport"),
        QStringLiteral("mnuYardGate"),     QStringLiteral("mnuFleetJobManage"), QStringLiteral("mnuFleetJobQuery"),
        QStringLiteral("mnuMsgCenter"),    QStringLiteral("mnuQueryServiceMsg"), QStringLiteral("mnuQryIPick")};
    const QStringList textShowingDigits = {QStringLiteral("frmTransportOrder txtSrcPostCode"),
                                           QStringLiteral("frmTransportOrder txtDstPostCode"),
                                           QStringLiteral("frmEnhancement txtBuild")};
    QStringList wrong, cleared, entered, keyless;
    // WMS_FROM_ENTRY: from that option of the menu on (a run by hand).
    bool reached = qEnvironmentVariable("WMS_FROM_ENTRY").isEmpty();
    for (const Option &o : options) {
        reached = reached || o.entry == qEnvironmentVariable("WMS_FROM_ENTRY");
        if (!reached)
            continue;
        const OptionCost cost(o, "clear");
        SCOPED_TRACE(o.entry.toStdString());
        const QString form = openOption(o);
        if (form.isEmpty())
            continue;
        Probe p = probe();

        // Clear from a box the user is in: the keys typed next land in an
        // empty key box.
        const QStringList keys = p.controlsOfKind(form, QStringLiteral("key"));
        // A screen with a key opens with the cursor in a box to type in
        // (never on a button, after a box it said as it opened).
        if (!keys.isEmpty() && p.kind(p.focus()).isEmpty())
            wrong << QStringLiteral("%1 (%2): opens with the focus in %3, no box").arg(form, o.entry, p.focus());
        QStringList others = p.controlsOfKind(form, QStringLiteral("text")) + p.controlsOfKind(form, QStringLiteral("whole"));
        // A screen that offers Clear names the box the user keys it by (its
        // document's or master's key, or a list's first filter): Clear puts
        // the cursor there. A list whose row is picked, never typed, has no
        // key: Clear puts the cursor in its first box that takes typing.
        const bool list = pickedLists.contains(o.entry);
        if (keys.isEmpty() && p.enabled(QStringLiteral("cmdClear"))) {
            keyless << form;
            if (!list)
                wrong << QStringLiteral("%1 (%2): Clear offered, no key box shown").arg(form, o.entry);
            else if (!others.isEmpty() && clickInto(others.last())) {
                pressClear();
                answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
                p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                cleared << form + u' ' + others.last() + QStringLiteral(" -> ") + p.focus();
                if (p.kind(p.focus()).isEmpty())
                    wrong << QStringLiteral("%1 (%2): a list's Clear left the focus in %3, no box").arg(form, o.entry, p.focus());
            }
        } else if (list && !keys.isEmpty()) {
            wrong << QStringLiteral("%1 (%2): a list of the table shows a key box").arg(form, o.entry);
        }
        // Clear from the last box of a page that takes typing (the first page
        // as the screen opens, then each page shown by its tab).
        const auto clearFrom = [&](const QString &from) {
            p = probe();
            const QStringList keyBoxes = p.controlsOfKind(form, QStringLiteral("key"));
            if (keyBoxes.isEmpty() || !p.enabled(QStringLiteral("cmdClear")) || from.isEmpty())
                return;
            if (clickInto(from)) {
                pressClear();
                const QStringList asked = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
                // A Clear that asked and was declined (the default No) keeps
                // every key and the box the user is in, as the kit's rule says.
                p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                bool keptKeys = p.focus() == from && !asked.isEmpty();
                for (const QString &k : keyBoxes)
                    keptKeys = keptKeys && (!p.control(k).isValid() || !p.enabled(k) || !p.text(k).trimmed().isEmpty());
                if (keptKeys) {
                    cleared << form + u' ' + from + QStringLiteral(" -> ") + from + QStringLiteral(" (declined)");
                } else {
                    // A Clear that keeps every key (a list's warehouse and
                    // client) puts the cursor in a key box too, its key
                    // selected: the keys typed next replace it.
                    const QString shownBefore = p.kind(p.focus()) == u"key" ? p.text(p.focus()).trimmed() : QString();
                    type(QStringLiteral("ZQ9"));
                    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                    const QString landed = p.focus();
                    cleared << form + u' ' + from + QStringLiteral(" -> ") + landed;
                    if (p.kind(landed) != u"key" || p.text(landed).trimmed() != u"ZQ9")
                        wrong << QStringLiteral("%1: clicked into %2, F6 and ZQ9 typed: the focus in %3 (%4) reading \"%5\"")
                                     .arg(form, from, landed,
                                          p.kind(landed).isEmpty() ? QStringLiteral("no key box") : p.kind(landed),
                                          p.text(landed));
                    // Back as it was (emptied, or the key kept), so that
                    // leaving it loads nothing new.
                    key(QStringLiteral("ctrl+a"));
                    if (shownBefore.isEmpty())
                        key(QStringLiteral("BackSpace"));
                    else
                        type(shownBefore);
                    answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                }
            }
        };
        clearFrom(others.isEmpty() ? QString() : others.last());
        // And from the first number box shown (a count the user clicked into).
        for (const QString &box : p.controlsOfKind(form, QStringLiteral("whole"))) {
            const QString shown = probe().text(box).trimmed();
            if (!shown.isEmpty() && !showsDate(shown)) {
                if (others.isEmpty() || box != others.last())
                    clearFrom(box);
                break;
            }
        }

        // Every number or date box shown, on each page of the screen's tabs:
        // entered by a click, then by Tab and a click, the value typed is its
        // whole value.
        QStringList tried;
        const auto pages = tabsOf(probe(), form);
        for (int page = -1; page < int(pages.size()); ++page) {
            if (page >= 0) {
                const QRect tab = tabInView(pages[page].first, pages[page].second);
                if (!tab.isValid() || probe().screen() != form)
                    continue;
                click(tab);
                answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                // The page's own boxes (not shown on the first page): Clear
                // from its last one puts the cursor in a key box too.
                p = probe();
                QStringList pageBoxes = p.controlsOfKind(form, QStringLiteral("text")) + p.controlsOfKind(form, QStringLiteral("whole"));
                for (const QString &box : std::as_const(others))
                    pageBoxes.removeAll(box);
                // Warehouse Costs' calculator page keys its costs by a zone
                // chosen from its help (the box takes no typing): Clear
                // leaves the cursor where the user is.
                if (!pageBoxes.isEmpty() && p.screen() == form && form != u"frmWhseCosts") {
                    clearFrom(pageBoxes.last());
                    // Back to the page, as Clear may have shown another.
                    const QRect again = tabInView(pages[page].first, pages[page].second);
                    if (again.isValid() && probe().screen() == form) {
                        click(again);
                        answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                    }
                }
            }
            p = probe();
            for (const QString &box : p.controlsOfKind(form, QStringLiteral("whole"))) {
                if (tried.contains(box))
                    continue;
                tried << box;
                if (probe().kind(box) != u"whole" || !clickInto(box))
                    continue;
                // A number box shows a number; a blank one is a date box that may be blank.
                const QString shown = probe().text(box).trimmed();
                const bool date = shown.isEmpty() || showsDate(shown);
                const QString first = date ? QStringLiteral("20/12/2026") : QStringLiteral("2");
                const QString second = date ? QStringLiteral("21/12/2026") : QStringLiteral("3");
                type(first);
                p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                entered << form + u' ' + box;
                if (p.focus() == box && !isWhole(p.text(box), first, date))
                    wrong << QStringLiteral("%1 %2: clicked into, %3 typed reads \"%4\"").arg(form, box, first, p.text(box));
                // A number box takes only a number: letters typed after it are
                // refused (a box of text that shows digits is not one: a post
                // code, the program's build).
                if (!date && !textShowingDigits.contains(form + u' ' + box) && p.focus() == box
                    && isWhole(p.text(box), first, date)) {
                    type(QStringLiteral("AC"));
                    p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                    if (p.focus() == box && !isWhole(p.text(box), first, date))
                        wrong << QStringLiteral("%1 %2: a number box took letters: %3 and AC typed reads \"%4\"")
                                     .arg(form, box, first, p.text(box));
                }
                // Out with Shift+Tab and back with Tab, then a click into it.
                key(QStringLiteral("shift+Tab"));
                answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                key(QStringLiteral("Tab"));
                answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                if (p.focus() != box)
                    continue; // Tab goes elsewhere from the box before it
                click(p.control(box));
                answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                if (probe().focus() != box)
                    continue;
                type(second);
                p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
                if (p.focus() == box && !isWhole(p.text(box), second, date))
                    wrong << QStringLiteral("%1 %2: Tab into it, a click and %3 typed reads \"%4\"").arg(form, box, second, p.text(box));
            }
        }
        closeForm(form);
        ASSERT_TRUE(programRunning()) << form.toStdString();
    }
    EXPECT_FALSE(cleared.isEmpty()) << "no screen with a key box cleared";
    EXPECT_FALSE(entered.isEmpty()) << "no number or date box entered";
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    if (HasFailure() || qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << "cleared:\n" << cleared.join(u'\n').toStdString() << "\nentered:\n"
                  << entered.join(u'\n').toStdString() << "\nClear offered, no key box shown:\n"
                  << keyless.join(u'\n').toStdString() << std::endl;
}

// Every code box of every screen as the screen opens (the probe's "code"
// boxes: the kit makes each lookup box whose lookup lists the box's own
// codes one): an unknown code typed and Tab is said not found, stays in the
// box and keeps the focus there (what the lookup needs first, "Please specify
// client code", is said with the code kept and the focus going on to where
// the user can give it, and said once again, once, when its list is asked
// from the box with the code still in it); a code its lookup lists (the first row, chosen
// there once) typed and Tab is taken (not said), the focus moving on, and
// named as the choice named it where the box names its code beside it; the
// box then emptied and Tab leaves no name beside it.
TEST_F(RealInputEveryScreenDbTest, ACodeTypedIntoEveryCodeBoxIsFoundAndNamedOrSaidAndKept)
{
    // Lookup boxes that took any typed text silently.
    const QStringList mustBeCodeBoxes = {QStringLiteral("frmTransportOrder cboShipMode"),
                                         QStringLiteral("frmTransportOrder cboCurrency")};
    const QString unknown = QStringLiteral("ZQ9X");
    const std::vector<Option> options = menuOptions(QStringLiteral("code"));
    ASSERT_FALSE(options.empty());
    startProgram();
    ASSERT_NO_FATAL_FAILURE(signOn());

    QStringList wrong, found, known, aside, opened;
    bool reached = qEnvironmentVariable("WMS_FROM_ENTRY").isEmpty();
    for (const Option &o : options) {
        reached = reached || o.entry == qEnvironmentVariable("WMS_FROM_ENTRY");
        if (!reached)
            continue;
        const OptionCost cost(o, "code");
        SCOPED_TRACE(o.entry.toStdString());
        const QString form = openOption(o);
        if (form.isEmpty())
            continue;
        opened << form;
        for (const QString &box : probe().controlsOfKind(form, QStringLiteral("code"))) {
            const QString where = form + u' ' + box;
            found << where;
            dismissModals();
            Probe p = probe();
            if (p.screen() != form || p.kind(box) != u"code" || !clickInto(box))
                continue;

            // The unknown code: said, kept, the focus in its box.
            key(QStringLiteral("ctrl+a"));
            type(unknown);
            p = waitFor([](const Probe &p) { return p.waitsForUser() || p.messageBox(); }, 5000);
            if (p.messageBox() || p.text(box).trimmed() != unknown) {
                // A box that takes only some characters (a year's digits).
                dismissModals();
                continue;
            }
            key(QStringLiteral("Tab"));
            QStringList said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            p = waitFor([](const Probe &p) { return p.settled(); }, 5000);
            if (p.kind(box) != u"code") {
                // The lookup writes into another box, or offers a dialog of
                // its own: a text box, not a code box.
                aside << where;
                continue;
            }
            // What the lookup needs first (a client, a warehouse): the code
            // stays, and the focus is not held in the box, so the user can
            // reach the box the lookup asks for.
            const QString saidText = said.join(u'|');
            // One message for an unknown code: never the screen's and the kit's both.
            if (said.size() > 1)
                wrong << QStringLiteral("%1: %2 typed and Tab: said twice \"%3\"").arg(where, unknown, saidText);
            const bool needsFirst = !said.isEmpty() && !saidText.contains(QLatin1String("not found"));
            const bool focusHeld = p.focus() == box;
            if (said.isEmpty() || p.text(box).trimmed() != unknown || (!needsFirst && !focusHeld)
                || (saidText.contains(QLatin1String("Please specify")) && focusHeld)) {
                wrong << QStringLiteral("%1: %2 typed and Tab: said \"%3\", the box reads \"%4\", the focus in %5")
                             .arg(where, unknown, said.join(u'|'), p.text(box), p.focus());
                continue;
            }
            if (needsFirst && !focusHeld && !clickInto(box))
                continue;
            if (needsFirst) {
                // Its list asked from the box with the code still in it: the
                // need is said once, its message answered; the cursor the
                // refusal sends elsewhere does not leave the box and ask its
                // lookup again. The code stays.
                key(QStringLiteral("F2"));
                said = answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                p = probe();
                if (p.modal() == u"-" && (said.size() != 1 || p.text(box).trimmed() != unknown))
                    wrong << QStringLiteral("%1: %2 kept and its list asked (F2): said \"%3\", the box reads \"%4\"")
                                 .arg(where, unknown, said.join(u'|'), p.text(box));
                dismissModals();
                if (!clickInto(box))
                    continue;
            }

            // A code of its lookup, chosen there once (the first row).
            key(QStringLiteral("ctrl+a"));
            key(QStringLiteral("BackSpace"));
            key(QStringLiteral("F2"));
            // Its list, a message, or nothing opened: the program waits for the user.
            p = waitFor([](const Probe &p) {
                return (p.modal() != u"-" && p.control(QStringLiteral("cmdSelect")).isValid()) || p.messageBox()
                    || p.waitsForUser();
            }, 10000);
            if (p.messageBox() || p.modal() == u"-") {
                answerBoxes([](const Probe &p) { return p.settled(); }, 5000);
                continue; // the lookup needs another box first
            }
            key(QStringLiteral("Return"));
            answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            p = waitFor([](const Probe &p) { return p.settled(); }, 3000);
            for (int i = 0; i < 2 && p.modal() != u"-"; ++i) { // an empty list: nothing to choose
                key(QStringLiteral("Escape"));
                p = waitFor([](const Probe &p) { return p.settled(); }, 3000);
            }
            const QString code = p.text(box).trimmed();
            if (code.isEmpty() || p.screen() != form || !clickInto(box))
                continue;
            const QString nameBox = probe().nameBox(box);
            const QString name = nameBox == u"-" ? QString() : probe().text(nameBox);
            key(QStringLiteral("ctrl+a"));
            type(code);
            key(QStringLiteral("Tab"));
            said = answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
            p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != box; }, 5000);
            known << where + u' ' + code;
            // The screen's own steps after a choice may say what they find
            // (a query: "No records found"); the code itself is taken.
            if (!said.filter(QStringLiteral(" not found")).isEmpty() || p.text(box).trimmed() != code || p.focus() == box)
                wrong << QStringLiteral("%1: %2 (its lookup's) typed and Tab: said \"%3\", the box reads \"%4\", the focus in %5")
                             .arg(where, code, said.join(u'|'), p.text(box), p.focus());
            else if (nameBox != u"-" && p.text(nameBox) != name)
                wrong << QStringLiteral("%1: %2 typed names it \"%3\" in %4, chosen \"%5\"")
                             .arg(where, code, p.text(nameBox), nameBox, name);
            else if (nameBox != u"-" && !name.isEmpty() && clickInto(box)) {
                // Emptied and left: no name of the code before stays beside it.
                key(QStringLiteral("ctrl+a"));
                key(QStringLiteral("BackSpace"));
                key(QStringLiteral("Tab"));
                answerBoxes([](const Probe &p) { return p.settled(); }, 10000);
                p = waitFor([&](const Probe &p) { return p.settled() && p.focus() != box; }, 5000);
                if (p.screen() == form && p.text(box).trimmed().isEmpty() && !p.text(nameBox).trimmed().isEmpty())
                    wrong << QStringLiteral("%1: emptied and Tab, %2 still reads \"%3\"").arg(where, nameBox, p.text(nameBox));
            }
        }
        dismissModals();
        closeForm(form);
        ASSERT_TRUE(programRunning()) << form.toStdString();
    }
    for (const QString &box : mustBeCodeBoxes)
        EXPECT_TRUE(found.contains(box) || (!wholeMenu() && !opened.contains(box.section(u' ', 0, 0))))
            << box.toStdString() << " is a code box";
    EXPECT_FALSE(known.isEmpty()) << "no code of a lookup typed";
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
    if (HasFailure() || qEnvironmentVariableIsSet("WMS_SMOKE_VERBOSE"))
        std::cerr << "code boxes:\n" << found.join(u'\n').toStdString() << "\nknown codes typed:\n"
                  << known.join(u'\n').toStdString() << "\nfound no code boxes:\n" << aside.join(u'\n').toStdString()
                  << std::endl;
}

} // namespace

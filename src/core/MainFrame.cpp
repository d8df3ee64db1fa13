/*
 * Keeps the program's one main frame, reaches the screens in its MDI area, and holds the names and
 * captions of the toolbar buttons. The frame is registered with installMainFrame, and mainFrame
 * gives null until then. The screen calls ask mdiArea each time and answer null or empty when
 * there is none. Apart from these, enableKeepingFocus disables a widget and gives the focus back
 * when it is enabled again.
 */
#include "core/MainFrame.h"
#include "core/ToolbarCaptions.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace wms {

namespace {
MainFrame *g_frame = nullptr;
// By widget disabled: the control that held the focus in it, and where Qt
// moved the focus when it was disabled.
struct KeptFocus
{
    // These turn null when their widget is deleted, so an entry can outlast the controls it names.
    QPointer<QWidget> held, movedTo;
};
QHash<const QWidget *, KeptFocus> &keptFocus()
{
    static QHash<const QWidget *, KeptFocus> kept;
    return kept;
}
} // namespace

void enableKeepingFocus(QWidget *widget, bool enabled)
{
    if (!widget)
        return;
    if (!enabled) {
        QWidget *focus = QApplication::focusWidget();
        // Worked out before disabling, since Qt then moves the focus away. A widget already
        // disabled counts as not holding it, so a second disable leaves the first entry as it was.
        const bool holds = widget->isEnabled() && focus && (focus == widget || widget->isAncestorOf(focus));
        widget->setEnabled(false);
        if (holds)
            keptFocus().insert(widget, {focus, QApplication::focusWidget()});
        return;
    }
    widget->setEnabled(true);
    // Taken out, so one disable restores the focus at most once; without an entry both pointers
    // are null and nothing is restored.
    const KeptFocus kept = keptFocus().take(widget);
    QWidget *focus = QApplication::focusWidget();
    // The focus counts as untouched if it is nowhere, on the window itself or still where Qt put
    // it. If the user has since gone to another box, it stays there.
    const bool untouched = !focus || focus == widget->window() || focus == kept.movedTo;
    if (kept.held && untouched && kept.held->isVisible() && kept.held->isEnabled())
        kept.held->setFocus(Qt::OtherFocusReason);
}

MainFrame *mainFrame() { return g_frame; }

void installMainFrame(MainFrame *frame) { g_frame = frame; }

QSize MainFrame::clientAreaSize()
{
    QMdiArea *area = mdiArea();
    return area ? area->viewport()->size() : QSize();
}

QMdiSubWindow *MainFrame::addScreen(QWidget *screen)
{
    QMdiArea *area = mdiArea();
    return area && screen ? area->addSubWindow(screen) : nullptr;
}

QList<QWidget *> MainFrame::screens()
{
    QList<QWidget *> result;
    if (QMdiArea *area = mdiArea()) {
        // Creation order keeps the list steady while the user switches between screens.
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget())
                result.append(sub->widget());
    }
    return result;
}

QMdiSubWindow *MainFrame::screenWorkedIn()
{
    QMdiArea *area = mdiArea();
    // The current subwindow remains while another window of the program, such as a dialog, is
    // active; activeSubWindow, used by activeScreen, gives null then.
    return area ? area->currentSubWindow() : nullptr;
}

QWidget *MainFrame::activeScreen()
{
    QMdiArea *area = mdiArea();
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

const QString &MainFrame::toolbarLetters()
{
    // Each letter here has its case in buttonForLetter, so a change to one needs the other. Help
    // and Return have no letter.
    static const QString letters = QStringLiteral("CDEGOPSV");
    return letters;
}

QString MainFrame::buttonForLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'C': return QStringLiteral("cmdClear");
    case 'D': return QStringLiteral("cmdDelete");
    case 'E': return QStringLiteral("cmdEmail");
    case 'G': return QStringLiteral("cmdGet");
    case 'O': return QStringLiteral("cmdPostIt");
    case 'P': return QStringLiteral("cmdPrint");
    case 'S': return QStringLiteral("cmdSave");
    case 'V': return QStringLiteral("cmdPreview");
    default: return {};
    }
}

QString standardButtonCaption(const QString &name)
{
    // The " - F" before each key number is what showButtonsWithoutKeys cuts at, so a new caption
    // needs the same form.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("cmdClear"), QStringLiteral("Clear - F6")},
        {QStringLiteral("cmdDelete"), QStringLiteral("Delete - F9")},
        {QStringLiteral("cmdEmail"), QStringLiteral("Email - F4")},
        {QStringLiteral("cmdGet"), QStringLiteral("Find - F7")},
        {QStringLiteral("cmdPostIt"), QStringLiteral("PostIt - F5")},
        {QStringLiteral("cmdPrint"), QStringLiteral("Print - F10")},
        {QStringLiteral("cmdSave"), QStringLiteral("Save - F8")},
        {QStringLiteral("cmdPreview"), QStringLiteral("Preview - F11")},
        {QStringLiteral("cmdHelp"), QStringLiteral("Help - F1")},
        {QStringLiteral("cmdBack"), QStringLiteral("Return - F12")},
    };
    return captions.value(name);
}

void showButtonsWithoutKeys()
{
    MainFrame *frame = mainFrame();
    if (!frame)
        return;
    for (const QString &name : MainFrame::buttonNames()) {
        const QString caption = standardButtonCaption(name);
        // In "Clear - F6" the mark is found at 5, leaving "Clear". A name without a caption gives
        // -1, and its button is left alone.
        const qsizetype key = caption.indexOf(QLatin1String(" - F"));
        if (key > 0)
            frame->setButtonCaption(name, caption.left(key));
    }
}

const QStringList &MainFrame::buttonNames()
{
    // A button has to be listed here, as well as in the captions, for showButtonsWithoutKeys to
    // reach it.
    static const QStringList names = {
        QStringLiteral("cmdClear"), QStringLiteral("cmdDelete"), QStringLiteral("cmdEmail"),
        QStringLiteral("cmdGet"), QStringLiteral("cmdPostIt"), QStringLiteral("cmdPrint"),
        QStringLiteral("cmdSave"), QStringLiteral("cmdPreview"), QStringLiteral("cmdHelp"),
        QStringLiteral("cmdBack")};
    return names;
}

} // namespace wms

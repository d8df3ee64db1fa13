#include "core/MainFrame.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace wms {

namespace {
MainFrame *g_frame = nullptr;
} // namespace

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
        for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
            if (sub->widget())
                result.append(sub->widget());
    }
    return result;
}

QWidget *MainFrame::activeScreen()
{
    QMdiArea *area = mdiArea();
    QMdiSubWindow *sub = area ? area->activeSubWindow() : nullptr;
    return sub ? sub->widget() : nullptr;
}

const QString &MainFrame::toolbarLetters()
{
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

const QStringList &MainFrame::buttonNames()
{
    static const QStringList names = {
        QStringLiteral("cmdClear"), QStringLiteral("cmdDelete"), QStringLiteral("cmdEmail"),
        QStringLiteral("cmdGet"), QStringLiteral("cmdPostIt"), QStringLiteral("cmdPrint"),
        QStringLiteral("cmdSave"), QStringLiteral("cmdPreview"), QStringLiteral("cmdHelp"),
        QStringLiteral("cmdBack")};
    return names;
}

} // namespace wms

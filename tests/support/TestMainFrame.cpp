/*
 * Builds a main window for tests, with an MDI area for the screens, a toolbar of named buttons and
 * a status bar of five text panels. The constructor registers the window as the installed main
 * frame and the destructor withdraws it. The button methods look a button up by name in one shared
 * table, where an unknown name reads as disabled, hidden or empty and changes nothing when set.
 */
#include "support/TestMainFrame.h"

#include "core/ScreenFramework.h"
#include "core/ToolbarCaptions.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace wms::test {

TestMainFrame::TestMainFrame()
    : m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_area);
    auto *toolbar = addToolBar(QStringLiteral("Toolbar"));
    for (const QString &name : MainFrame::buttonNames()) {
        auto *b = new QToolButton(toolbar);
        b->setObjectName(name);
        b->setText(standardButtonCaption(name));
        toolbar->addWidget(b);
        m_buttons.insert(name, b);
        // cmdBack is handled by the frame itself; the other buttons pass their name on, captured
        // by value because the loop's reference does not outlive the click.
        if (name == QLatin1String("cmdBack"))
            QObject::connect(b, &QToolButton::clicked, this, [this] { returnToMenu(); });
        else
            QObject::connect(b, &QToolButton::clicked, this, [name] { runToolbarCommand(name); });
    }
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(this);
        statusBar()->addWidget(panel);
        m_panels.append(panel);
    }
    resize(1024, 768);
    // Comes last, so that the buttons and panels exist before other code can reach the frame.
    installMainFrame(this);
}

TestMainFrame::~TestMainFrame()
{
    // A frame installed since then stays in place.
    if (mainFrame() == this)
        installMainFrame(nullptr);
    // Screens close before the frame goes, as the program's main window does.
    m_area->closeAllSubWindows();
}

QString TestMainFrame::panelText(int panel) const
{
    // Panels count from 1: panel 5 is list index 4, while 0 and 6 give an empty text.
    return panel >= 1 && panel <= m_panels.size() ? m_panels.at(panel - 1)->text() : QString();
}

void TestMainFrame::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= m_panels.size())
        m_panels.at(panel - 1)->setText(text);
}

bool TestMainFrame::isButtonEnabled(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    // Leaves out the frame's own state, so a button still reads as enabled while
    // setFrameEnabled(false) holds; click() does nothing then.
    return b && b->isEnabledTo(const_cast<TestMainFrame *>(this));
}

void TestMainFrame::setButtonEnabled(const QString &name, bool enabled)
{
    if (QToolButton *b = m_buttons.value(name))
        b->setEnabled(enabled);
}

bool TestMainFrame::isButtonVisible(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    // Asks for the button's own hidden flag, as isVisible() would also be false while the frame is
    // not shown.
    return b && !b->isHidden();
}

void TestMainFrame::setButtonVisible(const QString &name, bool visible)
{
    if (QToolButton *b = m_buttons.value(name))
        b->setVisible(visible);
}

QString TestMainFrame::buttonCaption(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    return b ? b->text() : QString();
}

void TestMainFrame::setButtonCaption(const QString &name, const QString &caption)
{
    // An empty caption brings the standard one back.
    if (QToolButton *b = m_buttons.value(name))
        b->setText(caption.isEmpty() ? standardButtonCaption(name) : caption);
}

void TestMainFrame::pressButton(const QString &name)
{
    if (QToolButton *b = m_buttons.value(name); b && isButtonEnabled(name))
        b->click();
}

QString TestMainFrame::returnTag() const
{
    return Tag(m_buttons.value(QStringLiteral("cmdBack")));
}

void TestMainFrame::setReturnTag(const QString &tag)
{
    setTag(m_buttons.value(QStringLiteral("cmdBack")), tag);
}

void TestMainFrame::setFrameEnabled(bool enabled)
{
    // Counts each call that disables, even when the frame is disabled already; enabling leaves the
    // count alone.
    if (!enabled)
        ++m_timesDisabled;
    enableKeepingFocus(this, enabled);
}

QString TestMainFrame::enabledLetters() const
{
    QString letters;
    for (const QChar letter : MainFrame::toolbarLetters())
        if (isButtonEnabled(MainFrame::buttonForLetter(letter)))
            letters += letter;
    return letters;
}

void TestMainFrame::returnToMenu()
{
    // Works on a list taken beforehand, since closing can change the area's windows.
    const QList<QMdiSubWindow *> subs = m_area->subWindowList();
    for (QMdiSubWindow *sub : subs)
        if (sub->widget() != m_menuPage)
            sub->close();
}

} // namespace wms::test

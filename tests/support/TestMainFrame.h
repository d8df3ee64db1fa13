#pragma once

#include "core/MainFrame.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class QLabel;
class QToolButton;

namespace wms::test {

// A main window for screen tests: an MDI area, a toolbar of real buttons
// named as the program's (clicking one runs the active screen's command,
// Return closes every screen but the menu page) and a status bar of five
// panels. It installs itself as mainFrame() while it lives.
class TestMainFrame final : public QMainWindow, public MainFrame
{
public:
    TestMainFrame();
    ~TestMainFrame() override;

    QWidget *frameWindow() override { return this; }
    QMdiArea *mdiArea() override { return m_area; }

    QString panelText(int panel) const override;
    void setPanelText(int panel, const QString &text) override;

    bool isButtonEnabled(const QString &name) const override;
    void setButtonEnabled(const QString &name, bool enabled) override;
    bool isButtonVisible(const QString &name) const override;
    void setButtonVisible(const QString &name, bool visible) override;
    QString buttonCaption(const QString &name) const override;
    void setButtonCaption(const QString &name, const QString &caption) override;
    void pressButton(const QString &name) override;
    bool isToolbarVisible() const override { return m_toolbarVisible; }
    void setToolbarVisible(bool visible) override { m_toolbarVisible = visible; }

    QString returnTag() const override;
    void setReturnTag(const QString &tag) override;

    bool isFrameEnabled() const override { return isEnabled(); }
    void setFrameEnabled(bool enabled) override;

    QWidget *menuPage() const override { return m_menuPage; }
    void sendMenuPageBehind() override { ++m_menuPageSentBehind; }

    // For tests.
    QToolButton *button(const QString &name) const { return m_buttons.value(name); }
    void setMenuPage(QWidget *page) { m_menuPage = page; }
    int menuPageSentBehind() const { return m_menuPageSentBehind; }
    int timesDisabled() const { return m_timesDisabled; }
    // The letters of the enabled toolbar buttons, in toolbar order ("CDGS").
    QString enabledLetters() const;

private:
    void returnToMenu();

    QMdiArea *m_area;
    QHash<QString, QToolButton *> m_buttons;
    QList<QLabel *> m_panels;
    QWidget *m_menuPage = nullptr;
    bool m_toolbarVisible = true;
    int m_menuPageSentBehind = 0;
    int m_timesDisabled = 0;
};

} // namespace wms::test

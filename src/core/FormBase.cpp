#include "core/FormBase.h"

#include "core/ClickThrough.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/KeyBox.h"
#include "core/MainFrame.h"
#include "core/NumberBox.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/Executor.h"
#include "core/FormProtocol.h"
#include "core/Session.h"
#include "core/TypeAhead.h"
#include "core/UnsavedEdits.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace wms {

namespace {
// The form whose activation steps ran last: a form becoming active again
// after a message box is not activated twice.
QPointer<QWidget> g_lastActivated;

// Set on a form once it has been activated: opened.
constexpr const char *OpenedProperty = "wmsOpened";

} // namespace

struct FormBase::ToolbarState
{
    QHash<QString, std::pair<bool, bool>> buttons; // enabled, visible
    QString panel2;
    QString panel4;
    QString returnTag;
};

FormBase::FormBase(QWidget *self)
    : m_widget(self)
{
    keepClicksThroughFocusChecks();
    focusPagesShownByTheirTabs();
    showReadOnlyBoxesAsSuch();
    selectNumbersOnEntry();
    clicksLandWhereClicked();
    numberBoxesTakeNumbersOnly();
    buttonsAnswerEnter();
    showWrittenTextFromStart();
    keepsRecordEdits(self);
}

FormBase::~FormBase()
{
    delete m_savedToolbar;
}

QString FormBase::formName() const
{
    return formNameOf(m_widget);
}

void FormBase::setToolbarLetters(const QString &letters)
{
    // An empty but declared letter text still declares a toolbar (Help and Return only).
    m_letters = letters.isNull() ? QString(QLatin1String("")) : letters;
}

void FormBase::cmdHelp()
{
    Show_Help(formName(), m_widget);
}

bool FormBase::runCommand(const QString &command)
{
    using Command = void (FormBase::*)();
    static const QHash<QString, Command> commands = {
        {QStringLiteral("cmdSave"), &FormBase::cmdSave},       {QStringLiteral("cmdGet"), &FormBase::cmdGet},
        {QStringLiteral("cmdDelete"), &FormBase::cmdDelete},   {QStringLiteral("cmdClear"), &FormBase::cmdClear},
        {QStringLiteral("cmdPrint"), &FormBase::cmdPrint},     {QStringLiteral("cmdPreview"), &FormBase::cmdPreview},
        {QStringLiteral("cmdEmail"), &FormBase::cmdEmail},     {QStringLiteral("cmdPostIt"), &FormBase::cmdPostIt},
        {QStringLiteral("cmdHelp"), &FormBase::cmdHelp},
    };
    const auto it = commands.constFind(command);
    if (it == commands.constEnd())
        return false;
    // Clear may ask first (unsaved work) and the screen may close meanwhile.
    const QPointer<QWidget> form(m_widget);
    const bool clear = it.value() == &FormBase::cmdClear;
    if (!clear) {
        bool asked = false;
        // Get loads the record again, or another one, over what is typed.
        if (it.value() == &FormBase::cmdGet && !recordMayLoadOverEdits(m_widget, &asked))
            return true;
        if (!form)
            return true;
        // Find reads by what the boxes hold: a code typed and not taken is
        // found or said first.
        if (it.value() == &FormBase::cmdGet && (!form || !runEveryFindStartCheck(form)))
            return true;
        if (!form)
            return true;
        // (The screen's own question of the same words is not asked again.)
        const LosingAgreed agreed(asked);
        const ChangingAnswers answersBefore = changingAnswers();
        const int refusalsBefore = refusalsShown();
        (this->*it.value())();
        // A save the database took (its calls taken, none refused, nothing
        // said as a refusal): what the screen shows now is stored, nothing of
        // it an edit any more.
        if (it.value() == &FormBase::cmdSave && form) {
            const ChangingAnswers answersAfter = changingAnswers();
            if (answersAfter.taken > answersBefore.taken && answersAfter.refused == answersBefore.refused
                && refusalsShown() == refusalsBefore)
                shownFieldsSaved(form);
        }
        return true;
    }
    // Clear drops what the boxes hold: the focus it moves (its question, the
    // screen's own steps, the cursor placed in the key box) leaves no box,
    // so a code typed there is never checked or said again on the way out.
    // (A Clear run from inside another Clear's steps keeps the outer one's.)
    const bool outer = !m_clearing;
    m_clearing = true;
    bool asked = false;
    const bool mayDrop = editsMayDrop(m_widget, Losing::Cleared, &asked);
    if (mayDrop && form) {
        // (The screen's own question of the same words is not asked again.)
        const LosingAgreed agreed(asked);
        // Clear: the kit sees whether the screen's own Clear moved the focus.
        const QPointer<QWidget> focusBefore(QApplication::focusWidget());
        const int shownBefore = boxesShown();
        runEveryClearStartStep(form);
        if (!form)
            return true;
        const int declinedBefore = losingDeclinedCount();
        cmdClear();
        // (Whether the user declined the screen's own question: the kit's
        // Clear steps then drop nothing typed.)
        if (form)
            m_clearDeclined = losingDeclinedCount() != declinedBefore;
        if (form && runEveryClearStep(form))
            focusKeyBoxAfterClear(form, focusBefore, boxesShown() != shownBefore);
        if (form)
            m_clearDeclined = false;
    }
    if (form && outer)
        m_clearing = false;
    return true;
}

FormBase *FormBase::of(const QWidget *widget)
{
    for (QWidget *w = const_cast<QWidget *>(widget); w; w = w->parentWidget())
        if (auto *form = dynamic_cast<FormBase *>(w))
            return form;
    return nullptr;
}

int FormBase::Form_KeyUp(int keyCode)
{
    return keyCode;
}

void FormBase::Load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    // The keys typed while a screen opens wait for the cursor it opens with
    // (core/PageTabFocus.h, focusKeyBoxOnOpening): its load and first
    // activation let events run before that, with the main window disabled
    // and the focus still outside the screen, where they would be lost.
    // (A screen closed by its own load holds them no more.)
    if (!qobject_cast<QDialog *>(m_widget))
        holdKeysWhileScreenOpens(m_widget);
    // The main window takes no clicks while a form sets itself up.
    MainFrame *frame = mainFrame();
    const bool frameWasEnabled = frame && frame->isFrameEnabled();
    if (frameWasEnabled)
        frame->setFrameEnabled(false);
    Position_Form(m_widget, m_position, m_captionFromStatusBar);
    Apply_Form_Language(m_widget);
    // A box the load gives the focus to (Set_Focus_Safe; setFocus in a form
    // not loaded disabled inside the main window) is the screen's choice of
    // its opening focus.
    const QPointer<QWidget> focusChildBefore(m_widget->focusWidget());
    choosingOpeningFocus(m_widget, true);
    Form_Load();
    // The form may close itself while it loads (nothing to show).
    const QPointer<QWidget> form(m_widget);
    if (form)
        runEveryFormLoadedStep(form);
    if (form) {
        if (QWidget *chosen = form->focusWidget(); chosen && chosen != focusChildBefore.data())
            noteOpeningFocusChoice(chosen);
        choosingOpeningFocus(form, false);
    }
    m_openTime = QDateTime::currentDateTime();
    if (frameWasEnabled)
        frame->setFrameEnabled(true);
}

void FormBase::protocolShow()
{
    if (m_unloaded) {
        // A dialog shown again after it was closed: a new use.
        m_unloaded = false;
        m_openTime = QDateTime::currentDateTime();
    }
    Load();
}

void FormBase::protocolActivate()
{
    if (g_lastActivated == m_widget || m_unloading || m_unloaded)
        return;
    Load();
    g_lastActivated = m_widget;
    if (declaresToolbar()) {
        if (m_widget->isWindow())
            saveToolbar();
        Set_Toolbar(formName(), m_widget->windowTitle(), m_letters);
    }
    if (m_logsAccess)
        Log_Screen_Access(m_widget->windowTitle(), m_openTime, QDateTime());
    const bool opening = !m_widget->property(OpenedProperty).toBool();
    m_widget->setProperty(OpenedProperty, true);
    const QPointer<QWidget> form(m_widget);
    if (opening)
        choosingOpeningFocus(form, true);
    Form_Activate();
    if (opening && form)
        choosingOpeningFocus(form, false);
    // A screen just opened takes the keys typed next in its key box (a
    // dialog keeps its own opening focus).
    if (opening && form && !qobject_cast<QDialog *>(form.data()))
        focusKeyBoxOnOpening(form);

    else if (form && !qobject_cast<QDialog *>(form.data()))
        screenOpened(form);
}

bool FormBase::protocolClose()
{
    if (m_unloaded || m_unloading)
        return true;
    bool asked = false;
    const QPointer<QWidget> form(m_widget);
    if (!editsMayDrop(m_widget, Losing::Closed, &asked) || !form)
        return false;
    // (The screen's own question of the same words is not asked again.)
    const LosingAgreed agreed(asked);
    if (!Form_QueryUnload())
        return false;
    m_unloading = true;
    Form_Unload();
    if (m_logsAccess)
        Log_Screen_Access(m_widget->windowTitle(), m_openTime, QDateTime::currentDateTime());
    restoreToolbar();
    if (g_lastActivated == m_widget)
        g_lastActivated = nullptr;
    m_unloading = false;
    m_unloaded = true;
    return true;
}

// A dialog that declares its own toolbar hands the main window back to the
// screen under it as it found it.
void FormBase::saveToolbar()
{
    MainFrame *frame = mainFrame();
    if (!frame || m_savedToolbar)
        return;
    m_savedToolbar = new ToolbarState;
    for (const QString &name : MainFrame::buttonNames())
        m_savedToolbar->buttons.insert(name, {frame->isButtonEnabled(name), frame->isButtonVisible(name)});
    m_savedToolbar->panel2 = frame->panelText(2);
    m_savedToolbar->panel4 = frame->panelText(4);
    m_savedToolbar->returnTag = frame->returnTag();
}

void FormBase::restoreToolbar()
{
    MainFrame *frame = mainFrame();
    if (!m_savedToolbar)
        return;
    if (frame) {
        for (auto it = m_savedToolbar->buttons.cbegin(); it != m_savedToolbar->buttons.cend(); ++it) {
            frame->setButtonEnabled(it.key(), it.value().first);
            frame->setButtonVisible(it.key(), it.value().second);
        }
        frame->setPanelText(2, m_savedToolbar->panel2);
        frame->setPanelText(4, m_savedToolbar->panel4);
        frame->setReturnTag(m_savedToolbar->returnTag);
    }
    delete m_savedToolbar;
    m_savedToolbar = nullptr;
}

} // namespace wms

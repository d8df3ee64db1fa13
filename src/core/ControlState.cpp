#include "core/ControlState.h"
#include "core/FieldCaption.h"

#include "core/AppFilter.h"
#include "core/ScreenPage.h"

#include "core/FrameworkHelpers.h"
#include "core/TypeCodes.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTabBar>
#include <QTextBrowser>
#include <QAbstractItemView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace wms {

using namespace framework;

namespace {

const char *const kLockedProperty = "Locked";
const char *const kLookProperty = "wmsReadOnlyLook";
// The back colour of a box that takes no typing (readOnlyLookColour).
constexpr QPalette::ColorRole ReadOnlyLookRole = QPalette::NoRole;

void setBackColour(QWidget *control, QPalette::ColorRole source)
{
    const QColor colour = source == ReadOnlyLookRole ? readOnlyLookColour() : QApplication::palette().color(source);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        if (qobject_cast<QComboBox *>(control))
            palette.setColor(group, QPalette::Button, colour);
    }
    control->setPalette(palette);
    // An editable combo's text box paints its own background.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit()) {
        QPalette text = combo->lineEdit()->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            text.setColor(group, QPalette::Base, colour);
        combo->lineEdit()->setPalette(text);
    }
}

// The look of a box that takes no typing, whoever made it so (the kit, a
// lock, a screen calling setReadOnly): readOnlyLookColour, grey beside the
// window's background. The tool-tip cream it had before was read
// as a box to type in. A palette a screen set on purpose is left alone.
class ReadOnlyLook final : public QObject
{
public:
    static void install() { installAppFilterOnce<ReadOnlyLook>(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::Polish) && watched->isWidgetType())
            apply(static_cast<QWidget *>(watched));
        return false;
    }

public:
    using QObject::QObject;

private:
    static void apply(QWidget *box)
    {
        bool readOnly = false;
        if (!typingBoxState(box, &readOnly))
            return;
        // A combo's own line edit: the combo shows the look.
        QWidget *shown = box;
        if (auto *combo = qobject_cast<QComboBox *>(box->parentWidget()); combo && combo->lineEdit() == box)
            shown = combo;
        const bool ours = shown->property(kLookProperty).toBool();
        if (readOnly && (ours || !shown->testAttribute(Qt::WA_SetPalette))) {
            setBackColour(shown, ReadOnlyLookRole);
            shown->setProperty(kLookProperty, true);
        } else if (!readOnly && ours) {
            setBackColour(shown, QPalette::Base);
            shown->setProperty(kLookProperty, false);
        }
    }
};

// Locked combo, check and option boxes keep their value: the filter drops
// the mouse and the keys that would change it (Tab still moves on).
class LockFilter final : public QObject
{
public:
    static LockFilter *instance()
    {
        static LockFilter *filter = new LockFilter(qApp);
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->property(kLockedProperty).toBool())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            auto *press = static_cast<QKeyEvent *>(event);
            const int key = press->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
            sayWhenKeyBoxLocked(static_cast<QWidget *>(watched), press);
            return true;
        }
        default:
            return false;
        }
    }

private:
    using QObject::QObject;
};

// Writes corrected text back, keeping the caret where the user typed.
QLineEdit *editOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->isEditable())
        return combo->lineEdit();
    return nullptr;
}

// caret: where the caret belongs in the new text (-1 keeps the old position).
void writeCorrectedText(QWidget *control, const QString &text, int caret = -1)
{
    if (controlText(control) == text)
        return;
    QLineEdit *edit = editOf(control);
    if (!edit) {
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentText(text); // a list box takes only its own items
        else
            setControlText(control, text);
        return;
    }
    if (caret < 0)
        caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(std::min(caret, int(text.size())));
}

bool keyCharacterAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '_' || u == '(' || u == ')'
           || u == '-' || u == '/' || u == '&';
}

} // namespace

QColor readOnlyLookColour()
{
    // A shade darker than the window: the window's own colour is the
    // background the boxes stand on, and a box of that colour inside a
    // frame or group (a shade darker still) read as white, a box to type in.
    return QApplication::palette().color(QPalette::Window).darker(112);
}

bool typingBoxState(const QWidget *box, bool *readOnly)
{
    if (!box || qobject_cast<const QTextBrowser *>(box))
        return false; // a document viewer, not a box
    // The editor of a grid cell is a grid's, not a box of the screen.
    for (const QWidget *p = box->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p))
            return false;
    if (auto *line = qobject_cast<const QLineEdit *>(box)) {
        // A spin or date box shows its own state.
        if (qobject_cast<const QAbstractSpinBox *>(box->parentWidget()))
            return false;
        *readOnly = line->isReadOnly();
    } else if (auto *text = qobject_cast<const QTextEdit *>(box)) {
        *readOnly = text->isReadOnly();
    } else if (auto *plain = qobject_cast<const QPlainTextEdit *>(box)) {
        *readOnly = plain->isReadOnly();
    } else if (auto *spin = qobject_cast<const QAbstractSpinBox *>(box)) {
        *readOnly = spin->isReadOnly();
    } else if (auto *combo = qobject_cast<const QComboBox *>(box); combo && combo->lineEdit()) {
        *readOnly = combo->lineEdit()->isReadOnly() || combo->property(kLockedProperty).toBool();
    } else {
        return false;
    }
    return true;
}

void showReadOnlyBoxesAsSuch()
{
    ReadOnlyLook::install();
}

void Set_Control_Enabled(QWidget *control, bool enabled, int style)
{
    if (!control)
        return;
    // A disabled box takes no typing and looks so: the read-only look for
    // style 1 (never the cream of a box waiting to be filled), button
    // shadow otherwise.
    // A locked box enabled stays locked and keeps the read-only look (a
    // closed document's box enabled again by its line's rules, say).
    // A box read-only by a screen's own setReadOnly keeps the look too.
    bool readOnly = false;
    const bool noTyping = isControlLocked(control) || (typingBoxState(control, &readOnly) && readOnly);
    const QPalette::ColorRole open = noTyping ? ReadOnlyLookRole : QPalette::Base;
    setBackColour(control, enabled ? open : (style == 1 ? ReadOnlyLookRole : QPalette::Dark));
    control->setEnabled(enabled);
}

void Set_Control_Locked(QWidget *control, bool locked, int style)
{
    if (!control)
        return;
    control->setProperty(kLockedProperty, locked);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setReadOnly(locked);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->setReadOnly(locked);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setReadOnly(locked);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->setReadOnly(locked);
    else {
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            combo->lineEdit()->setReadOnly(locked);
        control->removeEventFilter(LockFilter::instance());
        if (locked)
            control->installEventFilter(LockFilter::instance());
    }
    setBackColour(control, !locked ? QPalette::Base : (style == 1 ? QPalette::Dark : ReadOnlyLookRole));
}

bool isControlLocked(const QWidget *control)
{
    return control && control->property(kLockedProperty).toBool();
}

bool letEventsRun(const QObject *needed)
{
    const QPointer<const QObject> kept(needed);
    QCoreApplication::processEvents();
    return !kept.isNull();
}

void letWindowsRepaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {

// A box left by a click: while its leaving steps run (the focus out it gets
// as the clicked widget takes the focus), the click's widget keeps the focus
// they would move on (a product's check sending the cursor to the quantity).
// The user clicked where the next typing goes; a grid line clicked loads. A
// move back into the box left (a refusal holding the user) is still made,
// and a message shown ends the click's claim (the focus went to it).
class ClickLandsWhereClicked final : public QObject
{
public:
    using QObject::QObject;

    static void install() { installAppFilterOnce<ClickLandsWhereClicked>(); }

    // Whether a move of the focus to `target` now would take it from the
    // widget a click is giving it to.
    static bool takesFromClick(const QWidget *target)
    {
        const ClickLandsWhereClicked *self = installedAppFilter<ClickLandsWhereClicked>();
        if (!self || !self->m_left || !self->m_clicked || !target)
            return false;
        if (QApplication::focusWidget() != self->m_clicked)
            return false;
        const QWidget *left = self->m_left;
        const bool backToLeft = target == left || target->isAncestorOf(left) || left->isAncestorOf(target)
            || target->focusProxy() == left || left->focusProxy() == target;
        const bool toClicked = target == self->m_clicked.data() || target->isAncestorOf(self->m_clicked)
            || target->focusProxy() == self->m_clicked.data();
        return !backToLeft && !toClicked;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && watched->isWidgetType()
                && QApplication::focusWidget() && QApplication::focusWidget() != watched) {
                m_left = static_cast<QWidget *>(watched);
                m_clicked = QApplication::focusWidget();
            }
            break;
        case QEvent::FocusIn:
            m_left.clear();
            m_clicked.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_left, m_clicked;
};

} // namespace

void clicksLandWhereClicked()
{
    ClickLandsWhereClicked::install();
}

bool Set_Focus_Safe(QWidget *control)
{
    QPointer<QWidget> target(control);
    // A box's leaving steps run as a click takes the focus elsewhere: the
    // click's widget keeps it, and no events are let run (the click's own
    // release would reach the widget before its press: a grid line pressed
    // would be highlighted, never clicked).
    if (ClickLandsWhereClicked::takesFromClick(target))
        return true;
    if (!letEventsRun(control) || !target)
        return false;
    // A box a screen opening puts the cursor in is its choice: the kit's
    // opening focus puts it there once the screen is shown (an MDI child
    // loads unshown and disabled).
    noteOpeningFocusChoice(target);
    QWidget *window = target->window();
    if (!target->isVisibleTo(window) || !target->isEnabledTo(window))
        return true;
    // The box it moves to takes typing as a replacement of what it shows; a
    // box that holds the focus already keeps what the user is typing.
    const auto focusSelecting = [](QWidget *box) {
        const bool moved = !box->hasFocus();
        box->setFocus(Qt::OtherFocusReason);
        if (moved)
            selectBoxText(box);
    };
    if (target->isEnabled()) {
        focusSelecting(target);
        return true;
    }
    // Only the window is disabled (a form still loading): focus once it is enabled again.
    QTimer::singleShot(0, target, [target, focusSelecting] {
        if (target && target->isEnabled() && target->isVisibleTo(target->window()))
            focusSelecting(target);
    });
    return true;
}

bool showPageOfBox(QWidget *box)
{
    const QPointer<QWidget> held(box);
    if (!held)
        return false;
    const QPointer<QWidget> window = held->window();
    const auto shown = [&] { return held && window && held->isVisibleTo(window); };
    if (shown())
        return true;
    // The screens show a page's frame when its tab becomes current: try the
    // tabs of the box's own screen (or dialog) shown, never another screen's,
    // and put a strip back when none of its tabs shows the box.
    QWidget *screen = held;
    while (screen->parentWidget() && !screen->isWindow() && !qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        screen = screen->parentWidget();
    const QList<QTabBar *> strips = screen->findChildren<QTabBar *>();
    QList<QPointer<QTabBar>> heldStrips(strips.begin(), strips.end());
    // A screen of pages names the tab of the page that holds the box: that
    // one tab is chosen, no other page's tab runs.
    for (ScreenPage *page : screen->findChildren<ScreenPage *>()) {
        QWidget *frame = page->frame();
        if (!frame || !frame->isAncestorOf(held))
            continue;
        for (const QPointer<QTabBar> &strip : heldStrips) {
            const int index = strip ? tabIndexOfKey(strip, page->key()) : -1;
            if (index < 0 || !strip->isEnabled() || !strip->isTabEnabled(index))
                continue;
            strip->setCurrentIndex(index);
            if (shown())
                return true;
        }
    }
    // Else each tab is tried in turn.
    for (const QPointer<QTabBar> &strip : heldStrips) {
        if (!strip || !window || !strip->isVisibleTo(window) || !strip->isEnabled())
            continue;
        const int before = strip->currentIndex();
        for (int i = 0; strip && i < strip->count(); ++i) {
            if (i == before || !strip->isTabEnabled(i) || !strip->isTabVisible(i))
                continue;
            strip->setCurrentIndex(i);
            if (shown())
                return true;
        }
        if (strip && strip->currentIndex() != before)
            strip->setCurrentIndex(before);
    }
    return shown();
}

namespace {
void focusRefusedBox(const QPointer<QWidget> &box)
{
    if (!box)
        return;
    showPageOfBox(box);
    if (box)
        Set_Focus_Safe(box);
}
} // namespace

void refuseAt(QWidget *box, const QString &text, int icon)
{
    const QPointer<QWidget> held(box);
    titledBox(text, icon);
    focusRefusedBox(held);
}

void refuseAt(QWidget *box, const QString &prompt, const QString &detail, int style)
{
    const QPointer<QWidget> held(box);
    Show_Message(prompt, detail, style);
    focusRefusedBox(held);
}

void Validate_Key_Field(QWidget *control, int maxLength)
{
    if (!control)
        return;
    const int limit = maxLength == 0 ? Program().Key_Field_Length : maxLength;
    const QString text = controlText(control);
    QLineEdit *edit = editOf(control);
    const int oldCaret = edit ? edit->cursorPosition() : int(text.size());

    // Measure and cut the trimmed text, so blanks around the key never eat its length;
    // blanks typed at the end stay while the text is within the limit.
    QString kept = text;
    int caret = oldCaret;
    bool cut = false;
    if (limit >= 0 && text.trimmed().size() > limit) {
        int lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        kept = text.trimmed().left(limit);
        caret = std::clamp(oldCaret - lead, 0, int(kept.size()));
        cut = true;
    }
    if (!isBaseLanguage() && !cut)
        return;
    kept = kept.toUpper();

    // Every refused character goes in one pass, with one message for the change.
    bool refused = false;
    if (isBaseLanguage()) {
        QString clean;
        clean.reserve(kept.size());
        int newCaret = caret;
        for (int i = 0; i < kept.size(); ++i) {
            if (keyCharacterAllowed(kept.at(i)))
                clean.append(kept.at(i));
            else {
                refused = true;
                if (i < caret)
                    --newCaret;
            }
        }
        kept = clean;
        caret = newCaret;
    }
    const QString lengthText = QStringLiteral("Error! String length limited to %1 characters max.").arg(limit);
    const QString charText =
        QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed for Key field.");
    writeCorrectedText(control, kept, caret);
    if (cut && refused)
        Messages().showBox(Msg::Critical, Program().App_Title, lengthText + QStringLiteral("\n") + charText);
    else if (cut)
        Messages().showBox(Msg::Critical, Program().App_Title, lengthText);
    else if (refused)
        Messages().showBox(Msg::Exclamation, Program().App_Title, charText);
}

bool Validate_Date_Text(const QString &text)
{
    if (text.trimmed().isEmpty() || boxDate(text).isValid())
        return true;
    Show_Message(QStringLiteral("Specified Date INVALD"), QStringLiteral("Please rectify."), Msg::Critical);
    return false;
}

// ---- moved into the lowest layer of the kit (core/ControlState.h) ----------

namespace {

constexpr const char *KeyBoxProperty = "wmsKeyBox";
constexpr const char *ChoosingOpeningFocusProperty = "wmsChoosingOpeningFocus";
constexpr const char *OpeningFocusChoiceProperty = "wmsOpeningFocusChoice";

// The line edit of a text box or an editable combo.
QLineEdit *lineEditOfBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line;
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->lineEdit();
    return nullptr;
}

} // namespace

int tabIndexOfKey(const QTabBar *tabs, const QString &key)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void selectBoxText(QWidget *box)
{
    if (QLineEdit *line = lineEditOfBox(box); line && !line->isReadOnly())
        line->selectAll();
}

void noteKeyBox(QWidget *box)
{
    if (box)
        box->setProperty(KeyBoxProperty, true);
}

bool isKeyBox(const QWidget *box)
{
    return box && box->property(KeyBoxProperty).toBool();
}

QString lockedKeyBoxMessage(const QWidget *box)
{
    return QStringLiteral("%1 %2 stays while its document is shown. Press Clear - F6 first, then type another.")
        .arg(fieldCaption(box), controlText(box).trimmed());
}

void sayWhenKeyBoxLocked(QWidget *box, const QKeyEvent *press)
{
    if (!isKeyBox(box) || !press || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    const QString text = press->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return;
    Show_Message(lockedKeyBoxMessage(box), {}, Msg::Exclamation);
}

void choosingOpeningFocus(QWidget *form, bool choosing)
{
    if (form)
        form->setProperty(ChoosingOpeningFocusProperty, choosing);
}

void noteOpeningFocusChoice(QWidget *control)
{
    if (!control)
        return;
    for (QWidget *w = control->parentWidget(); w; w = w->parentWidget()) {
        if (w->property(ChoosingOpeningFocusProperty).toBool()) {
            // The last box chosen is the choice.
            for (QWidget *box : w->findChildren<QWidget *>())
                if (box != control && box->property(OpeningFocusChoiceProperty).toBool())
                    box->setProperty(OpeningFocusChoiceProperty, false);
            control->setProperty(OpeningFocusChoiceProperty, true);
            return;
        }
    }
}

bool isOpeningFocusChoice(const QWidget *control)
{
    return control && control->property(OpeningFocusChoiceProperty).toBool();
}

} // namespace wms

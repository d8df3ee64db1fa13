/*
 * Carries the screen protocol as free functions over plain QWidget pointers: opening, placing,
 * restricting, translating and closing forms, driving the toolbar, guarding fields, and finding
 * forms already open. Open_Screen is the main path: it reuses an open instance or creates one
 * through the ScreenRegistry, fills the status-bar panel and the tag, runs Load, and shows the
 * form last. Handle_Function_Key and runToolbarCommand meet in callFormCommand, with activeForm
 * choosing the target. Shared state lives in Program(), Current_Login() and the main frame, while
 * tags and locks travel as properties on the objects themselves.
 */
#include "core/TypeCodes.h"
#include "core/ScreenFramework.h"

#include "core/ControlText.h"

#include "core/Config.h"
#include "core/Dialog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/Screen.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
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
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QVariant>

namespace wms {

namespace {

// Both names go through QObject::setProperty, which makes a dynamic property where the class
// declares none, so widgets of different kinds can carry a tag or a lock without a common base.
const char *const kTagProperty = "Tag";
const char *const kLockedProperty = "Locked";

// Joins a command text. Nothing is put between the procedure and the first literal, so the name
// must bring its own trailing blank, and the literals go in as they stand, so callers pass values
// through SQL_Value first. "menu_option_get " with x and y gives "menu_option_get x, y".
QString call(const QString &procedure, std::initializer_list<QString> literals)
{
    QString text = procedure;
    bool first = true;
    for (const QString &literal : literals) {
        if (!first)
            text += QLatin1String(", ");
        text += literal;
        first = false;
    }
    return text;
}

// No login or a blank language counts as the base language, so nothing is translated before a user
// is known.
bool isBaseLanguage()
{
    const QString language = Current_Login() ? Current_Login()->User_Language.trimmed() : QString();
    return language.isEmpty() || language.compare(QLatin1String("VANTREL"), Qt::CaseInsensitive) == 0;
}

// Callers read Current_Login() without a further null check once this returns true, so the session
// test must stay part of it.
bool userSignedOn()
{
    const SessionData *session = Current_Login();
    return session && session->Signed_On && !session->User_ID.isEmpty();
}

// Looks at the direct parent only: a widget nested deeper gives nullptr, and the callers then
// treat the form as one outside the MDI area.
QMdiSubWindow *subWindowOf(QWidget *form)
{
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

// Centres (or corners) the form inside the main window's client area; the
// geometry part of Position_Form, also used by Resize_Form.
void placeForm(QWidget *form, const QString &position)
{
    // The word is matched without regard to case; one that is not listed here leaves the form
    // where it stands.
    const QString where = position.toUpper();
    const bool centre = where == QLatin1String("CENTRE");
    const bool corner = where == QLatin1String("LEFT") || where == QLatin1String("CORNER");
    if (!centre && !corner)
        return;
    MainFrame *frame = Main_Frame();
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        // Without a main frame the child window's own parent gives the area to centre in.
        const QSize area = frame ? frame->clientAreaSize() : sub->parentWidget()->size();
        if (corner) {
            sub->move(0, 0);
            return;
        }
        // Held at 0 so that a child larger than the area keeps its top left corner in view: an
        // area 800 wide and a child 1000 wide would give -100.
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        return;
    }
    if (!form->isWindow() || !frame || !frame->mdiArea())
        return;
    // A dialog or a top-level screen: over the main window's client area.
    QWidget *viewport = frame->mdiArea()->viewport();
    // A top-level window is moved in screen coordinates, so the viewport's corner has to be mapped
    // to them first.
    const QRect area(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    // Without WA_Resized no explicit size has been set yet; the form takes the size of its
    // contents first, or the centring would work from a meaningless one.
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    const QSize size = form->frameGeometry().size().expandedTo(form->size());
    if (corner)
        form->move(area.topLeft());
    else
        form->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

// Writes the application's colour for the source role into the control's Base role, in all three
// groups, so the colour also holds while the control is disabled. Combo boxes get it as Button
// too, since a list that cannot be edited may be painted with that role.
void setBackColour(QWidget *control, QPalette::ColorRole source)
{
    const QColor colour = QApplication::palette().color(source);
    QPalette palette = control->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        if (qobject_cast<QComboBox *>(control))
            palette.setColor(group, QPalette::Button, colour);
    }
    control->setPalette(palette);
}

// Locked combo, check and option boxes keep their value: the filter drops
// the mouse and the keys that would change it (Tab still moves on).
class LockFilter final : public QObject
{
public:
    // One filter serves all locked controls, so removing it from a control needs no record of
    // which filter was installed. It is made on first use with qApp as parent, so the application
    // object must exist by then.
    static LockFilter *instance()
    {
        static LockFilter *filter = new LockFilter(qApp);
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The property decides at each event, so a control whose lock property is cleared passes
        // its events on even while the filter is still installed.
        if (!watched->property(kLockedProperty).toBool())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
            // Returning true ends the event here. The wheel is among these because it would step a
            // combo box without a click.
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // A dropped key reaches neither the control nor, as an ignored key would, its parents.
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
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
    // Finds the line edit that owns the caret: the control itself or the inner edit of an editable
    // combo. nullptr means there is no caret to keep, and both callers handle that case.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit;
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->isEditable())
        return combo->lineEdit();
    return nullptr;
}

// caret: where the caret belongs in the new text (-1 keeps the old position).
void writeCorrectedText(QWidget *control, const QString &text, int caret = -1)
{
    // Text that is already right is not written, so no change signal follows; a change handler
    // that validates its own field therefore settles after one correction.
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
    // Has to be read before setText, which moves the caret to the end of the new text.
    if (caret < 0)
        caret = edit->cursorPosition();
    edit->setText(text);
    edit->setCursorPosition(std::min(caret, int(text.size())));
}

// Lower case and accented letters are refused as well, so the caller must turn the text to upper
// case before asking.
bool keyCharacterAllowed(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ' || u == '_' || u == '(' || u == ')'
           || u == '-' || u == '/' || u == '&';
}

// Tries the formats in order and takes the first that fits, so the configured format settles which
// part is the day. "3/4/2024" is 4 March if that format is M/d/yyyy, but 3 April if the text gets
// as far as d/M/yyyy. An invalid date comes back when nothing fits.
QDate readDate(const QString &text)
{
    const QString t = text.trimmed();
    QStringList formats = {Program().Short_Date_Format, QLocale::system().dateFormat(QLocale::ShortFormat),
                           QStringLiteral("yyyy-MM-dd"), QStringLiteral("d/M/yyyy"), QStringLiteral("d-M-yyyy"),
                           QStringLiteral("d.M.yyyy"), QStringLiteral("d/M/yy"), QStringLiteral("d MMM yyyy"),
                           QStringLiteral("d-MMM-yyyy"), QStringLiteral("d MMMM yyyy"), QStringLiteral("yyyyMMdd")};
    for (const QString &format : formats) {
        if (format.isEmpty())
            continue;
        QDate date = QDate::fromString(t, format);
        // The second try reads month names in the system's language, which QDate::fromString does
        // not know.
        if (!date.isValid())
            date = QLocale::system().toDate(t, format);
        if (date.isValid())
            return date;
    }
    return {};
}

QString helpNotAvailable(const QString &subject)
{
    return QStringLiteral("Requested Help Subject is not available.\n\n"
                          "Please ask your system supplier for its availability.\n\n"
                          "Quoting Reference: 'HELP - %1'")
        .arg(subject);
}

} // namespace

// ---- Tag -----------------------------------------------------------------

QString Tag(const QObject *object)
{
    // A null object and an object without a tag both give the empty text, so callers can compare
    // the result directly.
    return object ? object->property(kTagProperty).toString() : QString();
}

void setTag(QObject *object, const QString &tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

// ---- screen protocol -------------------------------------------------------

void Position_Form(QWidget *form, const QString &position, bool captionFromStatusBar)
{
    if (!form)
        return;
    MainFrame *frame = Main_Frame();
    // Panel 2 must hold the description before this runs; Open_Screen fills it before it calls
    // Load.
    if (captionFromStatusBar && frame)
        form->setWindowTitle(frame->panelText(2));
    placeForm(form, position);
    // Placing a form also triggers its field-access query; the message form is placed without one.
    if (form->objectName() != QLatin1String("frmMessage"))
        Apply_Field_Access(form);
}

void Apply_Field_Access(QWidget *form)
{
    // The sign-on test has to come before the query, which reads User_Group straight from the
    // login.
    if (!form || !Program().Field_Access_Enabled || !userSignedOn())
        return;
    FormBase *base = dynamic_cast<FormBase *>(form);
    const QString formName = base ? base->formName() : form->objectName();
    const auto rows = ExecuteSQL(call(QStringLiteral("user_group_field_access_control_get "),
                                      {SQL_Value(Current_Login()->User_Group, TypeCode::C),
                                       SQL_Value(formName, TypeCode::C)}));
    // No rows: this form simply has no restrictions (the rules stay on for
    // every other form).
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // Anything but an exact "Y" disables the control, a Null included, since it reads as empty
        // text. A "Y" row does not enable anything, so a control the form disabled itself stays
        // that way.
        if (rows->text(r, u"enable") != QLatin1String("Y"))
            Enable_Named_Control(form, rows->text(r, u"vb_control").trimmed(), false);
    }
}

// Acts on the first match and ignores case; a name that matches nothing is passed over silently.
// Widgets are searched before actions, so a widget wins when both carry the name.
void Enable_Named_Control(QWidget *form, const QString &controlName, bool enabled)
{
    if (!form || controlName.isEmpty())
        return;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w->objectName().compare(controlName, Qt::CaseInsensitive) == 0) {
            Set_Control_Enabled(w, enabled, 1);
            return;
        }
    }
    // Actions are not widgets, so the search above cannot find menu or toolbar entries.
    const QList<QAction *> actions = form->findChildren<QAction *>();
    for (QAction *a : actions) {
        if (a->objectName().compare(controlName, Qt::CaseInsensitive) == 0) {
            a->setEnabled(enabled);
            return;
        }
    }
}

void Apply_Form_Language(QWidget *form)
{
    if (!form)
        return;
    // The base language does not end the function here, because date pickers need their display
    // format in that language too.
    const bool base = isBaseLanguage();
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Date pickers show the short date; a screen wanting a time switches back.
        if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
            // QTimeEdit derives from QDateTimeEdit and so passes the cast above; this test keeps a
            // time box from being given a date format.
            if (!qobject_cast<QTimeEdit *>(w))
                date->setDisplayFormat(Program().Short_Date_Format);
            continue;
        }
        if (base)
            continue;
        // Captions only: texts a user typed into boxes are never translated.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Captions are replaced in place, so calling the function twice on one form hands
            // Translate its own earlier result.
            if (!button->text().isEmpty())
                button->setText(Translate(button->text()));
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().isEmpty())
                label->setText(Translate(label->text()));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (!group->title().isEmpty())
                group->setTitle(Translate(group->title()));
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            // Tab widgets hold a tab bar: translating through it reaches both.
            for (int i = 0; i < tabs->count(); ++i)
                tabs->setTabText(i, Translate(tabs->tabText(i)));
        }
    }
    if (base)
        return;
    const QList<QAction *> actions = form->findChildren<QAction *>();
    for (QAction *a : actions) {
        if (!a->isSeparator() && !a->text().isEmpty() && a->text() != QLatin1String("-"))
            a->setText(Translate(a->text()));
    }
}

// Replaces the previous form's toolbar as a whole: each known letter is either offered or switched
// off, so letters left out by the caller end up disabled. The match respects case, so "e" does not
// offer the button of "E".
void Set_Toolbar(const QString &formName, const QString &caption, const QString &letters)
{
    MainFrame *frame = Main_Frame();
    if (!frame)
        return;
    frame->setReturnTag(formName);
    frame->setPanelText(2, caption);
    frame->setPanelText(4, formName);
    for (const QChar letter : MainFrame::toolbarLetters()) {
        const QString button = MainFrame::buttonForLetter(letter);
        const bool offered = letters.contains(letter, Qt::CaseSensitive);
        frame->setButtonEnabled(button, offered);
        // This button disappears when it is not offered; the others stay in place and are merely
        // disabled.
        if (letter == u'E')
            frame->setButtonVisible(button, offered);
    }
    frame->sendMenuPageBehind();
}

// Returns 0 when the key is used up and the key code itself when it is not for the framework; F3,
// for example, comes back unchanged. A command key whose button is disabled still returns 0, so it
// is not passed on.
int Handle_Function_Key(int keyCode)
{
    static const QHash<int, QString> commands = {
        {Qt::Key_F1, QStringLiteral("cmdHelp")},     {Qt::Key_F4, QStringLiteral("cmdEmail")},
        {Qt::Key_F5, QStringLiteral("cmdPostIt")},   {Qt::Key_F6, QStringLiteral("cmdClear")},
        {Qt::Key_F7, QStringLiteral("cmdGet")},      {Qt::Key_F8, QStringLiteral("cmdSave")},
        {Qt::Key_F9, QStringLiteral("cmdDelete")},   {Qt::Key_F10, QStringLiteral("cmdPrint")},
        {Qt::Key_F11, QStringLiteral("cmdPreview")},
    };
    const bool command = commands.contains(keyCode);
    if (!command && keyCode != Qt::Key_F2 && keyCode != Qt::Key_F12)
        return keyCode;
    QWidget *form = activeForm();
    if (!form)
        return 0; // the main window itself is in front
    MainFrame *frame = Main_Frame();
    if (command) {
        const QString name = commands.value(keyCode);
        // The button's state decides, which ties the keys to the letters the form declared through
        // Set_Toolbar. Without a main frame the command keys do nothing.
        if (frame && frame->isButtonEnabled(name))
            callFormCommand(form, name);
    } else if (keyCode == Qt::Key_F2) {
        if (auto *combo = qobject_cast<QComboBox *>(QApplication::focusWidget()))
            combo->showPopup();
    } else if (frame && frame->isButtonEnabled(QStringLiteral("cmdBack"))) {
        frame->pressButton(QStringLiteral("cmdBack"));
    }
    return 0;
}

// A width or height of 0 means different things by kind of form. An MDI child takes the area's
// full extent in that direction; a top-level form keeps its present one, or fits its contents when
// both are 0.
void Resize_Form(QWidget *form, int width, int height)
{
    if (!form)
        return;
    MainFrame *frame = Main_Frame();
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        const QSize area = frame ? frame->clientAreaSize() : sub->parentWidget()->size();
        const QSize wanted(width > 0 ? width : area.width(), height > 0 ? height : area.height());
        // In an area of 1000x700, a call with 600 and 0 asks for 600x700; if the child's minimum
        // hint is 640 wide it becomes 640x700.
        sub->resize(wanted.expandedTo(sub->minimumSizeHint()));
        // Comes after the resize, since centring works from the window's current size.
        placeForm(form, QStringLiteral("CENTRE"));
        sub->raise();
        return;
    }
    if (width > 0 || height > 0)
        form->resize(width > 0 ? width : form->width(), height > 0 ? height : form->height());
    else
        form->adjustSize();
    placeForm(form, QStringLiteral("CENTRE"));
    form->raise();
}

// Sizes arrive in twips and set minimums, so a layout may still make the control larger. A zero or
// negative value leaves that property alone.
void Resize_Control(QWidget *control, int widthTwips, int heightTwips, int fontSize)
{
    if (!control)
        return;
    if (widthTwips > 0)
        control->setMinimumWidth(FlexGrid::twipsToPixels(widthTwips));
    // Combo boxes keep their own height whatever the caller asks for.
    if (heightTwips > 0 && !qobject_cast<QComboBox *>(control))
        control->setMinimumHeight(FlexGrid::twipsToPixels(heightTwips));
    if (fontSize > 0) {
        QFont font = control->font();
        font.setPointSize(fontSize);
        control->setFont(font);
    }
}

void Close_Screen(QWidget *form)
{
    if (!form)
        return;
    // Already on its way out (called from its own unload steps).
    if (FormBase *base = dynamic_cast<FormBase *>(form); base && base->isUnloading())
        return;
    // Closing the child window also closes the widget inside it, so a Screen can still refuse
    // through its closeEvent.
    if (QMdiSubWindow *sub = subWindowOf(form))
        sub->close();
    else
        form->close();
}

void Log_Screen_Access(const QString &caption, const QString &startTime, const QString &endTime)
{
    // Nothing is recorded before sign-on; the test also covers the login read below.
    if (!userSignedOn())
        return;
    const QString &c = TypeCode::C;
    // The values carry no names, so their order matters: the caption is the first parameter here
    // but goes last in the command.
    Execute_Command(call(QStringLiteral("user_login_history_update "),
                         {SQL_Value(Current_Login()->User_ID, c), SQL_Value(Program().Product_Code, c),
                          SQL_Value(startTime, c), SQL_Value(endTime, c), SQL_Value(caption, c)}));
}

// Returns the form now in front, whether found or new, or nullptr when the name is not registered
// or cannot be created. A modeTag lets several instances of one form be open together, told apart
// by tag instead of by name.
QWidget *Open_Screen(const QString &formName, const QString &menuOption, const QString &description,
                     const QString &modeTag)
{
    const bool modal = !modeTag.isEmpty();
    // findFormByTag answers only to tags beginning with "g_f"; any other tag finds nothing and
    // leads to a new instance.
    if (QWidget *open = modal ? findFormByTag(modeTag) : findOpenForm(formName)) {
        bringFormToFront(open);
        return open;
    }
    // Asked before the status bar, toolbar and activity time are touched, so a refused opening
    // leaves them as they were.
    if (!ScreenRegistry::instance().contains(formName)) {
        Show_Message(QStringLiteral("This screen is not available in this version."),
                     description.isEmpty() ? formName : description, Msg::Exclamation);
        return nullptr;
    }
    QString text = description.isEmpty() ? menuOption : description;
    if (!menuOption.isEmpty()) {
        const auto rows = ExecuteSQL(call(QStringLiteral("menu_option_get "),
                                          {SQL_Value(Program().Product_Code, TypeCode::C),
                                           SQL_Value(menuOption, TypeCode::C)}));
        // The database's description wins over the caller's, and the caller's over the menu
        // option; a blank one does not replace what is already there.
        if (rows && rows->rowCount() > 0 && !rows->text(0, u"Description").trimmed().isEmpty())
            text = rows->text(0, u"Description");
    }
    MainFrame *frame = Main_Frame();
    if (frame) {
        frame->setPanelText(2, text);
        frame->setToolbarVisible(true);
    }
    Program().Last_Activity_Time = QDateTime::currentDateTime();

    QWidget *form = ScreenRegistry::instance().create(formName);
    if (!form)
        return nullptr;
    // Set before Load, so the form's own load steps can already read which mode they are in.
    if (modal)
        setTag(form, modeTag);
    QMdiSubWindow *sub = nullptr;
    if (qobject_cast<Screen *>(form)) {
        if (frame)
            sub = frame->addScreen(form);
        // With no child window to hold it the screen is a window of its own and deletes itself on
        // close, so callers must not use the returned pointer after that.
        if (!sub)
            form->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Its load reads the description from the status bar; the caption is then
    // the translated description.
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        base->Load();
    form->setWindowTitle(Translate(text));
    if (sub) {
        sub->show();
        // A hidden child window cannot be made active, so show() has to come first. Becoming
        // active is what Screen::watchSubWindow listens for to run protocolActivate. A non-null
        // sub implies a non-null frame.
        frame->mdiArea()->setActiveSubWindow(sub);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
    return form;
}

// Works in three steps: the database names the page for the subject, the configuration or the
// login gives the base it lies under, and the joined address goes to a browser. A missing page
// name or a path that does not fit the base ends in the same message.
void Show_Help(const QString &subject)
{
    const auto rows = ExecuteSQL(QStringLiteral("help_online_get ") + SQL_Value(subject, TypeCode::C));
    const QString file = rows && rows->rowCount() > 0 ? rows->text(0, u"help_file").trimmed() : QString();
    const auto notAvailable = [&subject] {
        Messages().showBox(Msg::Information, Program().App_Title, helpNotAvailable(subject));
    };
    if (file.isEmpty()) {
        notAvailable();
        return;
    }
    // The page lies under the help address (configured online help, or a help
    // folder given as an address) or under the local help folder; names from
    // the database never lead outside it.
    QString base = Get_Config_Text(QStringLiteral("HELP_ONLINE")).trimmed();
    const auto isAddress = [](const QString &s) {
        return s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
               || s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    };
    const QString helpPath = Current_Login() ? Current_Login()->HelpPath.trimmed() : QString();
    // HELP_ONLINE counts only when it is a web address; otherwise HelpPath takes over, which may
    // itself be an address or a folder.
    if (!isAddress(base))
        base = helpPath;
    QUrl url;
    if (isAddress(base)) {
        QString relative = file;
        relative.replace(u'\\', u'/');
        const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
        // Checked on the text with slashes already turned, so "a\..\b" is caught like "a/../b".
        // Whole parts are compared, so a name such as "a..b.htm" passes.
        if (relative.contains(QLatin1String("://")) || relative.startsWith(u'/') || parts.contains(QLatin1String(".."))) {
            notAvailable();
            return;
        }
        // The parts are joined afresh with single slashes: a base ending in "help" and the file
        // "a\\b.htm" give "help/a/b.htm", whether or not the base had a closing slash.
        url = QUrl(base.endsWith(u'/') ? base + parts.join(u'/') : base + u'/' + parts.join(u'/'));
    } else {
        const QString path = base.isEmpty() ? QString() : pathInside(base, QString(file).replace(u'\\', u'/'));
        // An empty path stands both for having no help folder and for pathInside giving no result.
        if (path.isEmpty()) {
            notAvailable();
            return;
        }
        url = QUrl::fromLocalFile(path);
    }
    // The browser is the workstation's own setting: a value in the shared
    // database would start a program on every workstation.
    const QString browser = Current_Login() ? Current_Login()->Web_Browser.trimmed() : QString();
    // A blank setting or a program that fails to start falls through to the desktop's default
    // handler.
    if (!browser.isEmpty() && QProcess::startDetached(browser, {url.toString()}))
        return;
    QDesktopServices::openUrl(url);
}

// ---- controls --------------------------------------------------------------

void Set_Control_Enabled(QWidget *control, bool enabled, int style)
{
    if (!control)
        return;
    // The style matters only while disabling: 1 takes the tooltip colour, other values the dark
    // one.
    setBackColour(control, enabled ? QPalette::Base : (style == 1 ? QPalette::ToolTipBase : QPalette::Dark));
    control->setEnabled(enabled);
}

// Locks by the widget's own read-only mode where it has one, and by LockFilter where it does not.
// Unlike disabling, this leaves the control able to take the focus.
void Set_Control_Locked(QWidget *control, bool locked, int style)
{
    if (!control)
        return;
    // Set for each kind of control, including those with a read-only mode, so isControlLocked
    // gives one answer for all of them.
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
        // The inner edit of an editable combo is a widget with its own events, which a filter on
        // the combo does not see.
        if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
            combo->lineEdit()->setReadOnly(locked);
        // Removed in both cases: unlocking needs it, and locking twice leaves a single filter in
        // place.
        control->removeEventFilter(LockFilter::instance());
        if (locked)
            control->installEventFilter(LockFilter::instance());
    }
    // The styles are the other way round from Set_Control_Enabled: here 1 is dark and other values
    // take the tooltip colour. Both functions write the same palette role, so the later call
    // decides the colour.
    setBackColour(control, !locked ? QPalette::Base : (style == 1 ? QPalette::Dark : QPalette::ToolTipBase));
}

bool isControlLocked(const QWidget *control)
{
    return control && control->property(kLockedProperty).toBool();
}

void Set_Focus_Safe(QWidget *control)
{
    // Handling pending events may delete the control, so the guarded pointer has to be made before
    // that and tested after.
    QPointer<QWidget> target(control);
    QCoreApplication::processEvents();
    if (!target)
        return;
    QWidget *window = target->window();
    // isEnabledTo leaves the window itself out of the test, so a control whose window alone is
    // disabled gets past here to the deferred attempt below.
    if (!target->isVisibleTo(window) || !target->isEnabledTo(window))
        return;
    if (target->isEnabled()) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only the window is disabled (a form still loading): focus once it is enabled again.
    QTimer::singleShot(0, target, [target] {
        // Tested again because the state may have changed by then. There is one attempt: if the
        // window is still disabled, the focus stays where it is.
        if (target->isEnabled() && target->isVisibleTo(target->window()))
            target->setFocus(Qt::OtherFocusReason);
    });
}

void Validate_Key_Field(QWidget *control, int maxLength)
{
    if (!control)
        return;
    // 0 means the configured key length; a negative maxLength switches the length check off.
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
        // Worked through with limit 4, "  ab#cdef" and the caret at 9: two leading blanks go,
        // "ab#c" is kept and the caret becomes 7, clamped to 4. Below, "AB#C" loses its "#", which
        // stood before the caret, leaving "ABC" with the caret at 3 and one message for both
        // corrections.
        int lead = 0;
        while (lead < text.size() && text.at(lead).isSpace())
            ++lead;
        kept = text.trimmed().left(limit);
        caret = std::clamp(oldCaret - lead, 0, int(kept.size()));
        cut = true;
    }
    // Under another language the characters are not checked, and text within the limit is left as
    // typed, without even the change to upper case.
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
                // Only characters removed to the left of the caret shift it; those at or after it
                // do not.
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
    // Written before a message box opens, so the field behind the box already shows the corrected
    // text.
    writeCorrectedText(control, kept, caret);
    if (cut && refused)
        Messages().showBox(Msg::Critical, Program().App_Title, lengthText + QStringLiteral("\n") + charText);
    else if (cut)
        Messages().showBox(Msg::Critical, Program().App_Title, lengthText);
    else if (refused)
        Messages().showBox(Msg::Exclamation, Program().App_Title, charText);
}

// Blank text passes, so a caller that requires a date has to test for that itself. The text is
// only judged, not rewritten into one format.
bool Validate_Date_Text(const QString &text)
{
    if (text.trimmed().isEmpty() || readDate(text).isValid())
        return true;
    Show_Message(QStringLiteral("Specified Date INVALD"), QStringLiteral("Please rectify."), Msg::Critical);
    return false;
}

// The search starts at row 1, which leaves 0 free to mean not found or bad arguments. The
// comparison is exact, and the first matching row wins.
int Index_In_Array(const QString &text, const FlexGrid *grid, int col)
{
    if (!grid || col < 0 || col >= grid->Cols())
        return 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return 0;
}

// ---- forms -----------------------------------------------------------------

QWidget *activeForm()
{
    MainFrame *frame = Main_Frame();
    QWidget *frameWindow = frame ? frame->frameWindow() : nullptr;
    for (QWidget *candidate : {QApplication::activeModalWidget(), QApplication::activeWindow()}) {
        // The main window is passed over, because its current form is the active MDI screen asked
        // for at the end. A modal window comes first in the list, so a dialog takes commands ahead
        // of the screen under it.
        if (!candidate || candidate == frameWindow)
            continue;
        if (FormBase *form = FormBase::of(candidate))
            return form->formWidget();
    }
    return frame ? frame->activeScreen() : nullptr;
}

bool callFormCommand(QWidget *form, const QString &command)
{
    if (!form)
        return false;
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        return base->runCommand(command);
    // A form of another kind offers its commands as slots, if at all.
    const QByteArray signature = command.toLatin1() + "()";
    // Looked up first because invokeMethod logs a warning when the method does not exist. Only a
    // method without parameters matches the signature.
    if (form->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    // The direct connection runs the command before this returns; the result tells that it was
    // called, not how it went.
    return QMetaObject::invokeMethod(form, command.toLatin1().constData(), Qt::DirectConnection);
}

void runToolbarCommand(const QString &command)
{
    // Counts as activity even when no form takes the command; callFormCommand accepts a null form.
    Program().Last_Activity_Time = QDateTime::currentDateTime();
    callFormCommand(activeForm(), command);
}

QList<QWidget *> openForms()
{
    QList<QWidget *> forms;
    if (MainFrame *frame = Main_Frame())
        forms = frame->screens();
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->isVisible() && dynamic_cast<FormBase *>(w) && !forms.contains(w))
            forms.append(w);
    return forms;
}

QWidget *findOpenForm(const QString &formName)
{
    const QList<QWidget *> forms = openForms();
    for (QWidget *form : forms) {
        // Mode instances of a multi-mode screen answer only to their tag.
        if (Tag(form).startsWith(QLatin1String("g_f")))
            continue;
        // The objectName has to match the name passed to Open_Screen, or an open form is not
        // recognised and a second one is created.
        if (form->objectName().compare(formName, Qt::CaseInsensitive) == 0)
            return form;
    }
    return nullptr;
}

QWidget *findFormByTag(const QString &modeTag)
{
    // Without this test an empty tag would equal that of the first untagged form and return it.
    if (!modeTag.startsWith(QLatin1String("g_f")))
        return nullptr;
    const QList<QWidget *> forms = openForms();
    for (QWidget *form : forms)
        if (Tag(form) == modeTag)
            return form;
    return nullptr;
}

void bringFormToFront(QWidget *form)
{
    if (!form)
        return;
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        // Restores a minimised child, and also takes a maximised one back to its normal size.
        sub->showNormal();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    // Asked for minimised windows only, so a maximised one keeps its size when it comes to the
    // front.
    if (form->isMinimized())
        form->showNormal();
    form->raise();
    form->activateWindow();
}

} // namespace wms

#include "core/FormProtocol.h"

#include "core/ToolbarCaptions.h"
#include "core/ControlState.h"
#include "core/FrameworkHelpers.h"
#include "core/TypeCodes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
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

using namespace framework;

namespace {

// Centres (or corners) the form inside the main window's client area; the
// geometry part of Position_Form, also used by Resize_Form.
void placeForm(QWidget *form, const QString &position)
{
    const QString where = position.toUpper();
    const bool centre = where == QLatin1String("CENTRE");
    const bool corner = where == QLatin1String("LEFT") || where == QLatin1String("CORNER");
    if (!centre && !corner)
        return;
    MainFrame *frame = mainFrame();
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        const QSize area = frame ? frame->clientAreaSize() : sub->parentWidget()->size();
        if (corner) {
            sub->move(0, 0);
            return;
        }
        sub->move(std::max(0, (area.width() - sub->width()) / 2), std::max(0, (area.height() - sub->height()) / 2));
        return;
    }
    if (!form->isWindow() || !frame || !frame->mdiArea())
        return;
    // A dialog or a top-level screen: over the main window's client area.
    QWidget *viewport = frame->mdiArea()->viewport();
    const QRect area(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    if (!form->testAttribute(Qt::WA_Resized))
        form->adjustSize();
    const QSize size = form->frameGeometry().size().expandedTo(form->size());
    if (corner)
        form->move(area.topLeft());
    else
        form->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}

const QString UserGuidePage = QStringLiteral("user-guide.md");

QString helpNotAvailable(const QString &subject)
{
    return QStringLiteral("Requested Help Subject is not available.\n\n"
                          "Please ask your system supplier for its availability.\n\n"
                          "Quoting Reference: 'HELP - %1'")
        .arg(subject);
}

// The user's guide: its page in the help folder (scripts/run points the
// folder at the documentation), or under the help address.
QUrl userGuideUrl(const QString &base, bool address)
{
    if (base.isEmpty())
        return {};
    if (address)
        return QUrl(base.endsWith(u'/') ? base + UserGuidePage : base + u'/' + UserGuidePage);
    const QString path = pathInside(base, UserGuidePage);
    return !path.isEmpty() && QFileInfo(path).isFile() ? QUrl::fromLocalFile(path) : QUrl();
}

QString noHelpInstalled(const QString &subject, const QString &folder)
{
    return QStringLiteral("No help is installed on this workstation.\n\n"
                          "The user's guide (%1) is not in the help folder%2.\n\n"
                          "Quoting Reference: 'HELP - %3'")
        .arg(UserGuidePage, folder.isEmpty() ? QString() : QStringLiteral(" ") + folder, subject);
}

} // namespace

QString formNameOf(const QWidget *form)
{
    const QString name = form->objectName();
    return name.isEmpty() ? QString::fromLatin1(form->metaObject()->className()).section(QLatin1String("::"), -1) : name;
}

void Position_Form(QWidget *form, const QString &position, bool captionFromStatusBar)
{
    if (!form)
        return;
    MainFrame *frame = mainFrame();
    if (captionFromStatusBar && frame)
        form->setWindowTitle(frame->panelText(2));
    placeForm(form, position);
    if (form->objectName() != QLatin1String("frmMessage"))
        Apply_Field_Access(form);
}

void Apply_Field_Access(QWidget *form)
{
    if (!form || !Program().Field_Access_Enabled || !userSignedOn())
        return;
    const QString formName = formNameOf(form);
    const auto rows = ExecuteSQL(call(QStringLiteral("user_group_field_access_control_get "),
                                      {SQL_Value(Current_Login()->User_Group, TypeCode::C),
                                       SQL_Value(formName, TypeCode::C)}));
    // No rows: this form simply has no restrictions (the rules stay on for
    // every other form).
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->text(r, u"enable") != QLatin1String("Y"))
            Enable_Named_Control(form, rows->text(r, u"vb_control").trimmed(), false);
    }
}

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
    const bool base = isBaseLanguage();
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // Date pickers show the short date; a screen wanting a time switches back.
        if (auto *date = qobject_cast<QDateTimeEdit *>(w)) {
            if (!qobject_cast<QTimeEdit *>(w))
                date->setDisplayFormat(Program().Short_Date_Format);
            continue;
        }
        // A text box named for a date holds one: it shows it whole, and a
        // date typed in it shows in the program's form once left.
        if (auto *box = qobject_cast<QLineEdit *>(w); box && namedForDate(box)) {
            if (box->objectName().endsWith(QLatin1String("Date"), Qt::CaseInsensitive))
                fitDateText(box);
            takeTypedDate(box);
        }
        if (base)
            continue;
        // Captions only: texts a user typed into boxes are never translated.
        if (auto *button = qobject_cast<QAbstractButton *>(w)) {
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

void Set_Toolbar(const QString &formName, const QString &caption, const QString &letters)
{
    MainFrame *frame = mainFrame();
    if (!frame)
        return;
    frame->setReturnTag(formName);
    frame->setPanelText(2, caption);
    // Panel 2 also carries progress texts; panel 4 keeps the screen's title
    // (its form name is the program's own).
    frame->setPanelText(4, caption);
    // Captions a screen gave its buttons stay with that screen.
    for (const QString &button : MainFrame::buttonNames())
        if (frame->buttonCaption(button) != standardButtonCaption(button))
            frame->setButtonCaption(button, QString());
    for (const QChar letter : MainFrame::toolbarLetters()) {
        const QString button = MainFrame::buttonForLetter(letter);
        const bool offered = letters.contains(letter, Qt::CaseSensitive);
        frame->setButtonEnabled(button, offered);
        if (letter == u'E')
            frame->setButtonVisible(button, offered);
    }
    frame->sendMenuPageBehind();
}

void Resize_Form(QWidget *form, int width, int height)
{
    if (!form)
        return;
    MainFrame *frame = mainFrame();
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        const QSize area = frame ? frame->clientAreaSize() : sub->parentWidget()->size();
        const QSize wanted(width > 0 ? width : area.width(), height > 0 ? height : area.height());
        sub->resize(wanted.expandedTo(sub->minimumSizeHint()));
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

void Resize_Control(QWidget *control, int widthTwips, int heightTwips, int fontSize)
{
    if (!control)
        return;
    if (widthTwips > 0)
        control->setMinimumWidth(FlexGrid::twipsToPixels(widthTwips));
    if (heightTwips > 0 && !qobject_cast<QComboBox *>(control))
        control->setMinimumHeight(FlexGrid::twipsToPixels(heightTwips));
    if (fontSize > 0) {
        QFont font = control->font();
        font.setPointSize(fontSize);
        control->setFont(font);
    }
}

void Log_Screen_Access(const QString &caption, const QDateTime &startTime, const QDateTime &endTime)
{
    if (!userSignedOn())
        return;
    const QString &c = TypeCode::C;
    Execute_Command(call(QStringLiteral("user_login_history_update "),
                         {SQL_Value(Current_Login()->User_ID, c), SQL_Value(Program().Product_Code, c),
                          SQL_Value(startTime, TypeCode::DATETIME), SQL_Value(endTime, TypeCode::DATETIME),
                          SQL_Value(caption, c)}));
}

void Show_Help(const QString &subject, const QWidget *form)
{
    const auto rows = ExecuteSQL(QStringLiteral("help_online_get ") + SQL_Value(subject, TypeCode::C));
    const QString file = rows && rows->rowCount() > 0 ? rows->text(0, u"help_file").trimmed() : QString();
    const auto notAvailable = [&subject] {
        Messages().showBox(Msg::Information, Program().App_Title, helpNotAvailable(subject));
    };
    // The page lies under the help address (configured online help, or a help
    // folder given as an address) or under the local help folder; names from
    // the database never lead outside it.
    QString base = Get_Config_Text(QStringLiteral("HELP_ONLINE")).trimmed();
    const auto isAddress = [](const QString &s) {
        return s.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
               || s.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    };
    const QString helpPath = Current_Login() ? Current_Login()->HelpPath.trimmed() : QString();
    if (!isAddress(base))
        base = helpPath;
    QUrl url;
    if (file.isEmpty()) {
        // A subject without a page of its own opens the user's guide.
        url = userGuideUrl(base, isAddress(base));
        if (url.isEmpty()) {
            Messages().showBox(Msg::Information, Program().App_Title, noHelpInstalled(subject, base));
            return;
        }
    } else if (isAddress(base)) {
        QString relative = file;
        relative.replace(u'\\', u'/');
        const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
        if (relative.contains(QLatin1String("://")) || relative.startsWith(u'/') || parts.contains(QLatin1String(".."))) {
            notAvailable();
            return;
        }
        url = QUrl(base.endsWith(u'/') ? base + parts.join(u'/') : base + u'/' + parts.join(u'/'));
    } else {
        const QString path = base.isEmpty() ? QString() : pathInside(base, QString(file).replace(u'\\', u'/'));
        if (path.isEmpty()) {
            notAvailable();
            return;
        }
        url = QUrl::fromLocalFile(path);
    }
    // The browser is the workstation's own setting: a value in the shared
    // database would start a program on every workstation.
    const QString browser = Current_Login() ? Current_Login()->Web_Browser.trimmed() : QString();
    if (!browser.isEmpty() && QProcess::startDetached(browser, {url.toString()}))
        return;
    // A page the program can show (the user's guide, a help page in HTML or
    // text) shows in its own window: a desktop may start its opener and still
    // have no program for the page, and F1 would then show nothing.
    // It is titled with the screen's caption, as the user knows the screen,
    // and opens at the guide's section for it: each section's heading ends
    // with the menu entry it is about ("... — Inbound > Receipts"), and a
    // screen's caption is its menu entry.
    const QString caption = form ? form->windowTitle().trimmed() : QString();
    if (url.isLocalFile() && isDocumentShownByProgram(url.toLocalFile())) {
        Show_Document_Window(QStringLiteral("Help - ") + (caption.isEmpty() ? subject : caption), url.toLocalFile(),
                             caption.isEmpty() ? QString() : QStringLiteral("> ") + caption);
        return;
    }
    Open_Desktop_Url(url, QStringLiteral("No program on this workstation shows the help page. It is at:"));
}

void bringFormToFront(QWidget *form)
{
    if (!form)
        return;
    if (QMdiSubWindow *sub = subWindowOf(form)) {
        sub->showNormal();
        if (sub->mdiArea())
            sub->mdiArea()->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (form->isMinimized())
        form->showNormal();
    form->raise();
    form->activateWindow();
}

} // namespace wms

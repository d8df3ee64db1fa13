#include "core/TypeCodes.h"
#include "core/Messages.h"

#include "core/Executor.h"
#include "core/Session.h"
#include "core/SharedLibrary.h"
#include "core/SqlValue.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QThread>
#include <QUrl>

#include <QLibrary>

#include <memory>
#include <utility>

namespace wms {

int Msg::defaultAnswer(int style)
{
    static const int answers[][3] = {
        {Ok, Ok, Ok},              // OkOnly
        {Ok, Cancel, Cancel},      // OkCancel
        {Abort, Retry, Ignore},    // AbortRetryIgnore
        {Yes, No, Cancel},         // YesNoCancel
        {Yes, No, No},             // YesNo
        {Retry, Cancel, Cancel},   // RetryCancel
    };
    const int buttons = style & ButtonMask;
    const int which = (style & DefaultMask) >> 8;
    if (buttons > RetryCancel)
        return Ok;
    return answers[buttons][qMin(which, 2)];
}

bool MessageService::askQuestion(const QString &title, const QString &text, bool defaultNo)
{
    return showBox(Msg::YesNo | Msg::Question | (defaultNo ? Msg::DefaultButton2 : 0), title, text) == Msg::Yes;
}

void fitTitleWidth(QMessageBox &box)
{
    // The title bar's own icon and buttons take room beside the text.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

namespace {

// The program's service: QMessageBox, QSoundEffect and QTextToSpeech.
class WidgetMessageService final : public MessageService
{
public:
    int showBox(int style, const QString &title, const QString &text) override
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return Msg::defaultAnswer(style);
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        switch (style & Msg::IconMask) {
        case Msg::Critical: box.setIcon(QMessageBox::Critical); break;
        case Msg::Question: box.setIcon(QMessageBox::Question); break;
        case Msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Msg::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct Button { QMessageBox::StandardButton button; int answer; };
        static const QList<QList<Button>> sets = {
            {{QMessageBox::Ok, Msg::Ok}},
            {{QMessageBox::Ok, Msg::Ok}, {QMessageBox::Cancel, Msg::Cancel}},
            {{QMessageBox::Abort, Msg::Abort}, {QMessageBox::Retry, Msg::Retry}, {QMessageBox::Ignore, Msg::Ignore}},
            {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}, {QMessageBox::Cancel, Msg::Cancel}},
            {{QMessageBox::Yes, Msg::Yes}, {QMessageBox::No, Msg::No}},
            {{QMessageBox::Retry, Msg::Retry}, {QMessageBox::Cancel, Msg::Cancel}},
        };
        const int set = qMin(style & Msg::ButtonMask, int(sets.size()) - 1);
        const QList<Button> &buttons = sets.at(set);
        for (const Button &b : buttons)
            box.addButton(b.button);
        const int which = qMin((style & Msg::DefaultMask) >> 8, int(buttons.size()) - 1);
        box.setDefaultButton(buttons.at(which).button);
        const bool hasCancel = std::any_of(buttons.cbegin(), buttons.cend(),
                                           [](const Button &b) { return b.answer == Msg::Cancel; });
        if (hasCancel)
            box.setEscapeButton(QMessageBox::Cancel);
        else if (buttons.size() == 1)
            box.setEscapeButton(buttons.first().button);
        fitTitleWidth(box);
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Button &b : buttons)
            if (b.button == clicked)
                return b.answer;
        return Msg::defaultAnswer(style);
    }

    void playSound(const QString &file) override
    {
        if (!QFileInfo::exists(file) || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        if (const auto play = media().play)
            play(&file);
    }

    bool speak(const QString &text) override
    {
        const auto say = media().speak;
        return say && say(&text);
    }

private:
    // Sounds and speech live in a module loaded the first time one is wanted;
    // without it the program stays silent.
    struct Media
    {
        void (*play)(const QString *) = nullptr;
        bool (*speak)(const QString *) = nullptr;
    };
    static const Media &media()
    {
        static const Media loaded = [] {
            Media m;
            if (const auto library = SharedLibrary::loadModule(QStringLiteral("wms_media"))) {
                m.play = reinterpret_cast<void (*)(const QString *)>(library->resolve("wms_media_play"));
                m.speak = reinterpret_cast<bool (*)(const QString *)>(library->resolve("wms_media_speak"));
            }
            return m;
        }();
        return loaded;
    }
};

MessageService *g_service = nullptr;

MessageService &widgetService()
{
    static WidgetMessageService service;
    return service;
}

QString soundFile(const QString &name)
{
    return QDir(Current_Login()->HelpPath).filePath(QStringLiteral("Wav/") + name);
}

QSet<QString> &recordedMisses()
{
    static QSet<QString> misses;
    return misses;
}

bool isBaseLanguage(const QString &language)
{
    const QString l = language.trimmed();
    return l.isEmpty() || l.compare(QLatin1String("VANTREL"), Qt::CaseInsensitive) == 0;
}

QString labelKey(const QString &text)
{
    QString t = text;
    t.replace(u'&', u'|');
    return (u'~' + t + u'~').toLower();
}

MessageService &baseService() { return g_service ? *g_service : widgetService(); }

struct HeldBox
{
    int style = 0;
    QString title;
    QString text;
    std::function<void(int)> after;
};

struct Holding
{
    int depth = 0;
    int loopLevel = 0;
    QList<HeldBox> boxes;
    QList<std::function<void()>> afterwards;
};

Holding &holding()
{
    static Holding h;
    return h;
}

int loopLevel() { return QThread::currentThread()->loopLevel(); }

bool holdingHere() { return holding().depth > 0 && holding().loopLevel == loopLevel(); }

// Queues the boxes that only inform; questions, sounds and speech go through.
class HoldingService final : public MessageService
{
public:
    int showBox(int style, const QString &title, const QString &text) override
    {
        if ((style & Msg::ButtonMask) != Msg::OkOnly || !holdingHere())
            return baseService().showBox(style, title, text);
        holding().boxes.append({style, title, text, {}});
        return Msg::Ok;
    }
    void playSound(const QString &file) override { baseService().playSound(file); }
    bool speak(const QString &text) override { return baseService().speak(text); }
};

} // namespace

MessageService &Messages()
{
    if (holdingHere()) {
        static HoldingService held;
        return held;
    }
    return baseService();
}

void holdMessages()
{
    Holding &h = holding();
    if (h.depth++ == 0)
        h.loopLevel = loopLevel();
}

void releaseMessages()
{
    Holding &h = holding();
    if (h.depth == 0 || --h.depth > 0)
        return;
    // Taken out first: a box shown here may start (and end) another hold.
    const QList<HeldBox> boxes = std::exchange(h.boxes, {});
    const QList<std::function<void()>> afterwards = std::exchange(h.afterwards, {});
    for (const HeldBox &box : boxes) {
        const int answer = baseService().showBox(box.style, box.title, box.text);
        if (box.after)
            box.after(answer);
    }
    for (const auto &f : afterwards)
        f();
}

bool messagesHeld() { return holdingHere(); }

void showBoxThen(int style, const QString &title, const QString &text, std::function<void(int)> after)
{
    if (holdingHere()) {
        holding().boxes.append({style, title, text, std::move(after)});
        return;
    }
    const int answer = baseService().showBox(style, title, text);
    if (after)
        after(answer);
}

void afterHeldMessages(std::function<void()> f)
{
    if (holdingHere())
        holding().afterwards.append(std::move(f));
    else if (f)
        f();
}

void installMessageService(MessageService *service) { g_service = service; }

int Show_Message(const QString &prompt, const QString &detail, int style)
{
    if (style == Msg::Information) {
        const bool haveMessages = prompt.indexOf(QLatin1String("have messages")) >= 1;
        Messages().playSound(soundFile(haveMessages ? QStringLiteral("YouHaveMsg.wav") : QStringLiteral("ok.wav")));
    } else if (Program().Speech_Enabled) {
        bool speech = true;
        Speak_Text(prompt, speech);
    } else {
        Messages().playSound(soundFile(QStringLiteral("error.wav")));
    }
    QString text = Translate(prompt);
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n \u2022 ") + detail;
    return Messages().showBox(style, Program().App_Title, text);
}

void Speak_Text(const QString &text, bool &speechFlag)
{
    if (!speechFlag)
        speechFlag = Program().Speech_Enabled;
    if (!speechFlag || text.trimmed().isEmpty())
        return;
    if (Messages().speak(text))
        return;
    speechFlag = false;
    Program().Speech_Enabled = false;
    Show_Message(QStringLiteral("Text to Speech not available on this station. Function disabled."), QString(),
                 Msg::Critical);
}

void FieldLabelLists::clear()
{
    Language.clear();
    lstFL_OrgName.clear();
    lstFL_UdName.clear();
    m_index.clear();
    m_indexed = 0;
}

void FieldLabelLists::add(const QString &orgName, const QString &udName)
{
    QString org = orgName;
    org.replace(u'&', u'|');
    QString ud = udName;
    ud.replace(u'&', u'|');
    const QString entry = u'~' + org + u'~';
    if (m_indexed == lstFL_OrgName.size()) {
        // The first of two equal labels wins, as a search from the top finds it.
        if (!m_index.contains(entry.toLower()))
            m_index.insert(entry.toLower(), int(lstFL_OrgName.size()));
        ++m_indexed;
    }
    lstFL_OrgName << entry;
    lstFL_UdName << ud;
}

int FieldLabelLists::find(const QString &text) const
{
    if (m_indexed != lstFL_OrgName.size()) {
        // The lists were filled directly: look them up in order.
        const QString key = labelKey(text);
        for (qsizetype i = 0; i < lstFL_OrgName.size(); ++i)
            if (lstFL_OrgName.at(i).startsWith(key, Qt::CaseInsensitive))
                return int(i);
        return -1;
    }
    return m_index.value(labelKey(text), -1);
}

FieldLabelLists &fieldLabels()
{
    static FieldLabelLists lists;
    return lists;
}

bool loadFieldLabels(const QString &language)
{
    FieldLabelLists &lists = fieldLabels();
    if (!lists.Language.isEmpty() && lists.Language.compare(language.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_field_label"))
                                     .arg(language.trimmed(), TypeCode::C)
                                     .literal(QStringLiteral("NULL"))
                                     .arg(QStringLiteral("N"), TypeCode::C));
    if (!rows)
        return false;
    lists.clear();
    for (int r = 0; r < rows->rowCount(); ++r)
        lists.add(rows->text(r, u"org_name"), rows->text(r, u"ud_name"));
    lists.Language = language.trimmed();
    recordedMisses().clear();
    return true;
}

QString Translate(const QString &text)
{
    const QString language = Current_Login()->User_Language;
    if (isBaseLanguage(language) || text.trimmed().isEmpty())
        return text;
    const FieldLabelLists &lists = fieldLabels();
    const int at = lists.find(text);
    if (at >= 0 && at < lists.lstFL_UdName.size()) {
        QString out = lists.lstFL_UdName.at(at);
        out.replace(u'|', u'&');
        return out;
    }
    const QString missKey = language.toUpper() + u'\x1f' + text;
    if (!recordedMisses().contains(missKey)) {
        recordedMisses().insert(missKey);
        Execute_Command(Procedure_Call_Text(QStringLiteral("update_missing_label"))
                            .arg(language, TypeCode::C)
                            .arg(text, TypeCode::C));
    }
    return text;
}

int askBox(const QString &text, int style)
{
    return Messages().showBox(style, Program().App_Title, text);
}

void titledBox(const QString &text, int icon)
{
    Messages().showBox(icon | Msg::OkOnly, Program().App_Title, text);
}

} // namespace wms

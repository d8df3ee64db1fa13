/*
 * Routes boxes, sounds and speech to the service in force, counting what is said and holding back
 * informing boxes while a hold is on. A call on Messages() reaches the counting service, which
 * passes it to the holding service when a hold belongs to the current event-loop level, else to
 * the base service: the installed one, the default one, or a quiet one. Released boxes go straight
 * to the base service, so they are not counted again. The hold, the counters and the service
 * pointers are shared by the whole process, and each holdMessages needs its releaseMessages.
 */
#include "core/Messages.h"

#include "core/FieldLabels.h"

#include "core/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>


#include <memory>
#include <utility>

namespace wms {

int Msg::defaultAnswer(int style)
{
    // The row is the button set, the column the default button; short sets repeat their last
    // answer. YesNo | DefaultButton2 is 4 + 256: row 4, column 256 >> 8 = 1, so No.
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
    // The mask lets 6 and 7 through, which have no row.
    if (buttons > RetryCancel)
        return Ok;
    // The two default bits can give 3, one past the last column.
    return answers[buttons][qMin(which, 2)];
}

bool MessageService::askQuestion(const QString &title, const QString &text, bool defaultNo)
{
    return showBox(Msg::YesNo | Msg::Question | (defaultNo ? Msg::DefaultButton2 : 0), title, text) == Msg::Yes;
}

namespace {

MessageService *g_service = nullptr;

MessageService *g_default = nullptr;

// Without a program's service (a tool without windows): no box waits, each
// answers its default button; sounds and speech stay silent.
class QuietMessageService final : public MessageService
{
public:
    int showBox(int style, const QString &, const QString &) override { return Msg::defaultAnswer(style); }
    void playSound(const QString &) override {}
    bool speak(const QString &) override { return false; }
};

MessageService &defaultService()
{
    static QuietMessageService quiet;
    return g_default ? *g_default : quiet;
}

QString soundFile(const QString &name)
{
    return QDir(Current_Login()->HelpPath).filePath(QStringLiteral("Wav/") + name);
}


// Looked up at each call, so a service installed later takes effect at once, even for boxes
// already held.
MessageService &baseService() { return g_service ? *g_service : defaultService(); }

struct HeldBox
{
    int style = 0;
    QString title;
    QString text;
    // Empty for a box held through showBox, whose caller already got its answer.
    std::function<void(int)> after;
};

struct Holding
{
    int depth = 0;
    // Set by the outermost hold only; nested holds leave it as it is.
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

// With a hold begun at level 1, a box raised inside a dialog's own loop at level 2 is not held.
bool holdingHere() { return holding().depth > 0 && holding().loopLevel == loopLevel(); }

// Queues the boxes that only inform; questions, sounds and speech go through.
class HoldingService final : public MessageService
{
public:
    int showBox(int style, const QString &title, const QString &text) override
    {
        // An OK-only box has a single answer, so Ok can be returned before the user has seen it.
        if ((style & Msg::ButtonMask) != Msg::OkOnly || !holdingHere())
            return baseService().showBox(style, title, text);
        holding().boxes.append({style, title, text, {}});
        return Msg::Ok;
    }
    void playSound(const QString &file) override { baseService().playSound(file); }
    bool speak(const QString &text) override { return baseService().speak(text); }
};

int g_boxesShown = 0;
int g_refusalsShown = 0;

// Every box and question asked of Messages() is counted, then goes where it
// would: held while a transaction scope holds them, else to the service.
class CountingService final : public MessageService
{
public:
    int showBox(int style, const QString &title, const QString &text) override
    {
        ++g_boxesShown;
        if ((style & Msg::IconMask) == Msg::Critical)
            ++g_refusalsShown;
        return target().showBox(style, title, text);
    }
    bool askQuestion(const QString &title, const QString &text, bool defaultNo) override
    {
        // Counted here because the target's askQuestion does not come back through this showBox;
        // the question counts once.
        ++g_boxesShown;
        return target().askQuestion(title, text, defaultNo);
    }
    void playSound(const QString &file) override { target().playSound(file); }
    bool speak(const QString &text) override { return target().speak(text); }

private:
    static MessageService &target()
    {
        if (holdingHere()) {
            static HoldingService held;
            return held;
        }
        return baseService();
    }
};

} // namespace

MessageService &Messages()
{
    static CountingService counted;
    return counted;
}

int boxesShown() { return g_boxesShown; }

int refusalsShown() { return g_refusalsShown; }

void holdMessages()
{
    Holding &h = holding();
    if (h.depth++ == 0)
        h.loopLevel = loopLevel();
}

void releaseMessages()
{
    Holding &h = holding();
    // A release without a hold does nothing, and an inner one (depth 2 to 1) only counts down.
    // Past this line the depth is 0, so boxes raised by the callbacks below are not held by this
    // hold.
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
    // Counted here since this path calls the base service directly, not Messages().
    ++g_boxesShown;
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

void installDefaultMessageService(MessageService *service) { g_default = service; }

int Show_Message(const QString &prompt, const QString &detail, int style)
{
    // The whole style is compared: Information with any other button set or default button takes
    // one of the branches below.
    if (style == Msg::Information) {
        const bool haveMessages = prompt.indexOf(QLatin1String("have messages")) >= 1;
        Messages().playSound(soundFile(haveMessages ? QStringLiteral("YouHaveMsg.wav") : QStringLiteral("ok.wav")));
    } else if (Program().Speech_Enabled) {
        bool speech = true;
        Speak_Text(prompt, speech);
    } else {
        Messages().playSound(soundFile(QStringLiteral("error.wav")));
    }
    // Translated only now: speech gets the prompt as passed in, and the detail is appended
    // untranslated.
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
    // Both flags go off before the box is shown. Show_Message would otherwise speak this text too,
    // fail again and call itself without end; now it plays the error sound instead.
    speechFlag = false;
    Program().Speech_Enabled = false;
    Show_Message(QStringLiteral("Text to Speech not available on this station. Function disabled."), QString(),
                 Msg::Critical);
}

int askBox(const QString &text, int style)
{
    return Messages().showBox(style, Program().App_Title, text);
}

void titledBox(const QString &text, int icon)
{
    Messages().showBox(icon | Msg::OkOnly, Program().App_Title, text);
}

namespace {
// A count rather than a flag, so that the end of an inner LosingAgreed does not cancel an outer
// one.
int g_losingAgreed = 0;
} // namespace

LosingAgreed::LosingAgreed(bool agreed)
    : m_agreed(agreed)
{
    if (m_agreed)
        ++g_losingAgreed;
}

LosingAgreed::~LosingAgreed()
{
    if (m_agreed)
        --g_losingAgreed;
}

namespace {
int g_losingDeclined = 0;
} // namespace

int losingDeclinedCount()
{
    return g_losingDeclined;
}

bool mayLoseChanges(bool unsaved, Losing how)
{
    // Evaluated left to right: the box appears only when something is unsaved and no LosingAgreed
    // is in force.
    const bool agreed = !unsaved || g_losingAgreed > 0
        || askBox(how == Losing::Closed ? QStringLiteral("Changes may be lost when closed. Proceed?")
                                        : QStringLiteral("Changes may be lost when cleared. Proceed?"),
                  // No, the answer that keeps the work, is the default: a
                  // Return typed on does not drop it.
                  Msg::YesNo | Msg::Question | Msg::DefaultButton2)
            == Msg::Yes;
    // Counted for the kit's Clear steps: a Clear the user declined drops nothing typed.
    if (!agreed)
        ++g_losingDeclined;
    return agreed;
}

} // namespace wms

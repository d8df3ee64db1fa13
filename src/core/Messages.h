#pragma once

#include "core/FieldLabels.h" // Translate, for the callers of Show_Message

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace wms {

// Message-box styles and answers, numbered as the stored texts and callers
// know them: buttons + icon + default button.
namespace Msg {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

inline constexpr int ButtonMask = 0x7;
inline constexpr int IconMask = 0x70;
inline constexpr int DefaultMask = 0x300;

// Answers
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;

// The answer of the style's default button.
int defaultAnswer(int style);
} // namespace Msg

// Where message boxes, sounds and speech go. The program uses the QMessageBox
// service; tests install a scripted one so that nothing ever waits for a click.
class MessageService
{
public:
    virtual ~MessageService() = default;

    // Shows a box of the given style and answers the button pressed (Msg::Yes ...).
    virtual int showBox(int style, const QString &title, const QString &text) = 0;
    // A plain Yes/No question; true for Yes.
    virtual bool askQuestion(const QString &title, const QString &text, bool defaultNo = false);
    // Plays a sound file without waiting; a missing file or device is silent.
    virtual void playSound(const QString &file) = 0;
    // Speaks a text without waiting; false when speech is not available.
    virtual bool speak(const QString &text) = 0;
};

MessageService &Messages();
// How many boxes and questions have been shown (or held to be shown) so far:
// a step can tell whether a call it made said anything.
int boxesShown();
// How many refusals (boxes with the Critical icon) the program has said so
// far: a Save that said one is no save taken, whatever answers the database
// gave while it ran (a read of a status, a timer's call during its box).
int refusalsShown();
// Installs a service (nullptr: back to the default one). The caller keeps ownership.
void installMessageService(MessageService *service);
// The service used when none is installed: the program installs its window
// service (core/MessageBoxService.h) at start; without one no box waits and
// each answers its default button.
void installDefaultMessageService(MessageService *service);

// While a transaction scope holds the connection (and its locks), a box would
// wait on the user with the locks held and let other work run in its event
// loop. So boxes that only inform are held and shown, in order, once the scope
// ends. A question cannot wait for an answer and is shown at once. Holding
// belongs to the event-loop level that started it: boxes raised in a nested
// loop are shown as usual. Holds nest; the last release shows the boxes.
void holdMessages();
void releaseMessages();
bool messagesHeld();
// Shows a box (or holds it, whatever its buttons) and hands its answer to after
// once it has been shown.
void showBoxThen(int style, const QString &title, const QString &text, std::function<void(int)> after);
// Runs f once the held boxes have been shown (at once when none are held).
void afterHeldMessages(std::function<void()> f);

// The message box of the program: sound or speech first, then the translated
// prompt and, when given, the detail after a blank line and a bullet, titled
// with the application title. Answers the button pressed.
int Show_Message(const QString &prompt, const QString &detail = {}, int style = Msg::Information);

// A plain box (no translation, no sound) titled with the application title:
// askBox answers the button pressed (style: buttons | icon | default),
// titledBox shows an OK box with the given icon.
int askBox(const QString &text, int style);
void titledBox(const QString &text, int icon);

// Whether a screen may go on and lose what is not yet saved: at once when
// nothing is unsaved, else when the user answers Yes to "Changes may be lost
// when cleared. Proceed?" (or "... closed ...").
enum class Losing { Cleared, Closed };
bool mayLoseChanges(bool unsaved, Losing how);
// How many of those questions the user has answered No (the kit's Clear
// tells by it whether the screen's own question was declined).
int losingDeclinedCount();
// While one lives (the kit asked that question over the whole screen and the
// user answered Yes), mayLoseChanges asks nothing again: one question for
// one Clear or close.
class LosingAgreed
{
public:
    explicit LosingAgreed(bool agreed);
    ~LosingAgreed();
    LosingAgreed(const LosingAgreed &) = delete;
    LosingAgreed &operator=(const LosingAgreed &) = delete;

private:
    bool m_agreed;
};

// Speaks a text when speech is on (the flag takes Speech_Enabled when off).
// When speaking fails, speech is switched off for the rest of the run.
void Speak_Text(const QString &text, bool &speechFlag);

} // namespace wms

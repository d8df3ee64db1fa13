#include "core/ErrorLog.h"

#include "core/CountText.h"
#include "core/Redaction.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <unistd.h>

namespace wms {

namespace {

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

} // namespace

QString errorLogPath()
{
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("wms-%1").arg(::getuid()));
    return QDir(folder).filePath(QStringLiteral("WMS_ERROR_LOG.TXT"));
}

namespace {
// The application object of a program with windows (QApplication) closes
// them; asked by name, so that the data layer needs no widget library.
bool closesWindows(const QObject *app)
{
    return app && app->metaObject()->indexOfMethod("closeAllWindows()") >= 0;
}
} // namespace

namespace {

// The user's log folder: made with mode 0700 when missing; refused when it is
// a link or belongs to someone else (the temporary folder is shared).
bool prepareLogFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0)
        return false;
    return true;
}

int appendBlock(const QByteArray &bytes)
{
    const QString path = errorLogPath();
    if (!prepareLogFolder(QFileInfo(path).absolutePath()))
        return 1;
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return 1;
    ::fchmod(fd, 0600);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
    return written == bytes.size() ? 0 : 1;
}

} // namespace

void setErrorLogClock(std::function<QDateTime()> c) { clock() = std::move(c); }

QString errorLogBlock(const QDateTime &when, const QString &calledFrom, const QString &command, int number,
                      const QString &description, const QString &source, int lastSystemError)
{
    // "05 Mar 2026 02:15:30pm": twelve-hour clock, English month names.
    const QString stamp = QLocale::c().toString(when, QStringLiteral("dd MMM yyyy hh:mm:ssap"));
    QString block;
    block += stamp + u'\n';
    block += calledFrom + u'\n';
    block += command + u'\n';
    block += QStringLiteral("Err.Number      = ") + QString::number(number) + u'\n';
    block += QStringLiteral("Err.Description = ") + description + u'\n';
    block += QStringLiteral("Err.Source      = ") + source + u'\n';
    block += QStringLiteral("Err.LastDLLError = ") + QString::number(lastSystemError) + u'\n';
    block += QStringLiteral("(Release ") + Program().Version_Text + QStringLiteral(")\n");
    block += QStringLiteral("\n\n");
    return block;
}

int Write_Error_Log(const QString &calledFrom, const QString &commandText, int number, const QString &description,
                    const QString &source, int lastSystemError)
{
    // Sign-on, password and authorisation values never reach the file.
    return appendBlock(errorLogBlock(now(), calledFrom, redactCallText(commandText), number,
                                     redactErrorText(commandText, description), source, lastSystemError)
                           .toUtf8());
}

QString fitForErrorBox(const QString &text, int lines, int width)
{
    const QStringList all = text.split(u'\n');
    QStringList kept;
    for (qsizetype i = 0; i < all.size() && i < lines; ++i) {
        const QString &line = all.at(i);
        kept << (line.size() > width ? line.left(width - 1) + QChar(0x2026) : line);
    }
    if (all.size() > lines)
        kept << QStringLiteral("%1 (%2 in the error log)")
                    .arg(QChar(0x2026))
                    .arg(countText(all.size() - lines, QStringLiteral("more line")));
    return kept.join(u'\n');
}

int Log_Runtime_Error(const QString &calledFrom, const QString &commandText, int number, const QString &rawDescription,
                      const QString &source, int lastSystemError)
{
    // Sign-on, password and authorisation values never reach the file or the screen.
    // The box fits the screen: a long call text or driver text (a procedure's
    // statements in its context) is cut there with a sign, and stays whole in the log.
    const QString command = fitForErrorBox(redactCallText(commandText), 3, 120);
    const QString description = fitForErrorBox(redactErrorText(commandText, rawDescription), 6, 120);
    const int result = Write_Error_Log(calledFrom, commandText, number, rawDescription, source, lastSystemError);

    const QString text = QStringLiteral("Called From      = ") + calledFrom + u'\n'
                         + QStringLiteral("Command          = ") + command + u'\n'
                         + QStringLiteral("Err.Number       = ") + QString::number(number) + u'\n'
                         + QStringLiteral("Err.Description  = ") + description + u'\n'
                         + QStringLiteral("Err.Source       = ") + source + u'\n'
                         + QStringLiteral("Err.LastDLLError = ") + QString::number(lastSystemError) + u'\n'
                         + QStringLiteral("(Release ") + Program().Version_Text + QStringLiteral(")\n\n")
                         + QStringLiteral("Do you want to abort from the WMS system?");
    // Inside a transaction scope the question waits until the scope has ended.
    showBoxThen(Msg::YesNo | Msg::Critical | Msg::DefaultButton2, QStringLiteral("Runtime Error Encountered"), text,
                [](int answer) {
                    if (answer == Msg::Yes && closesWindows(QCoreApplication::instance())) {
                        QMetaObject::invokeMethod(QCoreApplication::instance(), "closeAllWindows");
                        QCoreApplication::quit();
                    }
                });
    return result;
}

// ---------------------------------------------------------------- fatal signals

namespace {

int g_fatalLogFd = -1;
char g_fatalRelease[160];
std::size_t g_fatalReleaseLength = 0;

// Only async-signal-safe calls below: write, time, backtrace_symbols_fd.
void fatalWrite(const char *text, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(g_fatalLogFd, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= std::size_t(n);
    }
}

void fatalText(const char *text)
{
    std::size_t length = 0;
    while (text[length])
        ++length;
    fatalWrite(text, length);
}

void fatalNumber(long long value, int width = 0)
{
    char digits[24];
    int at = int(sizeof digits);
    const bool negative = value < 0;
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[--at] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && at > 1);
    while (int(sizeof digits) - at < width && at > 1)
        digits[--at] = '0';
    if (negative)
        digits[--at] = '-';
    fatalWrite(digits + at, sizeof digits - std::size_t(at));
}

// The time as "yyyy-MM-dd hh:mm:ss UTC", computed by hand (localtime and
// strftime are not safe in a signal handler).
void fatalTime()
{
    const long long seconds = static_cast<long long>(::time(nullptr));
    long long days = seconds / 86400;
    const long long ofDay = seconds % 86400;
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    days += 719468;
    const long long era = days / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    fatalNumber(year, 4);
    fatalText("-");
    fatalNumber(month, 2);
    fatalText("-");
    fatalNumber(day, 2);
    fatalText(" ");
    fatalNumber(ofDay / 3600, 2);
    fatalText(":");
    fatalNumber(ofDay / 60 % 60, 2);
    fatalText(":");
    fatalNumber(ofDay % 60, 2);
    fatalText(" UTC\n");
}

const char *fatalSignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV (segmentation fault)";
    case SIGABRT: return "SIGABRT (abort)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "a fatal signal";
    }
}

extern "C" void wmsFatalSignalHandler(int signal)
{
    const int savedErrno = errno;
    if (g_fatalLogFd >= 0) {
        fatalTime();
        fatalText("The program ended on signal ");
        fatalNumber(signal);
        fatalText(", ");
        fatalText(fatalSignalName(signal));
        fatalText(".\nBacktrace:\n");
        void *frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, g_fatalLogFd);
        fatalWrite(g_fatalRelease, g_fatalReleaseLength);
        fatalText("\n\n");
    }
    errno = savedErrno;
    // The handler was reset on entry (SA_RESETHAND): the signal, raised again
    // when the handler returns, ends the program as it would have without it.
    ::raise(signal);
}

} // namespace

bool installFatalSignalLog()
{
    const QString path = errorLogPath();
    if (g_fatalLogFd < 0 && prepareLogFolder(QFileInfo(path).absolutePath())) {
        g_fatalLogFd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                              0600);
        if (g_fatalLogFd >= 0)
            ::fchmod(g_fatalLogFd, 0600);
    }
    const QByteArray release = (QStringLiteral("(Release ") + Program().Version_Text + QStringLiteral(")\n")).toUtf8();
    g_fatalReleaseLength = std::min<std::size_t>(std::size_t(release.size()), sizeof g_fatalRelease);
    std::memcpy(g_fatalRelease, release.constData(), g_fatalReleaseLength);
    // backtrace loads its unwinder at its first call: done here, not in the handler.
    void *frame[2];
    ::backtrace(frame, 2);
    // Its own stack, so that a stack overflow still reaches the log.
    static std::vector<char> alternateStack(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = alternateStack.data();
    stack.ss_size = alternateStack.size();
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = wmsFatalSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        ::sigaction(signal, &action, nullptr);
    return g_fatalLogFd >= 0;
}

} // namespace wms

#include "core/ErrorLog.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

int Log_Runtime_Error(const QString &calledFrom, const QString &commandText, int number, const QString &rawDescription,
                      const QString &source, int lastSystemError)
{
    // Sign-on, password and authorisation values never reach the file or the screen.
    const QString command = redactCallText(commandText);
    const QString description = redactErrorText(commandText, rawDescription);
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

} // namespace wms

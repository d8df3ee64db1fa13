#include "core/ErrorLog.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace wms {

namespace {

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}

QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

} // namespace

QString errorLogPath() { return QDir(QDir::tempPath()).filePath(QStringLiteral("WMS_ERROR_LOG.TXT")); }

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

int Log_Runtime_Error(const QString &calledFrom, const QString &commandText, int number, const QString &description,
                      const QString &source, int lastSystemError)
{
    // Sign-on and authorisation arguments never reach the file or the screen.
    const QString command = redactCallText(commandText);
    int result = 1;
    QFile log(errorLogPath());
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QByteArray bytes =
            errorLogBlock(now(), calledFrom, command, number, description, source, lastSystemError).toUtf8();
        if (log.write(bytes) == bytes.size())
            result = 0;
        log.close();
    }

    const QString text = QStringLiteral("Called From      = ") + calledFrom + u'\n'
                         + QStringLiteral("Command          = ") + command + u'\n'
                         + QStringLiteral("Err.Number       = ") + QString::number(number) + u'\n'
                         + QStringLiteral("Err.Description  = ") + description + u'\n'
                         + QStringLiteral("Err.Source       = ") + source + u'\n'
                         + QStringLiteral("Err.LastDLLError = ") + QString::number(lastSystemError) + u'\n'
                         + QStringLiteral("(Release ") + Program().Version_Text + QStringLiteral(")\n\n")
                         + QStringLiteral("Do you want to abort from the WMS system?");
    const int answer = Messages().showBox(Msg::YesNo | Msg::Critical | Msg::DefaultButton2,
                                          QStringLiteral("Runtime Error Encountered"), text);
    if (answer == Msg::Yes && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    }
    return result;
}

} // namespace wms

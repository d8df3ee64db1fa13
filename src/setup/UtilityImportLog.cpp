/*
 * Keeps the folders and the three logs of a product import session. Open_Import_Logs resets
 * everything, settles the folders and then opens the logs; Write_Import_Log and Move_Import_File
 * afterwards pick a log or a folder by its kind. An empty path or folder marks one that is not
 * available, and both methods test for it, so a partly failed opening leaves the rest usable.
 * close writes the ending line before it closes the files, while the destructor closes them
 * without that line.
 */
#include "setup/UtilityImportLog.h"

#include "exchange/ExportWriters.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace wms {

namespace {
// A folder path as a prefix: trimmed, with its separator at the end.
QString folderPrefix(const QString &path)
{
    QString folder = QDir::fromNativeSeparators(path.trimmed());
    if (folder.isEmpty())
        return {};
    // Callers append names directly, so the separator has to be there: on Windows "D:\in" becomes
    // "D:/in/". A path ending in a colon is left as it is.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char(':')))
        folder += QLatin1Char('/');
    return folder;
}

bool makeFolder(const QString &folder)
{
    // mkpath creates missing parents too and also succeeds when the folder already exists.
    return QDir().mkpath(folder) && QFileInfo(folder).isDir();
}
} // namespace

ImportLogSession::ImportLogSession() = default;

ImportLogSession::~ImportLogSession()
{
    closeLogs();
}

QString ImportLogSession::logTime(const QDateTime &when)
{
    // The C locale keeps the month names English whatever the user's locale is.
    const QLocale c = QLocale::c();
    const int hour = when.time().hour();
    // Hours 0 and 12 both show as 12, and 14 becomes 2, padded to "02" below.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return c.toString(when.date(), QStringLiteral("dd MMM yyyy ")) + QStringLiteral("%1").arg(hour12, 2, 10, QLatin1Char('0'))
           + c.toString(when.time(), QStringLiteral(":mm:ss")) + (hour < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}

QString ImportLogSession::backupName(const QString &target)
{
    for (int n = 1;; ++n) {
        const QString name = target + QStringLiteral("_backup") + QString::number(n);
        if (!QFileInfo::exists(name))
            return name;
    }
}

void ImportLogSession::openLog(Log &log, const QString &path)
{
    // The stream goes first: its destructor flushes to the file, which must still be there and
    // open.
    log.stream.reset();
    log.file.close();
    log.file.setFileName(path);
    // A log that cannot be opened is left without a stream, and writeLine then skips it.
    if (!log.file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    log.stream = std::make_unique<QTextStream>(&log.file);
    setExportTextEncoding(*log.stream);
}

void ImportLogSession::writeLine(Log &log, const QString &line)
{
    if (!log.stream)
        return;
    *log.stream << line << '\n';
    // Flushed after each line, so the log on disk is up to date while the session is still open.
    log.stream->flush();
}

void ImportLogSession::closeLogs()
{
    for (Log *log : {&m_upload, &m_success, &m_error}) {
        log->stream.reset();
        log->file.close();
    }
}

int ImportLogSession::Open_Import_Logs(const QString &dataPath, const QString &tempPath)
{
    closeLogs();
    m_dataFolder.clear();
    m_uploadedFolder.clear();
    m_errorFolder.clear();
    m_tempFolder.clear();
    m_uploadPath.clear();
    m_successPath.clear();
    m_errorPath.clear();
    int code = 0;

    m_dataFolder = folderPrefix(dataPath);
    if (m_dataFolder.isEmpty() || !QFileInfo(m_dataFolder).isDir()) {
        // Without the data folder its two subfolders are not tried, so 2 and 4 are not added. When
        // the folder exists but neither subfolder can be made, the sum is 2 + 4 = 6.
        code += 1;
    } else {
        m_uploadedFolder = m_dataFolder + QStringLiteral("UPLOADED/");
        if (!makeFolder(m_uploadedFolder)) {
            // Emptied so that Move_Import_File leaves the files where they are.
            m_uploadedFolder.clear();
            code += 2;
        }
        m_errorFolder = m_dataFolder + QStringLiteral("ERROR/");
        if (!makeFolder(m_errorFolder)) {
            m_errorFolder.clear();
            code += 4;
        }
    }

    m_tempFolder = folderPrefix(tempPath);
    // Unlike the data folder, which has to exist already, this one is created when missing. If
    // that fails, the log paths stay empty and no log is opened.
    if (m_tempFolder.isEmpty() || !makeFolder(m_tempFolder)) {
        m_tempFolder.clear();
        return code + 8;
    }
    m_uploadPath = m_tempFolder + QStringLiteral("PRODUCT_IMPORT_UPLOAD.TXT");
    m_successPath = m_tempFolder + QStringLiteral("PRODUCT_IMPORT_SUCCESS.TXT");
    m_errorPath = m_tempFolder + QStringLiteral("PRODUCT_IMPORT_ERROR.TXT");
    openLog(m_upload, m_uploadPath);
    openLog(m_success, m_successPath);
    openLog(m_error, m_errorPath);
    lastMessage = QStringLiteral("Import Session started at ") + logTime(QDateTime::currentDateTime());
    writeLine(m_upload, lastMessage);
    return code;
}

void ImportLogSession::close()
{
    // The paths remain set after closing, so they can still be asked for. A second close writes
    // nothing, because the streams are gone.
    if (!m_uploadPath.isEmpty())
        writeLine(m_upload, QStringLiteral("Import Session ended at ") + logTime(QDateTime::currentDateTime()));
    closeLogs();
}

void ImportLogSession::Write_Import_Log(const QString &kind, const QString &message)
{
    Log *log = nullptr;
    QString path;
    // Case and surrounding blanks in the kind do not matter: " error" finds the error log.
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("UPLOAD")) {
        log = &m_upload;
        path = m_uploadPath;
    } else if (k == QLatin1String("SUCCESS")) {
        log = &m_success;
        path = m_successPath;
    } else if (k == QLatin1String("ERROR")) {
        log = &m_error;
        path = m_errorPath;
    }
    if (!log || path.isEmpty())
        return;
    writeLine(*log, logTime(QDateTime::currentDateTime()) + QStringLiteral(" : ") + message);
}

QString ImportLogSession::Move_Import_File(const QString &kind, const QString &file)
{
    const QString k = kind.trimmed().toUpper();
    const QString folder = k == QLatin1String("SUCCESS") ? m_uploadedFolder
                           : k == QLatin1String("ERROR") ? m_errorFolder
                                                         : QString();
    if (folder.isEmpty() || file.trimmed().isEmpty())
        return file;
    const QString target = folder + QFileInfo(file).fileName();
    if (QFileInfo::exists(target) && !QFile::rename(target, backupName(target)))
        return file;
    return QFile::rename(file, target) ? target : file;
}

} // namespace wms

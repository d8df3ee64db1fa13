#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTextStream>

#include <memory>

namespace wms {

// The tool box's working folders and product import logs, kept while the
// screen is open: the data folder with its UPLOADED and ERROR folders (which
// receive the processed product files) and, in the temporary folder, the
// logs PRODUCT_IMPORT_UPLOAD.TXT, PRODUCT_IMPORT_SUCCESS.TXT and
// PRODUCT_IMPORT_ERROR.TXT, emptied at every opening.
class ImportLogSession
{
public:
    ImportLogSession();
    ~ImportLogSession();
    ImportLogSession(const ImportLogSession &) = delete;
    ImportLogSession &operator=(const ImportLogSession &) = delete;

    // Prepares the folders and opens the logs; answers the sum of 1 (data
    // folder blank or not found), 2 (UPLOADED not created), 4 (ERROR not
    // created) and 8 (temporary folder blank or not created), 0 when all went
    // well. The upload log starts with "Import Session started at " and the time.
    int Open_Import_Logs(const QString &dataPath, const QString &tempPath);
    // Ends the session: the upload log's closing line, the logs closed.
    void close();

    // Appends "<time> : <message>" to the log of the kind "UPLOAD", "SUCCESS"
    // or "ERROR" when that log is open; any other kind writes nothing.
    void Write_Import_Log(const QString &kind, const QString &message);
    // Moves a processed file into UPLOADED ("SUCCESS") or ERROR ("ERROR"). A
    // file of that name already there is first renamed to the name followed by
    // "_backup" and the first free number. Nothing happens without the folder;
    // a failed rename or move leaves the file where it is. Answers the path
    // the file now has (its old one when it did not move).
    QString Move_Import_File(const QString &kind, const QString &file);

    // The time as the log lines show it: "05 Mar 2013 02:07:09pm".
    static QString logTime(const QDateTime &when);
    // The first free "<target>_backupN" name, N from 1.
    static QString backupName(const QString &target);

    QString dataFolder() const { return m_dataFolder; }
    QString uploadedFolder() const { return m_uploadedFolder; }
    QString errorFolder() const { return m_errorFolder; }
    QString tempFolder() const { return m_tempFolder; }
    QString uploadLogPath() const { return m_uploadPath; }
    QString successLogPath() const { return m_successPath; }
    QString errorLogPath() const { return m_errorPath; }
    // The start line, later the summary of each product import.
    QString lastMessage;

private:
    struct Log
    {
        QFile file;
        std::unique_ptr<QTextStream> stream;
    };
    static void openLog(Log &log, const QString &path);
    static void writeLine(Log &log, const QString &line);
    void closeLogs();

    QString m_dataFolder, m_uploadedFolder, m_errorFolder, m_tempFolder;
    QString m_uploadPath, m_successPath, m_errorPath;
    Log m_upload, m_success, m_error;
};

} // namespace wms

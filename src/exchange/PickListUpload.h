#pragma once

#include <QList>

#include <functional>
#include <QString>
#include <QStringList>

namespace wms {

// The pick-list upload of one client: the files its system drops into the
// client's import folder are loaded into the interface workspace, processed
// into sales orders and filed into the UPLOADED or ERROR subfolder by the
// messages the processing left. Nothing asks the user: every problem is an
// entry of the result, a log line and (for the files) a message-centre note,
// so a run of a timer never waits.

// One entry of the result tree (key, parent key, text, picture number).
struct UploadEntry
{
    QString key;
    QString parent;
    QString text;
    int picture = 0;
};

// What a preparation found for one client: the folders, the pattern and the
// waiting files, or its set-up problems (then no run may start).
struct UploadPreparation
{
    QString client;
    QString importFolder;   // with a final "/"
    QString uploadedFolder; // import folder + "UPLOADED/"
    QString errorFolder;    // import folder + "ERROR/"
    QString archiveFolder;  // import folder + "ARCHIVE/"
    QString tempFolder;     // the logs' folder, with a final "/"
    QString pattern;
    QStringList files; // names in the import folder, in name order
    QList<UploadEntry> entries; // set-up problems or waiting files
    bool ready() const { return !client.isEmpty() && problems == 0; }
    int problems = 0;
    QString uploadLog() const { return tempFolder + QStringLiteral("UPLOAD.TXT"); }
    QString successLog() const { return tempFolder + QStringLiteral("SUCCESS.TXT"); }
    QString errorLog() const { return tempFolder + QStringLiteral("ERROR.TXT"); }
};

// What a run did.
struct UploadOutcome
{
    QList<UploadEntry> entries;
    QStringList uploadLog, successLog, errorLog;
    QStringList problems; // what went wrong beside the files' own messages
    int files = 0;        // files taken
    bool mailQueued = false;
};

// Prepares a client (client codes are upper case): import folder from the
// client parameter "FTP_IMPORT" (else the data folder), its UPLOADED, ERROR
// and ARCHIVE subfolders (created when missing), the pattern
// "FILENAME_PATTERN" (else "PCK*.CSV") and the waiting files.
UploadPreparation Prepare_Upload_Folders(const QString &client);

// Runs the upload of a prepared client while holding the client's run lock
// (a run of the client active elsewhere: nothing is taken and the refusal is
// a problem); first recovers the client's claims an unfinished earlier run
// left (content already imported to UPLOADED, other content put back under
// its name and taken again, or to ERROR when a newer file of that name
// waits). Then it reads the folder afresh, claims each
// file by renaming it before it is loaded, processes it ("bi_upload_option",
// or the client's "ORDER_UPLOAD" procedure once allowed), moves it into
// UPLOADED (first message not negative) or ERROR (a negative first message,
// a failed load, no message at all), an older file of that name going to
// ARCHIVE as "_backupN"; writes the three logs and queues the "UPLOAD_MSG"
// mail. Only the prepared client's files are taken. progress, when given,
// hears the number of each file before it is processed and the count.
UploadOutcome Upload_Client_Files(const UploadPreparation &prepared,
                                  const std::function<void(int file, int count)> &progress = {});

namespace exchange {
// The file's name with "_backup" and the smallest number from 1 for which no
// file of that name lies in the folder.
QString backupName(const QString &folder, const QString &name);
// The line every log takes for a message row.
QString uploadLogLine(const QString &fileName, const QString &sqlmsg, const QString &sqlmsg2);
} // namespace exchange

} // namespace wms

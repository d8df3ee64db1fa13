#include "exchange/PickListUpload.h"

#include "core/Executor.h"
#include "core/PlatformHelpers.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "exchange/ManualInterfaceFile.h"
#include "output/MailAdvice.h"
#include "pickers/MasterReads.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QUuid>

namespace wms {

namespace {

const QString kPickList = QStringLiteral("UPLOAD PICKLIST");

QString withSlash(QString folder)
{
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString clientParameter(const QString &client, const QString &code)
{
    return Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_INTERFACE"), code);
}

QStringList listFiles(const UploadPreparation &p)
{
    // Plain files only: hidden ones (the claimed files of a run) and the
    // subfolders never show.
    return QDir(p.importFolder).entryList(QStringList{p.pattern}, QDir::Files | QDir::NoDotAndDotDot,
                                          QDir::Name);
}

void note(const QString &text)
{
    const QString user = Current_Login()->User_ID;
    Execute_Command(Procedure_Call_Text(QStringLiteral("msg_center_update"))
                        .arg(user, TypeCode::C)
                        .arg(QStringLiteral("UPLOAD"), TypeCode::C)
                        .arg(text, TypeCode::C)
                        .arg(user, TypeCode::C));
}

bool writeLog(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const QString &line : lines)
        file.write((line + u'\n').toUtf8());
    return file.commit();
}

// The SHA-256 of a file's content in hex; empty when it cannot be read.
QByteArray fileDigest(const QString &path)
{
    QFile content(path);
    if (!content.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return hash.addData(&content) ? hash.result().toHex() : QByteArray();
}

// The mark of a client's claims: ".NAME.<client mark>-<id>.uploading".
QString claimMark(const QString &client)
{
    return QString::fromLatin1(client.toUtf8().toHex()) + u'-';
}

// A file of this run: where it lies now and what became of it.
struct TakenFile
{
    QString name;    // as listed
    QString origin;  // import folder + name: the name its messages carry
    QString claimed; // the hidden name it bears while the run holds it
    QString failure; // why it failed before any message could come back
    bool moved = false;
};

// Moves a file into a folder under its name; an older file of that name goes
// to the archive folder first.
bool moveInto(const QString &source, const QString &folder, const QString &name, const QString &archive,
              QString &why)
{
    const QString target = folder + name;
    if (QFileInfo::exists(target)) {
        const QString backup = archive + exchange::backupName(archive, name);
        if (!QFile::rename(target, backup)) {
            why = QStringLiteral("Error! The older file cannot be archived: ") + target;
            return false;
        }
    }
    if (!QFile::rename(source, target)) {
        why = QStringLiteral("Error! The file cannot be moved: ") + source;
        return false;
    }
    return true;
}

void addUniqueEntry(UploadOutcome &out, const UploadEntry &e)
{
    for (const UploadEntry &have : std::as_const(out.entries))
        if (have.key == e.key)
            return;
    out.entries.append(e);
}

// Holds the client's run lock for the length of a run.
class RunLock
{
public:
    explicit RunLock(const QString &client) : m_client(client)
    {
        m_answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("interface_upload_run_lock"))
                                                      .arg(client, TypeCode::C)
                                                      .arg(QStringLiteral("Y"), TypeCode::C)));
    }
    ~RunLock()
    {
        if (held())
            Execute_Command(Procedure_Call_Text(QStringLiteral("interface_upload_run_lock"))
                                .arg(m_client, TypeCode::C)
                                .arg(QStringLiteral("N"), TypeCode::C));
    }
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;
    bool held() const { return m_answer.done(); }
    QString refusal() const
    {
        return m_answer.sqlmsg.isEmpty() ? QStringLiteral("Error! The upload cannot start.") : m_answer.sqlmsg;
    }

private:
    QString m_client;
    Result_Protocol m_answer;
};

// Claims of the client that a run left when it ended without finishing (the
// caller holds the client's run lock, so no run of the client is active, and
// only claims made before this run started are looked at). Content the
// register holds as imported was processed: it goes to UPLOADED. Other
// content was not (the processing keeps all or nothing): it goes back under
// its name and this run takes it again, or to ERROR when a newer file of that
// name waits.
void recoverClaims(const UploadPreparation &p, const QDateTime &runStart, UploadOutcome &out)
{
    const QString mark = claimMark(p.client);
    const QString canonicalImport = QFileInfo(p.importFolder).canonicalFilePath();
    const QStringList claims = QDir(p.importFolder).entryList(QStringList{QStringLiteral(".*.uploading")},
                                                              QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &claim : claims) {
        const QString base = claim.mid(1).chopped(QStringLiteral(".uploading").size());
        const qsizetype dot = base.lastIndexOf(u'.');
        if (dot <= 0 || !base.mid(dot + 1).startsWith(mark))
            continue; // not a claim of this client
        const QString name = base.left(dot);
        const QString path = p.importFolder + claim;
        const QString inside = pathInside(p.importFolder, claim);
        if (inside.isEmpty() || QFileInfo(inside).path() != canonicalImport
            || QFileInfo(path).metadataChangeTime().toUTC() > runStart)
            continue;
        const QString origin = p.importFolder + name;
        const QByteArray digest = fileDigest(path);
        if (digest.isEmpty()) {
            out.problems << QStringLiteral("Error! The file an earlier upload left cannot be read: ") + path;
            continue;
        }
        const auto imported = ExecuteSQL(Procedure_Call_Text(QStringLiteral("interface_upload_imported_get"))
                                             .arg(p.client, TypeCode::C)
                                             .arg(QString::fromLatin1(digest), TypeCode::C));
        if (!imported) {
            out.problems << QStringLiteral("Error! The file an earlier upload left cannot be checked: ") + path;
            continue;
        }
        QString why;
        if (imported->rowCount() > 0) {
            const QString text = QStringLiteral("Imported already by an earlier upload.");
            if (moveInto(path, p.uploadedFolder, name, p.archiveFolder, why)) {
                const QString line = exchange::uploadLogLine(origin, text, imported->text(0, u"file_name"));
                addUniqueEntry(out, {QStringLiteral("AS-") + origin, QStringLiteral("ALL"), origin + QStringLiteral(" Processed"), 3});
                addUniqueEntry(out, {QStringLiteral("SS-") + origin, QStringLiteral("SUCCESS"), origin + QStringLiteral(" - ") + text, 3});
                out.uploadLog << line;
                out.successLog << line;
            } else {
                out.problems << why;
            }
            continue;
        }
        if (!QFileInfo::exists(origin)) {
            if (!QFile::rename(path, origin))
                out.problems << QStringLiteral("Error! The file keeps its working name: ") + path;
            continue; // listed and taken by this run
        }
        const QString text = QStringLiteral("Error! An earlier upload of this file did not finish and a newer file of "
                                            "that name waits.");
        if (moveInto(path, p.errorFolder, name, p.archiveFolder, why)) {
            const QString line = exchange::uploadLogLine(origin, text, QString());
            addUniqueEntry(out, {QStringLiteral("AS-") + origin, QStringLiteral("ALL"), origin + QStringLiteral(" Processed"), 3});
            addUniqueEntry(out, {QStringLiteral("AE-") + origin, QStringLiteral("ERROR"),
                                 origin + QStringLiteral(" - ") + text + QStringLiteral(" (Error code: -1)"), 4});
            out.uploadLog << line;
            out.errorLog << line;
            note(origin + QStringLiteral(" : ") + text);
        } else {
            out.problems << why;
        }
    }
}

} // namespace

namespace exchange {

QString backupName(const QString &folder, const QString &name)
{
    for (int n = 1;; ++n) {
        const QString candidate = name + QStringLiteral("_backup") + QString::number(n);
        if (!QFileInfo::exists(folder + candidate))
            return candidate;
    }
}

QString uploadLogLine(const QString &fileName, const QString &sqlmsg, const QString &sqlmsg2)
{
    return fileName + QStringLiteral(" : ") + sqlmsg + QStringLiteral(" - ") + sqlmsg2;
}

} // namespace exchange

UploadPreparation Prepare_Upload_Folders(const QString &client)
{
    UploadPreparation p;
    p.client = client.trimmed().toUpper();
    auto problem = [&p](int n, const QString &text) {
        p.entries.append({QStringLiteral("INIT_DIR%1").arg(n), QString(), text, 5});
        ++p.problems;
        return p;
    };
    if (p.client.isEmpty())
        return problem(1, QStringLiteral("Please specify client code."));
    QString import = clientParameter(p.client, QStringLiteral("FTP_IMPORT"));
    if (import.trimmed().isEmpty())
        import = Current_Login()->DataPath.trimmed();
    if (import.trimmed().isEmpty())
        return problem(1, QStringLiteral("DATA path has not been set in the Windows Registry!"));
    p.importFolder = withSlash(import);
    if (!QFileInfo(p.importFolder).isDir())
        return problem(2, p.importFolder + QStringLiteral(" is not a valid directory!"));
    p.uploadedFolder = p.importFolder + QStringLiteral("UPLOADED/");
    p.errorFolder = p.importFolder + QStringLiteral("ERROR/");
    p.archiveFolder = p.importFolder + QStringLiteral("ARCHIVE/");
    const struct
    {
        int n;
        QString folder;
    } subfolders[] = {{3, p.uploadedFolder}, {4, p.errorFolder}, {4, p.archiveFolder}};
    for (const auto &sub : subfolders) {
        if (!QDir().mkpath(sub.folder) || !QFileInfo(sub.folder).isDir())
            return problem(sub.n, sub.folder + QStringLiteral(" is not a valid directory!"));
    }
    QString temp = qEnvironmentVariable("TEMP").trimmed();
    if (temp.isEmpty())
        temp = QDir::tempPath();
    p.tempFolder = withSlash(temp);
    p.pattern = clientParameter(p.client, QStringLiteral("FILENAME_PATTERN")).trimmed();
    // A pattern names files of this folder only: no folder part.
    if (p.pattern.isEmpty() || p.pattern.contains(u'/') || p.pattern.contains(u'\\'))
        p.pattern = QStringLiteral("PCK*.CSV");
    p.files = listFiles(p);
    for (const QString &name : std::as_const(p.files))
        p.entries.append({QStringLiteral("PK-") + name, QString(), name, 3});
    return p;
}

UploadOutcome Upload_Client_Files(const UploadPreparation &prepared,
                                  const std::function<void(int file, int count)> &progress)
{
    UploadOutcome out;
    if (!prepared.ready()) {
        out.problems << QStringLiteral("Error! Invalid Client selected.");
        return out;
    }
    const QDateTime runStart = QDateTime::currentDateTimeUtc();
    const QString client = prepared.client;
    const QString user = Current_Login()->User_ID;
    const QString canonicalImport = QFileInfo(prepared.importFolder).canonicalFilePath();
    const RunLock lock(client);
    if (!lock.held()) {
        out.problems << lock.refusal();
        return out;
    }
    out.entries.append({QStringLiteral("ALL"), QString(), QStringLiteral("1. Files Processed"), 1});
    out.entries.append({QStringLiteral("ERROR"), QString(),
                        QStringLiteral("2. Error Files - See Import / Export Messages Query for details"), 1});
    out.entries.append({QStringLiteral("SUCCESS"), QString(), QStringLiteral("3. Success Files"), 1});
    recoverClaims(prepared, runStart, out);

    Execute_Command(Procedure_Call_Text(QStringLiteral("interface_manual_workspace_msg_delete")).arg(user, TypeCode::C));

    QList<TakenFile> taken;
    QHash<QString, int> byPath; // origin and claimed path -> taken file
    for (const QString &name : listFiles(prepared)) {
        TakenFile f;
        f.name = name;
        f.origin = prepared.importFolder + name;
        // The name stays a name of the import folder (no link leads out of it).
        const QString inside = pathInside(prepared.importFolder, name);
        if (inside.isEmpty() || QFileInfo(inside).path() != canonicalImport) {
            out.problems << QStringLiteral("Error! File is outside the import folder: ") + f.origin;
            continue;
        }
        // Claimed by an atomic rename: a run elsewhere that lists the folder
        // now no longer sees it, and only one rename of a name succeeds.
        f.claimed = prepared.importFolder + u'.' + name + u'.' + claimMark(client)
                    + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".uploading");
        if (!QFile::rename(f.origin, f.claimed))
            continue; // taken by another run, or held open: it waits for the next run
        byPath.insert(f.origin, int(taken.size()));
        byPath.insert(f.claimed, int(taken.size()));
        taken.append(f);
    }
    out.files = int(taken.size());

    const QString ownProcedure = clientParameter(client, QStringLiteral("ORDER_UPLOAD")).trimmed();
    QString allowedProcedure;
    if (!ownProcedure.isEmpty()) {
        const Result_Protocol check = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                                                         .arg(QStringLiteral("ORDER_UPLOAD"), TypeCode::C)
                                                                         .arg(ownProcedure, TypeCode::C)));
        if (check.done())
            allowedProcedure = check.text(u"proc_name");
    }

    int number = 0;
    for (TakenFile &f : taken) {
        if (progress)
            progress(++number, int(taken.size()));
        const QByteArray digest = fileDigest(f.claimed);
        if (!ownProcedure.isEmpty() && allowedProcedure.isEmpty()) {
            f.failure = QStringLiteral("Error! Procedure not allowed: ") + ownProcedure;
            continue;
        }
        const QString type = allowedProcedure.isEmpty() ? kPickList : f.origin;
        if (digest.isEmpty() || !Load_Manual_Interface_File(client, type, f.claimed, true)) {
            // Never processed: the workspace may hold an earlier file's lines.
            f.failure = QStringLiteral("Error opening ") + f.origin + QStringLiteral(". Data Import terminated.");
            continue;
        }
        if (allowedProcedure.isEmpty()) {
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("bi_upload_option"))
                           .arg(client, TypeCode::C)
                           .arg(kPickList, TypeCode::C)
                           .arg(user, TypeCode::C)
                           .arg(f.origin, TypeCode::C)
                           .arg(QString::fromLatin1(digest), TypeCode::C)
                           .arg(f.claimed, TypeCode::C));
        } else {
            ExecuteSQL(Procedure_Call_Text(allowedProcedure)
                           .arg(f.origin, TypeCode::C)
                           .arg(user, TypeCode::C)
                           .arg(QStringLiteral("N"), TypeCode::C));
        }
    }

    // The messages, in the order left; the first row of a file decides where it goes.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("interface_manual_workspace_msg_get")).arg(user, TypeCode::C));
    QString firstId, lastId, previous;
    QHash<int, bool> decided; // taken file -> went to ERROR
    auto addEntry = [&out](const UploadEntry &e) { addUniqueEntry(out, e); };
    const int count = rows ? rows->rowCount() : 0;
    for (int r = 0; r < count; ++r) {
        const QString fileName = rows->text(r, u"file_name");
        const QString sqlmsg = rows->text(r, u"sqlmsg");
        const QString sqlmsg2 = rows->text(r, u"sqlmsg2");
        bool isNumber = false;
        int status = rows->text(r, u"SQLstatus").trimmed().toInt(&isNumber);
        if (!isNumber)
            status = -1;
        if (firstId.isEmpty())
            firstId = rows->text(r, u"msg_id");
        lastId = rows->text(r, u"msg_id");
        const QString line = exchange::uploadLogLine(fileName, sqlmsg, sqlmsg2);
        if (fileName != previous || r == 0) {
            addEntry({QStringLiteral("AS-") + fileName, QStringLiteral("ALL"), fileName + QStringLiteral(" Processed"), 3});
            out.uploadLog << line;
        }
        previous = fileName;
        const auto at = byPath.constFind(fileName);
        if (at == byPath.constEnd()) {
            // A message about a file this run did not take moves nothing.
            out.problems << QStringLiteral("Error! The message names a file this run did not take: ") + fileName;
        } else if (!decided.contains(*at)) {
            decided.insert(*at, status < 0);
        }
        if (status < 0) {
            addEntry({QStringLiteral("AE-") + fileName, QStringLiteral("ERROR"),
                      fileName + QStringLiteral(" - ") + sqlmsg + QStringLiteral(" (Error code: ") + QString::number(status)
                          + u')',
                      4});
            out.errorLog << line;
        } else {
            addEntry({QStringLiteral("SS-") + fileName, QStringLiteral("SUCCESS"), fileName + QStringLiteral(" - ") + sqlmsg, 3});
            out.successLog << line;
        }
    }

    // Files: by their first message; without any message (a failed load, a
    // processing that said nothing) to ERROR, never taken again unseen.
    for (int i = 0; i < taken.size(); ++i) {
        TakenFile &f = taken[i];
        bool toError = decided.value(i, true);
        if (!decided.contains(i)) {
            const QString why = f.failure.isEmpty() ? QStringLiteral("Error! The processing left no message for the file.")
                                                    : f.failure;
            const QString line = exchange::uploadLogLine(f.origin, why, QString());
            addEntry({QStringLiteral("AS-") + f.origin, QStringLiteral("ALL"), f.origin + QStringLiteral(" Processed"), 3});
            addEntry({QStringLiteral("AE-") + f.origin, QStringLiteral("ERROR"),
                      f.origin + QStringLiteral(" - ") + why + QStringLiteral(" (Error code: -1)"), 4});
            out.uploadLog << line;
            out.errorLog << line;
            note(f.origin + QStringLiteral(" : ") + why);
            toError = true;
        }
        QString why;
        f.moved = moveInto(f.claimed, toError ? prepared.errorFolder : prepared.uploadedFolder, f.name,
                           prepared.archiveFolder, why);
        if (!f.moved) {
            // Put back under its name for the next run (the register keeps it
            // from being imported twice).
            out.problems << why;
            note(why);
            if (!QFile::rename(f.claimed, f.origin))
                out.problems << QStringLiteral("Error! The file keeps its working name: ") + f.claimed;
        }
    }

    for (const auto &[path, lines] : {std::pair{prepared.uploadLog(), out.uploadLog},
                                      std::pair{prepared.successLog(), out.successLog},
                                      std::pair{prepared.errorLog(), out.errorLog}}) {
        if (!writeLog(path, lines))
            out.problems << QStringLiteral("Error! The log cannot be written: ") + path;
    }

    // The mail of the run's messages, queued for the mail sender (never dropped).
    if (!firstId.isEmpty() && !Get_Email_Address(client, QString(), QStringLiteral("UPLOAD_MSG")).trimmed().isEmpty()) {
        Queue_Email(QStringLiteral("email_interface_upload_msg_get"), client, user, firstId, lastId, QString(), QString());
        out.mailQueued = true;
    }
    return out;
}

} // namespace wms

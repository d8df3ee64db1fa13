/*
 * Turns uploaded text files and workbooks into database procedure calls, with the message note and
 * viewer helpers that go with them. Load_Manual_Interface_File chooses by file extension:
 * splitUploadLines cuts a text, workbookLine turns each workbook row into a line, and the lines go
 * to the workspace. Import_Whse_Move_Excel bypasses the workspace and hands cells straight to its
 * procedure. Both read the whole file into memory before a transaction opens, so a failed read
 * leaves earlier workspace rows in place. The one state kept between calls is the program starter
 * that Open_In_Notepad uses.
 */
#include "exchange/ManualInterfaceFile.h"

#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/Config.h"
#include "exchange/SpreadsheetReader.h"

#include <QProcess>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace wms {

using exchange::spreadsheetCellText;

namespace exchange {

QStringList splitUploadLines(const QByteArray &contents)
{
    // Reference files come in UTF-8 or in a Windows code page; a text that
    // is no valid UTF-8 is read as Latin-1 rather than garbled.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(contents);
    if (utf8.hasError())
        text = QString::fromLatin1(contents);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        // A CR LF pair counts as one break. In "A\r\nB\n" the CR at 1 ends "A", the LF is stepped
        // over and the next line starts at 3; without the step an empty line would appear between
        // them.
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Keeps a last line that has no break after it. A text ending in a break adds nothing here,
    // and an empty text gives no lines, while blank lines in between stay as empty strings.
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace exchange

namespace {

void postUploadFailure(const QString &path)
{
    // Left blank so that Post_Message_Centre fills in the signed-on user.
    QString recipient;
    Post_Message_Centre(QStringLiteral("UPLOAD"), QStringLiteral("Error opening ") + path
                                                      + QStringLiteral(". Data Import terminated."),
                        recipient);
}

// Built on first use and returned by reference, which lets setProgramStarter replace it in place.
exchange::ProgramStarter &starter()
{
    static exchange::ProgramStarter start = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    return start;
}

} // namespace

void exchange::setProgramStarter(ProgramStarter s)
{
    // An empty function restores the platform start, so the stored starter is never empty; calling
    // an empty std::function would throw.
    starter() = s ? std::move(s) : ProgramStarter([](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    });
}

void Post_Message_Centre(const QString &noteType, const QString &message, QString &recipient)
{
    if (recipient.trimmed().isEmpty())
        recipient = signedOnUserId();
    Execute_Command(Procedure_Call_Text(QStringLiteral("msg_center_update"))
                        .arg(recipient, TypeCode::C)
                        .arg(noteType, TypeCode::C)
                        .arg(message, TypeCode::C)
                        .arg(signedOnUserId(), TypeCode::C));
}

bool Open_In_Notepad(const QString &path, const QString &baseFolder)
{
    // Both ways end in an empty string for a path that is refused: canonicalFilePath gives one
    // when the file does not exist. The check below relies on that.
    const QString file = baseFolder.isEmpty() ? QFileInfo(path.trimmed()).canonicalFilePath()
                                              : pathInside(baseFolder, path.trimmed());
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        titledBox(QStringLiteral("Error opening ") + path + QStringLiteral(":\nFile not found."), Msg::OkOnly);
        return false;
    }
#ifdef Q_OS_WIN
    const QString platformViewer = QStringLiteral("notepad.exe");
#else
    const QString platformViewer = QStringLiteral("xdg-open");
#endif
    const QString viewer = Read_System_Config(QStringLiteral("TEXT_VIEWER"), platformViewer).trimmed();
    // The program and the file travel apart: nothing in either is read as a command.
    if (!starter()(viewer.isEmpty() ? platformViewer : viewer, QStringList{file})) {
        titledBox(QStringLiteral("Error opening ") + file + QStringLiteral(":\nThe text viewer ") + viewer
                      + QStringLiteral(" cannot be started."),
                  Msg::OkOnly);
        return false;
    }
    return true;
}

namespace exchange {

bool isWorkbookPath(const QString &path)
{
    // Only the name is judged, in any letter case; the contents are not looked at.
    const QString upper = path.trimmed().toUpper();
    return upper.endsWith(QStringLiteral(".XLS")) || upper.endsWith(QStringLiteral(".XLSX"))
        || upper.endsWith(QStringLiteral(".XLSM"));
}

QString workbookLine(const QVariantList &cells)
{
    // Finds the end of the last cell with text. Empty cells before it still give empty fields, so
    // later columns keep their position: A, empty, B, empty becomes "A,,B".
    qsizetype last = cells.size();
    while (last > 0 && spreadsheetCellText(cells.at(last - 1)).isEmpty())
        --last;
    QStringList fields;
    for (qsizetype c = 0; c < last; ++c) {
        const QString text = spreadsheetCellText(cells.at(c));
        // Inner quotes are doubled before the field is wrapped: 5" pipe becomes "5"" pipe".
        if (text.contains(u',') || text.contains(u'"') || text.contains(u'|') || text.contains(u'\n'))
            fields << u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            fields << text;
    }
    return fields.join(u',');
}

} // namespace exchange

bool Load_Manual_Interface_File(const QString &key, const QString &dataType, const QString &path, bool quiet)
{
    if (!Has_Text(key) || !Has_Text(path))
        return false;
    const QString file = path.trimmed();
    QStringList lines;
    if (exchange::isWorkbookPath(file)) {
        // A workbook's first sheet, a line per row (cells as comma-separated fields).
        exchange::SpreadsheetReader reader;
        bool readable = reader.open(file);
        if (readable) {
            // Rows gathered before a failure are dropped with it, since any outcome but Done
            // counts as unreadable.
            readable = reader.readRows(0, [&lines](int, const QVariantList &cells) {
                lines << exchange::workbookLine(cells);
                return true;
            }) == exchange::SpreadsheetReader::Outcome::Done;
        }
        if (!readable) {
            if (!quiet)
                titledBox(QStringLiteral("Error opening ") + file + QStringLiteral(":\n") + reader.errorText(), Msg::OkOnly);
            postUploadFailure(file);
            return false;
        }
    } else {
        std::unique_ptr<QFile> input;
        if (!quiet) {
            input = Open_Input_File(file);
        } else {
            // Opened directly so that no message box can appear; a null pointer marks failure, as
            // on the other branch.
            input = std::make_unique<QFile>(file);
            if (!QFileInfo(file).isFile() || !input->open(QIODevice::ReadOnly))
                input.reset();
        }
        if (!input) {
            postUploadFailure(file);
            return false;
        }
        const QByteArray contents = input->readAll();
        // readAll has no failure result of its own, so without this check a partly read file would
        // be loaded as if complete.
        if (input->error() != QFile::NoError) {
            if (!quiet)
                titledBox(QStringLiteral("Error opening ") + file + QStringLiteral(":\n") + input->errorString(), Msg::OkOnly);
            postUploadFailure(file);
            return false;
        }
        input->close();
        lines = exchange::splitUploadLines(contents);
    }

    const QString user = Current_Login()->User_ID;
    // The delete and the inserts share this transaction, so a failure brings the earlier rows
    // back. A file without lines still clears the key's rows for this user.
    TransactionScope scope;
    Execute_Command(Procedure_Call_Text(QStringLiteral("interface_manual_workspace_delete"))
                        .arg(key, TypeCode::C)
                        .arg(user, TypeCode::C));
    for (const QString &line : std::as_const(lines)) {
        // Lines of fewer than two characters are not sent, which also drops workbook rows whose
        // cells are all empty.
        if (line.size() < 2)
            continue;
        Execute_Command(Procedure_Call_Text(QStringLiteral("interface_manual_workspace_update"))
                            .arg(key, TypeCode::C)
                            .arg(dataType, TypeCode::C)
                            .arg(line, TypeCode::C)
                            .arg(file, TypeCode::C)
                            .arg(user, TypeCode::C));
        // Later lines would be undone together with this one, so sending them is pointless; the
        // commit below then answers for the failed load.
        if (scope.failed())
            break;
    }
    return scope.commit();
}

int Import_Whse_Move_Excel(QString &path, const QString &rangeName, const QString &newWarehouse)
{
    Q_UNUSED(rangeName)
    // A workbook of either kind is read as it is; any other name is taken as an .xls.
    if (!exchange::isWorkbookPath(path))
        path += QStringLiteral(".xls");
    exchange::SpreadsheetReader reader;
    // Collected first, so that an error halfway through the sheet is known before any row is sent.
    QList<QVariantList> rows;
    bool readable = reader.open(path);
    if (readable) {
        readable = reader.readRows(0, [&rows](int, const QVariantList &cells) {
                       rows << cells;
                       return true;
                   }) == exchange::SpreadsheetReader::Outcome::Done;
    }
    if (!readable) {
        Show_Message(reader.errorText().isEmpty() ? QStringLiteral("Error opening ") + path : reader.errorText(), path,
                     Msg::Critical);
        return -1;
    }
    // The first row holds the column names; every move row or none is imported.
    TransactionScope scope;
    int sent = 0;
    // Starts at 1 to pass over the column names; a sheet with nothing below them imports 0 rows.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QVariantList &cells = rows.at(r);
        // Columns count from 1 here, as in the sheet. value() tolerates an index past the end
        // where at() would not, so short rows can be read.
        auto cell = [&cells](int column) { return spreadsheetCellText(cells.value(column - 1)); };
        if (cell(1).trimmed().isEmpty())
            continue;
        // The arguments go by position, 15 in all: columns 1 to 4, the warehouse, 5 to 10, 12 to
        // 14, the user. Column 11 is left out.
        Procedure_Call_Text call(QStringLiteral("whse_move_import"));
        for (int c = 1; c <= 4; ++c)
            call.arg(cell(c), TypeCode::C);
        call.arg(newWarehouse, TypeCode::C);
        for (int c = 5; c <= 10; ++c)
            call.arg(cell(c), TypeCode::C);
        for (int c = 12; c <= 14; ++c)
            call.arg(cell(c), TypeCode::C);
        call.arg(signedOnUserId(), TypeCode::C);
        Result_Protocol answer;
        if (!Run_Procedure(call.text(), true, &answer) || scope.failed()) {
            // Rolled back before the message, so the transaction does not stay open while the user
            // reads it.
            scope.rollback();
            // r counts from 0 with the column names at 0, so the first move row, r = 1, is
            // reported as row 2.
            Show_Message(QStringLiteral("Row %1 was not imported; no row of the workbook was imported.").arg(r + 1),
                         answer.sqlmsg, Msg::Critical);
            return -1;
        }
        ++sent;
    }
    // Until the commit succeeds the count means nothing, so a failed one answers -1 whatever was
    // sent.
    if (!scope.commit()) {
        Show_Message(QStringLiteral("No row of the workbook was imported."), path, Msg::Critical);
        return -1;
    }
    return sent;
}

} // namespace wms

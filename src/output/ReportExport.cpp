/*
 * Turns a laid-out report into one file, choosing the format from the last four characters of the
 * target name. A PDF is painted into a QSaveFile and a spreadsheet is written under a neighbouring
 * name, so the target is touched only once the content is complete. Failures return false and put
 * a message for the user into *error, which callers must supply.
 */
#include "output/ReportExport.h"

#include "output/ReportDocument.h"
#include "output/ReportSpreadsheet.h"

#include "core/Session.h"

#include <QFile>
#include <QPdfWriter>
#include <QSaveFile>

namespace wms {

bool isExportFileName(const QString &path)
{
    const QString ending = path.right(4).toUpper();
    return ending == QLatin1String(".PDF") || ending == QLatin1String(".XLS");
}

namespace {

bool writePdf(const ReportDocument &document, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    bool painted = false;
    {
        // The inner block ends the writer before commit or cancelWriting, because QPdfWriter
        // finishes the document when it is destroyed and those last bytes must reach the file
        // first.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(Program().App_Title);
        writer.setResolution(600);
        painted = document.paintAll(writer);
    }
    if (!painted) {
        file.cancelWriting();
        *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeSheet(const ReportDocument &document, const QString &path, QString *error)
{
    // Written beside the target and put in its place only when complete.
    const QString partial = path + QStringLiteral(".part");
    QString message;
    if (!writeReportSpreadsheet(document, partial, &message)) {
        QFile::remove(partial);
        *error = QStringLiteral("Cannot write %1: %2").arg(path, message);
        return false;
    }
    // QFile::rename does not replace an existing file, so the old target has to go first.
    QFile::remove(path);
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        *error = QStringLiteral("Cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace

bool exportReportDocument(const ReportDocument &document, const QString &path, QString *error)
{
    const QString ending = path.right(4).toUpper();
    if (ending == QLatin1String(".PDF"))
        return writePdf(document, path, error);
    if (ending == QLatin1String(".XLS"))
        return writeSheet(document, path, error);
    *error = QStringLiteral("Unknown export format for %1").arg(path);
    return false;
}

} // namespace wms

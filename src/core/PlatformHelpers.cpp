#include "core/PlatformHelpers.h"

#include "core/ErrorLog.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QUrl>

namespace wms {

QString pathInside(const QString &base, const QString &name)
{
    const QString canonicalBase = QFileInfo(base).canonicalFilePath();
    if (canonicalBase.isEmpty())
        return QString();
    QString relative = name;
    relative.replace(u'\\', u'/');
    const QString candidate = QDir::isAbsolutePath(relative) ? relative : QDir(canonicalBase).filePath(relative);
    const QString canonical = QFileInfo(candidate).canonicalFilePath();
    if (canonical.isEmpty())
        return QString();
    if (canonical != canonicalBase && !canonical.startsWith(canonicalBase + u'/'))
        return QString();
    return canonical;
}

bool Open_File_Viewer(const QString &path, const QString &baseFolder)
{
    const QString file = baseFolder.isEmpty() ? QFileInfo(path).canonicalFilePath() : pathInside(baseFolder, path);
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Messages().showBox(Msg::OkOnly, Program().App_Title,
                           QStringLiteral("Error opening ") + path + QStringLiteral(":\nFile not found."));
        return false;
    }
    // The desktop picks the viewer; the path is handed over whole, never as a command text.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

std::unique_ptr<QFile> Open_Input_File(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (QFileInfo(path).isFile() && file->open(QIODevice::ReadOnly | QIODevice::Text))
        return file;
    const QString reason = QFileInfo::exists(path) ? file->errorString() : QStringLiteral("File not found");
    Messages().showBox(Msg::OkOnly, Program().App_Title, QStringLiteral("Error opening ") + path + QStringLiteral(":\n") + reason);
    return nullptr;
}

bool Create_Folder_Path(QString &folderPath)
{
    if (folderPath.trimmed().isEmpty())
        return false;
    if (!folderPath.endsWith(u'/') && !folderPath.endsWith(u'\\'))
        folderPath += u'/';
    QDir dir;
    if (dir.mkpath(folderPath) && QFileInfo(folderPath).isDir())
        return true;
    Show_Message(QStringLiteral("Unable to create folder. Create manual if network drive.\n") + folderPath,
                 QStringLiteral("Error Code: 52"), Msg::Critical);
    return false;
}

void Show_Item_Image(QLabel *target, const QString &fileName)
{
    if (!target)
        return;
    if (fileName.trimmed().isEmpty()) {
        target->clear();
        return;
    }
    const QString helpPath = Current_Login()->HelpPath;
    if (helpPath.contains(QLatin1String("://")))
        return; // pictures are read from a local help folder only
    const QString file = pathInside(helpPath, fileName.trimmed());
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        Show_Message(QStringLiteral("Path / File or Method not supported."), QString(), Msg::Critical);
        return;
    }
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
        Show_Message(QStringLiteral("Image format not support."), QStringLiteral("Accept only .bmp amd .gif only"),
                     Msg::Critical);
        return;
    }
    target->setPixmap(QPixmap::fromImage(image));
}

} // namespace wms

#include "transport/PassengerPhoto.h"

#include "core/FieldLabels.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/Tag.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>

namespace wms::passenger {

namespace {
bool fitForFileName(const QString &passengerNo)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return plain.match(passengerNo).hasMatch();
}

bool localFolder(const QString &folder)
{
    return !folder.isEmpty() && !folder.contains(QLatin1String("://")) && !folder.startsWith(QLatin1String("\\\\"))
           && !folder.startsWith(QLatin1String("//"));
}
} // namespace

QString photoFile(const QString &imageFolder, const QString &passengerNo)
{
    const QString folder = imageFolder.trimmed();
    const QString number = passengerNo.trimmed();
    if (!localFolder(folder) || !fitForFileName(number))
        return QString();
    const QString file = pathInside(folder, number + QStringLiteral(".jpg"));
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

QString photoFile(const QString &passengerNo)
{
    return photoFile(Current_Login() ? Current_Login()->ImagePath : QString(), passengerNo);
}

void showPhoto(QLabel *view, const QString &passengerNo)
{
    if (!view)
        return;
    view->clear();
    const QString file = photoFile(passengerNo);
    setTag(view, file);
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    view->setPixmap(QPixmap::fromImage(image).scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QLabel *makePhotoView(QWidget *parent, const QString &toolTip)
{
    auto *view = makeNamed<QLabel>(parent, QStringLiteral("picImage"));
    view->setAlignment(Qt::AlignCenter);
    view->setMinimumSize(140, 168); // 3.5 x 4.2
    view->setFrameShape(QFrame::StyledPanel);
    view->setToolTip(toolTip);
    return view;
}

QString photoRuleTip()
{
    return Translate(QStringLiteral("Photo size 3.5 x 4.2 cm. "))
           + Translate(QStringLiteral("Photo must be of jpg file with passenger number as filename."));
}

} // namespace wms::passenger

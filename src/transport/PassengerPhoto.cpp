/*
 * Finds a passenger's photo file for the signed-on user and shows it scaled in a label, whose tag
 * keeps the path.
 */
#include "transport/PassengerPhoto.h"

#include "core/FieldLabels.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "transport/TripLayer.h"

#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace wms::passenger {

QString photoFile(const QString &passengerNo)
{
    return trips::passengerPhotoPath(Current_Login() ? Current_Login()->ImagePath : QString(), passengerNo);
}

void showPhoto(QLabel *view, const QString &passengerNo)
{
    if (!view)
        return;
    // Clearing comes first, so an early return below cannot leave the former passenger's picture
    // on view.
    view->clear();
    const QString file = photoFile(passengerNo);
    setTag(view, file);
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    // Has to be set before read(), which then applies the orientation stored in the image file.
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
    // Both sides are 40 pixels per unit: 3.5 x 40 = 140 and 4.2 x 40 = 168.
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

#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace wms::passenger {

// A passenger's photo is the file named with the passenger number and ".jpg"
// in the signed-on user's image folder (trips::passengerPhotoPath: nothing
// for a number with path characters or a folder that is a web address). The
// screens only show these files.

// The photo file of a passenger in the signed-on user's image folder; empty
// when there is none.
QString photoFile(const QString &passengerNo);

// Shows the passenger's photo in the picture view, scaled to fit; an empty
// view when there is none (nothing is said: a missing photo is no error).
void showPhoto(QLabel *view, const QString &passengerNo);

// The picture view of passenger photos: named, framed, centred.
QLabel *makePhotoView(QWidget *parent, const QString &toolTip);

// The tip that tells the user the photo rule.
QString photoRuleTip();

} // namespace wms::passenger

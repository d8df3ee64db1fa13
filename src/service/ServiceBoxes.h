#pragma once

#include <QString>
#include <QTime>

class QLineEdit;
class QWidget;

namespace wms {

// The date and time boxes of the customer service screens.

// A time box holds "HH:MM" (one-digit hours and seconds allowed); blank or
// not a time gives an invalid time.
QTime serviceBoxTime(const QString &text);

// A date box with its calendar button beside it (the chosen date goes into
// the box), as one grid cell.
QWidget *serviceDateField(QWidget *parent, QLineEdit *box, const QString &buttonName);

} // namespace wms

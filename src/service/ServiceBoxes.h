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

// A stored date in the long layout ("05 March 2013"); empty stays empty.
QString serviceLongDate(const QString &stored);

// What a job shows when "Close Job" is pressed.
struct JobCloseFacts
{
    QString status, jobNo, closingCode, defectCode, repairCode, serviceDate, repairTechnician;
};

// The screen's checks before a job is closed, in their order: the first
// refusal, or empty when the job may be closed. The database checks the
// stored job again.
QString jobCloseRefusal(const JobCloseFacts &job);

} // namespace wms

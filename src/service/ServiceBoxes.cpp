/*
 * Reads the texts of the service screens' boxes as times and dates, and finds the first reason why
 * a job cannot be closed. The functions share no state, and apart from serviceDateField, which
 * ties a calendar button to its box, they turn text into a value or a message. Dates go through
 * boxDate, so they are read the same way throughout.
 */
#include "service/ServiceBoxes.h"

#include "core/DateBoxes.h"
#include "core/ScreenKit.h"
#include "pickers/DialogOpeners.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace wms {

QTime serviceBoxTime(const QString &text)
{
    const QString t = text.trimmed();
    // The first layout that gives a valid time wins: "09:05:30" fails both short layouts and is
    // read by the third.
    for (const char *f : {"HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"}) {
        const QTime time = QTime::fromString(t, QLatin1String(f));
        if (time.isValid())
            return time;
    }
    return {};
}

QWidget *serviceDateField(QWidget *parent, QLineEdit *box, const QString &buttonName)
{
    auto *button = makeButton(parent, buttonName, QStringLiteral("..."));
    button->setMaximumWidth(28);
    describeButton(button, QStringLiteral("Calendar"));
    // With the box as context, the connection ends when the box is destroyed.
    QObject::connect(button, &QPushButton::clicked, box, [box] {
        // A calendar left without a date keeps the box's text.
        if (const auto d = Popup_Date(boxDate(box->text())))
            box->setText(shortDateText(*d));
    });
    return withButton(box, button);
}

QString serviceLongDate(const QString &stored)
{
    const QDate d = boxDate(stored);
    return longDateText(d);
}

QString jobCloseRefusal(const JobCloseFacts &job)
{
    // The comparison is exact after trimming, so "Closed" would not match.
    const QString status = job.status.trimmed();
    if (status == QLatin1String("CLOSED"))
        return QStringLiteral("Job is already Closed");
    if (status == QLatin1String("CANCELLED"))
        return QStringLiteral("Job is already Cancelled");
    if (job.jobNo.trimmed().isEmpty())
        return QStringLiteral("Please select Job  to process");
    if (job.closingCode.trimmed().isEmpty())
        return QStringLiteral("Please assign Job Closing Code");
    if (job.defectCode.trimmed().isEmpty())
        return QStringLiteral("Please specify Pre-Repair Observation Code");
    if (job.repairCode.trimmed().isEmpty())
        return QStringLiteral("Please specify Repair Action Code");
    if (!boxDate(job.serviceDate).isValid())
        return QStringLiteral("Please specify service date");
    if (job.repairTechnician.trimmed().isEmpty())
        return QStringLiteral("Please specify Repair Technician");
    return {};
}

} // namespace wms

#include "service/ServiceBoxes.h"

#include "core/DateBoxes.h"
#include "core/ScreenKit.h"
#include "pickers/DialogOpeners.h"

#include <QLineEdit>
#include <QPushButton>

namespace wms {

QTime serviceBoxTime(const QString &text)
{
    const QString t = text.trimmed();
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
    QObject::connect(button, &QPushButton::clicked, box, [box] {
        if (const auto d = Popup_Date(boxDate(box->text())))
            box->setText(shortDateText(*d));
    });
    return withButton(box, button);
}

} // namespace wms

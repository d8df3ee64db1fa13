#include "session/frmPopupDate2.h"

#include "core/Session.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
QString controlText(const QWidget *control)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    if (const auto *date = qobject_cast<const QDateEdit *>(control))
        return date->date().toString(Program().Short_Date_Format);
    return {};
}
} // namespace

frmPopupDate2::frmPopupDate2(QWidget *parent)
    : Dialog(parent)
    , calDate(new QCalendarWidget(this))
    , txtSelected(new QLineEdit(this))
    , cmdSelect(new QPushButton(QStringLiteral("Select"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmPopupDate2"));
    setWindowTitle(QStringLiteral("Select Date"));
    calDate->setObjectName(QStringLiteral("calDate"));
    txtSelected->setObjectName(QStringLiteral("txtSelected"));
    txtSelected->setReadOnly(true);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSelect->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(calDate);
    auto *row = new QHBoxLayout;
    row->addWidget(txtSelected, 1);
    row->addWidget(cmdSelect);
    row->addWidget(cmdCancel);
    layout->addLayout(row);

    connect(calDate, &QCalendarWidget::clicked, this, &frmPopupDate2::choose);
    connect(calDate, &QCalendarWidget::activated, this, &frmPopupDate2::choose);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(calDate->selectedDate()); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ReturnStatus = QStringLiteral("CANCEL");
        reject();
    });
}

void frmPopupDate2::Form_Load()
{
    ReturnStatus.clear();
    QDate start = QDate::fromString(controlText(FieldTextBox).trimmed(), Program().Short_Date_Format);
    if (!start.isValid())
        start = QDate::currentDate();
    calDate->setSelectedDate(start);
    txtSelected->setText(start.toString(Program().Short_Date_Format));
}

void frmPopupDate2::choose(const QDate &date)
{
    txtSelected->setText(date.toString(Program().Short_Date_Format));
    ReturnStatus = QStringLiteral("SELECT");
    accept();
}

QDate frmPopupDate2::selectedDate() const
{
    return QDate::fromString(txtSelected->text(), Program().Short_Date_Format);
}

} // namespace wms

#include "moc_frmPopupDate2.cpp"

/*
 * Lets the user pick a day from a calendar and keeps the answer in ReturnStatus and m_chosen for
 * the opener. A clicked day, an activated day and the Select button all end in choose, which
 * records the date and accepts; Cancel sets its own status and rejects. Form_Load clears the
 * previous answer first, so the start date has to be set before it runs.
 */
#include "session/frmPopupDate2.h"

#include "core/DateBoxes.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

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
    // Takes the calendar's current selection, so Select pressed at once answers the start date.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { choose(calDate->selectedDate()); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ReturnStatus = QStringLiteral("CANCEL");
        reject();
    });
}

void frmPopupDate2::setStartDate(const QDate &date) { m_start = date; }

void frmPopupDate2::Form_Load()
{
    // Left empty here, the status tells a window closed by other means from Select and Cancel.
    ReturnStatus.clear();
    m_chosen = QDate();
    const QDate start = m_start.isValid() ? m_start : QDate::currentDate();
    calDate->setSelectedDate(start);
    txtSelected->setText(shortDateText(start));
}

void frmPopupDate2::choose(const QDate &date)
{
    // An invalid date leaves the popup open and the answer unchanged.
    if (!date.isValid())
        return;
    m_chosen = date;
    txtSelected->setText(shortDateText(date));
    // Date and status are set before accept(), since closing lets the opener go on and read them.
    ReturnStatus = QStringLiteral("SELECT");
    accept();
}

} // namespace wms

#include "moc_frmPopupDate2.cpp"

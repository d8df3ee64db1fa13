#pragma once

#include "core/Dialog.h"

#include <QDate>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace wms {

// The date popup. The opener gives it the date to start at (setStartDate;
// today when not a date) and its position, shows it modally, reads
// ReturnStatus ("SELECT" after Select or a click on a day, "CANCEL" after
// Cancel, empty when closed otherwise) and selectedDate(), and deletes it.
// The date travels as a date both ways, never as text read back.
class frmPopupDate2 : public Dialog
{
    Q_OBJECT
public:
    explicit frmPopupDate2(QWidget *parent = nullptr);

    QString FieldCode;
    QString ReturnStatus;

    void setStartDate(const QDate &date);
    // The date chosen (invalid when none was).
    QDate selectedDate() const { return m_chosen; }

protected:
    void Form_Load() override;

private:
    QCalendarWidget *calDate;
    QLineEdit *txtSelected;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

    void choose(const QDate &date);

    QDate m_start;
    QDate m_chosen;
};

} // namespace wms

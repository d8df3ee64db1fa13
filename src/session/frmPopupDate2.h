#pragma once

#include "core/Dialog.h"

#include <QPointer>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace wms {

// The date popup. The opener sets FieldTextBox (the control whose date it
// starts from) and its position, shows it modally, reads ReturnStatus
// ("SELECT" after Select or a click on a day, "CANCEL" after Cancel, empty
// when closed otherwise) and txtSelected, and deletes it.
class frmPopupDate2 : public Dialog
{
    Q_OBJECT
public:
    explicit frmPopupDate2(QWidget *parent = nullptr);

    QString FieldCode;
    QPointer<QWidget> FieldTextBox;
    QString ReturnStatus;

    QCalendarWidget *calDate;
    QLineEdit *txtSelected;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

    // The date chosen (invalid when none).
    QDate selectedDate() const;

protected:
    void Form_Load() override;

private:
    void choose(const QDate &date);
};

} // namespace wms

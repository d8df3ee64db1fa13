#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Serial Number - <task>": the serial numbers of one receipt line, putaway
// task or pick task, each written when added and removed when deleted. The
// caller (receipt or task screen) sets frmCaller to itself; the mode comes
// from the Tag of the caller's cmdSerial, the context from its controls,
// read once at load. After the dialog closes, by Done or otherwise, the
// caller reads txtSerialCount: the serials stored for the context.
class frmSerialUpdate : public Dialog
{
    Q_OBJECT

public:
    explicit frmSerialUpdate(QWidget *parent = nullptr);

    QString Serial_Mode; // "R", "WS", "WP" or empty

    void cmdAddSerial_Click();
    void cmdDelSerial_Click();
    void cmdCloseSerial_Click();
    void grdSerial_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Load_Serials();
    int Serials_Pending();
    void Delete_Serial(const QString &serial);
    void Delete_Listed_Serials();
    void showPending();

    QLineEdit *txtClient, *txtItemNo, *txtNumSerial, *txtSerialCount, *txtSerialNo, *txtWarrantyNo;
    FlexGrid *grdSerial;
    QPushButton *cmdAddSerial, *cmdDelSerial, *cmdCloseSerial;

    // The context, fixed at load.
    QString m_client, m_item, m_pallet, m_document, m_line, m_worksOrder, m_task, m_activity, m_supplier;
    QVariant m_quantity, m_date;
};

} // namespace wms

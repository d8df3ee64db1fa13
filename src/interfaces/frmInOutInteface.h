#pragma once

#include "core/Screen.h"

class QDateEdit;
class QLabel;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Inbound / Outbound Interface": a client's inbound (receipt lines) or
// outbound (sales order lines) data for a date range: Find shows it, Save
// writes it as a CSV file into the client's export folder, Email writes the
// file and mails that file to the client. One instance per mode tag
// ("g_fInterfaceIn", "g_fInterfaceOut").
class frmInOutInteface : public Screen
{
    Q_OBJECT

public:
    explicit frmInOutInteface(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdEmail() override;
    void cmdClear() override;

    void Load_Interface_Grid();
    // Writes the file after the question; true only when this call wrote it.
    bool Save_Interface_File();
    // The file the last successful save wrote.
    QString exportFile() const { return m_written; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    LookupCombo *cboClient;
    QLineEdit *txtClient;
    QDateEdit *dtpDateFrom;
    QDateEdit *dtpDateTo;
    QLabel *lblOption;
    FlexGrid *Grid;
    bool m_typed = false;
    QString m_written;

    void Set_Interface_Option();
    QString procedure() const;
    QString interfaceQuery() const;
};

} // namespace wms

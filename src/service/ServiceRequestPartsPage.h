#pragma once

#include "service/ServicePartsEntry.h"

class QPushButton;

namespace wms {

class frmCRMServiceRequest;

// The "Parts Used" tab of the service request screen: the job's parts and
// service lines and the line being entered, added or updated by its button.
class ServiceRequestPartsPage : public ServicePartsEntry
{
    Q_OBJECT
public:
    explicit ServiceRequestPartsPage(frmCRMServiceRequest *shell);

    void Load_Parts_List() { loadLines(); }
    void clearList() { clearLines(); }
    // Sends the line; true when the database took it.
    bool cmdPartsAdd_Click() { return saveLine(); }
    void Clear_Parts_Line() { clearEntry(); }
    // The job's clear: no warehouse or location, no discount rate or GST
    // amount, the GST rate of the configuration.
    void resetForJob() { resetEntryForJob(); }
    void Compute_Parts_Amounts() { computeAmounts(); }

protected:
    QString client() const override;
    QString consumerNo() const override;
    QString jobNo() const override;

private:
    frmCRMServiceRequest *m_shell;
    QPushButton *cmdPartsAdd;
};

} // namespace wms

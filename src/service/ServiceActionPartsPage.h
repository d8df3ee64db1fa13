#pragma once

#include "service/ServicePartsEntry.h"

namespace wms {

class frmCRMServiceAction;

// The "Parts Used" page of the service action screen: the job's parts and
// service lines above the line being entered and the job's totals.
class ServiceActionPartsPage : public ServicePartsEntry
{
    Q_OBJECT
public:
    explicit ServiceActionPartsPage(frmCRMServiceAction *shell);

    void Load_Parts() { loadLines(); }
    void Save_Part_Line() { saveLine(); }
    void Clear_Parts()
    {
        clearEntry();
        clearLines();
    }
    // The job page's clear: no warehouse or location, no discount rate or
    // totals, the GST rate of the configuration.
    void resetForJob()
    {
        resetEntryForJob();
        computeAmounts();
    }
    // writeDiscount false: the discount amount box is being typed into.
    void Compute_Part_Amounts(bool writeDiscount = true) { computeAmounts(writeDiscount); }

protected:
    QString client() const override;
    QString consumerNo() const override;
    QString jobNo() const override;

private:
    frmCRMServiceAction *m_shell;
};

} // namespace wms

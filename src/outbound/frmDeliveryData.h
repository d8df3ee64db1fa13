#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wms {

class LookupCombo;

// "Delivery Data Maintenance": the despatch data of one sales order, kept for
// the opener to read back. Openers exchange values with it by form name
// (exchangeWithDialog, keys in outbound/DespatchData.h): its load defaults
// are in place at once, the opener's values go over them, and Done gives the
// fields and dates back; "Cancel" (which sets the Tag of cmdAbort to "Y") or
// closing the window gives nothing.
//
// With the form Tag "DO" and an order, Print saves the order's despatch data,
// transport order request and customs declaration and generates the delivery
// order when copies of it are asked for; only when every answer is a success
// does it print the chosen documents (despatch label, packing list, the
// delivery order just generated) and set the Tag of cmdMultiPrint to "P". A Tag "Y" on cboCustomType means the order needs a
// customs permit: Print refuses without one. Documents for which the client
// has a PDF template are also written as PDF files into the client's export
// folder and attached to the order, each file once however often it prints;
// they go out with the delivery order's shipping notice, which is mailed once
// per delivery order like its delivery advice. The load manifest and load
// summary first record the order's truck load.
class frmDeliveryData : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmDeliveryData(QWidget *parent = nullptr);

    static constexpr int CopyBoxes = 7;

    void cmdUpdate_Click();
    void cmdAbort_Click();
    void cmdMultiPrint_Click();
    void udnCopy_UpClick(int index);
    void udnCopy_DownClick(int index);

    // A PDF copy of a document through the client's PDF template: written as
    // fileName (".pdf" added) into the "PDF" folder of the client's export
    // folder (else of the data folder), replacing an older copy. Answers the
    // attachment list (full paths separated by ";") with the new path added
    // once; unchanged when the client has no such template, the folder
    // cannot be made or no file was written. Parameters go in order up to
    // the first empty one.
    QString GeneratePDF(const QString &attachments, const QString &fileName, const QString &pdfTemplate,
                        const QStringList &parameters);

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtWarehouse, *txtClient, *txtSalesOrder, *txtCustomer, *txtAWB, *txtHAWB, *txtBL, *txtVessel,
        *txtVoyage, *txtCustomPermit, *txtDO;
    LookupCombo *cboCarrier, *cboContainer, *cboVehicle, *cboRoute, *cboDriver, *cboShipMode, *cboCustomType;
    QDateEdit *dtpDespatch, *dtpDelivery;
    QGroupBox *fraDocument;
    QLineEdit *txtCopy[CopyBoxes];
    QSpinBox *udnCopy[CopyBoxes];
    QPushButton *cmdMultiPrint, *cmdUpdate, *cmdAbort;

    QString client() const;
    bool supportUser() const;
    bool Customs_Permit_Missing();
    bool SODeliveryDataUpdate();
    bool UpdateTransportOrder();
    bool CustomsUpdate();
    void PrintOrderDocument(const QString &templateName, int copies);
    QString GenerateDO();
    QString GenerateInvoice(const QString &deliveryOrder);
    void PrintReport(const QString &templateName, const QStringList &parameters, int copies);
    void lockLoadBoxes();
    void ExportDespatch();
    bool UpdateDocAttach(const QString &attachments);
    bool ClaimDeliveryMail(const QString &deliveryOrder, const QString &mail);
    void UpdateTruckLoad(const QString &status);
    int copies(int box) const;

    RecordBinding m_exchange;
    bool m_listsLoaded = false;
    bool m_exportOnDespatch = false;
    QString m_printedOrder;
    // The order whose delivery order this dialog generated (its load is
    // complete).
    QString m_generatedFor;
};

} // namespace wms

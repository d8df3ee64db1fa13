#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmEnhancement;

// The customisation tab of the enhancement history screen: the register of
// customisation work clients asked of the vendor, kept by the support user
// on the support database (the database checks both).
class CustomRequestPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit CustomRequestPage(frmEnhancement *form);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CDPVS"); }
    void showPage() override;      // Load_Custom_List
    void saveRecord() override;    // Save_Custom_Request
    void deleteRecord() override;  // Delete_Custom_Request
    void clearRecord() override;   // Clear_Custom_Request

    void Form_Load();
    void Setup_Grid();
    void Load_Custom_List();
    void grdCustom_Click();
    void Save_Custom_Request();
    void Delete_Custom_Request();
    void Clear_Custom_Request();
    void cmdDate_Click(int index);
    void cboClient_DropDown();
    void cboFileLink_DropDown();
    // Opens the linked document through the desktop; false when there is none.
    bool cmdOpenFile_Click();
    // Quantity times unit rate as a plain number (a blank operand counts 0).
    void Recompute_Amount();

private:
    QGroupBox *fraCustom;
    FlexGrid *grdCustom;
    QLineEdit *txtRefNo, *txtCustomStatus, *txtClientRef, *txtContactPerson, *txtEnhanceTitle, *txtInvoice, *txtQty,
        *txtUnitRate, *txtAmount, *txtCoustomRemark, *txtDeveloper;
    std::array<QLineEdit *, 4> txtDate{};
    LookupCombo *cboClient, *cboUOM, *cboFileLink;
    QPushButton *cmdOpenFile;
    RecordBinding m_request; // the text fields, as enhance_client_master_get answers them
};

} // namespace wms

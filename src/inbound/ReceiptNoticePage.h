#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmReceipt;

// The advance shipping notice page of the receipt screen ("ASN"): the
// notice's lines, entered against the receipt shown, and their release to
// the warehouse for check-in.
class ReceiptNoticePage : public ScreenPage
{
    Q_OBJECT

public:
    explicit ReceiptNoticePage(frmReceipt *shell);

    QWidget *frame() const override;
    // The page's command frame (its release button), placed in the shell's
    // command row and shown in the ASN mode only.
    void placeCommandFrame(QBoxLayout *row) const;
    void showCommandFrame(bool shown);
    // Lays the notice grid out (when the shell loads).
    void layOutGrid();

    void showPage() override;
    void loadList() override { Load_ASN_Lines(); }
    void saveRecord() override { Save_ASN_Line(); }
    void deleteRecord() override { Delete_ASN_Line(); }
    void clearRecord() override { Clear_ASN_Line(); }

    void Load_ASN_Lines();
    void Clear_ASN_Line();
    void Save_ASN_Line();
    void Delete_ASN_Line();
    void Fill_ASN_Item_Defaults();
    void grdASN_Click();
    void cboASNItemNo_LostFocus();
    void tabASNAttributes_Click();
    void cmdASNRelease_Click();

private:
    void build();
    void wire();
    QString client() const;
    QString receiptNo() const;

    frmReceipt *m_shell;
    // The line's fields, listed once for its load, clear and save.
    RecordBinding m_line;

    QGroupBox *fraASN = nullptr;
    QGroupBox *fraASNCommand = nullptr;
    QPushButton *cmdASNRelease = nullptr;
    FlexGrid *grdASN = nullptr;
    QGroupBox *fraASNDetail = nullptr;
    QTabBar *tabASNAttributes = nullptr;
    QGroupBox *fraASNAttributes[3] = {};
    QPushButton *cmdExpiryDate = nullptr;
    QPushButton *cmdProdDate = nullptr;
    QLineEdit *txtASNLine = nullptr;
    LookupCombo *cboASNPO = nullptr;
    LookupCombo *cboASNItemNo = nullptr;
    LookupCombo *cboASNItemDescr = nullptr;
    LookupCombo *cboASNUOM = nullptr;
    QLineEdit *txtASNQty = nullptr;
    LookupCombo *cboASNCurrency = nullptr;
    QLineEdit *txtASNPrice = nullptr;
    LookupCombo *cboASNGrade = nullptr;
    QLineEdit *txtASNLotNo = nullptr;
    QLineEdit *txtASNBatchNo = nullptr;
    LookupCombo *cboASNLineSupplier = nullptr;
    LookupCombo *cboASNOwner = nullptr;
    QLineEdit *txtASNExpiryDate = nullptr;
    QLineEdit *txtASNProdDate = nullptr;
    QLineEdit *txtASNItemSize = nullptr;
    QLineEdit *txtASNItemColor = nullptr;
    QLineEdit *txtASNItemClass = nullptr;
    LookupCombo *cboASNOrigin = nullptr;
    LookupCombo *cboASNPackaging = nullptr;
    QLineEdit *txtASNPackQty = nullptr;
    QLineEdit *txtASNCartonNo = nullptr;
    QLineEdit *txtASNLineRemark = nullptr;
    QLineEdit *txtASNLineStatus = nullptr;
};

} // namespace wms

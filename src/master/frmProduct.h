#pragma once

#include "core/Screen.h"
#include "master/ProductFields.h"
#include "master/UomRules.h"

#include <QHash>

#include <initializer_list>

class QCheckBox;
class QFrame;
class QGridLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;

// "Product Definition": one client's item on tab pages, in three modes (mode
// tag "g_fItem", "g_fQryProduct" read only, "g_fVMIproduct").
class frmProduct : public Screen
{
    Q_OBJECT

public:
    explicit frmProduct(QWidget *parent = nullptr);

    // Header.
    QComboBox *cboClient, *cboItem, *cboItemDescription;
    QLabel *lblItemCode;
    QPushButton *cmdFileAttachment, *cmdStock;
    QTabBar *tabPage;

    // Pages.
    QGroupBox *fraBasic, *fraUOM, *fraStorage, *fraStockControl, *fraInventory, *fraInventory2, *fraBarcode,
        *fraPickLocation, *fraStockOwner, *fraUDF, *fraWarranty;
    // The INVENTORY page's frames; the IMO class label picture (its Tag the file name).
    QGroupBox *fraGrouping, *fraQA, *fraSellingPrices, *fraDG, *fraTemperature, *fraStockPreservation, *fraDutyParam,
        *fraAlternateName, *fraUpdatedBy;
    QFrame *picIMOLabel;
    QLabel *imgIMOLabel;

    // The record's controls by name (text boxes, combo boxes, check boxes).
    QHash<QString, QWidget *> field;
    QTabBar *tabSerial;

    // Units and zones.
    FlexGrid *grdUOM, *grdZones;
    QComboBox *cboPacking, *cboUnit, *cboUOMtype;
    QLineEdit *txtQty, *txtHeight, *txtWidth, *txtDepth, *txtVolume, *txtWeight;
    QPushButton *cmdAddUnit, *cmdRemoveUnit, *cmdAutoCalcDim, *cmdUOMSetupHelp, *cmdNestingCalculator, *cmdZone,
        *cmdZoneDelete, *cmdPGSizeColorClass;
    QLabel *lblUOM;

    // Barcodes and data strings.
    FlexGrid *grdBarcode, *grdString;
    QLineEdit *txtBarcode, *txtUnitEquivalent;
    QComboBox *cboPackUom, *cboItemSize, *cboItemColor, *cboItemClass;
    QPlainTextEdit *txtBarcodeRemark, *txtDataString;
    QLabel *lblDataType;

    // Pickfaces.
    FlexGrid *grdPickLocation;
    QComboBox *cboWarehouse, *cboLocation, *cboPickGrade, *cboPickUOM;
    QLineEdit *txtMaxQty, *txtReplenish;
    QCheckBox *chkPreferLocation;

    // Partner codes.
    FlexGrid *grdStockOwner;
    QComboBox *cboCodeOwner, *cboRefCurrency;
    QLineEdit *txtCodeOwner, *txtxRef, *txtXRefDescr, *txtUnitPrice, *txtLeadTime;
    QLabel *lblLeadTime;

    // UDF attributes, alternate description, duty.
    FlexGrid *grdUDF;
    QLineEdit *txtUDFcode, *txtUDFDescr, *txtAlternateDescr, *txtContent, *txtPercentage, *txtDutyRate;
    QComboBox *cboUDFvalue, *cboLanguage;
    QLineEdit *txtLastCycleCount = nullptr, *txtNextCycleCount = nullptr;
    QPushButton *cmdImage = nullptr;
    QPushButton *cmdSaveAltDescr;

    // Warranty.
    QLineEdit *txtParts, *txtService, *txtKey, *txtPartsExt, *txtServiceExt, *txtKeyExt, *txtKeyComponent,
        *txtManufacturer;
    QComboBox *cboManufacturer, *cboDepartment, *cboCertificate, *cboCommission;
    QLineEdit *txtModel;
    FlexGrid *grdPartList;

    // Form state.
    QString Tab_Key, Shown_Tab_Key, Loaded_Client, Loaded_Item;
    bool New_Item = false;
    bool Units_Changed = false;
    bool Edit_Allowed = true;
    bool First_Activation = true;
    bool Default_Pallet = false;
    bool Customer_Owner_Client = false;
    bool Owner_Off_At_Load = false;
    master::Remembered Last_Written_Row;

    void cmdGet() override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPostIt() override;

    bool ProductUpdate();
    void Get_Product();
    void Clear_Product();
    void Delete_Product();
    bool Load_Product();
    void Clear_Product_Fields();
    void Set_New_Item_Defaults();
    void Select_Tab(int position);
    void tabPage_Click();
    void Enable_UOM_Frame(int zoneRows);
    void Enable_Product_Frames(bool enabled);
    bool readOnly() const;

    // Units.
    void cmdAddUnit_Click();
    void cmdRemoveUnit_Click();
    void cmdAutoCalcDim_Click();
    void grdUOM_Click();
    void Fill_Pallet_Defaults();
    void Load_Product_UOM();
    bool Product_UOM_Active(const QString &unit);
    void txtNestingFactor_LostFocus();
    void cmdUOMSetupHelp_Click();
    void cmdNestingCalculator_Click();
    QVector<master::UomGridRow> uomRows() const;

    // Zones.
    void Load_Product_Zoning();
    void cmdZone_Click();
    void cmdZoneDelete_Click();
    bool Check_Zone_Capacity();

    // Barcodes and data strings.
    void Load_Barcodes();
    bool Save_Barcode();
    bool Barcode_Lacks_Pack_Unit();
    void Delete_Barcode();
    void Clear_Barcode_Fields();
    void grdBarcode_Click();
    void Load_Data_Strings();
    void grdString_Click();

    // Pickfaces.
    void Load_Pickfaces();
    void Save_Pickface();
    void Delete_Pickface();
    void Clear_Pickface_Fields();
    void grdPickLocation_Click();

    // Partner codes.
    void Load_Partner_Codes();
    void Save_Partner_Code();
    void Delete_Partner_Code();
    void Clear_Owner_Fields();
    void Clear_Owner_Grid();
    void grdStockOwner_Click();

    // UDF, alternate description, duty, warranty.
    void Load_UDF_Attributes();
    void grdUDF_Click();
    void Save_UDF_Attribute(QString value);
    void Load_Alternate_Description(QString language);
    void Load_Duty_Parameters();
    void Load_Warranty_Attributes();
    void Save_Warranty_Attributes();
    void Clear_Warranty_Fields();
    void cmdPGSizeColorClass_Click();
    void cboIMOclass_DropDown();
    void Show_IMO_Label(const QString &fileName);
    void Load_Preservation_Periods();
    void cmdImage_Click();

    QString client() const;
    QString item() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBasicPage();
    QWidget *buildInventoryPage();
    QWidget *buildOtherPages();
    QWidget *makeField(QWidget *parent, const master::ProductField &f);
    void placeFields(QGridLayout *layout, int &row, std::initializer_list<const char *> names, int columns);
    QString valueOf(const QString &controlName) const;
    void setFieldValue(const QString &controlName, const QString &value, bool oneValueList);
    QString callOfRecord() const;
    QString callOfRecord2() const;
    bool saveSideRecords();
    bool Delete_Product_Rows(const QString &table);
    int copyClickedRow(FlexGrid *grid, int &highlighted, std::initializer_list<QWidget *> fields);
    bool deleteSideRow(bool keyGiven, const QString &blankText, const QString &question, const QString &call,
                       bool quiet = true);
    void resetUomFields(const QString &writtenPacking);
    void writeUomRow(int row);
    void setItemLabelRed(bool red);
    void cboItem_Changed();
    void cboItem_LostFocus();
    void cboClient_LostFocus();
    void setupLookups();
    void setToolTips();
    void cboUOMtype_Click();
    void cboPickSeq_LostFocus();

    int m_barcodeRow = 0, m_pickRow = 0, m_ownerRow = 0, m_udfRow = 0, m_uomRow = 0, m_zoneRow = 0;
    int m_dataRow = -1;
    bool m_loadingTabs = false;
};

} // namespace wms

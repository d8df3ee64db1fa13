/*
 * Splits the product screen into pages, each a ScreenPage with its own frame, save and clear for
 * the tab or tabs it serves. A newly shown item reaches them through clearItem() and loadItem(),
 * except that the UDF and warranty pages have no loadItem() and read the database when they are
 * shown. The basic, inventory and partner pages also hold a reference to a ProductRecord. Parts of
 * the item's save live here as Save_ methods taking a step callback, and a false result ends the
 * save. The list pages remember the highlighted grid row between clicks.
 */
#pragma once

#include "core/ScreenPage.h"
#include "master/UomRules.h"

#include <QVector>

#include <functional>

class QCheckBox;
class QComboBox;
class QDate;
class QGridLayout;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ProductRecord;
class frmProduct;

// The pages of the product screen. Each owns its controls; the shell
// (frmProduct) keeps the item's key, the tabs and the mode.

// "BASIC": the mandatory definition, the stock control flags, the storage
// zones and the packaging units.
class ProductBasicPage : public ScreenPage
{
    Q_OBJECT
public:
    // The record is kept as a reference, so it has to outlive the page. The shell is a plain
    // pointer under the same condition.
    ProductBasicPage(frmProduct *shell, ProductRecord &record, QWidget *parent);
    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;

    void formLoaded();
    void setEditable(bool enabled);
    // The unit frame opens once the item has a storage zone (and may be edited).
    void Enable_UOM_Frame(int zoneRows);
    void enableUnitFrame();
    void clearItem();
    void loadItem();
    void Fill_Pallet_Defaults();
    // The zones and the units, parts of the item's save (false: the save ends).
    bool Save_Product_Zoning(const std::function<bool(const QString &)> &step);
    bool Save_Product_UOM(const std::function<bool(const QString &)> &step);
    bool hasUnits() const;
    QVector<master::UomGridRow> uomRows() const;
    bool unitsChanged() const { return Units_Changed; }
    // The flag can be set from outside as well as by the page, so whoever stores or reloads the
    // units has to put it back in step.
    void setUnitsChanged(bool changed) { Units_Changed = changed; }
    const master::Remembered &lastWrittenRow() const { return Last_Written_Row; }
    void addUnit();
    void removeUnit();
    void autoCalculate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStockControl(QGridLayout *grid, int &row);
    void buildUnits(QGridLayout *grid, int &row);
    void grdUOM_Click();
    void Load_Product_UOM();
    bool Product_UOM_Active(const QString &unit);
    void txtNestingFactor_LostFocus();
    void cmdUOMSetupHelp_Click();
    void cmdNestingCalculator_Click();
    void cboUOMtype_Click();
    void resetUomFields(const QString &writtenPacking);
    void writeUomRow(int row);
    void insertUnitRow(int position);
    void Load_Product_Zoning();
    void cmdZone_Click();
    void cmdZoneDelete_Click();
    bool Check_Zone_Capacity();
    bool Delete_Product_Rows(const QString &table);
    void showVolume(QLineEdit *box);
    void Enable_Auto_Calc();

    frmProduct *m_shell;
    ProductRecord &m_record;
    QGroupBox *fraBasic, *fraStockControl, *fraStorage, *fraUOM;
    QTabBar *tabSerial;
    FlexGrid *grdUOM, *grdZones;
    LookupCombo *cboPacking, *cboUnit, *cboUOMtype;
    QLineEdit *txtQty, *txtHeight, *txtWidth, *txtDepth, *txtVolume, *txtWeight;
    QPushButton *cmdAddUnit, *cmdRemoveUnit, *cmdAutoCalcDim, *cmdUOMSetupHelp, *cmdNestingCalculator, *cmdZone,
        *cmdZoneDelete;
    QLabel *lblUOM;
    master::Remembered Last_Written_Row;
    bool Units_Changed = false;
    bool Default_Pallet = false;
    int m_uomRow = 0, m_zoneRow = 0;
};

// "INVENTORY": the advanced definition: classification, QA, prices, dangerous
// goods, ship packing, preservation, duty, the alternate description, audit.
class ProductInventoryPage : public ScreenPage
{
    Q_OBJECT
public:
    // Takes the record by reference like the basic page, and the record must outlive this page
    // too.
    ProductInventoryPage(frmProduct *shell, ProductRecord &record, QWidget *parent);
    QWidget *frame() const override;
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;

    void formLoaded();
    void clearItem();
    void loadItem();
    // The cycle count dates from the item's answer.
    void showCountDates(const QDate &lastCount);
    void Show_IMO_Label(const QString &fileName);
    // The alternate description, the duty: parts of the item's save.
    bool Save_Alternate_Description(const std::function<bool(const QString &)> &step);
    bool Save_Duty_Parameters(const std::function<bool(const QString &)> &step);

private:
    void buildFrames(QGridLayout *page);
    void buildSideFrames();
    void Load_Alternate_Description(QString language);
    void Load_Duty_Parameters();
    void Load_Preservation_Periods();
    void cmdPGSizeColorClass_Click();
    void cboIMOclass_DropDown();
    void saveAlternateNow();
    QString language() const;

    frmProduct *m_shell;
    ProductRecord &m_record;
    QGroupBox *fraInventory, *fraGrouping, *fraQA, *fraSellingPrices, *fraDG, *fraTemperature, *fraStockPreservation,
        *fraDutyParam, *fraAlternateName, *fraUpdatedBy;
    QFrame *picIMOLabel;
    QLabel *imgIMOLabel;
    QPushButton *cmdPGSizeColorClass, *cmdSaveAltDescr;
    LookupCombo *cboLanguage;
    QLineEdit *txtAlternateDescr, *txtContent, *txtPercentage, *txtDutyRate, *txtLastCycleCount, *txtNextCycleCount;
};

// "INVENTORY2": barcode conversions and the item's data strings.
class ProductBarcodePage : public ScreenPage
{
    Q_OBJECT
public:
    ProductBarcodePage(frmProduct *shell, QWidget *parent);
    QWidget *frame() const override;
    void saveRecord() override;
    void deleteRecord() override { Delete_Barcode(); }
    void clearRecord() override { Clear_Barcode_Fields(); }

    void formLoaded();
    // False switches off the whole page, while true opens only the barcode frame and leaves the
    // page's outer frame as it was.
    void setEditable(bool enabled);
    // Empties both lists and the editor as well as the entry fields, where clearRecord() leaves
    // the lists alone.
    void clearItem();
    void loadItem();
    // Hands step one "product_data_update" call for each row of the string list and stops at the
    // first one that answers false.
    bool Save_Data_Strings(const std::function<bool(const QString &)> &step);

private:
    void Clear_Barcode_Fields();
    void Delete_Barcode();
    void Load_Barcodes();
    // False means a typed barcode was not stored and its fields are untouched; a blank barcode
    // counts as success, so the item can be saved without one.
    bool Save_Barcode();
    bool Barcode_Lacks_Pack_Unit();
    void grdBarcode_Click();
    void Load_Data_Strings();
    void grdString_Click();

    frmProduct *m_shell;
    QGroupBox *fraInventory2, *fraBarcode;
    FlexGrid *grdBarcode, *grdString;
    QLineEdit *txtBarcode, *txtUnitEquivalent;
    LookupCombo *cboPackUom, *cboItemSize, *cboItemColor, *cboItemClass;
    QPlainTextEdit *txtBarcodeRemark, *txtDataString;
    QLabel *lblDataType;
    // Grid row 0 is the heading, so 0 in m_barcodeRow means no row is highlighted. In m_dataRow,
    // -1 means the editor belongs to no row and its text is not written back to the list.
    int m_barcodeRow = 0, m_dataRow = -1;
};

// "PICKFACE": the item's pickface locations.
class ProductPickfacePage : public ScreenPage
{
    Q_OBJECT
public:
    ProductPickfacePage(frmProduct *shell, QWidget *parent);
    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override { Save_Pickface(); }
    void deleteRecord() override { Delete_Pickface(); }
    void clearRecord() override { Clear_Pickface_Fields(); }

    // Empties the list and most entry fields and turns the warehouse back to the session's current
    // one.
    void clearItem();
    // Prepares only the picking units; the pickfaces themselves are read in showPage().
    void loadItem();
    QString warehouse() const;

private:
    void Save_Pickface();
    void Delete_Pickface();
    void Clear_Pickface_Fields();
    void Load_Pickfaces();
    void grdPickLocation_Click();

    frmProduct *m_shell;
    QGroupBox *fraPickLocation;
    FlexGrid *grdPickLocation;
    LookupCombo *cboWarehouse, *cboLocation, *cboPickGrade, *cboPickUOM;
    QLineEdit *txtMaxQty, *txtReplenish;
    QCheckBox *chkPreferLocation;
    // The row shown in bold, 0 when there is none. It goes back to 0 with each reload, since the
    // old row number no longer means the same pickface.
    int m_pickRow = 0;
};

// "OWNER" and "SUPPLIER": the customers' or the suppliers' codes of the item.
class ProductPartnerPage : public ScreenPage
{
    Q_OBJECT
public:
    // One page object serves both tabs. The base class is given the key "OWNER", but the methods
    // ask the shell for its current tab to tell customers from suppliers.
    ProductPartnerPage(frmProduct *shell, ProductRecord &record, QWidget *parent);
    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override { Save_Partner_Code(); }
    void deleteRecord() override { Delete_Partner_Code(); }
    void clearRecord() override { Clear_Owner_Fields(); }

    void clearItem();
    void loadItem();

private:
    void Save_Partner_Code();
    void Delete_Partner_Code();
    void Clear_Owner_Fields();
    void Load_Partner_Codes();
    void Clear_Owner_Grid();
    void grdStockOwner_Click();
    // Read from the shell on each call and never stored, so the answer changes as soon as the tab
    // does.
    bool owner() const;

    frmProduct *m_shell;
    // Read for the item's alternate code, which is offered as the customer's part number when that
    // box is blank.
    ProductRecord &m_record;
    QGroupBox *fraStockOwner;
    FlexGrid *grdStockOwner;
    LookupCombo *cboCodeOwner, *cboRefCurrency;
    QLineEdit *txtCodeOwner, *txtxRef, *txtXRefDescr, *txtUnitPrice, *txtLeadTime;
    QLabel *lblLeadTime;
    int m_ownerRow = 0;
};

// "UDF": the item's user-defined attributes.
class ProductUdfPage : public ScreenPage
{
    Q_OBJECT
public:
    ProductUdfPage(frmProduct *shell, QWidget *parent);
    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;
    // Also drops the data type kept as the value box's tag, which the save relies on to recognise
    // a numeric attribute.
    void clearRecord() override;

    void formLoaded();
    void clearItem();
    // Stores the attribute's value (a blank one removes it).
    void Save_UDF_Attribute(QString value);

private:
    void Load_UDF_Attributes();
    void grdUDF_Click();

    frmProduct *m_shell;
    QGroupBox *fraUDF;
    FlexGrid *grdUDF;
    QLineEdit *txtUDFcode, *txtUDFDescr;
    LookupCombo *cboUDFvalue;
    int m_udfRow = 0;
};

// "WARRANTY": the warranty periods, key components and manufacturer.
class ProductWarrantyPage : public ScreenPage
{
    Q_OBJECT
public:
    ProductWarrantyPage(frmProduct *shell, QWidget *parent);
    QWidget *frame() const override;
    // Fills the lists before reading the item, because the stored codes are then looked up in
    // those lists.
    void showPage() override;
    void saveRecord() override { Save_Warranty_Attributes(); }
    void clearRecord() override { Clear_Warranty_Fields(); }

    void formLoaded();
    // Blanks the fields without reading anything; the item's warranty is read the next time the
    // page is shown.
    void clearItem();

private:
    void Save_Warranty_Attributes();
    void Clear_Warranty_Fields();
    void Load_Warranty_Attributes();

    frmProduct *m_shell;
    QGroupBox *fraWarranty;
    // The six period boxes come first and take three characters each. The manufacturer's name is
    // read-only and follows the choice in cboManufacturer.
    QLineEdit *txtParts, *txtService, *txtKey, *txtPartsExt, *txtServiceExt, *txtKeyExt, *txtKeyComponent,
        *txtManufacturer, *txtModel;
    LookupCombo *cboManufacturer, *cboDepartment, *cboCertificate, *cboCommission;
    FlexGrid *grdPartList;
};

} // namespace wms

#pragma once

#include "core/RecordKey.h"
#include "core/Screen.h"
#include "master/ProductRecord.h"

#include <QHash>

#include <functional>

class QLabel;
class QPushButton;
class QTabBar;

namespace wms {

class LookupCombo;
class ScreenPage;
class ProductBasicPage;
class ProductInventoryPage;
class ProductBarcodePage;
class ProductPickfacePage;
class ProductPartnerPage;
class ProductUdfPage;
class ProductWarrantyPage;

// "Product Definition": one client's item on tab pages, in three modes (mode
// tag "g_fItem", "g_fQryProduct" read only, "g_fVMIproduct"). The shell keeps
// the item's key, the tabs and the mode; each tab is a page that owns its
// controls and its part of the save.
class frmProduct : public Screen
{
    Q_OBJECT

public:
    explicit frmProduct(QWidget *parent = nullptr);
    ~frmProduct() override;

    void cmdGet() override;
    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPostIt() override;

    // The key as typed (trimmed) and as the calls send it.
    QString client() const;
    QString item() const;
    QString clientText() const;
    QString itemText() const;
    QString itemDescription() const;
    bool readOnly() const;
    bool editAllowed() const { return Edit_Allowed; }
    bool newItem() const { return New_Item; }
    bool customerOwnerClient() const { return Customer_Owner_Client; }
    // The key of the page in front, in upper case.
    const QString &tabKey() const { return Tab_Key; }
    ProductRecord &record() { return m_record; }

    // The item's record, its units, zones, data strings, alternate description
    // and duty, stored together or not at all; afterSave runs when stored
    // (false: the item is not read again over what it kept).
    void saveItem(const std::function<bool()> &afterSave = {});
    void Clear_Product();
    void Delete_Product();
    // Reads the item of the key boxes (once per key).
    void Get_Product();
    void Select_Tab(int position);
    void forgetLoadedItem();

    // A change the boxes do not tell (a zone or unit added to or removed from
    // the item's lists, stored with its save) counts as an entry not saved.
    void recordEdited() { m_shown.markEdited(); }
    // Entries made since the item was loaded, saved or cleared.
    bool unsaved() const { return m_shown.edited(); }

    ProductBasicPage *basicPage() const { return m_basic; }
    ProductUdfPage *udfPage() const { return m_udf; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Closing with entries not saved asks first.
    bool Form_QueryUnload() override;

private:
    void buildHeader();
    void buildPages();
    void setupLookups();
    bool ProductUpdate();
    bool saveSideRecords();
    bool Load_Product();
    void Clear_Product_Fields();
    void Set_New_Item_Defaults();
    void tabPage_Click();
    void Enable_Product_Frames(bool enabled);
    void setItemLabelRed(bool red);
    void cboItem_Changed();
    void cboItem_LostFocus();
    bool storedItemTyped();
    void cboClient_LostFocus();
    void cboPickSeq_LostFocus();
    void cmdStock_Click();
    ScreenPage *pageInFront() const;

    ProductRecord m_record;
    LookupCombo *cboClient, *cboItem, *cboItemDescription;
    QLabel *lblItemCode;
    QPushButton *cmdFileAttachment, *cmdStock;
    QTabBar *tabPage;

    ProductBasicPage *m_basic;
    ProductInventoryPage *m_inventory;
    ProductBarcodePage *m_barcodes;
    ProductPickfacePage *m_pickfaces;
    ProductPartnerPage *m_partners;
    ProductUdfPage *m_udf;
    ProductWarrantyPage *m_warranty;
    QHash<QString, ScreenPage *> m_pages;
    // The item shown: a save under another code that names a stored item asks first.
    RecordKey m_shown;
    // The side pages' holder (barcodes, pickfaces, partners, UDF, warranty).
    QWidget *m_sidePages = nullptr;

    QString Tab_Key, Shown_Tab_Key, Loaded_Client, Loaded_Item;
    bool New_Item = false;
    bool Edit_Allowed = true;
    bool First_Activation = true;
    bool Customer_Owner_Client = false;
    bool m_loadingTabs = false;
};

} // namespace wms

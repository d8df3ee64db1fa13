/*
 * Binds a test to one open frmStockMaintain: it looks up the form's controls by object name and
 * forwards calls to the form or to its current page. The form pointer comes first, since the page
 * pointers and the control lookups are drawn from it while the view is built. Pages and controls
 * are looked up once, at construction, so a test builds the view after the form has the page it
 * wants to drive. The view owns none of the objects it points to.
 */
#pragma once

// Stock maintenance as its tests see it: the controls by object name and the
// calls of the page of the form's mode.
#include "inventory/LocationMovePage.h"
#include "inventory/StockMaintainPages.h"
#include "inventory/frmStockMaintain.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"

#include <QLineEdit>

#include <memory>
#include <vector>

namespace wms::test {

// The screen's controls found by name and its page's calls, under the
// names the screen gives them.
struct StockMaintainView
{
    // The pallet page may be null, and a reference must bind to something, so the three references
    // then fall back to the view's own spare members. A test can read and set them either way, but
    // on the spares the form sees nothing of it.
    explicit StockMaintainView(frmStockMaintain *f)
        : form(f)
        , pallet(f->palletPage())
        , move(f->locationPage())
        , Allow_QA_Relabel(pallet ? pallet->Allow_QA_Relabel : spareFlag)
        , Location_Pallet_Rule(pallet ? pallet->Location_Pallet_Rule : spareFlag)
        , Current_Rec_Num(pallet ? pallet->Current_Rec_Num : spareText)
    {
    }

    template <class T>
    T *child(const char *name) const
    {
        // findChild searches the whole tree below the form and gives null when no object has both
        // this name and type T.
        return form->findChild<T *>(QString::fromLatin1(name));
    }

    frmStockMaintain *form;
    StockPalletPage *pallet;
    LocationMovePage *move;
    // The spares stand before the references that may bind to them, because members are
    // initialised in the order of declaration.
    bool spareFlag = false;
    QString spareText;
    bool &Allow_QA_Relabel;
    bool &Location_Pallet_Rule;
    QString &Current_Rec_Num;

    // These initialisers run after form is set. A control the form lacks leaves a null pointer
    // here.
    LookupCombo *cboClient = child<LookupCombo>("cboClient"), *cboItem = child<LookupCombo>("cboItem"),
                *cboLooseUOM = child<LookupCombo>("cboLooseUOM"), *cboDocRef = child<LookupCombo>("cboDocRef"),
                *cboGrade = child<LookupCombo>("cboGrade"), *cboItemSize = child<LookupCombo>("cboItemSize"),
                *cboItemColor = child<LookupCombo>("cboItemColor"), *cboItemClass = child<LookupCombo>("cboItemClass"),
                *cboSupplier = child<LookupCombo>("cboSupplier"), *cboOwner = child<LookupCombo>("cboOwner"),
                *cboDestPallet = child<LookupCombo>("cboDestPallet"), *cboReason = child<LookupCombo>("cboReason"),
                *cboPallet = child<LookupCombo>("cboPallet"), *cboWarehouse = child<LookupCombo>("cboWarehouse"),
                *cboLocation = child<LookupCombo>("cboLocation"), *cboDestWhse = child<LookupCombo>("cboDestWhse"),
                *cboDestLocation = child<LookupCombo>("cboDestLocation"),
                *cboLocationTo = child<LookupCombo>("cboLocationTo"), *cboCountry = child<LookupCombo>("cboCountry"),
                *cboCustomType = child<LookupCombo>("cboCustomType");
    QLineEdit *txtLotNo = child<QLineEdit>("txtLotNo"), *txtBatchNo = child<QLineEdit>("txtBatchNo"),
              *txtExpiry = child<QLineEdit>("txtExpiry"), *txtProdDate = child<QLineEdit>("txtProdDate"),
              *txtWeight = child<QLineEdit>("txtWeight"), *txtHeight = child<QLineEdit>("txtHeight"),
              *txtWidth = child<QLineEdit>("txtWidth"), *txtDepth = child<QLineEdit>("txtDepth"),
              *txtLooseQty = child<QLineEdit>("txtLooseQty"), *txtSerialNo = child<QLineEdit>("txtSerialNo"),
              *txtMoveQty = child<QLineEdit>("txtMoveQty"),
              *txtCustomPermit = child<QLineEdit>("txtCustomPermit");
    FlexGrid *grdItem = child<FlexGrid>("grdItem"), *grdDest = child<FlexGrid>("grdDest"),
             *grdFrom = child<FlexGrid>("grdFrom");

    void cmdSave() { form->cmdSave(); }
    void cmdGet() { form->cmdGet(); }
    void Set_Maintenance_Mode() { form->Set_Maintenance_Mode(); }
    void cboClient_LostFocus() { pallet->cboClient_LostFocus(); }
    void cboPallet_LostFocus() { pallet->cboPallet_LostFocus(); }
    void grdItem_Click() { pallet->grdItem_Click(); }
    bool close() { return form->close(); }
    bool Valid_Item_Attributes() { return pallet->Valid_Item_Attributes(); }
    // This call and the two below it are for one kind of page each. The cast gives null for
    // another kind, so the form must already show the matching page.
    bool UpdateItemRelocation() { return dynamic_cast<ItemTransferPage *>(pallet)->UpdateItemRelocation(); }
    bool UpdatePalletLocation() { return dynamic_cast<PalletTransferPage *>(pallet)->UpdatePalletLocation(); }
    bool UpdateStockAdjust() { return dynamic_cast<StockAdjustPage *>(pallet)->UpdateStockAdjust(); }
    void cmdEnableAddItem_Click() { pallet->cmdEnableAddItem_Click(); }
    void LoadSerial() { pallet->LoadSerial(); }
    void cmdSelectAll_Click() { pallet->cmdSelectAll_Click(); }
    void cmdSerialAdd_Click() { pallet->cmdSerialAdd_Click(); }
    bool UpdateSerialPallet(const QString &recNum) { return pallet->UpdateSerialPallet(recNum); }
    bool UpdateStockRelocation() { return move->UpdateStockRelocation(); }
};

} // namespace wms::test

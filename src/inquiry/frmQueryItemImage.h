#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Inquiry - Item Image Query": finds an item of a client by brand, product
// group, category and item, and shows its picture (a file of the image
// folder), picture file name and description. OK hands the item back in
// Program().Selected_Image_Item (and, through the typed exchange, as "item");
// "Stock Details" shows the item's stock for viewing. Openers preset the
// client ("txtClient", exchange key "client") and the item ("txtProduct",
// "item").
class frmQueryItemImage : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmQueryItemImage(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_keys; }
    DialogValues givenValues() const override;

    // The picture file of the item in txtProduct inside the image folder
    // ("No Image.JPG" when the item names none); empty when there is no item
    // or no such file there. Fills the file name and description boxes.
    QString Item_Picture_Path();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Load_Tree_Level(FlexGrid *grid, const QString &levelKey);
    void Take_Grid_Selection(FlexGrid *grid);
    void Show_Item_Picture();
    void showPicture(const QString &file);
    void grdBrand_Click();
    void grdPGroup_Click();
    void grdCategory_Click();
    void grdItem_Click();
    void cmdOK_Click();
    void cmdStockQuery_Click();

    QLineEdit *txtClient, *txtProduct, *txtFileName, *txtProductDescription;
    QCheckBox *chkImageFlag;
    FlexGrid *grdBrand, *grdPGroup, *grdCategory, *grdItem;
    QLabel *picImage;
    QPushButton *cmdOK, *cmdStockQuery;
    RecordBinding m_keys;
    int Brand_Highlighted_Row = 0;
    int Group_Highlighted_Row = 0;
    int Category_Highlighted_Row = 0;
    int Item_Highlighted_Row = 0;
    bool m_shown = false;
    bool m_chosen = false;
};

} // namespace wms

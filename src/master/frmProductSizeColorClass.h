#pragma once

#include "core/Dialog.h"

class QComboBox;
class QLineEdit;

namespace wms {

class FlexGrid;

// "Product Group Attributes": the sizes, colours and classes allowed for a
// client's product group and sub-category.
class frmProductSizeColorClass : public Dialog
{
    Q_OBJECT

public:
    explicit frmProductSizeColorClass(QWidget *parent = nullptr);

    void Load_Attribute_Values();
    void cmdAdd_Click();
    void cmdRemoved_Click();

protected:
    void Form_Activate() override;

private:
    QLineEdit *txtClient, *txtProdGrp, *txtValue;
    QComboBox *cboSubCategory, *cboAttribute;
    FlexGrid *Grid;

    bool change(const QString &procedure);
    int m_highlighted = 0;
};

} // namespace wms

#pragma once

#include "core/ScreenPage.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class frmPsgrCharter;

// The PAX and GOODS tabs of the charter screen: one frame whose nine entry
// boxes and line list change their labels and sources with the tab. A
// passenger line takes its details from the passenger register.
class CharterLinesPage : public ScreenPage
{
public:
    explicit CharterLinesPage(frmPsgrCharter *shell, QWidget *parent);
    QWidget *frame() const override;

    // The tab came to the front: labels, list layout, entry boxes and list.
    void showPage() override;
    void loadList() override { Load_Charter_Lines(); }
    void saveRecord() override { Save_Charter_Line(); }
    void deleteRecord() override { Delete_Charter_Line(); }
    void clearRecord() override;
    void rowClicked(int row) override;

    void Load_Charter_Lines();
    void Save_Charter_Line();
    void Delete_Charter_Line();
    void Load_Line_Passenger();
    void cmdView_Click();

private:
    bool onPax() const;
    void txtLine_Edited();

    frmPsgrCharter *m_shell;
    QGroupBox *fraDetail;
    FlexGrid *Grid;
    QLineEdit *txtLine, *txtItemDescritption, *txtQty, *txtDimension, *txtWeight, *txtVehicle, *txtDriver, *txtDNRef;
    QPlainTextEdit *txtRemark;
    QLabel *lblLine, *lblTool, *lblQuantity, *lblDimension, *lblWeight, *lblDNRef;
    QPushButton *cmdView;
    QList<QWidget *> m_boxes; // the entry boxes in the list's column order
};

} // namespace wms

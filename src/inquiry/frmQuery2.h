#pragma once

#include "core/Screen.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Query": one query screen for order-like documents, opened once per menu
// tag; the tag's "OPTION_TYPE" value is the instance's mode ("DO", "IN",
// "ITEM", "PO", "PO_RC", "RC", "SO", "WO", "MNGSAPMD" or a generic one),
// fixed at the first activation. The order list (key mode + "O") narrows by
// client (a warehouse in "WO"), order pattern, status, dates and document
// reference; a clicked document shows its header (mode + "H") and lines
// (mode + "D"); Print and Preview print it by mode. In "SO" "Delivery Info"
// opens the order's delivery orders; in "MNGSAPMD" "List Stock Location"
// hands a waiting line to the relabelling screen.
class frmQuery2 : public Screen
{
    Q_OBJECT

public:
    explicit frmQuery2(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // The real-time monitor's hand-over: the mode of the given tag is set up
    // (when it was not yet), then the order of the client is found and shown.
    void Show_Order(const QString &modeTag, const QString &client, const QString &order);

    QString queryMode() const { return Query_Mode; }
    QString selectedOrder() const { return Selected_Order; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Set_Query_Mode();
    void Setup_Query_Grids();
    void Load_Order_List();
    void Load_Order_Header(const QString &key, const QString &secondKey);
    void Load_Order_Detail(const QString &key, const QString &secondKey);
    void Print_Selected_Document(bool preview);
    void Show_Delivery_Info();
    void Relabel_Detail_Line();
    void grdOrder_Click();
    void cmdDate_Click(int index);
    void cboClient_DropDown();
    void cmdItemNo_Click();
    void cmdDelivery_Click();
    QString client() const;
    void Forget_Selected_Order();

    LookupCombo *cboClient;
    QLineEdit *txtOrder, *txtDocRef;
    QLineEdit *txtDate[2];
    QPushButton *cmdDate[2];
    QPushButton *cmdItemNo, *cmdDelivery;
    QComboBox *cboStatus;
    QLabel *lblClient, *lblOrder, *lblStatus, *lblDate[2], *lblHeader, *lblDetail, *Label1;
    FlexGrid *grdOrder, *grdHeader, *grdDetail;

    QString Query_Mode;
    QString Selected_Order;
    QString Selected_Client; // the client (warehouse) of the list Selected_Order came from
    QString Second_Key;
    int Highlighted_Row = 0;
    int Highlighted_Detail_Row = 0;
    bool Client_Typed = false;
    bool First_Activation = true;
};

} // namespace wms

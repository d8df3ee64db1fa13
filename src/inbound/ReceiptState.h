#pragma once

#include <QString>

namespace wms {

// What the receipt screen and its pages share besides the receipt's fields:
// the mode, the receipt's state, the client's settings and the configuration
// flags read when the screen opens.
struct ReceiptState
{
    QString Mode_Status = QStringLiteral("DATA ENTRY");
    QString ASN_Mode = QStringLiteral("N");
    bool New_Receipt = true;
    bool Checklist_Printed = false;
    QString Last_PO_Checked;
    bool Manual_Putaway = false;
    bool Check_In_Allowed = false;
    bool Detail_Page_Open = false;
    // A receipt number the user may not read (another warehouse's receipt):
    // the refusal said when it was typed, and the client and number. It shows
    // nothing and is no new receipt's number.
    QString Receipt_Refusal;
    QString Refused_Receipt;

    // The client's settings, read when the client is given.
    QString Inship_Export_Mode;
    QString Email_Receipt_Procedure;
    bool Clear_Check_In_Station = false;
    bool Clear_Item_Data = false;
    QString Pallet_Scan_Prefix;

    // Configuration flags, read once when the mode is set.
    bool Clear_Line_After_Save = false;
    bool Date_Change_Check = false;
    bool Location_Pallet = false;
    bool Print_Check_List = false;
    bool Print_GRN = false;
    bool Print_Preview = false;
    bool Date_Manual = false;
    bool Custom_Lot_As_Permit = false;
};

} // namespace wms

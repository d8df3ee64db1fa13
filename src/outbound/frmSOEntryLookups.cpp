// The sales order screen's lookups: parameter and row lookups behind the
// drop-downs and buttons of the header and the line, the stock query behind
// the line's attribute boxes, and the boxes that exclude each other (a line
// names a pick location or a pallet; a serial number is one loose unit).
#include "outbound/frmSOEntry.h"

#include "core/ControlState.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Screen.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/Lookup.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

QString userGroup()
{
    return Current_Login() ? Current_Login()->User_Group : QString();
}

} // namespace

void frmSOEntry::wireLookups()
{
    // Parameter lookups: the chosen code becomes the box's text.
    const std::pair<LookupCombo *, const char *> parameterLookups[] = {
        {cboCurrency, "CURRENCY"},        {cboTOcurrency, "CURRENCY"},    {cboShipMode, "SHIP MODE"},
        {cboDeliveryTerm, "DELIVERY_TERM"}, {cboPaymentTerm, "PAY-TERM"}, {cboPPQpacking, "PPQ_PACKING"},
        {cboCountry, "COUNTRY"}};
    for (const auto &[combo, group] : parameterLookups)
        combo->onDropDown = [combo = combo, group = QString::fromLatin1(group)] { Select_Parameter(group, combo); };

    cboGrade->onDropDown = [this] {
        cboItem->setFocusPolicy(Qt::NoFocus);
        Select_Parameter(QStringLiteral("GRADE"), cboGrade);
        QApplication::processEvents();
        Set_Focus_Safe(txtQty2);
    };
    cboItemName->onDropDown = [this] {
        grdSales->setEnabled(false);
        QString search = cboItemName->currentText();
        Select_Item(cboItem, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemName);
        QApplication::processEvents();
        grdSales->setEnabled(true);
        if (!cboItem->currentText().trimmed().isEmpty())
            Item_Activate();
    };

    // Row lookups of the Delivery page.
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), userGroup()});
    };
    cboVehicle->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle,
                         {QStringLiteral("TRUCK"), cboVehicle->currentText(), userGroup()});
    };
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {cboWarehouse->currentText(), cboRoute->currentText()});
    };

    // Lookups of the line.
    connect(cmdSubstitute, &QPushButton::clicked, this, [this] {
        Popup_Select(QStringLiteral("SUBSTITUTE"), cboItem, client(), cboItem->currentText(), QString());
    });
    cboUOM2->onDropDown = [this] {
        Popup_Select(QStringLiteral("ITEM_UOM"), cboUOM2, client(), cboItem->currentText(), QString());
    };
    cboSupplier->onDropDown = [this] {
        Popup_Select(QStringLiteral("SUPPLIER"), cboSupplier, client(), cboSupplier->currentText(), QString());
    };
    QLineEdit *const attributeBoxes[] = {txtSize, txtColor, txtClass};
    for (int i = 0; i < 3; ++i) {
        connect(cmdSizeColorClass[i], &QPushButton::clicked, this, [this, i, box = attributeBoxes[i]] {
            Popup_Select(QStringLiteral("SIZECOLORCLASS"), box, Tag(cmdSizeColorClass[i]), client(),
                         cboItem->currentText());
        });
    }
    cboSerialNo->onDropDown = [this] {
        if (cboItem->currentText().trimmed().isEmpty())
            return;
        Popup_Select_Row(QStringLiteral("SERIALHELP"), cboSerialNo,
                         {client(), cboItem->currentText(), cboSerialNo->currentText(), QStringLiteral("STOCK"),
                          cboGrade->currentText()});
        txtQty2->setText(QStringLiteral("1"));
    };

    // The stock query behind the attribute boxes.
    cboLotNo->onDropDown = [this] { Select_From_Stock(Stock_Query_Method, QStringLiteral("N"), true); };
    cboCustomLot->onDropDown = [this] {
        // A customs lot used as the permit number is typed, not chosen from stock.
        if (!Custom_Lot_As_Permit)
            Select_From_Stock(Stock_Query_Method, QStringLiteral("N"), true);
    };
    connect(cmdStockMatrix, &QPushButton::clicked, this,
            [this] { Select_From_Stock(QStringLiteral("SIZE-COLOR"), QStringLiteral("Y"), false); });
    cboLocation->onDropDown = [this] { Select_From_Stock(QStringLiteral("LOCATION"), QStringLiteral("Y"), false); };
    cboPallet->onDropDown = [this] { Select_From_Stock(QStringLiteral("PALLET"), QStringLiteral("Y"), false); };

    // A line names a pick location or a pallet, not both.
    connect(cboLocation, &QComboBox::editTextChanged, this,
            [this](const QString &text) { Set_Control_Enabled(cboPallet, text.isEmpty()); });
    connect(cboPallet, &QComboBox::editTextChanged, this,
            [this](const QString &text) { Set_Control_Enabled(cboLocation, text.isEmpty()); });
    cboSerialNo->installEventFilter(this);

    // Attribute and reference boxes take codes in upper case, as typed.
    for (QLineEdit *box : {txtSize, txtColor, txtClass, txtConsignment})
        upperCaseTyping(box);
    upperCaseTyping(cboPaymentTerm);
}

// Leaving the serial number: a line with a serial number is one loose unit.
// Passing over an empty box keeps the quantity typed for the line.
void frmSOEntry::cboSerialNo_LostFocus()
{
    const bool serial = !cboSerialNo->currentText().isEmpty();
    if (serial) {
        txtQty->clear();
        txtQty2->setText(QStringLiteral("1"));
        setTag(txtQty2, QStringLiteral("1"));
    }
    txtQty2->setEnabled(!serial);
}

} // namespace wms

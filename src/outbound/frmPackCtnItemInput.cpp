// The carton item packing screen's input methods: item code by hand, EAN
// barcodes and qualified barcodes read with the client's data identifiers.
#include "outbound/PackDetailPage.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"


#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/LookupCombo.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

using namespace TypeCode;
using packing::ScanField;

// Both entry boxes are closed first, so a change of method leaves open just the one the new method
// uses, and an unknown method leaves both closed. The item box opens even on a closed packing,
// because the handlers that pack from it call refuseWhenClosed themselves.
void PackDetailPage::useInputMethod(const QString &method)
{
    Input_Method = method;
    Set_Control_Enabled(txtItem, false, 1);
    Set_Control_Enabled(txtBarcode, false, 0);
    if (Input_Method == u"ITEM") {
        lblBarcode->setText(QStringLiteral("Not In Use"));
        Set_Control_Enabled(txtItem, true, 1);
    } else if (Input_Method == u"EAN") {
        lblBarcode->setText(QStringLiteral("EAN Barcode"));
        txtBarcode->setToolTip(QStringLiteral("EAN Barcode Reading"));
        // A closed packing takes no scans.
        Set_Control_Enabled(txtBarcode, !packingClosed(), 0);
    } else if (Input_Method == u"QLD") {
        lblBarcode->setText(QStringLiteral("Qualified Barcode"));
        txtBarcode->setToolTip(QStringLiteral("Data Identifier Barcode"));
        Set_Control_Enabled(txtBarcode, !packingClosed(), 0);
    }
}

// Reads the client's identifiers one parameter at a time and replaces the whole set at the end. A
// blank client returns early and leaves the set loaded before in place.
void PackDetailPage::Load_Data_Identifiers(const QString &clientCode)
{
    if (clientCode.trimmed().isEmpty())
        return;
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    auto parameter = [&](const QString &code) { return Get_Client_Parameter(clientCode, QString(), group, code); };
    const QString start = parameter(QStringLiteral("DATA_IDENTIFIER_START"));
    const QString end = parameter(QStringLiteral("DATA_IDENTIFIER_END"));
    QStringList codes;
    // The values are passed on without their codes, so their position alone ties each one to its
    // field. Keep the order that parameterCodes gives.
    for (const QString &code : packing::PackIdentifiers::parameterCodes())
        codes << parameter(code);
    Identifiers = packing::PackIdentifiers::fromCodes(start, end, codes);
}

// Hands one scan to the reader of the current input method. With no shipment number, an empty box
// or a closed packing it returns early, and the box keeps its text.
void PackDetailPage::txtBarcode_Enter()
{
    if (shipmentNo().isEmpty() || txtBarcode->text().trimmed().isEmpty())
        return;
    if (refuseWhenClosed())
        return;
    if (Input_Method == u"EAN")
        Process_EAN_Barcode();
    else if (Input_Method == u"QLD")
        Split_Qualified_Barcode(txtBarcode->text().toUpper());
    // The box is cleared after the scan is processed, not before, because Update_Carton_Line sends
    // its text along with the line. Focus comes back here for the next scan.
    txtBarcode->clear();
    Set_Focus_Safe(txtBarcode);
}

// One EAN scan is a complete line: the product lookup fills the item boxes, the pack quantity
// becomes the quantity, and the move is sent at once. With the sign button on minus, a barcode
// with a pack of 12 sends -12.
void PackDetailPage::Process_EAN_Barcode()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(QString(), C)
                                     .arg(txtBarcode->text(), C));
    if (!rows || rows->rowCount() == 0) {
        Show_Message(QStringLiteral("Invalid barcode. Please update is correct."), QString(), Msg::Critical);
        txtBarcode->clear();
        // Nothing of the item scanned before stays to be packed again by the
        // quantity key under this scan.
        for (QLineEdit *box : {txtItem, txtSize, txtColor, txtClass, txtQty, txtUnitPrice})
            box->clear();
        // The tag is the limit cmdAdd_Click and cmdRemove_Click check a quantity against, so it
        // must not outlive the quantity it came with.
        setTag(txtQty, QString());
        return;
    }
    txtItem->setText(rows->text(0, u"Item_No"));
    txtSize->setText(rows->text(0, u"Item_Size"));
    txtColor->setText(rows->text(0, u"Item_Color"));
    txtClass->setText(rows->text(0, u"Item_Class"));
    // The barcode's pack quantity in loose units.
    const QString packColumn = rows->hasColumn(u"convert_qty") ? QStringLiteral("convert_qty")
                                                               : QStringLiteral("unit_equivalent");
    // A pack quantity of 0 would send a move of nothing, so it counts as one unit: 0 becomes 1,
    // while 24 stays 24.
    Decimal pack = Decimal::value(rows->value(0, packColumn));
    if (pack.isZero())
        pack = Decimal(1);
    txtQty->setText(pack.shown());
    setTag(txtQty, txtQty->text());
    txtUnitPrice->setText(Get_Item_Price(cboClient->currentText(), txtItem->text(), QStringLiteral("RETAIL")).shown());
    // The lookup supplies no batch, lot or dates, so they go out empty. The empty class argument
    // makes Update_Carton_Line take the class from txtClass, filled above.
    Update_Carton_Line(signedQuantity(), QStringLiteral("01"), QString(), QString(), QString(), QString(), QString(),
                       QString(), QString());
}

// The pieces of one scan belong together: a line is packed once the scan is
// read, or when an item piece starts the next line of the same scan.
void PackDetailPage::Split_Qualified_Barcode(const QString &scan)
{
    // The field of each piece is checked before the piece is applied, because applying an item
    // piece overwrites txtItem. With item A, quantity 5, item B, quantity 3 in one scan and
    // nothing else needed, the piece for B first packs A with 5, and B with 3 is packed after the
    // loop.
    for (const QString &piece : packing::splitQualifiedBarcode(scan, Identifiers.start)) {
        if (packing::parseQualifiedPiece(Identifiers, piece).field == ScanField::Item && !txtItem->text().isEmpty()
            && Scanned_Line_Complete())
            Pack_Scanned_Line();
        Parse_Qualified_Barcode(piece);
    }
    // An incomplete line is kept, not dropped: if the quantity is still missing, the item and its
    // values stay, and a later scan holding the quantity completes the line.
    if (Validate_Scanned_Line())
        Pack_Scanned_Line();
}

// Stores a piece where its field belongs. Item and quantity go to the visible boxes and the rest
// to the Scanned_ members, so nothing is sent from here. A piece that matches no field is reported
// and the pieces after it are still read.
void PackDetailPage::Parse_Qualified_Barcode(const QString &piece)
{
    const packing::ScanPiece read = packing::parseQualifiedPiece(Identifiers, piece);
    switch (read.field) {
    case ScanField::Item:
        txtItem->setText(read.value);
        // Has to follow the line above, since the requirements are looked up for the item in
        // txtItem.
        Load_Item_Requirements();
        break;
    case ScanField::Qty: txtQty->setText(read.value); break;
    case ScanField::Pallet: Scanned_Pallet = read.value; break;
    case ScanField::Carton: Scanned_Carton = read.value; break;
    case ScanField::Lot: Scanned_Lot = read.value; break;
    case ScanField::Batch: Scanned_Batch = read.value; break;
    case ScanField::Size: Scanned_Size = read.value; break;
    case ScanField::Color: Scanned_Color = read.value; break;
    case ScanField::Class: Scanned_Class = read.value; break;
    case ScanField::Expiry: Scanned_Expiry = read.value; break;
    case ScanField::Production: Scanned_Production = read.value; break;
    case ScanField::Serial: Scanned_Serial = read.value; break;
    case ScanField::None:
        Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."),
                     Msg::Critical);
        break;
    }
}

// The line goes into the scanned carton on the scanned pallet with the
// scanned size and colour; carton and pallet stay chosen for the next line.
void PackDetailPage::Pack_Scanned_Line()
{
    // The pallet is chosen before the carton so that it is in the list when it is selected again
    // below.
    if (Needs_Pallet && !Scanned_Pallet.isEmpty())
        Choose_Pallet(Scanned_Pallet);
    // A carton that is already chosen is not chosen again, which spares a new read of its package
    // data and contents for each line.
    if (Needs_Carton && !Scanned_Carton.isEmpty() && cboCarton->currentText().trimmed() != Scanned_Carton)
        Choose_Carton(Scanned_Carton);
    // Choosing a carton can switch the pallet box to the pallet stored with that carton, so the
    // scanned pallet is selected once more.
    if (Needs_Pallet && !Scanned_Pallet.isEmpty())
        Find_In_List(Scanned_Pallet, cboPallet);
    // Size and colour are overwritten even when nothing was scanned, so those of the previous line
    // cannot go out with this one. The class box is replaced just when a class was scanned.
    txtSize->setText(Scanned_Size);
    txtColor->setText(Scanned_Color);
    if (!Scanned_Class.isEmpty())
        txtClass->setText(Scanned_Class);
    Update_Carton_Line(signedQuantity(), QStringLiteral("01"), Scanned_Class, Scanned_Batch, Scanned_Lot, QString(),
                       Scanned_Expiry, Scanned_Production, QString(), Needs_Pallet ? Scanned_Pallet : QString());
    // The item and the line's values are cleared only after the update, whose refresh looks the
    // rows up by the item boxes. Scanned_Pallet and Scanned_Carton are left out of the list on
    // purpose: the next line may name neither.
    txtItem->clear();
    txtQty->clear();
    for (QString *value : {&Scanned_Lot, &Scanned_Batch, &Scanned_Expiry, &Scanned_Production, &Scanned_Size,
                           &Scanned_Color, &Scanned_Class, &Scanned_Serial})
        value->clear();
}

// Sets the flags that Scanned_Line_Complete tests. They hold until the next item piece is read, so
// they describe the item now in txtItem.
void PackDetailPage::Load_Item_Requirements()
{
    const Product_Config_Record config = Get_Product_Config(cboClient->currentText(), txtItem->text());
    // Carton and pallet are asked for when the client has an identifier for them, whatever the
    // item. The other flags come from the product's own configuration.
    Needs_Carton = !Identifiers.of(ScanField::Carton).isEmpty();
    Needs_Pallet = !Identifiers.of(ScanField::Pallet).isEmpty();
    Needs_Lot = config.Lot_Required;
    Needs_Batch = config.Batch_Required;
    Needs_Expiry = config.Expiry_Required;
    Needs_Production = config.Production_Required;
    Needs_Size = config.Size_Required;
    Needs_Color = config.Colour_Required;
    Needs_Class = config.Class_Required;
    Needs_Serial = config.Serial_Required;
}

// Forgets the pallet and carton too, unlike the clearing at the end of Pack_Scanned_Line, which
// keeps them for the next line.
void PackDetailPage::Clear_Scanned_Values()
{
    for (QString *value : {&Scanned_Pallet, &Scanned_Carton, &Scanned_Lot, &Scanned_Batch, &Scanned_Expiry,
                           &Scanned_Production, &Scanned_Size, &Scanned_Color, &Scanned_Class, &Scanned_Serial})
        value->clear();
}

// Only a missing item raises a message. Any other gap just returns false, because the remaining
// values may come with the next scan.
bool PackDetailPage::Validate_Scanned_Line()
{
    if (txtItem->text().isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), QString(), Msg::Critical);
        return false;
    }
    return Scanned_Line_Complete();
}

// Item, quantity and every value the item needs are there.
bool PackDetailPage::Scanned_Line_Complete() const
{
    if (txtItem->text().isEmpty() || txtQty->text().isEmpty())
        return false;
    // Pairs each requirement with the value that meets it. Pointers are used so that the strings
    // are not copied, and a value that is not required may stay empty.
    const std::pair<bool, const QString *> needed[] = {
        {Needs_Pallet, &Scanned_Pallet},  {Needs_Carton, &Scanned_Carton}, {Needs_Lot, &Scanned_Lot},
        {Needs_Batch, &Scanned_Batch},    {Needs_Serial, &Scanned_Serial}, {Needs_Expiry, &Scanned_Expiry},
        {Needs_Production, &Scanned_Production}, {Needs_Size, &Scanned_Size}, {Needs_Color, &Scanned_Color},
        {Needs_Class, &Scanned_Class}};
    for (const auto &[need, value] : needed)
        if (need && value->isEmpty())
            return false;
    return true;
}

// Shows what has been read of the current line so far, so a clerk can see which value is still
// missing. Item and quantity are listed at all times, the others when the item needs them.
void PackDetailPage::lblBarcode_Click()
{
    if (Input_Method != u"QLD")
        return;
    const QChar tab(9);
    auto line = [&](const QString &label, ScanField field, const QString &value, bool bracketFirst = false) {
        // With prefix Q and quantity 5 the line reads Quantity, tab, [Q], tab, : 5. With
        // bracketFirst the first tab stands inside the bracket, before the prefix.
        const QString &prefix = Identifiers.of(field);
        return bracketFirst ? label + QStringLiteral("[") + tab + prefix + QStringLiteral("]") + tab + QStringLiteral(": ") + value
                            : label + tab + QStringLiteral("[") + prefix + QStringLiteral("]") + tab + QStringLiteral(": ") + value;
    };
    QStringList lines = {line(QStringLiteral("Item No"), ScanField::Item, txtItem->text()),
                         line(QStringLiteral("Quantity"), ScanField::Qty, txtQty->text())};
    if (Needs_Pallet)
        lines << line(QStringLiteral("Pallet #"), ScanField::Pallet, Scanned_Pallet);
    if (Needs_Carton)
        lines << line(QStringLiteral("Carton #"), ScanField::Carton, Scanned_Carton);
    if (Needs_Lot)
        lines << line(QStringLiteral("Lot No"), ScanField::Lot, Scanned_Lot);
    if (Needs_Batch)
        lines << line(QStringLiteral("Batch No"), ScanField::Batch, Scanned_Batch);
    if (Needs_Serial)
        lines << line(QStringLiteral("Serial No"), ScanField::Serial, Scanned_Serial);
    if (Needs_Expiry)
        lines << line(QStringLiteral("Expiry Date"), ScanField::Expiry, Scanned_Expiry);
    if (Needs_Production)
        lines << line(QStringLiteral("Production Date"), ScanField::Production, Scanned_Production);
    if (Needs_Size)
        lines << line(QStringLiteral("Item Size"), ScanField::Size, Scanned_Size, true);
    if (Needs_Color)
        lines << line(QStringLiteral("Item Color"), ScanField::Color, Scanned_Color, true);
    if (Needs_Class)
        lines << line(QStringLiteral("Item Class"), ScanField::Class, Scanned_Class, true);
    Messages().showBox(Msg::OkOnly, QStringLiteral("Scanned Data"), lines.join(QChar(13)));
}

} // namespace wms

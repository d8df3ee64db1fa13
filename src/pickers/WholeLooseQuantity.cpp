#include "pickers/WholeLooseQuantity.h"

#include "pickers/ListHelpers.h"
#include "pickers/ProductConfig.h"

#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/UnsavedEdits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

namespace wms {

namespace {

// A quantity box is wide enough for the widest quantity it holds, however
// its window is squeezed (a line edit's least width shows one character).
void fitQuantityText(QLineEdit *box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    const QSize text(box->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.999")) + 4 + box->textMargins().left()
                         + box->textMargins().right(),
                     box->fontMetrics().height());
    const QSize needed = box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box);
    box->setMinimumWidth(std::max(box->minimumWidth(), needed.width()));
}

} // namespace

WholeLooseQuantity::WholeLooseQuantity(const Boxes &boxes, std::function<QString()> client,
                                       std::function<QString()> item, QObject *parent)
    : QObject(parent)
    , m_boxes(boxes)
    , m_client(std::move(client))
    , m_item(std::move(item))
{
    makeReadOnly(m_boxes.shown);
    // What the user types or picks into the quantity and its units is an
    // edit of the line, whether or not the screen's binding lists the box
    // (its load and save write the pair themselves).
    for (QWidget *box : {static_cast<QWidget *>(m_boxes.whole), static_cast<QWidget *>(m_boxes.wholeUnit),
                         static_cast<QWidget *>(m_boxes.loose), static_cast<QWidget *>(m_boxes.looseUnit)})
        watchRecordField(box);
    for (QLineEdit *box : {m_boxes.whole, m_boxes.loose}) {
        // Quantities: a letter is refused where it is typed, and a quantity
        // shows whole however narrow its window is.
        takeNumbersOnly(box);
        fitQuantityText(box);
        connect(box, &QLineEdit::textChanged, this, &WholeLooseQuantity::refresh);
    }
    for (QComboBox *unit : {m_boxes.wholeUnit, m_boxes.looseUnit})
        connect(unit, &QComboBox::currentTextChanged, this, &WholeLooseQuantity::refresh);
}

bool WholeLooseQuantity::hasWhole() const
{
    // A text that is no number counts: it is said, never read as no whole quantity.
    const auto whole = Decimal::fromTyped(m_boxes.whole->text());
    return !whole || !whole->isZero();
}

std::optional<LineQuantity> WholeLooseQuantity::combined(QString *refusal) const
{
    const QString looseUnit = m_boxes.looseUnit->currentText().trimmed();
    // Blank boxes are zero; a text that is no number is said, never read as 0.
    const auto loose = Decimal::fromTyped(m_boxes.loose->text());
    const auto whole = Decimal::fromTyped(m_boxes.whole->text());
    if (!loose || !whole) {
        *refusal = QStringLiteral("Only Numeric charters are permited.");
        return std::nullopt;
    }
    if (!hasWhole())
        return LineQuantity{*loose, looseUnit};
    const ItemUnits &item = units();
    const auto qty = item.looseQuantity(m_boxes.wholeUnit->currentText(), *whole, looseUnit, *loose, refusal);
    if (!qty)
        return std::nullopt;
    // The quantity is in the item's loose unit.
    if (item.units.loose.isEmpty()) {
        *refusal = QStringLiteral("Error! Invalid unit of measure for item.");
        return std::nullopt;
    }
    return LineQuantity{*qty, item.units.loose};
}

const ItemUnits &WholeLooseQuantity::units() const
{
    const QString client = m_client().trimmed(), item = m_item().trimmed();
    if (!m_unitsRead || m_units.client != client || m_units.item != item) {
        m_units = Read_Item_Units(client, item);
        m_unitsRead = true;
    }
    return m_units;
}

std::optional<LineQuantity> WholeLooseQuantity::lineQuantity() const
{
    QString refusal;
    const auto quantity = combined(&refusal);
    if (!quantity) {
        refuseAt(m_boxes.whole, refusal, m_boxes.whole->text(), Msg::Critical);
    }
    return quantity;
}

bool WholeLooseQuantity::fold()
{
    if (!hasWhole())
        return true;
    const auto quantity = lineQuantity();
    if (!quantity)
        return false;
    {
        const QSignalBlocker looseUnit(m_boxes.looseUnit), loose(m_boxes.loose), whole(m_boxes.whole);
        if (!Find_In_List(quantity->uom, m_boxes.looseUnit)) {
            m_boxes.looseUnit->addItem(quantity->uom);
            m_boxes.looseUnit->setCurrentIndex(m_boxes.looseUnit->count() - 1);
        }
        m_boxes.loose->setText(quantity->qty.shown());
        m_boxes.whole->clear();
    }
    refresh();
    return true;
}

void WholeLooseQuantity::refresh()
{
    QString refusal;
    const bool blank = m_boxes.whole->text().trimmed().isEmpty() && m_boxes.loose->text().trimmed().isEmpty();
    const auto quantity = blank ? std::nullopt : combined(&refusal);
    m_boxes.shown->setText(quantity ? quantity->qty.shown() + u' ' + quantity->uom : QString());
    m_boxes.shown->setToolTip(refusal);
}

} // namespace wms

#include "moc_WholeLooseQuantity.cpp"

/*
 * Asks the database for the stock figures of one client's item and writes the first answer row
 * into boxes of the screen, found by their object names. The free quantity is no column of the
 * answer: it is worked out here from three of the others and coloured by its sign. A second entry
 * point empties the boxes. Both set ok to true at the start and hand a failure to reportFailure.
 */
#include "pickers/StockFigures.h"

#include "pickers/GridFill.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerErrors.h"

#include "core/Decimal.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/NumberText.h"
#include "core/ResultSet.h"
#include "core/ScreenFramework.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace wms {

namespace {

using TypeCode::C;

QWidget *box(QWidget *screen, const char *name)
{
    // findChild also looks inside nested containers, so a box may sit in a frame or tab of the
    // screen. Null stands for a missing screen and a missing box alike.
    return screen ? screen->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

void Show_Item_Stock(QWidget *screen, const QString &client, const QString &item, const StockCriteria &c, bool *ok)
{
    if (ok)
        *ok = true;
    // A blank client or item counts as success: no call is sent and the boxes keep what they show.
    if (client.trimmed().isEmpty() || item.trimmed().isEmpty())
        return;
    const QString sql = Procedure_Call_Text(QStringLiteral("exec compute_item_stock2"))
                            .arg(client, C)
                            .arg(item, C)
                            .arg(c.grade, C)
                            .arg(c.lotNo, C)
                            .arg(c.batchNo, C)
                            .arg(c.size, C)
                            .arg(c.colour, C)
                            .arg(c.itemClass, C)
                            .arg(c.customer, C)
                            .arg(c.supplier, C)
                            .arg(c.packing, C)
                            .arg(c.warehouse, C);
    // Override cursors stack up, so this one has to be taken off exactly once. That happens before
    // the answer is looked at, which covers the failure return too.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto rows = ExecuteSQL(sql);
    QApplication::restoreOverrideCursor();
    if (!rows) {
        reportFailure(ok, {"Show_Item_Stock", sql, true, {}});
        return;
    }
    // One table drives the emptying, the check and the filling. A figure added here needs both its
    // box and its column, or the check refuses the whole answer.
    static const struct
    {
        const char *box;
        const char16_t *column;
    } figures[] = {{"txtQOH", u"qoh"},
                   {"txtQtyAvail", u"qty_avail"},
                   {"txtQOO", u"qoo"},
                   {"txtQtyPicking", u"qty_picking"},
                   {"txtQtyPicked", u"qty_picked"},
                   {"txtQtyRecvg", u"qty_rcvg"},
                   {"txtQtySales", u"qty_sales"},
                   {"txtQtyReserved", u"qty_reserved"},
                   {"txtQtyNonPick", u"qty_non_pick"},
                   {"txtQtyReplenish", u"qty_replenish"}};
    QWidget *freeBox = box(screen, "txtQtyFree");
    if (rows->isEmpty()) {
        // An item without stock figures shows none of the item before.
        for (const auto &figure : figures)
            if (QWidget *b = box(screen, figure.box))
                setControlText(b, QString());
        if (freeBox) {
            setControlText(freeBox, QString());
            setTag(freeBox, QString());
            freeBox->setToolTip(QString());
        }
        return;
    }
    // The check runs through the whole table before anything is written, so a box missing near the
    // end cannot leave new figures beside old ones. It also ensures the three columns the free
    // quantity is worked out from.
    for (const auto &figure : figures) {
        if (!box(screen, figure.box) || !rows->hasColumn(figure.column)) {
            reportFailure(ok, {"Show_Item_Stock", sql, false,
                               QStringLiteral("Missing figure %1").arg(QString::fromLatin1(figure.box))});
            return;
        }
    }
    if (!freeBox) {
        reportFailure(ok, {"Show_Item_Stock", sql, false, QStringLiteral("Missing figure txtQtyFree")});
        return;
    }
    // Every figure counts in the item's loose unit and shows to its places.
    const QString unit = cellText(*rows, u"uom");
    const auto shown = [&](const Decimal &quantity) { return quantityText(quantity, unit); };
    for (const auto &figure : figures) {
        // A null figure shows blank, which keeps it apart from a real zero.
        const QVariant value = rows->value(0, figure.column);
        setControlText(box(screen, figure.box), value.isNull() ? QString() : shown(Decimal::value(value)));
    }
    // With 100 available, 70 on sales orders and 40 reserved this gives -10, which shows red
    // below; exactly 0 still shows green.
    const Decimal freeQty = Decimal::value(rows->value(0, u"qty_avail")) - Decimal::value(rows->value(0, u"qty_sales"))
                            - Decimal::value(rows->value(0, u"qty_reserved"));
    const QString freeText = shown(freeQty);
    setControlText(freeBox, freeText);
    setTag(freeBox, freeText);
    // How the figure comes about, in the panel's words: a negative free
    // quantity is what open orders ask beyond the stock available.
    const auto figure = [&](const char16_t *column) { return shown(Decimal::value(rows->value(0, column))); };
    freeBox->setToolTip(QStringLiteral("Available %1 less Sales Orders %2 less SO Reserved %3")
                            .arg(figure(u"qty_avail"), figure(u"qty_sales"), figure(u"qty_reserved")));
    QPalette palette = freeBox->palette();
    // The text colours come from the application's palette, because the box's own may still hold
    // those set for an earlier item.
    const QPalette system = QApplication::palette();
    if (!freeQty.isNegative()) {
        palette.setColor(QPalette::Base, QColor(0, 255, 0));
        palette.setColor(QPalette::Text, system.color(QPalette::WindowText));
    } else {
        palette.setColor(QPalette::Base, QColor(255, 0, 0));
        palette.setColor(QPalette::Text, system.color(QPalette::Window));
    }
    freeBox->setAutoFillBackground(true);
    freeBox->setPalette(palette);
}

void Clear_Stock_Fields(QWidget *screen, bool *ok)
{
    if (ok)
        *ok = true;
    static const char *const boxes[] = {"txtQOH",        "txtQtyAvail", "txtQtyFree",  "txtQOO",        "txtQtyPicking",
                                        "txtQtyPicked",  "txtQtyRecvg", "txtQtySales", "txtQtyReserved"};
    for (const char *name : boxes) {
        // The first missing box ends the run; the boxes before it in the list are already empty by
        // then.
        if (QWidget *target = box(screen, name)) {
            setControlText(target, QString());
            if (qstrcmp(name, "txtQtyFree") == 0)
                target->setToolTip(QString());
        } else {
            reportFailure(ok, {"Clear_Stock_Fields", QString(), false, QStringLiteral("Missing figure %1").arg(QString::fromLatin1(name))});
            return;
        }
    }
}

} // namespace wms

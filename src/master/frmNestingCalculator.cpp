/*
 * Works out a nesting factor from the measures and quantities of a whole pack and of loose units,
 * and hands it to the screen that opened the dialog. Each edit of an input box runs
 * Calculate_Nesting_Factor(), which rewrites both volumes and the factor from the boxes' texts;
 * the boxes are the only place the figures are kept. OK runs cmdOK_Click(), and the dialog closes
 * only when that accepts the factor. The opener must be set as the frmCaller property beforehand
 * to receive it.
 */
#include "master/frmNestingCalculator.h"

#include "master/UomRules.h"

#include "core/Decimal.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/ValueHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

WMS_REGISTER_FORM(frmNestingCalculator);

frmNestingCalculator::frmNestingCalculator(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmNestingCalculator"));
    setWindowTitle(QStringLiteral("Nesting Factor Calculator"));
    setLogsAccess(true);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Whole"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Loose"), this), 0, 2);
    // Makes a named box; the computed ones are read only, so the user cannot type over a result.
    auto line = [this](const char *name, bool readOnly) {
        auto *l = new QLineEdit(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setReadOnly(readOnly);
        return l;
    };
    txtWholeLength = line("txtWholeLength", false), txtLooseLength = line("txtLooseLength", false);
    txtWholeWidth = line("txtWholeWidth", false), txtLooseWidth = line("txtLooseWidth", false);
    txtWholeHeight = line("txtWholeHeight", false), txtLooseHeight = line("txtLooseHeight", false);
    txtWholeVolume = line("txtWholeVolume", true), txtLooseVolume = line("txtLooseVolume", true);
    txtWholeQty = line("txtWholeQty", false), txtLooseQty = line("txtLooseQty", false);
    txtFactor = line("txtFactor", true);
    // Set before the signals are connected, so it starts no calculation.
    txtWholeQty->setText(QStringLiteral("1"));
    const struct
    {
        const char *caption;
        QLineEdit *whole, *loose;
    } rows[] = {{"Length", txtWholeLength, txtLooseLength}, {"Width", txtWholeWidth, txtLooseWidth},
                {"Height", txtWholeHeight, txtLooseHeight}, {"Volume", txtWholeVolume, txtLooseVolume},
                {"Pack Quantity", txtWholeQty, txtLooseQty}};
    // r runs on after the loop: the five captions take rows 1 to 5, the factor row 6 and the OK
    // button row 7.
    int r = 1;
    for (const auto &row : rows) {
        g->addWidget(new QLabel(QString::fromLatin1(row.caption), this), r, 0);
        g->addWidget(row.whole, r, 1);
        g->addWidget(row.loose, r++, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Nesting Factor"), this), r, 0);
    g->addWidget(txtFactor, r++, 1);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    g->addWidget(ok, r, 2);
    // Just the eight input boxes are connected. The volumes and the factor are written by the
    // calculation, so connecting them would start it again from within.
    for (QLineEdit *box : {txtWholeLength, txtWholeWidth, txtWholeHeight, txtWholeQty, txtLooseLength, txtLooseWidth,
                           txtLooseHeight, txtLooseQty})
        connect(box, &QLineEdit::textChanged, this, [this] { Calculate_Nesting_Factor(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (cmdOK_Click())
            accept();
    });
}

// Sides of 2, 3 and 4 give a volume of 24. When nestingFactor() yields no value the factor box is
// emptied, so an outdated figure cannot be taken over by OK.
void frmNestingCalculator::Calculate_Nesting_Factor()
{
    auto n = [](const QLineEdit *box) { return Decimal::typed(box->text()); };
    txtWholeVolume->setText((n(txtWholeLength) * n(txtWholeWidth) * n(txtWholeHeight)).shown());
    txtLooseVolume->setText((n(txtLooseLength) * n(txtLooseWidth) * n(txtLooseHeight)).shown());
    const auto factor = master::nestingFactor(n(txtWholeLength), n(txtWholeWidth), n(txtWholeHeight), n(txtWholeQty),
                                              n(txtLooseLength), n(txtLooseWidth), n(txtLooseHeight), n(txtLooseQty));
    txtFactor->setText(factor ? factor->shown() : QString());
}

bool frmNestingCalculator::cmdOK_Click()
{
    QString factor = txtFactor->text().trimmed();
    // No factor worked out counts as 1, the upper end of the permitted range.
    if (factor.isEmpty())
        factor = QStringLiteral("1");
    // The factor passes the nesting factor field's rule before it reaches the item.
    if (!master::nestingFactorValid(Decimal::typed(factor))) {
        Show_Message(QStringLiteral("Valid VALUE > 0 to 1"), {}, Msg::Information);
        return false;
    }
    // An unset property, or a caller without a box of that name, gives null: nothing is written,
    // yet the dialog still closes as accepted.
    auto *caller = qobject_cast<QWidget *>(property("frmCaller").value<QObject *>());
    if (caller)
        if (auto *box = caller->findChild<QLineEdit *>(QStringLiteral("txtNestingFactor")))
            box->setText(factor);
    return true;
}

} // namespace wms

#include "moc_frmNestingCalculator.cpp"

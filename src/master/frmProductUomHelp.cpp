/*
 * Proposes the packaging levels of an item, from a pallet down, and writes them as rows into the
 * unit grid of the calling screen. Form_Load fills level 0 from the configuration; Quantity_Rule
 * then opens the level below when a pack holds more than one, and derives its sides and weight.
 * Typing a side runs Recalculate_Level, which passes the new sizes downward through deriveSides.
 * Weight_Rule and Unit_Rule only warn about a level that does not fit those above. Whether a level
 * counts is held in the enabled state of its frame, which levelInUse reads.
 */
#include "master/frmProductUomHelp.h"

#include "master/UomRules.h"

#include "core/ControlState.h"
#include "core/Config.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmProductUomHelp);

frmProductUomHelp::frmProductUomHelp(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmProductUomHelp"));
    setWindowTitle(QStringLiteral("Item UOM Setup Help"));
    setLogsAccess(true);
    auto *v = new QVBoxLayout(this);
    for (int i = 0; i < Levels; ++i) {
        auto *frame = new QGroupBox(i == 0 ? QStringLiteral("Storage UOM") : QStringLiteral("Level %1").arg(i), this);
        frame->setObjectName(QStringLiteral("fraUOM_%1").arg(i));
        fraUOM[i] = frame;
        auto *g = new QGridLayout(frame);
        auto line = [&](const char *name, const char *tip) {
            auto *l = new QLineEdit(frame);
            // The level number ends each object name, as in txtQty_0 for the storage unit.
            l->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            l->setToolTip(QString::fromLatin1(tip));
            return l;
        };
        cboUOM[i] = new QComboBox(frame);
        cboUOM[i]->setObjectName(QStringLiteral("cboUOM_%1").arg(i));
        cboUOM[i]->setEditable(true);
        cboUOM[i]->setToolTip(QStringLiteral("Type of Packing used"));
        cboUOMtype[i] = new QComboBox(frame);
        cboUOMtype[i]->setObjectName(QStringLiteral("cboUOMtype_%1").arg(i));
        txtQty[i] = line("txtQty", "Unit (Quantity) of Next UOM");
        txtHeight[i] = line("txtHeight", "Height of Packaging");
        txtWidth[i] = line("txtWidth", "Width of Packaging");
        txtDepth[i] = line("txtDepth", "Depth of Packaging");
        txtVolume[i] = line("txtVolume", "Packaging Volume");
        txtVolume[i]->setReadOnly(true);
        txtWeight[i] = line("txtWeight", "Weight of Packaging");
        const QList<QPair<QString, QWidget *>> cells = {
            {QStringLiteral("Packaging"), cboUOM[i]}, {QStringLiteral("Pkg Quantity"), txtQty[i]},
            {QStringLiteral("Height (mm)"), txtHeight[i]}, {QStringLiteral("Width (mm)"), txtWidth[i]},
            {QStringLiteral("Depth (mm)"), txtDepth[i]}, {QStringLiteral("Volume (M3)"), txtVolume[i]},
            {QStringLiteral("Weight (kg)"), txtWeight[i]}, {QStringLiteral("UOM Type"), cboUOMtype[i]}};
        int c = 0;
        for (const auto &[caption, w] : cells) {
            g->addWidget(new QLabel(caption, frame), 0, c);
            g->addWidget(w, 1, c++);
        }
        v->addWidget(frame);
        // editingFinished comes from the user leaving the box or pressing Enter, not from setText.
        // Code that writes a quantity must therefore call Quantity_Rule itself, as Form_Load does.
        connect(txtQty[i], &QLineEdit::editingFinished, this, [this, i] { Quantity_Rule(i); });
        for (QLineEdit *box : {txtHeight[i], txtWidth[i], txtDepth[i]})
            connect(box, &QLineEdit::textChanged, this, [this, i] { Recalculate_Level(i); });
        // textChanged also comes from setText, so a weight derived from the level above passes
        // through this check as a typed one does. The side boxes above work the same way.
        connect(txtWeight[i], &QLineEdit::textChanged, this, [this, i] { Weight_Rule(i); });
        connect(cboUOM[i]->lineEdit(), &QLineEdit::editingFinished, this, [this, i] { Unit_Rule(i); });
    }
    auto *buttons = new QHBoxLayout;
    auto *generate = new QPushButton(QStringLiteral("Generate UOM"), this);
    generate->setObjectName(QStringLiteral("cmdUOMGenerate"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdAbort"));
    buttons->addStretch();
    buttons->addWidget(generate);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    // The dialog stays open when a field is missing, so that the user can complete it.
    connect(generate, &QPushButton::clicked, this, [this] {
        if (cmdUOMGenerate_Click())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmProductUomHelp::Form_Load()
{
    for (int i = 0; i < Levels; ++i) {
        Load_All_UOM_Combo(cboUOM[i]);
        cboUOM[i]->setCurrentIndex(-1);
        for (QLineEdit *box : {txtHeight[i], txtWidth[i], txtDepth[i], txtVolume[i], txtWeight[i], txtQty[i]})
            box->clear();
    }
    // Run on blank boxes, this sets the quantity to 1 and disables the levels below. The pallet
    // sides written next are thus not passed down one at a time.
    Quantity_Rule(0);
    Find_In_List(QStringLiteral("PALLET"), cboUOM[0]);
    // The settings hold plain numbers; the boxes show them as the workstation writes them.
    const auto setting = [](const char *key) { return numberShown(Read_System_Config(QString::fromLatin1(key), QString())); };
    txtHeight[0]->setText(setting("PALLET HEIGHT"));
    txtDepth[0]->setText(setting("PALLET DEPTH"));
    txtWidth[0]->setText(setting("PALLET WIDTH"));
    txtWeight[0]->setText(setting("PALLET WEIGHT"));
    txtQty[0]->setText(setting("PALLET QTY"));
    // The quantity is now in place, so this second call opens level 1 if the pallet holds more
    // than one, and derives its sides and weight from the finished pallet figures.
    Quantity_Rule(0);
    // The configured unit is proposed only for an open level: a pallet quantity of 1 leaves level
    // 1 closed and its unit blank.
    if (levelInUse(1))
        Find_In_List(Read_System_Config(QStringLiteral("PALLET UOM"), QString()), cboUOM[1]);
    for (int i = 0; i < Levels; ++i) {
        Load_Parameter_Combo(cboUOMtype[i], QStringLiteral("UOM_TYPE"), true);
        cboUOMtype[i]->insertItem(0, QString());
        cboUOMtype[i]->setCurrentIndex(-1);
    }
}

bool frmProductUomHelp::levelInUse(int i) const
{
    // Level 0 has no level above to close it and counts in any case.
    return i == 0 || fraUOM[i]->isEnabled();
}

void frmProductUomHelp::Quantity_Rule(int i)
{
    // A quantity below one, such as 0, becomes 1: a pack holds at least itself.
    if (Decimal::typed(txtQty[i]->text()) < Decimal(1))
        txtQty[i]->setText(QStringLiteral("1"));
    // A level is open when the one above it holds more than one. With 40 at level 0, level 1
    // opens; with 1 it is closed.
    for (int j = i + 1; j < Levels; ++j)
        fraUOM[j]->setEnabled(Decimal::typed(txtQty[j - 1]->text()) > Decimal(1));
    const Decimal packs = Decimal::typed(txtQty[i]->text());
    if (i < Levels - 1) {
        // The weight below is derived only when both figures are there; a blank weight leaves the
        // lower one as it is.
        if (!txtQty[i]->text().trimmed().isEmpty() && !txtWeight[i]->text().trimmed().isEmpty())
            txtWeight[i + 1]->setText(master::plainNumber(master::wizardWeight(To_Decimal(txtWeight[i]->text()), packs)));
        if (levelInUse(i + 1))
            deriveSides(i, packs.toDouble());
    }
    // A type is chosen only for a pack of more than one; cmdUOMGenerate_Click does not read this
    // box for a quantity of 1.
    cboUOMtype[i]->setEnabled(packs > Decimal(1));
    if (i == Levels - 1)
        return;
    if (packs > Decimal(1)) {
        // The newly opened level starts at quantity 1. For i = 3 the next level is 4, the last,
        // and its quantity box is disabled because no level follows that it could divide into.
        txtQty[i + 1]->setText(QStringLiteral("1"));
        txtQty[i + 1]->setEnabled(i + 1 < Levels - 1);
    }
    Set_Focus_Safe(cboUOM[i + 1]);
}

void frmProductUomHelp::Recalculate_Level(int i)
{
    const Decimal volume = master::cubicMetres(Decimal::typed(txtHeight[i]->text()), Decimal::typed(txtWidth[i]->text()),
                                               Decimal::typed(txtDepth[i]->text()));
    txtVolume[i]->setText(volume.shown());
    // The packs together may not take more room than the pack around them. With 1.2 above and a
    // quantity of 40, a volume over 0.03 brings the message; the typed size stays. The check is
    // skipped while m_writing is up, because derived sides arrive one by one and give passing
    // volumes of new and old sides mixed.
    if (i > 0 && !m_writing && Decimal::typed(txtVolume[i - 1]->text()) < volume * Decimal::typed(txtQty[i - 1]->text()))
        Show_Message(QStringLiteral("Total Volume greater the pervious. Please amend."), {}, Msg::Critical);
    if (i < Levels - 1 && levelInUse(i + 1)) {
        const double qty = To_Decimal(txtQty[i]->text()).toDouble();
        // A quantity of zero or less cannot divide a side, so the level below keeps its sizes.
        if (qty <= 0)
            return;
        m_writing = true;
        deriveSides(i, qty);
        m_writing = false;
    }
}

// The sides of the level below come from roots: a floating figure, rounded down.
void frmProductUomHelp::deriveSides(int i, double qty)
{
    const auto side = [qty](const QLineEdit *box) {
        return master::plainNumber(Decimal::value(master::wizardDimension(To_Decimal(box->text()).toDouble(), qty)));
    };
    // Each changed text raises Recalculate_Level for level i + 1, which carries the sizes on to
    // the next open level. Callers must keep i below Levels - 1, or the index runs past the
    // arrays.
    txtHeight[i + 1]->setText(side(txtHeight[i]));
    txtDepth[i + 1]->setText(side(txtDepth[i]));
    txtWidth[i + 1]->setText(side(txtWidth[i]));
}

void frmProductUomHelp::Weight_Rule(int i)
{
    // A blank weight above is no limit to warn against.
    if (i == 0 || txtWeight[i]->text().trimmed().isEmpty() || txtQty[i - 1]->text().trimmed().isEmpty()
        || txtWeight[i - 1]->text().trimmed().isEmpty())
        return;
    // With 40 packs of 30 in a pack of 1000, 1200 exceeds 1000 and the message comes; an equal
    // total passes. The weight is only warned about, not changed.
    if (Decimal::typed(txtQty[i - 1]->text()) * Decimal::typed(txtWeight[i]->text()) > Decimal::typed(txtWeight[i - 1]->text()))
        Show_Message(QStringLiteral("Total weight exceed previous pack weight"), QStringLiteral("Please correct."),
                     Msg::Critical);
}

void frmProductUomHelp::Unit_Rule(int i)
{
    const QString unit = cboUOM[i]->currentText().trimmed();
    if (unit.isEmpty())
        return;
    // Looks upward from the nearest level to the storage unit and stops at the first match. A
    // blank unit was let through above, so empty levels are not taken for duplicates.
    for (int j = i - 1; j >= 0; --j)
        if (cboUOM[j]->currentText() == cboUOM[i]->currentText()) {
            // Said once; nothing of the dialog is read after the message.
            refuseAt(cboUOM[i], QStringLiteral("UOM cannot be same as previous."), {}, Msg::Critical);
            return;
        }
}

bool frmProductUomHelp::cmdUOMGenerate_Click()
{
    // All open levels are checked before the grid is touched, so a missing field leaves the
    // caller's rows as they were.
    for (int i = 0; i < Levels; ++i) {
        if (!levelInUse(i))
            continue;
        for (const QString &text : {cboUOM[i]->currentText(), txtQty[i]->text(), txtHeight[i]->text(), txtWidth[i]->text(),
                                    txtDepth[i]->text(), txtVolume[i]->text(), txtWeight[i]->text()})
            if (text.isEmpty()) {
                Show_Message(QStringLiteral("Please ensure all fields are specified."), {}, Msg::Critical);
                return false;
            }
    }
    // The opener passes itself in the property frmCaller, and its grid is found by the object name
    // grdUOM. Without either, nothing is written and the dialog still closes as accepted.
    auto *caller = qobject_cast<QWidget *>(property("frmCaller").value<QObject *>());
    auto *grid = caller ? caller->findChild<FlexGrid *>(QStringLiteral("grdUOM")) : nullptr;
    if (!grid)
        return true;
    grid->setRows(1);
    // The rows written below have ten cells, so the grid is widened if needed but not narrowed.
    if (grid->Cols() < 10)
        grid->setCols(10);
    for (int i = 0; i < Levels; ++i) {
        if (!levelInUse(i))
            continue;
        // A pack of one contains its own unit. With level 0 PALLET holding 40 and level 1 CTN, the
        // first row names CTN as contained; if the next unit is blank, the level's own unit stands
        // in.
        const bool single = Decimal::typed(txtQty[i]->text()) == Decimal(1);
        QString contained = cboUOM[i]->currentText();
        if (!single && i + 1 < Levels && !cboUOM[i + 1]->currentText().trimmed().isEmpty())
            contained = cboUOM[i + 1]->currentText();
        // The order of the tests matters: level 0 is PALLET even with a quantity of 1, a lower
        // level of 1 is LOOSE, and only the rest take the type chosen in the box.
        const QString type = i == 0 ? QStringLiteral("PALLET") : single ? QStringLiteral("LOOSE") : cboUOMtype[i]->currentText();
        const QStringList cells{cboUOM[i]->currentText(), txtQty[i]->text(), contained, txtHeight[i]->text(),
                                txtWidth[i]->text(), txtDepth[i]->text(), txtVolume[i]->text(), txtWeight[i]->text(),
                                QString(), type};
        const int row = grid->Rows();
        grid->setRows(row + 1);
        for (int c = 0; c < cells.size(); ++c)
            grid->setTextMatrix(row, c, cells[c]);
    }
    return true;
}

} // namespace wms

#include "moc_frmProductUomHelp.cpp"

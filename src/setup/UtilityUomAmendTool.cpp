// The tool box's UOM_AMEND: an item's packing dimensions (tab "DIMENSION")
// and its lowest unit (tab "UOM"). After a lowest-unit change the packing is
// read again, so the screen compares a further change with the unit the item
// now has.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/NumberBox.h"
#include "core/Decimal.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/LoginClass.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// Maintains an item's packing data through two server calls, one for each tab: the first stores
// quantity, size, volume and weight of the packing shown, the second replaces the item's lowest
// unit. Data flows in steps from client and item to the list of packings and from there to the row
// of one packing, and the later boxes are emptied before they are filled. The unit in txtUOM comes
// from that row and serves both tabs, being sent by one and compared with the new unit by the
// other. Either update therefore rests on the packing loaded last.
class UtilityUomAmendTool : public UtilityTool
{
public:
    explicit UtilityUomAmendTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("UOM_AMEND")})
    {
        fraUOMAmend = addFrame(QStringLiteral("fraUOMAmend"));
        cboItem = makeCombo(fraUOMAmend, QStringLiteral("cboItem"), true, QStringLiteral("Product / Item Code"));
        upperCaseTyping(cboItem);
        txtDescription = makeLineEdit(fraUOMAmend, QStringLiteral("txtDescription"), 40);
        makeReadOnly(txtDescription);
        tabUOM = makeTabs(fraUOMAmend, QStringLiteral("tabUOM"),
                          {{Translate(QStringLiteral("Dimension Change")), QStringLiteral("DIMENSION")},
                           {Translate(QStringLiteral("Change Lowest UOM")), QStringLiteral("UOM")}});
        tabUOM->setTabToolTip(0, QStringLiteral("Change Packaging Dimensions"));
        tabUOM->setTabToolTip(1, QStringLiteral("Change / Add Lowest UOM Descriptor / Code"));

        fraDimension = makeFrame(fraUOMAmend, QStringLiteral("fraDimension"), QStringLiteral("UOM Dimension Change"));
        cboPacking = makeCombo(fraDimension, QStringLiteral("cboPacking"), false, QStringLiteral("Type of Packing used"));
        txtQty = numberBox(QStringLiteral("txtQty"), 8, QStringLiteral("Quantity Product (UOM / Packing)"));
        takeNumbersOnly(txtQty);
        txtUOM = makeLineEdit(fraDimension, QStringLiteral("txtUOM"), 6);
        makeReadOnly(txtUOM);
        txtHeight = numberBox(QStringLiteral("txtHeight"), 6, QStringLiteral("Height of Packing"));
        takeNumbersOnly(txtHeight);
        txtWidth = numberBox(QStringLiteral("txtWidth"), 6, QStringLiteral("Width of Packing"));
        takeNumbersOnly(txtWidth);
        txtDepth = numberBox(QStringLiteral("txtDepth"), 6, QStringLiteral("Depth of Packing"));
        takeNumbersOnly(txtDepth);
        txtVolume = makeLineEdit(fraDimension, QStringLiteral("txtVolume"), 0, QStringLiteral("Packing Volume"));
        takeNumbersOnly(txtVolume);
        // The volume is worked out from the three dimensions when one of them is left, so it takes
        // no typing, and the tab key passes it by.
        makeReadOnly(txtVolume);
        txtVolume->setFocusPolicy(Qt::NoFocus);
        txtWeight = numberBox(QStringLiteral("txtWeight"), 9, QStringLiteral("Weight of Product / Packing"));
        takeNumbersOnly(txtWeight);
        {
            auto *g = new QGridLayout(fraDimension);
            addField(g, 0, 0, Translate(QStringLiteral("Packing")), cboPacking);
            addField(g, 0, 1, Translate(QStringLiteral("Qty")), txtQty);
            addField(g, 0, 2, Translate(QStringLiteral("UOM")), txtUOM);
            addField(g, 1, 0, Translate(QStringLiteral("Height (mm)")), txtHeight);
            addField(g, 1, 1, Translate(QStringLiteral("Width (mm)")), txtWidth);
            addField(g, 1, 2, Translate(QStringLiteral("Depth (mm)")), txtDepth);
            addField(g, 2, 0, Translate(QStringLiteral("Vol (cu.m)")), txtVolume);
            addField(g, 2, 1, Translate(QStringLiteral("Weight (kg)*")), txtWeight);
        }
        fraUOMChange = makeFrame(fraUOMAmend, QStringLiteral("fraUOMChange"), QStringLiteral("Item Lowest UOM Change"));
        cboNewUOM = makeCombo(fraUOMChange, QStringLiteral("cboNewUOM"), false);
        txtCur2NewQty = numberBox(QStringLiteral("txtCur2NewQty"), 8,
                                  QStringLiteral("Quantity of NEW UOM to 1 Current Lowest UOM"), fraUOMChange);
        takeNumbersOnly(txtCur2NewQty);
        // One new unit for one current unit is the starting point, which fits a change of unit
        // code that leaves quantities alone.
        txtCur2NewQty->setText(QStringLiteral("1"));
        {
            auto *g = new QGridLayout(fraUOMChange);
            addField(g, 0, 0, Translate(QStringLiteral("NEW UOM")), cboNewUOM);
            addField(g, 0, 1, Translate(QStringLiteral("Quantity")), txtCur2NewQty);
        }
        auto *v = new QVBoxLayout(fraUOMAmend);
        auto *top = new QGridLayout;
        addField(top, 0, 0, Translate(QStringLiteral("Product")), cboItem);
        addField(top, 0, 1, Translate(QStringLiteral("Product description")), txtDescription);
        v->addLayout(top);
        v->addWidget(tabUOM);
        v->addWidget(fraDimension);
        v->addWidget(fraUOMChange);
        v->addStretch();

        cboItem->onDropDown = [this] { cboItem_DropDown(); };
        // This signal comes for typing and for text set by code alike, so a code placed in the box
        // by the picker is held to the length limit too.
        connect(cboItem, &QComboBox::editTextChanged, this, [this] { cboItem_Change(); });
        // An item typed shows its description and packings as the list's
        // choice does; an unknown one leaves no packing of another behind.
        showTypedCodeName(cboItem, txtDescription,
                          {QStringLiteral("Item"),
                           [this](const QString &code) { return Get_Product_Description(codeText(), code); },
                           [this] { Load_Item_Packings(); },
                           [this] {
                               // With the list empty, Load_Packing_Row finds no packing text,
                               // clears the boxes and returns without a query.
                               emptyCombo(cboPacking);
                               Load_Packing_Row();
                           }});
        // The item's packings: one typed is found among them or said.
        takeTypedCode(cboPacking, QStringLiteral("Packing"));
        // Leaving the box and picking from the list both load the row. Each load overwrites the
        // boxes with the stored values, so edits not yet sent are lost when the packing box is
        // visited again.
        onFocusOut(cboPacking, [this] { Load_Packing_Row(); });
        connect(cboPacking, QOverload<int>::of(&QComboBox::activated), this, [this] { Load_Packing_Row(); });
        connect(tabUOM, &QTabBar::currentChanged, this, [this] { tabUOM_Click(); });
        // The tip spells out the direction of the conversion. With current unit CASE and new unit
        // EACH it reads "Quantity of EACH in 1 CASE", so a case of twelve is entered as 12.
        connect(cboNewUOM, QOverload<int>::of(&QComboBox::activated), this, [this] {
            txtCur2NewQty->setToolTip(QStringLiteral("Quantity of ") + cboNewUOM->currentText().trimmed()
                                      + QStringLiteral(" in 1 ") + txtUOM->text());
        });
        // Only these three boxes feed the volume; quantity and weight are checked when the update
        // is sent.
        for (QLineEdit *box : {txtHeight, txtWidth, txtDepth})
            onFocusOut(box, [this, box] { dimensionLeft(box); });
    }

    void setUp() override
    {
        showFrame(fraUOMAmend);
        setUpdateCaption(QStringLiteral("Update UOM Configuation"));
        // Called by hand because opening the tool changes no tab, and without it both frames could
        // be visible at once.
        tabUOM_Click();
        Load_All_UOM_Combo(cboNewUOM);
    }

    void update() override
    {
        const QString key = currentTabKey(tabUOM);
        if (key == QLatin1String("DIMENSION"))
            Update_UOM_Dimension();
        else if (key == QLatin1String("UOM"))
            Change_Base_UOM();
    }

    void Load_Item_Packings()
    {
        // Emptied first, so packings of the item before cannot be mixed with the new ones.
        emptyCombo(cboPacking);
        // With client and item alone the procedure gives the rows from which the packing list is
        // built; Load_Packing_Row adds the packing as a third argument to get a single one.
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_item_uom_dimension"))
                                         .arg(codeText(), C)
                                         .arg(item(), C)
                                         .text());
        if (!rows || rows->isEmpty()) {
            Show_Message(QStringLiteral("Item NOT Found."), QString(), Msg::Critical);
        } else {
            for (int row = 0; row < rows->rowCount(); ++row)
                cboPacking->addItem(rows->text(row, QStringLiteral("item_packing")));
            cboPacking->setCurrentIndex(0);
        }
        // Stands outside the branches on purpose: after a hit it loads the first packing's row,
        // and with no rows it clears the boxes of the previous item.
        Load_Packing_Row();
    }

private:
    QLineEdit *numberBox(const QString &name, int length, const QString &tip, QWidget *parent = nullptr)
    {
        // Without a parent the box goes into fraDimension, so that frame has to exist before the
        // first such call. The quantity box of the other tab passes its own frame.
        QLineEdit *box = makeLineEdit(parent ? parent : fraDimension, name, length, tip);
        box->setAlignment(Qt::AlignRight);
        return box;
    }

    // Trimmed at the source, so a box of blanks counts as no item in each check and blanks around
    // a code are not sent.
    QString item() const { return cboItem->currentText().trimmed(); }

    static int productLength()
    {
        // The pointer form of dynamic_cast gives null when there is no login or it is of another
        // class, and 20 is then used as the limit.
        if (auto *login = dynamic_cast<LoginClass *>(Current_Login()))
            return login->Product_Length;
        return 20;
    }

    void cboItem_Change()
    {
        const int limit = productLength();
        // Blanks around the code do not count towards the limit.
        if (cboItem->currentText().trimmed().size() <= limit)
            return;
        Show_Message(QStringLiteral("Error! Product / Item Code limited to ") + QString::number(limit)
                         + QStringLiteral(" characters max."),
                     QString(), Msg::Critical);
        // Setting the text fires the change signal and enters this method again. With a limit of
        // 20, a code of 23 characters is cut to 20, the second pass finds 20 within the limit and
        // returns, so the message appears once.
        cboItem->setEditText(cboItem->currentText().trimmed().left(limit));
    }

    void cboItem_DropDown()
    {
        QString search = cboItem->currentText();
        Select_Item(cboItem, codeText(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), txtDescription);
        // Tested after the picker closes: an item still in the box has its packings read again,
        // while an empty box starts no query.
        if (!item().isEmpty())
            Load_Item_Packings();
    }

    void Load_Packing_Row()
    {
        // Cleared ahead of every check, so each early return below leaves blank boxes and not
        // figures of another packing. A blank quantity or unit then makes Update_UOM_Dimension
        // refuse to send.
        for (QLineEdit *box : {txtQty, txtUOM, txtHeight, txtWidth, txtDepth, txtVolume, txtWeight})
            box->clear();
        const QString packing = cboPacking->currentText().trimmed();
        if (packing.isEmpty())
            return;
        // A packing that is not in the item's list is refused here, without a call to the server.
        // A match is also made the current entry of the list.
        if (!Find_In_List(packing, cboPacking)) {
            refuseAt(cboPacking, QStringLiteral("Invalid Packing."), QString(), Msg::Critical);
            return;
        }
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_item_uom_dimension"))
                                         .arg(codeText(), C)
                                         .arg(item(), C)
                                         .arg(packing, C)
                                         .text());
        if (!rows || rows->isEmpty())
            return;
        txtQty->setText(rows->text(0, QStringLiteral("item_qty")));
        txtUOM->setText(rows->text(0, QStringLiteral("item_uom")));
        txtHeight->setText(rows->text(0, QStringLiteral("item_height")));
        txtWidth->setText(rows->text(0, QStringLiteral("item_width")));
        txtDepth->setText(rows->text(0, QStringLiteral("item_depth")));
        txtVolume->setText(rows->text(0, QStringLiteral("item_volume")));
        txtWeight->setText(rows->text(0, QStringLiteral("Item_Weight")));
    }

    void dimensionLeft(QLineEdit *box)
    {
        // An entry that is not a valid number is wiped before the volume is worked out, so it
        // cannot enter the product.
        if (!numberBoxesValid({box}))
            box->clear();
        // Dimensions are in millimetres and the volume in cubic metres, as the labels say: 1000 by
        // 500 by 200 mm is 100,000,000 cubic millimetres, or 0.1 cubic metres.
        const Decimal volume =
            cubicMetres(Decimal::typed(txtDepth->text()), Decimal::typed(txtWidth->text()), Decimal::typed(txtHeight->text()));
        txtVolume->setText(volume.shown());
    }

    void tabUOM_Click()
    {
        const QString key = currentTabKey(tabUOM);
        // The two tab keys differ, so at most one of the frames is visible at a time.
        fraDimension->setVisible(key == QLatin1String("DIMENSION"));
        fraUOMChange->setVisible(key == QLatin1String("UOM"));
    }

    // The answer row of an update, shown plainly; a missing row says so.
    bool showAnswer(const std::optional<ResultSet> &rows)
    {
        // Tells three outcomes apart: a failed call, a call without an answer row, and an answer
        // with a status.
        const Result_Protocol answer = Result_Protocol::of(rows);
        if (!answer.answered) {
            // A call that failed was said by ExecuteSQL: nothing more is said.
            if (!answer.failed)
                Show_Message(QStringLiteral("Error! The server gave no answer; nothing was changed."), QString(),
                             Msg::Critical);
            return false;
        }
        Show_Message(answer.sqlmsg, QString(), answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
        // True means status 0 and nothing else; Change_Base_UOM relies on this to decide whether
        // to read the packings again.
        return answer.SQLstatus == 0;
    }

    void Update_UOM_Dimension()
    {
        if (codeText().isEmpty() || item().isEmpty()) {
            // The focus goes to the first thing missing, the client before the item. The cast
            // gives both arms of the conditional one pointer type, which C++ requires.
            refuseAt(codeText().isEmpty() ? static_cast<QWidget *>(codeBox()) : cboItem, QStringLiteral("Please specify Client and Product."), QString(), Msg::Critical);
            return;
        }
        // Catches zero and negative quantities; the later numberBoxesValid call catches entries
        // that are not proper numbers, in this box and the other four.
        if (To_Double(txtQty->text()) <= 0) {
            refuseAt(txtQty, QStringLiteral("Invalid Quantity provided!"), QString(), Msg::Critical);
            return;
        }
        if (cboPacking->currentText().trimmed().isEmpty() || txtUOM->text().trimmed().isEmpty()) {
            refuseAt(cboPacking->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(cboPacking) : txtUOM, QStringLiteral("Packing and UOM cannot be blank."), QString(), Msg::Critical);
            return;
        }
        // Every number is a number before it is sent: a mistyped one is never sent as nothing.
        if (!numberBoxesValid({txtQty, txtHeight, txtWidth, txtDepth, txtWeight}))
            return;
        // The arguments are positional, so their order is part of the agreement with the
        // procedure. Number boxes are handed over as boxes with N, codes as trimmed text with C.
        // The volume was not among the boxes checked above because it is calculated and cannot be
        // typed.
        showAnswer(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_item_uom_dimension"))
                                  .arg(codeText(), C)
                                  .arg(item(), C)
                                  .arg(cboPacking->currentText().trimmed(), C)
                                  .arg(txtUOM->text().trimmed(), C)
                                  .arg(txtQty, N)
                                  .arg(txtHeight, N)
                                  .arg(txtWidth, N)
                                  .arg(txtDepth, N)
                                  .arg(txtVolume, N)
                                  .arg(txtWeight, N)
                                  .arg(signedOnUserId(), C)
                                  .text()));
    }

    void Change_Base_UOM()
    {
        const QString newUom = cboNewUOM->currentText().trimmed();
        if (codeText().isEmpty() || item().isEmpty()) {
            refuseAt(codeText().isEmpty() ? static_cast<QWidget *>(codeBox()) : cboItem, QStringLiteral("Please specify Client and Product."), QString(), Msg::Critical);
            return;
        }
        if (newUom.isEmpty()) {
            refuseAt(cboNewUOM, QStringLiteral("New UOM cannot be blank."), QString(), Msg::Critical);
            return;
        }
        // Compared with the unit of the packing row now loaded, after trimming and with case
        // respected. This is why that row has to be fresh after each successful change.
        if (newUom == txtUOM->text().trimmed()) {
            refuseAt(cboNewUOM, QStringLiteral("Old and New UOM cannot be the same."), QString(), Msg::Critical);
            return;
        }
        // The tests run left to right, so a quantity of zero or less is refused before the number
        // check is reached.
        if (To_Double(txtCur2NewQty->text()) <= 0 || !numberBoxesValid({txtCur2NewQty})) {
            refuseAt(txtCur2NewQty, QStringLiteral("Invalid Quantity provided!"), QString(), Msg::Critical);
            return;
        }
        const bool changed = showAnswer(ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_base_uom_change"))
                                                       .arg(codeText(), C)
                                                       .arg(item(), C)
                                                       .arg(newUom, C)
                                                       .arg(txtCur2NewQty->text().trimmed(), C)
                                                       .arg(signedOnUserId(), C)
                                                       .text()));
        // The item's units changed: the packings are read again, so the
        // current unit shown is the new one.
        if (changed) {
            // This selects the first packing and loads its row. If the list also has a packing
            // named like the new unit, the lines below switch to it: with CASE and EACH listed and
            // EACH the new unit, CASE is loaded first and then EACH.
            Load_Item_Packings();
            // Selecting from code does not fire activated, so the row has to be loaded explicitly
            // after the match.
            if (Find_In_List(newUom, cboPacking))
                Load_Packing_Row();
        }
    }

    QGroupBox *fraUOMAmend, *fraDimension, *fraUOMChange;
    LookupCombo *cboItem, *cboPacking, *cboNewUOM;
    QLineEdit *txtDescription, *txtQty, *txtUOM, *txtHeight, *txtWidth, *txtDepth, *txtVolume, *txtWeight;
    // Counts how many of the new unit make one of the current lowest unit, not the other way
    // round.
    QLineEdit *txtCur2NewQty;
    QTabBar *tabUOM;
};
} // namespace

WMS_REGISTER_UTILITY_TOOL(UtilityUomAmendTool);

} // namespace wms

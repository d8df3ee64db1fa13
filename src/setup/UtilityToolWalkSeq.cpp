// Warehouse walk sequence (WALK SEQ): the walk order of a warehouse's
// locations renumbered by aisle, bay or level priority.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerSession.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

// Asks the server to renumber a warehouse's walk order, with one call for the whole warehouse on
// the BAY tab and one call per listed aisle on the other two. The tab key chooses the label order,
// decides whether the aisle grid is visible and goes to the procedure as an argument. The grid
// carries the input of an aisle run: column 0 holds the aisle and column 1 its direction, which a
// click flips. Loading the grid sets each direction back to ascending, so directions are chosen
// last, just before update.
struct Priority
{
    // labels lists the location parts in sorting order, with the part that has priority first: BAY
    // gives Bay, Level, Slot, Aisle.
    const char *caption, *key;
    const char *labels[4];
};

// The key is sent to walkorder_resequence as it stands and is also compared with "BAY" in the code
// below, so it cannot be renamed here alone.
const Priority priorities[] = {
    {"Aisle Priorty", "AISLE", {"Aisle", "Bay", "Level", "Slot"}},
    {"Bay Priority", "BAY", {"Bay", "Level", "Slot", "Aisle"}},
    {"Level Priorty", "LEVEL", {"Level", "Aisle", "Bay", "Slot"}},
};

class WalkSeqTool : public UtilityTool
{
public:
    explicit WalkSeqTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("WALK SEQ")})
    {
        fraWalkSeq = addFrame(QStringLiteral("fraWalkSeq"), QStringLiteral("Define Warehouse Walk Sequence"));
        tabWalkSeq = makeTabs(fraWalkSeq, QStringLiteral("tabWalkSeq"), {});
        for (const auto &p : priorities)
            addKeyedTab(tabWalkSeq, QString::fromLatin1(p.caption), QString::fromLatin1(p.key));
        auto *sequence = new QGridLayout;
        sequence->addWidget(makeLabel(fraWalkSeq, QStringLiteral("Sorting Sequence")), 0, 0, 1, 4);
        // These texts stand only until the first tab click, run by setUp, writes the labels of the
        // current priority.
        const char *design[] = {"Aisle", "Bay", "Level", "Slot"};
        for (int i = 0; i < 4; ++i) {
            lblSeq[i] = makeLabel(fraWalkSeq, QString::fromLatin1(design[i]), QStringLiteral("lblSeq%1").arg(i + 1));
            sequence->addWidget(lblSeq[i], 1, i);
        }
        fraWalkAisle = makeFrame(fraWalkSeq, QStringLiteral("fraWalkAisle"), QStringLiteral("List of Aisles"));
        grdAisle = makeNamed<FlexGrid>(fraWalkAisle, QStringLiteral("grdAisle"));
        (new QVBoxLayout(fraWalkAisle))->addWidget(grdAisle);
        lblSeqNote = makeLabel(fraWalkSeq, QString(), QStringLiteral("lblSeqNote"));
        auto *top = new QVBoxLayout(fraWalkSeq);
        top->addWidget(tabWalkSeq);
        top->addLayout(sequence);
        top->addWidget(fraWalkAisle, 1);
        top->addWidget(lblSeqNote);
        // Connected last, since adding the first tab to a QTabBar already signals a change and the
        // handler needs the labels, the frame and the grid.
        QObject::connect(tabWalkSeq, &QTabBar::currentChanged, this, [this] { tabWalkSeq_Click(); });
        QObject::connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    }

    void setUp() override
    {
        showFrame(fraWalkSeq);
        Setup_Gridbox(QStringLiteral("UTILITYMISCELWALKSEQ"), 1, grdAisle);
        lblSeqNote->setText(QStringLiteral("Note: Click Aisle to change aisle walk sequence\r\rA - Ascending \rD - Descending "));
        codeLabel()->setText(Translate(QStringLiteral("Warehouse")));
        // The warehouse list has to be filled before Find_In_List can select the current
        // warehouse, and the warehouse has to be selected before the tab handler at the end, which
        // reads the aisles for it.
        Load_Facility_Combo(codeBox(), QString());
        const QString warehouse = pickers::currentWarehouse();
        if (!warehouse.isEmpty()) {
            Find_In_List(warehouse, codeBox());
            codeNameBox()->setText(Get_Warehouse_Description(warehouse));
        }
        tabWalkSeq_Click();
    }

    bool codeDropDown() override
    {
        codeNameBox()->setText(Get_Warehouse_Description(codeText()));
        // The tab handler is used here for its reload: another warehouse has other aisles, yet the
        // tab stays the same and sends no signal.
        tabWalkSeq_Click();
        return true;
    }

    bool codeLeft() override
    {
        codeNameBox()->setText(Get_Warehouse_Description(codeBox()->currentText()));
        return true;
    }

    void update() override { Resequence_Walk_Order(codeBox()->currentText()); }

private:
    QString key() const { return currentTabKey(tabWalkSeq); }

    void tabWalkSeq_Click()
    {
        // A BAY run covers the warehouse in one call without aisle or direction, so the aisle list
        // has no use there and is neither shown nor loaded.
        fraWalkAisle->setVisible(key() != QLatin1String("BAY"));
        for (const auto &p : priorities)
            if (key() == QLatin1String(p.key))
                for (int i = 0; i < 4; ++i)
                    lblSeq[i]->setText(Translate(QString::fromLatin1(p.labels[i])));
        if (key() != QLatin1String("BAY"))
            Load_Aisle_List();
    }

    void Load_Aisle_List()
    {
        if (codeText().isEmpty())
            return;
        const int top = grdAisle->TopRow();
        // The old rows go before the query is sent. If it fails, the aisles of another warehouse
        // are not left behind to be sent by update.
        grdAisle->setRows(1);
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("location_part_get"))
                                         .arg(codeBox()->currentText(), TypeCode::C)
                                         .literal(QStringLiteral("'AISLE'")));
        if (!rows)
            return;
        // Each aisle starts as ascending: a location part "01" becomes the row "01<tab>A", with
        // the direction in column 1.
        for (int r = 0; r < rows->rowCount(); ++r)
            grdAisle->AddItem(cellText(*rows, u"location_part", r) + QStringLiteral("\tA"));
        grdAisle->setFixedRows(grdAisle->Rows() > 1 ? 1 : 0);
        // The scroll position is put back only when the new list is long enough to contain it.
        if (top > 0 && top < grdAisle->Rows())
            grdAisle->setTopRow(top);
    }

    void grdAisle_Click()
    {
        const int row = grdAisle->Row();
        // Row 0 is not an aisle, and a grid with fewer than two rows has none to flip.
        if (grdAisle->Rows() < 2 || row < 1)
            return;
        // A turns to D and D to A; a cell with another value is left as it is.
        const QString direction = grdAisle->TextMatrix(row, 1);
        if (direction == QLatin1String("A"))
            grdAisle->setTextMatrix(row, 1, QStringLiteral("D"));
        else if (direction == QLatin1String("D"))
            grdAisle->setTextMatrix(row, 1, QStringLiteral("A"));
    }

    void Resequence_Walk_Order(const QString &warehouse)
    {
        // A blank warehouse is refused, never sent as every warehouse.
        if (warehouse.trimmed().isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Error! Please specify the warehouse."), Msg::Critical);
            return;
        }
        // Qt stacks override cursors, so this one needs exactly one restore on each way out: one
        // in the BAY branch and one after the aisle loop.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The BAY call ends after the user, while the aisle calls below add the aisle and its
        // direction.
        if (key() == QLatin1String("BAY")) {
            const Result_Protocol answer = Result_Protocol::of(
                ExecuteSQL(Procedure_Call_Text(QStringLiteral("walkorder_resequence"))
                               .arg(warehouse, TypeCode::C)
                               .arg(key(), TypeCode::C)
                               .arg(signedOnUserId(), TypeCode::C)));
            QApplication::restoreOverrideCursor();
            if (answer.answered && !answer.done())
                answer.show();
            return;
        }
        QStringList refused;
        // saidAlready keeps the closing message truthful without repeating an error. With three
        // aisles, one failed call and two done, sent is 3, saidAlready is 1 and refused is empty:
        // no success is claimed and no second error appears.
        int sent = 0, saidAlready = 0;
        // Starts at 1 to pass over row 0. Each aisle is a call of its own and a refusal does not
        // end the loop, so a run can leave some aisles renumbered and others not.
        for (int row = 1; row < grdAisle->Rows(); ++row) {
            if (grdAisle->TextMatrix(row, 1) == QLatin1String("U"))
                continue;
            ++sent;
            const Result_Protocol answer = Result_Protocol::of(
                ExecuteSQL(Procedure_Call_Text(QStringLiteral("walkorder_resequence"))
                               .arg(warehouse, TypeCode::C)
                               .arg(key(), TypeCode::C)
                               .arg(signedOnUserId(), TypeCode::C)
                               .arg(grdAisle->TextMatrix(row, 0), TypeCode::C)
                               .arg(grdAisle->TextMatrix(row, 1), TypeCode::C)));
            // A call that failed was said by ExecuteSQL: not said again.
            if (answer.failed)
                ++saidAlready;
            else if (!answer.done())
                refused << grdAisle->TextMatrix(row, 0) + QStringLiteral(": ")
                               + (answer.answered ? answer.sqlmsg : QStringLiteral("no answer"));
        }
        // Restored before the closing message, so that the box does not open under a wait cursor.
        QApplication::restoreOverrideCursor();
        // A run that changed nothing says so.
        if (sent == 0)
            Show_Message(QStringLiteral("Nothing re-sequenced: no aisles listed for the warehouse."), warehouse,
                         Msg::Exclamation);
        else if (refused.isEmpty() && saidAlready == 0)
            titledBox(Translate(QStringLiteral("Walk order re-sequenced")), Msg::Information);
        else if (!refused.isEmpty())
            Show_Message(QStringLiteral("Walk order not re-sequenced for every aisle."), refused.join(QStringLiteral("; ")),
                         Msg::Critical);
    }

    QGroupBox *fraWalkSeq, *fraWalkAisle;
    QTabBar *tabWalkSeq;
    QLabel *lblSeq[4];
    QLabel *lblSeqNote;
    // Column 1 is the only place where the chosen directions are kept; reloading the grid discards
    // them.
    FlexGrid *grdAisle;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(WalkSeqTool);

} // namespace wms

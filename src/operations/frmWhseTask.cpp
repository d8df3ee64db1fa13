/*
 * Runs the warehouse task screen: an operator's works order is found or assigned, its open tasks
 * are listed, and the task chosen is shown for confirmation. cboOperator_Click() reads which
 * movement types the operator may do; cmdGet() then resumes, assigns or looks up a works order and
 * hands it to Load_WO_Tasks(), which opens the first row through Grid_Click(). The movement type,
 * held as the Tag of cboTaskType, steers labels, locks and locations. The tags of txtLooseQty and
 * txtLocation keep the loaded values, against which edits are compared to switch Confirm ALL.
 * Attribute fields are left to the pages in m_pages.
 */
#include "operations/frmWhseTask.h"
#include "operations/WhseTaskPages.h"

#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/KeyBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/RecordBinding.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "session/SessionGlobals.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmWhseTask);

namespace {
using TypeCode::C;
using TypeCode::N;

} // namespace

// Builds the frames and controls, then the pages and the field binding. The event connections come
// after these, because the handlers walk m_pages and use m_task.
frmWhseTask::frmWhseTask(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmWhseTask"));
    setWindowTitle(QStringLiteral("Process -Warehouse Tasks"));
    setToolbarLetters(QStringLiteral("CGVP"));
    setCaptionFromStatusBar(true);

    fraWorkOrder = makeFrame(this, QStringLiteral("fraWorkOrder"));
    cboOperator = makeCombo(fraWorkOrder, QStringLiteral("cboOperator"), true, QStringLiteral("Operator ID"));
    cboWoNo = makeCombo(fraWorkOrder, QStringLiteral("cboWoNo"));
    cboTaskType = makeCombo(fraWorkOrder, QStringLiteral("cboTaskType"));
    cboClient = makeCombo(fraWorkOrder, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    txtStatus = makeLineEdit(fraWorkOrder, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    txtOrderNo = makeLineEdit(fraWorkOrder, QStringLiteral("txtOrderNo"), 25);
    for (auto *b : {cboOperator, cboWoNo, cboClient})
        upperCaseTyping(b);
    // An operator typed is one of the list's, taken as choosing it there
    // does (its task types read); another is said and kept for correcting.
    takeTypedCode(cboOperator, QStringLiteral("Operator"), [this] { cboOperator_Click(); });
    lblOrderNo = makeLabel(fraWorkOrder, QStringLiteral("Order No"), QStringLiteral("lblOrderNo"));
    auto *head = new QGridLayout(fraWorkOrder);
    addField(head, 0, 0, QStringLiteral("Operator"), cboOperator);
    addField(head, 0, 1, QStringLiteral("Works Order #"), cboWoNo);
    addField(head, 0, 2, QStringLiteral("Task Type"), cboTaskType);
    addField(head, 1, 0, QStringLiteral("Client"), cboClient);
    addField(head, 1, 1, QStringLiteral("Status"), txtStatus);
    head->addWidget(lblOrderNo, 1, 4);
    head->addWidget(txtOrderNo, 1, 5);

    fraTextBoxes = makeFrame(this, QStringLiteral("fraTextBoxes"));
    fraTextBoxes->setToolTip(QStringLiteral("Selection of tasks is enabled only after VA Services is updated"));
    txtTaskNo = makeLineEdit(fraTextBoxes, QStringLiteral("txtTaskNo"));
    txtActivity = makeLineEdit(fraTextBoxes, QStringLiteral("txtActivity"));
    makeReadOnly(txtTaskNo);
    makeReadOnly(txtActivity);
    txtItemNo = makeLineEdit(fraTextBoxes, QStringLiteral("txtItemNo"), 30);
    txtItem = makeLineEdit(fraTextBoxes, QStringLiteral("txtItem"));
    makeReadOnly(txtItem);
    cboGrade = makeCombo(fraTextBoxes, QStringLiteral("cboGrade"));
    txtAssignedPallet = makeLineEdit(fraTextBoxes, QStringLiteral("txtAssignedPallet"));
    makeReadOnly(txtAssignedPallet);
    txtPallet = makeLineEdit(fraTextBoxes, QStringLiteral("txtPallet"), 18, QStringLiteral("Pick To / Destination Pallet"));
    upperCaseTyping(txtPallet);
    cmdNewPallet = makeButton(fraTextBoxes, QStringLiteral("cmdNewPallet"), QStringLiteral("#"), QStringLiteral("Generate New Pallet #"));
    txtWholeQty = makeLineEdit(this, QStringLiteral("txtWholeQty"), 15, QStringLiteral("Whole Quantity"));
    takeNumbersOnly(txtWholeQty);
    txtWholeUnit = makeLineEdit(this, QStringLiteral("txtWholeUnit"), 10, QStringLiteral("Unit of Measure (Whole)"));
    txtLooseQty = makeLineEdit(fraTextBoxes, QStringLiteral("txtLooseQty"), 15, QStringLiteral("Loose Quantity"));
    takeNumbersOnly(txtLooseQty);
    txtLooseUnit = makeLineEdit(fraTextBoxes, QStringLiteral("txtLooseUnit"), 10, QStringLiteral("Unit of Measure (Loose)"));
    for (auto *b : {txtWholeUnit, txtLooseUnit})
        upperCaseTyping(b);
    // The task in whole units, for the eye: the closes take the loose quantity
    // alone, so the whole one is not typed.
    makeReadOnly(txtWholeQty);
    makeReadOnly(txtWholeUnit);

    fraLocation = makeFrame(fraTextBoxes, QStringLiteral("fraLocation"));
    txtWarehouse = makeLineEdit(fraLocation, QStringLiteral("txtWarehouse"), 10);
    txtLocation = makeLineEdit(fraLocation, QStringLiteral("txtLocation"), 20, QStringLiteral("Location Address"));
    txtArea = makeLineEdit(fraLocation, QStringLiteral("txtArea"), 10, QStringLiteral("Zone / Despatch Grid"));
    txtCheckDigit = makeLineEdit(fraLocation, QStringLiteral("txtCheckDigit"), 5, QStringLiteral("Location Check Digit Confirmation"));
    for (auto *b : {txtWarehouse, txtLocation, txtArea, txtCheckDigit})
        upperCaseTyping(b);
    cmdLocation = makeButton(fraLocation, QStringLiteral("cmdLocation"), QStringLiteral("..."), QStringLiteral("Location List"));
    auto *loc = new QGridLayout(fraLocation);
    addField(loc, 0, 0, QStringLiteral("Warehouse"), txtWarehouse);
    addField(loc, 0, 1, QStringLiteral("Location"), withButton(txtLocation, cmdLocation));
    addField(loc, 1, 0, QStringLiteral("Zone / Area"), txtArea);
    addField(loc, 1, 1, QStringLiteral("Check Digit"), txtCheckDigit);

    // Each tab key has to equal the key() of one page: tabAttribute_Click() shows the page by that
    // match, and a tab without a match would show none.
    tabAttribute = makeTabs(fraTextBoxes, QStringLiteral("tabAttribute"),
                            {{QStringLiteral("Attributes Group 1"), QStringLiteral("PG1")},
                             {QStringLiteral("Attributes Group 2"), QStringLiteral("PG2")},
                             {QStringLiteral("Reason Code and Remarks"), QStringLiteral("REASON")}});
    m_reason = new WhseTaskReasonPage(this, fraTextBoxes);
    m_pages = {new WhseTaskGroup1Page(this, fraTextBoxes), new WhseTaskGroup2Page(this, fraTextBoxes), m_reason};

    auto *fields = new QGridLayout(fraTextBoxes);
    addField(fields, 0, 0, QStringLiteral("Task"), txtTaskNo);
    addField(fields, 0, 1, QStringLiteral("Activity"), txtActivity);
    addField(fields, 0, 2, QStringLiteral("Item Code"), txtItemNo);
    addField(fields, 1, 0, QStringLiteral("Item Description"), txtItem, 2);
    addField(fields, 1, 2, QStringLiteral("Item Grade"), cboGrade);
    addField(fields, 2, 0, QStringLiteral("Source Pallet"), txtAssignedPallet);
    addField(fields, 2, 1, QStringLiteral("Destination Pallet"), txtPallet);
    fields->addWidget(cmdNewPallet, 2, 4);
    addField(fields, 3, 0, QStringLiteral("Quantity (Loose)"), txtLooseQty);
    addField(fields, 3, 1, QStringLiteral("UOM (Loose)"), txtLooseUnit);
    fields->addWidget(fraLocation, 4, 0, 1, 6);
    fields->addWidget(tabAttribute, 5, 0, 1, 6);
    // Each page takes a layout row of its own from 6 on. Hidden pages take no room, so the visible
    // one appears in the same place below the tabs.
    for (int i = 0; i < m_pages.size(); ++i)
        fields->addWidget(m_pages[i]->frame(), 6 + i, 0, 1, 6);

    fraCommand = makeFrame(this, QStringLiteral("fraCommand"));
    cmdPrintLabel = makeButton(fraCommand, QStringLiteral("cmdPrintLabel"), QStringLiteral("Pallet Label"),
                           QStringLiteral("Click to Print Pallet Labels"));
    cmdPrtConsolWO = makeButton(fraCommand, QStringLiteral("cmdPrtConsolWO"), QStringLiteral("Operator WOs"),
                            QStringLiteral("Print Consolidated Works Order by Operator"));
    cmdLabelUtility = makeButton(fraCommand, QStringLiteral("cmdLabelUtility"), QStringLiteral("Label Utility"));
    cmdPallet = makeButton(fraCommand, QStringLiteral("cmdPallet"), QStringLiteral("Plt Dimensions"));
    cmdVAService = makeButton(fraCommand, QStringLiteral("cmdVAService"), QStringLiteral("VA Services"),
                          QStringLiteral("Open Value Added Services entry window"));
    cmdAlternatePicks = makeButton(fraCommand, QStringLiteral("cmdAlternatePicks"), QStringLiteral("Alternate Picks"));
    cmdConfirmTask = makeButton(fraCommand, QStringLiteral("cmdConfirmTask"), QStringLiteral("Confirm Task"));
    cmdConfirmALL = makeButton(fraCommand, QStringLiteral("cmdConfirmALL"), QStringLiteral("Confirm ALL"),
                           QStringLiteral("Confirm Work Order"));
    auto *cmds = new QHBoxLayout(fraCommand);
    for (auto *b : {cmdPrintLabel, cmdPrtConsolWO, cmdLabelUtility, cmdPallet, cmdVAService, cmdAlternatePicks,
                    cmdConfirmTask, cmdConfirmALL})
        cmds->addWidget(b);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *whole = new QHBoxLayout;
    whole->addWidget(makeLabel(this, QStringLiteral("Whole")));
    whole->addWidget(txtWholeQty);
    whole->addWidget(txtWholeUnit);
    whole->addStretch(1);
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraWorkOrder);
    top->addWidget(Grid, 1);
    top->addWidget(fraTextBoxes);
    top->addLayout(whole);
    top->addWidget(fraCommand);

    // The task's key fields as the task list answers them, listed once for
    // loading, clearing and the close (the pages list their own).
    m_task.bind(txtAssignedPallet, QStringLiteral("pallet_from"))
        .bind(txtPallet, QStringLiteral("pallet_to"))
        .bind(txtItemNo, QStringLiteral("Item_No"))
        .bind(txtWholeUnit, QStringLiteral("whole_uom"))
        .bind(txtLooseUnit, QStringLiteral("loose_uom"))
        .bind(txtArea, QStringLiteral("area_to"));

    // Events.
    connect(cboOperator, &QComboBox::activated, this, [this] { cboOperator_Click(); });
    cboWoNo->onDropDown = [this] { cboWoNo_DropDown(); };
    // A typed number runs cmdGet() directly; one picked from the list runs Manual_Assign_WO()
    // first, which ends in cmdGet() as well unless it stops earlier.
    loadTypedKey(cboWoNo, [this] { cmdGet(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtTaskNo), none while none is.
    Grid->followShownRecord(0, txtTaskNo);
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    connect(cmdPrintLabel, &QPushButton::clicked, this, [this] { cmdPrintLabel_Click(); });
    connect(cmdPrtConsolWO, &QPushButton::clicked, this, [this] { cmdPrtConsolWO_Click(); });
    connect(cmdConfirmTask, &QPushButton::clicked, this, [this] { cmdConfirmTask_Click(); });
    connect(cmdConfirmALL, &QPushButton::clicked, this, [this] { cmdConfirmALL_Click(); });
    connect(cmdVAService, &QPushButton::clicked, this, [this] { cmdVAService_Click(); });
    connect(cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
    connect(cmdLabelUtility, &QPushButton::clicked, this, [this] { cmdLabelUtility_Click(); });
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdAlternatePicks, &QPushButton::clicked, this, [this] { cmdAlternatePicks_Click(); });
    cboGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboGrade); };
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        QString wh = Globals().Current_Warehouse;
        // The warehouse becomes a prefix pattern: "W1" is passed as "W1%", while a value that
        // already holds a % goes unchanged.
        if (!wh.contains(u'%'))
            wh += u'%';
        Popup_Select(QStringLiteral("CLIENT"), cboClient, cboClient->currentText(), wh, QString(), nullptr,
                     QStringLiteral("WHSETASK"));
    };
    cboTaskType->onDropDown = [this] { Popup_Select_Row(QStringLiteral("MOVEMENT"), cboTaskType, {cboTaskType->currentText()}); };
    for (QLineEdit *box : {txtLooseQty, txtLooseUnit, txtWholeQty, txtWholeUnit, txtPallet})
        selectTextOnFocus(box);
    upperCaseTyping(txtLocation);
    connect(txtLocation, &QLineEdit::textChanged, this, [this] { setConfirmAllByLocation(); });
    // The quantity is compared as text while typing, so "10.0" against a loaded "10" turns Confirm
    // ALL off; the focus-out handler below compares the two as numbers and turns it on again.
    connect(txtLooseQty, &QLineEdit::textChanged, this,
            [this] { cmdConfirmALL->setEnabled(txtLooseQty->text() == Tag(txtLooseQty)); });
    onFocusOut(txtLooseQty, [this] {
        cmdConfirmALL->setEnabled(Decimal::typed(txtLooseQty->text()) == Decimal::typed(Tag(txtLooseQty)));
    });
}

// ---- load and activation --------------------------------------------------------

void frmWhseTask::Form_Load()
{
    Setup_Gridbox(QStringLiteral("MVWTSK1"), 3, Grid);
    Task_Priorities.clear();
    Autoprint_WO = Read_System_Config(QStringLiteral("AUTOPRINT WO"), QString()) == u"Y";
    Print_Preview = Read_System_Config(QStringLiteral("PRINTPREVIEW"), QString()) == u"Y";
    WO_Self_Assign = Read_System_Config(QStringLiteral("WO_SELF_ASSIGN"), QString()) == u"Y";
    cmdAlternatePicks->setVisible(true);
    Grid->setEnabled(true);
    fraTextBoxes->setEnabled(true);
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->formLoad();
    Load_Task_Operator_Combo(cboOperator, Globals().Current_Warehouse, QString(), QString(), QStringLiteral("Y"));
    // The signed-on user is preferred, then the first operator of the list, then none.
    if (!Find_In_List(signedOnUserId(), cboOperator))
        cboOperator->setCurrentIndex(cboOperator->count() > 0 ? 0 : -1);
    // Setting the index in code does not emit activated(), which comes from the user's own choice,
    // so the handler is called by hand to read the task types.
    cboOperator_Click();
    if (mainFrame())
        Saved_Status_Text = mainFrame()->panelText(2);
    Set_VA_Service_Gate(cboClient->currentText());
    tabAttribute->setCurrentIndex(0);
    // If tab 0 was already current, no currentChanged follows, so the pages are shown and hidden
    // by this direct call.
    tabAttribute_Click();
    // For an allowed operator cboOperator_Click() has just emptied the works order box, so this
    // takes the path of cmdGet() without a number and looks for an unfinished or new works order.
    if (Read_System_Config(QStringLiteral("WORK_ORDER_SYSTEM"), QString()) == u"Y")
        cmdGet();
}

void frmWhseTask::Form_Activate()
{
    // The instance the sales order screen opens for the picks of one order.
    if (Tag(this) == u"(SO)" && windowTitle() != u"Warehouse Tasks (SO)")
        setWindowTitle(QStringLiteral("Warehouse Tasks (SO)"));
    if (Tag(txtOrderNo) != u"AUTO_ASSIGN")
        return;
    // The tag is a one-time request to assign. It is emptied before the assignment runs, because a
    // message box there can give the form another activation, which would otherwise assign again.
    setTag(txtOrderNo, QString());
    Manual_Assign_WO();
    if (Autoprint_WO)
        Print_Preview ? cmdPreview() : cmdPrint();
}

// The bare movement letter comes from the Tag, because the text of the box also carries the task
// name after "P - ".
QString frmWhseTask::movement() const { return Tag(cboTaskType); }

QString frmWhseTask::clientCode() const { return cboClient->currentText(); }

// Finds a column's text by asking the key field binding first and then the pages in order. The
// first that knows the column wins, and an unknown column gives an empty text.
QString frmWhseTask::field(const QString &column) const
{
    if (m_task.control(column))
        return m_task.text(column);
    for (const WhseTaskPage *page : m_pages)
        if (page->hasColumn(column))
            return page->value(column);
    return {};
}


// An empty answer means the operator has no such movement type, or one without a name.
// cboOperator_Click() relies on it to spot types already listed.
QString frmWhseTask::taskName(const QString &movementType) const
{
    for (const auto &p : Task_Priorities)
        if (p.first == movementType)
            return p.second;
    return {};
}

// ---- operator ----------------------------------------------------------------------

void frmWhseTask::cboOperator_Click()
{
    Clear_Task_Fields();
    const QString op = cboOperator->currentText().trimmed();
    if (op.isEmpty()) {
        Priorities_Operator.clear();
        Task_Priorities.clear();
        return;
    }
    ExecuteSQL(Procedure_Call_Text(QStringLiteral("rf_get_user_profile")).arg(op, C));
    Task_Priorities.clear();
    // Noted before the read, so operatorReady() does not read again for an operator whose list
    // came back empty; that case is caught by the test on Task_Priorities below.
    Priorities_Operator = op;
    if (auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_tasks_priorities")).arg(op, C))) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString mv = rows->text(r, u"Movement");
            // Once a type has a name, further rows for it are skipped. The row order matters:
            // Auto_Assign_WO() tries the types in the order stored here.
            if (taskName(mv).isEmpty() && !mv.isEmpty())
                Task_Priorities.append({mv, rows->text(r, u"Task")});
        }
    }
    // An allowed operator starts with an empty works order box; a refused one is told so and the
    // number stays.
    if (!Task_Priorities.isEmpty())
        emptyCombo(cboWoNo);
    else
        askBox(op + QStringLiteral(" is not allowed to perform any warehouse operations!\nAccess denied"),
            Msg::Critical | Msg::OkOnly);
}

// The operator in the box is one of the list's and the task types read are
// that operator's: an operator typed and not yet checked (F7 straight from
// the box) is checked now; an unknown one is said, kept, and nothing is
// fetched or assigned for it.
bool frmWhseTask::operatorReady(const QString &op)
{
    if (op.isEmpty())
        return true;
    // The box's own check (takeTypedCode), asked as leaving the box asks it:
    // an unknown operator is said once and kept with the focus; a listed one
    // is taken as the list's choice is (its task types read).
    const QPointer<frmWhseTask> self(this);
    // The check can open a message box, and the form may be destroyed while that runs. The guarded
    // pointer is null then, so no member is touched afterwards.
    if (!leavingCheckTakes(cboOperator) || !self)
        return false;
    const QString taken = cboOperator->currentText().trimmed();
    // The check may already have read this operator's types through cboOperator_Click(). A second
    // run is needed only while Priorities_Operator names another operator, and it clears the task
    // fields again.
    if (Priorities_Operator != taken)
        cboOperator_Click();
    return self && Priorities_Operator == taken;
}

// ---- clearing ------------------------------------------------------------------------

void frmWhseTask::Clear_Task_Fields()
{
    // Row 0 is the heading and stays. The works order number is not touched here, since cmdGet()
    // clears the task while still working on that number; cmdClear() empties both.
    Grid->setRows(1);
    m_task.clear();
    for (QLineEdit *b : {txtStatus, txtOrderNo, txtTaskNo, txtActivity, txtItem, txtWholeQty, txtLooseQty, txtWarehouse,
                         txtLocation, txtCheckDigit})
        b->clear();
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->clearRecord();
    // These tags are the loaded values the Confirm ALL handlers compare with; left standing, they
    // would judge the next input by a task no longer shown.
    setTag(txtLooseQty, QString());
    setTag(txtLocation, QString());
    // Set_Task_Field_Access() locks the client for a loaded task and does not unlock it, so the
    // lock is undone here.
    cboClient->setEnabled(true);
    emptyCombo(cboClient);
    emptyCombo(cboTaskType);
    setTag(cboTaskType, QString());
    emptyCombo(cboGrade);
    WO_Reference.clear();
    Shown_WO.clear();
    WO_Refusal.clear();
    Refused_WO.clear();
}

void frmWhseTask::cmdClear()
{
    Clear_Task_Fields();
    emptyCombo(cboWoNo);
}

// ---- retrieving and assigning -----------------------------------------------------

// The pool of the operator chosen, who may be another than the signed-on
// co-ordinator.
int frmWhseTask::Count_Pool_Tasks()
{
    const QString op = cboOperator->currentText().trimmed();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stock_movement_count_get"))
                               .arg(op.isEmpty() ? signedOnUserId() : op, C));
    return rows && rows->rowCount() > 0 ? int(To_Double(rows->text(0, u"stkmvmt_count"))) : 0;
}

// Has two paths. Without a number it resumes the operator's unfinished works order or has a new
// one assigned; with a number it checks that order, asks before taking it over for this operator,
// and then loads it. Both reach Load_WO_Tasks() when they succeed.
void frmWhseTask::cmdGet()
{
    // Both texts are read before operatorReady(), which can run cboOperator_Click() and so empty
    // the works order box; the number typed survives in wo and is put back before loading.
    const QString wo = cboWoNo->currentText().trimmed();
    const QString op = cboOperator->currentText().trimmed();
    if (!operatorReady(op))
        return;
    if (wo.isEmpty()) {
        Clear_Task_Fields();
        if (Count_Pool_Tasks() <= 0) {
            askBox(QStringLiteral("There are no tasks in the work pool currently!"), Msg::Information | Msg::OkOnly);
            return;
        }
        // An unfinished works order goes before new work: Auto_Assign_WO() runs only if this read
        // leaves the number box empty.
        SQL_Text = Procedure_Call_Text(QStringLiteral("exec get_unfinished_works_order")).arg(op, C);
        if (auto rows = ExecuteSQL(SQL_Text); rows && rows->rowCount() > 0) {
            cboWoNo->setEditText(rows->text(0, u"works_order"));
            txtStatus->setText(rows->text(0, u"Status"));
            setTag(cboTaskType, rows->text(0, u"Movement"));
            cboTaskType->setEditText(rows->text(0, u"Movement") + QStringLiteral(" - ") + taskName(rows->text(0, u"Movement")));
        }
        if (!cboWoNo->currentText().trimmed().isEmpty())
            Load_WO_Tasks();
        else
            Auto_Assign_WO();
        // Rows beyond the heading are the sign that tasks were loaded. Without them, the message
        // depends on whether the operator has task types at all.
        if (Grid->Rows() > 1) {
            Set_VA_Service_Gate(cboClient->currentText());
            cmdAlternatePicks->setVisible(movement() == u"P");
            return;
        }
        if (!Task_Priorities.isEmpty())
            Show_Message(QStringLiteral("No task pending or suitable for specified operator."), {}, Msg::Information);
        else
            askBox(op + QStringLiteral(" has not been authorised to perform any Warehouse task."), Msg::Information | Msg::OkOnly);
        return;
    }
    SQL_Text = Procedure_Call_Text(QStringLiteral("rf_get_wo")).arg(wo, C);
    auto rows = ExecuteSQL(SQL_Text);
    // The number is looked up before anything is written: one not found is
    // said and drops nothing typed (the number stays to be corrected); one
    // found over edits asks first, and No keeps the screen as it was.
    if (!rows || rows->rowCount() == 0) {
        // rows.has_value() tells a failed read from a number that does not exist. Refused_WO keeps
        // the number only when WO_Refusal holds a text afterwards.
        documentNotFound(cboWoNo, QStringLiteral("Works order"), [this] { Clear_Task_Fields(); }, rows.has_value(),
                         &WO_Refusal);
        Refused_WO = WO_Refusal.isEmpty() ? QString() : wo;
        return;
    }
    if (!foundKeyMayShow(cboWoNo))
        return;
    // Clearing waits until the number is found and may replace what is shown. From here on the old
    // task is gone, even if the new works order turns out closed or is declined.
    Clear_Task_Fields();
    if (rows->text(0, u"Status") == u"CLOSED") {
        askBox(QStringLiteral("Error! Work Order ") + wo + QStringLiteral(" has already been CLOSED!"), Msg::Critical | Msg::OkOnly);
        emptyCombo(cboWoNo);
        return;
    }
    const QString assigned = rows->text(0, u"assigned_to").trimmed();
    // An order already held by this operator skips both the question and the assignment. Answering
    // No, which is the default button, empties the number and leaves no task shown.
    if (assigned != op) {
        // A works order still in the pool is offered to the operator as such;
        // one held by another operator names that operator.
        const QString question =
            assigned.isEmpty()
                ? QStringLiteral("Work Order ") + wo + QStringLiteral(" is not assigned to any operator.\n\nDo you want to assign the work order to ")
                      + op + QStringLiteral("?")
                : QStringLiteral("Work Order ") + wo + QStringLiteral(" is already assigned to ") + assigned
                      + QStringLiteral(".\n\nDo you want to reassign the work order to ") + op + QStringLiteral("?");
        if (askBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes) {
            emptyCombo(cboWoNo);
            return;
        }
        SQL_Text = Procedure_Call_Text(QStringLiteral("assign_wo_manual")).arg(wo, C).arg(op, C)
                       .arg(QStringLiteral("CHECK"), C).arg(signedOnUserId(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
        // Three outcomes: a failed call was already announced, an answered refusal shows the
        // procedure's own message, and no answer gives the general text. In each the box is
        // emptied, so no unassigned number stays.
        if (!answer.done()) {
            if (!answer.failed) // (a failed call was said by ExecuteSQL)
                askBox(answer.answered ? answer.sqlmsg : QStringLiteral("Error! The works order was not assigned."),
                       Msg::Critical | Msg::OkOnly);
            emptyCombo(cboWoNo);
            return;
        }
    }
    // The number may have been emptied by the operator check, and Load_WO_Tasks() reads the box,
    // not wo.
    cboWoNo->setEditText(wo);
    Load_WO_Tasks();
    Set_VA_Service_Gate(cboClient->currentText());
    // Load_WO_Tasks() sets the movement tag, so the visibility must be decided after it.
    cmdAlternatePicks->setVisible(movement() == u"P");
}

// Tries the operator's task types in their stored order and stops at the first that yields a works
// order. With types P and S, a P call that answers no number moves on to S; a third type is not
// tried once S succeeds.
void frmWhseTask::Auto_Assign_WO()
{
    const QString op = cboOperator->currentText().trimmed();
    QString found;
    for (const auto &p : Task_Priorities) {
        SQL_Text = Procedure_Call_Text(QStringLiteral("exec assign_works_order")).arg(op, C).arg(QString(), C)
                       .arg(p.first, C).arg(signedOnUserId(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
        if (answer.done() && !answer.text(u"works_order").trimmed().isEmpty()) {
            found = answer.text(u"works_order").trimmed();
            break;
        }
    }
    if (found.isEmpty()) {
        askBox(QStringLiteral("No tasks in the work pool can be assigned to operator ") + op + QStringLiteral("."),
            Msg::Information | Msg::OkOnly);
        return;
    }
    cboWoNo->setEditText(found);
    Load_WO_Tasks();
    if (Autoprint_WO)
        Print_Preview ? cmdPreview() : cmdPrint();
}

// Takes over a choice from the pick list or an AUTO_ASSIGN request. A box that already holds a
// number needs no assignment here and goes straight to cmdGet(); with an empty one, a works order
// for this movement, client and order is requested first.
void frmWhseTask::Manual_Assign_WO()
{
    const QString mv = movement();
    lblOrderNo->setText(Translate(mv == u"P"   ? QStringLiteral("Sales Order #")
                                  : mv == u"S" ? QStringLiteral("Receipt #")
                                               : QStringLiteral("Order No")));
    if (cboWoNo->currentText().trimmed().isEmpty()) {
        // Only movement "S" needs the check for open check-in pallets; a No or a refusal there
        // ends the assignment before its procedure is called.
        if (mv == u"S" && !Check_Open_Checkin_Pallets(cboClient->currentText(), txtOrderNo->text()))
            return;
        SQL_Text = Procedure_Call_Text(QStringLiteral("assign_whse_task_manual")).arg(cboOperator->currentText(), C)
                       .arg(mv, C).arg(cboClient->currentText(), C).arg(txtOrderNo->text(), C).arg(signedOnUserId(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(SQL_Text));
        if (!answer.answered)
            return;
        // A refused assignment leaves no works order in the box: none was
        // given to the operator.
        if (!answer.done(true)) {
            emptyCombo(cboWoNo);
            Show_Message(Translate(answer.sqlmsg), answer.sqlmsg2, Msg::Critical);
            return;
        }
        cboWoNo->setEditText(answer.text(u"wo_number"));
    }
    // cmdGet() looks the number up again, so its tests for a closed order and for the operator
    // holding it apply to assignments made here too.
    cmdGet();
}

// Works in two rounds. No answer or an "N" to the first call lets the assignment proceed.
// Otherwise the user confirms the returned message, and the same call is sent again with a fifth
// argument, 1, added to the four it holds; that answer then decides.
bool frmWhseTask::Check_Open_Checkin_Pallets(const QString &client, const QString &receipt)
{
    Procedure_Call_Text call(QStringLiteral("open_rf_checkin_pallet_check"));
    call.arg(client, C).arg(receipt, C).arg(cboOperator->currentText(), C).arg(signedOnUserId(), C);
    const Result_Protocol check = Result_Protocol::of(ExecuteSQL(call));
    if (!check.answered || check.text(u"sqlconfirm") == u"N")
        return true;
    if (askBox(Translate(check.sqlmsg), Msg::YesNo) != Msg::Yes)
        return false;
    call.arg(QStringLiteral("1"), N);
    const Result_Protocol again = Result_Protocol::of(ExecuteSQL(call));
    if (!again.answered)
        return false;
    again.show(true);
    return again.done(true);
}

void frmWhseTask::cboWoNo_DropDown()
{
    if (!Select_Entity(QStringLiteral("WHSETASKOS"), cboWoNo, txtStatus, cboTaskType, cboClient, txtOrderNo,
                       cboOperator->currentText(), cboClient->currentText(), cboTaskType->currentText()))
        return;
    Manual_Assign_WO();
}

// ---- the task list and fields ----------------------------------------------------------

void frmWhseTask::Load_WO_Tasks()
{
    // The list is emptied before the read, so a failed or empty read leaves only the heading,
    // which cmdGet() takes as nothing loaded.
    Grid->setRows(1);
    // Only a works order the operator may work is read here.
    Shown_WO = cboWoNo->currentText().trimmed();
    SQL_Text = Procedure_Call_Text(QStringLiteral("outstanding_tasks_get")).arg(cboWoNo->currentText(), C);
    auto rows = ExecuteSQL(SQL_Text);
    if (!rows || rows->rowCount() == 0)
        return;
    const QString mv = rows->text(0, u"Movement_Type");
    // The tag comes before everything that asks movement(), including the Grid_Click() at the end.
    setTag(cboTaskType, mv);
    if (mv == u"P" || mv == u"T")
        txtOrderNo->setText(rows->text(0, u"sales_order"));
    else if (mv == u"S")
        txtOrderNo->setText(rows->text(0, u"Order_No"));
    txtStatus->setText(rows->text(0, u"Status"));
    Set_Combo_Text(cboClient, rows->text(0, u"Client"));
    // The reference is the sales order for "P" and Order_No for the rest, with reference_no as the
    // fallback: an "S" with an empty Order_No and reference_no "R7" gives "R7". For "T" the order
    // box shows the sales order, while the reference still follows Order_No.
    WO_Reference = mv == u"P" ? rows->text(0, u"sales_order")
                              : (rows->text(0, u"Order_No").isEmpty() ? rows->text(0, u"reference_no") : rows->text(0, u"Order_No"));
    // Unlocked first, because the works order before may have left it locked; only "P" and "R"
    // lock it again.
    Set_Control_Locked(txtLocation, false);
    if (mv == u"S") {
        lblOrderNo->setText(QStringLiteral("Receipt #"));
    } else if (mv == u"P") {
        lblOrderNo->setText(QStringLiteral("Sales Order #"));
        Set_Control_Locked(txtLocation, true);
    } else if (mv == u"R") {
        lblOrderNo->setText(QStringLiteral("Order No"));
        Set_Control_Locked(txtLocation, true);
    } else {
        lblOrderNo->setText(QStringLiteral("Order No"));
    }
    // The location list button follows the lock, so a locked location cannot be changed through it
    // either.
    cmdLocation->setEnabled(!isControlLocked(txtLocation));
    Set_Combo_Text(cboTaskType, mv + QStringLiteral(" - ") + taskName(mv));
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->taskTypeChosen(taskName(mv));
    cmdNewPallet->setEnabled(mv == u"P");
    Grid->setRows(1);
    // Dates and numbers as every list shows them.
    Grid->appendRows(*rows, gridCellTextOfNow());
    if (Grid->Rows() < 2)
        return;
    Grid->setRow(1);
    Grid_Click();
}

// Reads the current row's task afresh instead of relying on the grid's copy, fills the boxes,
// pages and tags from it, and then sets which fields may be edited.
void frmWhseTask::Grid_Click()
{
    WaitCursor wait;
    if (Grid->Row() < 1)
        return;
    // What the operator typed for one task never goes with another: a
    // damaged quantity or reason would otherwise be confirmed again.
    if (txtTaskNo->text() != Grid->TextMatrix(Grid->Row(), 0) || txtActivity->text() != Grid->TextMatrix(Grid->Row(), 1)) {
        // The test above needs the old task number and activity, so it must run before the two
        // boxes are overwritten below. Clicking the same task again keeps the check digit.
        txtCheckDigit->clear();
        for (WhseTaskPage *page : std::as_const(m_pages))
            page->newTask();
    }
    txtTaskNo->setText(Grid->TextMatrix(Grid->Row(), 0));
    txtActivity->setText(Grid->TextMatrix(Grid->Row(), 1));
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("outstanding_tasks_get")).arg(cboWoNo->currentText(), C)
                               .arg(QStringLiteral("OS"), C).arg(QString(), C).arg(txtTaskNo->text(), C)
                               .arg(txtActivity->text(), C));
    // A task done or gone since the list was read leaves nothing of the task before.
    if (!documentFound(rows, txtTaskNo, QStringLiteral("Task"), [this] {
            m_task.clear();
            for (QLineEdit *b : {txtItem, txtWholeQty, txtLooseQty, txtWarehouse, txtLocation, txtCheckDigit})
                b->clear();
            setTag(txtLooseQty, QString());
            setTag(txtLocation, QString());
            for (WhseTaskPage *page : std::as_const(m_pages))
                page->clearRecord();
        }))
        return;
    auto col = [&](QStringView name) { return rows->text(0, name); };
    m_task.load(*rows);
    // A blank client keeps the client and both export flags as they were. Each flag is true only
    // when the client's setting reads "P".
    if (!col(u"Client").isEmpty()) {
        Set_Combo_Text(cboClient, col(u"Client"));
        Outship_Movement_Export = Generic_Lookup(col(u"Client"), QStringLiteral("interface_export_outship"),
                                                 QStringLiteral("client_master")) == u"P";
        Inship_Movement_Export = Generic_Lookup(col(u"Client"), QStringLiteral("interface_export_inship"),
                                                QStringLiteral("client_master")) == u"P";
    }
    txtItem->setText(Get_Product_Description(cboClient->currentText(), col(u"Item_No")));
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->loadTask(*rows);
    txtWholeQty->setText(Decimal::value(col(u"whole_qty")).shown());
    const QString loose = Decimal::value(col(u"loose_qty")).shown();
    // The tag is set before the text: setText() fires the textChanged handler, which compares the
    // two and would switch Confirm ALL off against the old tag.
    setTag(txtLooseQty, loose);
    txtLooseQty->setText(loose);
    Set_Combo_Text(cboGrade, col(u"Grade"));
    // A "P" task shows its source location, the other types their destination. A task from A1 to
    // B2 thus shows A1 for "P" and B2 otherwise.
    if (movement() != u"P") {
        txtWarehouse->setText(col(u"warehouse_to"));
        setTag(txtLocation, col(u"location_to"));
    } else {
        txtWarehouse->setText(col(u"warehouse_from"));
        setTag(txtLocation, col(u"location_from"));
        txtOrderNo->setText(col(u"sales_order"));
        txtOrderNo->setToolTip(col(u"wave_pick_no"));
    }
    // Tag first, then text, as with the quantity, so the location handler finds the two equal.
    txtLocation->setText(Tag(txtLocation));
    // Runs last because it needs the client, item code and movement of the task just loaded.
    Set_Task_Field_Access();
}

void frmWhseTask::Set_Task_Field_Access()
{
    const Product_Config_Record config = Get_Product_Config(cboClient->currentText().trimmed(), txtItemNo->text().trimmed());
    // A count records what was found: its item and attributes are open.
    const bool counting = movement() == u"I";
    if (!counting)
        cboClient->setEnabled(false);
    // Outside a count the item code is read-only and the grade disabled. The pages decide about
    // their own fields from the same flag, the product's settings and the movement.
    txtItemNo->setReadOnly(!counting);
    Set_Control_Enabled(cboGrade, counting);
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->setAccess(counting, config, movement());
}

void frmWhseTask::tabAttribute_Click()
{
    const QString key = currentTabKey(tabAttribute);
    for (WhseTaskPage *page : std::as_const(m_pages))
        page->frame()->setVisible(page->key() == key);
}

void frmWhseTask::setConfirmAllByLocation()
{
    // The loaded location is the reference: an edit turns Confirm ALL off, and typing the same
    // text back turns it on.
    cmdConfirmALL->setEnabled(txtLocation->text() == Tag(txtLocation));
}

// ---- new pallet and serial numbers -------------------------------------------------------

void frmWhseTask::cmdNewPallet_Click()
{
    // The next pallet number is fetched for a client, so without one nothing happens.
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    const QString next = Fetch_Next_Pallet_No(cboClient->currentText(), QString()).trimmed();
    // Cuts the check suffix off the end: a 10-character number with a suffix length of 1 fills in
    // its first 9 characters. An empty answer leaves the box as it was.
    if (!next.isEmpty())
        txtPallet->setText(next.left(next.size() - Globals().Pallet_Check_Suffix_Length));
}

} // namespace wms

#include "moc_frmWhseTask.cpp"

/*
 * Lists equipment by type and edits one item at a time. A click in the type grid empties the boxes
 * and lists that type's items in the second grid; a click there copies type and number into the
 * key boxes and reads the record. One binding fills the boxes by column name and gives most values
 * back to the save by the same names. m_shown keeps track of the loaded key: it is marked after a
 * found read or a completed save, forgotten on Clear, and consulted before a save writes.
 */
#include "setup/frmEquipment.h"

#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"
#include "core/DateBoxes.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmEquipment);

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Creates the widgets first, then the layouts, bindings and connections that take their pointers.
// The three callbacks given to m_shown build the key from both key boxes, test whether that key
// reads a row, and load it. They use boxes that exist only once the body has run, so they must not
// be called during construction.
frmEquipment::frmEquipment(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Equipment"), [this] { return recordKeyOf({txtEquipmentType->text(), txtEquipmentNo->text()}); },
              [this] { return anyRow(equipmentRead()); }, [this] { Load_Equipment(); })
{
    setObjectName(QStringLiteral("frmEquipment"));
    setWindowTitle(QStringLiteral("System Admin - Equipment Maintenance"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    grdEquipment = makeNamed<FlexGrid>(this, "grdEquipment");
    grdEquipment->setMaximumWidth(200);
    Grid = makeNamed<FlexGrid>(this, "Grid");
    tabPage = makeNamed<QTabBar>(this, "tabPage");
    tabPage->addTab(QStringLiteral("Equipment Data"));
    // The tab carries a key as its data. tabPage_Click compares that key, so a caption can be
    // reworded or the tabs reordered without touching the handler.
    tabPage->setTabData(0, QStringLiteral("EQUIPMENT"));
    tabPage->addTab(QStringLiteral("Maintenance Data"));
    tabPage->setTabData(1, QStringLiteral("MAINTENANCE"));

    fraEquipment = makeNamed<QGroupBox>(this, "fraEquipment");
    fraEquipment->setTitle(QStringLiteral("Equipment Data"));
    txtEquipmentType = makeLineEdit(fraEquipment, "txtEquipmentType", 0, QStringLiteral("Specify by selecting from Equipment Type gridbox"));
    // The type is not typed: it comes from the clicked type or from the clicked item's row.
    makeReadOnly(txtEquipmentType);
    txtEquipmentNo = makeLineEdit(fraEquipment, "txtEquipmentNo");
    // The record's key: equipment type and number (Clear puts the cursor in the first empty one).
    markKeyBox(txtEquipmentType);
    markKeyBox(txtEquipmentNo);
    upperCaseTyping(txtEquipmentNo);
    txtDescription = makeLineEdit(fraEquipment, "txtDescription");
    cboEquipmentClass = makeCombo(fraEquipment, "cboEquipmentClass");
    txtDriver = makeLineEdit(fraEquipment, "txtDriver");
    txtParkingLot = makeLineEdit(fraEquipment, "txtParkingLot");
    // These two captions are members because grdEquipment_Click rewords them for vessels. That is
    // also why they are placed in the layout by hand instead of through addField.
    lblDriver = makeLabel(fraEquipment, QStringLiteral("Driver"), "lblDriver");
    lblParking = makeLabel(fraEquipment, QStringLiteral("Parking Lot / Location"), "lblParking");
    txtLoadWeight = makeLineEdit(fraEquipment, "txtLoadWeight", 0, QStringLiteral("Kilograms"));
    takeNumbersOnly(txtLoadWeight);
    txtLoadUnit = makeLineEdit(fraEquipment, "txtLoadUnit", 0, QStringLiteral("Number of Unit Equivalent (= 1 m3)"));
    takeNumbersOnly(txtLoadUnit);
    txtLength = makeLineEdit(fraEquipment, "txtLength");
    takeNumbersOnly(txtLength);
    txtWidth = makeLineEdit(fraEquipment, "txtWidth");
    takeNumbersOnly(txtWidth);
    txtHeight = makeLineEdit(fraEquipment, "txtHeight");
    takeNumbersOnly(txtHeight);
    txtRemark = makeNamed<QTextEdit>(fraEquipment, "txtRemark");
    // Pasted formatting is dropped, so the box holds plain characters only.
    txtRemark->setAcceptRichText(false);
    txtRemark->setMaximumHeight(60);
    auto *eq = new QGridLayout(fraEquipment);
    addField(eq, 0, 0, QStringLiteral("Equipment Type"), txtEquipmentType);
    addField(eq, 0, 1, QStringLiteral("Equipment Code"), txtEquipmentNo);
    addField(eq, 1, 0, QStringLiteral("Description"), txtDescription, 2);
    addField(eq, 2, 0, QStringLiteral("Equipment Class"), cboEquipmentClass);
    eq->addWidget(lblDriver, 3, 0);
    eq->addWidget(txtDriver, 3, 1);
    eq->addWidget(lblParking, 3, 2);
    eq->addWidget(txtParkingLot, 3, 3);
    addField(eq, 4, 0, QStringLiteral("Load Weight (kg)"), txtLoadWeight);
    addField(eq, 4, 1, QStringLiteral("Unit Equivalent"), txtLoadUnit);
    addField(eq, 5, 0, QStringLiteral("Load Length"), txtLength);
    addField(eq, 5, 1, QStringLiteral("Load Width"), txtWidth);
    addField(eq, 6, 0, QStringLiteral("Load Height"), txtHeight);
    addField(eq, 7, 0, QStringLiteral("Remarks"), txtRemark, 2);

    fraMaintenance = makeNamed<QGroupBox>(this, "fraMaintenance");
    fraMaintenance->setTitle(QStringLiteral("Maintenance Data"));
    txtRoadTax = makeLineEdit(fraMaintenance, "txtRoadTax");
    takeNumbersOnly(txtRoadTax);
    txtInsurer = makeLineEdit(fraMaintenance, "txtInsurer");
    txtInsurance = makeLineEdit(fraMaintenance, "txtInsurance");
    takeNumbersOnly(txtInsurance);
    txtMaintainInterval = makeLineEdit(fraMaintenance, "txtMaintainInterval", 0, QStringLiteral("Number of Days"));
    // The interval counts days, and cmdSave adds it to the last service date.
    takeWholeNumbersOnly(txtMaintainInterval);
    txtNextService = makeLineEdit(fraMaintenance, "txtNextService", 0, QStringLiteral("Next Service Date"));
    makeReadOnly(txtNextService);
    const char *dateNames[3] = {"txtDate_0", "txtDate_1", "txtDate_2"};
    const char *buttonNames[3] = {"cmdDate_0", "cmdDate_1", "cmdDate_2"};
    // The index ties each date box to its button. The lambda captures it by value, so each button
    // still passes its own number after the loop has ended.
    for (int i = 0; i < 3; ++i) {
        txtDate[i] = makeLineEdit(fraMaintenance, dateNames[i]);
        makeReadOnly(txtDate[i]);
        cmdDate[i] = makeNamed<QPushButton>(fraMaintenance, buttonNames[i]);
        cmdDate[i]->setText(QStringLiteral("..."));
        cmdDate[i]->setMaximumWidth(28);
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    txtDate[0]->setToolTip(QStringLiteral("Last Serviced Date"));
    txtDate[1]->setToolTip(QStringLiteral("Insurance Due Date"));
    txtDate[2]->setToolTip(QStringLiteral("Road Due Date"));
    // Joins a date box and its button into one widget for a layout cell. The indexes do not follow
    // the order on screen: road tax is 2, insurance 1 and last service 0.
    auto dateField = [this](int i) {
        return withButton(txtDate[i], cmdDate[i]);
    };
    auto *mt = new QGridLayout(fraMaintenance);
    addField(mt, 0, 0, QStringLiteral("Riad Tax Payable"), txtRoadTax);
    addField(mt, 0, 1, QStringLiteral("Road Tax Due Date"), dateField(2));
    addField(mt, 1, 0, QStringLiteral("Insurer"), txtInsurer);
    addField(mt, 2, 0, QStringLiteral("Insurance Amount"), txtInsurance);
    addField(mt, 2, 1, QStringLiteral("Insurance Due Date"), dateField(1));
    addField(mt, 3, 0, QStringLiteral("Servicing Interval"), txtMaintainInterval);
    addField(mt, 3, 1, QStringLiteral("Last Serviced"), dateField(0));
    addField(mt, 4, 1, QStringLiteral("Next Service"), txtNextService);

    auto *right = new QVBoxLayout;
    right->addWidget(Grid, 1);
    right->addWidget(tabPage);
    right->addWidget(fraEquipment);
    right->addWidget(fraMaintenance);
    auto *main = new QHBoxLayout(this);
    main->addWidget(grdEquipment);
    main->addLayout(right, 1);

    cboEquipmentClass->onDropDown = [this] { Select_Parameter(QStringLiteral("EQUIPMENT_CLASS"), cboEquipmentClass); };
    // The names are columns of the get_equipment answer, and cmdSave asks for most values by the
    // same names, so a renamed column has to change in both places. The two key boxes are left out
    // on purpose of use: clearing the record keeps the key on screen, as when a typed number is
    // not found, and cmdClear empties them separately.
    m_record.bind(txtDescription, QStringLiteral("Description"))
        .bind(cboEquipmentClass, QStringLiteral("equipment_class"))
        .bind(txtDriver, QStringLiteral("Driver"))
        .bind(txtParkingLot, QStringLiteral("parking_lot"))
        .bind(txtLoadWeight, QStringLiteral("load_weight"))
        .bind(txtLoadUnit, QStringLiteral("load_unit"))
        .bind(txtLength, QStringLiteral("load_length"))
        .bind(txtWidth, QStringLiteral("load_width"))
        .bind(txtHeight, QStringLiteral("load_height"))
        .bind(txtRoadTax, QStringLiteral("road_tax"))
        .bind(txtDate[2], QStringLiteral("road_tax_valid"))
        .bind(txtInsurer, QStringLiteral("insurer"))
        .bind(txtInsurance, QStringLiteral("insurance"))
        .bind(txtDate[1], QStringLiteral("insurance_validity"))
        .bind(txtMaintainInterval, QStringLiteral("maintain_period"))
        .bind(txtDate[0], QStringLiteral("last_maintain"))
        .bind(txtNextService, QStringLiteral("next_maintain"))
        .bind(txtRemark, QStringLiteral("Remark"));

    // Connected only after the frames exist. Adding the first tab already changes the current
    // index, and tabPage_Click would then have reached for a frame not yet created.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(grdEquipment, &FlexGrid::cellClicked, this, [this] { grdEquipment_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    limitTextLength(txtRemark, 80);
    // A stored equipment's code typed and left shows it as stored.
    m_shown.watchEdits(this, {txtEquipmentType, txtEquipmentNo});
    // Only the number box needs the signal for being left, since the type box is read-only and is
    // changed by code.
    connect(txtEquipmentNo, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// Both grids get their columns before any rows are loaded, and the type list is filled before its
// highlighted row is used to list the items.
void frmEquipment::Form_Load()
{
    Setup_Gridbox(QStringLiteral("EQUIPMENT1"), 0, grdEquipment);
    Setup_Gridbox(QStringLiteral("EQUIPMENTDET"), 2, Grid);
    QString mode;
    Load_Parameter_Grid(grdEquipment, QStringLiteral("EQUIPMENT"), true, mode);
    // Called directly because no tab has changed since the connection was made. Without it the
    // maintenance frame would start out visible under the first tab.
    tabPage_Click();
    // The highlighted type's equipment is listed at once, not an empty list under it.
    if (grdEquipment->Rows() > 1 && grdEquipment->Row() >= 1)
        grdEquipment_Click();
}

// Only the maintenance frame is switched. The equipment frame stays in view under both tabs, and
// cmdSave reads the boxes of both frames whichever tab is current.
void frmEquipment::tabPage_Click()
{
    const bool maintenance = tabPage->tabData(tabPage->currentIndex()).toString() == QLatin1String("MAINTENANCE");
    fraMaintenance->setVisible(maintenance);
    if (maintenance)
        fraMaintenance->raise();
}

// Starts afresh for the clicked type: the item shown is dropped, the item list is read again, and
// the type is put in its key box, ready for a new number to be typed.
void frmEquipment::grdEquipment_Click()
{
    // Row 0 is the heading, so a grid with fewer than two rows, or a current row below 1, has no
    // type to take.
    if (grdEquipment->Rows() < 2 || grdEquipment->Row() < 1)
        return;
    // Has to run before the type is set below, because it empties that box too.
    cmdClear();
    m_lastTypeRow = Highlight_Grid_Row(m_lastTypeRow, grdEquipment);
    Current_Equipment_Type = grdEquipment->TextMatrix(grdEquipment->Row(), 0);
    Load_Equipment_List(Current_Equipment_Type);
    // ALL goes to the list call as it stands but is not a type an item can have. The box stays
    // empty for it, so cmdSave refuses until an item or a real type is clicked.
    txtEquipmentType->setText(Current_Equipment_Type == QLatin1String("ALL") ? QString() : Current_Equipment_Type);
    // Only the captions change for vessels; the same two boxes and columns hold the values.
    const bool vessel = Current_Equipment_Type == QLatin1String("VESSEL");
    lblDriver->setText(vessel ? QStringLiteral("Captain") : QStringLiteral("Driver"));
    lblParking->setText(vessel ? QStringLiteral("Home Port") : QStringLiteral("Parking Lot / Location"));
}

// Refills the item grid and keeps the user's scroll position where it still fits. With the top at
// row 12, a reload to 40 rows restores it because 12 is below 39; a reload to 10 rows fails the
// test against 9 and leaves the position alone.
void frmEquipment::Load_Equipment_List(const QString &type)
{
    const int top = Grid->TopRow();
    // Cutting the grid to one row drops the old items and keeps the heading.
    Grid->setRows(1);
    // With the type alone, get_equipment lists items; equipmentRead sends it type and number to
    // read one.
    Load_Grid(Grid, QStringLiteral("get_equipment ") + SQL_Value(type, C));
    if (top > 1 && top < Grid->Rows() - 1)
        Grid->setTopRow(top);
}

void frmEquipment::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    const int row = Grid->Row();
    // The type is taken from the row, not from the type grid, so an item picked from the ALL list
    // still gets its own type.
    txtEquipmentType->setText(Grid->TextMatrix(row, 0));
    txtEquipmentNo->setText(Grid->TextMatrix(row, 1));
    // Reads by the two boxes just filled, so both have to be set first.
    Load_Equipment();
}

// The read is built in one place, so the test for a stored key and the load itself ask for the
// same type and number.
QString frmEquipment::equipmentRead() const
{
    return Procedure_Call_Text(QStringLiteral("get_equipment"))
        .arg(txtEquipmentType->text(), C)
        .arg(txtEquipmentNo->text(), C);
}

// The item whose type and number the boxes show.
void frmEquipment::Load_Equipment()
{
    auto rows = ExecuteSQL(equipmentRead());
    // An item gone since the list was read leaves nothing of the item before.
    if (!documentFound(rows, nullptr, QString(), [this] {
            m_record.clear();
            m_shown.forget();
        }))
        return;
    // Reached only when the item was found. From here on, the key in the boxes counts as the item
    // shown.
    m_shown.loaded();
    // Has to come before the loop below, which reads the date boxes back and rewrites them in the
    // short format.
    m_record.load(*rows);
    // A date stored as text shows in the short date format too.
    for (QLineEdit *box : {txtDate[2], txtDate[1], txtDate[0], txtNextService})
        box->setText(shownDate(box->text()));
}

// Checks the number, the type, the numeric boxes and then the key, and stops at the first failure
// with nothing written. After the call it shows the answer, reads the list again and works out the
// next service date.
void frmEquipment::cmdSave()
{
    if (txtEquipmentNo->text().trimmed().isEmpty()) {
        refuseAt(txtEquipmentNo, QStringLiteral("Please specify Equipment Number."), Msg::Critical);
        return;
    }
    if (txtEquipmentType->text().trimmed().isEmpty()) {
        refuseAt(txtEquipmentType, QStringLiteral("Please specify Equipment Type."), Msg::Critical);
        return;
    }
    if (!numberBoxesValid({txtLoadWeight, txtLoadUnit, txtLength, txtWidth, txtHeight, txtRoadTax,
                                  txtInsurance, txtMaintainInterval}))
        return;
    // Placed after the box checks, so the user is asked about overwriting another item only when
    // the rest could be saved.
    if (!m_shown.maySave())
        return;
    // The arguments carry no names, so their order is the contract with update_equipment. Dates go
    // through dateArgument and are sent with the date type code, while the other values are read
    // from the boxes as text.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_equipment"))
                               .arg(txtEquipmentNo->text(), C)
                               .arg(m_record.text(QStringLiteral("Description")), C)
                               .arg(txtEquipmentType->text(), C)
                               .arg(m_record.text(QStringLiteral("Driver")), C)
                               .arg(m_record.text(QStringLiteral("parking_lot")), C)
                               .arg(m_record.text(QStringLiteral("load_weight")), N)
                               .arg(m_record.text(QStringLiteral("load_unit")), N)
                               .arg(m_record.text(QStringLiteral("load_length")), N)
                               .arg(m_record.text(QStringLiteral("load_width")), N)
                               .arg(m_record.text(QStringLiteral("load_height")), N)
                               .arg(m_record.text(QStringLiteral("road_tax")), N)
                               .arg(dateArgument(txtDate[2]), TypeCode::DATE)
                               .arg(m_record.text(QStringLiteral("insurer")), C)
                               .arg(m_record.text(QStringLiteral("insurance")), N)
                               .arg(dateArgument(txtDate[1]), TypeCode::DATE)
                               .arg(m_record.text(QStringLiteral("maintain_period")), N)
                               .arg(dateArgument(txtDate[0]), TypeCode::DATE)
                               .arg(m_record.text(QStringLiteral("Remark")), C)
                               .arg(Current_Login()->User_ID, C)
                               .arg(m_record.text(QStringLiteral("equipment_class")), C)));
    // Only a completed save makes the typed key the item shown. After a refusal the next save is
    // still compared with the key loaded earlier.
    if (answer.done(true))
        m_shown.loaded();
    answer.show();
    // Uses the type last clicked, not the type box, so a list of ALL stays a list of ALL.
    Load_Equipment_List(Current_Equipment_Type);
    // The next service date is the last service date plus the interval: 1 March and 30 days give
    // 31 March. A fraction of a day is cut off, and without a last service date the box is left as
    // it is.
    const QVariant last = dateArgument(txtDate[0]);
    if (last.isValid())
        txtNextService->setText(
            shortDateText(last.toDate().addDays(qint64(std::trunc(To_Double(txtMaintainInterval->text()))))));
}

// Asks before deleting, and any reply but Yes ends it with nothing sent. The list is then read
// again for the type last clicked, whatever the outcome.
void frmEquipment::cmdDelete()
{
    if (txtEquipmentNo->text().trimmed().isEmpty()) {
        refuseAt(txtEquipmentNo, QStringLiteral("Please specify the Equipment Number."), Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Confirm Deletion?"), Msg::YesNo) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_equipment"))
                                                           .arg(txtEquipmentNo->text(), C)
                                                           .arg(Current_Login()->User_ID, C)));
    // No box appears if the procedure gave no answer; otherwise done() decides whether its message
    // shows as information or as an error.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done() ? Msg::Information : Msg::Critical);
    Load_Equipment_List(Current_Equipment_Type);
}

// Empties the boxes but leaves both grids and the chosen type alone. The key boxes are cleared one
// by one because m_record does not bind them.
void frmEquipment::cmdClear()
{
    m_shown.forget();
    txtEquipmentType->clear();
    txtEquipmentNo->clear();
    m_record.clear();
}

void frmEquipment::cmdGet()
{
    // Find only looks whether a code is typed; the list is the way to an item.
}

void frmEquipment::cmdDate_Click(int index)
{
    // There are three date boxes, so only 0 to 2 can index the arrays.
    if (index < 0 || index > 2)
        return;
    // The box knows its position only within its frame, so it is mapped to the screen's own
    // coordinates: a box at x 100 in a frame at x 210 gives 310. The popup is then given that
    // point in twips.
    const QPoint at = txtDate[index]->mapTo(this, QPoint(0, 0));
    Popup_Date_Select(txtDate[index]->text(), txtDate[index],
                      {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
}

} // namespace wms

#include "moc_frmEquipment.cpp"

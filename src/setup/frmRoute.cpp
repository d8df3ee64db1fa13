/*
 * One grid and four frames make a maintenance screen with a page per tab. A tab change stores the
 * tab's key in Current_Tab, shows that page's frame and lists its records; row clicks, saving and
 * deleting then branch on the same key. Records are read and changed through stored procedures,
 * and the list is read again after a change so that it shows what the database holds. The drops
 * page needs a route clicked on the routes page first: its ID goes to the deliveries and its
 * warehouse selects the list. The streets page also takes in postal reference files, loading one
 * and then running the import for its type.
 */
#include "setup/frmRoute.h"

#include "setup/LayoutRules.h"
#include "exchange/ManualInterfaceFile.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"
#include "core/Choosers.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmRoute);

namespace {
using TypeCode::C;

// The key stored with the current tab, which the branches compare instead of the caption, so
// captions can be reworded freely. With no current tab the index is -1, tabData gives an invalid
// QVariant and the key comes out empty, matching no page.
QString tabDataKey(const QTabBar *tabs)
{
    return tabs->tabData(tabs->currentIndex()).toString();
}
} // namespace

frmRoute::frmRoute(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmRoute"));
    setWindowTitle(QStringLiteral("Admin - Route Maintenance"));
    setToolbarLetters(QStringLiteral("CDGS"));
    setCaptionFromStatusBar(true);

    tabOption = makeNamed<QTabBar>(this, "tabOption");
    const struct
    {
        const char *caption, *key, *tip;
    } tabs[] = {{"Routes", "ROUTE", "Setup and Maintenance"},
                {"Delivery Drops", "DROP", "Manage Delivery Drops"},
                {"Postal", "POSTAL", "Manage Delivery By Postal Code"},
                {"Streets", "STREET", "Street Names Maintenance"}};
    // The key goes into the tab data at the index addTab returns, so the order of the table sets
    // the order of the tabs. ROUTE has to stay first, because the drops page sends the user back
    // to index 0 when no route is chosen.
    for (const auto &t : tabs) {
        const int i = tabOption->addTab(QString::fromLatin1(t.caption));
        tabOption->setTabData(i, QString::fromLatin1(t.key));
        tabOption->setTabToolTip(i, QString::fromLatin1(t.tip));
    }
    Grid = makeNamed<FlexGrid>(this, "Grid");
    Grid->setToolTip(QStringLiteral("Click to Select"));

    fraRoute = makeNamed<QGroupBox>(this, "fraRoute");
    txtRoute = makeLineEdit(fraRoute, "txtRoute", 0, QStringLiteral("Route ID"));
    // The record's key: the route ID (Clear puts the cursor in the first empty one).
    markKeyBox(txtRoute);
    upperCaseTyping(txtRoute);
    cboWarehouse = makeCombo(fraRoute, "cboWarehouse", true, QStringLiteral("Warehouse"));
    cboDespatch = makeCombo(fraRoute, "cboDespatch", false, QStringLiteral("Default Despatch Station"));
    cboVehicle = makeCombo(fraRoute, "cboVehicle", true, QStringLiteral("Default Vehicle / Truck"));
    txtLoadUnit = makeLineEdit(fraRoute, "txtLoadUnit", 0, QStringLiteral("Load in number of UNIT per trip"));
    txtLoadVolume = makeLineEdit(fraRoute, "txtLoadVolume", 0, QStringLiteral("Load Volume (M3) per trip"));
    txtLoadWeight = makeLineEdit(fraRoute, "txtLoadWeight", 0, QStringLiteral("Load Weight (Kg) per trip"));
    txtNumTrip = makeLineEdit(fraRoute, "txtNumTrip", 0, QStringLiteral("Number scheduled trips for route"));
    txtNumDrop = makeLineEdit(fraRoute, "txtNumDrop", 0, QStringLiteral("Number of Drop assogned in route"));
    // The number of drops is shown from the route record but not typed: Save_Route leaves it out
    // of the update.
    makeReadOnly(txtNumDrop);
    txtRemark = makeLineEdit(fraRoute, "txtRemark", 0, QStringLiteral("Remarks"));
    auto *rt = new QGridLayout(fraRoute);
    addField(rt, 0, 0, QStringLiteral("Route ID"), txtRoute);
    addField(rt, 0, 1, QStringLiteral("Warehouse"), cboWarehouse);
    addField(rt, 1, 0, QStringLiteral("Despatch Station"), cboDespatch);
    addField(rt, 1, 1, QStringLiteral("Default Vehicle"), cboVehicle);
    addField(rt, 2, 0, QStringLiteral("Load Unit"), txtLoadUnit);
    addField(rt, 2, 1, QStringLiteral("Load Volume( M3)"), txtLoadVolume);
    addField(rt, 3, 0, QStringLiteral("Load Weight (Kg)"), txtLoadWeight);
    addField(rt, 3, 1, QStringLiteral("Number of Trips"), txtNumTrip);
    addField(rt, 4, 0, QStringLiteral("Number of Drops"), txtNumDrop);
    addField(rt, 5, 0, QStringLiteral("Remarks"), txtRemark, 2);

    fraDrop = makeNamed<QGroupBox>(this, "fraDrop");
    fraDrop->setTitle(QStringLiteral("Delivery Drops Maintenance"));
    tabOrderBy = makeNamed<QTabBar>(fraDrop, "tabOrderBy");
    tabOrderBy->addTab(QStringLiteral("Delivery ID"));
    // These keys are passed as they stand to warehouse_delivery_get as its sort argument, so they
    // must remain words that the procedure accepts.
    tabOrderBy->setTabData(0, QStringLiteral("DELIVERY"));
    tabOrderBy->setTabToolTip(0, QStringLiteral("Order by Customer-Delivery"));
    tabOrderBy->addTab(QStringLiteral("Route ID"));
    tabOrderBy->setTabData(1, QStringLiteral("ROUTE"));
    tabOrderBy->setTabToolTip(1, QStringLiteral("Order by by Route-Drop"));
    txtDrop = makeLineEdit(fraDrop, "txtDrop", 0, QStringLiteral("To insert, specify an inbetween value."));
    txtSelRoute = makeLineEdit(fraDrop, "txtSelRoute");
    txtSelWhse = makeLineEdit(fraDrop, "txtSelWhse");
    // Both boxes are filled by Show_Route and cannot be typed in, so the drops page works on the
    // route and warehouse picked from the routes list.
    makeReadOnly(txtSelRoute);
    makeReadOnly(txtSelWhse);
    auto *dr = new QGridLayout(fraDrop);
    addField(dr, 0, 0, QStringLiteral("Order By"), tabOrderBy);
    addField(dr, 1, 0, QStringLiteral("Drop Number"), txtDrop);
    dr->addWidget(new QLabel(QStringLiteral("Leave blank to append. To insert, input an inbetween value."), fraDrop), 1, 2, 1, 2);
    addField(dr, 2, 0, QStringLiteral("Route ID"), txtSelRoute);
    addField(dr, 2, 1, QStringLiteral("Warehouse"), txtSelWhse);

    fraPostal = makeNamed<QGroupBox>(this, "fraPostal");
    fraPostal->setTitle(QStringLiteral("Postal Delivery Route"));
    cboCountry = makeCombo(fraPostal, "cboCountry");
    txtPostCode = makeLineEdit(fraPostal, "txtPostCode");
    cboRoute = makeCombo(fraPostal, "cboRoute");
    auto *pc = new QGridLayout(fraPostal);
    addField(pc, 0, 0, QStringLiteral("Country Code"), cboCountry);
    addField(pc, 1, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(pc, 1, 1, QStringLiteral("Route"), cboRoute);

    fraStreet = makeNamed<QGroupBox>(this, "fraStreet");
    fraStreet->setTitle(QStringLiteral("Street Name Maintenance"));
    cboCountryID = makeCombo(fraStreet, "cboCountryID");
    txtStreetCode = makeLineEdit(fraStreet, "txtStreetCode");
    upperCaseTyping(txtStreetCode);
    txtStreetName = makeLineEdit(fraStreet, "txtStreetName");
    txtStreetID = makeLineEdit(fraStreet, "txtStreetID");
    upperCaseTyping(txtStreetID);
    fraSingPost = makeNamed<QGroupBox>(fraStreet, "fraSingPost");
    fraSingPost->setTitle(QStringLiteral("Street Name Upload"));
    lblSource = makeLabel(fraSingPost, QStringLiteral("Source File"), "lblSource");
    lblSource->setToolTip(QStringLiteral("Click for directories"));
    // A QLabel has no clicked signal, so the screen watches the label's events and eventFilter
    // turns a mouse release into lblSource_Click.
    lblSource->installEventFilter(this);
    txtSource = makeLineEdit(fraSingPost, "txtSource");
    tabSingPost = makeNamed<QTabBar>(fraSingPost, "tabSingPost");
    const struct
    {
        const char *caption, *key, *tip;
    } types[] = {{"Post Code", "POSTCODE", "Upload Post Code"},
                 {"Streets", "STREET", "Upload Street Name"},
                 {"Building", "BUILDING", "Upload Building Name"}};
    // The key of the chosen type is used twice by cmdUpload_Click: it is handed to the file loader
    // and it picks the import procedure.
    for (const auto &t : types) {
        const int i = tabSingPost->addTab(QString::fromLatin1(t.caption));
        tabSingPost->setTabData(i, QString::fromLatin1(t.key));
        tabSingPost->setTabToolTip(i, QString::fromLatin1(t.tip));
    }
    cmdUpload = makeNamed<QPushButton>(fraSingPost, "cmdUpload");
    cmdUpload->setText(QStringLiteral("Proceed"));
    auto *up = new QGridLayout(fraSingPost);
    up->addWidget(lblSource, 0, 0);
    up->addWidget(txtSource, 0, 1, 1, 3);
    addField(up, 1, 0, QStringLiteral("Data Type"), tabSingPost);
    up->addWidget(cmdUpload, 1, 3);
    auto *st = new QGridLayout(fraStreet);
    addField(st, 0, 0, QStringLiteral("Country"), cboCountryID);
    addField(st, 1, 0, QStringLiteral("Street Code"), txtStreetCode);
    addField(st, 1, 1, QStringLiteral("Street ID"), txtStreetID);
    addField(st, 2, 0, QStringLiteral("Street Name"), txtStreetName, 2);
    st->addWidget(fraSingPost, 3, 0, 1, 4);

    auto *main = new QVBoxLayout(this);
    main->addWidget(tabOption);
    main->addWidget(Grid, 1);
    // All four frames sit in the same column below the grid. A hidden widget takes no room in a Qt
    // layout, so tabOption_Click changes pages just by showing one frame and hiding the other
    // three.
    for (QGroupBox *frame : {fraRoute, fraDrop, fraPostal, fraStreet})
        main->addWidget(frame);

    // The despatch stations are loaded for the chosen warehouse, so they are refilled after each
    // pick here that leaves a warehouse in the box. With the box blank the station list is left as
    // it was.
    cboWarehouse->onDropDown = [this] {
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, QString(), cboWarehouse->currentText(), QString());
        if (Has_Text(cboWarehouse->currentText()))
            Load_WhseStation(cboDespatch, cboWarehouse->currentText(), QStringLiteral("DESPATCH"));
    };
    cboVehicle->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->currentText()});
    };
    // Ties each box to the column of delivery_routes_master_get that it shows, so loading,
    // clearing and saving share one list of names. The route ID is left out because it is the key:
    // Show_Route and cmdClear handle txtRoute themselves.
    m_route.bind(cboWarehouse, QStringLiteral("Warehouse"))
        .bind(cboDespatch, QStringLiteral("despatch_grid"))
        .bind(cboVehicle, QStringLiteral("vehicle_id"))
        .bind(txtLoadUnit, QStringLiteral("load_unit"))
        .bind(txtLoadVolume, QStringLiteral("load_volume"))
        .bind(txtLoadWeight, QStringLiteral("load_weight"))
        .bind(txtNumTrip, QStringLiteral("num_trip"))
        .bind(txtNumDrop, QStringLiteral("num_drop"))
        .bind(txtRemark, QStringLiteral("Remark"));
    // A station belongs to a warehouse, so picking one while the warehouse is blank brings a
    // message that points to the warehouse box.
    connect(cboDespatch, QOverload<int>::of(&QComboBox::activated), this, [this] {
        if (cboWarehouse->currentText().trimmed().isEmpty())
            refuseAt(cboWarehouse, QStringLiteral("Please specify Warehouse"), {}, Msg::Critical);
    });
    // The postal list is read for one country, so it is loaded again once the pick has put its
    // text in the box. The country box on the streets page does the same for the street list.
    cboCountry->onDropDown = [this] {
        Select_Parameter(QStringLiteral("COUNTRY"), cboCountry);
        Load_Postal_List();
    };
    // The routes offered are those of the session's current warehouse, not of the warehouse shown
    // on the routes page.
    cboRoute->onDropDown = [this] { Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {pickers::currentWarehouse()}); };
    cboCountryID->onDropDown = [this] {
        Select_Parameter(QStringLiteral("COUNTRY"), cboCountryID);
        Load_Street_List();
    };
    // Connected only after the tabs are added, since adding the first tab to an empty bar already
    // emits currentChanged. The first page is therefore opened by Form_Load and not by this
    // signal.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(tabOrderBy, &QTabBar::currentChanged, this, [this] { Load_Drop_List(tabDataKey(tabOrderBy)); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    // Rewrites the typed drop number in its display form when the user presses Enter or leaves the
    // box. Setting the text from code does not emit editingFinished, so this cannot call itself
    // again.
    connect(txtDrop, &QLineEdit::editingFinished, this, [this] {
        txtDrop->setText(typedNumberShown(txtDrop->text()));
    });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
}

// The tab bar sends no change signal for the page it starts on, so the handler is called directly
// to show the right frame and fill the first list.
void frmRoute::Form_Load()
{
    cmdClear();
    tabOption_Click();
}

// Returning true ends the handling of the release on the label; other events go on to the base
// class, which may have filters of its own.
bool frmRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblSource && event->type() == QEvent::MouseButtonRelease) {
        lblSource_Click();
        return true;
    }
    return Screen::eventFilter(watched, event);
}

// Keeps the screen's own letters and the displayed toolbar in step. Use this rather than
// setToolbarLetters alone when the letters change while the screen is open.
void frmRoute::declareToolbar(const QString &letters)
{
    setToolbarLetters(letters);
    Set_Toolbar(formName(), windowTitle(), letters);
}

void frmRoute::tabOption_Click()
{
    // The full set is declared again on every tab change because the drops page replaces it;
    // without this, coming back from the drops would leave that page's letters in force.
    declareToolbar(QStringLiteral("CDGS"));
    // Grid_Click, cmdSave and cmdDelete go by this value, so it is set before a list is loaded for
    // the new page.
    Current_Tab = tabDataKey(tabOption);
    fraRoute->setVisible(Current_Tab == QLatin1String("ROUTE"));
    fraDrop->setVisible(Current_Tab == QLatin1String("DROP"));
    fraPostal->setVisible(Current_Tab == QLatin1String("POSTAL"));
    fraStreet->setVisible(Current_Tab == QLatin1String("STREET"));
    Grid->raise();
    if (Current_Tab == QLatin1String("ROUTE")) {
        Load_Route_List();
    } else if (Current_Tab == QLatin1String("DROP")) {
        // Drops are assigned to the route held in txtSelRoute, which is filled by a click on the
        // routes page, so without one there is nothing to assign to.
        if (txtSelRoute->text().trimmed().isEmpty()) {
            // Back on the routes (the tab change for ROUTE runs) before it is
            // said: the tab and its page agree while the box shows.
            tabOption->setCurrentIndex(0);
            Show_Message(QStringLiteral("Please select Route to define."), {}, Msg::Information);
            // Moving the tab back has already run this method for ROUTE, nested inside this call.
            // Going on from here would put the drop list into a grid that now belongs to the
            // routes page.
            return;
        }
        declareToolbar(QString(""));
        Load_Drop_List(QString());
    } else if (Current_Tab == QLatin1String("POSTAL")) {
        // The columns are set here and not in Load_Postal_List, which only replaces the rows and
        // runs again at each country pick, save and delete. The streets page follows the same
        // split, while the route and drop loaders set up their columns themselves.
        Setup_Gridbox(QStringLiteral("UTILITYMISCELPOSTALROUTE"), 1, Grid);
        Load_Postal_List();
    } else if (Current_Tab == QLatin1String("STREET")) {
        Setup_Gridbox(QStringLiteral("ROUTESTREET"), 1, Grid);
        Load_Street_List();
    }
}

// What a click does depends on the page: on routes, postal codes and streets it copies the row
// into the boxes, but on drops it changes the database at once through Assign_Drop.
void frmRoute::Grid_Click()
{
    if (Current_Tab == QLatin1String("ROUTE"))
        Show_Route();
    else if (Current_Tab == QLatin1String("DROP"))
        Assign_Drop();
    else if (Current_Tab == QLatin1String("POSTAL"))
        Show_Postal_Zone();
    else if (Current_Tab == QLatin1String("STREET"))
        Show_Street();
}

// The drops page has no branch here or in cmdDelete, because its assignments are stored by the
// grid click itself.
void frmRoute::cmdSave()
{
    if (Current_Tab == QLatin1String("ROUTE"))
        Save_Route();
    else if (Current_Tab == QLatin1String("POSTAL"))
        Save_Postal_Zone();
    else if (Current_Tab == QLatin1String("STREET"))
        Save_Street();
}

void frmRoute::cmdDelete()
{
    if (Current_Tab == QLatin1String("ROUTE"))
        Delete_Route();
    else if (Current_Tab == QLatin1String("POSTAL"))
        Delete_Postal_Zone();
    else if (Current_Tab == QLatin1String("STREET"))
        Delete_Street();
}

// Empties the route page, key box included. Show_Route also runs it when the clicked route is no
// longer found.
void frmRoute::cmdClear()
{
    txtRoute->clear();
    m_route.clear();
}

// ---- routes -----------------------------------------------------------------------

void frmRoute::Load_Route_List()
{
    Setup_Gridbox(QStringLiteral("ROUTEMAINTAIN"), 1, Grid);
    auto rows = ExecuteSQL(QStringLiteral("delivery_routes_master_get "));
    if (!rows)
        return;
    // One tab-separated line per route. The columns must keep the order of the ROUTEMAINTAIN
    // layout, and route_id must stay first because Show_Route reads the key from column 0.
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const auto *column : {u"route_id", u"Warehouse", u"despatch_grid", u"vehicle_id", u"load_unit",
                                   u"load_volume", u"load_weight", u"num_trip", u"num_drop", u"Remark"})
            cells << rows->text(r, QStringView(column));
        Grid->AddItem(cells.join(u'\t'));
    }
    // Row 0 is the heading and is fixed only when records follow it. Three routes below the
    // heading make Rows() 4 and one fixed row; with the heading alone, no row is fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// Reads the clicked route again by its ID instead of copying the grid's cells, so the boxes show
// the record as it is now and not as it was when the list was read.
void frmRoute::Show_Route()
{
    // Fewer than two rows means there is only the heading, and a current row below 1 is the
    // heading itself or no row; neither stands for a record.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Selected_Row = Highlight_Grid_Row(Selected_Row, Grid);
    const QString route = Grid->TextMatrix(Grid->Row(), 0);
    txtRoute->setText(route);
    // Carries the choice over to the drops page, where tabOption_Click tests this box and
    // Assign_Drop takes the route from it.
    txtSelRoute->setText(route);
    auto rows = ExecuteSQL(QStringLiteral("delivery_routes_master_get ") + SQL_Value(route, C));
    // A route gone since the list was read leaves nothing of the route before.
    if (!documentFound(rows, txtRoute, QString(), [this] { cmdClear(); }))
        return;
    // The lists lose what they dropped down before the record's values show.
    m_route.clear();
    m_route.load(*rows);
    // Load_Drop_List reads the deliveries of this warehouse, so it has to be the one of the route
    // just shown.
    txtSelWhse->setText(rows->text(0, u"Warehouse"));
}

// Sends the typed route ID and the bound boxes by their column names. The arguments go by
// position, so their order here must stay that of the procedure; num_drop is bound for display but
// is not among them.
void frmRoute::Save_Route()
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_routes_master_update"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(txtRoute->text(), C)
                      .arg(m_route.text(QStringLiteral("Warehouse")), C)
                      .arg(m_route.text(QStringLiteral("despatch_grid")), C)
                      .arg(m_route.text(QStringLiteral("vehicle_id")), C)
                      .arg(m_route.text(QStringLiteral("load_unit")), C)
                      .arg(m_route.text(QStringLiteral("load_volume")), C)
                      .arg(m_route.text(QStringLiteral("load_weight")), C)
                      .arg(m_route.text(QStringLiteral("num_trip")), C)
                      .arg(m_route.text(QStringLiteral("Remark")), C),
                  false);
    Load_Route_List();
}

// Deletes by the ID in the box, after a question whose default answer is No, so that a stray Enter
// does not remove a route.
void frmRoute::Delete_Route()
{
    if (txtRoute->text().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Delete selected route?")), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_routes_master_delete"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(txtRoute->text(), C),
                  true);
    Load_Route_List();
}

// ---- drops ------------------------------------------------------------------------

void frmRoute::Load_Drop_List(const QString &orderKey)
{
    Setup_Gridbox(QStringLiteral("DELIVERYWHSE"), 3, Grid);
    Procedure_Call_Text call(QStringLiteral("warehouse_delivery_get"));
    call.arg(QStringLiteral("DELIVERYWHSE"), C).arg(txtSelWhse->text(), C).arg(QString(), C);
    if (!orderKey.trimmed().isEmpty())
        call.arg(orderKey, C);
    Load_Grid(Grid, call);
}

// A click works as a switch. A delivery without a route gets the selected one, while a delivery
// that has one loses it after a question. The boxes hold nothing to be saved later: the row
// clicked and the typed drop number are all that is needed.
void frmRoute::Assign_Drop()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    const int row = Grid->Row();
    QString route = Grid->TextMatrix(row, 0);
    int drop = setup::leadingWholeNumber(Grid->TextMatrix(row, 1));
    // A typed number above zero wins over the row's own. With 3 in the drop column and 15 typed,
    // 15 is sent; with nothing above zero typed, the 3 is sent.
    const int typed = setup::leadingWholeNumber(txtDrop->text());
    if (typed > 0)
        drop = typed;
    // A filled route cell means the click takes the delivery off its route. The route then goes
    // out blank with drop -1, whatever was typed in the drop box.
    if (!route.trimmed().isEmpty()) {
        if (askBox(Translate(QStringLiteral("Clear defined route?")), Msg::YesNo | Msg::Question)
            != Msg::Yes)
            return;
        route.clear();
        drop = -1;
    } else {
        route = txtSelRoute->text();
    }
    // Columns 2 to 4 of the row are passed on as the grid shows them, so the DELIVERYWHSE layout
    // and this call have to change together.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("customer_delivery_route_update"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(Grid->TextMatrix(row, 2), C)
                      .arg(Grid->TextMatrix(row, 3), C)
                      .arg(Grid->TextMatrix(row, 4), C)
                      .arg(route, C)
                      .arg(QString::number(drop), C),
                  true);
    // Loads the list in the order chosen on tabOrderBy, so the new assignment appears in its place
    // in that order.
    Load_Drop_List(tabDataKey(tabOrderBy));
    // Emptied so that the number typed for this delivery is not given to the next one clicked as
    // well.
    txtDrop->clear();
}

// ---- postal zones -------------------------------------------------------------------

void frmRoute::Load_Postal_List()
{
    Grid->setRows(1);
    if (cboCountry->currentText().trimmed().isEmpty())
        return;
    auto rows = ExecuteSQL(QStringLiteral("post_code_delivery_zone_get ") + SQL_Value(cboCountry->currentText(), C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        Grid->AddItem(rows->text(r, u"post_code") + u'\t' + rows->text(r, u"delivery_zone"));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The rows are new, so the row number remembered from the old list no longer points at the
    // highlighted record.
    Selected_Postal_Row = 0;
}

// The boxes are emptied before the row is checked, so a click that hits no record leaves them
// blank instead of showing the previous postal code.
void frmRoute::Show_Postal_Zone()
{
    txtPostCode->clear();
    clearList(cboRoute);
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Selected_Postal_Row = Highlight_Grid_Row(Selected_Postal_Row, Grid);
    txtPostCode->setText(Grid->TextMatrix(Grid->Row(), 0));
    // Set as edit text because the list has just been emptied, so the route is not among its items
    // to be selected.
    cboRoute->setEditText(Grid->TextMatrix(Grid->Row(), 1));
}

// Stores the postal code for the country and route in the boxes, then reads the country's list
// again to show the result.
void frmRoute::Save_Postal_Zone()
{
    Run_Procedure(Procedure_Call_Text(QStringLiteral("post_code_delivery_zone_update"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(cboCountry->currentText(), C)
                      .arg(txtPostCode->text(), C)
                      .arg(cboRoute->currentText(), C),
                  true);
    Load_Postal_List();
}

void frmRoute::Delete_Postal_Zone()
{
    if (txtPostCode->text().trimmed().isEmpty())
        return;
    // A postal code is taken off its route only after the user confirms it.
    if (askBox(Translate(QStringLiteral("Delete selected postal code?")) + QStringLiteral("\n\n")
                               + txtPostCode->text(), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("post_code_delivery_zone_delete"))
                      .arg(Current_Login()->User_ID, C)
                      .arg(cboCountry->currentText(), C)
                      .arg(txtPostCode->text(), C),
                  true);
    Load_Postal_List();
}

// ---- streets ------------------------------------------------------------------------

void frmRoute::Load_Street_List()
{
    // Remembers how far the user had scrolled, since cutting the grid down to its heading loses
    // that position.
    const int top = Grid->TopRow();
    Grid->setRows(1);
    Load_Grid(Grid, QStringLiteral("tbl_street_get ") + SQL_Value(cboCountryID->currentText(), C));
    // The position is restored only if the new list still reaches it. With row 40 on top before
    // and 25 rows now, the grid stays where loading left it.
    if (top > 0 && top < Grid->Rows())
        Grid->setTopRow(top);
}

void frmRoute::Show_Street()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    Selected_Row = Highlight_Grid_Row(Selected_Row, Grid);
    const int row = Grid->Row();
    // The street's three values are taken straight from the row, with no second read, so the
    // ROUTESTREET layout must keep code, name and ID in columns 0, 1 and 2.
    txtStreetCode->setText(Grid->TextMatrix(row, 0));
    txtStreetName->setText(Grid->TextMatrix(row, 1));
    txtStreetID->setText(Grid->TextMatrix(row, 2));
}

// The list is read again only when the procedure succeeds; after a failure the grid and the boxes
// stay as they are, so the entry can be corrected. The user ID goes last here, whereas the route
// and postal procedures take it first.
void frmRoute::Save_Street()
{
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_street_name_update"))
                          .arg(cboCountryID->currentText(), C)
                          .arg(txtStreetCode->text(), C)
                          .arg(txtStreetName->text(), C)
                          .arg(txtStreetID->text(), C)
                          .arg(Current_Login()->User_ID, C),
                      true))
        Load_Street_List();
}

void frmRoute::Delete_Street()
{
    if (Selected_Row < 1) {
        titledBox(QStringLiteral("Please select from gridbox row to delete"), Msg::Information);
        return;
    }
    if (askBox(QStringLiteral("Confirm deletion of selected row?"), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // The street is named by country, code and name; its street ID is not an argument of this
    // procedure.
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("crm_street_name_delete"))
                          .arg(cboCountryID->currentText(), C)
                          .arg(txtStreetCode->text(), C)
                          .arg(txtStreetName->text(), C)
                          .arg(Current_Login()->User_ID, C),
                      true))
        Load_Street_List();
}

// ---- upload of postal reference files -------------------------------------------------

void frmRoute::lblSource_Click()
{
    const QString file = chooseOpenFile(this, QStringLiteral("Source File"));
    // Cancelling the dialog gives an empty name, and the path already in the box is then kept.
    if (!file.isEmpty())
        txtSource->setText(file);
}

// Uploads in two steps: the file is loaded for the chosen country and data type, then the matching
// procedure imports what was loaded. A blank path ends it quietly, while a missing country is
// pointed out to the user.
void frmRoute::cmdUpload_Click()
{
    if (txtSource->text().trimmed().isEmpty())
        return;
    if (cboCountryID->currentText().trimmed().isEmpty()) {
        refuseAt(cboCountryID, QStringLiteral("Please specify country to upload against"), Msg::Information);
        return;
    }
    const QString dataType = tabDataKey(tabSingPost);
    // A file that cannot be read is not imported at all: the import would
    // otherwise take whatever an earlier upload left in the workspace.
    if (!Load_Manual_Interface_File(cboCountryID->currentText(), dataType, txtSource->text())) {
        titledBox(QStringLiteral("Nothing was imported."), Msg::Critical);
        return;
    }
    // POSTCODE and STREET are tested by name and the remaining tab, BUILDING, falls to the last
    // branch. A type added to the tab bar needs its own test here, or it would run the building
    // import.
    QString procedure;
    if (dataType == QLatin1String("POSTCODE"))
        procedure = QStringLiteral("singpost_postcode_import");
    else if (dataType == QLatin1String("STREET"))
        procedure = QStringLiteral("singpost_street_import");
    else
        procedure = QStringLiteral("singpost_building_import");
    // Qt keeps override cursors on a stack, so this call needs its one restoreOverrideCursor. That
    // comes before the message box, so the box opens with the normal pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(procedure)
                                                           .arg(cboCountryID->currentText(), C)
                                                           .arg(dataType, C)
                                                           .arg(Current_Login()->User_ID, C)));
    QApplication::restoreOverrideCursor();
    // The procedure's own message is shown, with an icon that tells success from failure. When no
    // answer came back there is no message to show.
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.done(true) ? Msg::Information : Msg::Critical);
}

} // namespace wms

#include "moc_frmRoute.cpp"

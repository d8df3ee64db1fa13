/*
 * Lets the user narrow a warehouse down from zone to aisle to location, with each level's handler
 * loading the next. The first activation reads the zones and runs the zone handler, which loads
 * the aisles and runs the aisle handler, which loads the locations; stock is read only when a
 * location is clicked. Tags on the widgets carry state between the steps: the client and the
 * preset zone come in that way, and the location picked goes out that way. Warehouse, client and
 * zone must therefore be set before the dialog is first shown, because the zone list is read once.
 */
#include "inquiry/frmLocationHelp.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmLocationHelp);

namespace {
using TypeCode::C;
// Besides being shown, this text goes to the procedures as the zone argument when its row is
// chosen, so rewording it changes what they receive.
const QString AllZones = QStringLiteral("All Zones");
} // namespace

frmLocationHelp::frmLocationHelp(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmLocationHelp"));
    setWindowTitle(QStringLiteral("Location Query"));
    setLogsAccess(true);

    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    makeReadOnly(txtWarehouse);
    grdZone = makeNamed<FlexGrid>(this, QStringLiteral("grdZone"));
    grdAisle = makeNamed<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdLocation = makeNamed<FlexGrid>(this, QStringLiteral("grdLocation"));
    grdItem = makeNamed<FlexGrid>(this, QStringLiteral("grdItem"));
    cmdSelect = makeButton(this, QStringLiteral("cmdSelect"), QStringLiteral("Select"));

    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Warehouse"), txtWarehouse);
    auto *lists = new QHBoxLayout;
    lists->addWidget(grdZone, 1);
    lists->addWidget(grdAisle, 1);
    lists->addWidget(grdLocation, 3);
    auto *stock = new QVBoxLayout;
    stock->addWidget(makeLabel(this, QStringLiteral("Stock in Location"), QStringLiteral("lblItem")));
    stock->addWidget(grdItem, 1);
    lists->addLayout(stock, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    auto *top = new QVBoxLayout(this);
    top->addLayout(keys);
    top->addLayout(lists, 1);
    top->addLayout(buttons);
    resize(900, 480);

    m_keys.bind(txtWarehouse, QStringLiteral("warehouse"));
    connect(grdZone, &FlexGrid::cellClicked, this, [this] { grdZone_Click(); });
    connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    connect(grdLocation, &FlexGrid::cellClicked, this, [this] { grdLocation_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
}

// A key left out leaves its tag as it was. The client and the preset zone have no box to bind, so
// they are kept in tags, where Load_Zones reads them.
void frmLocationHelp::takeValues(const DialogValues &values)
{
    if (values.contains(QStringLiteral("client")))
        setTag(txtWarehouse, values.value(QStringLiteral("client")));
    if (values.contains(QStringLiteral("zone")))
        setTag(grdZone, values.value(QStringLiteral("zone")));
}

// A click alone already fills "location", so a dialog closed without Select can return a location
// along with "N"; the opener has to look at "selected" first.
DialogValues frmLocationHelp::givenValues() const
{
    return {{QStringLiteral("selected"), Tag(cmdSelect)}, {QStringLiteral("location"), Tag(grdLocation)}};
}

void frmLocationHelp::Form_Load()
{
    Setup_Gridbox(QStringLiteral("LOCSTKHELPZONE"), 0, grdZone);
    Setup_Gridbox(QStringLiteral("LOCSTKHELPLOC"), 0, grdLocation);
    Setup_Gridbox(QStringLiteral("LOCSTKHELP"), 0, grdItem);
    setTag(cmdSelect, QStringLiteral("N"));
}

// The lists load when the picker first shows; later activations (after a
// message box) keep what the user has chosen.
void frmLocationHelp::Form_Activate()
{
    if (m_shown)
        return;
    // Set before loading, so that an activation arriving while the lists load does not start a
    // second load.
    m_shown = true;
    Load_Zones();
    grdZone_Click();
}

QString frmLocationHelp::warehouse() const
{
    return txtWarehouse->text();
}

QString frmLocationHelp::zone() const
{
    return grdZone->Rows() > 1 ? grdZone->TextMatrix(grdZone->Row(), 0) : QString();
}

void frmLocationHelp::Load_Zones()
{
    grdZone->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("zone_client_warehouse_get"))
                                     .arg(Tag(txtWarehouse), C)
                                     .arg(warehouse(), C));
    if (!rows || rows->rowCount() == 0) {
        grdZone->setFixedRows(0);
        return;
    }
    // Starts at the first zone and moves to the one asked for. With zones A, B and C and a tag of
    // "b", adding B brings the row count to 3, so preset becomes 2.
    int preset = 1;
    for (int r = 0; r < rows->rowCount(); ++r) {
        grdZone->AddItem(rows->text(r, u"Zone"));
        if (rows->text(r, u"Zone").compare(Tag(grdZone).trimmed(), Qt::CaseInsensitive) == 0)
            preset = grdZone->Rows() - 1;
    }
    grdZone->AddItem(AllZones);
    grdZone->setFixedRows(1);
    grdZone->setRow(preset);
}

// A client without zones in the warehouse leaves every list empty, without
// an error box: there is nothing to choose.
void frmLocationHelp::grdZone_Click()
{
    grdItem->setRows(1);
    if (!letEventsRun(this))
        return;
    if (grdZone->Rows() < 2)
        return;
    m_zoneRow = Highlight_Grid_Row(m_zoneRow, grdZone);
    Load_Aisles();
    // Load_Aisles has made the first aisle current, so running the click handler loads its
    // locations as if the user had clicked it.
    grdAisle_Click();
}

void frmLocationHelp::Load_Aisles()
{
    Setup_Gridbox(QStringLiteral("LOCATIONSAISLE"), 0, grdAisle);
    // The remembered row belongs to the old list: row 12 of a long list may not exist in the next
    // zone's list of three.
    m_aisleRow = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_aisle"))
                                     .arg(warehouse(), C)
                                     .arg(QString(), C)
                                     .arg(zone(), C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        grdAisle->AddItem(rows->text(r, u"Aisle"));
    if (grdAisle->Rows() > 1) {
        grdAisle->setFixedRows(1);
        grdAisle->setRow(1);
    }
}

void frmLocationHelp::grdAisle_Click()
{
    if (grdAisle->Rows() < 2)
        return;
    m_aisleRow = Highlight_Grid_Row(m_aisleRow, grdAisle);
    Load_Locations(grdAisle->TextMatrix(grdAisle->Row(), 0));
}

// A location of the aisle or zone left behind is no longer picked, and its
// stock no longer shown.
void frmLocationHelp::Load_Locations(const QString &aisle)
{
    grdLocation->setRows(1);
    m_locationRow = 0;
    setTag(grdLocation, QString());
    grdItem->setRows(1);
    Load_Grid(grdLocation, Procedure_Call_Text(QStringLiteral("get_whse_location_status"))
                               .arg(warehouse(), C)
                               .arg(zone(), C)
                               .arg(aisle, C)
                               .arg(QStringLiteral("LOCSTKHELPLOC"), C));
    if (grdLocation->Rows() > 1) {
        Colour_Grid_Percentage(grdLocation, 1);
        Colour_Grid_Percentage(grdLocation, 2);
    }
}

void frmLocationHelp::grdLocation_Click()
{
    if (grdLocation->Rows() < 2)
        return;
    m_locationRow = Highlight_Grid_Row(m_locationRow, grdLocation);
    const QString location = grdLocation->TextMatrix(grdLocation->Row(), 0);
    // The pick is stored before the stock is read, so Select works for a location that is empty or
    // whose stock could not be read.
    setTag(grdLocation, location);
    Load_Location_Stock(location);
}

void frmLocationHelp::Load_Location_Stock(const QString &location)
{
    grdItem->setRows(1);
    WaitCursor wait;
    // This call is put together by hand: the three values are positional, and SQL_Value turns each
    // into a literal before it joins the text.
    const auto rows = ExecuteSQL(QStringLiteral("exec rpt_location_status_attribute ") + SQL_Value(warehouse(), C)
                                 + u',' + SQL_Value(location, C) + u',' + SQL_Value(QStringLiteral("ALL"), C));
    if (!rows || rows->rowCount() == 0)
        return;
    QString format = Program().Numeric_Format;
    // Tabs split the text into cells, so the order of the four values has to match the columns of
    // the LOCSTKHELP layout.
    for (int r = 0; r < rows->rowCount(); ++r)
        grdItem->AddItem(rows->text(r, u"Client") + u'\t' + rows->text(r, u"Item_No") + u'\t'
                         + Format_Number(rows->value(r, u"qty_avail"), format) + u'\t' + rows->text(r, u"Grade"));
    grdItem->setFixedRows(1);
}

// Select hands back the location clicked; without one there is nothing to
// hand back, and the opener's location must not be emptied.
void frmLocationHelp::cmdSelect_Click()
{
    if (Tag(grdLocation).trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select Location from grid"), QString(), Msg::Information);
        return;
    }
    // accept() ends the dialog and signals the opener, so the answer has to be in the tag before
    // it runs.
    setTag(cmdSelect, QStringLiteral("Y"));
    accept();
}

} // namespace wms

#include "moc_frmLocationHelp.cpp"

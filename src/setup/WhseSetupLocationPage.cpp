// The LOC_MAINT and LOC_LITE pages: the attributes of existing locations,
// in full for an aisle, and a reduced set for every location of the warehouse.
#include "setup/frmWhseSetup.h"

#include "setup/LayoutRules.h"
#include "setup/LocationChanges.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

void enableSave(bool enabled)
{
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), enabled);
}

bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace

// ---- LOC_MAINT ----------------------------------------------------------------

WhseSetupLocationPage::WhseSetupLocationPage(frmWhseSetup *form)
    : QObject(form)
    , m_form(form)
{
    fraLocMaint = makeNamed<QGroupBox>(form, "fraLocMaint");
    fraLocMaint->setTitle(QStringLiteral("Locations Maintenance"));
    grdAisle = makeNamed<FlexGrid>(fraLocMaint, "grdAisle");
    grdAisle->setMaximumWidth(160);

    auto *options = new QGroupBox(QStringLiteral("Select Options"), fraLocMaint);
    txtAisle = makeLineEdit(options, "txtAisle");
    makeReadOnly(txtAisle);
    cboLocZone = makeCombo(options, "cboLocZone", false);
    cboLocStorage = makeCombo(options, "cboLocStorage", false);
    auto *opt = new QGridLayout(options);
    addField(opt, 0, 0, QStringLiteral("Aisle"), txtAisle);
    addField(opt, 1, 0, QStringLiteral("Zone"), cboLocZone);
    addField(opt, 2, 0, QStringLiteral("Storage Type"), cboLocStorage);

    txtLocation = makeLineEdit(fraLocMaint, "txtLocation");
    makeReadOnly(txtLocation);
    txtCheckDigit = makeLineEdit(fraLocMaint, "txtCheckDigit");
    txtLocPHeight = makeLineEdit(fraLocMaint, "txtLocPHeight");
    txtLocPWidth = makeLineEdit(fraLocMaint, "txtLocPWidth");
    txtLocPDepth = makeLineEdit(fraLocMaint, "txtLocPDepth");
    txtLocPVolume = makeLineEdit(fraLocMaint, "txtLocPVolume");
    txtLocUHeight = makeLineEdit(fraLocMaint, "txtLocUHeight");
    txtLocUWidth = makeLineEdit(fraLocMaint, "txtLocUWidth");
    txtLocUDepth = makeLineEdit(fraLocMaint, "txtLocUDepth");
    txtLocUVolume = makeLineEdit(fraLocMaint, "txtLocUVolume");
    makeReadOnly(txtLocPVolume);
    txtLocWeight = makeLineEdit(fraLocMaint, "txtLocWeight");
    txtLocMaxPallet = makeLineEdit(fraLocMaint, "txtLocMaxPallet");
    txtLocMaxSKU = makeLineEdit(fraLocMaint, "txtLocMaxSKU");
    cboLocStatus = makeCombo(fraLocMaint, "cboLocStatus", false);
    chkLocBonded = makeNamed<QCheckBox>(fraLocMaint, "chkLocBonded");
    chkLocBonded->setText(QStringLiteral("Bonded"));
    cmdSelectAll = makeNamed<QPushButton>(fraLocMaint, "cmdSelectAll");
    cmdSelectAll->setText(QStringLiteral("Select All"));
    cmdSelectNone = makeNamed<QPushButton>(fraLocMaint, "cmdSelectNone");
    cmdSelectNone->setText(QStringLiteral("Select None"));
    cmdFilter = makeNamed<QPushButton>(fraLocMaint, "cmdFilter");
    cmdFilter->setText(QStringLiteral("Filter"));
    cmdUpdateSelected = makeNamed<QPushButton>(fraLocMaint, "cmdUpdateSelected");
    cmdUpdateSelected->setText(QStringLiteral("Selected Grid Rows Update"));
    cmdUpdateCurrent = makeNamed<QPushButton>(fraLocMaint, "cmdUpdateCurrent");
    cmdUpdateCurrent->setText(QStringLiteral("Current Grid Row Update"));

    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Location"), txtLocation);
    addField(fields, 0, 1, QStringLiteral("Chk Digit"), txtCheckDigit);
    const QStringList titles = {QStringLiteral("Height (mm)"), QStringLiteral("Width (mm)"), QStringLiteral("Depth (mm)"),
                                QStringLiteral("Volume (M3)")};
    for (int i = 0; i < titles.size(); ++i)
        fields->addWidget(new QLabel(titles[i], fraLocMaint), 1, i + 1);
    fields->addWidget(new QLabel(QStringLiteral("Physical"), fraLocMaint), 2, 0);
    fields->addWidget(txtLocPHeight, 2, 1);
    fields->addWidget(txtLocPWidth, 2, 2);
    fields->addWidget(txtLocPDepth, 2, 3);
    fields->addWidget(txtLocPVolume, 2, 4);
    fields->addWidget(new QLabel(QStringLiteral("Usable"), fraLocMaint), 3, 0);
    fields->addWidget(txtLocUHeight, 3, 1);
    fields->addWidget(txtLocUWidth, 3, 2);
    fields->addWidget(txtLocUDepth, 3, 3);
    fields->addWidget(txtLocUVolume, 3, 4);
    addField(fields, 4, 0, QStringLiteral("Weight (kg)"), txtLocWeight);
    addField(fields, 4, 1, QStringLiteral("Maximum Pallets"), txtLocMaxPallet);
    addField(fields, 5, 0, QStringLiteral("Maximum SKUs"), txtLocMaxSKU);
    addField(fields, 5, 1, QStringLiteral("Status"), cboLocStatus);
    fields->addWidget(chkLocBonded, 6, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSelectAll, cmdSelectNone, cmdFilter, cmdUpdateSelected, cmdUpdateCurrent})
        buttons->addWidget(b);

    auto *right = new QVBoxLayout;
    right->addWidget(options);
    right->addLayout(fields);
    right->addLayout(buttons);
    auto *main = new QHBoxLayout(fraLocMaint);
    main->addWidget(grdAisle);
    main->addLayout(right, 1);

    m_fields.bind(txtCheckDigit, QStringLiteral("checkdigit"))
        .bind(txtLocPHeight, QStringLiteral("phy_height"))
        .bind(txtLocPWidth, QStringLiteral("phy_width"))
        .bind(txtLocPDepth, QStringLiteral("phy_depth"))
        .bind(txtLocUHeight, QStringLiteral("Height"))
        .bind(txtLocUWidth, QStringLiteral("Width"))
        .bind(txtLocUDepth, QStringLiteral("Depth"))
        .bind(txtLocUVolume, QStringLiteral("Volume"))
        .bind(txtLocWeight, QStringLiteral("weight"))
        .bind(txtLocMaxPallet, QStringLiteral("pallet_unit"))
        .bind(txtLocMaxSKU, QStringLiteral("multi_sku"));
    connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    connect(cmdUpdateCurrent, &QPushButton::clicked, this, [this] { cmdUpdateCurrent_Click(); });
    connect(cmdUpdateSelected, &QPushButton::clicked, this, [this] { cmdUpdateSelected_Click(); });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] {
        Mark_All_Rows(true);
        enableSave(true);
    });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] {
        Mark_All_Rows(false);
        enableSave(false);
    });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
}

void WhseSetupLocationPage::setUpPage()
{
    Setup_Gridbox(QStringLiteral("LOCATIONS"), 3, m_form->Grid);
    Setup_Gridbox(QStringLiteral("LOCATIONSAISLE"), 0, grdAisle);
    Load_Aisle_List();
    Load_Zone_Combo(cboLocZone, m_form->warehouse(), false);
    Load_Parameter_Combo(cboLocStorage, QStringLiteral("STORAGE"), true);
    Load_Parameter_Combo(cboLocStatus, QStringLiteral("WZL_STATUS"), true);
    cboLocStatus->setCurrentIndex(cboLocStatus->count() > 0 ? 0 : -1);
}

void WhseSetupLocationPage::Load_Aisle_List()
{
    // An aisle belongs to its warehouse: another warehouse starts without one.
    if (m_form->warehouse() != m_aisleWarehouse) {
        txtAisle->clear();
        m_aisleWarehouse = m_form->warehouse();
    }
    grdAisle->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("get_aisle ") + SQL_Value(m_form->warehouse(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        grdAisle->AddItem(rows->text(r, u"Aisle"));
    grdAisle->setFixedRows(grdAisle->Rows() > 1 ? 1 : 0);
    m_lastAisleRow = 0;
}

void WhseSetupLocationPage::grdAisle_Click()
{
    if (grdAisle->Rows() < 2 || grdAisle->Row() < 1)
        return;
    MainFrame *frame = mainFrame();
    if (frame)
        frame->setFrameEnabled(false);
    m_lastAisleRow = Highlight_Grid_Row(m_lastAisleRow, grdAisle);
    txtAisle->setText(grdAisle->TextMatrix(grdAisle->Row(), 0));
    cboLocZone->setCurrentIndex(-1);
    cboLocStorage->setCurrentIndex(-1);
    Load_Location_List();
    if (frame)
        frame->setFrameEnabled(true);
}

void WhseSetupLocationPage::Load_Location_List()
{
    if (txtAisle->text().trimmed().isEmpty())
        return;
    Load_Grid(m_form->Grid, QStringLiteral("exec get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONS"), C)
                                + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                                + SQL_Value(txtAisle->text(), C) + QStringLiteral(", ")
                                + SQL_Value(cboLocZone->currentText(), C));
}

void WhseSetupLocationPage::Load_Location_Record()
{
    if (m_form->Grid->Rows() < 2)
        return;
    auto rows = ExecuteSQL(QStringLiteral("exec get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONS"), C)
                           + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(txtAisle->text(), C) + QStringLiteral(", ") + SQL_Value(cboLocZone->currentText(), C)
                           + QStringLiteral(", ") + SQL_Value(cboLocStorage->currentText(), C) + QStringLiteral(", ")
                           + SQL_Value(txtLocation->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    const ResultSet &r = *rows;
    m_fields.load(r);
    chkLocBonded->setChecked(r.text(0, u"Bonded").trimmed() == QLatin1String("Y"));
    Find_In_List(r.text(0, u"Status"), cboLocStatus);
    Find_In_List(r.text(0, u"Zone"), cboLocZone);
    Find_In_List(r.text(0, u"storage"), cboLocStorage);
    const double volume = To_Double(txtLocPHeight->text()) / 1000.0 * To_Double(txtLocPDepth->text()) / 1000.0
                          * To_Double(txtLocPWidth->text()) / 1000.0;
    txtLocPVolume->setText(Format_Number(volume, QStringLiteral("#0.000")));
}

bool WhseSetupLocationPage::Validate_Location_Fields()
{
    auto fail = [](const QString &text, QWidget *focus) {
        Messages().showBox(Msg::Critical, Program().App_Title, text);
        if (focus)
            Set_Focus_Safe(focus);
        return false;
    };
    if (!numberBoxesValid({txtLocPHeight, txtLocPWidth, txtLocPDepth, txtLocUHeight, txtLocUWidth, txtLocUDepth,
                                  txtLocUVolume, txtLocWeight, txtLocMaxPallet, txtLocMaxSKU}))
        return false;
    if (cboLocZone->currentText().isEmpty())
        return fail(QStringLiteral("Error! Zone must be specified."), cboLocZone);
    if (Find_In_List_Trimmed(cboLocZone->currentText(), cboLocZone, false) < 0)
        return fail(QStringLiteral("Error! Invalid Zone."), cboLocZone);
    if (cboLocStorage->currentText().isEmpty())
        return fail(QStringLiteral("Error! Storage Type must be specified."), cboLocStorage);
    if (Find_In_List_Trimmed(cboLocStorage->currentText(), cboLocStorage, false) < 0)
        return fail(QStringLiteral("Error! Invalid Storage Type."), cboLocStorage);
    if (To_Double(txtLocUHeight->text()) > To_Double(txtLocPHeight->text())
        || To_Double(txtLocUWidth->text()) > To_Double(txtLocPWidth->text())
        || To_Double(txtLocUDepth->text()) > To_Double(txtLocPDepth->text()))
        return fail(QStringLiteral("Physical Dimension cannot be smaller than Usable Dimension"), nullptr);
    return true;
}

void WhseSetupLocationPage::Copy_Location_Fields(int row)
{
    FlexGrid *g = m_form->Grid;
    g->setTextMatrix(row, ColPhyHeight, txtLocPHeight->text());
    g->setTextMatrix(row, ColPhyWidth, txtLocPWidth->text());
    g->setTextMatrix(row, ColPhyDepth, txtLocPDepth->text());
    g->setTextMatrix(row, ColHeight, txtLocUHeight->text());
    g->setTextMatrix(row, ColWidth, txtLocUWidth->text());
    g->setTextMatrix(row, ColDepth, txtLocUDepth->text());
    g->setTextMatrix(row, ColVolume, txtLocUVolume->text());
    g->setTextMatrix(row, ColWeight, txtLocWeight->text());
    g->setTextMatrix(row, ColZone, cboLocZone->currentText());
    g->setTextMatrix(row, ColStorage, cboLocStorage->currentText());
    g->setTextMatrix(row, ColPallets, txtLocMaxPallet->text());
    g->setTextMatrix(row, ColSkus, txtLocMaxSKU->text());
    g->setTextMatrix(row, ColStatus, cboLocStatus->currentText());
    g->setTextMatrix(row, ColBonded, To_Yes_No(chkLocBonded->isChecked()));
}

void WhseSetupLocationPage::cmdUpdateCurrent_Click()
{
    FlexGrid *g = m_form->Grid;
    if (g->Row() < 1 || g->Row() >= g->Rows() || !Validate_Location_Fields())
        return;
    const int row = g->Row();
    g->setTextMatrix(row, ColFlag, QStringLiteral("Y"));
    g->setTextMatrix(row, ColCheckDigit, txtCheckDigit->text());
    Copy_Location_Fields(row);
    enableSave(true);
}

void WhseSetupLocationPage::cmdUpdateSelected_Click()
{
    FlexGrid *g = m_form->Grid;
    if (g->Rows() < 2 || !Validate_Location_Fields())
        return;
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, ColFlag) == QLatin1String("Y"))
            Copy_Location_Fields(r);
    enableSave(true);
}

void WhseSetupLocationPage::Mark_All_Rows(bool selected)
{
    FlexGrid *g = m_form->Grid;
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, ColFlag, selected ? QStringLiteral("Y") : QStringLiteral("N"));
}

void WhseSetupLocationPage::cmdFilter_Click()
{
    FlexGrid *g = m_form->Grid;
    if (g->Rows() < 3)
        return;
    int kept = 1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, ColFlag) != QLatin1String("Y"))
            continue;
        if (kept != r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(kept, c, g->TextMatrix(r, c));
        ++kept;
    }
    g->setRows(kept);
}

void WhseSetupLocationPage::Redefine_Locations()
{
    const LocationSaveOutcome saved = Save_Ticked_Locations(m_form->Grid);
    if (saved.ticked == 0) {
        Show_Message(QStringLiteral("No location is ticked: nothing was saved."), {}, Msg::Exclamation);
    } else if (!saved.answered) {
        // No answer counts as a failure: the call changes all or none, and none is what the user is told.
        Show_Message(QStringLiteral("Location modifications were not saved."),
                     QStringLiteral("The database gave no answer. None of the %1 ticked location(s) was saved.")
                         .arg(saved.ticked),
                     Msg::Critical);
    } else if (!saved.refusals.isEmpty()) {
        Show_Message(saved.refusals.join(u'\r') + u'\r',
                     QStringLiteral("Nothing was saved: none of the %1 ticked location(s) was changed.").arg(saved.ticked),
                     Msg::Critical);
    } else {
        Show_Message(QStringLiteral("Location modifications have been saved in the database."), {}, Msg::Information);
    }
}

void WhseSetupLocationPage::Delete_Locations()
{
    if (Messages().showBox(Msg::YesNo | Msg::DefaultButton2, Program().App_Title,
                           QStringLiteral("Confirm deletion of selected locations?"))
        != Msg::Yes)
        return;
    FlexGrid *g = m_form->Grid;
    QString errors;
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (g->TextMatrix(r, ColFlag) != QLatin1String("Y"))
            continue;
        auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_location"))
                                   .arg(g->TextMatrix(r, ColWarehouse), C)
                                   .arg(g->TextMatrix(r, ColLocation), C)
                                   .arg(Current_Login()->User_ID, C));
        if (rows && rows->rowCount() > 0 && rows->text(0, u"SQLstatus").toInt() < 0)
            errors += rows->text(0, u"sqlmsg") + u'\r';
    }
    if (!errors.trimmed().isEmpty())
        Show_Message(errors, {}, Msg::Critical);
    else
        Show_Message(QStringLiteral("Selected Locations deleted."), {}, Msg::Information);
}

void WhseSetupLocationPage::Clear_Location_Fields()
{
    txtLocation->clear();
    m_fields.clear();
    txtLocPVolume->clear();
    chkLocBonded->setChecked(false);
    cboLocStatus->setCurrentIndex(-1);
    cboLocZone->setCurrentIndex(-1);
    cboLocStorage->setCurrentIndex(-1);
}

// ---- LOC_LITE -------------------------------------------------------------------

WhseSetupLitePage::WhseSetupLitePage(frmWhseSetup *form)
    : QObject(form)
    , m_form(form)
{
    fraLite = makeNamed<QGroupBox>(form, "fraLite");
    txtLiteLocation = makeLineEdit(fraLite, "txtLiteLocation");
    makeReadOnly(txtLiteLocation);
    txtLiteHeight = makeLineEdit(fraLite, "txtLiteHeight");
    txtLiteWidth = makeLineEdit(fraLite, "txtLiteWidth");
    txtLiteDepth = makeLineEdit(fraLite, "txtLiteDepth");
    txtLiteVolume = makeLineEdit(fraLite, "txtLiteVolume");
    txtLiteWeight = makeLineEdit(fraLite, "txtLiteWeight");
    cboLiteZone = makeCombo(fraLite, "cboLiteZone", false);
    cboLiteStatus = makeCombo(fraLite, "cboLiteStatus", false);
    auto *grid = new QGridLayout(fraLite);
    addField(grid, 0, 0, QStringLiteral("Location"), txtLiteLocation);
    addField(grid, 1, 0, QStringLiteral("Height (mm)"), txtLiteHeight);
    addField(grid, 1, 1, QStringLiteral("Width (mm)"), txtLiteWidth);
    addField(grid, 1, 2, QStringLiteral("Depth (mm)"), txtLiteDepth);
    addField(grid, 2, 0, QStringLiteral("Volume (M3)"), txtLiteVolume);
    addField(grid, 2, 1, QStringLiteral("Weight (kg)"), txtLiteWeight);
    addField(grid, 3, 0, QStringLiteral("Zone"), cboLiteZone);
    addField(grid, 3, 1, QStringLiteral("Status"), cboLiteStatus);

    for (QLineEdit *box : {txtLiteHeight, txtLiteWidth, txtLiteDepth})
        connect(box, &QLineEdit::textChanged, this, [this, box] { dimensionChanged(box); });
    connect(txtLiteWeight, &QLineEdit::textChanged, this, [this] { weightChanged(); });
}

void WhseSetupLitePage::setUpPage()
{
    Setup_Gridbox(QStringLiteral("LOCATIONLITE"), 0, m_form->Grid);
    Load_Zone_Combo(cboLiteZone, m_form->warehouse(), false);
    Load_Parameter_Combo(cboLiteStatus, QStringLiteral("WZL_STATUS"), true);
    if (cboLiteStatus->count() > 0)
        cboLiteStatus->setCurrentIndex(0);
}

double WhseSetupLitePage::Volume(double width, double depth, double height)
{
    // Rounded to the decimals of the configured number format, as shown.
    const QString shown = Format_Number(width * depth * height / 1000000000.0, Program().Numeric_Format);
    return To_Double(shown);
}

void WhseSetupLitePage::dimensionChanged(QLineEdit *box)
{
    if (!box->text().trimmed().isEmpty() && !isNumeric(box->text())) {
        box->clear();
        return; // clearing runs this handler again
    }
    const double v = Volume(To_Double(txtLiteWidth->text()), To_Double(txtLiteDepth->text()), To_Double(txtLiteHeight->text()));
    txtLiteVolume->setText(QString::number(v, 'g', 15));
}

void WhseSetupLitePage::weightChanged()
{
    if (!txtLiteWeight->text().trimmed().isEmpty() && !isNumeric(txtLiteWeight->text())) {
        txtLiteWeight->clear();
        return;
    }
    if (To_Double(txtLiteWeight->text()) > 500000)
        Messages().showBox(Msg::Critical, Program().App_Title, QStringLiteral("Maximum Load allowed is 500,000 Kg"));
}

void WhseSetupLitePage::Load_Lite_List()
{
    m_form->Grid->setRows(1);
    m_form->cmdClear();
    processPendingEvents();
    Load_Grid(m_form->Grid, QStringLiteral("get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONLITE"), C)
                                + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C));
}

void WhseSetupLitePage::Load_Lite_Record()
{
    FlexGrid *g = m_form->Grid;
    if (g->Rows() < 2)
        return;
    m_keptRow = g->Row();
    auto rows = ExecuteSQL(QStringList{QStringLiteral("get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONLITE"), C),
                                       SQL_Value(m_form->warehouse(), C), SQL_Value(QString(), C),
                                       SQL_Value(QString(), C), SQL_Value(QString(), C),
                                       SQL_Value(txtLiteLocation->text(), C)}
                               .join(QStringLiteral(", ")));
    if (!rows || rows->rowCount() == 0)
        return;
    const ResultSet &r = *rows;
    txtLiteHeight->setText(r.text(0, u"Height"));
    txtLiteWidth->setText(r.text(0, u"Width"));
    txtLiteDepth->setText(r.text(0, u"Depth"));
    txtLiteVolume->setText(r.text(0, u"Volume"));
    txtLiteWeight->setText(r.text(0, u"weight"));
    Find_In_List(r.text(0, u"Zone"), cboLiteZone);
    Find_In_List(r.text(0, u"Status"), cboLiteStatus);
    m_checkDigit = r.text(0, u"checkdigit");
    m_phyHeight = r.text(0, u"phy_height");
    m_phyWidth = r.text(0, u"phy_width");
    m_phyDepth = r.text(0, u"phy_depth");
    m_palletUnit = r.text(0, u"pallet_unit");
    m_multiSku = r.text(0, u"multi_sku");
    m_bonded = r.text(0, u"Bonded");
    m_storage = r.text(0, u"storage");
}

void WhseSetupLitePage::Redefine_Lite_Location()
{
    // The attributes this page does not show go back as the location held
    // them; the fixed values stand only for a location read without them.
    const bool read = !m_storage.isEmpty();
    if (!numberBoxesValid({txtLiteHeight, txtLiteWidth, txtLiteDepth, txtLiteWeight}))
        return;
    const QString call = QStringLiteral("exec redefine_locations ")
                         + QStringList{SQL_Value(m_form->warehouse(), C),
                                       SQL_Value(txtLiteLocation->text(), C),
                                       SQL_Value(read ? m_checkDigit : QStringLiteral("0"), C),
                                       SQL_Value(read ? m_phyHeight : txtLiteHeight->text(), N),
                                       SQL_Value(read ? m_phyWidth : txtLiteWidth->text(), N),
                                       SQL_Value(read ? m_phyDepth : txtLiteDepth->text(), N),
                                       SQL_Value(txtLiteHeight->text(), N),
                                       SQL_Value(txtLiteWidth->text(), N),
                                       SQL_Value(txtLiteDepth->text(), N),
                                       SQL_Value(txtLiteWeight->text(), N),
                                       SQL_Value(read ? m_palletUnit : QStringLiteral("5"), N),
                                       SQL_Value(read ? m_multiSku : QStringLiteral("0"), N),
                                       SQL_Value(read ? m_bonded : QStringLiteral("N"), C),
                                       SQL_Value(cboLiteZone->currentText(), C),
                                       SQL_Value(read ? m_storage : QStringLiteral("RACKS"), C),
                                       SQL_Value(cboLiteStatus->currentText(), C),
                                       SQL_Value(Current_Login()->User_ID, C)}
                               .join(QStringLiteral(", "));
    auto rows = ExecuteSQL(call);
    if (!rows || rows->rowCount() == 0)
        return;
    if (rows->text(0, u"SQLstatus").toInt() < 0) {
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"), Msg::Critical);
        return;
    }
    m_form->cmdClear();
}

void WhseSetupLitePage::Delete_Lite_Location()
{
    if (!Has_Text(txtLiteLocation->text()))
        return;
    // A location is removed only after the user confirms it.
    if (Messages().showBox(Msg::YesNo | Msg::Question | Msg::DefaultButton2, Program().App_Title,
                           Translate(QStringLiteral("Delete selected location?")) + QStringLiteral("\n\n")
                               + txtLiteLocation->text())
        != Msg::Yes)
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_location"))
                               .arg(m_form->warehouse(), C)
                               .arg(txtLiteLocation->text(), C)
                               .arg(Current_Login()->User_ID, C));
    if (rows && rows->rowCount() > 0)
        Show_Message(rows->text(0, u"sqlmsg"), rows->text(0, u"sqlmsg2"),
                     rows->text(0, u"SQLstatus").toInt() < 0 ? Msg::Critical : Msg::Information);
    FlexGrid *g = m_form->Grid;
    if (m_keptRow >= 1 && m_keptRow < g->Rows()) {
        g->setFixedRows(0);
        g->RemoveItem(m_keptRow);
        g->setFixedRows(g->Rows() > 1 ? 1 : 0);
    }
}

void WhseSetupLitePage::Clear_Lite_Fields()
{
    txtLiteLocation->clear();
    m_keptRow = 0;
    for (QLineEdit *box : {txtLiteHeight, txtLiteWidth, txtLiteDepth, txtLiteVolume, txtLiteWeight})
        box->clear();
    m_checkDigit.clear();
    m_phyHeight.clear();
    m_phyWidth.clear();
    m_phyDepth.clear();
    m_palletUnit.clear();
    m_multiSku.clear();
    m_bonded.clear();
    m_storage.clear();
}

} // namespace wms

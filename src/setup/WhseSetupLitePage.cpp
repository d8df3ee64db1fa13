// The LOC_LITE page: a reduced set of attributes for every location of the
// warehouse.
#include "setup/WhseSetupLitePage.h"

#include "setup/frmWhseSetup.h"

#include "setup/LayoutRules.h"
#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/FieldCaption.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The trimmed text must parse in full as a double: " 12.5 " passes, while "1.2.3", "-" and an
// empty text do not. The callers test for an empty box themselves first, because they let an empty
// box through.
bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}
} // namespace

// The lambdas given to m_shown read txtLiteLocation, which the body assigns further down, so they
// must not run before the box exists. The existence check and the load both go through liteRead(),
// so they ask the database the same question.
WhseSetupLitePage::WhseSetupLitePage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("LOC_LITE"))
    , m_shown(QStringLiteral("Location"), [this] { return recordKeyOf({m_form->warehouse(), txtLiteLocation->text()}); },
              [this] { return anyRow(liteRead()); }, [this] { loadTypedLocation(); })
{
    fraLite = makeNamed<QGroupBox>(form, "fraLite");
    txtLiteLocation = makeLineEdit(fraLite, "txtLiteLocation");
    makeReadOnly(txtLiteLocation);
    txtLiteHeight = makeLineEdit(fraLite, "txtLiteHeight");
    takeNumbersOnly(txtLiteHeight);
    txtLiteWidth = makeLineEdit(fraLite, "txtLiteWidth");
    takeNumbersOnly(txtLiteWidth);
    txtLiteDepth = makeLineEdit(fraLite, "txtLiteDepth");
    takeNumbersOnly(txtLiteDepth);
    txtLiteVolume = makeLineEdit(fraLite, "txtLiteVolume");
    txtLiteWeight = makeLineEdit(fraLite, "txtLiteWeight");
    takeNumbersOnly(txtLiteWeight);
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

    // textChanged also fires when code changes a box, so loading or clearing a record works the
    // volume out again just as typing does.
    for (QLineEdit *box : {txtLiteHeight, txtLiteWidth, txtLiteDepth}) {
        connect(box, &QLineEdit::textChanged, this, [this] { dimensionChanged(); });
        // Left holding no number ("1.2.3", "-"): said and kept for correcting.
        connect(box, &QLineEdit::editingFinished, this,
                [box] { sayBadFigureAndKeepIt(box, fieldCaption(box) + QStringLiteral(" must be a number.")); });
    }
    // A stored weight over the limit raises the warning on loading as well, since setting the text
    // from code fires textChanged too.
    connect(txtLiteWeight, &QLineEdit::textChanged, this, [this] { weightChanged(); });
    connect(txtLiteWeight, &QLineEdit::editingFinished, this, [this] {
        sayBadFigureAndKeepIt(txtLiteWeight, fieldCaption(txtLiteWeight) + QStringLiteral(" must be a number."));
    });

    // One list of boxes and result columns serves both the load and the clear. A new box needs its
    // binding here and, if it is to be saved, its own argument in Redefine_Lite_Location.
    m_fields.bind(txtLiteHeight, QStringLiteral("Height"))
        .bind(txtLiteWidth, QStringLiteral("Width"))
        .bind(txtLiteDepth, QStringLiteral("Depth"))
        .bind(txtLiteVolume, QStringLiteral("Volume"))
        .bind(txtLiteWeight, QStringLiteral("weight"));
    // A stored location's code typed and left shows it as stored.
    m_shown.watchEdits(fraLite, {txtLiteLocation});
    connect(txtLiteLocation, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// Runs each time the page is shown, because the zones depend on the form's current warehouse. The
// status starts on the first entry, unless its list came back empty.
void WhseSetupLitePage::setUpPage()
{
    Setup_Gridbox(QStringLiteral("LOCATIONLITE"), 0, list());
    Load_Zone_Combo(cboLiteZone, m_form->warehouse(), false);
    Load_Parameter_Combo(cboLiteStatus, QStringLiteral("WZL_STATUS"), true);
    if (cboLiteStatus->count() > 0)
        cboLiteStatus->setCurrentIndex(0);
}

// An empty dimension does not hold the calculation up; a half-typed one does. With the boxes in
// millimetres, 1200 x 1000 x 1500 gives 1.8 cubic metres.
void WhseSetupLitePage::dimensionChanged()
{
    // A text that is no number yet ("-", "." on the way to "-5", ".5") is
    // kept as typed: the box says so when left; the volume waits for it.
    for (const QLineEdit *dimension : {txtLiteWidth, txtLiteDepth, txtLiteHeight})
        if (!dimension->text().trimmed().isEmpty() && !isNumeric(dimension->text()))
            return;
    // Rounded to the decimals of the configured number format, as shown, and stored so.
    const Decimal volume =
        cubicMetres(To_Decimal(txtLiteWidth->text()), To_Decimal(txtLiteDepth->text()), To_Decimal(txtLiteHeight->text()));
    // This replaces whatever the volume box held, so a volume typed by hand lasts until the next
    // change of a dimension.
    txtLiteVolume->setText(typedNumberShown(Format_Number(volume.toVariant(), Program().Numeric_Format)));
}

void WhseSetupLitePage::weightChanged()
{
    if (!txtLiteWeight->text().trimmed().isEmpty() && !isNumeric(txtLiteWeight->text()))
        return; // kept as typed: said when the box is left
    // The limit itself passes: 500000 is accepted silently, 500001 brings the message. The box
    // keeps its text either way.
    if (To_Decimal(txtLiteWeight->text()) > Decimal(500000))
        titledBox(QStringLiteral("Maximum Load allowed is 500,000 Kg"), Msg::Critical);
}

void WhseSetupLitePage::Load_Lite_List()
{
    // Cutting the grid to its heading row first means no old row can be seen or clicked while
    // pending events run below.
    list()->setRows(1);
    m_form->cmdClear();
    if (!letEventsRun(this))
        return;
    // The same procedure serves list and record: here it gets just the list code and the
    // warehouse, in liteRead() the location as well.
    Load_Grid(list(), QStringLiteral("get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONLITE"), C)
                                + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C));
}

void WhseSetupLitePage::Load_Lite_Record()
{
    FlexGrid *g = list();
    if (g->Rows() < 2)
        return;
    // Delete_Lite_Location later takes this row out of the grid. Zero means the record has no row
    // there, as when a typed code was not in the list.
    m_keptRow = g->Row();
    auto rows = ExecuteSQL(liteRead());
    // A location not found leaves nothing of the location before under its code.
    if (!documentFound(rows, txtLiteLocation, QString(), [this] { Clear_Lite_Fields(); }))
        return;
    // The code counts as the one shown only once its row has been found; Clear_Lite_Fields takes
    // that back with forget().
    m_shown.loaded();
    const ResultSet &r = *rows;
    m_fields.load(r);
    Find_In_List(r.text(0, u"Zone"), cboLiteZone);
    Find_In_List(r.text(0, u"Status"), cboLiteStatus);
    // The whole struct is replaced from the row just read, so nothing of the previous location can
    // slip into the next save.
    m_kept = {.checkDigit = r.text(0, u"checkdigit"),
              .palletUnit = r.text(0, u"pallet_unit"),
              .multiSku = r.text(0, u"multi_sku"),
              .bonded = r.text(0, u"Bonded"),
              .storage = r.text(0, u"storage"),
              .phyHeight = r.text(0, u"phy_height"),
              .phyWidth = r.text(0, u"phy_width"),
              .phyDepth = r.text(0, u"phy_depth")};
}

// Arguments go by position. The three empty ones hold the places where the LOC_MAINT page passes
// aisle, zone and storage type to this procedure, so the location must stay sixth.
QString WhseSetupLitePage::liteRead() const
{
    return QStringList{QStringLiteral("get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONLITE"), C),
                       SQL_Value(m_form->warehouse(), C), SQL_Value(QString(), C),
                       SQL_Value(QString(), C), SQL_Value(QString(), C),
                       SQL_Value(txtLiteLocation->text(), C)}
        .join(QStringLiteral(", "));
}

// The location typed, shown with its row in the list when the list holds it.
void WhseSetupLitePage::loadTypedLocation()
{
    FlexGrid *g = list();
    const QString code = txtLiteLocation->text().trimmed();
    // Row 0 is set before the search so that a code missing from the list does not leave another
    // location's row current, which would then be kept as the row to remove on deletion.
    g->setRow(0);
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
            g->setRow(r);
            break;
        }
    Load_Lite_Record();
}

// An empty kept storage type is the sign that no location was read, and it switches all the kept
// values together. For such a location the usable dimensions serve as the physical ones too: a
// typed height of 2000 is sent in both places.
void WhseSetupLitePage::Redefine_Lite_Location()
{
    // The attributes this page does not show go back as the location held
    // them; the fixed values stand only for a location read without them.
    const bool read = !m_kept.storage.isEmpty();
    // Figures are checked before maySave(), so the user is not asked about overwriting while a
    // number is still wrong.
    if (!numberBoxesValid({txtLiteHeight, txtLiteWidth, txtLiteDepth, txtLiteWeight}))
        return;
    // saveDeclined sets a refused question apart from the other early returns, which leave it
    // untouched.
    if (!m_shown.maySave()) {
        saveDeclined = true;
        return;
    }
    // The order is fixed: physical dimensions come before usable ones, and the user comes last.
    // The volume is not among the arguments.
    const QString call = QStringLiteral("exec redefine_locations ")
                         + QStringList{SQL_Value(m_form->warehouse(), C),
                                       SQL_Value(txtLiteLocation->text(), C),
                                       SQL_Value(read ? m_kept.checkDigit : QStringLiteral("0"), C),
                                       SQL_Value(read ? m_kept.phyHeight : txtLiteHeight->text(), N),
                                       SQL_Value(read ? m_kept.phyWidth : txtLiteWidth->text(), N),
                                       SQL_Value(read ? m_kept.phyDepth : txtLiteDepth->text(), N),
                                       SQL_Value(txtLiteHeight->text(), N),
                                       SQL_Value(txtLiteWidth->text(), N),
                                       SQL_Value(txtLiteDepth->text(), N),
                                       SQL_Value(txtLiteWeight->text(), N),
                                       SQL_Value(read ? m_kept.palletUnit : QStringLiteral("5"), N),
                                       SQL_Value(read ? m_kept.multiSku : QStringLiteral("0"), N),
                                       SQL_Value(read ? m_kept.bonded : QStringLiteral("N"), C),
                                       SQL_Value(cboLiteZone->currentText(), C),
                                       SQL_Value(read ? m_kept.storage : QStringLiteral("RACKS"), C),
                                       SQL_Value(cboLiteStatus->currentText(), C),
                                       SQL_Value(Current_Login()->User_ID, C)}
                               .join(QStringLiteral(", "));
    const auto answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return;
    // A negative status is a refusal: its message is shown and the fields stay filled for
    // correcting.
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    m_form->cmdClear();
}

void WhseSetupLitePage::Delete_Lite_Location()
{
    if (!Has_Text(txtLiteLocation->text()))
        return;
    // A location is removed only after the user confirms it.
    if (askBox(Translate(QStringLiteral("Delete selected location?")) + QStringLiteral("\n\n")
                               + txtLiteLocation->text(), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_location"))
                                       .arg(m_form->warehouse(), C)
                                       .arg(txtLiteLocation->text(), C)
                                       .arg(Current_Login()->User_ID, C)))
        .show(true);
    // The heading row is unfixed while the row is removed and fixed again only if a location row
    // remains. With a heading and one location, one row is left and none is fixed.
    FlexGrid *g = list();
    if (m_keptRow >= 1 && m_keptRow < g->Rows()) {
        g->setFixedRows(0);
        g->RemoveItem(m_keptRow);
        g->setFixedRows(g->Rows() > 1 ? 1 : 0);
    }
}

// Emptying m_kept also empties its storage type, so a following save treats the location as not
// read. Zone and status keep their selection.
void WhseSetupLitePage::Clear_Lite_Fields()
{
    m_shown.forget();
    txtLiteLocation->clear();
    m_keptRow = 0;
    m_fields.clear();
    m_kept = {};
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupLitePage::frame() const { return fraLite; }

void WhseSetupLitePage::showPage() { setUpPage(); }

void WhseSetupLitePage::loadList() { Load_Lite_List(); }

void WhseSetupLitePage::saveRecord() { Redefine_Lite_Location(); }

void WhseSetupLitePage::deleteRecord() { Delete_Lite_Location(); }

void WhseSetupLitePage::clearRecord() { Clear_Lite_Fields(); }

void WhseSetupLitePage::rowClicked(int row)
{
    // The code must be in the box before the load, because liteRead() takes the location from
    // there and not from the grid row.
    txtLiteLocation->setText(list()->TextMatrix(row, 0));
    Load_Lite_Record();
}

} // namespace wms

#include "moc_WhseSetupLitePage.cpp"

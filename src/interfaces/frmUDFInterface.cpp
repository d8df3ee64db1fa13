/*
 * Builds and runs a two-page screen whose rows live in grids until a save sends them to stored
 * procedures. On the export page, picking a data source fills a grid of available fields, and
 * clicking a field copies it to the criteria grid or the required grid, whichever m_addTo names.
 * On the import page, picking a layout loads its fields, and picking a field fills the edit boxes
 * and cuts its value out of a sample record. m_page steers save and delete, and m_exportEdited
 * guards unsaved grid changes. The grids must be set up before the first load, because loading the
 * sources at once fills one of them.
 */
#include "interfaces/frmUDFInterface.h"

#include "core/ControlState.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmUDFInterface);

using TypeCode::C;
using TypeCode::N;

namespace {

// The operator's text itself is stored in the criteria grid and sent to the database, so changing
// an entry here no longer matches criteria already saved with the old text.
const QStringList kOperators = {QStringLiteral("="),    QStringLiteral(">="),       QStringLiteral("<="),
                                QStringLiteral("LIKE"), QStringLiteral("NOT LIKE"), QStringLiteral("<>")};
// Applied when a field is added by a click, not when a stored definition is loaded. The label
// under the criteria grid spells out the same 10 in its text, so the two have to change together.
constexpr int kMaxCriteria = 10;

// The number at the beginning of a text (blanks ignored, "." as the decimal
// point; 0 without one), rounded half to even.
long leadingWholeLong(const QString &text)
{
    // Blanks go first, inner ones too, so "1 2" reads as 12.
    QString compact = text;
    compact.remove(u' ');
    // Only the beginning is anchored, so trailing text is ignored: "12abc" gives 12 and "1e3"
    // gives 1, as exponents are not part of the pattern. The expression is static so that it is
    // compiled once, not at each keystroke in the start and width boxes.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = number.match(compact);
    if (!match.hasMatch())
        return 0;
    // Ties go to the even number: "2.5" gives 2 and "3.5" gives 4. A sign is kept, so a negative
    // start or width reaches the caller, which refuses values below 1.
    return std::lrint(match.captured(0).toDouble()); // the default rounding mode sends a half to the even neighbour
}

// Answers only whether some format fits, not which date is meant, so an ambiguous text such as
// "03/04/2024" passes.
bool readsAsDate(const QString &text)
{
    const QString t = text.trimmed();
    // The formats are tried in turn until one gives a real calendar date. "31012024" fails as
    // yyyyMMdd, because its month would be 20, and then passes as ddMMyyyy.
    for (const char *format : {"yyyyMMdd", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "ddMMyyyy", "dd.MM.yyyy", "dd-MM-yyyy"})
        if (QDate::fromString(t, QString::fromLatin1(format)).isValid())
            return true;
    // The last attempt uses the default locale's short format, so a text that fits none of the
    // fixed formats can be accepted on one workstation and refused on another.
    return QLocale().toDate(t, QLocale::ShortFormat).isValid();
}

} // namespace

// With the ten-character sample "AB20240131", start "3" and width "8" end at 3 + 8 - 1 = 10, which
// is still inside, and give "20240131". Start "4" would end at 11 and gives an empty text rather
// than a shortened value.
QString fixedPositionSample(const QString &sample, const QString &startText, const QString &widthText)
{
    const long start = leadingWholeLong(startText);
    const long width = leadingWholeLong(widthText);
    // The field's last character may be the sample's last one.
    if (sample.isEmpty() || start < 1 || width < 1 || start + width - 1 > sample.size())
        return {};
    // QString counts from 0 and the typed position from 1, hence the minus one.
    return sample.mid(int(start - 1), int(width));
}

frmUDFInterface::frmUDFInterface(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmUDFInterface"));
    setWindowTitle(tr("Data Export Definition"));
    setToolbarLetters(QStringLiteral("CSD"));

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, tr("Export"), QStringLiteral("Export"), tr("Interface Export Definition"));
    addKeyedTab(tabPage, tr("Import"), QStringLiteral("IMPORT"), tr("Interface Import Definition"));

    // Export page
    fraExport = makeFrame(this, QStringLiteral("fraExport"));
    cboExportOption = makeCombo(fraExport, QStringLiteral("cboExportOption"));
    upperCaseTyping(cboExportOption);
    txtDescr = makeLineEdit(fraExport, QStringLiteral("txtDescr"));
    markKeyBox(cboExportOption); // an export is keyed by its name
    cboDataSource = makeCombo(fraExport, QStringLiteral("cboDataSource"), false);
    auto *fraAvail = makeFrame(fraExport, QStringLiteral("fraAvail"), tr("Available Fields"));
    fraAvail->setToolTip(tr("Specify option and Click to Add"));
    tabOption = makeTabs(fraAvail, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, tr("Select"), QStringLiteral("SELECT"), tr("Add to Select Grid"));
    addKeyedTab(tabOption, tr("Required"), QStringLiteral("REQUIRED"), tr("Add to Required Grid"));
    grdAvail = makeNamed<FlexGrid>(fraAvail, QStringLiteral("grdAvail"));
    auto *fraField = makeFrame(fraExport, QStringLiteral("fraField"), tr("Required Fields"));
    fraField->setToolTip(tr("Double Click to Remove"));
    grdField = makeNamed<FlexGrid>(fraField, QStringLiteral("grdField"));
    auto *fraSelect = makeFrame(fraExport, QStringLiteral("fraSelect"), tr("Selection Criteria Definition"));
    fraSelect->setToolTip(tr("Click to Select | Double Click to Remove"));
    grdSelect = makeNamed<FlexGrid>(fraSelect, QStringLiteral("grdSelect"));
    txtSelectName = makeLineEdit(fraSelect, QStringLiteral("txtSelectName"));
    cboSelectOperator = makeCombo(fraSelect, QStringLiteral("cboSelectOperator"), false);
    auto *cmdUpdate = makeButton(fraSelect, QStringLiteral("cmdUpdate"), tr("Update"));

    auto *head = new QGridLayout;
    addField(head, 0, 0, tr("Data Export Option"), cboExportOption);
    head->addWidget(txtDescr, 0, 2);
    addField(head, 1, 0, tr("Data Source"), cboDataSource);
    auto *availLayout = new QVBoxLayout(fraAvail);
    availLayout->addWidget(tabOption);
    availLayout->addWidget(grdAvail, 1);
    auto *fieldLayout = new QVBoxLayout(fraField);
    fieldLayout->addWidget(grdField, 1);
    auto *selectLayout = new QVBoxLayout(fraSelect);
    selectLayout->addWidget(grdSelect, 1);
    auto *edit = new QGridLayout;
    addField(edit, 0, 0, tr("Prompt Description"), txtSelectName);
    addField(edit, 0, 1, tr("Select Operator"), cboSelectOperator);
    edit->addWidget(cmdUpdate, 0, 4);
    selectLayout->addLayout(edit);
    selectLayout->addWidget(makeLabel(fraSelect, tr("Maximum Parameters enabled = 10")));
    auto *grids = new QHBoxLayout;
    grids->addWidget(fraAvail, 1);
    grids->addWidget(fraField, 1);
    auto *exportLayout = new QVBoxLayout(fraExport);
    exportLayout->addLayout(head);
    exportLayout->addLayout(grids, 1);
    exportLayout->addWidget(fraSelect, 1);

    // Import page
    fraImport = makeFrame(this, QStringLiteral("fraImport"));
    grdImport = makeNamed<FlexGrid>(fraImport, QStringLiteral("grdImport"));
    grdImportData = makeNamed<FlexGrid>(fraImport, QStringLiteral("grdImportData"));
    txtImportID = makeLineEdit(fraImport, QStringLiteral("txtImportID"));
    markKeyBox(txtImportID); // an import by its ID
    upperCaseTyping(txtImportID);
    txtImportDescr = makeLineEdit(fraImport, QStringLiteral("txtImportDescr"));
    txtSample = makeLineEdit(fraImport, QStringLiteral("txtSample"));
    txtPos = makeLineEdit(fraImport, QStringLiteral("txtPos"));
    takeNumbersOnly(txtPos);
    txtFieldName = makeLineEdit(fraImport, QStringLiteral("txtFieldName"));
    txtFieldDescr = makeLineEdit(fraImport, QStringLiteral("txtFieldDescr"));
    txtFieldType = makeLineEdit(fraImport, QStringLiteral("txtFieldType"));
    txtFieldFlag = makeLineEdit(fraImport, QStringLiteral("txtFieldFlag"));
    txtStart = makeLineEdit(fraImport, QStringLiteral("txtStart"));
    takeNumbersOnly(txtStart);
    txtWidth = makeLineEdit(fraImport, QStringLiteral("txtWidth"));
    takeNumbersOnly(txtWidth);
    txtSampleValue = makeLineEdit(fraImport, QStringLiteral("txtSampleValue"));
    makeReadOnly(txtSampleValue);
    auto *importHead = new QGridLayout;
    addField(importHead, 0, 0, tr("Data Import ID"), txtImportID);
    importHead->addWidget(txtImportDescr, 0, 2);
    addField(importHead, 1, 0, tr("Sample String"), txtSample, 2);
    auto *fields = new QGridLayout;
    int col = 0;
    for (const auto &[caption, box] : {std::pair<QString, QLineEdit *>{tr("Pos"), txtPos},
                                       {tr("Field Name"), txtFieldName},
                                       {tr("Description"), txtFieldDescr},
                                       {tr("Data Type"), txtFieldType},
                                       {tr("Flag"), txtFieldFlag},
                                       {tr("Start"), txtStart},
                                       {tr("Width"), txtWidth},
                                       {tr("Sample Value"), txtSampleValue}}) {
        fields->addWidget(makeLabel(fraImport, caption), 0, col);
        fields->addWidget(box, 1, col++);
    }
    auto *importLayout = new QVBoxLayout(fraImport);
    importLayout->addWidget(grdImport, 1);
    importLayout->addLayout(importHead);
    importLayout->addWidget(grdImportData, 2);
    importLayout->addLayout(fields);
    // Both page frames share one layout, so one of them has to be hidden; the screen starts on the
    // export page and tabPage_Click swaps them.
    fraImport->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabPage);
    layout->addWidget(fraExport, 1);
    layout->addWidget(fraImport, 1);

    // Connected only after the tabs are filled. A QTabBar emits currentChanged when its first tab
    // is added, and tabPage_Click would then use frames that do not exist yet.
    connect(tabPage, &QTabBar::currentChanged, this, [this](int i) { tabPage_Click(i); });
    connect(tabOption, &QTabBar::currentChanged, this, [this](int i) { tabOption_Click(i); });
    // QComboBox emits activated for the user's choices, not for setCurrentIndex. Code that selects
    // an entry itself therefore has to call the click method afterwards, as Load_Data_Sources and
    // Save_Export_Definition do.
    connect(cboExportOption, &QComboBox::activated, this, [this] { cboExportOption_Click(); });
    connect(cboDataSource, &QComboBox::activated, this, [this] { cboDataSource_Click(); });
    takeTypedCode(cboDataSource, {}, [this] { cboDataSource_Click(); });
    connect(grdAvail, &FlexGrid::cellClicked, this, [this](int row, int) { grdAvail_Click(row); });
    connect(grdField, &FlexGrid::cellClicked, this, [this](int row, int) { grdField_Click(row); });
    connect(grdField, &FlexGrid::cellDoubleClicked, this, [this](int row, int) { grdField_DblClick(row); });
    connect(grdSelect, &FlexGrid::cellClicked, this, [this](int row, int) { grdSelect_Click(row); });
    connect(grdSelect, &FlexGrid::cellDoubleClicked, this, [this](int row, int) { grdSelect_DblClick(row); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(grdImport, &FlexGrid::cellClicked, this, [this](int row, int) { grdImport_Click(row); });
    connect(grdImportData, &FlexGrid::cellClicked, this, [this](int row, int) { grdImportData_Click(row); });
    for (QLineEdit *box : {txtStart, txtWidth}) {
        // textChanged also fires when code fills the boxes, so the sample value follows both
        // typing and row clicks. The type check hangs on editingFinished instead, so that its
        // message box does not interrupt the user halfway through a number.
        connect(box, &QLineEdit::textChanged, this, [this] { Compute_Sample_Value(); });
        connect(box, &QLineEdit::editingFinished, this, [this] { Check_Sample_Type(); });
    }
    // The boxes the saves read: an export definition's (its name is its key)
    // and a fixed-position field's of an import layout (the layout's ID is its key).
    watchRecordField(txtDescr);
    watchRecordField(cboDataSource);
    watchRecordFieldsIn(fraImport, {txtImportID});
}

void frmUDFInterface::Form_Load()
{
    Setup_Gridbox(QStringLiteral("UDFEXPORT1"), 0, grdSelect);
    // The chosen and the available fields share one grid layout, and in both the field name is
    // expected in column 0: the save reads it there from grdField.
    Setup_Gridbox(QStringLiteral("UDFEXPORT2"), 0, grdField);
    Setup_Gridbox(QStringLiteral("UDFEXPORT2"), 0, grdAvail);
    Setup_Gridbox(QStringLiteral("UDFIMPORT1"), 0, grdImport);
    Setup_Gridbox(QStringLiteral("UDFIMPORT2"), 0, grdImportData);
    Load_Data_Sources();
    Load_Export_Options();
    cboSelectOperator->clear();
    cboSelectOperator->addItems(kOperators);
    cboSelectOperator->setCurrentIndex(0);
    m_addTo = currentTabKey(tabOption);
    m_page = currentTabKey(tabPage);
    // The layouts page is the support user's, as the database says.
    const auto gate = ExecuteSQL(QStringLiteral("udf_import_page_get "));
    // The whole tab bar is disabled unless the answer is exactly "Y"; a failed query or an empty
    // result also closes the import page. The user then stays on the export page.
    tabPage->setEnabled(gate && gate->rowCount() > 0 && cellText(*gate, u"page_enabled", 0) == u"Y");
}

// ---- Export page ----

int frmUDFInterface::dataRows(const FlexGrid *grid)
{
    // Rows() counts the heading row, so a grid with only its heading gives 0; qMax keeps a grid
    // without any row from giving -1.
    return qMax(0, grid->Rows() - 1);
}

void frmUDFInterface::Load_Data_Sources()
{
    emptyCombo(cboDataSource);
    if (const auto rows = ExecuteSQL(QStringLiteral("data_source_get "))) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString source = cellText(*rows, u"data_source", r);
            // Only sources whose name begins with "VIEW_", in either case, are offered:
            // "view_stock" is listed, "stock_view" is not.
            if (source.left(5).toUpper() == u"VIEW_")
                cboDataSource->addItem(source);
        }
    }
    if (cboDataSource->count() > 0) {
        // The first source is chosen by code, which raises no activated signal, so its fields are
        // loaded by the explicit call that follows.
        cboDataSource->setCurrentIndex(0);
        cboDataSource_Click();
    } else {
        cboDataSource->setCurrentIndex(-1);
    }
}

void frmUDFInterface::Load_Export_Options()
{
    emptyCombo(cboExportOption);
    if (const auto rows = ExecuteSQL(QStringLiteral("udf_export_master_get ")))
        for (int r = 0; r < rows->rowCount(); ++r)
            cboExportOption->addItem(cellText(*rows, u"export_name", r));
    // QComboBox selects the first item added to an empty list by itself. Resetting to -1 keeps an
    // export from appearing chosen while its description and grids are not loaded.
    cboExportOption->setCurrentIndex(-1);
}

bool frmUDFInterface::Form_QueryUnload()
{
    // m_exportEdited is raised by changes to the criteria and required grids. Typing a description
    // or choosing a source does not raise it; those boxes were registered with watchRecordField in
    // the constructor.
    return mayLoseChanges(m_exportEdited, Losing::Closed);
}

void frmUDFInterface::cboExportOption_Click()
{
    const QString name = cboExportOption->currentText().trimmed();
    if (name.isEmpty())
        return;
    // Both grids are about to be replaced with stored rows, so earlier edits no longer count.
    m_exportEdited = false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("udf_export_master_get")).arg(name, C));
    if (!rows || rows->rowCount() == 0) {
        // A name not found shows no description or source of the export before.
        txtDescr->clear();
        cboDataSource->setCurrentIndex(-1);
    } else {
        txtDescr->setText(cellText(*rows, u"export_descr", 0));
        // A stored source that is not in the list, for instance because it is no longer offered,
        // leaves the box without a choice; the call below then empties the available fields too.
        if (!Find_In_List(cellText(*rows, u"table_name", 0), cboDataSource))
            cboDataSource->setCurrentIndex(-1);
        cboDataSource_Click();
    }
    // These run for a name that was not found as well, so that the grids do not keep the lines of
    // the export shown before.
    Load_Select_Criteria(name);
    Load_Export_Fields(name);
}

void frmUDFInterface::Load_Select_Criteria(const QString &name)
{
    // Only the heading row stays before the load. The remembered highlight is reset afterwards
    // because it is a row number in the old list.
    grdSelect->setRows(1);
    Load_Grid(grdSelect, Procedure_Call_Text(QStringLiteral("udf_export_select_get")).arg(name, C));
    m_selectRow = 0;
}

void frmUDFInterface::Load_Export_Fields(const QString &name)
{
    grdField->setRows(1);
    Load_Grid(grdField, Procedure_Call_Text(QStringLiteral("udf_export_detail_get")).arg(name, C));
    m_fieldRow = 0;
}

void frmUDFInterface::cboDataSource_Click()
{
    // Cleared before the source is tested, so that having no source also means having no fields to
    // click.
    grdAvail->setRows(1);
    m_availRow = 0;
    const QString source = cboDataSource->currentIndex() >= 0 ? cboDataSource->currentText() : QString();
    if (source.isEmpty())
        return;
    Load_Grid(grdAvail, Procedure_Call_Text(QStringLiteral("data_source_field_get")).arg(source, C));
}

void frmUDFInterface::tabOption_Click(int index)
{
    // Qt counts tabs from 0 while tabKey is given a number from 1. An unknown tab yields no key
    // and leaves the previous target in force.
    const QString key = tabKey(tabOption, index + 1).toUpper();
    if (!key.isEmpty())
        m_addTo = key;
}

void frmUDFInterface::grdAvail_Click(int row)
{
    if (dataRows(grdAvail) == 0 || row < 1)
        return;
    grdAvail->setRow(row);
    // The old highlighted row goes in and the new one comes back, so the result has to be stored
    // for the next click to find it.
    m_availRow = Highlight_Grid_Row(m_availRow, grdAvail);
    // The text comes from the grid's current column; qMax covers a grid that has no current column
    // and would give -1.
    const QString field = grdAvail->TextMatrix(row, qMax(0, grdAvail->Col()));
    if (m_addTo == u"SELECT") {
        // An eleventh criterion is ignored without a message. There is no test for a repeated
        // field, so the same one can be added twice, for example to bound a range with ">=" and
        // "<=".
        if (dataRows(grdSelect) >= kMaxCriteria)
            return;
        // The tabs separate the columns: an empty prompt description, the field name, an empty
        // operator. cmdUpdate_Click fills the two empty cells, and Check_Select_Criteria refuses
        // the save until both are filled.
        grdSelect->AddItem(QString() + u'\t' + field + u'\t');
        grdSelect->setFixedRows(1);
        m_exportEdited = true;
    } else if (m_addTo == u"REQUIRED") {
        grdField->AddItem(field);
        grdField->setFixedRows(1);
        m_exportEdited = true;
    }
}

void frmUDFInterface::grdField_Click(int row)
{
    if (row >= 1)
        grdField->setRow(row);
    m_fieldRow = Highlight_Grid_Row(m_fieldRow, grdField);
}

void frmUDFInterface::removeRow(FlexGrid *grid, int row)
{
    // The heading row and rows past the end are refused here, so the double-click methods can pass
    // on the clicked row unchecked.
    if (dataRows(grid) == 0 || row < 1 || row >= grid->Rows())
        return;
    // Two rows mean the heading and the last data row. The heading is unfixed while that row is
    // taken out and fixed again afterwards, so keep this order.
    if (grid->Rows() == 2) {
        grid->setFixedRows(0);
        grid->RemoveItem(row);
        grid->setFixedRows(1);
        return;
    }
    grid->RemoveItem(row);
}

void frmUDFInterface::grdField_DblClick(int row)
{
    const int rows = grdField->Rows();
    removeRow(grdField, row);
    // The row counts are compared because removeRow may refuse; a double click on the heading must
    // not mark the definition as edited.
    if (grdField->Rows() != rows)
        m_exportEdited = true;
    m_fieldRow = 0;
}

void frmUDFInterface::grdSelect_DblClick(int row)
{
    const int rows = grdSelect->Rows();
    removeRow(grdSelect, row);
    if (grdSelect->Rows() != rows)
        m_exportEdited = true;
    m_selectRow = 0;
}

void frmUDFInterface::grdSelect_Click(int row)
{
    if (dataRows(grdSelect) == 0 || row < 1)
        return;
    // Sets the grid's current row, which is the row cmdUpdate_Click later writes back to.
    grdSelect->setRow(row);
    m_selectRow = Highlight_Grid_Row(m_selectRow, grdSelect);
    txtSelectName->setText(grdSelect->TextMatrix(row, 0));
    const QString op = grdSelect->TextMatrix(row, 2);
    // A criterion just added has no operator yet; the combo then keeps its current choice, ready
    // to be applied with Update.
    if (!op.isEmpty())
        Find_In_List(op, cboSelectOperator);
}

void frmUDFInterface::cmdUpdate_Click()
{
    if (txtSelectName->text().trimmed().isEmpty()) {
        refuseAt(txtSelectName, QStringLiteral("Please input Select description"), {}, Msg::Information);
        return;
    }
    if (cboSelectOperator->currentText().trimmed().isEmpty()) {
        refuseAt(cboSelectOperator, QStringLiteral("Please input Select Operator"), {}, Msg::Information);
        return;
    }
    if (dataRows(grdSelect) == 0)
        return;
    // Never row 0, which would overwrite the heading: if no data row is current, the first
    // criterion is changed.
    const int row = qMax(1, grdSelect->Row());
    grdSelect->setTextMatrix(row, 0, txtSelectName->text());
    grdSelect->setTextMatrix(row, 2, cboSelectOperator->currentText());
    // Emptying the description means a second press of Update is refused until a criterion is
    // clicked or a new text is typed.
    txtSelectName->clear();
    m_exportEdited = true;
}

bool frmUDFInterface::Check_Select_Criteria() const
{
    // Tests the prompt description and the operator of each criterion, starting below the heading.
    // An empty grid passes, which is why the save tests for that case first.
    for (int r = 1; r < grdSelect->Rows(); ++r)
        if (grdSelect->TextMatrix(r, 0).trimmed().isEmpty() || grdSelect->TextMatrix(r, 2).trimmed().isEmpty())
            return false;
    return true;
}

void frmUDFInterface::Save_Export_Definition()
{
    if (dataRows(grdSelect) == 0) {
        Show_Message(QStringLiteral("No Select criteria specified"), {}, Msg::Critical);
        return;
    }
    if (dataRows(grdField) == 0) {
        Show_Message(QStringLiteral("No data structure defined"), {}, Msg::Critical);
        return;
    }
    if (!Check_Select_Criteria()) {
        Show_Message(QStringLiteral("Specified Select criteria invalid"), {}, Msg::Critical);
        return;
    }
    const QString name = cboExportOption->currentText().trimmed();
    const QString user = signedOnUserId();
    // The master and its lines are kept together or not at all: a refused
    // line leaves the definition as it was.
    Result_Protocol answer;
    // Becomes true only if the commit succeeds. If the master call is refused or not answered, the
    // scope ends uncommitted and this stays false.
    bool kept = false;
    {
        TransactionScope scope;
        answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("udf_export_master_update"))
                                                    .arg(name, C)
                                                    .arg(txtDescr->text(), C)
                                                    .arg(cboDataSource->currentIndex() >= 0 ? cboDataSource->currentText() : QString(), C)
                                                    .arg(user, C)));
        if (answer.answered && answer.SQLstatus == 0) {
            // The grid row doubles as the line number sent, so the order on screen is the stored
            // order, and removing row 2 of 3 makes the former third line number 2.
            for (int r = 1; r < grdSelect->Rows(); ++r)
                Execute_Command(Procedure_Call_Text(QStringLiteral("udf_export_select_update"))
                                    .arg(name, C)
                                    .arg(QString::number(r), C)
                                    .arg(grdSelect->TextMatrix(r, 0), C)
                                    .arg(grdSelect->TextMatrix(r, 1), C)
                                    .arg(grdSelect->TextMatrix(r, 2), C)
                                    .arg(user, C));
            for (int r = 1; r < grdField->Rows(); ++r)
                Execute_Command(Procedure_Call_Text(QStringLiteral("udf_export_detail_update"))
                                    .arg(name, C)
                                    .arg(QString::number(r), C)
                                    .arg(grdField->TextMatrix(r, 0), C)
                                    .arg(user, C));
            kept = scope.commit();
        }
    }
    // Shown after the scope has closed, so no transaction stays open while the message waits for
    // the user. A refusal shows its reason and a full save its confirmation; if the master was
    // accepted but the commit failed, its message is held back because nothing was kept.
    if (answer.answered && (answer.SQLstatus != 0 || kept))
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    if (!kept)
        return;
    m_exportEdited = false;
    // A new name joins the list at once and stays chosen.
    Load_Export_Options();
    // Load_Export_Options leaves nothing chosen, so the saved name has to be selected again before
    // cboExportOption_Click reads it from the box and reloads the definition as stored.
    Find_In_List(name.toUpper(), cboExportOption);
    cboExportOption_Click();
}

void frmUDFInterface::cmdSave()
{
    if (m_page == u"EXPORT")
        Save_Export_Definition();
    else
        Save_Fixed_Position_Field();
}

void frmUDFInterface::cmdDelete()
{
    // Delete keeps to the export definitions: on the layouts page it does nothing.
    if (m_page != u"EXPORT")
        return;
    const QString name = cboExportOption->currentText().trimmed();
    if (name.isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Confirm Deletion of Export Definition?")), Msg::YesNo) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("udf_export_delete"))
                                                           .arg(name, C)
                                                           .arg(signedOnUserId(), C)));
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    // Reloaded whatever the answer was; the list ends with no export chosen.
    Load_Export_Options();
}

void frmUDFInterface::cmdClear()
{
    // The data source and its available fields stay, ready for a new definition, and the import
    // page's boxes are not touched. The edit text is cleared as well as the index, because a typed
    // name need not be in the list.
    cboExportOption->setCurrentIndex(-1);
    cboExportOption->setEditText(QString());
    txtDescr->clear();
    grdSelect->setRows(1);
    grdField->setRows(1);
    m_selectRow = m_fieldRow = 0;
    m_exportEdited = false;
}

// ---- Import page ----

void frmUDFInterface::tabPage_Click(int index)
{
    const QString key = tabKey(tabPage, index + 1).toUpper();
    if (key.isEmpty())
        return;
    // A second guard behind the disabled tab bar, for a page change that does not come from a
    // click. The tab goes back to the page still held in m_page, with signals blocked so that this
    // method is not entered again.
    if (key == u"IMPORT" && !tabPage->isEnabled()) {
        const QSignalBlocker quiet(tabPage);
        tabPage->setCurrentIndex(tabIndexOfKey(tabPage, m_page));
        return;
    }
    m_page = key;
    fraExport->setVisible(m_page == u"EXPORT");
    fraImport->setVisible(m_page == u"IMPORT");
    // The list of layouts is read afresh on each entry to the page; the empty ID asks for no
    // particular layout.
    if (m_page == u"IMPORT")
        Load_Fixed_Position_Grid(QStringLiteral("UDFIMPORT1"), grdImport, QString());
}

void frmUDFInterface::Load_Fixed_Position_Grid(const QString &mode, FlexGrid *grid, const QString &importId)
{
    // One procedure serves both grids: "UDFIMPORT1" fills the list of layouts and "UDFIMPORT2" the
    // fields of the layout whose ID is given. The same names select the grid layouts in Form_Load.
    grid->setRows(1);
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("itf_fix_pos_get")).arg(mode, C).arg(importId, C));
}

void frmUDFInterface::grdImport_Click(int row)
{
    if (dataRows(grdImport) == 0 || row < 1 || row >= grdImport->Rows())
        return;
    txtImportDescr->setText(grdImport->TextMatrix(row, 0));
    txtImportID->setText(grdImport->TextMatrix(row, 1));
    txtSample->setText(grdImport->TextMatrix(row, 2));
    if (txtImportID->text().trimmed().isEmpty())
        return;
    Load_Fixed_Position_Grid(QStringLiteral("UDFIMPORT2"), grdImportData, txtImportID->text());
}

void frmUDFInterface::grdImportData_Click(int row)
{
    if (dataRows(grdImportData) == 0 || row < 1 || row >= grdImportData->Rows())
        return;
    // Follows the grid's columns, not the screen, where the flag stands before start and width.
    // Changing the column order means changing this list.
    const QList<QLineEdit *> boxes = {txtPos, txtFieldName, txtFieldDescr, txtFieldType, txtStart, txtWidth, txtFieldFlag};
    for (int c = 0; c < boxes.size(); ++c)
        boxes[c]->setText(grdImportData->TextMatrix(row, c));
    // Needed although start and width already trigger it: textChanged stays silent when the new
    // row has the same numbers, while the sample may have changed since.
    Compute_Sample_Value();
}

void frmUDFInterface::Compute_Sample_Value()
{
    txtSampleValue->setText(fixedPositionSample(txtSample->text(), txtStart->text(), txtWidth->text()));
}

void frmUDFInterface::Check_Sample_Type()
{
    const QString value = txtSampleValue->text();
    // An empty value also means a field that does not lie within the sample, so there is nothing
    // to test.
    if (value.isEmpty())
        return;
    // Only the first letter counts, in upper case: "DATE" and "D" are tested as dates, "NUMERIC"
    // as a number, and other types pass untested. The message only warns and does not stop a later
    // save.
    const QString type = txtFieldType->text().left(1);
    if (type == u"D" && !readsAsDate(value))
        Show_Message(QStringLiteral("Specified data is not of DATE type)"), {}, Msg::Critical);
    else if (type == u"N" && !numberText(value.trimmed()))
        Show_Message(QStringLiteral("Specified data is not of NUMERIC type"), {}, Msg::Critical);
}

void frmUDFInterface::Save_Fixed_Position_Field()
{
    // Without a position there is no field to save, and the method ends without a message.
    if (txtPos->text().trimmed().isEmpty())
        return;
    // Each field carries its layout's ID, description and sample along. Position, start and width
    // go as numbers, the rest as text, in the order the procedure takes them.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("itf_fix_pos_detail_update"))
                      .arg(signedOnUserId(), C)
                      .arg(txtImportID->text(), C)
                      .arg(txtImportDescr->text(), C)
                      .arg(txtSample->text(), C)
                      .arg(txtPos->text(), N)
                      .arg(txtFieldName->text(), C)
                      .arg(txtFieldDescr->text(), C)
                      .arg(txtFieldType->text(), C)
                      .arg(txtStart->text(), N)
                      .arg(txtWidth->text(), N)
                      .arg(txtFieldFlag->text(), C)
                      .arg(QStringLiteral("Y"), C),
                  true);
    // Reads the fields back so that the grid shows what is stored rather than what was typed.
    Load_Fixed_Position_Grid(QStringLiteral("UDFIMPORT2"), grdImportData, txtImportID->text());
}

} // namespace wms

#include "moc_frmUDFInterface.cpp"

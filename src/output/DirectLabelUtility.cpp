/*
 * Offers a client's label templates in a grid and sends the chosen one, with seven positional
 * values, to the shared report engine as a preview or a print. The opener's values arrive partly
 * through the field binding and partly through takeValues(), which keeps the client and document
 * type in widget tags. Activation fills the grid from the client tag, a grid click stores the
 * template name, and printing is refused while no name is stored. The client therefore has to be
 * in place before the dialog is activated.
 */
#include "output/DirectLabelUtility.h"

#include "output/ReportClass.h"

#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
} // namespace

frmLabelUtility::frmLabelUtility(QWidget *parent)
    : Dialog(parent)
    , txtOrderNo(new QLineEdit)
    , txtLineNo(new QLineEdit)
    , txtItemNo(new QLineEdit)
    , txtPrefix(new QLineEdit)
    , txtStartNumber(new QLineEdit)
    , txtLabelRequired(new QLineEdit)
    , chkPreview(new QCheckBox(QStringLiteral("Preview")))
    , Grid(new FlexGrid)
    , cmdPrint(new QPushButton(QStringLiteral("Print Label")))
{
    setObjectName(QStringLiteral("frmLabelUtility"));
    setWindowTitle(QStringLiteral("Label Print Utility"));
    setLogsAccess(true);
    const QList<QPair<QWidget *, const char *>> names = {
        {txtOrderNo, "txtOrderNo"},         {txtLineNo, "txtLineNo"},   {txtItemNo, "txtItemNo"},
        {txtPrefix, "txtPrefix"},           {txtStartNumber, "txtStartNumber"},
        {txtLabelRequired, "txtLabelRequired"}, {chkPreview, "chkPreview"}, {Grid, "Grid"}, {cmdPrint, "cmdPrint"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QString::fromLatin1(name));
    // Order, line and item identify what is being labelled and come from the opener, so they are
    // locked. Prefix, start number and label count stay open for the user.
    for (QLineEdit *locked : {txtOrderNo, txtLineNo, txtItemNo})
        Set_Control_Locked(locked, true);
    // Only these four keys have a box that shows them. Client and document type have none and are
    // picked up in takeValues().
    m_exchange.bind(txtOrderNo, labelutility::OrderNo)
        .bind(txtLineNo, labelutility::LineNo)
        .bind(txtItemNo, labelutility::ItemNo)
        .bind(txtLabelRequired, labelutility::LabelsRequired);
    txtPrefix->setToolTip(QStringLiteral("Starting Label (Carton) Numbers"));
    txtStartNumber->setToolTip(QStringLiteral("Starting Label (Carton) Numbers"));
    // Preview starts ticked, so printing straight to the printer takes a deliberate untick.
    chkPreview->setChecked(true);

    auto *layout = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Order Number"), txtOrderNo);
    fields->addRow(QStringLiteral("Line Number"), txtLineNo);
    fields->addRow(QStringLiteral("Item Code"), txtItemNo);
    fields->addRow(QStringLiteral("Prefix"), txtPrefix);
    fields->addRow(QStringLiteral("Start Number"), txtStartNumber);
    fields->addRow(QStringLiteral("Label Required"), txtLabelRequired);
    fields->addRow(QString(), chkPreview);
    layout->addLayout(fields);
    layout->addWidget(Grid, 1);
    layout->addWidget(cmdPrint, 0, Qt::AlignRight);
    resize(560, 480);

    connect(cmdPrint, &QPushButton::clicked, this, &frmLabelUtility::cmdPrint_Click);
    connect(Grid, &FlexGrid::cellClicked, this, &frmLabelUtility::Grid_Click);
}

void frmLabelUtility::takeValues(const DialogValues &values)
{
    // The tag of the order box is the only place the client is held. Load_Label_List() reads it to
    // fetch the templates and cmdPrint_Click() sends it as parameter 1.
    setTag(txtOrderNo, values.value(labelutility::Client));
    setTag(Grid, values.value(labelutility::DocumentType));
}

void frmLabelUtility::Form_Load()
{
    Setup_Gridbox(QStringLiteral("LABELUTILITY"), 0, Grid);
}

void frmLabelUtility::Form_Activate()
{
    Load_Label_List();
}

void frmLabelUtility::Load_Label_List()
{
    // Cuts the grid back to its heading row, so that a repeated activation does not add the
    // templates a second time.
    Grid->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_list_get"))
                                     .arg(Tag(txtOrderNo), TypeCode::C)
                                     .arg(QString(), TypeCode::C)
                                     .arg(QStringLiteral("CLIENT_LABEL"), TypeCode::C));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            // A parameter with a blank value names no template and could not be printed, so it
            // gets no row. The tab splits the text into column 0, the description, and column 1,
            // the template name that Grid_Click() reads.
            const QString templateName = rows->text(r, u"param_value");
            if (!templateName.trimmed().isEmpty())
                Grid->AddItem(rows->text(r, u"Param_desc") + QLatin1Char('\t') + templateName);
        }
    }
    // The heading is fixed only when a row follows it: three templates give four rows with one
    // fixed, an empty list gives one row with none fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    m_selectedRow = 0;
}

void frmLabelUtility::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    // The previous row goes in and the result replaces it, so successive clicks chain through
    // m_selectedRow. A result of 0 or less leaves the stored template as it was.
    m_selectedRow = Highlight_Grid_Row(m_selectedRow, Grid);
    if (m_selectedRow > 0)
        m_selectedTemplate = Grid->TextMatrix(m_selectedRow, 1);
}

void frmLabelUtility::cmdPrint_Click()
{
    if (m_selectedTemplate.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Select Required Label"), {}, Msg::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportClass &report = Report_Engine();
    report.reportName(m_selectedTemplate);
    // The order is the contract with the label templates, which receive these values by position.
    // Parm_List counts from 1 and the list from 0, so values.at(0), the client, becomes parameter
    // 1 and values.at(6), the label count, becomes parameter 7.
    const QStringList values = {Tag(txtOrderNo),     Tag(Grid),        txtOrderNo->text(),       txtLineNo->text(),
                                txtPrefix->text(), txtStartNumber->text(), txtLabelRequired->text()};
    for (int i = 0; i < values.size(); ++i)
        report.Parm_List(i + 1, values.at(i));
    // Qt stacks override cursors, so each set needs one restore. It is done before the report
    // runs, so the wait cursor does not stay over the preview.
    QApplication::restoreOverrideCursor();
    if (chkPreview->isChecked())
        report.Preview_Report();
    else
        report.Print_Report();
}

WMS_REGISTER_FORM(frmLabelUtility);

} // namespace wms

#include "moc_DirectLabelUtility.cpp"

#include "output/DirectLabelUtility.h"

#include "output/MailFormHelpers.h"
#include "output/ReportClass.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {
const QString kC = QStringLiteral("C");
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
    for (QLineEdit *locked : {txtOrderNo, txtLineNo, txtItemNo})
        Set_Control_Locked(locked, true);
    txtPrefix->setToolTip(QStringLiteral("Starting Label (Carton) Numbers"));
    txtStartNumber->setToolTip(QStringLiteral("Starting Label (Carton) Numbers"));
    chkPreview->setChecked(true);

    auto *layout = new QGridLayout(this);
    outputforms::addRow(layout, 0, QStringLiteral("Order Number"), txtOrderNo);
    outputforms::addRow(layout, 1, QStringLiteral("Line Number"), txtLineNo);
    outputforms::addRow(layout, 2, QStringLiteral("Item Code"), txtItemNo);
    outputforms::addRow(layout, 3, QStringLiteral("Prefix"), txtPrefix);
    outputforms::addRow(layout, 4, QStringLiteral("Start Number"), txtStartNumber);
    outputforms::addRow(layout, 5, QStringLiteral("Label Required"), txtLabelRequired);
    layout->addWidget(chkPreview, 6, 1);
    layout->addWidget(Grid, 7, 0, 1, 2);
    layout->addWidget(cmdPrint, 8, 1, Qt::AlignRight);
    layout->setRowStretch(7, 1);
    resize(560, 480);

    connect(cmdPrint, &QPushButton::clicked, this, &frmLabelUtility::cmdPrint_Click);
    connect(Grid, &FlexGrid::cellClicked, this, &frmLabelUtility::Grid_Click);
}

void frmLabelUtility::Form_Load()
{
    outputforms::layoutGrid(Grid, QStringLiteral("LABELUTILITY"), 0);
}

void frmLabelUtility::Form_Activate()
{
    Load_Label_List();
}

void frmLabelUtility::Load_Label_List()
{
    Grid->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_list_get"))
                                     .arg(Tag(txtOrderNo), kC)
                                     .arg(QString(), kC)
                                     .arg(QStringLiteral("CLIENT_LABEL"), kC));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString templateName = rows->text(r, u"param_value");
            if (!templateName.trimmed().isEmpty())
                Grid->AddItem(rows->text(r, u"Param_desc") + QLatin1Char('\t') + templateName);
        }
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    m_selectedRow = 0;
}

void frmLabelUtility::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_selectedRow = outputforms::highlightRow(m_selectedRow, Grid);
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
    const QStringList values = {Tag(txtOrderNo),     Tag(Grid),        txtOrderNo->text(),       txtLineNo->text(),
                                txtPrefix->text(), txtStartNumber->text(), txtLabelRequired->text()};
    for (int i = 0; i < values.size(); ++i)
        report.Parm_List(i + 1, values.at(i));
    QApplication::restoreOverrideCursor();
    if (chkPreview->isChecked())
        report.Preview_Report();
    else
        report.Print_Report();
}

WMS_REGISTER_FORM(frmLabelUtility);

} // namespace wms

#include "moc_DirectLabelUtility.cpp"

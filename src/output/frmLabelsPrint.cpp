// Label printing: the generation call that numbers a run's labels, the run
// printed or previewed with its template, and the printer and template chosen.
#include "output/frmLabels.h"

#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/KeyBox.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>

namespace wms {

// Builds the text of the call that Print_Labels executes. The thirty values carry no names, only
// positions, so inserting, dropping or moving one shifts the meaning of those after it. SQL_Value
// writes each box by its type; TypeCode::N is used for the start number, the quantities and the
// dimensions.
QString frmLabels::generationCall() const
{
    const QString &dateCode = TypeCode::DATE;
    // Text that boxDate can read goes in as a real date. Other text is handed over as typed, still
    // under the date type.
    auto textDate = [&](const QLineEdit *box) {
        const QDate date = boxDate(box->text());
        return SQL_Value(date.isValid() ? QVariant(date) : QVariant(box->text()), dateCode);
    };
    const QStringList values = {
        SQL_Value(cboClient->currentText(), TypeCode::C),   SQL_Value(txtLabelName->text(), TypeCode::C),     SQL_Value(txtVendor->text(), TypeCode::C),
        SQL_Value(txtName->text(), TypeCode::C),            SQL_Value(cboCustomer->currentText(), TypeCode::C), SQL_Value(txtDestination->text(), TypeCode::C),
        SQL_Value(cboItem->currentText(), TypeCode::C),     SQL_Value(txtDeliveryDate, dateCode), SQL_Value(txtLot->text(), TypeCode::C),
        SQL_Value(txtBatch->text(), TypeCode::C),           textDate(txtProd),           textDate(txtExpiry),
        SQL_Value(txtSize->text(), TypeCode::C),            SQL_Value(txtColor->text(), TypeCode::C),         SQL_Value(txtClass->text(), TypeCode::C),
        SQL_Value(txtGrade->text(), TypeCode::C),           SQL_Value(txtSerial->text(), TypeCode::C),        SQL_Value(txtWeight->text(), TypeCode::C),
        SQL_Value(txtStart->text(), TypeCode::N),           SQL_Value(txtQty->text(), TypeCode::N),           SQL_Value(txtJobNo->text(), TypeCode::C),
        SQL_Value(txtLineNo->text(), TypeCode::C),          SQL_Value(txtDO->text(), TypeCode::C),            SQL_Value(txtPackQty->text(), TypeCode::N),
        SQL_Value(txtIssueQty->text(), TypeCode::N),        SQL_Value(txtWidth->text(), TypeCode::N),         SQL_Value(txtDepth->text(), TypeCode::N),
        SQL_Value(txtHeight->text(), TypeCode::N),          SQL_Value(cboUOM->currentText(), TypeCode::C),    SQL_Value(signedOnUserId(), TypeCode::C)};
    return QStringLiteral("generate_label_user ") + values.join(QStringLiteral(", "));
}

// The checks come first, and one that fails ends the run before the labels are generated. After
// that the order is fixed: generate the rows, stop unless the database agreed, output the report,
// then read the stored definition back.
void frmLabels::Print_Labels(bool preview)
{
    const QString client = cboClient->currentText();
    if (client.trimmed().isEmpty())
        return;
    if (!Matching_Product_Exists(client, cboItem->currentText())) {
        refuseAt(cboItem, QStringLiteral("Error! Invalid Product."), Msg::Critical);
        return;
    }
    if (!Valid_Label_Key())
        return;
    // The quantity must be above zero, while a start number of zero is allowed. With quantity 0
    // and start -1 the message goes to txtQty, because the quantity is tested first; with quantity
    // 10 and start -1 it goes to txtStart.
    if (To_Double(txtQty->text()) <= 0 || To_Double(txtStart->text()) < 0) {
        refuseAt(To_Double(txtQty->text()) <= 0 ? txtQty : txtStart, QStringLiteral("Error! Invalid Barcode Label Request."), Msg::Critical);
        return;
    }
    // A blank product reaches this test only if Matching_Product_Exists let it through.
    if (cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Error!, Please Specify Product Code."), Msg::Critical);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The labels are printed only when the database generated them: after a
    // refusal the user's rows are those of an earlier run.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(generationCall()));
    // Override cursors stack, so the one set above is taken off before the returns below and
    // before a message is shown.
    QApplication::restoreOverrideCursor();
    if (!answer.answered)
        return;
    if (!answer.done(true)) {
        answer.show(true);
        return;
    }
    ReportClass &report = Report_Engine();
    // A definition without a template prints on the standard pallet label.
    report.reportName(m_template.trimmed().isEmpty() ? DefaultTemplate : m_template);
    report.Subtitle(QStringLiteral(" "));
    // The report gets no label data here, only the user id that is also the last value of the
    // generation call.
    report.Parm_List(1, signedOnUserId().trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
    // A preview has generated labels too, so the start number is read back after either kind of
    // output.
    Read_Printed_Definition();
}

void frmLabels::Read_Printed_Definition()
{
    // The run moved the stored start number on; show it and print the stored template
    // next time, but leave every other box as the user has it (unsaved edits stay).
    const auto rows = ExecuteSQL(QStringLiteral("get_label_utility ") + SQL_Value(cboClient->currentText(), TypeCode::C) + QStringLiteral(", ")
                                 + SQL_Value(txtLabelName->text(), TypeCode::C));
    // With no answer or no row, the start number and the template in use stay as they were.
    if (!rows || rows->rowCount() == 0)
        return;
    txtStart->setText(rows->text(0, u"last_seq"));
    m_template = rows->text(0, u"template_name");
}

void frmLabels::cmdPreview()
{
    Print_Labels(true);
}

void frmLabels::cmdPrint()
{
    Print_Labels(false);
}

void frmLabels::cmdPrinter_Click()
{
    if (!printerSystem().choosePrinter(this))
        return;
    // Pending events can close the screen, so when letEventsRun answers false the box is not
    // touched.
    if (!letEventsRun(this))
        return;
    txtPrinter->setText(currentPrinter().deviceName);
}

void frmLabels::cmdBrowse_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Label Template"));
    // A cancelled dialog returns an empty path, and the file name already shown stays.
    if (!path.isEmpty())
        txtFileName->setText(path);
}

} // namespace wms

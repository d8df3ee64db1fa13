/*
 * Generates the carton labels of one receipt in the database, lists them in a grid and prints or
 * previews them. The grid only mirrors stored rows: selection changes go out through a procedure
 * and the list is then read back, while a typed carton number is stored for the clicked row and
 * written into its cell. Form_Load prepares the grid, and the first Form_Activate generates the
 * labels from the client and receipt number, which must be filled in by then. Rows are known to
 * the database by the serial number in grid column 1.
 */
#include "inbound/frmReceiptCartonLabel.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmReceiptCartonLabel);

namespace {
using TypeCode::C;

} // namespace

frmReceiptCartonLabel::frmReceiptCartonLabel(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmReceiptCartonLabel"));
    setWindowTitle(QStringLiteral("Receipt Carton Label Utility"));
    setLogsAccess(true);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtReceiptNo = makeLineEdit(this, QStringLiteral("txtReceiptNo"));
    // The two key boxes are read-only, so their values come through this binding and not from the
    // keyboard.
    m_exchange.bind(txtClient, cartonlabel::Client).bind(txtReceiptNo, cartonlabel::ReceiptNo);
    makeReadOnly(txtClient);
    makeReadOnly(txtReceiptNo);
    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Client"), txtClient);
    addField(keys, 0, 1, QStringLiteral("Receipt Number"), txtReceiptNo);

    auto *frame = new QGroupBox(QStringLiteral("Carton Labels"), this);
    txtCartonNo = makeLineEdit(frame, QStringLiteral("txtCartonNo"));
    chkPreview = makeNamed<QCheckBox>(frame, QStringLiteral("chkPreview"));
    chkPreview->setText(QStringLiteral("Preview"));
    grdLabel = makeNamed<FlexGrid>(frame, QStringLiteral("grdLabel"));
    cmdSelectAll = makeNamed<QPushButton>(frame, QStringLiteral("cmdSelectAll"));
    cmdSelectAll->setText(QStringLiteral("Select All"));
    cmdUnSelectAll = makeNamed<QPushButton>(frame, QStringLiteral("cmdUnSelectAll"));
    cmdUnSelectAll->setText(QStringLiteral("Unselect All"));
    cmdSelect = makeNamed<QPushButton>(frame, QStringLiteral("cmdSelect"));
    cmdSelect->setText(QStringLiteral("Toggle Selection"));
    cmdCartonLabel = makeNamed<QPushButton>(frame, QStringLiteral("cmdCartonLabel"));
    cmdCartonLabel->setText(QStringLiteral("Print Carton Label"));
    auto *f = new QVBoxLayout(frame);
    auto *carton = new QGridLayout;
    addField(carton, 0, 0, QStringLiteral("Carton Number"), txtCartonNo);
    carton->addWidget(chkPreview, 1, 1);
    f->addLayout(carton);
    f->addWidget(grdLabel, 1);
    auto *buttons = new QHBoxLayout;
    for (auto *b : {cmdSelectAll, cmdUnSelectAll, cmdSelect, cmdCartonLabel}) {
        // In a Qt dialog Enter can press an auto-default button; switched off, Enter in the carton
        // number box does not set off a selection change or a print.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    f->addLayout(buttons);
    auto *top = new QVBoxLayout(this);
    top->addLayout(keys);
    top->addWidget(frame, 1);
    resize(760, 480);

    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { setAllSelected(true); });
    connect(cmdUnSelectAll, &QPushButton::clicked, this, [this] { setAllSelected(false); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(grdLabel, &FlexGrid::cellClicked, this, [this] { grdLabel_Click(); });
    connect(grdLabel, &FlexGrid::cellDoubleClicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCartonLabel, &QPushButton::clicked, this, [this] { cmdCartonLabel_Click(); });
}

void frmReceiptCartonLabel::Form_Load()
{
    Setup_Gridbox(QStringLiteral("RECEIPTCARTONLBL"), 2, grdLabel);
}

void frmReceiptCartonLabel::Form_Activate()
{
    // The labels are generated once per opening, when the opener has given the keys.
    if (m_generated)
        return;
    // Set before the call, because generating may ask a question, and the window can be activated
    // again when that box closes.
    m_generated = true;
    Generate_Carton_Labels();
}

// A result without a Serial_No column holds no labels and adds nothing, so the callers can pass on
// whatever the procedure returned.
void frmReceiptCartonLabel::addLabelRows(const ResultSet &rows)
{
    if (!rows.hasColumn(u"Serial_No"))
        return;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QString format = Program().Numeric_Format;
        // The order of the cells is relied on elsewhere: column 0 is the Y or N flag that
        // cmdSelect_Click turns over, column 1 the serial number sent as key, and column 2 the
        // cell grdLabel_Click overwrites.
        grdLabel->AddItem(QStringList{rows.text(r, u"label_type"), rows.text(r, u"Serial_No"), rows.text(r, u"Pallet"),
                                      rows.text(r, u"Item_No"), rows.text(r, u"Description"),
                                      Format_Number(rows.value(r, u"pack_qty"), format)}
                              .join(u'\t'));
    }
    // The heading is fixed only when a label stands below it: three labels make 4 rows with 1
    // fixed, none leaves 1 row with 0 fixed.
    grdLabel->setFixedRows(grdLabel->Rows() > 1 ? 1 : 0);
}

// Asks the procedure first without a replace argument. Status 100 means it wants an answer before
// going on: Yes repeats the call with the extra argument, No leaves the grid with its heading
// alone.
void frmReceiptCartonLabel::Generate_Carton_Labels()
{
    grdLabel->setRows(1);
    grdLabel->setFixedRows(0);
    // The remembered row no longer exists once the grid is emptied, so the highlight starts again
    // from none.
    m_highlightedRow = 0;
    auto call = [this](bool replace) {
        Procedure_Call_Text text(QStringLiteral("generate_receipt_carton_label"));
        text.arg(txtClient->text(), C).arg(txtReceiptNo->text(), C).arg(signedOnUserId(), C);
        if (replace)
            text.arg(QStringLiteral("N"), C);
        return ExecuteSQL(text);
    };
    auto rows = call(false);
    if (!rows || rows->rowCount() == 0)
        return;
    WaitCursor wait;
    // This result carries the question in sqlmsg, not labels; after Yes, rows is replaced by the
    // second call's result, which is the one listed.
    if (const Result_Protocol a = Result_Protocol::of(rows); a.SQLstatus == 100) {
        if (askBox(Translate(a.sqlmsg), Msg::YesNo) != Msg::Yes)
            return;
        rows = call(true);
        if (!rows)
            return;
    }
    addLabelRows(*rows);
}

// Reads the stored labels back without generating them again, so selections already made are kept.
// The serial numbers and flags shown afterwards are those of the database.
void frmReceiptCartonLabel::Load_Carton_Labels()
{
    grdLabel->setRows(1);
    grdLabel->setFixedRows(0);
    m_highlightedRow = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_carton_label_get"))
                                     .arg(signedOnUserId(), C)
                                     .arg(txtReceiptNo->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    addLabelRows(*rows);
}

// ALL stands where cmdSelect_Click sends one serial number, so a single call marks the whole
// receipt. The grid is not touched directly; the reload shows the outcome.
void frmReceiptCartonLabel::setAllSelected(bool selected)
{
    Execute_Command(Procedure_Call_Text(QStringLiteral("update_receipt_label_selection"))
                        .arg(txtClient->text(), C)
                        .arg(txtReceiptNo->text(), C)
                        .arg(QStringLiteral("ALL"), C)
                        .arg(selected ? QStringLiteral("Y") : QStringLiteral("N"), C));
    Load_Carton_Labels();
}

void frmReceiptCartonLabel::cmdSelect_Click()
{
    if (grdLabel->Rows() < 2)
        return;
    // Row 0 is the heading, so a current row of 0 is taken as the first label, row 1.
    const int row = std::max(1, grdLabel->Row());
    // Y turns to N, and anything else, an empty cell included, turns to Y.
    const QString flag = grdLabel->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    Execute_Command(Procedure_Call_Text(QStringLiteral("update_receipt_label_selection"))
                        .arg(txtClient->text(), C)
                        .arg(txtReceiptNo->text(), C)
                        .arg(grdLabel->TextMatrix(row, 1), C)
                        .arg(flag, C));
    Load_Carton_Labels();
    // The reload rebuilt the grid, so the current row is set again to let the user go on from
    // there; the test covers a list that came back shorter.
    if (row < grdLabel->Rows())
        grdLabel->setRow(row);
}

void frmReceiptCartonLabel::grdLabel_Click()
{
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, grdLabel);
    // With no carton number typed, or no label row highlighted, a click only moves the highlight
    // and stores nothing.
    if (m_highlightedRow < 1 || txtCartonNo->text().isEmpty())
        return;
    const int row = grdLabel->Row();
    // The cell shows what is stored: a carton number of blanks is none.
    grdLabel->setTextMatrix(row, 2, txtCartonNo->text().trimmed());
    // The grid is not reloaded here, which keeps the highlight on the clicked row; that is why the
    // cell is written by hand.
    Execute_Command(Procedure_Call_Text(QStringLiteral("temp_label_update"))
                        .arg(txtCartonNo->text(), C)
                        .arg(grdLabel->TextMatrix(row, 1), C)
                        .arg(signedOnUserId(), C));
}

void frmReceiptCartonLabel::cmdCartonLabel_Click()
{
    const bool preview = chkPreview->isChecked();
    const QString report = Get_System_Report_Template(QStringLiteral("SYSRPT - RECEIPT CARTON LABEL"));
    // Without a report template or without a label row there is nothing to print, and the click
    // ends silently.
    if (report.trimmed().isEmpty() || grdLabel->Rows() < 2)
        return;
    ReportClass &engine = Report_Engine();
    engine.reportName(report);
    // The report takes its parameters by position, counted from 1: client, receipt number, user.
    // No serial numbers are passed, so a selection counts only as far as the earlier procedure
    // calls have stored it.
    engine.Parm_List(1, txtClient->text());
    engine.Parm_List(2, txtReceiptNo->text());
    engine.Parm_List(3, signedOnUserId());
    if (preview)
        engine.Preview_Report();
    else
        engine.Print_Report();
}

} // namespace wms

#include "moc_frmReceiptCartonLabel.cpp"

/*
 * Shows and saves one consignment note: its header boxes and a grid of goods lines, one of which
 * can be edited below the grid. The note is named by two tags, the client and the load reference,
 * that the opener sets on a box and a frame; eventFilter waits until both are there and then runs
 * Load_Connote. A click on a grid line copies it into the line boxes and keeps its key in the tag
 * of txtMark, which cmdSave sends back together with the whole header. After a save the line boxes
 * are emptied and the note is read again. m_loadedKey remembers which note is shown, so that
 * returning to the window refreshes the lines without touching the header.
 */
#include "transport/frmConnote.h"

#include "core/NumberBox.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QCheckBox>
#include <QDynamicPropertyChangeEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmConnote);

namespace {
using TypeCode::C;
using TypeCode::N;

// Makes a multi-line box for up to 200 characters. Tab moves to the next box instead of being
// typed, which the tab order set in the constructor depends on.
QPlainTextEdit *makeBox(QWidget *parent, const QString &name)
{
    auto *box = makeNamed<QPlainTextEdit>(parent, name);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(72);
    limitTextLength(box, 200);
    return box;
}
} // namespace

frmConnote::frmConnote(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmConnote"));
    setWindowTitle(QStringLiteral("Consignment Note Entry"));
    // No Get or Clear is offered: the opener's tags choose the note, and cmdClear is run by
    // cmdSave.
    setToolbarLetters(QStringLiteral("SPV"));

    fraConnoteHeader = makeFrame(this, QStringLiteral("fraConnoteHeader"));
    txtClientAddress = makeBox(fraConnoteHeader, QStringLiteral("txtClientAddress"));
    txtCustomerAddress = makeBox(fraConnoteHeader, QStringLiteral("txtCustomerAddress"));
    txtDlvrAddress = makeBox(fraConnoteHeader, QStringLiteral("txtDlvrAddress"));
    txtCollectionAddress = makeBox(fraConnoteHeader, QStringLiteral("txtCollectionAddress"));
    txtDocumentAttached = makeBox(fraConnoteHeader, QStringLiteral("txtDocumentAttached"));
    txtCarrierAddress = makeBox(fraConnoteHeader, QStringLiteral("txtCarrierAddress"));
    txtCarrier2Address = makeBox(fraConnoteHeader, QStringLiteral("txtCarrier2Address"));
    txtCarrierRemark = makeBox(fraConnoteHeader, QStringLiteral("txtCarrierRemark"));
    txtSenderInstruction = makeBox(fraConnoteHeader, QStringLiteral("txtSenderInstruction"));
    txtPaymentTerm = makeBox(fraConnoteHeader, QStringLiteral("txtPaymentTerm"));
    txtSpecialAgreement = makeBox(fraConnoteHeader, QStringLiteral("txtSpecialAgreement"));
    txtIMOClass = makeLineEdit(fraConnoteHeader, QStringLiteral("txtIMOClass"), 0, QStringLiteral("Class"));
    txtIMONumber = makeLineEdit(fraConnoteHeader, QStringLiteral("txtIMONumber"), 0, QStringLiteral("Number"));
    txtIMOLetter = makeLineEdit(fraConnoteHeader, QStringLiteral("txtIMOLetter"), 0, QStringLiteral("Letter"));
    chkCOD = makeCheck(fraConnoteHeader, QStringLiteral("chkCOD"), QStringLiteral("15. Cash On Delivery"));

    fraDetail = makeFrame(fraConnoteHeader, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtMark = makeLineEdit(fraDetail, QStringLiteral("txtMark"), 200);
    txtNumPack = makeLineEdit(fraDetail, QStringLiteral("txtNumPack"), 12);
    // This restricts the typing; cmdSave checks the number boxes once more before it sends them.
    takeNumbersOnly(txtNumPack);
    txtPackMethod = makeLineEdit(fraDetail, QStringLiteral("txtPackMethod"), 200);
    txtGoodsNature = makeLineEdit(fraDetail, QStringLiteral("txtGoodsNature"), 200);
    txtWeight = makeLineEdit(fraDetail, QStringLiteral("txtWeight"), 15);
    takeNumbersOnly(txtWeight);
    txtVolume = makeLineEdit(fraDetail, QStringLiteral("txtVolume"), 15);
    takeNumbersOnly(txtVolume);
    auto *line = new QGridLayout;
    addField(line, 0, 0, QStringLiteral("6. Marks and Nos"), txtMark);
    addField(line, 0, 1, QStringLiteral("7. No Packages"), txtNumPack);
    addField(line, 0, 2, QStringLiteral("8. Packing Method"), txtPackMethod);
    addField(line, 1, 0, QStringLiteral("9. Nature of Goods"), txtGoodsNature);
    addField(line, 1, 1, QStringLiteral("11. Weight (Kg)"), txtWeight);
    addField(line, 1, 2, QStringLiteral("12. Volume (M3)"), txtVolume);
    auto *detail = new QVBoxLayout(fraDetail);
    detail->addWidget(Grid, 1);
    detail->addLayout(line);

    // Boxes 1 and 2 on the left, 3 to 5 in the middle, 16 to 18 on the right;
    // the goods across; then 13, 14 (with the class and box 15) and 19.
    auto *g = new QGridLayout(fraConnoteHeader);
    addField(g, 0, 0, QStringLiteral("1. Sender Name and Address"), txtClientAddress);
    addField(g, 1, 0, QStringLiteral("2. Consigee Name and Address"), txtCustomerAddress);
    addField(g, 0, 1, QStringLiteral("3. Place of Delivery"), txtDlvrAddress);
    addField(g, 1, 1, QStringLiteral("4. Collection Address"), txtCollectionAddress);
    addField(g, 2, 1, QStringLiteral("5. Documents Attached"), txtDocumentAttached);
    addField(g, 0, 2, QStringLiteral("16. Carrier Name and Address"), txtCarrierAddress);
    addField(g, 1, 2, QStringLiteral("17. Successive Carrier Name and Address"), txtCarrier2Address);
    addField(g, 2, 2, QStringLiteral("18. Carrier Reservation and Observations"), txtCarrierRemark);
    // Three fields side by side take six grid columns, a label and a box each, so the goods frame
    // spans six to run across the full width.
    g->addWidget(fraDetail, 3, 0, 1, 6);
    addField(g, 4, 0, QStringLiteral("13. Sender Instructions"), txtSenderInstruction);
    addField(g, 4, 1, QStringLiteral("14. Carriage Payment"), txtPaymentTerm);
    addField(g, 4, 2, QStringLiteral("19. Special Agreements"), txtSpecialAgreement);
    auto *imo = new QHBoxLayout;
    imo->addWidget(txtIMOClass);
    imo->addWidget(txtIMONumber);
    imo->addWidget(txtIMOLetter);
    imo->addWidget(chkCOD);
    g->addWidget(makeLabel(fraConnoteHeader, QStringLiteral("IMO Classification")), 5, 2);
    g->addLayout(imo, 5, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraConnoteHeader);

    // Each pair below starts at the widget where the one before ended, so the order is a single
    // chain. A new box has to be put in by splitting a pair; a pair left out breaks the chain.
    setTabOrder(txtClientAddress, txtCustomerAddress);
    for (auto [from, to] : std::initializer_list<std::pair<QWidget *, QWidget *>>{
             {txtCustomerAddress, txtDlvrAddress}, {txtDlvrAddress, txtCollectionAddress},
             {txtCollectionAddress, txtDocumentAttached}, {txtDocumentAttached, txtMark}, {txtMark, txtNumPack},
             {txtNumPack, txtPackMethod}, {txtPackMethod, txtGoodsNature}, {txtGoodsNature, txtWeight},
             {txtWeight, txtVolume}, {txtVolume, txtSenderInstruction}, {txtSenderInstruction, txtPaymentTerm},
             {txtPaymentTerm, txtIMOClass}, {txtIMOClass, txtIMONumber}, {txtIMONumber, txtIMOLetter},
             {txtIMOLetter, chkCOD}, {chkCOD, txtCarrierAddress}, {txtCarrierAddress, txtCarrier2Address},
             {txtCarrier2Address, txtCarrierRemark}, {txtCarrierRemark, txtSpecialAgreement}})
        setTabOrder(from, to);

    // The binding covers the header boxes. The cash on delivery check is not in it and is set by
    // hand in Load_Connote, and the goods line boxes are filled by Grid_Click.
    m_header.bind(txtClientAddress, QStringLiteral("clt_address"))
        .bind(txtCustomerAddress, QStringLiteral("cust_address"))
        .bind(txtDlvrAddress, QStringLiteral("dlvr_address"))
        .bind(txtCollectionAddress, QStringLiteral("collection_address"))
        .bind(txtDocumentAttached, QStringLiteral("document_attached"))
        .bind(txtSenderInstruction, QStringLiteral("sender_instruction"))
        .bind(txtPaymentTerm, QStringLiteral("payment_term"))
        .bind(txtCarrierAddress, QStringLiteral("carrier_address"))
        .bind(txtCarrier2Address, QStringLiteral("carrier2_address"))
        .bind(txtCarrierRemark, QStringLiteral("carrier_remark"))
        .bind(txtSpecialAgreement, QStringLiteral("special_agreement"))
        .bind(txtIMOClass, QStringLiteral("imo_class"))
        .bind(txtIMONumber, QStringLiteral("imo_number"))
        .bind(txtIMOLetter, QStringLiteral("imo_letter"));

    // The opener hands the keys over in two tags after the dialog is shown.
    txtClientAddress->installEventFilter(this);
    // The client arrives in the tag of txtClientAddress and the load reference in the tag of this
    // frame, so both widgets have to be watched. txtMark also carries a tag but is not watched, so
    // choosing a line does not reload the note.
    fraConnoteHeader->installEventFilter(this);
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
}

void frmConnote::Form_Load()
{
    Setup_Gridbox(QStringLiteral("CONNOTEENTRY"), 0, Grid);
}

QString frmConnote::client() const
{
    // The client is the tag and not the text of the box, which holds the sender's address and may
    // be edited freely.
    return Tag(txtClientAddress).trimmed();
}

QString frmConnote::loadRef() const
{
    return Tag(fraConnoteHeader).trimmed();
}

QString frmConnote::noteKey() const
{
    // The line break keeps the two parts apart. Without it client "AB" with load "C" and client
    // "A" with load "BC" would both give "ABC", and the second note would pass for the first.
    return client() + u'\n' + loadRef();
}

bool frmConnote::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event after the property has changed, so client() and loadRef() already see
    // the new tag. The first tag finds the other one empty and loads nothing; the second completes
    // the pair and loads the note. Setting the same pair again matches m_loadedKey and does not
    // overwrite typing.
    if (event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "Tag" && !client().isEmpty()
        && !loadRef().isEmpty() && noteKey() != m_loadedKey)
        Load_Connote();
    // The event is passed on in every case; the filter only listens and must not swallow it.
    return Screen::eventFilter(watched, event);
}

// Coming back to the note re-reads its goods lines (another note window may
// have added some) but keeps the header typing not yet saved; a note whose
// keys changed is read whole.
void frmConnote::Form_Activate()
{
    // The window can be activated before the opener has set both tags. There is no note to read
    // yet, and eventFilter will load it.
    if (client().isEmpty() || loadRef().isEmpty())
        return;
    if (noteKey() != m_loadedKey)
        Load_Connote();
    else
        loadLines(ExecuteSQL(Procedure_Call_Text(QStringLiteral("connote_detail_get")).arg(loadRef(), C).arg(client(), C)));
}

void frmConnote::Load_Connote()
{
    const QString call = Procedure_Call_Text(QStringLiteral("connote_detail_get")).arg(loadRef(), C).arg(client(), C);
    // The lines of the note before go first, so they cannot remain under the new keys when the
    // read brings nothing. Row 0, the heading, stays.
    Grid->setRows(1);
    const std::optional<ResultSet> rows = ExecuteSQL(call);
    // From here on eventFilter and Form_Activate take this pair as the note shown. Without it each
    // return to the window would load the whole note and drop unsaved header typing.
    m_loadedKey = noteKey();
    if (!rows || rows->isEmpty()) {
        // A load without a note shows nothing of the note before.
        m_header.clear();
        chkCOD->setChecked(false);
        return;
    }
    m_header.load(*rows);
    // Only "Y" sets the check; "N", an empty flag or another text clears it.
    chkCOD->setChecked(rows->text(0, u"cod_flag") == u"Y");
    // The rows already read serve the grid too, so header and lines come from one call of the
    // procedure.
    loadLines(rows);
}

void frmConnote::loadLines(const std::optional<ResultSet> &rows)
{
    // Needed here although Load_Connote has done it, because Form_Activate comes here directly and
    // would otherwise start from the lines already shown.
    Grid->setRows(1);
    // Its first eight columns are the goods lines; the note's header, shown
    // above, follows on every row (read once with the header).
    loadGridRows(Grid, rows, 8);
    // A note without goods lines answers its header in one row without a line.
    if (Grid->Rows() == 2 && Grid->TextMatrix(1, 0).trimmed().isEmpty())
        Grid->setRows(1);
}

void frmConnote::Grid_Click()
{
    const int row = Grid->Row();
    // A click on the heading, row 0, or in a grid without lines leaves the line boxes as they are.
    if (Grid->Rows() < 2 || row < 1)
        return;
    // Column 0 is the line's key and is kept as a tag, so that a save changes this line. The other
    // columns go to the boxes in order, except column 5, which has no box here.
    setTag(txtMark, Grid->TextMatrix(row, 0));
    txtMark->setText(Grid->TextMatrix(row, 1));
    txtNumPack->setText(Grid->TextMatrix(row, 2));
    txtPackMethod->setText(Grid->TextMatrix(row, 3));
    txtGoodsNature->setText(Grid->TextMatrix(row, 4));
    txtWeight->setText(Grid->TextMatrix(row, 6));
    txtVolume->setText(Grid->TextMatrix(row, 7));
}

void frmConnote::cmdClear()
{
    // Without a key in the tag, the next save no longer refers to the line chosen before. The
    // header boxes are left alone.
    setTag(txtMark, QString());
    for (QLineEdit *box : {txtMark, txtNumPack, txtPackMethod, txtGoodsNature, txtWeight, txtVolume})
        box->clear();
}

void frmConnote::cmdSave()
{
    // A number typed as text would be stored as nothing.
    if (!numberBoxesValid({txtNumPack, txtWeight, txtVolume}))
        return;
    // The arguments are matched by position: keys, addresses, the goods line, instructions and
    // payment, then the carrier and classification boxes and the user. The loops only shorten the
    // list, so the order of the boxes inside them matters as much as the order of the calls.
    Procedure_Call_Text call(QStringLiteral("connote_detail_update"));
    call.arg(client(), C).arg(loadRef(), C);
    for (QPlainTextEdit *box : {txtClientAddress, txtCustomerAddress, txtDlvrAddress, txtCollectionAddress,
                                txtDocumentAttached})
        call.arg(box, C);
    // The tag holds the key of the line chosen in the grid and is empty when none was chosen. One
    // call therefore carries the header and a single goods line together.
    call.arg(Tag(txtMark), N)
        .arg(txtMark, C)
        .arg(txtNumPack, N)
        .arg(txtPackMethod, C)
        .arg(txtGoodsNature, C)
        .arg(txtWeight, N)
        .arg(txtVolume, N)
        .arg(txtSenderInstruction, C)
        .arg(txtPaymentTerm, C)
        .arg(chkCOD->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), C);
    for (QWidget *box : std::initializer_list<QWidget *>{txtCarrierAddress, txtCarrier2Address, txtCarrierRemark,
                                                         txtSpecialAgreement, txtIMOClass, txtIMONumber, txtIMOLetter})
        call.arg(box, C);
    call.arg(signedOnUserId(), C);
    // A refusal is shown and the boxes keep what was typed.
    if (!Run_Procedure(call, true))
        return;
    // The line boxes are emptied first, so that a second Save does not send the same line again.
    // The reload then shows the header and lines as stored, with the line just saved in the grid.
    cmdClear();
    Load_Connote();
}

void frmConnote::cmdPrint()
{
    Print_Connote(false);
}

void frmConnote::cmdPreview()
{
    Print_Connote(true);
}

void frmConnote::Print_Connote(bool preview)
{
    // The template is looked up for the client of the note. With no name found, nothing is set on
    // the report engine and nothing is printed.
    const QString templateName = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_CONNOTE"), QString(), true);
    if (templateName.isEmpty())
        return;
    Report_Engine().reportName(templateName);
    // The report is given just the note's two keys, so header typing that has not been saved is
    // not passed to it.
    Report_Engine().Parm_List(1, client());
    Report_Engine().Parm_List(2, loadRef());
    if (preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

} // namespace wms

#include "moc_frmConnote.cpp"

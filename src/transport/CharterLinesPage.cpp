/*
 * Edits the passenger and cargo lines of a charter trip with one list and one set of boxes for
 * both kinds. The shell's tab key decides which kind is shown, and showPage must run after each
 * tab change to switch labels, columns and enabled boxes before it loads the lines. The grid
 * columns and m_boxes share one order, which lets a clicked row be copied box by box. For
 * passengers, the line number is also the key by which name, job, site and company are fetched
 * from the register. Saves and deletes go straight to the database, and the list is then read
 * again.
 */
#include "transport/CharterLinesPage.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "transport/TripLayer.h"
#include "transport/frmPsgrCharter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
// Compared with the shell's tab key to recognise passengers; a tab with another key is treated as
// goods.
const QString Pax = QStringLiteral("PAX");

// The fields are named after their goods meaning; for passengers the same places carry other
// captions, such as Designation in quantity. Both sets are filled by position, so a new field must
// be added to the two of them in the same place.
struct LineLabels
{
    const char *line, *tool, *quantity, *dimension, *weight, *dnRef;
};
const LineLabels PaxLabels{"PAX Number", "Name", "Designation", "Company", "Site of Work", "PAN Reference"};
const LineLabels GoodsLabels{"Cargo Number", "Tools / Equipment Description", "Quantity", "Dimensions", "Weight (Kg)",
                             "CAN Reference"};
} // namespace

CharterLinesPage::CharterLinesPage(frmPsgrCharter *shell, QWidget *parent)
    : ScreenPage(QStringLiteral("LINES"), shell)
    , m_shell(shell)
{
    fraDetail = makeFrame(parent, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtLine = makeLineEdit(fraDetail, QStringLiteral("txtLine"), 30);
    // The box takes focus by mouse click but is passed over by the Tab key.
    txtLine->setFocusPolicy(Qt::ClickFocus);
    upperCaseTyping(txtLine);
    txtItemDescritption = makeLineEdit(fraDetail, QStringLiteral("txtItemDescritption"), 30);
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 30);
    takeNumbersOnly(txtQty);
    txtDimension = makeLineEdit(fraDetail, QStringLiteral("txtDimension"), 30);
    txtWeight = makeLineEdit(fraDetail, QStringLiteral("txtWeight"));
    takeNumbersOnly(txtWeight);
    txtVehicle = makeLineEdit(fraDetail, QStringLiteral("txtVehicle"), 30);
    txtDriver = makeLineEdit(fraDetail, QStringLiteral("txtDriver"), 30);
    txtRemark = makeNamed<QPlainTextEdit>(fraDetail, QStringLiteral("txtRemark"));
    limitTextLength(txtRemark, 255);
    txtDNRef = makeLineEdit(fraDetail, QStringLiteral("txtDNRef"), 30);
    cmdView = makeButton(fraDetail, QStringLiteral("cmdView"), QStringLiteral("..."),
                         QStringLiteral("View Passenger Profile"));
    lblLine = makeLabel(fraDetail, QString(), QStringLiteral("lblLine"));
    lblTool = makeLabel(fraDetail, QString(), QStringLiteral("lblTool"));
    lblQuantity = makeLabel(fraDetail, QString(), QStringLiteral("lblQuantity"));
    lblDimension = makeLabel(fraDetail, QString(), QStringLiteral("lblDimension"));
    lblWeight = makeLabel(fraDetail, QString(), QStringLiteral("lblWeight"));
    lblDNRef = makeLabel(fraDetail, QString(), QStringLiteral("lblDNRef"));
    // The order must match the grid columns filled in Load_Charter_Lines, because rowClicked puts
    // column c into box c. Swapping two entries here would show, for example, the driver in the
    // vehicle box.
    m_boxes = {txtLine, txtItemDescritption, txtQty, txtDimension, txtWeight, txtVehicle, txtDriver, txtRemark, txtDNRef};

    auto *fields = new QGridLayout;
    // Each pair takes two layout columns, the label at col * 2 and the box beside it, so col 1
    // uses columns 2 and 3. These labels are made beforehand and kept as members because showPage
    // changes their text.
    const auto place = [fields](int row, int col, QLabel *label, QWidget *box) {
        fields->addWidget(label, row, col * 2);
        fields->addWidget(box, row, col * 2 + 1);
    };
    place(0, 0, lblLine, withButton(txtLine, cmdView));
    place(0, 1, lblTool, txtItemDescritption);
    place(1, 0, lblQuantity, txtQty);
    place(1, 1, lblDimension, txtDimension);
    place(2, 0, lblWeight, txtWeight);
    place(2, 1, lblDNRef, txtDNRef);
    addField(fields, 3, 0, QStringLiteral("Vehicle Number"), txtVehicle);
    addField(fields, 3, 1, QStringLiteral("Driver"), txtDriver);
    addField(fields, 4, 0, QStringLiteral("Remarks"), txtRemark, 2);
    auto *box = new QVBoxLayout(fraDetail);
    box->addWidget(Grid, 1);
    box->addLayout(fields);
    fraDetail->setVisible(false);

    QObject::connect(Grid, &FlexGrid::cellClicked, this, [this] { rowClicked(Grid->Row()); });

    Grid->loadsRowInto(fraDetail);
    // The lines list's current row is the passenger or cargo line shown, none
    // while a new line is.
    Grid->followShownRecord(0, txtLine);
    QObject::connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    QObject::connect(txtLine, &QLineEdit::textEdited, this, [this] { txtLine_Edited(); });
    // Enter and leaving the box both look the passenger up. A blank number is skipped, so passing
    // through an empty box sends no query and clears nothing.
    onEnterKey(txtLine, [this] {
        if (onPax() && !txtLine->text().trimmed().isEmpty())
            Load_Line_Passenger();
    });
    onFocusOut(txtLine, [this] {
        if (onPax() && !txtLine->text().trimmed().isEmpty())
            Load_Line_Passenger();
    });
}

QWidget *CharterLinesPage::frame() const
{
    return fraDetail;
}

bool CharterLinesPage::onPax() const
{
    // Asked from the shell each time, so the answer follows the tab now selected.
    return m_shell->tabKey() == Pax;
}

void CharterLinesPage::showPage()
{
    const bool pax = onPax();
    Set_Control_Enabled(txtLine, true);
    Set_Control_Enabled(txtWeight, true);
    cmdView->setVisible(false);
    // A passenger's name comes from the register only.
    Set_Control_Enabled(txtItemDescritption, !pax, 1);
    // Each tab has its own column layout, named by joining the tab key to the prefix: the
    // passenger tab uses PSGRCHARTERPAX.
    Setup_Gridbox(QStringLiteral("PSGRCHARTER") + m_shell->tabKey(), 0, Grid);
    const LineLabels &labels = pax ? PaxLabels : GoodsLabels;
    // The captions are stored untranslated and go through Translate at every showing, so both
    // kinds use the same path.
    lblLine->setText(Translate(QString::fromLatin1(labels.line)));
    lblTool->setText(Translate(QString::fromLatin1(labels.tool)));
    lblQuantity->setText(Translate(QString::fromLatin1(labels.quantity)));
    lblDimension->setText(Translate(QString::fromLatin1(labels.dimension)));
    lblWeight->setText(Translate(QString::fromLatin1(labels.weight)));
    lblDNRef->setText(Translate(QString::fromLatin1(labels.dnRef)));
    cmdView->setVisible(pax);
    // The boxes are shared between the tabs, so they are emptied before the other kind's lines
    // appear; a passenger left in them could otherwise be saved as cargo.
    clearRecord();
    Load_Charter_Lines();
}

void CharterLinesPage::clearRecord()
{
    // m_boxes mixes line edits with the plain text remark, so the text is set through
    // setControlText, which is given the common widget type.
    for (QWidget *box : m_boxes)
        setControlText(box, QString());
}

void CharterLinesPage::Load_Charter_Lines()
{
    // Only the heading row is kept, and lastRow is reset because the highlighted row is gone.
    Grid->setRows(1);
    lastRow = 0;
    const bool pax = onPax();
    for (const trips::Trip_Line &line : trips::readTripLines(m_shell->tripNo(), m_shell->tabKey())) {
        // The row count before growing is the index of the new row: with the heading alone it is
        // 1, so the first line lands in row 1.
        const int row = Grid->Rows();
        Grid->setRows(row + 1);
        // Passengers show job title and place of work in the columns where goods have quantity and
        // weight. The other seven columns come from the same fields for both kinds.
        const QStringList cells{line.lineNo,     line.itemDescription, pax ? line.jobTitle : line.qty,
                                line.dimension,  pax ? line.placeOfWork : line.weight,
                                line.vehicle,    line.deliveryDriver,  line.remark,
                                line.dnRef};
        for (int c = 0; c < cells.size(); ++c)
            Grid->setTextMatrix(row, c, cells.at(c));
    }
    // The heading is fixed only when there are lines below it: three lines give four rows with row
    // 0 fixed, an empty trip gives one row and none fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void CharterLinesPage::rowClicked(int row)
{
    Q_UNUSED(row);
    if (Grid->Rows() <= 1)
        return;
    // The row to show is the one Highlight_Grid_Row returns, not the argument. A result below 1
    // means the heading or no row, and the boxes then keep their contents.
    lastRow = Highlight_Grid_Row(lastRow, Grid);
    if (lastRow < 1)
        return;
    for (int c = 0; c < m_boxes.size(); ++c)
        setControlText(m_boxes.at(c), Grid->TextMatrix(lastRow, c));
}

void CharterLinesPage::Save_Charter_Line()
{
    // Quantity and weight of goods are numbers: a typing slip is refused here
    // rather than stored as something else.
    if (!onPax() && !numberBoxesValid({txtQty, txtWeight}))
        return;
    // The arguments follow the procedure's order, not that of m_boxes: vehicle comes before
    // quantity here. Quantity and weight go as text because for passengers they carry job title
    // and site of work.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("trip_detail_charter_update"))
                                           .arg(signedOnUserId(), C)
                                           .arg(m_shell->tripNo(), C)
                                           .arg(m_shell->tabKey(), C)
                                           .arg(txtLine->text(), C)
                                           .arg(txtItemDescritption->text(), C)
                                           .arg(txtVehicle->text(), C)
                                           .arg(txtQty->text(), C)
                                           .arg(txtDimension->text(), C)
                                           .arg(txtWeight->text(), C)
                                           .arg(txtDriver->text(), C)
                                           .arg(txtRemark->toPlainText(), C)
                                           .arg(txtDNRef->text(), C)));
    // Without an answer the method ends with list and boxes untouched, so the entry is not lost.
    if (!answer.answered)
        return;
    // A negative status is a refusal: its message is shown and the boxes keep the entry for
    // correction. Zero or above counts as saved.
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    // The list is read back from the database, so the saved line appears as stored; the boxes are
    // then emptied for the next line.
    Load_Charter_Lines();
    clearRecord();
}

void CharterLinesPage::Delete_Charter_Line()
{
    if (!lineChosenToDelete(txtLine->text()))
        return;
    if (askBox(QStringLiteral("Delete selected line?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The kind goes with the number: a cargo number may equal a passenger's.
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("trip_detail_delete"))
                                           .arg(signedOnUserId(), C)
                                           .arg(m_shell->tripNo(), C)
                                           .arg(txtLine->text(), C)
                                           .arg(m_shell->tabKey(), C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    // Only the list is read again; unlike after a save, the boxes are not emptied.
    Load_Charter_Lines();
}

void CharterLinesPage::Load_Line_Passenger()
{
    // The register is asked first and the four boxes are cleared afterwards whatever came back, so
    // a failed query and an unknown number both leave them blank. Vehicle, driver, remarks and
    // reference belong to the trip line and are not touched.
    const auto rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("passenger_data_get")).arg(txtLine->text(), C));
    // A passenger not found shows none of the passenger before.
    for (QLineEdit *box : {txtItemDescritption, txtQty, txtWeight, txtDimension})
        box->clear();
    if (!rows || rows->isEmpty())
        return;
    txtItemDescritption->setText(rows->text(0, u"passenger_name"));
    // The boxes are used in their passenger meaning here: quantity takes the job title, weight the
    // place of work and dimension the client.
    txtQty->setText(rows->text(0, u"job_title"));
    txtWeight->setText(rows->text(0, u"place_of_work"));
    txtDimension->setText(rows->text(0, u"Client"));
}

void CharterLinesPage::cmdView_Click()
{
    if (txtLine->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No Passenger selected"));
        return;
    }
    // The number in the box is handed over as passenger_no, and nothing the dialog returns is used
    // here.
    exchangeWithDialog(QStringLiteral("frmPsgrDataQuery"), {{QStringLiteral("passenger_no"), txtLine->text()}});
}

void CharterLinesPage::txtLine_Edited()
{
    // Connected to textEdited, which fires on typing but not when code sets the text, so clicking
    // a row or clearing the boxes raises no message. It only reminds the user; the typed text
    // stays.
    if (m_shell->tripNo().trimmed().isEmpty())
        Show_Message(QStringLiteral("Please specify / update trip number"));
}

} // namespace wms

/*
 * Shows the lines of one purchase order and lets the user hand one line back to the calling screen
 * or convert the order into a receipt. The caller's values arrive partly through the field binding
 * and partly through takeValues, and the lines are loaded when the form is activated. The tag of
 * the grid carries the answer: choosing a line sets it before the dialog closes, and givenValues
 * reads it to decide whether the line's cells go along. Cancelling and converting both close the
 * dialog as rejected.
 */
#include "inbound/frmQueryPO.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmQueryPO);

namespace {
using TypeCode::C;
} // namespace

frmQueryPO::frmQueryPO(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmQueryPO"));
    setWindowTitle(QStringLiteral("Purchase Order Details"));
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtPO = makeLineEdit(this, QStringLiteral("txtPO"));
    // Client and order are given by the caller and only displayed, so the boxes can be neither
    // edited nor reached with the keyboard.
    for (auto *box : {txtClient, txtPO}) {
        box->setEnabled(false);
        box->setFocusPolicy(Qt::NoFocus);
    }
    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Client"), txtClient);
    addField(keys, 0, 1, QStringLiteral("Purchase Order"), txtPO);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdSelect = makeNamed<QPushButton>(this, QStringLiteral("cmdSelect"));
    cmdSelect->setText(QStringLiteral("Select"));
    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Cancel"));
    cmdImportPO = makeNamed<QPushButton>(this, QStringLiteral("cmdImportPO"));
    cmdImportPO->setText(QStringLiteral("Convert To Receipt"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdImportPO);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdAbort);
    auto *top = new QVBoxLayout(this);
    top->addLayout(keys);
    top->addWidget(Grid, 1);
    top->addLayout(buttons);
    resize(760, 420);

    // Only client and order have boxes to bind; the caller's name and the receipt have none and
    // are picked up in takeValues.
    m_exchange.bind(txtClient, querypo::Client).bind(txtPO, querypo::PurchaseOrder);

    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(cmdImportPO, &QPushButton::clicked, this, [this] { cmdImportPO_Click(); });
}

void frmQueryPO::takeValues(const DialogValues &values)
{
    setTag(this, values.value(querypo::Caller));
    m_receiptNo = values.value(querypo::Receipt);
}

// Gives the answer and, for a chosen line, cells 1 to 10 of the current row. Row 0 is the heading,
// so a grid with Rows() equal to 1 has no line to give and "SELECTED" then goes back without
// cells; a reader of the values must allow for that.
DialogValues frmQueryPO::givenValues() const
{
    DialogValues given{{querypo::Answer, Tag(Grid)}};
    if (Tag(Grid) == u"SELECTED" && Grid->Rows() > 1) {
        for (int k = 1; k <= 10; ++k)
            given.insert(querypo::lineCell(k), Grid->TextMatrix(Grid->Row(), k));
    }
    return given;
}

void frmQueryPO::Form_Load()
{
    Setup_Gridbox(QStringLiteral("QUERYPO"), 1, Grid);
}

void frmQueryPO::Form_Activate()
{
    // Leaves just the heading row, so lines from an earlier activation do not stay. The
    // highlighted row is reset with it, as its number would point at a line that is gone.
    Grid->setRows(1);
    m_highlightedRow = 0;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("get_po_detail"))
                        .arg(QStringLiteral("QUERYPO"), C)
                        .arg(txtClient->text(), C)
                        .arg(txtPO->text(), C)
                        .text()
                        .prepend(QStringLiteral("exec ")));
}

void frmQueryPO::Grid_Click()
{
    Grid->setCol(0);
    // The helper gets the row highlighted before and returns the one to remember for the next
    // click.
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
}

void frmQueryPO::cmdSelect_Click()
{
    // Must come before accept, since the tag is what tells givenValues that a line was chosen.
    setTag(Grid, QStringLiteral("SELECTED"));
    accept();
}

void frmQueryPO::cmdAbort_Click()
{
    reject();
}

// Converts the whole order, whichever line is current. Client, order and receipt number are all
// required, and the first one missing stops it with the dialog still open.
void frmQueryPO::cmdImportPO_Click()
{
    auto refuse = [](const char *text) {
        titledBox(QString::fromLatin1(text), Msg::Critical);
    };
    if (txtClient->text().trimmed().isEmpty())
        return refuse("Please specify Client.");
    if (txtPO->text().trimmed().isEmpty())
        return refuse("Please specify Purchase Order.");
    if (m_receiptNo.trimmed().isEmpty())
        return refuse("Please Specify Receipt Number.");
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("convert_po2receipt"))
                                     .arg(txtClient->text().trimmed(), C)
                                     .arg(m_receiptNo, C)
                                     .arg(txtPO->text(), C)
                                     .arg(signedOnUserId(), C));
    // Only an answer that reports failure is shown; a successful conversion closes without a
    // message.
    if (const Result_Protocol a = Result_Protocol::of(rows); a.answered && !a.done())
        a.show();
    // Closes as rejected after success too, because no single line was chosen for the caller to
    // take over.
    reject();
}

} // namespace wms

#include "moc_frmQueryPO.cpp"

/*
 * Shows a dialog that asks the database to generate a series of attribute values for one receipt
 * or sales line. The opener's values are taken first, since both the window title and the decision
 * to stay open depend on the mode among them. The user then picks an attribute type in the grid,
 * which also sets how the quantity box behaves, and types the prefix, start and end. Generate
 * joins these boxes with the stored line into one procedure call, and the dialog closes as
 * accepted only when the answer reports success.
 */
#include "master/frmAttributeGenerator.h"

#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/TypeCodes.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/PickerControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmAttributeGenerator);

using TypeCode::C;

// Builds the controls and wires their signals; nothing is loaded here. The widgets have the dialog
// or the frame as parent, so Qt deletes them with it.
frmAttributeGenerator::frmAttributeGenerator(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmAttributeGenerator"));
    setWindowTitle(QStringLiteral("Attribute Series Generator"));
    auto *frame = new QGroupBox(QStringLiteral("Attribute Type"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    grdAttribute = new FlexGrid(frame);
    grdAttribute->setObjectName(QStringLiteral("grdAttribute"));
    auto line = [frame](const char *name) {
        auto *l = new QLineEdit(frame);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    txtReqdAttributeType = line("txtReqdAttributeType");
    txtReqdAttributeType->setReadOnly(true);
    txtPrefix = line("txtPrefix");
    txtStart = line("txtStart");
    txtEnd = line("txtEnd");
    txtQty = line("txtQty");
    auto *g = new QGridLayout(frame);
    g->addWidget(grdAttribute, 0, 0, 1, 2);
    const QList<QPair<QString, QWidget *>> rows = {
        {QStringLiteral("Reqd Attribute Type"), txtReqdAttributeType}, {QStringLiteral("Attribute Prefix"), txtPrefix},
        {QStringLiteral("Starting "), txtStart}, {QStringLiteral("Ending"), txtEnd},
        {QStringLiteral("Qty Per Attribute"), txtQty}};
    // The grid fills row 0 across both columns, so the captioned boxes start at row 1. The
    // increment sits in the second addWidget so that a caption and its box share a row.
    int r = 1;
    for (const auto &[caption, w] : rows) {
        g->addWidget(new QLabel(caption, frame), r, 0);
        g->addWidget(w, r++, 1);
    }
    auto *process = new QPushButton(QStringLiteral("Generate"), this);
    process->setObjectName(QStringLiteral("cmdProcess"));
    auto *abort = new QPushButton(QStringLiteral("Abort"), this);
    abort->setObjectName(QStringLiteral("cmdAbort"));
    markCancelButton(abort); // drops what is typed
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    // Created without a parent; addLayout below hands it over to the dialog's layout.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(process);
    buttons->addWidget(abort);
    v->addLayout(buttons);
    connect(grdAttribute, &FlexGrid::clicked, this, [this] { grdAttribute_Click(); });
    upperCaseTyping(txtPrefix);
    // A false result leaves the dialog open with the typed values, so the user can correct them
    // and try again.
    connect(process, &QPushButton::clicked, this, [this] {
        if (cmdProcess_Click())
            accept();
    });
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

// Copies the calling line key by key, so cmdProcess_Click can read it later without the opener.
// The mode is put in upper case because the comparisons here and there are case-sensitive.
void frmAttributeGenerator::takeValues(const DialogValues &values)
{
    namespace key = attributegenerator;
    Mode = values.value(key::Mode).toUpper();
    // Cleared before the mode is tested, so a mode other than the two known ones leaves no values
    // from an earlier call.
    Line.clear();
    const bool receipt = Mode == QLatin1String("RECEIPT");
    if (!receipt && Mode != QLatin1String("SALES"))
        return;
    for (const QString &field : {key::Client, key::Document, key::Reference, key::Item, key::Uom, key::Currency,
                                 key::Value, key::Lot, key::Batch, key::Size, key::Grade, key::ProdDate, key::Expiry})
        Line[field] = values.value(field);
    if (receipt) {
        // A blank pallet box is no pallet: the suffix alone is not sent.
        const QString pallet = values.value(key::Pallet).trimmed();
        // The suffix is appended to the trimmed text, so blanks typed around the pallet do not end
        // up in front of it.
        Line[key::Pallet] = pallet.isEmpty() ? QString() : pallet + Program().Pallet_Check_Suffix;
        Line[key::Location] = values.value(key::Location);
    }
}

// Needs Mode to be set already, as the title is built from it. The grid is set up before its rows
// are loaded.
void frmAttributeGenerator::Form_Load()
{
    setWindowTitle(QStringLiteral("Series Generator - ") + Mode);
    Setup_Gridbox(QStringLiteral("ATTRIBUTES"), 0, grdAttribute, this);
    QString mode;
    Load_Parameter_Grid(grdAttribute, QStringLiteral("SERIES ATTRIBUTE"), false, mode);
}

void frmAttributeGenerator::Form_Activate()
{
    // The zero timer puts the reject off until control is back in the event loop, so the dialog
    // does not close from within its own activation. With this as context, the call is dropped if
    // the dialog is destroyed first.
    if (Mode.trimmed().isEmpty())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Takes over the attribute type of the clicked row and adapts the quantity box to it. The quantity
// is emptied first, so a figure typed for another type is not carried over.
void frmAttributeGenerator::grdAttribute_Click()
{
    txtQty->clear();
    if (grdAttribute->Rows() < 2)
        return;
    // The row returned is kept and passed in again at the next click, so the helper knows which
    // row was highlighted before.
    m_highlighted = Highlight_Grid_Row(m_highlighted, grdAttribute);
    txtReqdAttributeType->setText(grdAttribute->TextMatrix(grdAttribute->Row(), 0));
    // A serial number stands for a single piece, so the quantity is set to 1 and its box is
    // locked; another type opens it again, empty.
    const bool serial = txtReqdAttributeType->text() == QLatin1String("SERIAL");
    if (serial)
        txtQty->setText(QStringLiteral("1"));
    Set_Control_Enabled(txtQty, !serial, 1);
}

// Sends the boxes as typed together with the line from takeValues and lets the procedure's answer
// decide. The arguments go by position, so their order must match the procedure's parameters.
// Pallet and location are sent as empty texts for a sales line, which keeps the number of
// arguments the same in both modes.
bool frmAttributeGenerator::cmdProcess_Click()
{
    const bool receipt = Mode == QLatin1String("RECEIPT");
    // The name is followed directly by the first literal, whose form begins with a blank.
    QString sql =
        Procedure_Call_Text(QStringLiteral("attribute_series_generate"))
            .arg(Line.value(attributegenerator::Client), C).arg(Mode, C).arg(Line.value(attributegenerator::Item), C)
            .arg(txtReqdAttributeType->text(), C).arg(txtPrefix->text(), C).arg(txtStart->text(), C)
            .arg(txtEnd->text(), C).arg(txtQty->text(), C).arg(Line.value(attributegenerator::Document), C)
            .arg(Line.value(attributegenerator::Reference), C).arg(Line.value(attributegenerator::Uom), C)
            .arg(Line.value(attributegenerator::Currency), C).arg(Line.value(attributegenerator::Value), C)
            .arg(Line.value(attributegenerator::Lot), C).arg(Line.value(attributegenerator::Batch), C)
            .arg(Line.value(attributegenerator::Size), C).arg(Line.value(attributegenerator::Grade), C)
            .arg(Line.value(attributegenerator::ProdDate), TypeCode::DATE)
            .arg(Line.value(attributegenerator::Expiry), TypeCode::DATE)
            .arg(receipt ? Line.value(attributegenerator::Pallet) : QString(), C)
            .arg(receipt ? Line.value(attributegenerator::Location) : QString(), C)
            .arg(signedOnUserId(), C);
    // Removes the one character right after the procedure name. The position is counted from the
    // length of the name, so the name here and the one in the call above must be changed together.
    sql.remove(QStringLiteral("attribute_series_generate").size(), 1);
    const auto answer = Result_Protocol::of(ExecuteSQL(sql));
    // No answer is a failure, never a success.
    answer.show();
    // The answer has been shown by now in either case; this value only decides whether the dialog
    // closes.
    return answer.done();
}

} // namespace wms

#include "moc_frmAttributeGenerator.cpp"

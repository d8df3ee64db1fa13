#include "master/frmAttributeGenerator.h"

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
    int r = 1;
    for (const auto &[caption, w] : rows) {
        g->addWidget(new QLabel(caption, frame), r, 0);
        g->addWidget(w, r++, 1);
    }
    auto *process = new QPushButton(QStringLiteral("Generate"), this);
    process->setObjectName(QStringLiteral("cmdProcess"));
    auto *abort = new QPushButton(QStringLiteral("Abort"), this);
    abort->setObjectName(QStringLiteral("cmdAbort"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(process);
    buttons->addWidget(abort);
    v->addLayout(buttons);
    connect(grdAttribute, &FlexGrid::clicked, this, [this] { grdAttribute_Click(); });
    upperCaseTyping(txtPrefix);
    connect(process, &QPushButton::clicked, this, [this] {
        if (cmdProcess_Click())
            accept();
    });
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *frmAttributeGenerator::caller() const
{
    return qobject_cast<QWidget *>(property("frmCaller").value<QObject *>());
}

QString frmAttributeGenerator::callerText(const char *control) const
{
    QWidget *form = caller();
    QWidget *w = form ? form->findChild<QWidget *>(QString::fromLatin1(control)) : nullptr;
    return w ? controlText(w) : QString();
}

void frmAttributeGenerator::Form_Load()
{
    QWidget *form = caller();
    QWidget *button = form ? form->findChild<QWidget *>(QStringLiteral("cmdAttribute")) : nullptr;
    Mode = button ? Tag(button).toUpper() : QString();
    setWindowTitle(QStringLiteral("Series Generator - ") + Mode);
    const bool receipt = Mode == QLatin1String("RECEIPT");
    if (receipt || Mode == QLatin1String("SALES")) {
        Line[QStringLiteral("client")] = callerText("cboClient");
        Line[QStringLiteral("document")] = callerText(receipt ? "cboReceiptNo" : "cboOrder");
        Line[QStringLiteral("reference")] = callerText(receipt ? "cboDocRef" : "txtReference");
        Line[QStringLiteral("item")] = callerText(receipt ? "cboItemNo" : "cboItem");
        Line[QStringLiteral("uom")] = callerText("cboUOM2");
        Line[QStringLiteral("currency")] = callerText("cboCurrency");
        Line[QStringLiteral("value")] = callerText(receipt ? "mskUnitCost" : "mskUnitPrice");
        Line[QStringLiteral("lot")] = callerText(receipt ? "txtLotNo" : "cboLotNo");
        Line[QStringLiteral("batch")] = callerText(receipt ? "txtBatchNo" : "cboBatchNo");
        Line[QStringLiteral("size")] = callerText("txtSize");
        Line[QStringLiteral("grade")] = callerText("cboGrade");
        if (receipt) {
            // A blank pallet box is no pallet: the suffix alone is not sent.
            const QString pallet = callerText("cboPallet").trimmed();
            Line[QStringLiteral("pallet")] = pallet.isEmpty() ? QString() : pallet + Program().Pallet_Check_Suffix;
            Line[QStringLiteral("location")] = callerText("cboLocation");
        }
    }
    Setup_Gridbox(QStringLiteral("ATTRIBUTES"), 0, grdAttribute, this);
    QString mode;
    Load_Parameter_Grid(grdAttribute, QStringLiteral("SERIES ATTRIBUTE"), false, mode);
}

void frmAttributeGenerator::Form_Activate()
{
    if (Mode.trimmed().isEmpty())
        QTimer::singleShot(0, this, &QDialog::reject);
}

void frmAttributeGenerator::grdAttribute_Click()
{
    txtQty->clear();
    if (grdAttribute->Rows() < 2)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, grdAttribute);
    txtReqdAttributeType->setText(grdAttribute->TextMatrix(grdAttribute->Row(), 0));
    const bool serial = txtReqdAttributeType->text() == QLatin1String("SERIAL");
    if (serial)
        txtQty->setText(QStringLiteral("1"));
    Set_Control_Enabled(txtQty, !serial, 1);
}

bool frmAttributeGenerator::cmdProcess_Click()
{
    const bool receipt = Mode == QLatin1String("RECEIPT");
    // The name is followed directly by the first literal, whose form begins with a blank.
    QString sql =
        Procedure_Call_Text(QStringLiteral("attribute_series_generate"))
            .arg(Line.value(QStringLiteral("client")), C).arg(Mode, C).arg(Line.value(QStringLiteral("item")), C)
            .arg(txtReqdAttributeType->text(), C).arg(txtPrefix->text(), C).arg(txtStart->text(), C)
            .arg(txtEnd->text(), C).arg(txtQty->text(), C).arg(Line.value(QStringLiteral("document")), C)
            .arg(Line.value(QStringLiteral("reference")), C).arg(Line.value(QStringLiteral("uom")), C)
            .arg(Line.value(QStringLiteral("currency")), C).arg(Line.value(QStringLiteral("value")), C)
            .arg(Line.value(QStringLiteral("lot")), C).arg(Line.value(QStringLiteral("batch")), C)
            .arg(Line.value(QStringLiteral("size")), C).arg(Line.value(QStringLiteral("grade")), C)
            .arg(callerText("txtProdDate"), TypeCode::DATE).arg(callerText("txtExpiry"), TypeCode::DATE)
            .arg(receipt ? Line.value(QStringLiteral("pallet")) : QString(), C)
            .arg(receipt ? Line.value(QStringLiteral("location")) : QString(), C)
            .arg(signedOnUserId(), C);
    sql.remove(QStringLiteral("attribute_series_generate").size(), 1);
    const auto answer = Result_Protocol::of(ExecuteSQL(sql));
    // No answer is a failure, never a success.
    answer.show();
    return answer.done();
}

} // namespace wms

#include "moc_frmAttributeGenerator.cpp"

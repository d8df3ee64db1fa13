/*
 * Lets the user tick the order statuses whose orders may be amended, and turns a mask into ticks
 * and back. editMask() sets the mask, runs the dialog and reads the answer, with the Tag of
 * cmdUpdate as the only channel between them. Form_Load() spreads the mask over the boxes and OK
 * gathers them again.
 */
#include "master/frmOrderStatus.h"

#include "core/ScreenFramework.h"
#include "master/ClientRules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

frmOrderStatus::frmOrderStatus(QWidget *parent)
    : Dialog(parent)
    , fraStatus(new QGroupBox(QStringLiteral("Order Status"), this))
    , cmdUpdate(new QPushButton(QStringLiteral("OK"), this))
    , cmdAbort(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmOrderStatus"));
    setWindowTitle(QStringLiteral("Setup - Enabling Order Amendment"));
    setLogsAccess(true);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    fraStatus->setToolTip(QStringLiteral("Allow Order Data Amendment"));
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdAbort->setObjectName(QStringLiteral("cmdAbort"));

    // The position in this list is the box's index in chkStatus and in MaskChecks, so a changed
    // order would give existing masks another meaning.
    static const char *const captions[] = {"Data Entry", "Waiting", "Back Order", "Putaway / In Progress",
                                           "Picking", "Picked", "Despatched", "Closed", "Deleted / Cancelled",
                                           "Others"};
    auto *boxes = new QVBoxLayout(fraStatus);
    for (int i = 0; i < 10; ++i) {
        chkStatus[i] = new QCheckBox(QString::fromLatin1(captions[i]), fraStatus);
        chkStatus[i]->setObjectName(QStringLiteral("chkStatus_%1").arg(i));
        boxes->addWidget(chkStatus[i]);
    }
    // Data entry may always be amended; deleted and cancelled documents keep
    // what the mask held.
    chkStatus[0]->setChecked(true);
    chkStatus[0]->setEnabled(false);
    chkStatus[8]->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdAbort);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraStatus);
    layout->addLayout(buttons);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmOrderStatus::cmdUpdate_Click);
    connect(cmdAbort, &QPushButton::clicked, this, &frmOrderStatus::cmdAbort_Click);
    // Escape and the close box end in rejected() without passing cmdAbort_Click(), so the Tag is
    // emptied here for them too.
    connect(this, &QDialog::rejected, this, [this] { setTag(cmdUpdate, QString()); });
}

// The boxes take the mask once, when the dialog first shows (after the opener
// set the Tag): coming back to the dialog from another window keeps what the
// user ticked.
void frmOrderStatus::Form_Load()
{
    InitCheckBox();
}

void frmOrderStatus::Form_Activate() {}

// Starts at 1: box 0 was ticked by the constructor and stays so, whatever the mask says.
void frmOrderStatus::InitCheckBox()
{
    const master::MaskChecks checks = master::maskChecks(Tag(cmdUpdate));
    for (int i = 1; i < 10; ++i)
        chkStatus[i]->setChecked(checks[i]);
}

// Reads the disabled boxes as well, so status 0 goes out ticked and status 8 goes out as it came
// in. The Tag is set before accept(), as editMask() reads it once exec() returns.
void frmOrderStatus::cmdUpdate_Click()
{
    master::MaskChecks checks{};
    for (int i = 0; i < 10; ++i)
        checks[i] = chkStatus[i]->isChecked();
    setTag(cmdUpdate, master::maskFromChecks(checks));
    accept();
}

void frmOrderStatus::cmdAbort_Click()
{
    setTag(cmdUpdate, QString());
    reject();
}

// The mask must be in the Tag before exec(), because Form_Load() reads it when the dialog shows.
QString frmOrderStatus::editMask(const QString &mask, QWidget *parent)
{
    frmOrderStatus dialog(parent);
    setTag(dialog.cmdUpdate, mask);
    dialog.exec();
    return Tag(dialog.cmdUpdate).trimmed();
}

} // namespace wms

#include "moc_frmOrderStatus.cpp"

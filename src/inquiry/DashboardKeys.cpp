/*
 * Builds the control set of a dashboard and gives it its starting values. make creates the
 * controls as children of the form, keeps pointers to them in the struct and returns their grid;
 * load then fills the warehouse list, sets the dates and starts the timer. make has to run first,
 * because load uses those pointers without checking them. No signals are connected here, so the
 * timer and the refresh button act only through what the dashboard connects to them.
 */
#include "inquiry/DashboardKeys.h"

#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace wms {

QGridLayout *DashboardKeys::make(QWidget *form, QWidget *clientBox)
{
    cboWhse = makeCombo(form, QStringLiteral("cboWhse"));
    txtStartDate = makeDateBox(form, QStringLiteral("txtStartDate"));
    txtEndDate = makeDateBox(form, QStringLiteral("txtEndDate"));
    txtTime = makeLineEdit(form, QStringLiteral("txtTime"));
    makeReadOnly(txtTime);
    chkStacked = makeCheck(form, QStringLiteral("chkStacked"), QStringLiteral("Stacked"));
    chkLegend = makeCheck(form, QStringLiteral("chkLegend"), QStringLiteral("Legend"));
    chkStacked->setChecked(true);
    chkLegend->setChecked(true);
    cmdRefresh = makeButton(form, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), QStringLiteral("Reload Data"));
    Timer1 = new QTimer(form);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TickMilliseconds);
    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Warehouse"), cboWhse);
    if (clientBox)
        addField(keys, 0, 2, QStringLiteral("Client"), clientBox);
    addField(keys, 1, 0, QStringLiteral("Start Date"), txtStartDate);
    addField(keys, 1, 2, QStringLiteral("End Date"), txtEndDate);
    addField(keys, 2, 0, QStringLiteral("Auto Refresh Approx. Every Minute"), txtTime);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkStacked);
    checks->addWidget(chkLegend);
    checks->addWidget(cmdRefresh);
    checks->addStretch(1);
    keys->addLayout(checks, 2, 2, 1, 2);
    // The grid is made without a parent, so the caller must put it into a layout or widget that
    // takes ownership.
    return keys;
}

void DashboardKeys::load(const QDate &today)
{
    Load_User_Warehouse_Combo(cboWhse, signedOnUserId());
    // The search needs the list filled by the line above.
    if (!Find_In_List(Globals().Current_Warehouse, cboWhse))
        cboWhse->setCurrentIndex(-1);
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    Timer1->start();
}

} // namespace wms

// The console's interface queries: documents of an interface found by
// reference or by date, and an archived one resubmitted.
#include "operations/ManagePages.h"
#include "operations/frmManage.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace wms {

namespace {
using TypeCode::C;
} // namespace

// The tags set on the two query buttons are data, not decoration: queryBy copies the pressed
// button's tag to the frame, and loadList sends it to the database as the query method. A renamed
// tag therefore changes what the procedure receives.
ManageInterfacePage::ManageInterfacePage(frmManage *console, const QString &mode)
    : ManagePage(console, mode)
{
    m_frame = makeFrame(console, QStringLiteral("fraInterface"));
    cmdQuertMethod0 = makeButton(m_frame, QStringLiteral("cmdQuertMethod_0"), QStringLiteral("By Reference"),
                                 QStringLiteral("Query by Interface Reference"));
    setTag(cmdQuertMethod0, QStringLiteral("REFERENCE"));
    cmdQuertMethod1 = makeButton(m_frame, QStringLiteral("cmdQuertMethod_1"), QStringLiteral("By Date"),
                                 QStringLiteral("Query by Intrface Date"));
    setTag(cmdQuertMethod1, QStringLiteral("DATE"));
    lblStatus = makeLabel(m_frame, QStringLiteral("Status"), QStringLiteral("lblStatus"));
    tabStatus = makeTabs(m_frame, QStringLiteral("tabStatus"),
                         {{QStringLiteral("Success"), QStringLiteral("SUCCESS")}, {QStringLiteral("Failed"), QStringLiteral("FAILED")}});
    cmdResubmitOrder = makeButton(m_frame, QStringLiteral("cmdResubmitOrder"), QStringLiteral("Resubmit Order"),
                                  QStringLiteral("Query by Interface Reference"));
    auto *fi = new QHBoxLayout(m_frame);
    fi->addWidget(makeLabel(m_frame, QStringLiteral("Query Method")));
    fi->addWidget(cmdQuertMethod0);
    fi->addWidget(cmdQuertMethod1);
    fi->addWidget(lblStatus);
    fi->addWidget(tabStatus);
    fi->addWidget(cmdResubmitOrder);

    // Connected after makeTabs has filled the bar, because a QTabBar also emits currentChanged
    // when its first tab is added. With no reference there is nothing to list again.
    connect(tabStatus, &QTabBar::currentChanged, this, [this] {
        if (!referenceBox()->text().isEmpty())
            m_console->cmdGet();
    });
    for (QPushButton *b : {cmdQuertMethod0, cmdQuertMethod1})
        connect(b, &QPushButton::clicked, this, [this, b] { queryBy(b); });
    connect(cmdResubmitOrder, &QPushButton::clicked, this, [this] { resubmitOrder(); });
}

// One class serves two modes. The status choice belongs to QRYINTERFACE and the resubmit button to
// QRYIFARCHIVE, so each is hidden in the other mode.
void ManageInterfacePage::showPage()
{
    lblStatus->setVisible(key() == u"QRYINTERFACE");
    tabStatus->setVisible(key() == u"QRYINTERFACE");
    cmdResubmitOrder->setVisible(key() == u"QRYIFARCHIVE");
}

void ManageInterfacePage::queryBy(QPushButton *method)
{
    m_console->cmdClear();
    // The method is kept on the frame because loadList runs later and is not told which button was
    // pressed. It has to be set before cmdGet below.
    setTag(m_frame, Tag(method));
    Popup_Select_Row(key(), referenceBox(), {Tag(method), m_console->clientCode()});
    if (!referenceBox()->text().isEmpty())
        m_console->cmdGet();
}

// Nothing is listed before a document is chosen.
void ManageInterfacePage::loadList()
{
    // The layout name is "H" and the mode, so QRYINTERFACE gives HQRYINTERFACE. The same name goes
    // to the procedure as its first argument. The grid is laid out before the reference is tested,
    // so the columns are there even when no rows are asked for.
    const QString layout = QStringLiteral("H") + key();
    Setup_Gridbox(layout, 1, sharedList());
    const QString reference = referenceBox()->text();
    if (reference.trimmed().isEmpty())
        return;
    // The arguments are filled by position: layout, client, query method, reference, status. The
    // tab's key is sent in archive mode too, where the tab itself is hidden.
    m_console->Fill_List(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get")).arg(layout, C)
                             .arg(m_console->clientCode(), C).arg(Tag(m_frame), C).arg(reference, C)
                             .arg(currentTabKey(tabStatus), C),
                         false);
}

void ManageInterfacePage::resubmitOrder()
{
    // A blank reference ends the call without a message. Trimming serves the test only; the
    // reference is sent as it stands in the box.
    const QString reference = referenceBox()->text();
    if (reference.trimmed().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("interface_import_resubmit")).arg(m_console->clientCode(), C)
                      .arg(reference, C).arg(signedOnUserId(), C));
}

} // namespace wms

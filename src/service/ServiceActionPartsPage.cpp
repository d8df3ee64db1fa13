/*
 * Lays out the parts page and answers the base class's questions about client, consumer and job by
 * asking the shell at each call, so the page holds no copy that could go stale.
 */
#include "service/ServiceActionPartsPage.h"

#include "service/frmCRMServiceAction.h"

#include "core/FlexGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace wms {

ServiceActionPartsPage::ServiceActionPartsPage(frmCRMServiceAction *shell)
    : ServicePartsEntry(shell, QStringLiteral("CRMSERVICEUPD"), true)
    , m_shell(shell)
{
    auto *v = new QVBoxLayout(fraParts);
    // Stretch 1 gives the spare height to the lines.
    v->addWidget(grdParts, 1);
    v->addLayout(entryLayout());
}

QString ServiceActionPartsPage::client() const { return m_shell->client(); }
QString ServiceActionPartsPage::consumerNo() const { return m_shell->consumerNo(); }
QString ServiceActionPartsPage::jobNo() const { return m_shell->jobNo(); }

} // namespace wms

#include "moc_ServiceActionPartsPage.cpp"

/*
 * Puts the shared parts entry of ServicePartsEntry on the service request screen, adding its
 * button and layout and answering the base's questions for client, consumer and job.
 */
#include "service/ServiceRequestPartsPage.h"

#include "service/ServiceRequestJobPage.h"
#include "service/frmCRMServiceRequest.h"

#include "core/FlexGrid.h"
#include "core/ScreenKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

ServiceRequestPartsPage::ServiceRequestPartsPage(frmCRMServiceRequest *shell)
    : ServicePartsEntry(shell, QStringLiteral("CRMPARTS"), false)
    , m_shell(shell)
{
    // fraParts, grdParts and the entry layout come from the base class, so its constructor must
    // have built them before this body runs.
    cmdPartsAdd = makeButton(fraParts, QStringLiteral("cmdPartsAdd"), QStringLiteral("Add / Update"));
    entryLayout()->addWidget(cmdPartsAdd, 4, 5);
    auto *v = new QVBoxLayout(fraParts);
    v->addLayout(entryLayout());
    v->addWidget(grdParts, 1);
    connect(cmdPartsAdd, &QPushButton::clicked, this, [this] { cmdPartsAdd_Click(); });
}

QString ServiceRequestPartsPage::client() const { return m_shell->client(); }
QString ServiceRequestPartsPage::consumerNo() const { return m_shell->consumerNo(); }
// The number is asked of the job page at each call, with no copy kept here.
QString ServiceRequestPartsPage::jobNo() const { return m_shell->jobPage()->jobNo(); }

} // namespace wms

#include "moc_ServiceRequestPartsPage.cpp"

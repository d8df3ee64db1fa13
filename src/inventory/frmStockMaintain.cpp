#include "inventory/frmStockMaintain.h"

#include "inventory/LocationMovePage.h"
#include "inventory/StockMaintainPages.h"

#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"

#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmStockMaintain);

QString Location_Pallet_ID(const QString &warehouse, const QString &location)
{
    const int room = std::max(0, 17 - int(location.size()));
    return warehouse.left(room).trimmed() + QLatin1Char('-') + location;
}

frmStockMaintain::frmStockMaintain(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmStockMaintain"));
    setWindowTitle(QStringLiteral("Manage - Stock Maintenance"));
    setToolbarLetters(QStringLiteral("CGVPS"));
    setCaptionFromStatusBar(true);
    new QVBoxLayout(this);
}

ScreenPage *frmStockMaintain::page()
{
    if (m_page)
        return m_page;
    const QString tag = Tag(this);
    if (tag == u"g_fLoc2Loc") {
        m_page = m_move = new LocationMovePage(this);
    } else {
        if (tag == u"g_fTransfer")
            m_pallet = new PalletTransferPage(this);
        else if (tag == u"g_fItemXfr")
            m_pallet = new ItemTransferPage(this);
        else if (tag == u"g_fAdjustments")
            m_pallet = new StockAdjustPage(this);
        else
            m_pallet = new ItemRelabelPage(this);
        m_page = m_pallet;
    }
    layout()->addWidget(m_page->frame());
    return m_page;
}

StockPalletPage *frmStockMaintain::palletPage()
{
    page();
    return m_pallet;
}

LocationMovePage *frmStockMaintain::locationPage()
{
    page();
    return m_move;
}

void frmStockMaintain::Form_Load()
{
    page();
    if (m_pallet)
        m_pallet->formLoad();
    else
        m_move->formLoad();
}

void frmStockMaintain::Form_Activate()
{
    setToolbarLetters(page()->toolbarLetters());
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    if (m_activated)
        return;
    m_activated = true;
    Set_Maintenance_Mode();
    cmdClear();
    if (m_pallet)
        m_pallet->focusPallet();
}

void frmStockMaintain::Set_Maintenance_Mode()
{
    page();
    if (m_pallet)
        m_pallet->setMode();
    else
        m_move->setMode();
}

void frmStockMaintain::cmdClear()
{
    page()->clearRecord();
}

void frmStockMaintain::cmdGet()
{
    page()->getRecord();
}

void frmStockMaintain::cmdSave()
{
    page()->saveRecord();
}

void frmStockMaintain::cmdPrint()
{
    page()->printRecord();
}

void frmStockMaintain::cmdPreview()
{
    page();
    if (m_pallet)
        m_pallet->printReport(true);
    else
        m_move->printReport(true);
}

} // namespace wms

#include "moc_frmStockMaintain.cpp"

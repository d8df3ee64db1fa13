#pragma once

#include "core/ScreenPage.h"

class QLineEdit;
class QPushButton;

namespace wms {

class frmQueryItem;

// The item inquiry's Stock List tab: the client's stock a page at a time,
// moved through with First, Previous, Next, Last and the page box. Every
// button asks for a page of 1 or more, never page 0.
class QueryItemStockListPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QueryItemStockListPage(frmQueryItem *shell);

    QWidget *frame() const override;
    void getRecord() override { Get_Stock_List_Page(); }

    void Get_Stock_List_Page();
    // The page shown and the last page known (empty before a page with rows).
    QString pageText() const;
    QString lastPageTag() const;

    void cmdPage1_Click();
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdPageLast_Click();
    void txtPage_Enter();

private:
    void showListPage(int page, bool load);

    frmQueryItem *m_shell;
    QWidget *picPaging;
    QPushButton *cmdPage1, *cmdLast, *cmdNext, *cmdPageLast;
    QLineEdit *txtPage;
};

} // namespace wms

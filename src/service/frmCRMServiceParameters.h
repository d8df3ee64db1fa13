#pragma once

#include "core/Screen.h"

#include <QMap>

class QGroupBox;

namespace wms {

class FlexGrid;
class ResultSet;
class ScreenPage;
class ServiceStaffPage;
class ServiceCodePage;

// The CRM specific parameters: an option list on the left (appointment slots
// and times, the three kinds of service codes, the service staff) and, on the
// right, the records of the chosen option in a list with the entry fields of
// that option below it. Each option is a page; the toolbar's commands go to
// the page of the chosen option.
class frmCRMspecificParameter : public Screen
{
    Q_OBJECT
public:
    explicit frmCRMspecificParameter(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;

    QString currentOption() const { return Current_Option; }
    FlexGrid *list() const { return Grid; }
    QGroupBox *paramFrame() const { return fraParam; }
    // Adds a page for an option (the option's entry frame is the page's frame).
    void addOptionPage(const QString &option, ScreenPage *page);
    ServiceStaffPage *staffPage() const { return m_staff; }
    ServiceCodePage *codePage() const { return m_codes; }

    // Chooses an option by its text, as a click on its row does.
    void chooseOption(const QString &option);
    void grdOption_Click();
    void Grid_Click();
    // The common list reload: the list keeps only its titles, gets one row per
    // answered row (cells joined by tabs), and scrolls back to its top row.
    void reloadList(const QString &sql, const std::function<QString(const ResultSet &, int)> &rowText);

protected:
    void Form_Load() override;

private:
    ScreenPage *currentPage() const;

    QString Current_Option;
    FlexGrid *grdOption, *Grid;
    QGroupBox *fraParam;
    QMap<QString, ScreenPage *> m_pages;
    int m_lastOptionRow = 0;
    ServiceStaffPage *m_staff = nullptr;
    ServiceCodePage *m_codes = nullptr;
};

} // namespace wms

#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

namespace visitor {
// The row ID that goes with a visitor ID: the visit shown's, while the box
// holds that visit's visitor ID (or none, as after a grid click); nothing
// once another visitor ID was typed.
QString rowIdToSend(const QString &shownRowId, const QString &shownVisitorId, const QString &typedVisitorId);
// A typed arrival or departure as it is sent ("yyyy-MM-dd HH:mm", or the
// date alone when no time was typed); "" for a blank box, nothing for a text
// that reads as no date.
std::optional<QString> sentMoment(const QString &typed);
} // namespace visitor

// The visitor registry: the visits of outside people to the warehouse (who,
// for which company, with which pass and vehicle, whom they visited and why,
// arrival and departure) and the list of a day's visits.
class frmVisitorRegistry : public Screen
{
    Q_OBJECT

public:
    explicit frmVisitorRegistry(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;

    void Load_Visitor(const QDate &date);
    void Load_Visitor_List();
    void Grid_Click();
    void cmdDate_Click();
    void cboVisitCode_DropDown();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void tabPage_Click();
    QString rowId() const;

    QTabBar *tabPage;
    QGroupBox *fraRegistry, *fraHistory;
    LookupCombo *cboWarehouse, *cboGender, *cboEntityID, *cboCountry, *cboVisitCode, *cboOption;
    QLineEdit *txtWarehouse, *txtVisitorID, *txtVisitorName, *txtEntityName, *txtState, *txtPostCode, *txtPhone,
        *txtFax, *txtMobile, *txtEmail, *txtVehicleNo, *txtPassID, *txtArrival, *txtDepart, *txtPersonVisit,
        *txtRemark, *txtDate;
    QPlainTextEdit *txtAddress;
    QPushButton *cmdDate;
    FlexGrid *Grid;
    RecordBinding m_visit;   // the visit's fields
    QString m_shownVisitorId; // the visitor ID of the visit shown (its row ID is the tag of txtVisitorID)
    int m_lastRow = 0;
};

} // namespace wms

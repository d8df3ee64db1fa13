#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Location Query": the location picker. It shows the client's zones in a
// warehouse, the aisles of a zone, the locations of an aisle with their use
// coloured, and the stock in the location clicked; "Select" hands that
// location back.
//
// Hand-over: the warehouse in the text of "txtWarehouse" and the client in
// its tag; the answer in the tags of "cmdSelect" ("Y" after Select, else "N")
// and "grdLocation" (the location). Through the typed exchange: "warehouse",
// "client" and "zone" (the zone shown first) go in; "selected" and
// "location" come back after Select.
class frmLocationHelp : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmLocationHelp(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_keys; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QString warehouse() const;
    QString zone() const;
    void Load_Zones();
    void Load_Aisles();
    void Load_Locations(const QString &aisle);
    void Load_Location_Stock(const QString &location);
    void grdZone_Click();
    void grdAisle_Click();
    void grdLocation_Click();
    void cmdSelect_Click();

    QLineEdit *txtWarehouse;
    FlexGrid *grdZone, *grdAisle, *grdLocation, *grdItem;
    QPushButton *cmdSelect;
    RecordBinding m_keys;
    int m_zoneRow = 0;
    int m_aisleRow = 0;
    int m_locationRow = 0;
    bool m_shown = false;
};

} // namespace wms

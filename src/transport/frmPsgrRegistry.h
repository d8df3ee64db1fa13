#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

namespace registry {
// The key of the tab that lists a saved name: its first character in upper
// case when a tab has that key (a letter or a digit), else "ALL".
QString tabKeyForName(const QString &name);
// The valid-till date a new passenger starts with: today plus six months.
QDate defaultValidTill(const QDate &today);
} // namespace registry

// The passenger registry: each client's passengers in tabs by the first
// character of the name, a passenger's record with its address (the address
// dialog) and its photo (a file of the image folder named by the number).
class frmPsgrRegistry : public Screen
{
    Q_OBJECT

public:
    explicit frmPsgrRegistry(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void Load_Passenger_List();
    void Grid_Click();
    void lblAddress_Click();

protected:
    void Form_Load() override;

private:
    void cboClient_DropDown();
    void Print_Passenger_List(bool preview);
    void showAddressCaption();
    bool datesValid();
    QString client() const;

    LookupCombo *cboClient, *cboJobTitle, *cboWorkPlace, *cboStatus;
    QLineEdit *txtClientName, *txtPsgrNo, *txtPsgrName, *txtCountry, *txtPassportNo, *txtWorkPermit,
        *dtpDateOfBirth, *dtpValidTill;
    QPlainTextEdit *txtAddress, *txtRemark;
    QLabel *lblAddress, *picImage;
    QPushButton *cmdDateOfBirth, *cmdValidTill;
    QTabBar *tabSelect;
    FlexGrid *Grid;
    RecordBinding m_record; // the passenger's fields but the address id and the dates
    bool m_clientTyped = false;
    int m_lastRow = 0;
};

} // namespace wms

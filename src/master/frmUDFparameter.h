#pragma once

#include "core/Screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// The parameter table of a client, a client's customer or a billing company:
// one tab per parameter group (the list the caller's Tag names), the group's
// parameters in a grid and the chosen one's value below. The caller sets the
// caption, the Tag, the owner (and customer) boxes and shows it modeless.
class frmUDFparameter : public Screen
{
    Q_OBJECT

public:
    explicit frmUDFparameter(QWidget *parent = nullptr);

    QString Current_Group;

    // The owner of the parameters: a client (and its name) or, with a
    // customer, that client's customer. The opener sets it before showing.
    Q_INVOKABLE void setOwner(const QString &client, const QString &clientName, const QString &customer = {},
                  const QString &customerName = {});

    void cmdSave() override;
    void cmdDelete() override;

    void Load_Parameter_List();
    void Save_Parameter();
    void Delete_Parameter();
    void Choose_Report_File();
    void tabOption_Click();
    void grdParameter_Click();
    void cboParamValue_DropDown();

    // Shows the window beside its caller (in the main window's area when there is one).
    Q_INVOKABLE void showModeless();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QGroupBox *fraClient, *fraCustomer, *fraParameter;
    QLineEdit *txtClient, *txtClientName, *txtCustomer, *txtCustomerName;
    QTabBar *tabOption;
    FlexGrid *grdParameter;
    QLabel *lblParameter, *Label1, *lblParamValue;
    QLineEdit *txtParameter, *txtParamDesc;
    LookupCombo *cboParamValue;

    bool ownerChecked(bool forDelete);
    bool mayChangeOwner();
    void normaliseNumericValue();

    QString m_reportFolder;
    bool m_tabsToBuild = true;
    int m_lastRow = 0;
};

} // namespace wms

#pragma once

#include "core/Screen.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ManagePage;

// "Manage": the management console. One instance per menu entry; its mode
// (parameter group "OPTION_TYPE" of its tag) decides what it lists and the
// batch actions it offers on the rows selected (bold) in the list. The
// client, the reference, the list and its selection are the console's own;
// a mode with a frame of its own (payment, the tabbed queries) is a
// ManagePage, to which the console hands its commands.
class frmManage : public Screen
{
    Q_OBJECT

public:
    explicit frmManage(QWidget *parent = nullptr);

    QString Manage_Mode;
    QString Toolbar_Letters;
    bool First_Activation = true;
    bool Client_Typed = false;
    bool List_All = true;
    int Row_Height = 0;
    int Marked_Count = 0;
    QString Selected_Orders;
    int Last_Grid_Row = 0;
    int Last_Detail_Row = 0;
    QString SQL_Text;

    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdPrint() override { PrintDocument(false); }
    void cmdPreview() override { PrintDocument(true); }

    void Set_Manage_Mode();
    void Grid_Click();
    void Mark_All_Rows(bool mark);
    void Count_Selected_Orders();
    void Recount_Selection();
    int Count_Selected_Items();
    void cmdListSelect_Click();
    void cmdDetail_Click();
    bool rowSelected(int row) const;

    void cmdStart_Click();
    void JobStart();
    void cmdCloseJob_Click();
    void JobClose();
    void cmdPriority_Click();
    void PriorityUpfate();
    void cmdPickLine_Click();
    void PrintDocument(bool preview);
    void Load_StoredProcedure(QComboBox *list, const QString &type, const QString &option);

    // The shared parts the pages use: the list's cells and selected rows,
    // the client, and the list filled by a call (coloured: due dates and
    // status shown, the reference emptied). The pages reach the list and
    // the client and reference boxes through ManagePage.
    QString listText(int row, int col) const;
    QList<int> selectedRows() const;
    QString clientCode() const;
    // The order number typed in the reference box when Return in it lists
    // what the number finds; empty for a list by F7.
    QString listReference() const;
    // Lists the mode's documents of the client (the mode's own list layout).
    void listByClient(bool coloured);
    // The sort sequence chosen in the batch bar.
    QString sortOrder() const;
    void Fill_List(const QString &sql, bool coloured);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    friend class ManagePage;

    // Whether a click marks the row ("Y" in its first cell) besides selecting it.
    bool marksRows() const;
    void txtOrder_Return();
    bool Listing_By_Reference = false;


    QGroupBox *fraManage, *fraNonTransport, *fraPriority, *fraSortBy, *fraDetail;
    QLabel *lblClient, *lblOrderNumber, *lblOrderSelected, *lblSKUSelected;
    LookupCombo *cboClient, *cboSortBy;
    QLineEdit *txtOrder, *txtPriority;
    QPushButton *cmdDetail, *cmdPriority, *cmdListSelect, *cmdSelectAll, *cmdSelectNone, *cmdStart, *cmdCloseJob,
        *cmdPickLine;
    FlexGrid *Grid, *grdDetail;
    QList<ManagePage *> m_pages;
    ManagePage *m_page = nullptr; // the page of the mode; null for the document modes

};

} // namespace wms

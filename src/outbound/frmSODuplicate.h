#pragma once

#include "core/Dialog.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wms {

class Decimal;
class FlexGrid;

// The order lines the duplication dialog shows: line number, item, quantity,
// unit and description of one order (Client, Customer, Order_No), the
// quantity the one column that can be changed. A changed quantity goes to
// onQuantityChanged; the cell keeps the new text only when it answers true.
class dgSODetailClass : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LINE_NO, ITEM_NO, QTY, UOM, ITEM_DESCRIPTION, ColumnCount };

    explicit dgSODetailClass(QObject *parent = nullptr);

    QString Client, Customer, Order_No;
    std::function<bool(int row, const QString &quantity)> onQuantityChanged;

    void Add(int lineNo, const QString &itemNo, const Decimal &qty, const QString &uom, const QString &description);
    // The line number of a row as text (empty outside the table).
    QString Line_No(int row) const;
    QString cell(int row, int column) const;
    void ClearRecords();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QList<QStringList> m_rows;
};

// "Sales Order Duplication": one sales order copied to the customers of a
// customer group, a new order each with the source lines times the
// customer's multiplier; the new orders' lines can be checked and their
// quantities changed, and the orders released, with their picks when asked.
// The order screen opens it with the client, customer and order preset.
class frmSODuplicate : public Dialog
{
    Q_OBJECT

public:
    explicit frmSODuplicate(QWidget *parent = nullptr);

    void Load_Group_Customers(const QString &client, const QString &sourceCustomer, const QString &group);
    void grdCustomer_Click();
    void cmdCreateDupOrder_Click();
    void cmdReleaseDupOrder_Click();
    bool txtMultiplier_Validate();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void showOrderLines(int row);
    bool writeQuantity(int row, const QString &quantity);
    // Creates the order of one customer row and copies the lines into it, both
    // or neither; false when the row has no order afterwards.
    bool createRowOrder(int row);

    QLineEdit *txtClient = nullptr, *txtCustomer = nullptr, *txtOrderNo = nullptr, *txtMultiplier = nullptr;
    QComboBox *cboCustomerGroup = nullptr;
    QGroupBox *fraDuplicate = nullptr;
    FlexGrid *grdCustomer = nullptr;
    QTableView *dgSODetail = nullptr;
    QLabel *lblDuplicationNote = nullptr, *lblDetailCaption = nullptr;
    QPushButton *cmdCreateDupOrder = nullptr, *cmdReleaseDupOrder = nullptr, *cmdOK = nullptr;

    dgSODetailClass *m_lines = nullptr;
    int Shown_Row = 0;
    bool m_groupsLoaded = false;
};

} // namespace wms

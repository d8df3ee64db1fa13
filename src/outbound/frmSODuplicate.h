#pragma once

#include "core/Decimal.h"
#include "core/Dialog.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>


class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace wms {

class FlexGrid;
class ResultSet;
class WholeLooseQuantity;

// The order lines the duplication dialog shows, one order's (Client,
// Customer, Order_No): line number, item, the whole quantity and its unit,
// the loose quantity and its unit, the line's quantity (in the item's loose
// unit) and the description. Nothing is typed into the table: a line's
// quantities are changed in the dialog's boxes below it.
class dgSODetailClass : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LINE_NO, ITEM_NO, WHOLE_QTY, WHOLE_UOM, QTY, UOM, LINE_QTY, ITEM_DESCRIPTION, ColumnCount };
    struct Line
    {
        int lineNo = 0;
        QString itemNo;
        QString wholeUom, looseUom, lineUom;
        Decimal whole, loose, lineQty;
        QString description;
    };

    explicit dgSODetailClass(QObject *parent = nullptr);

    QString Client, Customer, Order_No;

    void Add(const Line &line);
    // The row's line taken anew (as the database holds it after a change).
    void Replace(int row, const Line &line);
    const Line *line(int row) const;
    // The line number of a row as text (empty outside the table).
    QString Line_No(int row) const;
    QString cell(int row, int column) const;
    void ClearRecords();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Line> m_rows;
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
    // Writes the whole and the loose quantity of the line chosen in the table.
    void cmdUpdateQty_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void showOrderLines(int row);
    // The line as get_sales_details answers it, with its unit of the line's quantity.
    dgSODetailClass::Line readLine(const ResultSet &rows, int r);
    // The shown order's lines as get_sales_details answers them: all of them,
    // or the one line of lineNo.
    std::optional<ResultSet> readOrderLines(const QString &lineNo) const;
    // The quantity boxes show the table's current line (empty without one).
    void showLineQuantities();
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
    // The chosen line's quantities: whole and loose in the line's own units,
    // and the line's quantity they make, shown before the update.
    QLineEdit *txtWholeQty = nullptr, *txtLooseQty = nullptr, *txtLineQty = nullptr;
    QComboBox *cboWholeUOM = nullptr, *cboLooseUOM = nullptr;
    QPushButton *cmdUpdateQty = nullptr;
    WholeLooseQuantity *m_quantity = nullptr;

    dgSODetailClass *m_lines = nullptr;
    // The loose unit of each item of the shown order, read once an item.
    QHash<QString, QString> m_looseUnits;
    int Shown_Row = 0;
    bool m_groupsLoaded = false;
};

} // namespace wms

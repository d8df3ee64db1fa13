#pragma once

#include "core/RecordBinding.h"
#include "master/ProductFields.h"

#include <QString>

#include <functional>
#include <initializer_list>

class QGridLayout;
class QTabBar;
class QWidget;

namespace wms {

class FlexGrid;
class ResultSet;
class frmProduct;

// The item's record on the product screen: its controls, made from the field
// table and bound once to the columns of "get_product_info", serve the load,
// the clear and the values of "product_master_update" and
// "product_master_update2". The basic and the inventory page place them.
class ProductRecord
{
public:
    explicit ProductRecord(frmProduct *shell);

    // One control of the record, made and bound to its column.
    QWidget *makeField(QWidget *parent, const master::ProductField &f);
    // The named controls into a frame's grid, captioned, a given number to a
    // row, from the row given on; the row after them is left in row.
    void place(QGridLayout *layout, int &row, std::initializer_list<const char *> names, int columns);
    // The serial number flag, kept as tabs by the basic page.
    void setSerialTabs(QTabBar *tabs) { m_serial = tabs; }

    // A control of the record by its name (nullptr when the record lacks it).
    QWidget *control(const QString &controlName) const;
    template <typename T>
    T *get(const char *controlName) const
    {
        return static_cast<T *>(control(QString::fromLatin1(controlName)));
    }
    // The value a control sends: a flag as Y or N, the serial tabs as their key.
    QString valueOf(const QString &controlName) const;
    void setFieldValue(const QString &controlName, const QString &value, bool oneValueList);

    // Every field blank (product class, status, grade and currency keep theirs
    // for the defaults), the serial flag back to "N".
    void clear();
    // The answer row into the fields; true when the owner flag came off.
    void load(const ResultSet &rows);
    // Whether the stock owner flag was off when the item was read.
    bool ownerOffAtLoad() const { return Owner_Off_At_Load; }

    QString callOfRecord(const QString &client, const QString &item) const;
    QString callOfRecord2(const QString &client, const QString &item) const;

    void setToolTips();
    // The code boxes with a parameter list open that list.
    void setupParameterLookups();

private:
    frmProduct *m_shell;
    RecordBinding m_binding;
    QTabBar *m_serial = nullptr;
    bool Owner_Off_At_Load = false;
};

namespace master {

// A list page's click: the clicked row in bold (the one before plain again)
// and its cells, by position, into the entry fields (null skips a column).
// Answers the row, or 0 when the list holds none.
int copyClickedRow(FlexGrid *grid, int &highlighted, std::initializer_list<QWidget *> fields);
// Deletes one side row of the item after asking: a blank key is refused with
// its message first, and a refusal keeps the fields. True when deleted.
bool deleteSideRow(bool keyGiven, const QString &blankText, const QString &question, const QString &call,
                   bool quiet = true);
// Opens a dialog of this folder by form name, modally, and releases it.
void runDialog(const QString &name, const std::function<void(QWidget *)> &prepare);
// The longest item code the signed-on user's settings allow.
int productCodeLength();

} // namespace master
} // namespace wms

#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmReceipt;

// The landed costing page of the receipt screen ("COSTING"): a cost line per
// received item or service charge, the currencies and rate, the totals, and
// the posting of the costing.
class ReceiptCostingPage : public ScreenPage
{
    Q_OBJECT

public:
    explicit ReceiptCostingPage(frmReceipt *shell);

    QWidget *frame() const override;
    // The page's command frame (its post button), placed in the shell's
    // command row and shown in the costing mode only.
    void placeCommandFrame(QBoxLayout *row) const;
    void showCommandFrame(bool shown);
    void layOutGrid();

    void showPage() override;
    void loadList() override { Load_Receipt_Costing(); }
    void saveRecord() override { Save_Costing_Line(); }
    void deleteRecord() override { Delete_Costing_Line(); }
    // Clear empties the line, after asking when it holds entries not yet saved.
    void clearRecord() override;
    // The line, its totals and the local currency are emptied (a new receipt).
    void clearAll();

    void Load_Receipt_Costing();
    void Create_Costing_Lines();
    void Save_Costing_Line();
    void Delete_Costing_Line();
    void Clear_Costing_Line();
    void grdCosting_Click();
    void Pick_Costing_Currency(QComboBox *currencyBox);
    void cmdProcess_Click();
    // True when the page holds entries not yet saved: the cost line's boxes,
    // the local currency or the exchange rate changed since the page was
    // read, cleared or saved (closing and Clear ask before they are lost).
    bool unsaved() const;

private:
    void build();
    void wire();
    QString client() const;
    QString receiptNo() const;
    // The cost line's entries and the page's own (local currency, exchange
    // rate) as the user may change them, and as last read or saved.
    QMap<QString, QString> lineEntries() const;
    QMap<QString, QString> pageEntries() const;
    bool lineUnsaved() const { return lineEntries() != m_savedLine; }
    void markLineSaved() { m_savedLine = lineEntries(); }
    void markSaved();
    QMap<QString, QString> m_savedLine, m_savedPage;

    frmReceipt *m_shell;
    int Costing_Previous_Row = 0;
    // The cost line's fields, listed once for its load, clear and save.
    RecordBinding m_line;

    QGroupBox *fraCosting = nullptr;
    QGroupBox *fraCostingCommand = nullptr;
    QPushButton *cmdProcess = nullptr;
    FlexGrid *grdCosting = nullptr;
    QLineEdit *txtLine = nullptr;
    LookupCombo *cbotxtCostID = nullptr;
    QLineEdit *txtCostItemDesc = nullptr;
    QLineEdit *txtCostGrade = nullptr;
    QLineEdit *txtCostUOM = nullptr;
    QLineEdit *txtCostQty = nullptr;
    LookupCombo *cboInvoiceCurrency = nullptr;
    QLineEdit *txtUnitCost = nullptr;
    LookupCombo *cboLocalCurrency = nullptr;
    QLineEdit *txtExchangeRate = nullptr;
    QLineEdit *txtInvoiceTotal = nullptr;
    QLineEdit *txtServiceTotal = nullptr;
    QLineEdit *txtLCF = nullptr;
};

} // namespace wms

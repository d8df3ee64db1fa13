#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

#include <QHash>

class QLineEdit;

namespace wms {

class FlexGrid;

// The values the generator takes through exchangeWithDialog: the mode
// ("RECEIPT" or "SALES") and the calling line. A blank pallet is no pallet;
// the pallet and the location go with a receipt only.
namespace attributegenerator {
inline const QString Mode = QStringLiteral("mode");
inline const QString Client = QStringLiteral("client");
inline const QString Document = QStringLiteral("document");
inline const QString Reference = QStringLiteral("reference");
inline const QString Item = QStringLiteral("item");
inline const QString Uom = QStringLiteral("uom");
inline const QString Currency = QStringLiteral("currency");
inline const QString Value = QStringLiteral("value");
inline const QString Lot = QStringLiteral("lot");
inline const QString Batch = QStringLiteral("batch");
inline const QString Size = QStringLiteral("size");
inline const QString Grade = QStringLiteral("grade");
inline const QString Pallet = QStringLiteral("pallet");
inline const QString Location = QStringLiteral("location");
inline const QString ProdDate = QStringLiteral("prod_date");
inline const QString Expiry = QStringLiteral("expiry");
} // namespace attributegenerator

// "Attribute Series Generator": a series of attribute values (serial numbers
// and the like) for the current line of a receipt or a sales order. The
// opener hands the line through takeValues (keys above); without a mode the
// dialog closes at once.
class frmAttributeGenerator : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmAttributeGenerator(QWidget *parent = nullptr);

    QString Mode;                   // "RECEIPT", "SALES" or empty
    QHash<QString, QString> Line;   // the calling line, as taken

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

    void grdAttribute_Click();
    // True when the series was generated (the dialog then closes).
    bool cmdProcess_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    FlexGrid *grdAttribute;
    QLineEdit *txtReqdAttributeType, *txtPrefix, *txtStart, *txtEnd, *txtQty;

    int m_highlighted = 0;
    RecordBinding m_exchange;
};

} // namespace wms

#pragma once

#include "core/Dialog.h"

#include <QHash>

class QLineEdit;

namespace wms {

class FlexGrid;

// "Attribute Series Generator": a series of attribute values (serial numbers
// and the like) for the current line of a receipt or a sales order.
class frmAttributeGenerator : public Dialog
{
    Q_OBJECT

public:
    explicit frmAttributeGenerator(QWidget *parent = nullptr);

    QString Mode;                   // "RECEIPT", "SALES" or empty
    QHash<QString, QString> Line;   // the calling line, copied at load

    void grdAttribute_Click();
    // True when the series was generated (the dialog then closes).
    bool cmdProcess_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    FlexGrid *grdAttribute;
    QLineEdit *txtReqdAttributeType, *txtPrefix, *txtStart, *txtEnd, *txtQty;

    QString callerText(const char *control) const;
    QWidget *caller() const;
    int m_highlighted = 0;
};

} // namespace wms

#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// The values the label utility takes through exchangeWithDialog: the line's
// fields, and besides them the client and the document type.
namespace labelutility {
inline const QString OrderNo = QStringLiteral("order_no");
inline const QString LineNo = QStringLiteral("line_no");
inline const QString ItemNo = QStringLiteral("item_no");
inline const QString LabelsRequired = QStringLiteral("labels_required");
inline const QString Client = QStringLiteral("client");
inline const QString DocumentType = QStringLiteral("document_type");
} // namespace labelutility

// Prints item or carton labels for one line of a document through one of the
// client's own label templates (client parameters of group "CLIENT_LABEL").
// The opener presets the Tag of txtOrderNo (client), the Tag of Grid
// (document type), txtOrderNo, txtLineNo, txtItemNo and txtLabelRequired, or
// gives them through exchangeWithDialog (keys above).
class frmLabelUtility : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmLabelUtility(QWidget *parent = nullptr);

    QString selectedLabelTemplate() const { return m_selectedTemplate; }

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

public slots:
    void cmdPrint_Click();
    void Grid_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtOrderNo;
    QLineEdit *txtLineNo;
    QLineEdit *txtItemNo;
    QLineEdit *txtPrefix;
    QLineEdit *txtStartNumber;
    QLineEdit *txtLabelRequired;
    QCheckBox *chkPreview;
    FlexGrid *Grid;
    QPushButton *cmdPrint;

    void Load_Label_List();

    int m_selectedRow = 0;
    QString m_selectedTemplate;
    RecordBinding m_exchange;
};

} // namespace wms

#pragma once

#include "core/Dialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// Prints item or carton labels for one line of a document through one of the
// client's own label templates (client parameters of group "CLIENT_LABEL").
// The opener presets the Tag of txtOrderNo (client), the Tag of Grid
// (document type), txtOrderNo, txtLineNo, txtItemNo and txtLabelRequired.
class frmLabelUtility : public Dialog
{
    Q_OBJECT

public:
    explicit frmLabelUtility(QWidget *parent = nullptr);

    QString selectedLabelTemplate() const { return m_selectedTemplate; }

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
};

} // namespace wms

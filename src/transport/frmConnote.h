#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <optional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace wms {

class FlexGrid;
class ResultSet;

// The road consignment note of one truck load for one client: the numbered
// boxes of the note, its goods lines and the dangerous-goods class. Truck
// loading opens one per press, modeless, and hands over the client in the
// Tag of txtClientAddress and the load reference in the Tag of
// fraConnoteHeader; the note is read when both have arrived.
class frmConnote : public Screen
{
    Q_OBJECT

public:
    explicit frmConnote(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    // Empties the goods line in entry.
    void cmdClear() override;

    QString client() const;
    QString loadRef() const;
    // Reads the note: its header boxes and its goods lines.
    void Load_Connote();
    void Print_Connote(bool preview);
    void Grid_Click();
    FlexGrid *grid() const { return Grid; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString noteKey() const;
    void loadLines(const std::optional<ResultSet> &rows);

    QGroupBox *fraConnoteHeader, *fraDetail;
    QPlainTextEdit *txtClientAddress, *txtCustomerAddress, *txtDlvrAddress, *txtCollectionAddress, *txtDocumentAttached,
        *txtSenderInstruction, *txtPaymentTerm, *txtCarrierAddress, *txtCarrier2Address, *txtCarrierRemark,
        *txtSpecialAgreement;
    QLineEdit *txtIMOClass, *txtIMONumber, *txtIMOLetter;
    QCheckBox *chkCOD;
    FlexGrid *Grid;
    QLineEdit *txtMark, *txtNumPack, *txtPackMethod, *txtGoodsNature, *txtWeight, *txtVolume;
    RecordBinding m_header; // the header boxes but box 15
    QString m_loadedKey;    // the client and load whose header the boxes show
};

} // namespace wms

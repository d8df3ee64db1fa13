// The tool box's customs tools: a receipt's customs lot and batch, the
// debonding of its temporary grade with the stock maintenance report, and
// the warehouse's pool of customs lot numbers (listed, reassigned and
// allocated through the toolbar).
#include "setup/UtilityTool.h"

#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/TypedIdBox.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "output/DocumentPrint.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace wms {

namespace {

class CustomsLotTool final : public UtilityTool
{
public:
    explicit CustomsLotTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("LOT_BATCH_UPDATE"), QStringLiteral("DEBONDING_TEMP_GRADE"),
                             QStringLiteral("LOT_CUSTOMS")})
    {
        buildBatchFrame();
        buildLotFrame();
    }

    void setUp() override
    {
        if (selectedTool() == u"LOT_CUSTOMS") {
            showFrame(fraLotCustom);
            fraLotCustom->raise();
            emptyCombo(codeBox());
            codeNameBox()->clear();
            Setup_Gridbox(QStringLiteral("UTILITYMISCELLOTCUSTOM"), 1, grdLotCustoms);
            setToolLetters(QStringLiteral("GSPV"));
            return;
        }
        showFrame(fraLotBatchUpdate);
        const bool debond = selectedTool() == u"DEBONDING_TEMP_GRADE";
        lblParam[0]->setText(Translate(debond ? QStringLiteral("Grade CURRENT") : QStringLiteral("Lot Number")));
        lblParam[1]->setText(Translate(debond ? QStringLiteral("Grade NEW") : QStringLiteral("Batch Number")));
        txtParam[0]->setText(debond ? QStringLiteral("T01") : QString());
        txtParam[1]->setText(debond ? QStringLiteral("01") : QString());
        cmdGrade[0]->setVisible(debond);
        cmdGrade[1]->setVisible(debond);
        if (debond)
            setToolLetters(QStringLiteral("PV"));
    }

    void update() override
    {
        if (selectedTool() == u"LOT_BATCH_UPDATE")
            receiptUpdate(QStringLiteral("receipt_lot_batch_update"));
        else if (selectedTool() == u"DEBONDING_TEMP_GRADE")
            receiptUpdate(QStringLiteral("receipt_temp_grade_debond"));
    }

    void getRecord() override { Load_Custom_Lots(); }
    void saveRecord() override { Reassign_Custom_Lot(); }
    void printRecord(bool preview) override { Print_Tool_Report(preview); }

private:
    void buildBatchFrame()
    {
        fraLotBatchUpdate = addFrame(QStringLiteral("fraLotBatchUpdate"));
        cboContainer = makeCombo(fraLotBatchUpdate, QStringLiteral("cboContainer"));
        fitContainerNumber(cboContainer);
        takesTypedId(cboContainer); // a container number as its papers give it
        cboReceiptNo = makeCombo(fraLotBatchUpdate, QStringLiteral("cboReceiptNo"));
        auto *grid = new QGridLayout(fraLotBatchUpdate);
        addField(grid, 0, 0, Translate(QStringLiteral("Container Number")), cboContainer);
        addField(grid, 1, 0, Translate(QStringLiteral("Receipt Number")), cboReceiptNo);
        for (int i = 0; i < 2; ++i) {
            lblParam[i] = makeLabel(fraLotBatchUpdate, QString(), QStringLiteral("lblParam_%1").arg(i));
            txtParam[i] = makeLineEdit(fraLotBatchUpdate, QStringLiteral("txtParam_%1").arg(i));
            cmdGrade[i] = makeButton(fraLotBatchUpdate, QStringLiteral("cmdGrade_%1").arg(i), QStringLiteral("..."));
            grid->addWidget(lblParam[i], 2 + i, 0);
            grid->addWidget(withButton(txtParam[i], cmdGrade[i]), 2 + i, 1);
            QObject::connect(cmdGrade[i], &QPushButton::clicked, this,
                             [this, i] { Select_Parameter(QStringLiteral("GRADE"), txtParam[i]); });
        }
        cboContainer->onDropDown = [this] {
            Popup_Select_Row(QStringLiteral("INBOUND_CONTAINER"), cboContainer,
                             {codeText(), cboContainer->currentText(), QString(), txtParam[0]->text()});
        };
        cboReceiptNo->onDropDown = [this] {
            Popup_Select_Row(QStringLiteral("INBOUND_RECEIPT"), cboReceiptNo,
                             {codeText(), cboContainer->currentText(), cboReceiptNo->currentText(), txtParam[0]->text()});
        };
    }

    void buildLotFrame()
    {
        fraLotCustom = addFrame(QStringLiteral("fraLotCustom"));
        cboCustomWhse = makeCombo(fraLotCustom, QStringLiteral("cboCustomWhse"));
        cboProductType = makeCombo(fraLotCustom, QStringLiteral("cboProductType"));
        cboAssigned = makeCombo(fraLotCustom, QStringLiteral("cboAssigned"));
        txtLotNo = makeLineEdit(fraLotCustom, QStringLiteral("txtLotNo"));
        txtNoLot = makeLineEdit(fraLotCustom, QStringLiteral("txtNoLot"));
        grdLotCustoms = makeNamed<FlexGrid>(fraLotCustom, QStringLiteral("grdLotCustoms"));
        auto *grid = new QGridLayout(fraLotCustom);
        addField(grid, 0, 0, Translate(QStringLiteral("Warehouse")), cboCustomWhse);
        addField(grid, 1, 0, Translate(QStringLiteral("Product Group")), cboProductType);
        addField(grid, 2, 0, Translate(QStringLiteral("Client")), cboAssigned);
        addField(grid, 3, 0, Translate(QStringLiteral("Lot Number")), txtLotNo);
        addField(grid, 4, 0, Translate(QStringLiteral("Qty")), txtNoLot);
        grid->addWidget(grdLotCustoms, 5, 0, 1, 2);
        cboCustomWhse->onDropDown = [this] {
            Popup_Select(QStringLiteral("WAREHOUSE"), cboCustomWhse, cboCustomWhse->currentText(), QString(), QString());
        };
        cboProductType->onDropDown = [this] { Select_Parameter(QStringLiteral("PRODUCT GROUP"), cboProductType); };
        clientLookupBox(cboAssigned);
        cboAssigned->onDropDown = [this] {
            Popup_Select(QStringLiteral("CLIENT"), cboAssigned, cboAssigned->currentText(), QString(), QString());
        };
        QObject::connect(grdLotCustoms, &FlexGrid::cellClicked, this, [this](int row, int) {
            if (grdLotCustoms->Rows() > 1 && row > 0)
                txtLotNo->setText(grdLotCustoms->TextMatrix(row, 0));
        });
    }

    // Sends a receipt's update and shows its answer: a refusal is never silent.
    void receiptUpdate(const QString &procedure)
    {
        using namespace TypeCode;
        if (codeText().isEmpty() || cboReceiptNo->currentText().trimmed().isEmpty()) {
            refuseAt(codeText().isEmpty() ? static_cast<QWidget *>(codeBox()) : cboReceiptNo, QStringLiteral("Error! Please specify client and receipt number."), {}, Msg::Critical);
            return;
        }
        Run_Procedure(Procedure_Call_Text(procedure)
                          .arg(codeText(), C)
                          .arg(cboReceiptNo->currentText(), C)
                          .arg(txtParam[0]->text(), C)
                          .arg(txtParam[1]->text(), C)
                          .arg(signedOnUserId(), C));
    }

    void Load_Custom_Lots()
    {
        using namespace TypeCode;
        grdLotCustoms->setRows(1);
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("warehouse_custom_lot_get"))
                                         .arg(cboCustomWhse->currentText(), C)
                                         .arg(cboProductType->currentText(), C));
        if (!rows || rows->rowCount() == 0) {
            grdLotCustoms->setFixedRows(0);
            return;
        }
        for (int r = 0; r < rows->rowCount(); ++r) {
            const int row = grdLotCustoms->Rows();
            grdLotCustoms->setRows(row + 1);
            grdLotCustoms->setTextMatrix(row, 0, rows->text(r, u"custom_lot"));
            grdLotCustoms->setTextMatrix(row, 1, rows->text(r, u"Client"));
            grdLotCustoms->setTextMatrix(row, 2, rows->text(r, u"ref_no"));
        }
        grdLotCustoms->setFixedRows(grdLotCustoms->Rows() > 1 ? 1 : 0);
    }

    void Reassign_Custom_Lot()
    {
        using namespace TypeCode;
        Result_Protocol answer;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("warehouse_custom_lot_reasign"))
                          .arg(signedOnUserId(), C)
                          .arg(txtLotNo->text(), C)
                          .arg(cboAssigned->currentText(), C),
                      true, &answer);
        if (!answer.done())
            return;
        // The list row of the lot reassigned, not whichever row is current.
        const QString lot = txtLotNo->text().trimmed().toUpper();
        for (int row = 1; row < grdLotCustoms->Rows(); ++row)
            if (grdLotCustoms->TextMatrix(row, 0) == lot)
                grdLotCustoms->setTextMatrix(row, 1, cboAssigned->currentText().trimmed().toUpper());
        txtLotNo->clear();
        emptyCombo(cboAssigned);
    }

    void Print_Tool_Report(bool preview)
    {
        ReportClass &report = Report_Engine();
        if (selectedTool() == u"DEBONDING_TEMP_GRADE") {
            report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - STOCK MAINTENANCE REPORT")));
            report.Parm_List(1, codeText());
            report.Parm_List(2, cboReceiptNo->currentText());
            report.Parm_List(3, QStringLiteral("L"));
        } else if (selectedTool() == u"LOT_CUSTOMS") {
            // The quantity goes as typed (2.9 stays 2.9), a plain number above 0.
            const std::optional<QString> quantity = lotQuantity(txtNoLot->text());
            if (!quantity) {
                refuseAt(txtNoLot, QStringLiteral("Please specify quantity of Lot Number to be allocated."), {}, Msg::Information);
                return;
            }
            report.reportName(QStringLiteral("Customs Lot Numbers Allocation.rpt"));
            report.Parm_List(1, cboCustomWhse->currentText());
            report.Parm_List(2, cboAssigned->currentText());
            report.Parm_List(3, cboProductType->currentText());
            report.Parm_List(4, *quantity);
            report.Parm_List(5, signedOnUserId());
        } else {
            return;
        }
        if (preview)
            report.Preview_Report();
        else
            report.Print_Report();
    }

    // The quantity typed as a plain number when it is one above 0; nothing
    // for an empty box, a text that is no number, 0 or less.
    static std::optional<QString> lotQuantity(const QString &text)
    {
        const std::optional<QString> number = numberText(text);
        if (!number || number->startsWith(u'-') || !number->contains(QRegularExpression(QStringLiteral("[1-9]"))))
            return std::nullopt;
        return number;
    }

    QGroupBox *fraLotBatchUpdate = nullptr;
    LookupCombo *cboContainer = nullptr;
    LookupCombo *cboReceiptNo = nullptr;
    QLabel *lblParam[2] = {};
    QLineEdit *txtParam[2] = {};
    QPushButton *cmdGrade[2] = {};

    QGroupBox *fraLotCustom = nullptr;
    LookupCombo *cboCustomWhse = nullptr;
    LookupCombo *cboProductType = nullptr;
    LookupCombo *cboAssigned = nullptr;
    QLineEdit *txtLotNo = nullptr;
    QLineEdit *txtNoLot = nullptr;
    FlexGrid *grdLotCustoms = nullptr;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(CustomsLotTool);

} // namespace wms

// The tool box's warehouse transfer and warehouse move: a client's pallets
// to another warehouse, into one location or the same addresses, or to the
// places a current location file was filled in with. The database moves
// all of them or none and says how it went.
#include "setup/UtilityTool.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "exchange/ManualInterfaceFile.h"
#include "output/ReportClass.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace wms {

namespace {

// Serves two entries of the utility form from one object, each with its own frame and pair of
// buttons. The key in selectedTool() decides in setUp(), update() and update2() which frame shows
// and which procedure runs. The transfer sends its boxes straight to the database. The move goes
// through a workbook: update2() exports it, and update() imports it before the database is asked
// to move anything. The file name box joins those two steps, and the client comes from the form's
// own code box, not from either frame.
class WarehouseMoveTool final : public UtilityTool
{
public:
    // Both frames are built here whichever key is picked later, so the control pointers are set
    // before setUp() or a button reads them.
    explicit WarehouseMoveTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("WAREHOUSE_TRANSFER"), QStringLiteral("WAREHOUSE_MOVE")})
    {
        buildTransferFrame();
        buildMoveFrame();
    }

    void setUp() override
    {
        // Only the transfer key is tested; the other key falls to the else branch. update() and
        // update2() make the same test, so a third key in the constructor would need its own
        // branch in all three, or it would run the move.
        if (selectedTool() == u"WAREHOUSE_TRANSFER") {
            showFrame(fraClientWhseTransfer);
            setUpdateCaption(QStringLiteral("Process Warehouse Transfer"));
            // This caption has to name what update2() runs for the same key, since the one button
            // does different work for each tool.
            showUpdate2(QStringLiteral("Duplicate Location Matrix"));
        } else {
            showFrame(fraWhseMove);
            setUpdateCaption(QStringLiteral("Update New Whse Location"));
            showUpdate2(QStringLiteral("Generate Current Location File"));
        }
    }

    void update() override
    {
        if (selectedTool() == u"WAREHOUSE_TRANSFER")
            Process_Warehouse_Transfer();
        else
            Update_Warehouse_Move();
    }

    void update2() override
    {
        if (selectedTool() == u"WAREHOUSE_TRANSFER")
            Duplicate_Location_Matrix();
        else
            Generate_Location_File();
    }

private:
    void buildTransferFrame()
    {
        fraClientWhseTransfer = addFrame(QStringLiteral("fraClientWhseTransfer"));
        cboCltSrcWhse = makeCombo(fraClientWhseTransfer, QStringLiteral("cboCltSrcWhse"));
        txtCltSrcWhse = makeLineEdit(fraClientWhseTransfer, QStringLiteral("txtCltSrcWhse"));
        cboCltDestWhse = makeCombo(fraClientWhseTransfer, QStringLiteral("cboCltDestWhse"));
        txtCltDestWhse = makeLineEdit(fraClientWhseTransfer, QStringLiteral("txtCltDestWhse"));
        tabLocationOption = makeTabs(fraClientWhseTransfer, QStringLiteral("tabLocationOption"), {});
        // The key, not the caption, goes to the database through currentTabKey(), so SINGLE and
        // SAME must stay as the procedure knows them while the captions may be reworded.
        addKeyedTab(tabLocationOption, QStringLiteral("SINGLE LOCATION"), QStringLiteral("SINGLE"),
                    QStringLiteral("Transfer All Stock to ONE Location In Destination Warehouse"));
        addKeyedTab(tabLocationOption, QStringLiteral("SAME LOCATION"), QStringLiteral("SAME"),
                    QStringLiteral("Same Location Address as Source Warehouse"));
        cboDefaultLocation = makeCombo(fraClientWhseTransfer, QStringLiteral("cboDefaultLocation"));
        auto *grid = new QGridLayout(fraClientWhseTransfer);
        addField(grid, 0, 0, Translate(QStringLiteral("Source Warehouse")), cboCltSrcWhse);
        grid->addWidget(txtCltSrcWhse, 0, 2);
        addField(grid, 1, 0, Translate(QStringLiteral("Destination Warehouse")), cboCltDestWhse);
        grid->addWidget(txtCltDestWhse, 1, 2);
        grid->addWidget(tabLocationOption, 2, 0, 1, 3);
        addField(grid, 3, 0, Translate(QStringLiteral("Default Location")), cboDefaultLocation);
        cboCltSrcWhse->onDropDown = [this] {
            Popup_Select(QStringLiteral("WAREHOUSE"), cboCltSrcWhse, cboCltSrcWhse->currentText(),
                         txtCltSrcWhse->text(), QString(), txtCltSrcWhse);
        };
        cboCltDestWhse->onDropDown = [this] {
            Popup_Select(QStringLiteral("WAREHOUSE"), cboCltDestWhse, cboCltDestWhse->currentText(),
                         txtCltDestWhse->text(), QString(), txtCltDestWhse);
        };
        // A warehouse typed shows its name as the list's choice does.
        for (const auto &[box, nameBox] : {std::pair{cboCltSrcWhse, txtCltSrcWhse}, std::pair{cboCltDestWhse, txtCltDestWhse}})
            showTypedCodeName(box, nameBox,
                              {QStringLiteral("Warehouse"),
                               [](const QString &code) { return Get_Warehouse_Description(code); }});
        // The destination warehouse is read when the list opens, not when the frame is built, so
        // the locations asked for belong to the warehouse entered at that moment.
        cboDefaultLocation->onDropDown = [this] {
            Popup_Select(QStringLiteral("LOCATION"), cboDefaultLocation, cboCltDestWhse->currentText(),
                         cboDefaultLocation->currentText(), QString());
        };
    }

    void buildMoveFrame()
    {
        fraWhseMove = addFrame(QStringLiteral("fraWhseMove"));
        txtExcelFile = makeLineEdit(fraWhseMove, QStringLiteral("txtExcelFile"));
        cmdFileSelect = makeButton(fraWhseMove, QStringLiteral("cmdFileSelect"), QStringLiteral("..."));
        txtRangeName = makeLineEdit(fraWhseMove, QStringLiteral("txtRangeName"));
        // Only a starting value: the import takes whatever range name the box holds when the move
        // is run.
        txtRangeName->setText(QStringLiteral("Item"));
        cboNewWhse = makeCombo(fraWhseMove, QStringLiteral("cboNewWhse"));
        auto *grid = new QGridLayout(fraWhseMove);
        addField(grid, 0, 0, Translate(QStringLiteral("Excel Filename")), withButton(txtExcelFile, cmdFileSelect));
        addField(grid, 1, 0, Translate(QStringLiteral("Spreadsheet Range Name")), txtRangeName);
        addField(grid, 2, 0, Translate(QStringLiteral("New Warehouse")), cboNewWhse);
        // An empty answer from the file chooser leaves the name already in the box untouched.
        QObject::connect(cmdFileSelect, &QPushButton::clicked, this, [this] {
            const QString chosen = chooseFile(QStringLiteral("Excel Filename"));
            if (!chosen.isEmpty())
                txtExcelFile->setText(chosen);
        });
        cboNewWhse->onDropDown = [this] {
            Popup_Select(QStringLiteral("WAREHOUSE"), cboNewWhse, cboNewWhse->currentText(), QString(), QString());
        };
    }

    // A blank client never means every client; the database refuses it too.
    bool clientGiven()
    {
        // Shared guard of the transfer, the move and the location file. The matrix copy does
        // without it because it sends no client.
        if (!codeText().isEmpty())
            return true;
        refuseAt(codeBox(), QStringLiteral("Error! Please specify client code."), {}, Msg::Critical);
        return false;
    }

    void Process_Warehouse_Transfer()
    {
        using namespace TypeCode;
        if (!clientGiven())
            return;
        // The transfer moves every pallet of the client: it is asked first.
        const QString question = Translate(QStringLiteral("Transfer all stock of ")) + codeText()
                               + QStringLiteral(" from ") + cboCltSrcWhse->currentText().trimmed() + QStringLiteral(" to ")
                               + cboCltDestWhse->currentText().trimmed() + QStringLiteral("?");
        // The second button, No, is the default, so a stray Enter does not start the move. Any
        // answer but Yes ends here, before the database is called.
        if (askBox(question, Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
            return;
        // Made after the question, so the user does not answer it under a wait cursor; it lasts
        // until the method returns and so covers the database call.
        WaitCursor wait;
        // The arguments go by position. The tab key tells the procedure which location rule
        // applies, and the default location is sent with either tab.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("pallet_relocation_by_client"))
                          .arg(codeText(), C)
                          .arg(cboCltSrcWhse->currentText(), C)
                          .arg(cboCltDestWhse->currentText(), C)
                          .arg(currentTabKey(tabLocationOption), C)
                          .arg(cboDefaultLocation->currentText(), C)
                          .arg(signedOnUserId(), C));
    }

    // Uses the source and destination boxes of the transfer frame, so both tasks work on the same
    // pair of warehouses.
    void Duplicate_Location_Matrix()
    {
        using namespace TypeCode;
        WaitCursor wait;
        Run_Procedure(Procedure_Call_Text(QStringLiteral("whse_location_matrix_duplicate"))
                          .arg(cboCltSrcWhse->currentText(), C)
                          .arg(cboCltDestWhse->currentText(), C)
                          .arg(signedOnUserId(), C));
    }

    void Update_Warehouse_Move()
    {
        using namespace TypeCode;
        if (!clientGiven())
            return;
        QString path = txtExcelFile->text().trimmed();
        // The move runs only after an import that read every row of the file.
        if (Import_Whse_Move_Excel(path, txtRangeName->text(), cboNewWhse->currentText()) < 0)
            return;
        letWindowsRepaint();
        // The call carries neither file name nor rows, only client, new warehouse and user, so it
        // depends on the import having run just before. The import was given the same warehouse
        // box, which keeps the two steps on one destination.
        Run_Procedure(Procedure_Call_Text(QStringLiteral("whse_move_update"))
                          .arg(codeText(), C)
                          .arg(cboNewWhse->currentText(), C)
                          .arg(signedOnUserId(), C));
    }

    void Generate_Location_File()
    {
        if (!clientGiven())
            return;
        ReportClass &report = Report_Engine();
        report.reportName(QStringLiteral("Item Location Status Export.rpt"));
        // Report parameters are numbered: 1 is the client and 2 the fixed text for all items. The
        // numbers must match those the report file expects.
        report.Parm_List(1, codeText());
        report.Parm_List(2, QStringLiteral("All Items"));
        QString fileName = txtExcelFile->text().trimmed();
        if (fileName.isEmpty()) {
            refuseAt(txtExcelFile, QStringLiteral("Please specify the Excel file name."), {}, Msg::Critical);
            return;
        }
        // The location file is a workbook that the move reads back.
        if (!fileName.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
            fileName += QStringLiteral(".xls");
        // By now the name ends in .xls: "stock" has become "stock.xls", while "STOCK.XLS" is kept
        // because the test ignores case.
        report.Export_Report(fileName);
        // The move reads the very file that was written.
        txtExcelFile->setText(fileName);
    }

    // These pointers are filled once by the two build methods. The drop-down handlers read them
    // through this object each time they run, so a control must not be replaced without updating
    // its pointer.
    QGroupBox *fraClientWhseTransfer = nullptr;
    LookupCombo *cboCltSrcWhse = nullptr;
    QLineEdit *txtCltSrcWhse = nullptr;
    LookupCombo *cboCltDestWhse = nullptr;
    QLineEdit *txtCltDestWhse = nullptr;
    QTabBar *tabLocationOption = nullptr;
    LookupCombo *cboDefaultLocation = nullptr;

    QGroupBox *fraWhseMove = nullptr;
    QLineEdit *txtExcelFile = nullptr;
    QPushButton *cmdFileSelect = nullptr;
    QLineEdit *txtRangeName = nullptr;
    LookupCombo *cboNewWhse = nullptr;
};

} // namespace

// The class sits in an unnamed namespace and cannot be named from other source files, so this
// registration is what makes the tool reachable.
WMS_REGISTER_UTILITY_TOOL(WarehouseMoveTool);

} // namespace wms

// Alternate code check (ALTERNATE_CODE_SYN): a file of alternate codes loaded
// into the connection's own work rows and compared with the client's items in
// the report "Invalid Alternate Code.rpt".
#include "setup/UtilityImportFields.h"
#include "setup/UtilityImportLog.h"
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/FieldLabels.h"
#include "exchange/ManualInterfaceFile.h"
#include "output/ReportClass.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {

// Loads a file of alternate codes into the work rows of temp_alternate, one upload_temp_alternate
// call for each line that is not blank, then previews or prints the comparison report for the
// client. update() makes the whole run: the file name and client are checked, the work rows
// emptied, the file read into memory and released, the lines sent, and the report started last.
// The emptying has to succeed before the file is opened, otherwise rows of an earlier run could be
// compared as if they came from this file.
constexpr int AlternateFields = 7;

// The work rows belong to the connection: the statement empties only its own.
const bool statementRegistered = [] {
    // Pairs the truncate text that Upload_Alternate_Codes() runs with a select on
    // temp_alternate_clear(). It is done while statics are initialised, so the pair is known
    // before a tool can run; the bool is there just to give the lambda something to initialise.
    // Change the wording here and in the upload together.
    CallTextDialect::registerStatement(QStringLiteral("truncate table temp_alternate"),
                                       QStringLiteral("select * from temp_alternate_clear()"));
    return true;
}();

class AlternateCodeTool : public UtilityTool
{
public:
    // The frame and its inputs are built once here. setUp() shows the frame and sets the button
    // caption but leaves the file name and the Preview tick as they are.
    explicit AlternateCodeTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("ALTERNATE_CODE_SYN")})
    {
        fraAltCodeCheck = addFrame(QStringLiteral("fraAltCodeCheck"), QStringLiteral("Alternate Code Check"));
        txtProductFile = makeLineEdit(fraAltCodeCheck, QStringLiteral("txtProductFile"));
        cmdProductBrowse = makeButton(fraAltCodeCheck, QStringLiteral("cmdProductBrowse"), QStringLiteral("..."));
        chkPreview = makeCheck(fraAltCodeCheck, QStringLiteral("chkPreview"), QStringLiteral("Preview"));
        // Ticked from the start, so the report goes to the screen unless the user asks for paper
        // by clearing it.
        chkPreview->setChecked(true);
        lblRecords = makeLabel(fraAltCodeCheck, QString(), QStringLiteral("lblRecords"));
        auto *grid = new QGridLayout(fraAltCodeCheck);
        addField(grid, 0, 0, QStringLiteral("Product File"), withButton(txtProductFile, cmdProductBrowse));
        grid->addWidget(chkPreview, 1, 1);
        grid->addWidget(lblRecords, 2, 1);
        // Row 3 holds no widget and takes the spare height, which keeps the fields together at the
        // top.
        grid->setRowStretch(3, 1);
        QObject::connect(cmdProductBrowse, &QPushButton::clicked, this, [this] {
            const QString chosen = chooseFile(QStringLiteral("Product File"));
            // An empty answer from the file dialog keeps the name already in the box.
            if (!chosen.isEmpty())
                txtProductFile->setText(chosen);
        });
    }

    void setUp() override
    {
        showFrame(fraAltCodeCheck);
        setUpdateCaption(QStringLiteral("Print Alternate Code Comparison"));
    }

    void update() override { Upload_Alternate_Codes(); }

    void Upload_Alternate_Codes()
    {
        const QString fileName = txtProductFile->text().trimmed();
        if (fileName.isEmpty()) {
            refuseAt(txtProductFile, QStringLiteral("Select downloaded Product File for processing."), QString(), Msg::Critical);
            return;
        }
        const QString client = codeText();
        if (client.isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify client code"), Msg::Critical);
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool preview = chkPreview->isChecked();
        const Result_Protocol cleared = Result_Protocol::of(ExecuteSQL(QStringLiteral("truncate table temp_alternate ")));
        // The file is not opened when the emptying failed, so a null file stands for two failures;
        // the branch below tells them apart by asking cleared again.
        auto file = cleared.done() ? Open_Input_File(fileName) : nullptr;
        if (!file) {
            // Override cursors stack in Qt: the one set above needs exactly one restore on each
            // way out, here and before the report.
            QApplication::restoreOverrideCursor();
            if (!cleared.done())
                cleared.show();
            else
                importLog().Write_Import_Log(QStringLiteral("UPLOAD"), QStringLiteral("Error opening ") + fileName
                                                                           + QStringLiteral(". No Product Import started."));
            return;
        }
        const QStringList lines = exchange::splitUploadLines(file->readAll());
        // Releases the file before the uploads start; the loop works on the lines in memory.
        file.reset();
        int count = 0;
        for (const QString &line : lines) {
            if (!line.trimmed().isEmpty()) {
                // Counts the lines that are not blank, so the progress label can show a lower
                // number than the line's position in the file.
                ++count;
                // The loop reads f.at(0) to f.at(6), and at() must not be called past the end, so
                // the field count asked for here has to stay at seven or more.
                const QStringList f = utility::importLineFields(line, AlternateFields);
                // Nine arguments in fixed order: the client from the screen, the seven fields, the
                // user. The second field is upper-cased on the way, so ab-1 travels as AB-1, and
                // the sixth, f.at(5), is the one sent as a number.
                Execute_Command(Procedure_Call_Text(QStringLiteral("exec upload_temp_alternate"))
                                    .arg(client, TypeCode::C)
                                    .arg(f.at(0), TypeCode::C)
                                    .arg(f.at(1).toUpper(), TypeCode::C)
                                    .arg(f.at(2), TypeCode::C)
                                    .arg(f.at(3), TypeCode::C)
                                    .arg(f.at(4), TypeCode::C)
                                    .arg(f.at(5), TypeCode::N)
                                    .arg(f.at(6), TypeCode::C)
                                    .arg(signedOnUserId(), TypeCode::C));
                lblRecords->setText(Translate(QStringLiteral("Processing record  ")) + QStringLiteral(" ")
                                    + QString::number(count) + QStringLiteral(" ..."));
            }
            // The loop holds the interface thread; without this the record count would not be
            // drawn until the end.
            letWindowsRepaint();
        }
        auto &report = Report_Engine();
        report.reportName(QStringLiteral("Invalid Alternate Code.rpt"));
        report.Parm_List(1, client);
        QApplication::restoreOverrideCursor();
        if (preview) {
            report.Preview_Report();
        } else {
            int copies = 1;
            report.Print_Report(copies);
        }
    }

private:
    QGroupBox *fraAltCodeCheck;
    QLineEdit *txtProductFile;
    QPushButton *cmdProductBrowse;
    QCheckBox *chkPreview;
    QLabel *lblRecords;
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(AlternateCodeTool);

} // namespace wms

// Product details synchronise (PRODUCT_DATA_SYN): the client's product file
// imported into existing items, and the export that the import reads back.
#include "setup/UtilityImportFields.h"
#include "setup/UtilityImportLog.h"
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/PlatformHelpers.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "exchange/InterfaceExport.h"
#include "exchange/ManualInterfaceFile.h"
#include "output/DocumentPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVariant>

namespace wms {

namespace {

// The fields of the product file and how each travels (Data model of the
// import): the client first, 15 texts, a number, a text, 6 numbers, the user.
constexpr int ProductFields = 23;

// Takes field numbers counted from 1, without the client: 1 to 15 give C, 16 gives N, 17 gives C
// and 18 to 23 give N. The import loop counts from 0 and therefore passes k + 1.
QString fieldType(int field)
{
    if (field == 16 || field >= 18)
        return TypeCode::N;
    return TypeCode::C;
}

// Imports product data line by line and exports it, both through the file name box of the form's
// shared frame. The first button reads the file named there, the second writes to it. The import
// reports to the import log and ends with one summary; the export gets its procedure name from the
// database and has it checked before the call.
class ProductSyncTool : public UtilityTool
{
public:
    explicit ProductSyncTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("PRODUCT_DATA_SYN")})
    {
    }

    void setUp() override
    {
        const auto &c = shared();
        showFrame(c.fraProductDataSyn);
        setUpdateCaption(QStringLiteral("Update by Import Product Data"));
        showUpdate2(QStringLiteral("Export for Update Product Data"));
        // Only the export reads this box; the import does not look at it.
        c.chkHeader->show();
        c.lblProductData->setText(
            QStringLiteral("Update by Import of Product Data does NOT add new product code - "
                           "only existing product codes are updated.\r\r"
                           "Similarly, only fields that are exported for update are being updated. "
                           "Adding new fields to the exported spreadsheet will result in error in the updating."));
    }

    void update() override { Upload_Products(shared().txtFileName->text()); }
    void update2() override { Export_Product_Attributes(shared().txtFileName->text()); }

    // Each line that is not blank becomes one upload_update_product call and succeeds or fails by
    // itself: a refused line is logged and the next one is tried. The file is moved and the
    // summary shown once all lines are through.
    void Upload_Products(const QString &typedName)
    {
        const QString fileName = typedName.trimmed();
        if (fileName.isEmpty()) {
            refuseAt(shared().txtFileName, QStringLiteral("File Location must be specified."), Msg::Exclamation);
            return;
        }
        // A blank client is refused here and by the database, never read as all.
        const QString client = codeText();
        if (client.isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify client code"), Msg::Critical);
            return;
        }
        ImportLogSession &log = importLog();
        auto file = Open_Input_File(fileName);
        if (!file) {
            log.Write_Import_Log(QStringLiteral("UPLOAD"),
                                 QStringLiteral("Error opening ") + fileName + QStringLiteral(". No Product Import started."));
            return;
        }
        const QStringList lines = exchange::splitUploadLines(file->readAll());
        // Closed before the first upload because Move_Import_File() moves this same file at the
        // end, and Windows can refuse to move a file that is still open.
        file->close();
        file.reset();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // lineCount counts the lines that are not blank and uploaded those the database accepted;
        // the difference is the number of failures. With 10 lines and 2 refused the summary says 2
        // of 10.
        int lineCount = 0;
        int uploaded = 0;
        for (const QString &line : lines) {
            if (!line.trimmed().isEmpty()) {
                ++lineCount;
                const QStringList fields = utility::importLineFields(line, ProductFields);
                Procedure_Call_Text call(QStringLiteral("exec upload_update_product"));
                // The client comes from the screen, so a file cannot direct its lines to another
                // client.
                call.arg(client, TypeCode::C);
                QString badNumber;
                for (int k = 0; k < ProductFields; ++k) {
                    if (fieldType(k + 1) == TypeCode::C) {
                        call.arg(fields.at(k), TypeCode::C);
                        continue;
                    }
                    // Numbers are read as the export writes them ("." decimals)
                    // and travel as values; a field that is no number refuses the line.
                    const QString text = fields.at(k).trimmed();
                    bool ok = true;
                    // The C locale reads 12.5 the same way whatever the regional settings of the
                    // computer. The 0 for a blank field is a placeholder and is not sent.
                    const double value = text.isEmpty() ? 0 : QLocale::c().toDouble(text, &ok);
                    // Keeps the first bad field for the message. The loop still goes on, so the
                    // call written to the log has all its arguments.
                    if (!ok && badNumber.isEmpty())
                        badNumber = QStringLiteral("Field %1 is not a number: %2").arg(k + 1).arg(text);
                    // A blank field travels as null and a typed 0 as the value 0, which keeps the
                    // two distinct for the procedure. An unreadable number is also null here, but
                    // that line is not run.
                    call.arg(text.isEmpty() || !ok ? QVariant() : QVariant(value), TypeCode::N);
                }
                call.arg(signedOnUserId(), TypeCode::C);
                // The text is taken once, so the log shows the same statement that was run.
                const QString sql = call;
                // Refused without reaching the database. The three log entries have the form of a
                // database refusal, with -1 as the status, so both kinds read alike in the log.
                if (!badNumber.isEmpty()) {
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("Failed - ") + sql);
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("SQLSTATUS = -1"));
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("SQLMSG = ") + badNumber);
                    // The continue below skips the repaint at the end of the loop, so this path
                    // needs its own.
                    letWindowsRepaint();
                    continue;
                }
                const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
                // Three outcomes: accepted lines are counted, refused ones logged with the
                // database's status and message, and a missing answer is logged as such because
                // there is no status to show.
                if (answer.done()) {
                    ++uploaded;
                } else if (answer.answered) {
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("Failed - ") + sql);
                    log.Write_Import_Log(QStringLiteral("ERROR"),
                                         QStringLiteral("SQLSTATUS = ") + QString::number(answer.SQLstatus));
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("SQLMSG = ") + answer.sqlmsg);
                } else {
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("Failed - ") + sql);
                    log.Write_Import_Log(QStringLiteral("ERROR"), QStringLiteral("SQLMSG = no answer"));
                }
            }
            letWindowsRepaint();
        }
        QString summary;
        // A file with no lines to send compares 0 with 0 and counts as processed, with 0 records
        // uploaded.
        if (uploaded == lineCount) {
            summary = QStringLiteral("Products file ") + fileName + QStringLiteral(" processed. ")
                      + QString::number(lineCount) + QStringLiteral(" record(s) uploaded.");
            log.Write_Import_Log(QStringLiteral("SUCCESS"), summary);
            log.Move_Import_File(QStringLiteral("SUCCESS"), fileName);
        } else {
            summary = QStringLiteral("Error! Products file ") + fileName + QStringLiteral(" partially uploaded (")
                      + QString::number(lineCount - uploaded) + QStringLiteral(" of ") + QString::number(lineCount)
                      + QStringLiteral(" record(s) contained errors and were not uploaded).");
            log.Write_Import_Log(QStringLiteral("ERROR"), summary);
            // One failed line is enough to move the whole file as ERROR, although its other lines
            // have been uploaded.
            log.Move_Import_File(QStringLiteral("ERROR"), fileName);
        }
        // The summary is written a second time under UPLOAD, the heading also used when the file
        // cannot be opened.
        log.Write_Import_Log(QStringLiteral("UPLOAD"), summary);
        log.lastMessage = summary;
        // Restored before the box, so that it does not open under a wait cursor.
        QApplication::restoreOverrideCursor();
        titledBox(summary, uploaded == lineCount ? Msg::Information : Msg::Exclamation);
    }

    // Four steps, each able to end the export: the file name and client are checked, the procedure
    // name is looked up, the database confirms it, and the result is written to the file.
    void Export_Product_Attributes(const QString &typedName)
    {
        if (typedName.trimmed().isEmpty()) {
            refuseAt(shared().txtFileName, QStringLiteral("Please specify file destination."), Msg::Critical);
            return;
        }
        const QString client = codeText();
        if (client.isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify client code"), Msg::Critical);
            return;
        }
        const QString procedure = Fetch_Report_Procedure(QStringLiteral("PROCEDURE"),
                                                         QStringLiteral("EXPORT PRODUCT ATTRIBUTES"));
        // Without a configured procedure there is nothing to run, and the export ends without a
        // message.
        if (procedure.trimmed().isEmpty())
            return;
        // A name from the map is called only when it is allowed for this export.
        const Result_Protocol check = Result_Protocol::of(
            ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                           .arg(QStringLiteral("EXPORT PRODUCT ATTRIBUTES"), TypeCode::C)
                           .arg(procedure.trimmed(), TypeCode::C)));
        if (!check.done()) {
            check.show();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString fileName = typedName;
        // The name called is proc_name from the check's answer, not the one looked up above, so
        // what runs is what the check returned. The client is its one argument, and the header box
        // is read at this moment.
        const bool written = ExportGeneric(QString(Procedure_Call_Text(check.text(u"proc_name")).arg(client, TypeCode::C)),
                                           fileName, shared().chkHeader->isChecked(), {}, {},
                                           QStringLiteral("frmUtilityMiscell_1"));
        QApplication::restoreOverrideCursor();
        if (written)
            titledBox(QStringLiteral("Data Export Completed."), Msg::Information);
        else
            titledBox(QStringLiteral("Unable to complete Data Export"), Msg::Critical);
    }
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(ProductSyncTool);

} // namespace wms

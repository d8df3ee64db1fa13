#pragma once

#include "core/Screen.h"

#include <QFile>
#include <QString>

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;

// The manual interface screen: a client interface run by hand. Opened with
// the tag "g_fImport" it imports a file by an upload method (the file's lines
// into the workspace, processed by the method, the file filed into the data
// folder's UPLOADED or ERROR folder); with "g_fExport" it writes an export
// method's rows to a text file or workbook. A method of kind "UDF" runs a
// user-defined export with the values of its parameter slots.
class frmInterfaceManual : public Screen
{
    Q_OBJECT

public:
    explicit frmInterfaceManual(QWidget *parent = nullptr);
    ~frmInterfaceManual() override;

    void cmdClear() override;

    // The buttons and the method grid, as the user presses them.
    void cmdGo_Click();
    void cmdView_Click();
    void grdInterfaceMethod_Click(int row);
    void cboFileType_Click();

    QString mode() const { return m_mode; }
    QString uploadedFolder() const { return m_uploadedFolder; }
    QString errorFolder() const { return m_errorFolder; }
    QString logPath(const QString &logType) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    static constexpr int kSlots = 10;
    struct Slot
    {
        QGroupBox *frame = nullptr;
        QLabel *caption = nullptr;
        QLineEdit *value = nullptr;
        QPushButton *button = nullptr;
    };

    int Prepare_Working_Folders();
    void Write_Screen_Log(const QString &logType, const QString &text);
    void Prepare_Method_List();
    void Load_grdInterfaceMethod();
    void GetUpldParm(const QString &methodCode);
    void Load_Structure_Help(const QString &methodCode);
    void cboFileName_DropDown();
    void Clear_Parameters();
    void Reset_Parameters();
    void setClientSlot();
    void cmdParam_Click(int slot);
    void enableDataStructures();

    // The standard run.
    void Run_Standard_Interface();
    void Process_Upload(const QString &methodCode, const QString &fileName);
    bool Move_Processed_File(const QString &outcome, const QString &fileName);
    void Export_Stockcount(const QString &methodCode, QString fileName);
    int Write_Text_Export(const ResultSet &rows, const QString &fileName);

    // The user-defined export run.
    void Load_UDF_Parameters(const QString &methodCode);
    void Run_UDF_Export();
    void Export_UDF_Data();

    QString client() const;
    QString fileName() const;

    FlexGrid *grdInterfaceMethod = nullptr;
    QGroupBox *fraInterface = nullptr;
    LookupCombo *cboFileType = nullptr;
    LookupCombo *cboFileName = nullptr;
    QLabel *lblUpload = nullptr;
    FlexGrid *grdStructure = nullptr;
    QLabel *lblRecords = nullptr;
    QGroupBox *fraUDFParameter = nullptr;
    std::array<Slot, kSlots> m_slots;
    QPushButton *cmdGo = nullptr;
    QPushButton *cmdView = nullptr;

    QString m_mode;
    QString m_methodCode;
    QString m_methodKind;
    int m_methodRow = 0;
    QString m_slotClient;
    bool m_clientChanged = false;
    bool m_firstActivation = true;
    QString m_dataFolder, m_uploadedFolder, m_errorFolder, m_tempFolder;
    std::unique_ptr<QFile> m_uploadLog, m_successLog, m_errorLog;
};

} // namespace wms

#pragma once

#include "core/Screen.h"
#include "interfaces/WIImport.h"

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wms {

class FlexGrid;

// The name-driven import: one client file at a time goes into the import
// procedure that its name's prefix chooses; every data row is one call, its
// columns bound by name to the procedure's arguments, and each row's answer is
// recorded in the file's result columns. Save runs the file ("Process"),
// Delete stops a run ("Stop").
class frmWIImport : public Screen
{
    Q_OBJECT

public:
    explicit frmWIImport(QWidget *parent = nullptr);
    ~frmWIImport() override;

    void cmdSave() override;
    void cmdDelete() override;

    void cmdBrowse_Click();
    // Checks the file shown; true when it may be processed.
    bool Validate_Import_File();
    // The fixed-position layout of a prefix; false when it cannot be read.
    static bool TxtDataDefinition(const QString &prefix, QList<interfaces::FixedElement> *layout,
                                  QString *error = nullptr);

    // What the last run did (for the closing message and tests).
    const interfaces::ImportOutcome &lastOutcome() const { return m_outcome; }
    bool isRunning() const { return m_running; }
    QString importProcedure() const { return Import_Procedure; }
    QString resultFolder() const { return Result_Folder; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;

private:
    QLineEdit *txtFileName;
    QPushButton *cmdBrowse;
    QPushButton *cmdProcess;
    FlexGrid *Grid;
    QProgressBar *ProgressBar1;

    QString Import_Procedure;
    QStringList Import_Arguments;
    QString Import_Prefix;
    QString Result_Folder;
    QString Last_Folder;
    bool Stop_Requested = false;
    bool m_checked = false;
    bool m_running = false;
    interfaces::ImportOutcome m_outcome;

    void Load_Import_Options();
    void offer(const QString &letters);
    void nameButtons();
    QString fullPath() const;
};

} // namespace wms

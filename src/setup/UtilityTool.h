#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class ImportLogSession;
class LookupCombo;
class frmUtilityMiscell;

// The frames and fields of the tool box that tools of several kinds share.
// The screen builds them; a tool shows the frames it uses in its setUp() and
// reads the fields in its actions. Every pointer is set.
struct UtilitySharedControls
{
    // fraMiscellaneous: a hint text for the tools without fields of their own.
    QGroupBox *fraMiscellaneous;
    QLabel *lblMsg;
    // fraPassWord: the password of the database initiation.
    QGroupBox *fraPassWord;
    QLineEdit *txtPassword;
    // fraUndoOrder: one order, with the consignment number and the e-mail
    // choice that some order tools show. cboOrder's drop-down runs the
    // tool's orderDropDown().
    QGroupBox *fraUndoOrder;
    QLabel *lblOrder;
    LookupCombo *cboOrder;
    QLabel *lblConsignment;
    QLineEdit *txtConsignment;
    QCheckBox *chkEmailASN;
    // fraFileExport ("Create Interface Files"): a file prefix (or document
    // number) and an order number (or date, through cmdDate).
    QGroupBox *fraFileExport;
    QLabel *lblFilePrefile;
    QLineEdit *txtFilePrefix;
    QLabel *lblFileExport;
    QLineEdit *txtOrderNo;
    QPushButton *cmdDate;
    // fraClrDespatch: one date.
    QGroupBox *fraClrDespatch;
    QLabel *lblDate;
    QLineEdit *txtDelivery;
    // fraProductDataSyn: a file name (typed, or chosen with cmdFileName through
    // the screen's file dialog), a header choice and a hint.
    QGroupBox *fraProductDataSyn;
    QLineEdit *txtFileName;
    QPushButton *cmdFileName;
    QCheckBox *chkHeader;
    QLabel *lblProductData;
    // The client's lists that the code field's client lookup refreshes.
    LookupCombo *cboWarehouse;
};

// One tool (or a family of tools that share their work) of the tool box
// frmUtilityMiscell. A tool lives in its own source file:
//
//     class PalletCorrectionTool : public UtilityTool { ... };
//     WMS_REGISTER_UTILITY_TOOL(PalletCorrectionTool);
//
// The screen makes one object of every registered tool when it is built,
// and sends a tool code of the menu to the tool whose codes() hold it. When
// a tool is chosen the screen runs the common reset (every tool frame and
// shared frame hidden, Update "Process", Update2 hidden, the code frame
// shown with "Client", the toolbar reset) and then the tool's setUp(). The
// Update and Update2 buttons run update() and update2(); the toolbar's Get,
// Save, Print and Preview run the hooks below (they are enabled only by the
// letters a tool sets in setUp()). Frames of the tool's own are made with
// addFrame(); the screen hides them in the reset.
class UtilityTool : public QObject
{
    Q_OBJECT
public:
    UtilityTool(frmUtilityMiscell *form, const QStringList &codes);
    ~UtilityTool() override;

    // The tool codes of the menu this tool serves (upper case).
    const QStringList &codes() const { return m_codes; }

    // The tool's own set-up, after the common reset (Selected_Tool is set).
    virtual void setUp() = 0;
    // The Update and Update2 buttons. After update() the screen puts the
    // normal mouse pointer back.
    virtual void update() {}
    virtual void update2() {}
    // The main window's toolbar, while this tool is chosen.
    virtual void getRecord() {}
    virtual void saveRecord() {}
    virtual void printRecord(bool preview) { Q_UNUSED(preview); }

    // The code field. A tool whose code is no client (a warehouse, a
    // company) answers true after doing its own drop-down or leaving step;
    // false lets the screen run the client lookup or the client's name.
    virtual bool codeDropDown() { return false; }
    virtual bool codeLeft() { return false; }
    // The client lookup of the code field chose a client (every tool hears
    // it, chosen or not, to refresh lists of its own).
    virtual void clientLookedUp(const QString &client) { Q_UNUSED(client); }
    // The drop-down of the shared order combo (cboOrder) while this tool is chosen.
    virtual void orderDropDown() {}

protected:
    frmUtilityMiscell *form() const { return m_form; }
    // The chosen tool's code and title (the menu row's cells).
    QString selectedTool() const;
    QString selectedToolTitle() const;
    bool isSelected() const;

    // The code frame and its fields.
    QGroupBox *codeFrame() const;     // fraCode
    QLabel *codeLabel() const;        // lblCode
    LookupCombo *codeBox() const;     // cboCode
    QLineEdit *codeNameBox() const;   // txtCode
    QString codeText() const;         // trimmed text of cboCode
    // The action buttons.
    QPushButton *updateButton() const;  // cmdUpdate
    QPushButton *update2Button() const; // cmdUpdate2
    // Update's caption (translated unless asked not to).
    void setUpdateCaption(const QString &caption, bool translated = true);
    // Shows Update2 with its caption (untranslated when asked).
    void showUpdate2(const QString &caption, bool translated = true);
    // The toolbar letters while this tool is chosen (Get, Save, Print, Preview).
    void setToolLetters(const QString &letters);
    // Shows a frame; titled frames take the tool title, untranslated.
    void showFrame(QGroupBox *frame, bool titled = true);

    // The frames and fields that tools share.
    const UtilitySharedControls &shared() const;
    // A frame of this tool's own in the screen's tool area, hidden by the
    // common reset; lay its fields out with a layout of its own.
    QGroupBox *addFrame(const QString &name, const QString &caption = {});

    // The working folders (empty when not available) and the import log.
    QString dataFolder() const;
    QString uploadedFolder() const;
    QString errorFolder() const;
    QString tempFolder() const;
    ImportLogSession &importLog() const;
    // A file chosen through the screen's open dialog (empty on cancel).
    QString chooseFile(const QString &title) const;

    // Runs a tool's changing call and shows its answer row: information only
    // for status 0, critical otherwise, and a message when no row came back.
    // True for status 0.
    bool runToolCall(const QString &sql);

private:
    frmUtilityMiscell *m_form;
    QStringList m_codes;
};

// The tools known to the tool box, each made once per screen.
class UtilityToolRegistry
{
public:
    using Factory = std::function<UtilityTool *(frmUtilityMiscell *)>;

    static UtilityToolRegistry &instance();
    void add(const QString &className, Factory factory);
    // The factories in the order of their class names (a stable order).
    QList<Factory> factories() const;

private:
    QList<std::pair<QString, Factory>> m_entries;
};

// Registers one tool class while static objects are built, from a plain
// function (as ScreenRegistrar: start-up runs none of the tool's own code).
class UtilityToolRegistrar
{
public:
    UtilityToolRegistrar(const char *className, UtilityTool *(*factory)(frmUtilityMiscell *));
};

} // namespace wms

#define WMS_REGISTER_UTILITY_TOOL(ToolClass)                                                                 \
    static const ::wms::UtilityToolRegistrar wmsUtilityToolRegistrar_##ToolClass(                            \
        #ToolClass, [](::wms::frmUtilityMiscell *form) -> ::wms::UtilityTool * { return new ToolClass(form); })

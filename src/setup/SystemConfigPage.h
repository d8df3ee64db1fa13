#pragma once

#include "core/ScreenPage.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace wms {

class FlexGrid;
class frmSystemConfig;

// One page of the system configuration screen, named by its page key (the
// upper-cased first cell of a page menu row). The screen creates one object
// per page key in frmSystemConfig::createPages() (frmSystemConfig.cpp); a key
// without a page object of its own is a parameter page (the page made there
// with an empty key). To add a page: derive from this class in a file of its
// own, build its frame in the constructor (parented to the form, or to the
// shared panel its host() names), and add one line to createPages().
//
// When the page is chosen the screen hides every page frame and shared panel,
// shows the page's host panel (titled with the page title when hostTitled())
// and the page's frame() inside it, sets the page's toolbar letters, runs
// showPage() (grid layouts, loading) and ends with cmdClear, which empties the
// value list and then runs the page's clearRecord(). The toolbar's commands
// reach the page through the ScreenPage commands (saveRecord, deleteRecord,
// clearRecord, getRecord, printRecord) and previewRecord(); a click on one of
// the shared grids reaches the page shown through the matching handler below.
class SystemConfigPage : public ScreenPage
{
    Q_OBJECT
public:
    SystemConfigPage(frmSystemConfig *form, const QString &key);

    // The shared panel the page's frame sits in.
    enum class Host
    {
        None,      // the page's frame stands alone
        Parameter, // fraParameter: grdParameter, Grid, lblParameter (fraParam / fraState)
        Procedure, // fraProcedure: grdProcedure
        DocRef     // fraDocRef: grdSeries, grdDocRef, txtSeqGroup
    };
    virtual Host host() const { return Host::None; }
    // Whether the host panel takes the page title as its caption.
    virtual bool hostTitled() const { return host() == Host::Procedure || host() == Host::DocRef; }
    // The page's frame; may be null for a page that only uses shared panels.
    QWidget *frame() const override { return nullptr; }
    QString toolbarLetters() const override { return QStringLiteral("CS"); }

    virtual void previewRecord() {}

    // grdParameter's row was chosen: the screen has re-laid the code grid,
    // highlighted the row and set the selected parameter type and code length
    // from it; the page loads what the row stands for. cmdClear follows.
    virtual void optionRowChosen(int row) { Q_UNUSED(row); }
    // Rows of the other shared grids were clicked (rows from 1). A click on
    // the code grid `Grid` reaches ScreenPage::rowClicked.
    virtual void procedureRowClicked(int row) { Q_UNUSED(row); }
    virtual void seriesRowClicked(int row) { Q_UNUSED(row); }
    virtual void docRefRowClicked(int row) { Q_UNUSED(row); }

protected:
    frmSystemConfig *form() const { return m_form; }
    // The page key and title of the menu row shown.
    QString pageKey() const;
    QString pageTitle() const;
    // The selected parameter type and its code length (grdParameter's row).
    QString selectedParameterType() const;
    int parameterCodeLength() const;
    // The screen's cmdClear (value list, then this page's clearRecord).
    void clear();

    // fraParameter and its parts.
    QGroupBox *parameterFrame() const;
    FlexGrid *optionGrid() const; // grdParameter
    FlexGrid *codeGrid() const;   // Grid
    QLabel *parameterLabel() const; // lblParameter
    QGroupBox *paramFrame() const;  // fraParam
    QLineEdit *codeBox() const;     // txtCode
    QLineEdit *descriptionBox() const; // txtDescription
    QComboBox *valueBox() const;    // cboValue
    QLabel *valueLabel() const;     // lblValue
    QLabel *makerLabel() const;     // lblMaker
    QLabel *updateLabel() const;    // lblUpdate
    QGroupBox *stateFrame() const;  // fraState
    QComboBox *countryBox() const;  // cboCountry
    QLineEdit *stateCodeBox() const; // txtStateCode
    QLineEdit *stateNameBox() const; // txtStateName

    // fraProcedure and its list.
    QGroupBox *procedureFrame() const;
    FlexGrid *procedureGrid() const; // grdProcedure

    // fraDocRef and its parts.
    QGroupBox *docRefFrame() const;
    FlexGrid *seriesGrid() const;  // grdSeries
    FlexGrid *docRefGrid() const;  // grdDocRef
    QLineEdit *seqGroupBox() const; // txtSeqGroup (its tag keeps the chosen group's code)

    // The screen's field checks, for the fields of the pages that have them:
    // the alpha of a serial (typed letters arrive in upper case; a text must
    // begin with A to Z) and the allocation priority of an order type (blank,
    // or a whole number from 1 to 99). A refused text shows its message and
    // the field is emptied.
    static void watchAlphaField(QLineEdit *box);
    static void watchAllocationPriority(QLineEdit *box);

private:
    frmSystemConfig *m_form;
};

} // namespace wms

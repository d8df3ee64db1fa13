#pragma once

#include "core/Dialog.h"

#include <QStringList>

class QLabel;
class QPushButton;

namespace wms {

class FlexGrid;
class ResultSet;

// The lookup popup: lists the rows that match a lookup and lets the user
// choose one. Created new for every search (Popup_Search): the caller sets
// SearchOption (element 0 the lookup type, 1 to 15 its options),
// SearchOrderNo and SearchStatus, shows it modally and reads ReturnStatus
// ("SELECT" or "CANCEL"), ReturnClientCode, ReturnOrderNo, ReturnCustCode and
// the chosen row (chosenRow).
//
// The rows come by lookup type from the type's own query, or from the
// general query "frmPopupHelp_grid_get" with the type's own grid layout. With
// no row the popup cancels itself after "No Record matching search criteria
// is found."; with one row it chooses it at once when the configuration asks
// for that (Auto_Return_One_Row). Text typed into the open list moves to the
// first row whose code (else description) starts with it, Backspace takes
// its last character back; Return chooses the current row, and so does Tab,
// which then moves on from the box the list was opened for. Longer answers are cut after 497 rows with
// a last row "More..." and the hint to narrow the search.
// While one lives, a list that finds nothing says its words in place of
// "No Record matching search criteria is found." (a client code typed that
// no client has is said as its box says it: "Client ZZ not found."), once.
class NothingFoundWords
{
public:
    explicit NothingFoundWords(QString words);
    ~NothingFoundWords();
    NothingFoundWords(const NothingFoundWords &) = delete;
    NothingFoundWords &operator=(const NothingFoundWords &) = delete;

    // True once a list found nothing and said the words.
    bool said() const { return m_said; }
    // The innermost one living, if any.
    static NothingFoundWords *current();

private:
    friend class frmPopupHelp;
    QString m_words;
    bool m_said = false;
    NothingFoundWords *m_outer = nullptr;
};

class frmPopupHelp : public Dialog
{
    Q_OBJECT

public:
    static constexpr int MaxListedRows = 497;
    static const QString MoreRowText;
    static const QString MoreHint;

    explicit frmPopupHelp(QWidget *parent = nullptr);

    QStringList SearchOption;
    QString SearchOrderNo;
    QString SearchStatus;
    // The code the box holds: when it is listed, its row is the current one.
    QString HeldCode;

    QString ReturnStatus;
    QString ReturnClientCode;
    QString ReturnOrderNo;
    QString ReturnCustCode;

    // Loads the rows and settles the answer when the user has nothing to
    // choose (no row, or one row with auto return). True when the popup
    // needs the user; run once, by Popup_Search before showing it or at the
    // first show otherwise.
    bool prepare();

    // The cells of the chosen (current) row, one per grid column.
    QStringList chosenRow() const;

    // The lookup type (option element 0) and option element i (empty beyond the array).
    QString lookupType() const;
    QString option(int index) const;

    // The call text and grid layout key of the popup's options.
    struct Query
    {
        QString layoutKey;
        QString sql;
        // The layout used when layoutKey has none: the general query's types
        // are laid out by their own key or by "POPUPHELP" and the type.
        QString otherLayoutKey = {};
    };
    static Query queryFor(const QStringList &searchOption);

    // Cancel, Escape and closing the window all answer "CANCEL".
    void reject() override;

protected:
    void Form_Load() override;
    // Typed text and Tab reach the list wherever the focus is in it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FlexGrid *Grid;
    QLabel *lblSelected;
    QLabel *lblHint;
    QPushButton *cmdSelect;
    QPushButton *cmdAbort;

    void fillRows(const ResultSet &rows);
    void onCellClicked(int row, int col);
    // The chosen row's code beside the buttons, never wider than its place.
    void showSelected(const QString &code);
    void selectCurrent();
    void chooseRow(int row);
    void cancel();
    // The first row whose code (else description) starts with the text typed
    // since the list opened becomes the current row; false when none does.
    bool findTyped(const QString &typed);

    bool m_prepared = false;
    bool m_needsUser = false;
    bool m_rowClicked = false;
    QString m_typed; // the text typed into the open list
};

} // namespace wms

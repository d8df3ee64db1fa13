#pragma once

#include "core/LookupCombo.h" // isTypedCodeBox

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QComboBox;
class QWidget;

namespace wms {

// Lookups on code fields: the option array (element 0 the lookup type, then
// its options) goes to a new lookup popup; a choice is written into the
// calling screen's controls and one Tab press is queued so that the focus
// moves on once the calling event has ended. A lookup that chooses nothing
// (cancelled or closed) leaves the controls and their descriptions as they
// were; the select helpers answer true only for a choice.

// The search pattern of a typed text: the text and "%" (unchanged when it
// holds "%" anywhere); "%" for an empty text.
QString searchPattern(const QString &text);

// Opens the popup; true when the user chose a row. The result row (31
// elements) takes the cells of the chosen row; the client text, description
// and code come from the popup. The out values are written only on a choice.
// `heldCode`: the code the box holds, the list's current row when listed.
bool Popup_Search(const QStringList &searchOption, QStringList &resultRow, QString &clientText, QString &description,
                  QString &code, const QString &heldCode = {});

bool Popup_Select(const QString &lookupType, QWidget *target, const QString &key1, const QString &searchText,
                  const QString &key3, QWidget *descriptionControl = nullptr, const QString &key4 = {},
                  const QString &key5 = {}, const QString &key6 = {});
// Keys 1 to 15 go unchanged as option elements 1 to 15. `chosenRow`, when
// given, takes the cells of the row chosen (a document's other key parts).
bool Popup_Select_Row(const QString &lookupType, QWidget *target, const QStringList &keys,
                      QStringList *chosenRow = nullptr);
bool Popup_Select_Text(QWidget *target, const QString &lookupType, QString &key1, QString &searchText,
                       const QString &key3 = {}, const QString &key4 = {}, const QString &key5 = {},
                       const QString &key6 = {});

// The client lookup; the choice becomes the current client (and its warehouse
// the current warehouse) and is recorded as the user's last client. Callers
// pass "CODE" as search field unless they search names. True for a choice
// taken (not for a list escaped, nor a key kept back over what is typed).
bool Select_Client(QWidget *target, QString &searchText, const QString &searchField = QStringLiteral("CODE"),
                   QWidget *descriptionControl = nullptr, bool offerAllClients = false);
bool Select_Company(QWidget *target, QString &searchText, QWidget *descriptionControl = nullptr);
void Select_Company_Client(QWidget *target, const QString &company, QString &searchText,
                           QWidget *descriptionControl = nullptr);
// "Please specify client code" for an empty client.
void Select_Customer(QWidget *target, const QString &client, const QString &searchText, const QString &searchField,
                     QWidget *descriptionControl = nullptr);
// "Please specify client code" for an empty client.
void Select_Item(QWidget *target, const QString &client, QString &searchText, const QString &searchMode,
                 const QString &statusFilter, QWidget *descriptionControl = nullptr, const QString &extraKey = {});
// The codes of a parameter group that start with the box's text; a box that
// holds a whole code of the group lists every code, its own the current row
// (a user opening the list means to choose another).
bool Select_Parameter(const QString &parameterGroup, QWidget *target, QWidget *descriptionControl = nullptr,
                      const QString &key4 = {});
bool Select_Entity(const QString &lookupType, QWidget *codeControl, QWidget *statusControl, QWidget *taskTypeControl,
                   QComboBox *clientCombo, QWidget *orderControl, const QString &key1, const QString &key2,
                   const QString &key3);
void Select_Supplier(QWidget *target, const QString &client, const QString &searchText, const QString &statusFilter,
                     QWidget *descriptionControl = nullptr);

// The kind of lookup a box opens (its lookup type, "CLIENT" for the client
// lookup), known once the lookup has opened for it: the whole-program tests
// find every client box of a screen by it.
QString lookupKindOf(const QWidget *box);
// The name box a code typed into the box shows its name in (the one given to
// showTypedCodeName and its kin), known once the screen is built: the
// whole-program tests find every such pair of a screen by it. None for a box
// without the rule.
QWidget *typedNameBoxOf(const QWidget *box);
// The name box a choice from the box's list writes the chosen code's name
// into, known once the list has opened for the box (the tests find the boxes
// whose choice names itself by it).
QWidget *choiceNameBoxOf(const QWidget *box);
// An emptied code names nothing: a box whose name box the kit knows (the
// name box of showTypedCodeName and its kin, of a list choice, of
// Default_Current_Client or Default_Current_Company, or one given here),
// emptied by the user and left, empties its name box. A screen that shows a
// code's name by steps of its own names the pair here, so the kit knows it
// before any list has opened (its own leaving steps may stop at an empty box).
// The same holds after Clear: a code box the screen's Clear left empty (the
// toolbar's Clear - F6, or `runCommand("cmdClear")`) shows no name beside it.
void nameBoxBeside(QWidget *box, QWidget *nameBox);
// The name boxes the kit knows beside code boxes of the form that are empty
// are emptied (run by the kit after every Clear).
void emptyNamesOfEmptyCodes(QWidget *form);

// A client box (a box whose lookup is the client lookup; Select_Client makes
// its target one too): a client code the user typed is checked when the box
// is left (Tab, a click elsewhere, Enter or Return). An unknown code (or a
// client the user may not see) is said ("Client <code> not found.", once for
// each code typed, by this check or checkTypedClient, whichever comes first), stays in
// the box selected for correcting with the focus kept there, and none of the
// box's leaving or Enter handlers run, so nothing is read under it; a known
// code is taken as one chosen from the list (it becomes the current client,
// its warehouse the current warehouse, and the screen's own leaving steps
// run once). A code the program put in (a list choice, a default, a load) is
// not checked again. A document's key box keeps its own load (it says an
// unknown key and clears the document shown); the focus then stays in it
// for correcting too.
void clientLookupBox(QComboBox *box);
// The name of the client code in a client box: read once for each code the
// box holds (the box's own check's read serves its leaving steps); empty for
// an empty box or an unknown code.
QString checkedClientName(QComboBox *clientBox);

// The accounting company a company box holds, read once for each code the
// box holds: the check of a code typed, the name shown and the screen's
// amounts in the company's currency share the one read (a screen keeps no
// copy of it). Read afresh after Clear (its currency may have changed). Empty
// for an empty box or an unknown code (asked again next time).
struct CompanyRead
{
    QString name;
    QString currency;
};
CompanyRead checkedCompany(QComboBox *companyBox);

// Put the client (company) chosen last in this run into an empty field.
void Default_Current_Client(QWidget *clientControl, QWidget *descriptionControl = nullptr);
void Default_Current_Company(QWidget *companyControl, QWidget *descriptionControl = nullptr);

// A client code the user typed into the client box shows its name in the
// description box once the box is left, as a client chosen from the list
// does; an unknown code is said ("Client <code> not found.") and leaves the
// description blank, so no name of another client stays beside it; `shown`
// runs after a known client's name shows (the screen's own steps after a list
// choice).
void showTypedClientName(QComboBox *clientBox, QWidget *descriptionControl, std::function<void()> shown = {});
// A code being typed into the box has no name yet: the name box beside it is
// blanked as the user types, so no name of the code before stays beside a
// code the box's check refuses (a screen that shows the name in its own
// leaving steps).
void blankNameWhileTyped(QComboBox *box, QWidget *nameBox);
// The same for an accounting company typed into a company box ("Company
// <code> not found." for an unknown one, its row read by checkedCompany);
// `shown` runs after a known company's name shows (the screen's own steps
// after a list choice).
void showTypedCompanyName(QComboBox *companyBox, QWidget *descriptionControl, std::function<void()> shown = {});
// The same for a code of a parameter group (a bank of "BANK") and its
// description; an unknown code is said under the box's caption.
void showTypedParameterName(QComboBox *box, const QString &group, QWidget *descriptionControl);
// The same for any other code box and the name box beside it: `what` names
// the kind in the message ("Debtor <code> not found."), `nameOf` reads the
// name of a code (empty: not found), `shown` runs after a known code's name
// shows (the screen's own steps after a list choice) and `unknown` after an
// unknown one is said; `applies`, when given, says whether the box holds such
// a code now (a box that holds another kind on another page), and `whatNow`
// names the kind when it depends on the screen's state (no `what`). A text
// box or a combo box (a list-only one is made to take typing for the rule:
// an emptied box then holds no code).
struct TypedCodeName
{
    QString what;
    std::function<QString(const QString &code)> nameOf;
    std::function<void()> shown = {};
    std::function<void()> unknown = {};
    std::function<bool()> applies = {};
    std::function<QString()> whatNow = {};
};
void showTypedCodeName(QWidget *box, QWidget *descriptionControl, TypedCodeName rule);
// A code box (a combo box whose codes come from its lookup, or from its own
// list when it has no lookup) takes a code the user typed, pasted or scanned
// as the key boxes take a key, once the box is left (Tab, a click, Enter):
// a code its list offers is found and taken as choosing it there does (the
// lookup's own steps run: its name shows, the screen's steps after a choice
// follow, then `taken`); a code it does not offer is said ("<what> <code>
// not found."; `what` defaults to the box's caption; the name box of a code
// taken before is emptied) and stays in the box,
// selected, the focus back in it, and none of the box's leaving handlers
// run. An emptied box, or a code the program put in, is not checked. A
// lookup that answers through no list of rows (a dialog of its own) takes
// the code as typed. The box takes typing (a list-only combo is made
// editable) and does not complete a code typed to a longer one of its list.
void takeTypedCode(QComboBox *box, const QString &what = {}, std::function<void()> taken = {});
// Every screen's lookup boxes are code boxes so too, by the kit's rule run
// once each form has loaded (core/FormBase.h, onEveryFormLoaded), and for a
// box the form makes (or gives its lookup or its typing) after that, as the
// box is first shown or entered: each
// LookupCombo whose drop-down opens a lookup (a list-only one is made to take
// typing; a lookup that then shows it to be no code box makes it a list
// only again), except
// a box of the screen's key (it keeps its own load), a client box
// (clientLookupBox), a box under showTypedCodeName or its kin, a box with a
// leaving check of its own or one its screen checks itself
// (checksItsOwnCode), a number or date box, and a name field (a box named
// "...Name", "...Descr", "...Description": a text its lookup helps to fill).
// Its lookup decides the rest as a code typed is checked: a lookup that
// writes its choice into another box, or that offers common values of a
// free value (times of day), or a dialog or menu of its own (closed
// unanswered), makes the box a text box again (the code stays as typed);
// the client lookup hands the box to the client rule; a lookup that says
// what it needs first ("Please specify client code") leaves the code in the
// box, unchecked until the box is left again, with no "not found" and none of
// its leaving steps run, the focus going where the user sends it (to the box
// asked for); a lookup that lists nothing now
// does not offer the code either.
// The kit's code-list loaders (pickers/ListHelpers.h, pickers/MasterCombos.h)
// make every list-only box they fill a code box so: a box that already takes
// typing (a free text with suggestions, or a box with its own rule) is left.
void codeListTakesTyping(QComboBox *box);
// True for a box the kit's rule over every lookup box made a code box (its
// lookup decides, as a code is typed, whether it stays one).
bool isLookupRuleBox(const QWidget *box);
// True while a box of the kit's code rules (a code box, a client box, a box
// whose code's name shows beside it, a box whose client checkTypedClient said
// unknown) holds a code the user typed that it has not taken: not yet left,
// or said unknown and kept for correcting.
bool holdsCodeTypedNotTaken(const QWidget *box);
// Clear drops every such code of the form (run by the kit as every Clear
// begins, so the screen's own Clear reads nothing under it, and again after
// it, before the cursor goes to the first empty key box): the box is
// emptied, never checked, so an unknown code is not said again and Clear
// clears. A code the box took stays as the screen's Clear left it, and so
// does every code after a Clear whose own question the user declined.
void dropCodesNotTaken(QWidget *form);
// For a command that reads by what these boxes hold (Find): each one holding
// a code typed and not taken (F7 pressed from its box, or said unknown and
// kept) is checked as leaving it would: found, or said (its own words, the
// cursor kept there). False when one was refused: the command stops there,
// saying nothing more.
bool codesTypedTaken(const std::initializer_list<QWidget *> &boxes);
// True while a code box shows a code typed into it that it did not take
// (said unknown and kept for correcting, or waiting on what its lookup needs
// first): another box's leaving steps leave it be and read nothing under it.
bool holdsCodeNotTaken(const QWidget *box);
// A screen whose client box keys what it reads and adds (no description box
// beside it): the client code in the box, checked when the user leaves it
// (the name the client box's own check read for it is not read again, nor
// is an unknown code it said said again).
// An unknown code (or a client the user may not see) is said ("Client <code>
// not found.") and taken out of the box, so nothing is read or added under
// it. Returns the client's name: empty for an empty box or an unknown code.
// A screen that reads the client's lists on leaving the box passes
// keepTyped: the unknown code then stays in the box, selected and in focus,
// for the user to correct (the caller reads nothing under it); it is said
// only while the box's window is active (not as a lookup opens).
QString checkTypedClient(QComboBox *clientBox, bool keepTyped = false);

// A box whose screen said its code unknown in its own words (checksItsOwnCode):
// the code stays, and the focus comes back to the box, its code selected,
// once the message is answered and the focus has moved on, as the kit's
// rule does for its code boxes.
void keepCodeForCorrecting(QWidget *box);

} // namespace wms

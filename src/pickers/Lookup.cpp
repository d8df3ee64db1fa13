#include "pickers/Lookup.h"

#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"
#include "pickers/frmPopupHelp.h"

#include "core/TypeCodes.h"
#include "core/AppFilter.h"
#include "core/ControlEvents.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/DialogParent.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/TypedIdBox.h"
#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace wms {

namespace {

using TypeCode::C;

// An option array of 21 elements (0 to 20) with the given leading elements.
QStringList options(std::initializer_list<QString> leading, int size = 21)
{
    QStringList out(leading);
    while (out.size() < size)
        out << QString();
    return out;
}

struct Choice
{
    bool chosen = false;
    QStringList row;
    QString clientText;
    QString description;
    QString code;
};


// A combo box takes the code as its only item, selected.
void fillCombo(QWidget *combo, const QString &code)
{
    clearList(combo);
    addListItem(combo, code, 0);
    setListIndex(combo, 0);
}

// The code into the target by its kind (combo box, grid, any other control).
void writeCode(QWidget *target, const QString &code)
{
    if (!target)
        return;
    if (isComboBox(target)) {
        fillCombo(target, code);
    } else if (auto *grid = qobject_cast<FlexGrid *>(target)) {
        // The row of the code chosen (added, or listed already) becomes the
        // list's current row: the one the user sees highlighted.
        int row = 0;
        if (!code.trimmed().isEmpty()) {
            for (int r = 1; r < grid->Rows() && row == 0; ++r)
                if (grid->TextMatrix(r, 0) == code)
                    row = r;
            if (row == 0) {
                grid->AddItem(code);
                row = grid->Rows() - 1;
            }
        }
        grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
        if (row > 0)
            grid->setRow(row);
    } else {
        setControlText(target, code);
    }
}

// The combo box or text box takes the code; other kinds are left.
void writeCodeToComboOrTextBox(QWidget *target, const QString &code)
{
    if (isComboBox(target))
        fillCombo(target, code);
    else if (isTextBox(target))
        setControlText(target, code);
}

void setDescription(QWidget *descriptionControl, const QString &description)
{
    if (descriptionControl)
        setControlText(descriptionControl, description);
}

void recordLastAccessed(const QString &entityKey, const QString &value)
{
    Execute_Command(Procedure_Call_Text(QStringLiteral("last_entity_accessed_update"))
                        .arg(entityKey, C)
                        .arg(value, C)
                        .arg(signedOnUserId(), C));
}

// A typed code checked through its box's own list (takeTypedCode): while
// set, a lookup asked for runs its list's query and answers the row whose
// code is the code typed as the user's choice, without showing the list.
struct TypedCodeCheck
{
    QString code;
    bool asked = false;
    bool found = false;
    QWidget *box = nullptr;
    // The box is a code box by the kit's rule over every lookup box (its
    // lookup decides whether it is one), not by its screen's word.
    bool everyBox = false;
    bool said = false;      // the lookup said why it looks nothing up now
    bool ownDialog = false; // the lookup opened a dialog of its own
    bool listFilled = false; // the lookup filled the box's own list (a code-list loader)
    QStringList options{};   // what the lookup was asked with (its kind first)
};

// Why a lookup that did not offer a typed code leaves it out, where the
// database can tell (a putaway location that is full or on hold); empty when
// the code is simply not one of its kind.
QString lookupRefusal(const QStringList &searchOption, const QString &code)
{
    const QString kind = searchOption.value(0).trimmed().toUpper();
    if (kind != u"RECEIPT LOCATION" || code.trimmed().isEmpty())
        return {};
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_item_putaway_location_refusal"))
                       .arg(searchOption.value(1), C)
                       .arg(searchOption.value(3), C)
                       .arg(searchOption.value(4), C)
                       .arg(code.trimmed(), C)
                       .arg(searchOption.value(5), C));
    return rows && rows->rowCount() > 0 ? rows->text(0, u"refusal").trimmed() : QString();
}

// A typed code the box's lookup does not offer: said with the reason when the
// database gives one, else as not found.
void sayCodeNotOffered(QWidget *box, const QString &what, const TypedCodeCheck &check)
{
    const QString why = lookupRefusal(check.options, check.code);
    if (why.isEmpty())
        documentNotFound(box, what, {});
    else
        Show_Message(why, QString(), Msg::Exclamation);
}
TypedCodeCheck *typedCodeCheck = nullptr;

bool checkTypedCode(const QStringList &searchOption, QStringList &resultRow, QString &clientText, QString &description,
                    QString &code);

// The lookup popup shown and answered: true when the user chose a row (the
// out values then hold it). Whether the choice is taken is its caller's to
// tell the box (noteListShown).
bool runPopup(const QStringList &searchOption, QStringList &resultRow, QString &clientText, QString &description,
               QString &code, const QString &heldCode)
{
    const OwnedDialog<frmPopupHelp> popup(new frmPopupHelp(dialogParent()));
    popup->SearchOption = searchOption;
    popup->HeldCode = heldCode;
    popup->SearchOrderNo = searchOption.value(2);
    popup->SearchStatus = searchOption.value(3);
    if (popup->prepare())
        popup->exec();
    // A picker taken along by its parent while it ran chose nothing.
    if (!popup || popup->ReturnStatus == u"CANCEL")
        return false;
    clientText = popup->ReturnClientCode;
    description = popup->ReturnCustCode;
    code = popup->ReturnOrderNo;
    const QStringList row = popup->chosenRow();
    while (resultRow.size() < std::max<qsizetype>(31, row.size()))
        resultRow << QString();
    for (int i = 0; i < row.size(); ++i)
        resultRow[i] = row.at(i);
    return true;
}

// A code picked for a box that loads its screen's record by its key
// (loadTypedKey) loads another record: not over what is typed on the screen
// unasked. The question comes before the list is counted answered: No
// answers it with nothing chosen, so the box holds what it held before.
Choice search(const QStringList &searchOption, QWidget *target)
{
    Choice choice;
    if (typedCodeCheck) {
        choice.chosen = checkTypedCode(searchOption, choice.row, choice.clientText, choice.description, choice.code);
        return choice;
    }
    const QPointer<QWidget> kept(target);
    choice.chosen = runPopup(searchOption, choice.row, choice.clientText, choice.description, choice.code, {});
    if (choice.chosen && kept && isKeyBox(kept) && !pickMayLoadOverEdits(kept, choice.code))
        choice.chosen = false;
    // A value picked for a box of the record is an edit, as one typed is (a
    // client chosen is the key the screen works under, no edit).
    if (choice.chosen && kept && searchOption.value(0) != u"CLIENT")
        noteUserPick(kept);
    noteListShown(choice.chosen);
    return choice;
}

// Out of a lookup asked by the check of a box the kit made a code box by its
// kind, before the lookup does anything: the lookup writes its choice into
// another box (the box is a name or a text the lookup only helps to fill),
// or it is the client lookup (a client box has a rule of its own).
struct NotTheBoxsCodes
{
};
struct ClientLookupAsked
{
};

// Every lookup starts here with the box it writes its choice into (and its
// kind): a lookup into another box, or one that only offers common values
// of a free value (times of day), makes the box no code box.
void lookupWritesInto(const QWidget *target, const QString &lookupType = {})
{
    if (!typedCodeCheck || !typedCodeCheck->everyBox)
        return;
    const QWidget *box = typedCodeCheck->box;
    if (!target || (target != box && target->parentWidget() != box) || lookupType == u"TIME_INTERVAL")
        throw NotTheBoxsCodes{};
}

// The check's answer to a lookup's search, as Popup_Search answers.
bool checkTypedCode(const QStringList &searchOption, QStringList &resultRow, QString &clientText, QString &description,
                    QString &code)
{
    TypedCodeCheck &check = *typedCodeCheck;
    check.asked = true;
    check.options = searchOption;
    std::optional<ResultSet> rows = ExecuteSQL(frmPopupHelp::queryFor(searchOption).sql);
    const auto listed = [&rows, &check] {
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            if (rows->text(r, 0).trimmed().compare(check.code, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!listed()) {
        // A list that takes the box's text as a search of another field (a
        // name) lists the code once that search is left out, as the list
        // opened on an empty box does.
        QStringList widened = searchOption;
        bool searched = false;
        for (int i = 1; i < widened.size(); ++i) {
            const QString element = widened.at(i).trimmed();
            if (element.compare(check.code, Qt::CaseInsensitive) == 0
                || element.compare(searchPattern(check.code), Qt::CaseInsensitive) == 0) {
                widened[i] = element.contains(u'%') ? QStringLiteral("%") : QString();
                searched = true;
            }
        }
        if (searched)
            rows = ExecuteSQL(frmPopupHelp::queryFor(widened).sql);
    }
    if (!rows)
        return false;
    for (int r = 0; r < rows->rowCount(); ++r) {
        if (rows->text(r, 0).trimmed().compare(check.code, Qt::CaseInsensitive) != 0)
            continue;
        while (resultRow.size() < std::max<qsizetype>(31, rows->columnCount()))
            resultRow << QString();
        for (int c = 0; c < rows->columnCount(); ++c)
            resultRow[c] = rows->text(r, c).trimmed();
        clientText = searchOption.value(1);
        code = rows->text(r, 0).trimmed();
        description = rows->columnCount() > 1 ? rows->text(r, 1).trimmed() : QString();
        check.found = true;
        return true;
    }
    return false;
}

// The Tab after a choice moves the user on; a checked code is being left
// already. A list the choice was added to (a grid, asked for by a button
// beside it) takes the focus instead, where the next input goes, so that no
// Tab moves it on from the button that asked to the next button (a Remove
// beside an Add).
void tabAfterChoice(QWidget *target = nullptr)
{
    if (typedCodeCheck)
        return;
    if (!qobject_cast<FlexGrid *>(target)) {
        queueTabKey(target);
        return;
    }
    QTimer::singleShot(0, target, [kept = QPointer<QWidget>(target)] {
        if (kept && kept->isVisible() && kept->isEnabled() && !QApplication::activeModalWidget())
            kept->setFocus(Qt::OtherFocusReason);
    });
}

const char *const LookupKindProperty = "wmsLookupKind";
const char *const TypedNameBoxProperty = "wmsTypedNameBox";
const char *const ChoiceNameBoxProperty = "wmsChoiceNameBox";

// The box a lookup of that kind writes into.
void noteLookupKind(QWidget *target, const QString &lookupType)
{
    if (target)
        target->setProperty(LookupKindProperty, lookupType.trimmed().toUpper());
}

// A code typed into a box whose name shows beside it (showTypedCodeName),
// not yet left; and the code it said unknown when it was left.
const char *const NameCodeTypedProperty = "wmsCodeTyped";
const char *const NameCodeSaidProperty = "wmsNameCodeSaid";

const char *const EmptiedRuleProperty = "wmsEmptiedNameRule";
const char *const EmptiedProperty = "wmsCodeEmptied";

// An emptied code names nothing: a code box with a name box known beside it
// (a list choice's, a typed code's, a default's) that the user empties and
// leaves empties its name box, so no name of the code before stays beside
// an empty box. Installed once for each box.
void emptiedCodeEmptiesName(QWidget *box)
{
    auto *combo = qobject_cast<QComboBox *>(box);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    if (!box || !edit || box->property(EmptiedRuleProperty).toBool())
        return;
    box->setProperty(EmptiedRuleProperty, true);
    QObject::connect(edit, &QLineEdit::textEdited, box,
                     [box](const QString &text) { box->setProperty(EmptiedProperty, text.trimmed().isEmpty()); });
    const QPointer<QLineEdit> typed(edit);
    onFocusOut(box, [box, typed] {
        if (!box->property(EmptiedProperty).toBool())
            return;
        box->setProperty(EmptiedProperty, false);
        if (!typed || !typed->text().trimmed().isEmpty())
            return;
        for (const char *property : {TypedNameBoxProperty, ChoiceNameBoxProperty})
            if (auto *name = qobject_cast<QWidget *>(box->property(property).value<QObject *>()))
                setControlText(name, QString());
    });
}

// The box a lookup writes the chosen code's name into beside its code box.
void noteChoiceNameBox(QWidget *target, QWidget *descriptionControl)
{
    if (target && descriptionControl && descriptionControl != target) {
        target->setProperty(ChoiceNameBoxProperty, QVariant::fromValue<QObject *>(descriptionControl));
        emptiedCodeEmptiesName(target);
    }
}

// True when `code` is itself one of the group's codes its list offers (not
// just the start of some).
bool parameterCodeListed(const QString &group, const QString &code, const QString &userGroup, const QString &key4)
{
    const std::optional<ResultSet> rows = ExecuteSQL(
        frmPopupHelp::queryFor(options({QStringLiteral("PARAMETER"), group, code, userGroup, key4})).sql);
    if (!rows)
        return false;
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->text(r, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const char *const ClientBoxProperty = "wmsClientBox";
const char *const ClientSaidProperty = "wmsClientSaid";
const char *const ClientTypedProperty = "wmsClientTyped";
const char *const ClientCheckedProperty = "wmsClientChecked";
const char *const ClientNameProperty = "wmsClientName";


// The name of a client code, read once for the code the box's check saw.
QString clientNameOnce(QComboBox *box, const QString &code)
{
    if (box->property(ClientCheckedProperty).toString() == code)
        return box->property(ClientNameProperty).toString();
    const QString name = Get_Client_Field(code, QStringLiteral("client_name"));
    box->setProperty(ClientCheckedProperty, code);
    box->setProperty(ClientNameProperty, name);
    return name;
}

void refuseWithoutClient()
{
    if (typedCodeCheck)
        typedCodeCheck->said = true;
    titledBox(QStringLiteral("Please specify client code"), Msg::Information);
}

// The client box's own check as it is left (clientLookupBox).
bool clientBoxLeft(QComboBox *box);

} // namespace

QString searchPattern(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("%");
    return text.contains(u'%') ? text : text + u'%';
}

bool Popup_Search(const QStringList &searchOption, QStringList &resultRow, QString &clientText, QString &description,
                  QString &code, const QString &heldCode)
{
    if (typedCodeCheck)
        return checkTypedCode(searchOption, resultRow, clientText, description, code);
    // The box the list was opened from takes the pick (an edit, as one typed is).
    const QPointer<QWidget> from(QApplication::focusWidget());
    const bool chosen = runPopup(searchOption, resultRow, clientText, description, code, heldCode);
    if (chosen && from)
        noteUserPick(from);
    noteListShown(chosen);
    return chosen;
}

bool Popup_Select(const QString &lookupType, QWidget *target, const QString &key1, const QString &searchText,
                  const QString &key3, QWidget *descriptionControl, const QString &key4, const QString &key5,
                  const QString &key6)
{
    lookupWritesInto(target, lookupType);
    noteChoiceNameBox(target, descriptionControl);
    noteLookupKind(target, lookupType);
    const Choice choice = search(options({lookupType, key1, searchPattern(searchText), key3, key4, key5, key6}), target);
    if (choice.chosen) {
        writeCode(target, choice.code);
        setDescription(descriptionControl, choice.description);
        tabAfterChoice(target);
        return true;
    }
    if (!typedCodeCheck && (isTextBox(target) || isComboBox(target)))
        Set_Focus_Safe(target);
    return false;
}

bool Popup_Select_Row(const QString &lookupType, QWidget *target, const QStringList &keys, QStringList *chosenRow)
{
    lookupWritesInto(target, lookupType);
    noteLookupKind(target, lookupType);
    QStringList searchOption = options({lookupType});
    for (int i = 0; i < std::min<qsizetype>(keys.size(), 15); ++i)
        searchOption[i + 1] = keys.at(i);
    const Choice choice = search(searchOption, target);
    if (choice.chosen) {
        if (chosenRow)
            *chosenRow = choice.row;
        writeCode(target, choice.code);
        tabAfterChoice(target);
        return true;
    }
    if (!typedCodeCheck && target && !isLabel(target) && target->isEnabled())
        target->setFocus();
    return false;
}

bool Popup_Select_Text(QWidget *target, const QString &lookupType, QString &key1, QString &searchText,
                       const QString &key3, const QString &key4, const QString &key5, const QString &key6)
{
    lookupWritesInto(target);
    const Choice choice = search(options({lookupType, key1, searchText, key3, key4, key5, key6}), target);
    const QPointer<QWidget> kept(target);
    if (!typedCodeCheck)
        letEventsRun(target);
    if (!choice.chosen || (target && !kept))
        return false; // nothing chosen, or the box's screen closed meanwhile
    key1 = choice.clientText;
    searchText = choice.code;
    if (isComboBox(target)) {
        if (Find_In_List(choice.code, target))
            return true;
        fillCombo(target, choice.code);
        if (!typedCodeCheck && letEventsRun(target))
            queueTabKey(target);
    } else if (target) {
        setControlText(target, choice.code);
    }
    return true;
}

bool Select_Client(QWidget *target, QString &searchText, const QString &searchField, QWidget *descriptionControl,
                   bool offerAllClients)
{
    if (typedCodeCheck && typedCodeCheck->everyBox) {
        lookupWritesInto(target);
        throw ClientLookupAsked{};
    }
    noteChoiceNameBox(target, descriptionControl);
    if (auto *box = qobject_cast<QComboBox *>(target))
        clientLookupBox(box);
    noteLookupKind(target, QStringLiteral("CLIENT"));
    // A client code typed that no client has is said as its box says it on
    // leaving, and only once: not again as the box is left.
    const QString typed = searchText.trimmed();
    const bool byCode = !typed.isEmpty() && searchField.compare(u"CODE", Qt::CaseInsensitive) == 0;
    NothingFoundWords nothingFound(byCode ? QStringLiteral("Client ") + typed + QStringLiteral(" not found.") : QString());
    const Choice choice = search(options({QStringLiteral("CLIENT"), searchPattern(typed),
                                          QStringLiteral("GROUP"), Current_Login()->User_Group, searchField,
                                          offerAllClients ? QStringLiteral("True") : QStringLiteral("False")}), target);
    if (nothingFound.said() && target && controlText(target).trimmed() == typed)
        target->setProperty(ClientSaidProperty, typed);
    if (choice.chosen) {
        searchText = choice.code;
        writeCodeToComboOrTextBox(target, choice.code);
        setDescription(descriptionControl, choice.description);
        if (choice.code.toUpper() != u"ALL CLIENTS")
            pickers::setCurrentClient(choice.code);
        if (!pickers::currentClient().isEmpty())
            recordLastAccessed(QStringLiteral("LAST_CLIENT_ACCESSED"), pickers::currentClient());
        tabAfterChoice();
    }
    // (The list escaped leaves the box and its name as they were: never the
    // current client put in over what the box held.)
    pickers::setCurrentWarehouse(Fetch_Client_Warehouse(pickers::currentClient()));
    return choice.chosen;
}

bool Select_Company(QWidget *target, QString &searchText, QWidget *descriptionControl)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    const Choice choice = search(options({QStringLiteral("COMPANY"), searchPattern(searchText), QStringLiteral("GROUP"),
                                          Current_Login()->User_Group}), target);
    if (!choice.chosen)
        return false;
    searchText = choice.code;
    writeCodeToComboOrTextBox(target, choice.code);
    setDescription(descriptionControl, choice.description);
    pickers::setCurrentCompany(choice.code);
    if (!choice.code.trimmed().isEmpty())
        recordLastAccessed(QStringLiteral("LAST_COMPANY_ACCESSED"), choice.code);
    tabAfterChoice();
    return true;
}

void Select_Company_Client(QWidget *target, const QString &company, QString &searchText, QWidget *descriptionControl)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    const Choice choice = search(options({QStringLiteral("COMPANY CLIENT"), company, searchText, Current_Login()->User_Group}), target);
    if (!choice.chosen)
        return;
    searchText = choice.code;
    if (target)
        setControlText(target, choice.code);
    setDescription(descriptionControl, choice.description);
    tabAfterChoice();
}

void Select_Customer(QWidget *target, const QString &client, const QString &searchText, const QString &searchField,
                     QWidget *descriptionControl)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    if (client.isEmpty()) {
        refuseWithoutClient();
        return;
    }
    const Choice choice = search(options({QStringLiteral("CUSTOMER"), client, searchPattern(searchText), searchField}), target);
    if (!choice.chosen) {
        if (target)
            target->setFocus();
        return;
    }
    if (isComboBox(target))
        fillCombo(target, choice.code);
    else if (target)
        setControlText(target, choice.code);
    setDescription(descriptionControl, choice.description);
    tabAfterChoice();
}

void Select_Item(QWidget *target, const QString &client, QString &searchText, const QString &searchMode,
                 const QString &statusFilter, QWidget *descriptionControl, const QString &extraKey)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    if (client.isEmpty()) {
        refuseWithoutClient();
        return;
    }
    const Choice choice = search(options({QStringLiteral("ITEM"), client, searchPattern(searchText), searchMode,
                                          statusFilter, extraKey}), target);
    if (!choice.chosen)
        return;
    searchText = choice.code;
    writeCodeToComboOrTextBox(target, choice.code);
    setDescription(descriptionControl, choice.description);
    tabAfterChoice();
}

bool Select_Parameter(const QString &parameterGroup, QWidget *target, QWidget *descriptionControl, const QString &key4)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    const QString held = controlText(target).trimmed();
    const QString userGroup = Current_Login()->User_Group;
    if (!held.isEmpty() && !held.contains(u'%') && parameterCodeListed(parameterGroup, held, userGroup, key4)) {
        // A whole code in the box: every code is offered, the held one current.
        noteLookupKind(target, QStringLiteral("PARAMETER"));
        QStringList searchOption = options({QStringLiteral("PARAMETER"), parameterGroup, QString(), userGroup, key4});
        Choice choice;
        choice.chosen = Popup_Search(searchOption, choice.row, choice.clientText, choice.description, choice.code, held);
        if (!choice.chosen) {
            if (!typedCodeCheck && target && target->isEnabled())
                target->setFocus();
            return false;
        }
        // The pick is the box's, wherever the focus was when its list opened.
        if (!typedCodeCheck && target)
            noteUserPick(target);
        writeCode(target, choice.code);
        tabAfterChoice();
    } else if (!Popup_Select_Row(QStringLiteral("PARAMETER"), target, {parameterGroup, controlText(target), userGroup, key4})) {
        return false;
    }
    if (descriptionControl)
        setControlText(descriptionControl, Get_Parameter_Desc(parameterGroup, controlText(target)));
    return true;
}

bool Select_Entity(const QString &lookupType, QWidget *codeControl, QWidget *statusControl, QWidget *taskTypeControl,
                   QComboBox *clientCombo, QWidget *orderControl, const QString &key1, const QString &key2,
                   const QString &key3)
{
    lookupWritesInto(codeControl);
    const Choice choice = search(options({lookupType, key1, key2, key3, controlText(codeControl)}), codeControl);
    if (!choice.chosen)
        return false;
    const QStringList &cell = choice.row;
    if (codeControl)
        setControlText(codeControl, cell.value(0));
    if (statusControl)
        setControlText(statusControl, cell.value(2));
    if (taskTypeControl) {
        setTag(taskTypeControl, cell.value(3));
        setControlText(taskTypeControl, cell.value(3) + QStringLiteral(" - ") + cell.value(4));
    }
    Set_Combo_Text(clientCombo, cell.value(5));
    if (orderControl)
        setControlText(orderControl, Tag(taskTypeControl) == u"S" ? cell.value(8) : cell.value(6));
    return true;
}

void Select_Supplier(QWidget *target, const QString &client, const QString &searchText, const QString &statusFilter,
                     QWidget *descriptionControl)
{
    lookupWritesInto(target);
    noteChoiceNameBox(target, descriptionControl);
    const Choice choice = search(options({QStringLiteral("SUPPLIER"), client, searchPattern(searchText), statusFilter}), target);
    if (!choice.chosen) {
        if (target && target->isEnabled())
            target->setFocus();
        return;
    }
    if (isComboBox(target))
        fillCombo(target, choice.code);
    else if (target)
        setControlText(target, choice.code);
    setDescription(descriptionControl, choice.description);
    tabAfterChoice();
}

void Default_Current_Client(QWidget *clientControl, QWidget *descriptionControl)
{
    if (!clientControl || !controlText(clientControl).isEmpty() || pickers::currentClient().isEmpty())
        return;
    if (isComboBox(clientControl))
        fillCombo(clientControl, pickers::currentClient());
    else
        setControlText(clientControl, pickers::currentClient());
    if (descriptionControl) {
        noteChoiceNameBox(clientControl, descriptionControl);
        setControlText(descriptionControl, Get_Client_Field(controlText(clientControl), QStringLiteral("client_name")));
    }
}

void Default_Current_Company(QWidget *companyControl, QWidget *descriptionControl)
{
    // The current client (not company) decides, as it always has.
    if (!companyControl || pickers::currentClient().isEmpty())
        return;
    if (isComboBox(companyControl))
        fillCombo(companyControl, pickers::currentCompany());
    else
        setControlText(companyControl, pickers::currentCompany());
    if (descriptionControl) {
        noteChoiceNameBox(companyControl, descriptionControl);
        // No current company names none (a blank code reads no company's name).
        const QString company = pickers::currentCompany().trimmed();
        auto *combo = qobject_cast<QComboBox *>(companyControl);
        setControlText(descriptionControl, company.isEmpty() ? QString()
                                           : combo        ? checkedCompany(combo).name
                                                          : Get_Account_Company_Name(company));
    }
}

QString lookupKindOf(const QWidget *box)
{
    return box ? box->property(LookupKindProperty).toString() : QString();
}

QWidget *typedNameBoxOf(const QWidget *box)
{
    return box ? qobject_cast<QWidget *>(box->property(TypedNameBoxProperty).value<QObject *>()) : nullptr;
}

QWidget *choiceNameBoxOf(const QWidget *box)
{
    return box ? qobject_cast<QWidget *>(box->property(ChoiceNameBoxProperty).value<QObject *>()) : nullptr;
}

void nameBoxBeside(QWidget *box, QWidget *nameBox)
{
    noteChoiceNameBox(box, nameBox);
}

void emptyNamesOfEmptyCodes(QWidget *form)
{
    if (!form)
        return;
    for (QWidget *box : form->findChildren<QWidget *>()) {
        for (const char *property : {TypedNameBoxProperty, ChoiceNameBoxProperty}) {
            auto *name = qobject_cast<QWidget *>(box->property(property).value<QObject *>());
            if (name && name != box && controlText(box).trimmed().isEmpty())
                setControlText(name, QString());
        }
    }
}


namespace {
// A box the kit made take typing (a list-only combo before).
const char *const MadeTypableProperty = "wmsMadeTypable";

// A list-only combo takes typing: the code typed is found in its list (or
// by its lookup). Still a list to the code that fills it (a code shown
// becomes its one item); emptied with keys, it holds no code.
void listOnlyTakesTyping(QComboBox *box)
{
    if (!box || box->isEditable())
        return;
    const int index = box->currentIndex();
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentIndex(index);
    box->setProperty(ListOnlyBoxProperty, true);
    box->setProperty(MadeTypableProperty, true);
    if (box->lineEdit()) {
        upperCaseTyping(box);
        // The code typed is the code checked, never completed to a longer one.
        box->setCompleter(nullptr);
        // A locked box stays locked: its text takes no typing either.
        if (isControlLocked(box))
            box->lineEdit()->setReadOnly(true);
    }
}
} // namespace

// A code the user typed into a code box shows its name in the description
// box once the box is left, as choosing it from the list does; an unknown
// code is said and leaves the description blank. A list choice shows its
// name already and is not read again.
void showTypedCodeName(QWidget *box, QWidget *descriptionControl, TypedCodeName rule)
{
    auto *combo = qobject_cast<QComboBox *>(box);
    // A list-only box given the rule takes typing for it (else the rule
    // would name nothing and an emptied box would keep its code).
    if (descriptionControl && rule.nameOf)
        listOnlyTakesTyping(combo);
    QLineEdit *edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(box);
    if (!box || !descriptionControl || !edit || !rule.nameOf)
        return;
    const char *const typedProperty = NameCodeTypedProperty;
    box->setProperty(TypedNameBoxProperty, QVariant::fromValue<QObject *>(descriptionControl));
    QObject::connect(edit, &QLineEdit::textEdited, box, [box, typedProperty] { box->setProperty(typedProperty, true); });
    onFocusOut(box, [box, edit, descriptionControl, typedProperty, rule = std::move(rule)] {
        if (!box->property(typedProperty).toBool())
            return;
        box->setProperty(typedProperty, false);
        if (rule.applies && !rule.applies())
            return;
        const QString code = edit->text().trimmed();
        const QString name = code.isEmpty() ? QString() : rule.nameOf(code);
        setControlText(descriptionControl, name);
        if (!code.isEmpty() && name.isEmpty()) {
            const QPointer<QWidget> kept(box);
            documentNotFound(box, rule.whatNow ? rule.whatNow() : rule.what, {});
            if (!kept)
                return; // its screen closed while the message waited
            box->setProperty(NameCodeSaidProperty, code);
            if (rule.unknown)
                rule.unknown();
            // The unknown code stays selected in its box for the user to
            // correct, as an unknown client does.
            keepForCorrecting(box);
        } else if (!name.isEmpty() && rule.shown) {
            rule.shown();
        }
    });
}

void showTypedClientName(QComboBox *clientBox, QWidget *descriptionControl, std::function<void()> shown)
{
    // A client being typed has no name yet: none of the client before stays
    // beside it (an unknown one is never taken, so never named).
    blankNameWhileTyped(clientBox, descriptionControl);
    showTypedCodeName(clientBox, descriptionControl,
                      {QStringLiteral("Client"),
                       [](const QString &code) { return Get_Client_Field(code, QStringLiteral("client_name")); },
                       std::move(shown)});
}

void blankNameWhileTyped(QComboBox *box, QWidget *nameBox)
{
    if (box && box->lineEdit() && nameBox)
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, nameBox,
                         [nameBox] { setControlText(nameBox, QString()); });
}

void showTypedCompanyName(QComboBox *companyBox, QWidget *descriptionControl, std::function<void()> shown)
{
    showTypedCodeName(companyBox, descriptionControl,
                      {QStringLiteral("Company"),
                       [companyBox](const QString &code) {
                           return companyBox->currentText().trimmed() == code ? checkedCompany(companyBox).name
                                                                              : Get_Account_Company_Name(code);
                       },
                       std::move(shown)});
}

namespace {
const char *const CompanyReadProperty = "wmsCompanyRead"; // the code read
const char *const CompanyNameProperty = "wmsCompanyName";
const char *const CompanyCurrencyProperty = "wmsCompanyCurrency";

// A cleared screen reads its companies afresh.
void forgetCompanyReads(QWidget *form)
{
    for (QComboBox *box : form->findChildren<QComboBox *>())
        if (box->property(CompanyReadProperty).isValid())
            box->setProperty(CompanyReadProperty, QVariant());
}
} // namespace

CompanyRead checkedCompany(QComboBox *companyBox)
{
    const QString code = companyBox ? companyBox->currentText().trimmed() : QString();
    if (code.isEmpty())
        return {};
    if (companyBox->property(CompanyReadProperty).toString() == code)
        return {companyBox->property(CompanyNameProperty).toString(),
                companyBox->property(CompanyCurrencyProperty).toString()};
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_company_get")).arg(code, C));
    if (!rows || rows->isEmpty())
        return {}; // not found (or not read): asked again next time
    const CompanyRead read{rows->text(0, u"company_name"), rows->text(0, u"currency").trimmed()};
    companyBox->setProperty(CompanyReadProperty, code);
    companyBox->setProperty(CompanyNameProperty, read.name);
    companyBox->setProperty(CompanyCurrencyProperty, read.currency);
    return read;
}

void showTypedParameterName(QComboBox *box, const QString &group, QWidget *descriptionControl)
{
    showTypedCodeName(box, descriptionControl,
                      {fieldCaption(box), [group](const QString &code) { return Get_Parameter_Description(group, code); }});
}

void clientLookupBox(QComboBox *box)
{
    if (!box || !box->lineEdit() || box->property(ClientBoxProperty).toBool())
        return;
    box->setProperty(ClientBoxProperty, true);
    noteLookupKind(box, QStringLiteral("CLIENT"));
    // The client typed is the client checked, never completed to a longer code.
    keepTypedText(box);
    // The client a record is kept under is its key, not an edit of it.
    watchRecordKeyField(box);
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box] {
        box->setProperty(ClientTypedProperty, true);
        box->setProperty(ClientCheckedProperty, QVariant());
        box->setProperty(ClientSaidProperty, QVariant());
    });
    checkOnLeaving(box, [box] { return clientBoxLeft(box); });
}

namespace {

bool clientBoxLeft(QComboBox *box)
{
    {
        if (!box->property(ClientTypedProperty).toBool())
            return true;
        const QString code = box->currentText().trimmed();
        if (code.isEmpty()) {
            box->setProperty(ClientTypedProperty, false);
            return true;
        }
        if (!clientNameOnce(box, code).isEmpty()) {
            box->setProperty(ClientTypedProperty, false);
            // Taken as a list choice is: the current client and its warehouse.
            if (pickers::currentClient() != code) {
                pickers::setCurrentClient(code);
                recordLastAccessed(QStringLiteral("LAST_CLIENT_ACCESSED"), code);
                pickers::setCurrentWarehouse(Fetch_Client_Warehouse(code));
            }
            return true;
        }
        keepForCorrecting(box);
        // No name of the client before stays beside an unknown one.
        if (QWidget *name = choiceNameBoxOf(box))
            setControlText(name, QString());
        // A document's key box says the unknown key itself and clears the
        // document shown under the last one.
        if (isKeyBox(box))
            return true;
        const QPointer<QComboBox> kept(box);
        if (box->property(ClientSaidProperty).toString() != code)
            documentNotFound(box, QStringLiteral("Client"), {});
        if (kept)
            kept->setProperty(ClientSaidProperty, code);
        return false;
    }
}

} // namespace

QString checkedClientName(QComboBox *clientBox)
{
    const QString code = clientBox ? clientBox->currentText().trimmed() : QString();
    return code.isEmpty() ? QString() : clientNameOnce(clientBox, code);
}

namespace {
const char *const CodeTypedProperty = "wmsCodeTypedIn";
// The code typed and left that the box did not take (said unknown, or kept
// for what its lookup needs first): it stands for correcting.
const char *const CodeNotTakenProperty = "wmsCodeNotTaken";
const char *const LookupRuleBoxProperty = "wmsLookupRuleBox";

// What a lookup shows while the check of a typed code asks it: a message
// (the lookup says why it looks nothing up now: "Please specify client code")
// is noted; a dialog of its own, asked for a box the kit made a code box by
// its kind, is closed unanswered (such a box takes what is typed).
class CheckedLookupWatch final : public QObject
{
public:
    explicit CheckedLookupWatch(TypedCodeCheck &check)
        : m_check(check)
    {
        qApp->installEventFilter(this);
    }
    ~CheckedLookupWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        if (qobject_cast<QMessageBox *>(watched)) {
            m_check.said = true;
        } else if (!watched->inherits("QToolTip") && !watched->inherits("QTipLabel")) {
            // A dialog or a menu of the lookup's own.
            m_check.ownDialog = true;
            if (!m_check.everyBox)
                return false;
            auto *window = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, window, [window] {
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
                else
                    window->close();
            });
        }
        return false;
    }

private:
    TypedCodeCheck &m_check;
};

// The box stops being a code box: it takes what is typed, as before; a
// list-only box the kit made take typing is a list only again (its code the
// one its list holds, not what was typed), once the check that found it out
// is over (its text box may be in the middle of its own event).
void standAside(QComboBox *box)
{
    setTypedCodeBox(box, false);
    box->setProperty(CodeTypedProperty, false);
    if (!box->property(MadeTypableProperty).toBool())
        return;
    box->setProperty(MadeTypableProperty, QVariant());
    QTimer::singleShot(0, box, [box] {
        if (isTypedCodeBox(box) || !box->isEditable())
            return;
        const int index = box->currentIndex();
        box->setEditable(false);
        box->setProperty(ListOnlyBoxProperty, QVariant());
        box->setCurrentIndex(index);
    });
}

// A name field (a client's, an item's name or description): a text of its
// own that its lookup helps to fill, never a code.
bool isNameField(const QWidget *box)
{
    const QString name = box->objectName();
    return name.endsWith(QLatin1String("Name")) || name.endsWith(QLatin1String("Descr"))
        || name.endsWith(QLatin1String("Description"));
}

// The kind a code box's message names: the kind given, else the box's
// caption, else "Code" (a box without a caption of its own).
QString codeBoxCaption(const QWidget *box, const QString &what)
{
    if (!what.isEmpty())
        return what;
    const QString caption = fieldCaption(box);
    return caption.isEmpty() || caption == box->objectName() ? QStringLiteral("Code") : caption;
}

// A box an item view made to edit one of its cells (a grid column whose
// editor picks a code).
bool isCellEditor(const QWidget *box)
{
    const QWidget *viewport = box->parentWidget();
    return viewport && qobject_cast<const QAbstractItemView *>(viewport->parentWidget());
}

// Keeps a cell editor's refused code from its cell: the view's delegate puts
// the editor's text into the cell and closes it on Tab, Enter or the focus
// going. Installed before the box's leaving check, it runs after it (on Enter
// and leaving) and before the delegate: a code the check refused (said, kept
// in the box with the focus), or one typed and not checked yet, goes no
// further, so the cell keeps what it held; Tab, which the leaving check does
// not see, is checked here first. A code taken goes into the cell as the
// delegate puts it.
class CellEditorGuard final : public QObject
{
public:
    CellEditorGuard(QComboBox *box, std::function<bool()> check)
        : QObject(box)
        , m_check(std::move(check))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = static_cast<QComboBox *>(watched);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            const QPointer<QComboBox> kept(box);
            const std::function<bool()> check = m_check; // a copy: the editor may go while it runs
            return !check() || !kept;
        }
        // (Also a code typed and not yet checked: the focus gone to another window.)
        return event->type() == QEvent::FocusOut
            && (box->property(CodeTypedProperty).toBool() || holdsCodeNotTaken(box));
    }

private:
    std::function<bool()> m_check;
};

void makeCodeBox(QComboBox *box, const QString &what, std::function<void()> taken, bool everyBox)
{
    // (An ID the user gives or scans is taken as typed, never looked up.)
    if (!box || isTypedCodeBox(box) || isTypedIdBox(box))
        return;
    listOnlyTakesTyping(box);
    if (!box->lineEdit())
        return;
    setTypedCodeBox(box, true);
    box->setProperty(LookupRuleBoxProperty, everyBox);
    // The code typed is the code checked: the box does not complete it to a
    // longer code of its list ("FAIRMART" is not "FAIRMART-DC").
    box->setCompleter(nullptr);
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [box] { box->setProperty(CodeTypedProperty, true); });
    auto check = std::make_shared<std::function<bool()>>([box, what, everyBox, taken = std::move(taken)]() -> bool {
        if (!box->property(CodeTypedProperty).toBool())
            return true;
        if (everyBox && !isTypedCodeBox(box))
            return true; // found to be no code box
        // A box given a rule of its own since (a key box, a client box, a
        // code named beside it): that rule decides.
        if (isTypedIdBox(box)
            || (everyBox && (holdsScreenKey(box) || box->property(ClientBoxProperty).toBool() || typedNameBoxOf(box)))) {
            standAside(box);
            return true;
        }
        const QString code = box->currentText().trimmed();
        if (code.isEmpty()) {
            box->setProperty(CodeTypedProperty, false);
            return true;
        }
        auto *lookup = qobject_cast<LookupCombo *>(box);
        bool found = false;
        if (lookup && lookup->onDropDown) {
            // The box's own lookup, asked as its drop-down asks it.
            TypedCodeCheck check{code};
            check.box = box;
            check.everyBox = everyBox;
            enum class Asked { Lookup, NotTheBoxsCodes, Client } asked = Asked::Lookup;
            const QPointer<QComboBox> kept(box);
            const int shownBefore = boxesShown();
            {
                CheckedLookupWatch watch(check);
                typedCodeCheck = &check;
                try {
                    lookup->onDropDown();
                } catch (const NotTheBoxsCodes &) {
                    asked = Asked::NotTheBoxsCodes;
                } catch (const ClientLookupAsked &) {
                    asked = Asked::Client;
                } catch (...) {
                    typedCodeCheck = nullptr;
                    throw;
                }
                typedCodeCheck = nullptr;
            }
            // (A box said through the program's messages, shown or scripted.)
            if (boxesShown() != shownBefore)
                check.said = true;
            if (!kept)
                return false;
            if (asked == Asked::NotTheBoxsCodes || (everyBox && !check.asked && check.ownDialog)) {
                standAside(box);
                return true;
            }
            if (asked == Asked::Client) {
                // A client box: the client rule takes it over, from this leaving on.
                standAside(box);
                clientLookupBox(box);
                box->setProperty(ClientTypedProperty, true);
                return clientBoxLeft(box);
            }
            if (!check.asked && check.said) {
                // Said by the lookup (what it needs first, a client): the code
                // stays, unchecked, to be checked when the box is left again;
                // the focus goes where the user sends it, so the box the
                // lookup asks for can be reached. None of the box's leaving
                // steps run on the code.
                if (box->currentText().trimmed() != code)
                    box->setEditText(code);
                box->setProperty(CodeNotTakenProperty, code);
                return false;
            }
            // A lookup that listed nothing now (what it needs is not there
            // yet) does not offer the code either; a box given the rule by
            // its screen takes it as typed, as a lookup without a list.
            found = check.found || (!check.asked && !everyBox);
            // Its lookup is where a box of the kit's rule finds its codes (not
            // a list the lookup's own steps left behind with the code in it).
            if (everyBox && !found && !check.listFilled) {
                box->setEditText(code);
                box->setProperty(CodeNotTakenProperty, code);
                if (QWidget *name = choiceNameBoxOf(box))
                    setControlText(name, QString());
                sayCodeNotOffered(box, codeBoxCaption(box, what), check);
                if (kept)
                    keepForCorrecting(kept);
                return false;
            }
            if (!check.asked && box->currentText().trimmed().isEmpty())
                box->setEditText(code); // a lookup without a list leaves what was typed
        }
        if (!found) {
            // A code the box's own list holds (a list beside its lookup) is its code too.
            for (int i = 0; i < box->count() && !found; ++i) {
                if (box->itemText(i).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
                    box->setCurrentIndex(i);
                    found = true;
                }
            }
        }
        if (found) {
            box->setProperty(CodeTypedProperty, false);
            box->setProperty(CodeNotTakenProperty, QVariant());
            if (taken)
                taken();
            return true;
        }
        // Said with the code typed, which stays for correcting; the name of
        // a code taken earlier no longer stands beside it.
        const QPointer<QComboBox> kept(box);
        box->setEditText(code);
        box->setProperty(CodeNotTakenProperty, code);
        if (QWidget *name = choiceNameBoxOf(box))
            setControlText(name, QString());
        documentNotFound(box, codeBoxCaption(box, what), {});
        if (!kept)
            return false;
        keepForCorrecting(box);
        return false;
    });
    // A grid's cell editor: the cell takes only a code the box took.
    if (isCellEditor(box))
        new CellEditorGuard(box, [check] { return (*check)(); });
    checkOnLeaving(box, [check] { return (*check)(); });
}

// The kit's rule over every screen: each lookup box (a box whose drop-down
// opens a lookup) that takes typing and has no rule of its own is a code box.
const char *const LookupRuleRunProperty = "wmsLookupRuleRun";

void lookupBoxTakesTypedCodes(LookupCombo *box)
{
    // (A list-only box too: the code box takes typing for it.)
    if (!box->onDropDown || (box->isEditable() && !box->lineEdit()))
        return;
    if (holdsScreenKey(box) || isWholeValueBox(box) || isTypedCodeBox(box) || hasLeavingCheck(box)
        || checksItsOwnCodeBox(box) || typedNameBoxOf(box) || box->property(ClientBoxProperty).toBool()
        || lookupKindOf(box) == u"CLIENT" || isNameField(box))
        return;
    makeCodeBox(box, {}, {}, true);
}

// A lookup box its form made, or gave its lookup or its typing, after the
// form loaded (a page, a line or a frame built on demand, a grid's cell
// editor): the same rule, as the box is shown or entered, before anything is
// typed into it. A box the rule made a code box once and its lookup then
// showed to be none stays a text box.
class LateLookupBoxes final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::FocusIn)
            return false;
        auto *box = qobject_cast<LookupCombo *>(watched);
        if (!box || isTypedCodeBox(box) || isLookupRuleBox(box))
            return false;
        const FormBase *form = FormBase::of(box);
        // (A form still loading gets the rule over all its boxes at its end.)
        if (form && form->formWidget()->property(LookupRuleRunProperty).toBool())
            lookupBoxTakesTypedCodes(box);
        return false;
    }
};

void lookupBoxesTakeTypedCodes(QWidget *form)
{
    installAppFilterOnce<LateLookupBoxes>();
    form->setProperty(LookupRuleRunProperty, true);
    for (LookupCombo *box : form->findChildren<LookupCombo *>())
        lookupBoxTakesTypedCodes(box);
}

[[maybe_unused]] const bool lookupBoxesRuleSet = [] {
    onEveryFormLoaded(lookupBoxesTakeTypedCodes);
    return true;
}();
} // namespace

void codeListTakesTyping(QComboBox *box)
{
    // A lookup asked by the check of a typed code that fills the box's own
    // list: the list is where the code is found.
    if (typedCodeCheck && box && typedCodeCheck->box == box)
        typedCodeCheck->listFilled = true;
    if (box && !box->isEditable())
        takeTypedCode(box);
}

bool isLookupRuleBox(const QWidget *box)
{
    return box && box->property(LookupRuleBoxProperty).toBool();
}

bool holdsCodeNotTaken(const QWidget *box)
{
    const auto *combo = qobject_cast<const QComboBox *>(box);
    if (!combo || !isTypedCodeBox(combo))
        return false;
    const QString code = combo->property(CodeNotTakenProperty).toString();
    return !code.isEmpty() && combo->currentText().trimmed() == code;
}

void takeTypedCode(QComboBox *box, const QString &what, std::function<void()> taken)
{
    makeCodeBox(box, what, std::move(taken), false);
}

QString checkTypedClient(QComboBox *clientBox, bool keepTyped)
{
    const QString code = clientBox ? clientBox->currentText().trimmed() : QString();
    if (code.isEmpty())
        return {};
    const QString name = clientNameOnce(clientBox, code);
    // A box left for another window (a lookup opening, another program) is
    // not yet done with: an unknown code is said once the user moves on in it.
    if (name.isEmpty() && keepTyped && !clientBox->isActiveWindow())
        return name;
    if (name.isEmpty()) {
        // Said once as the box is left, by the box's own check or here.
        const QPointer<QComboBox> kept(clientBox);
        if (clientBox->property(ClientSaidProperty).toString() != code)
            documentNotFound(clientBox, QStringLiteral("Client"), {});
        if (!kept)
            return name; // its screen closed while the message waited
        clientBox->setProperty(ClientSaidProperty, code);
        // Back to the box once the focus has moved on (the box is being left).
        if (keepTyped)
            keepForCorrecting(clientBox);
        else
            clientBox->setEditText(QString());
    }
    return name;
}

void keepCodeForCorrecting(QWidget *box)
{
    if (box)
        keepForCorrecting(box);
}

bool holdsCodeTypedNotTaken(const QWidget *box)
{
    if (!box)
        return false;
    const QString code = controlText(box).trimmed();
    if (code.isEmpty())
        return false;
    if (isTypedCodeBox(box) && (box->property(CodeTypedProperty).toBool() || holdsCodeNotTaken(box)))
        return true;
    if (box->property(ClientBoxProperty).toBool() && box->property(ClientTypedProperty).toBool())
        return true; // a client typed that its check has not taken (unchecked, or said unknown)
    if (box->property(ClientSaidProperty).toString() == code)
        return true; // a client the screen's own check (checkTypedClient) said unknown and kept
    return typedNameBoxOf(box)
        && (box->property(NameCodeTypedProperty).toBool() || box->property(NameCodeSaidProperty).toString() == code);
}

bool codesTypedTaken(const std::initializer_list<QWidget *> &boxes)
{
    for (QWidget *box : boxes) {
        if (!box || !holdsCodeTypedNotTaken(box))
            continue;
        const QPointer<QWidget> kept(box);
        if (!leavingCheckTakes(box) || !kept)
            return false;
    }
    return true;
}

void dropCodesNotTaken(QWidget *form)
{
    // (A Clear the screen asked about may have been declined: what is typed stays.)
    if (const FormBase *kit = FormBase::of(form); !form || (kit && kit->clearDeclined()))
        return;
    for (QWidget *box : form->findChildren<QWidget *>()) {
        if (!holdsCodeTypedNotTaken(box))
            continue;
        if (auto *combo = qobject_cast<QComboBox *>(box)) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
        } else {
            setControlText(box, QString());
        }
        for (const char *property : {CodeTypedProperty, CodeNotTakenProperty, ClientTypedProperty, ClientSaidProperty,
                                     NameCodeTypedProperty, NameCodeSaidProperty})
            box->setProperty(property, QVariant());
    }
}

namespace {
// What a cleared screen shows: no code typed and not taken (Clear drops it,
// it never checks it), and an emptied code names nothing.
[[maybe_unused]] const bool clearedCodesNameNothing = [] {
    // Dropped before the screen's own Clear too: a cleared screen never
    // reads a client's or company's settings under a code it did not take
    // (Receipts said "No warehouse valid for client / user" for it).
    // Only then: keys typed ahead of Clear land in the key box while its
    // steps run, and what they type is the user's next code, not one to drop.
    onEveryClearStart([](QWidget *form) { dropCodesNotTaken(form); });
    // Find checks every code typed and not taken of the form (the screen's
    // own Find may read by none of them, or by one without checking it).
    onEveryFindStart([](QWidget *form) {
        for (QWidget *box : form->findChildren<QWidget *>()) {
            if (!box->isVisibleTo(form) || !box->isEnabled() || !holdsCodeTypedNotTaken(box))
                continue;
            // Said again: Find reads nothing under it, and says why.
            for (const char *said : {ClientSaidProperty, NameCodeSaidProperty})
                if (box->property(said).toString() == controlText(box).trimmed())
                    box->setProperty(said, QVariant());
            const QPointer<QWidget> kept(box);
            if (!codesTypedTaken({box}) || !kept)
                return false;
        }
        return true;
    });
    onEveryClear([](QWidget *form) {
        forgetCompanyReads(form);
        emptyNamesOfEmptyCodes(form);
    });
    return true;
}();
} // namespace

} // namespace wms

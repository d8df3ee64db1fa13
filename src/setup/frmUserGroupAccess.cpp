// User Group Access Setup: the members' rights as the pages grant and take
// them back at once (menu options, storage zones, customers, code lists and
// field rules) and each kind's limit, shown and lifted.
#include "setup/frmUserGroup.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QSet>

#include <memory>

namespace wms {

namespace {
using TypeCode::C;

// What a limit of a kind reaches, as the page says it.
QString userGroupLimitScope(const QString &kind)
{
    if (kind == u"CLIENT")
        return QStringLiteral("the documents and stock of the ticked clients");
    if (kind == u"WAREHOUSE")
        return QStringLiteral("the ticked warehouses: their locations, stock and documents");
    if (kind == u"BRAND")
        return QStringLiteral("items of the ticked brands: their records and stock, and documents whose every line is of them");
    if (kind == u"PRODUCT GROUP")
        return QStringLiteral("items of the ticked product groups: their records and stock, and documents whose every line is of them");
    // An empty result means no scope is worded for the kind. Show_Access_Limit tests for this and
    // then speaks of the kind's ticked codes instead.
    return QString();
}

// Whatever is not "Y" turns into "Y", so a blank flag counts as not granted and its first toggle
// grants it.
QString toggled(const QString &flag)
{
    return flag == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
}

} // namespace

// The row is flipped on screen first, the flipped flag is sent at once, and the row is put back
// when the database does not accept it. Column 0 holds the flag, column 1 the code that is sent
// and column 5 a mark set to "1" on a change.
void frmUserGroup::grdMenu_DblClick()
{
    const int row = grdMenu->Row();
    Highlight_Grid_Row(row, grdMenu);
    if (row < 1 || grdMenu->Rows() < 2)
        return;
    // Both cells are remembered because a refusal has to undo both: a row marked by an earlier
    // change must keep its mark, and an unmarked one must lose the mark set below.
    const QString before = grdMenu->TextMatrix(row, 0), marked = grdMenu->TextMatrix(row, 5);
    const QString flag = toggled(before);
    grdMenu->setTextMatrix(row, 0, flag);
    grdMenu->setTextMatrix(row, 5, QStringLiteral("1"));
    const Result_Protocol a = runChecked(QStringLiteral("update_group_access ") + SQL_Value(txtGroupID->text(), C)
                                + QStringLiteral(", ") + SQL_Value(grdMenu->TextMatrix(row, 1), C)
                                + QStringLiteral(", ") + SQL_Value(flag, C) + QStringLiteral(", ")
                                + SQL_Value(Current_Login()->User_ID, C));
    // The database's refusal is shown, not swallowed, and the row shows the
    // right as it is stored.
    if (!a.done(true)) {
        grdMenu->setTextMatrix(row, 0, before);
        grdMenu->setTextMatrix(row, 5, marked);
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    }
}

// Unlike the other rights lists, this one sends nothing. It flips column 0 and sets the mark in
// column 4, and the change stays on the page until Save writes the zones.
void frmUserGroup::grdStorage_DblClick()
{
    if (grdStorage->Rows() < 2)
        return;
    const int row = grdStorage->Row();
    Highlight_Grid_Row(row, grdStorage);
    if (row < 1)
        return;
    const QString flag = grdStorage->TextMatrix(row, 0);
    const QString warehouse = grdStorage->TextMatrix(row, 1);
    const QString zone = grdStorage->TextMatrix(row, 2);
    const QString home = cboWarehouse->currentText();
    // The question comes only when a zone is being ticked, lies outside the group's default
    // warehouse and is the first ticked one of its warehouse. With default W1, ticking a first
    // zone of W2 asks; ticking a second zone of W2 does not, as the user has already agreed to
    // that warehouse. Unticking goes through without a question.
    if (flag == u"N" && warehouse != home) {
        bool other = false;
        // The clicked row itself is left out of the search, and the loop ends at the first ticked
        // zone found in the same warehouse.
        for (int r = 1; r < grdStorage->Rows() && !other; ++r)
            other = r != row && grdStorage->TextMatrix(r, 1) == warehouse && grdStorage->TextMatrix(r, 0) == u"Y";
        if (!other
            && Show_Message(QStringLiteral("Selected Zone (") + warehouse + u',' + zone
                                + QStringLiteral(") is not in group's default warehouse (") + home
                                + QStringLiteral("). Continue?"),
                            {}, Msg::YesNo | Msg::Question | Msg::DefaultButton2)
                   != Msg::Yes)
            return;
    }
    // The row is changed only after the question, so a declined one leaves flag and mark as they
    // were.
    grdStorage->setTextMatrix(row, 0, toggled(flag));
    grdStorage->setTextMatrix(row, 4, QStringLiteral("1"));
}

void frmUserGroup::Load_Client_Counts()
{
    // Cutting the grid to its header first means that a read without rows leaves an empty list,
    // not the counts of the group shown before.
    grdClient->setRows(1);
    Load_Grid(grdClient, QStringLiteral("client_customer_access_count_get ") + SQL_Value(txtGroupID->text(), C));
}

void frmUserGroup::grdClient_Click()
{
    // With no client listed there are no customers to load, but the limit note and its button must
    // still be brought back to their general state.
    if (grdClient->Rows() < 2) {
        Show_Customer_Limit();
        return;
    }
    // Row 0 is the header, so a click that leaves the current row there is taken as the first
    // client.
    const int row = qMax(1, grdClient->Row());
    Highlight_Grid_Row(row, grdClient);
    Load_Client_Customers(grdClient->TextMatrix(row, 0));
    Show_Customer_Limit();
}

void frmUserGroup::Load_Client_Customers(const QString &client)
{
    grdClientCustomer->setRows(1);
    Load_Grid(grdClientCustomer, QStringLiteral("exec user_group_client_customer_get ") + SQL_Value(txtGroupID->text(), C)
                                     + QStringLiteral(", ") + SQL_Value(client, C));
}

void frmUserGroup::grdClientCustomer_DblClick()
{
    if (grdClientCustomer->Rows() < 2)
        return;
    const int row = grdClientCustomer->Row();
    Highlight_Grid_Row(row, grdClientCustomer);
    if (row < 1)
        return;
    // Only a plain "Y" or "N" is flipped here. A row with another flag keeps it, and that flag is
    // what the update sends.
    const QString flag = grdClientCustomer->TextMatrix(row, 0);
    if (flag == u"Y" || flag == u"N")
        grdClientCustomer->setTextMatrix(row, 0, toggled(flag));
    grdClientCustomer->setTextMatrix(row, 4, QStringLiteral("1"));
    const Result_Protocol a = runChecked(QStringLiteral("user_group_client_customer_update ") + SQL_Value(txtGroupID->text(), C)
                                + QStringLiteral(", ") + SQL_Value(grdClientCustomer->TextMatrix(row, 0), C)
                                + QStringLiteral(", ") + SQL_Value(grdClientCustomer->TextMatrix(row, 1), C)
                                + QStringLiteral(", ") + SQL_Value(grdClientCustomer->TextMatrix(row, 2), C)
                                + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C));
    // The answer carries the client's new customer count, which goes straight into column 1 of the
    // client list. This spares a reload that would lose the current client row.
    if (a.answered && grdClient->Row() >= 1)
        grdClient->setTextMatrix(grdClient->Row(), 1, a.text(u"cust_count"));
    if (a.SQLstatus != 0) {
        // A refused right shows as it is stored.
        grdClientCustomer->setTextMatrix(row, 0, flag);
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    } else {
        // A first grant can turn an unlimited client into a limited one, so the note and the "Not
        // limited" button are read anew after an accepted change.
        Show_Customer_Limit();
    }
}

void frmUserGroup::Load_Access_List()
{
    if (Current_Tab_Key.trimmed().isEmpty())
        return;
    Grid->setRows(1);
    Load_Grid(Grid, QStringLiteral("user_group_access_control_get ") + SQL_Value(txtGroupID->text(), C)
                        + QStringLiteral(", ") + SQL_Value(Current_Tab_Key, C));
}

// Whether the group is limited in a kind of access, as stored: "Y" or "N",
// empty for no group or no answer. A group works with every code of a kind
// (every zone, every customer) until one is first granted, and from then on
// only with those granted (with none while none is), whatever is taken back
// or purged later, until its limit is lifted. Customers are limited per
// client: with a client, for that client's customers.
QString frmUserGroup::Access_Limit(const QString &kind, const QString &client)
{
    // Without a group there is nothing to ask for. The callers take the empty answer as "unknown"
    // and hide the button that lifts the limit.
    if (txtGroupID->text().trimmed().isEmpty())
        return QString();
    // The client is added as a third argument only when one is given, so the other kinds call the
    // procedure with two.
    const auto rows = ExecuteSQL(QStringLiteral("user_group_access_limit_get ") + SQL_Value(txtGroupID->text(), C)
                                 + QStringLiteral(", ") + SQL_Value(kind, C)
                                 + (client.isEmpty() ? QString() : QStringLiteral(", ") + SQL_Value(client, C)));
    if (!rows || rows->isEmpty())
        return QString();
    return rows->text(0, u"limited").trimmed();
}

// Returns true only after the user has agreed and the database has answered with status 0. Nothing
// on the page is refreshed here, so a caller has to reload its list and limit note after a true
// result.
bool frmUserGroup::Lift_Access_Limit(const QString &kind, const QString &client)
{
    if (txtGroupID->text().trimmed().isEmpty() || kind.trimmed().isEmpty())
        return false;
    // The placeholder is filled after Translate, so the text looked up stays the same whatever the
    // kind or client. The kind is translated as well, while a client code is shown as it is.
    const QString question = client.isEmpty()
        ? Translate(QStringLiteral("Lift the limit of %1? Its ticked codes are taken back and members work with every one."))
              .arg(Translate(kind))
        : Translate(QStringLiteral("Lift the limit of customers of client %1? Its ticked customers are taken back and members pick for every one."))
              .arg(client);
    if (Show_Message(question,
                     {}, Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return false;
    const Result_Protocol a = runChecked(QStringLiteral("user_group_access_limit_lift ") + SQL_Value(txtGroupID->text(), C)
                                         + QStringLiteral(", ") + SQL_Value(kind, C) + QStringLiteral(", ")
                                         + SQL_Value(client, C) + QStringLiteral(", ")
                                         + SQL_Value(Current_Login()->User_ID, C));
    // A call that brought no answer counts as a refusal too, so the limit is not reported as
    // lifted without the database's word.
    if (a.SQLstatus != 0 || !a.answered) {
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
        return false;
    }
    return true;
}

void frmUserGroup::Show_Access_Limit()
{
    // Field rules have no limit of their own, so that tab skips the query and takes the same path
    // as an unknown limit: button and note are hidden.
    const QString limited = Current_Tab_Key == u"FIELD ACCESS" ? QString() : Access_Limit(Current_Tab_Key);
    cmdNotLimited->setVisible(limited == u"Y");
    if (limited.isEmpty()) {
        lblMsg->hide();
        return;
    }
    const QString kind = Translate(Current_Tab_Key);
    const QString scope = userGroupLimitScope(Current_Tab_Key);
    // For BRAND the sentence names what the limit reaches, from userGroupLimitScope; a kind
    // without such a text is named by its own translated name.
    if (limited == u"Y")
        lblMsg->setText(scope.isEmpty()
                            ? Translate(QStringLiteral("Limited: members work only with the ticked codes of %1, with none while none is ticked.")).arg(kind)
                            : Translate(QStringLiteral("Limited: members work only with %1, with none while none is ticked.")).arg(Translate(scope)));
    else
        lblMsg->setText(Translate(QStringLiteral("Not limited: members work with every code of %1. Once a code is ticked they work only with the ticked ones."))
                            .arg(kind)
                        + (scope.isEmpty() ? QString() : u' ' + Translate(QStringLiteral("The limit reaches %1.")).arg(Translate(scope))));
    lblMsg->show();
}

// The storage zones as stored (the zone list is written by Save).
void frmUserGroup::Show_Zone_Limit()
{
    const QString limited = Access_Limit(QStringLiteral("STORAGE ZONE"));
    cmdZoneNotLimited->setVisible(limited == u"Y");
    lblZoneLimit->setText(limited == u"Y"
                              ? Translate(QStringLiteral("Limited: members work only in the ticked storage zones, in none while none is ticked."))
                          : limited == u"N"
                              ? Translate(QStringLiteral("Not limited: members work in every storage zone. Once a zone is ticked and saved they work only in the ticked ones."))
                              : QString());
}

// The client whose customers the page shows.
QString frmUserGroup::Customer_Client() const
{
    if (grdClient->Rows() < 2)
        return QString();
    // The same rule as in grdClient_Click: a current row on the header stands for the first
    // client, so list, note and limit speak of one client.
    return grdClient->TextMatrix(qMax(1, grdClient->Row()), 0).trimmed();
}

// Customers are limited per client: the note speaks of the client shown.
void frmUserGroup::Show_Customer_Limit()
{
    const QString client = Customer_Client();
    // The limit is asked for only with a client. An empty one would make Access_Limit drop the
    // argument and ask about the kind as a whole.
    const QString limited = client.isEmpty() ? QString() : Access_Limit(QStringLiteral("CUSTOMER"), client);
    cmdCustomerNotLimited->setVisible(limited == u"Y");
    lblCustomer->setText(limited == u"Y"
                             ? Translate(QStringLiteral("Limited: members pick for client %1 only for its ticked customers, for none while none is ticked."))
                                   .arg(client)
                         : limited == u"N"
                             ? Translate(QStringLiteral("Not limited: members pick for all customers of client %1. Once one of its customers is ticked they pick only for the ticked ones; other clients stay as they are."))
                                   .arg(client)
                             : Translate(QStringLiteral("If no customer is assigned, members pick for all customers of all clients")));
}

void frmUserGroup::Grid_DblClick()
{
    if (Grid->Rows() < 2)
        return;
    const int row = Grid->Row();
    Highlight_Grid_Row(row, Grid);
    if (row < 1)
        return;
    // Kept so that the row can go back to its stored flag when Update_Access_Control returns
    // false.
    const QString before = Grid->TextMatrix(row, 0);
    const QString flag = toggled(before);
    Grid->setTextMatrix(row, 0, flag);
    // A rule not written (refused, or a row without a code) shows as it is stored.
    if (!Update_Access_Control(Grid->TextMatrix(row, 1), flag)) {
        Grid->setTextMatrix(row, 0, before);
        return;
    }
    // The list shows the rule as stored: who changed it, when, and which codes
    // are now in use.
    if (Current_Tab_Key != u"FIELD ACCESS") {
        // The reload rebuilds every row, so scroll position and current row are put back by
        // number. A list that came back shorter is handled too: with a former top row of 40 and 30
        // rows now, the top becomes 29. Field rules are left out because their rows come from
        // cboForm_Click, by form.
        const int top = Grid->TopRow();
        Load_Access_List();
        if (row < Grid->Rows()) {
            Grid->setTopRow(qMin(top, Grid->Rows() - 1));
            Grid->setRow(row);
            Highlight_Grid_Row(row, Grid);
        }
    }
    // The change may have started the limit, as a first grant does, so the note is read again from
    // the database.
    Show_Access_Limit();
}

// The tab decides the procedure. A field rule also needs the form chosen in cboForm and takes the
// signed-on user as its first argument; the other kinds take the tab's key and pass the user last.
// The arguments are positional, so the two orders must not be mixed.
bool frmUserGroup::Update_Access_Control(const QString &code, const QString &flag)
{
    // False makes Grid_DblClick put the flag back, so a row without a code cannot look granted.
    if (code.trimmed().isEmpty())
        return false;
    QString sql;
    if (Current_Tab_Key == u"FIELD ACCESS")
        sql = QStringLiteral("user_group_field_access_control_update ") + SQL_Value(Current_Login()->User_ID, C)
              + QStringLiteral(", ") + SQL_Value(txtGroupID->text(), C) + QStringLiteral(", ")
              + SQL_Value(cboForm->currentText(), C) + QStringLiteral(", ") + SQL_Value(code, C) + QStringLiteral(", ")
              + SQL_Value(flag, C);
    else
        sql = QStringLiteral("user_group_access_control_update  ") + SQL_Value(txtGroupID->text(), C)
              + QStringLiteral(", ") + SQL_Value(Current_Tab_Key, C) + QStringLiteral(", ") + SQL_Value(code, C)
              + QStringLiteral(", ") + SQL_Value(flag, C) + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C);
    const Result_Protocol a = runChecked(sql);
    if (a.SQLstatus < 0)
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    return a.done(true);
}

// Offers every registered screen's named controls to the field rules: each
// screen is built once per run (not loaded) and its controls are handed to
// the database, which keeps them for the rule lists.
static void registerFormControls()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so a call that arrives while the screens are being built returns
    // at once.
    done = true;
    // The prefix decides what can have a rule: txtGroupID and cmdNotLimited match, fraMenu and
    // lblMsg do not. Widgets without a name drop out here as well.
    static const QRegularExpression named(QStringLiteral("^(txt|cbo|chk|opt|cmd|grd|lst|tab|dtp|Grid)[A-Za-z0-9_]*$"));
    for (const QString &name : ScreenRegistry::instance().formNames()) {
        // The pointer deletes the screen at the end of each turn, so the built screens do not pile
        // up in memory.
        std::unique_ptr<QWidget> form(ScreenRegistry::instance().create(name));
        if (!form)
            continue;
        QStringList lines;
        QSet<QString> seen;
        for (const QWidget *w : form->findChildren<QWidget *>()) {
            const QString control = w->objectName();
            if (!named.match(control).hasMatch() || seen.contains(control))
                continue;
            // A name that occurs twice on a screen is sent once, with the caption of its first
            // control.
            seen.insert(control);
            QString caption;
            if (const auto *button = qobject_cast<const QAbstractButton *>(w))
                caption = button->text().simplified().remove(u'&');
            // Each line is name, tab, caption, and the lines are joined by line feeds. A tab
            // inside a caption would break that form and is removed; simplified() has already
            // turned line breaks into spaces. A cmdSave button captioned "&Save" gives "cmdSave",
            // a tab and "Save".
            lines << control + u'\t' + caption.remove(u'\t');
        }
        ExecuteSQL(QStringLiteral("form_control_register ") + SQL_Value(name, C) + QStringLiteral(", ")
                   + SQL_Value(lines.join(u'\n'), C));
    }
}

void frmUserGroup::Load_Form_List()
{
    // Registration runs before the read, so the form list already knows the controls handed over
    // in this run.
    registerFormControls();
    const auto rows = ExecuteSQL(QStringLiteral("user_group_field_control_get"));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        cboForm->addItem(rows->text(r, 0));
    // A combo box selects its first item when it is filled from empty; -1 leaves no form chosen
    // until the user picks one.
    cboForm->setCurrentIndex(-1);
}

void frmUserGroup::cboForm_Click()
{
    // Cleared before the read, so a form without rules shows an empty list and not the rules of
    // the form chosen before.
    Grid->setRows(1);
    const auto rows = ExecuteSQL(QStringLiteral("user_group_field_access_control_get ") + SQL_Value(txtGroupID->text(), C)
                                 + QStringLiteral(", ") + SQL_Value(cboForm->currentText(), C));
    if (!rows || rows->isEmpty())
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        Grid->AddItem(rows->text(r, 0) + u'\t' + rows->text(r, 1) + u'\t' + rows->text(r, 2));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

} // namespace wms

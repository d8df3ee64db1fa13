// Stock Take - Initialisation: a stocktake set up, cancelled, closed or
// posted and its posting reversed, each authorised once the user said yes;
// the blind count flag.
#include "inventory/frmStockCountMgt.h"

#include "core/CountText.h"
#include "core/LookupCombo.h"
#include "core/RecordBinding.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

namespace wms {

using TypeCode::C;

// An action on a count is asked first and authorised once the user said
// yes: an approval is never given for an action then declined. Refused or
// cancelled, the action's own words say it was aborted.
bool frmStockCountMgt::authorised(const QString &action, const QString &aborted)
{
    AuthoriserClass authoriser;
    if (authoriser.Authorised(action, QStringLiteral("Y"), QStringLiteral("Y")))
        return true;
    Show_Message(aborted, QString(), Msg::Critical);
    return false;
}

bool frmStockCountMgt::setUpAuthorised()
{
    return authorised(QStringLiteral("Initialise Stock Count."), QStringLiteral("Stocktake Initialisation Aborted."));
}

bool frmStockCountMgt::cancelAuthorised()
{
    return authorised(QStringLiteral("Cancel Stock Count."), QStringLiteral("Stocktake Cancellation Aborted."));
}

void frmStockCountMgt::cmdCountSetup_Click()
{
    if (Count_Type_Key == u"STOCKTAKE")
        Create_Stocktake();
    else if (Count_Type_Key == u"CYCLECOUNT")
        Initiate_Cycle_Count();
}

void frmStockCountMgt::Create_Stocktake()
{
    if (askBox(QStringLiteral("Initialise New Stocktake?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !setUpAuthorised())
        return;
    QString text;
    if (currentTabKey(tabStockTakeType) == u"RANDOM") {
        text = Procedure_Call_Text(QStringLiteral("create_stocktake_random"))
                   .arg(client(), C)
                   .arg(txtNumber->text(), C)
                   .arg(signedOnUserId(), C)
                   .arg(blindFlag(), C);
    } else {
        // Only the chosen method's criteria go: what stays on the hidden
        // page never narrows the count.
        const bool byLocation = currentTabKey(tabStockTakeType) == u"LOCATION";
        const auto product = [&](const char *column) {
            return byLocation ? QString() : m_stocktake.text(QString::fromLatin1(column));
        };
        const auto location = [&](const char *column) {
            return byLocation ? m_stocktake.text(QString::fromLatin1(column)) : QString();
        };
        text = Procedure_Call_Text(QStringLiteral("create_stocktake2"))
                   .arg(client(), C)
                   .arg(txtStockTake->text(), C)
                   .arg(product("Item_No"), C)
                   .arg(product("product_group"), C)
                   .arg(product("Category"), C)
                   .arg(product("abc_class"), C)
                   .arg(product("abc_value"), C)
                   .arg(m_stocktake.text(QStringLiteral("Warehouse")), C)
                   .arg(location("zone_code"), C)
                   .arg(location("location_from"), C)
                   .arg(signedOnUserId(), C)
                   .arg(product("grade"), C)
                   .arg(blindFlag(), C);
    }
    WaitCursor wait;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(text));
    if (!answer.answered)
        return;
    if (answer.done())
        txtStockTake->setText(answer.text(u"stocktake_ref"));
    answer.show();
}

void frmStockCountMgt::cmdCountCancel_Click()
{
    if (Count_Type_Key == u"STOCKTAKE")
        Cancel_Stocktake();
    else if (Count_Type_Key == u"CYCLECOUNT")
        Cancel_Cycle_Count();
}

void frmStockCountMgt::Cancel_Stocktake()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), QString(), Msg::Critical);
        return;
    }
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Cancel current stocktake?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes
        || !cancelAuthorised())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("cancel_stocktake"))
                                                                      .arg(client(), C)
                                                                      .arg(txtStockTake->text(), C)
                                                                      .arg(signedOnUserId(), C)));
    answer.show(true);
    // A refused or failed cancel keeps the count shown, to be put right.
    if (!answer.done(true))
        return;
    cmdClear();
    focusKeyBoxAfterSaveClear(this);
}

void frmStockCountMgt::cmdCountPost_Click()
{
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    const int answer = askBox(Translate(QStringLiteral("Close Stock Count. Post Variance?")), Msg::YesNoCancel | Msg::DefaultButton3);
    if (answer != Msg::Yes && answer != Msg::No)
        return;
    // Posting takes only the counted lines: an uncounted line's stock stays
    // as the system holds it. Said before anything goes, with a way back.
    if (answer == Msg::Yes && !uncountedLinesAccepted())
        return;
    if (!authorised(QStringLiteral("Post / Close Stock Count."), QStringLiteral("Stocktake Closing / Posting Aborted.")))
        return;
    const QString text = Procedure_Call_Text(answer == Msg::Yes ? QStringLiteral("update_stock_variance")
                                                                : QStringLiteral("stock_count_close_no_post"))
                             .arg(client(), C)
                             .arg(txtStockTake->text(), C)
                             .arg(signedOnUserId(), C);
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(text);
    }
    const Result_Protocol closed = Result_Protocol::of(rows);
    closed.show(true);
    // A refused or failed close keeps the count shown, to be put right.
    if (!closed.done(true))
        return;
    cmdClear();
    focusKeyBoxAfterSaveClear(this);
}

bool frmStockCountMgt::uncountedLinesAccepted()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stock_count_whse_location_get"))
                                     .arg(QStringLiteral("STOCK_COUNT_AISLE"), C)
                                     .arg(client(), C)
                                     .arg(txtStockTake->text().trimmed(), C)
                                     .arg(QString(), C));
    if (!rows)
        return false;
    qint64 lines = 0;
    qint64 uncounted = 0;
    for (int r = 0; r < rows->rowCount(); ++r) {
        lines += rows->value(r, u"lines").toLongLong();
        uncounted += rows->value(r, u"lines").toLongLong() - rows->value(r, u"counted").toLongLong();
    }
    if (uncounted == 0)
        return true;
    // "1 of the 4 lines ... has not been counted", "2 of the 4 lines ... have".
    const bool one = uncounted == 1;
    return askBox(QStringLiteral("%1 of the %2 of stock count %3 %4 not been counted. Posting leaves %5 "
                                 "stock as it stands (no variance is posted for %6). Post the counted lines?")
                      .arg(uncounted)
                      .arg(countText(lines, QStringLiteral("line")))
                      .arg(txtStockTake->text().trimmed(), one ? QStringLiteral("has") : QStringLiteral("have"),
                           one ? QStringLiteral("its") : QStringLiteral("their"), one ? QStringLiteral("it") : QStringLiteral("them")),
                  Msg::YesNo | Msg::DefaultButton2 | Msg::Question)
        == Msg::Yes;
}

// Reversing a posting changes stock as closing does: it asks the same
// authorisation and a question first.
void frmStockCountMgt::cmdUnPost_Click()
{
    if (txtStockTake->text().trimmed().isEmpty()) {
        refuseAt(txtStockTake, QStringLiteral("No Stock Count Reference selected"), QString(), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Reverse the posting of stock count ")) + txtStockTake->text().trimmed() + u'?', Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    if (!authorised(QStringLiteral("Reverse Stocktake Posting."), QStringLiteral("Stocktake Posting Reversal Aborted.")))
        return;
    std::optional<ResultSet> rows;
    {
        WaitCursor wait;
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_posting_reverse"))
                              .arg(signedOnUserId(), C)
                              .arg(client(), C)
                              .arg(txtStockTake->text(), C));
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    answer.show(true);
    // The count shown is no longer posted: its status and lines are read again.
    if (answer.done(true))
        Load_Cycle_Count_Detail();
}

void frmStockCountMgt::chkBlindCount_Click()
{
    if (txtStockTake->text().trimmed().isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("stocktake_blind_count_update"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(client(), C)
                                                                      .arg(txtStockTake->text(), C)
                                                                      .arg(blindFlag(), C)));
    // A flag the database did not take is not shown as set.
    if (!answer.done()) {
        const QSignalBlocker block(chkBlindCount);
        chkBlindCount->setChecked(!chkBlindCount->isChecked());
        answer.show();
    }
}

} // namespace wms

/*
 * Draws the next number from the database with one stored-procedure call per request and takes it
 * as text from the first row. One function writes the number into a control, the others return it.
 * Arguments go into the call by position, so their order has to match the procedure. Nothing is
 * kept between calls: asking twice runs the procedure twice.
 */
#include "pickers/Numbering.h"

#include "pickers/PickerControls.h"
#include "pickers/PickerErrors.h"

#include "core/ControlState.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlValue.h"

namespace wms {

namespace {

using TypeCode::C;

QString nextSeqCall(const QString &warehouse, const QString &sequenceCode, const QString &option)
{
    return Procedure_Call_Text(QStringLiteral("get_next_seq"))
        .arg(warehouse, C)
        .arg(sequenceCode, C)
        .arg(signedOnUserId(), C)
        .arg(option, C);
}

// A failed call and an answer without a row both come back as empty text. A function that has to
// tell them apart runs ExecuteSQL itself, as Get_Next_Sequence does.
QString firstText(const QString &sql, QStringView column)
{
    auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty())
        return {};
    return rows->text(0, column);
}

} // namespace

void Get_Next_Sequence(QWidget *target, const QString &warehouse, const QString &sequenceCode, const QString &option,
                       bool *ok)
{
    if (ok)
        *ok = true;
    const QString sql = nextSeqCall(warehouse, sequenceCode, option);
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Get_Next_Sequence", sql, true, {}});
        return;
    }
    // Tested before the target is touched, so that an answer without the column cannot replace the
    // text already shown.
    if (rows->isEmpty() || !rows->hasColumn(u"next_seq")) {
        reportFailure(ok, {"Get_Next_Sequence", sql, false, QStringLiteral("No number came back.")});
        return;
    }
    // A null target is noticed only here, after the procedure has run, so its number then goes
    // nowhere.
    if (target)
        setControlText(target, rows->text(0, u"next_seq"));
    letWindowsRepaint();
}

QString Get_Next_Document_Id(const QString &warehouse, const QString &sequenceCode, const QString &option)
{
    // The comparison is exact: the code in lower case or with a trailing blank takes the other
    // branch. The range procedure takes the user first and is not given the warehouse.
    const QString sql = sequenceCode == u"PARCEL_ID_GLS"
                            ? Procedure_Call_Text(QStringLiteral("range_document_id_get"))
                                  .arg(signedOnUserId(), C)
                                  .arg(QStringLiteral("Y"), C)
                                  .arg(QString(), C)
                                  .arg(sequenceCode, C)
                                  .arg(option, C)
                                  .text()
                            : nextSeqCall(warehouse, sequenceCode, option);
    return firstText(sql, u"next_seq");
}

QString Get_Next_Custom_Lot(const QString &warehouse, const QString &client, const QString &item,
                            const QString &receiptNo, bool *ok)
{
    if (ok)
        *ok = true;
    const QString sql = Procedure_Call_Text(QStringLiteral("next_custom_lot"))
                            .arg(signedOnUserId(), C)
                            .arg(warehouse, C)
                            .arg(client, C)
                            .arg(item, C)
                            .arg(receiptNo, C);
    auto rows = ExecuteSQL(sql);
    // Leaves *ok true: for a failed call the empty answer is the only sign, so a caller has to
    // test the text as well as the flag.
    if (!rows)
        return {};
    if (rows->isEmpty() || !rows->hasColumn(u"custom_lot")) {
        reportFailure(ok, {"Get_Next_Custom_Lot", sql, false, QStringLiteral("No custom lot came back.")});
        return {};
    }
    return rows->text(0, u"custom_lot");
}

QString Get_Next_Waybill_Id(const QString &carrier)
{
    return firstText(Procedure_Call_Text(QStringLiteral("waybil_id_next"))
                         .arg(signedOnUserId(), C)
                         .arg(QStringLiteral("Y"), C)
                         .arg(carrier, C)
                         .arg(QString(), C),
                     u"next_seq");
}

QString Fetch_Next_Pallet_No(const QString &client, const QString &customer)
{
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_next_pallet_no")).arg(client, C).arg(customer, C)));
    return answer.done() ? answer.text(u"Pallet") : QString();
}

} // namespace wms

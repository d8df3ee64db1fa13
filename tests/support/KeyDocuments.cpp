/*
 * Makes business documents in the working database by sending the screens' procedure calls with
 * fixed demo data, and hands back the number each document is found by. A name is looked up in a
 * table of maker functions; the makers send their changing calls through one checking helper, and
 * an empty string carries a failure up to the caller. One public entry remembers the numbers by
 * database and name for as long as the process runs, the other runs the maker on each call. The
 * makers use the working connection and the signed-on user, so both have to be in place first.
 */
#include "support/KeyDocuments.h"

#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QDate>
#include <QHash>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace wms::test {

namespace {

using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

// A changing call sent as its screen sends it; its answer when the database
// did it (a warning counts), nothing (and a test failure) when it refused.
std::optional<Result_Protocol> sent(const Procedure_Call_Text &call)
{
    // The text is built once, so the failure message below shows exactly what was sent.
    const QString text = call.text();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(text));
    if (answer.done(true))
        return answer;
    // ADD_FAILURE marks the running test as failed but does not leave the function, so each caller
    // has to look at the returned optional before it sends a step that depends on this one.
    ADD_FAILURE() << text.toStdString() << "\nanswered " << answer.SQLstatus << ": " << answer.sqlmsg.toStdString()
                  << ' ' << answer.sqlmsg2.toStdString();
    return std::nullopt;
}

// The next number of a sequence, as the screens' number boxes take it.
QString nextNumber(const QString &warehouse, const QString &sequence)
{
    // This call does not go through sent(): whether it worked is judged only by a number being
    // there in the first row.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_next_seq"))
                                     .arg(warehouse, C)
                                     .arg(sequence, C)
                                     .arg(signedOnUserId(), C)
                                     .arg(QString(), C));
    // A failed call, an answer without rows and a blank next_seq all end as the same empty string,
    // so a caller has a single case to test.
    const QString number = rows && !rows->isEmpty() ? rows->text(0, u"next_seq") : QString();
    if (number.isEmpty())
        ADD_FAILURE() << "no " << sequence.toStdString() << " number for " << warehouse.toStdString();
    return number;
}

// Despatch: ACME's picked order DEMO-CHAIN1 joins a load of its own and its
// delivery order is generated; the delivery order waits for packing.
QString deliveryOrderToPack()
{
    // One string serves as the order and as the load it joins: it is passed twice here and again
    // as the first value of generate_do, so the two calls have to keep using the same one.
    const QString order = QStringLiteral("DEMO-CHAIN1");
    if (!sent(Procedure_Call_Text(QStringLiteral("update_load_summary"))
                  .arg(QStringLiteral("ACME"), C)
                  .arg(order, C)
                  .arg(order, C)
                  .arg(QString(), C)
                  .arg(signedOnUserId(), C)))
        return {};
    // Sent only after the order has joined its load, because the delivery order is generated for
    // that load. Its number is known only from this answer.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("generate_do"))
                                 .arg(order, C)
                                 .arg(QVariant(), C)
                                 .arg(signedOnUserId(), C)
                                 .arg(QDate::currentDate(), DATE));
    return answer ? answer->text(u"delivery_order_no") : QString();
}

// Bank Receipts: a deposit voucher of VANTREL's DBS account for the debtor ACMEHOLD.
QString bankReceipt()
{
    // Values go by position. A value with nothing to say is still passed, as an empty text or a
    // null, so that those after it keep their places; this holds for the other makers too.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("acc_bank_master_update"))
                                 .arg(QStringLiteral("VANTREL"), C)
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("DBS"), C)
                                 .arg(QStringLiteral("001-234567-8"), C)
                                 .arg(QStringLiteral("DEPOSIT"), C)
                                 .arg(QStringLiteral("CHQ-KEY-1"), C)
                                 .arg(QDate::currentDate(), DATE)
                                 .arg(QVariant(), N)
                                 .arg(QStringLiteral("ACMEHOLD"), C)
                                 .arg(QStringLiteral("DBS"), C)
                                 .arg(QString(), C)
                                 .arg(signedOnUserId(), C)
                                 .arg(QStringLiteral("SGD"), C)
                                 .arg(QStringLiteral("250"), N)
                                 .arg(QString(), C));
    return answer ? answer->text(u"payment_ref") : QString();
}

// Truck Loading: CORAL's printed delivery order DOTL00001 on a new load of WH01.
QString truckLoad()
{
    // The number is drawn before the call, because the call is told which load to use and does not
    // hand one back here. Without a number nothing is sent.
    const QString load = nextNumber(QStringLiteral("WH01"), QStringLiteral("TRIP REFERENCE"));
    if (load.isEmpty())
        return {};
    // The answer counts only as a yes or no. The key is the number drawn above, and a refusal
    // turns it into an empty string.
    return sent(Procedure_Call_Text(QStringLiteral("truckload_do_select"))
                    .arg(load, C)
                    .arg(QStringLiteral("CORAL"), C)
                    .arg(QString(), C)
                    .arg(QStringLiteral("DOTL00001"), C)
                    .arg(QString(), C)
                    .arg(QString(), C)
                    .arg(QString(), C)
                    .arg(QString(), C)
                    .arg(QString(), C)
                    .arg(signedOnUserId(), C))
               ? load
               : QString();
}

// Packing and Despatch: 6 of line 1 of ACME's picked order DEMO-PACK1 packed
// into a carton of a new shipment packing.
QString shipmentPacking()
{
    // The call takes 37 values in a fixed order: 8 for the heading and the order line, 12 for
    // transport, 5 for the pallet, 7 for the carton and 5 for the item packed. The loop counts
    // below are part of that sum, so one turn fewer in the first loop would put the pallet in a
    // transport place.
    Procedure_Call_Text call(QStringLiteral("shipment_packing_update"));
    call.arg(QStringLiteral("ACME"), C)
        .arg(QString(), C)
        .arg(QStringLiteral("FAIRMART"), C)
        .arg(0, N)
        .arg(QDate::currentDate(), DATE)
        .arg(QStringLiteral("SO"), C)
        .arg(QStringLiteral("DEMO-PACK1"), C)
        .arg(1, N);
    // All twelve are null, but their types still differ: the fifth (transport == 4) goes as a date
    // and the others as text.
    for (int transport = 0; transport < 12; ++transport) // carrier ... container
        call.arg(QVariant(), transport == 4 ? DATE : C);
    call.arg(QStringLiteral("PKEY-PLT1"), C);
    // Four empty measures belong to the pallet named just before them.
    for (int measure = 0; measure < 4; ++measure)
        call.arg(QString(), C);
    call.arg(QStringLiteral("PKEY-CTN1"), C).arg(QStringLiteral("1"), C);
    // The carton has five measures where the pallet has four, so the two loops cannot share one
    // count.
    for (int measure = 0; measure < 5; ++measure)
        call.arg(QString(), C);
    // The 6 is the quantity packed; the null number in front of it only holds its place.
    call.arg(QStringLiteral("CEREAL-500"), C).arg(QVariant(), N).arg(6, N).arg(QString(), C).arg(signedOnUserId(), C);
    const auto answer = sent(call);
    return answer ? answer->text(u"shipment_no") : QString();
}

// Inter-Warehouse Transfer: an order of ACME from WH01 to WH02.
QString transferOrder()
{
    // Each warehouse is followed by the location used in it: WH01 with OUT01 on the sending side,
    // WH02 with IN21 on the receiving side. A change of warehouse needs a location that fits it.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                                 .arg(QStringLiteral("ACME"), C)
                                 .arg(QString(), C)
                                 .arg(QDate::currentDate(), DATE)
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("WH01"), C)
                                 .arg(QStringLiteral("OUT01"), C)
                                 .arg(QStringLiteral("WH02"), C)
                                 .arg(QStringLiteral("IN21"), C)
                                 .arg(QString(), C)
                                 .arg(signedOnUserId(), C));
    return answer ? answer->text(u"Order_No") : QString();
}

// Item Owner Transfer: an order giving ACME's stock of WH01 to BETA.
QString ownerTransfer()
{
    // The call names the two owners and the warehouse but no item and no quantity, so the order is
    // made without choosing any stock line.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("update_owner_trf_master"))
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("ITEM-OWNER TRF"), C)
                                 .arg(QDate::currentDate(), DATE)
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("ACME"), C)
                                 .arg(QStringLiteral("BETA"), C)
                                 .arg(QStringLiteral("WH01"), C)
                                 .arg(QString(), C)
                                 .arg(signedOnUserId(), C));
    return answer ? answer->text(u"owner_trf_ref") : QString();
}

// Kitting Order: one of ACME's tea gift sets at the kitting station K-01 of WH02.
QString kitOrder()
{
    // releasedKitOrder() and dekittingOrder() build on this order and name its owner, item,
    // warehouse, station and quantity again as literals. A change of TEA-GIFT, WH02, K-01 or the
    // quantity 1 here has to be carried over to them.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("update_kit_order"))
                                 .arg(signedOnUserId(), C)
                                 .arg(QStringLiteral("ACME"), C)
                                 .arg(QString(), C)
                                 .arg(QDate::currentDate(), DATE)
                                 .arg(QDate::currentDate(), DATE)
                                 .arg(QStringLiteral("TEA-GIFT"), C)
                                 .arg(QStringLiteral("WH02"), C)
                                 .arg(QStringLiteral("K-01"), C)
                                 .arg(QStringLiteral("EA"), C)
                                 .arg(1, N)
                                 .arg(QStringLiteral("A"), C)
                                 .arg(QString(), C)
                                 .arg(QString(), C));
    return answer ? answer->text(u"kit_order") : QString();
}

// A kit order of one tea gift set released: its components requirement made
// and a works order raised to bring the components to K-01, taken by the
// signed-on operator as the task screen assigns it. The kit order and the
// works order, or nothing.
std::optional<std::pair<QString, QString>> releasedKitOrder()
{
    const QString user = signedOnUserId();
    const QString order = kitOrder();
    // The order of the two tests matters: without a kit order number the requirement call is not
    // sent at all. The requirement has to exist before the release, which raises the works order
    // for those components.
    if (order.isEmpty()
        || !sent(Procedure_Call_Text(QStringLiteral("generate_kit_detail"))
                     .arg(QStringLiteral("ACME"), C)
                     .arg(order, C)
                     .arg(user, C)))
        return std::nullopt;
    // The warehouse and station repeat those given in kitOrder(), so the components are called to
    // the place where the set is to be made.
    const auto released = sent(Procedure_Call_Text(QStringLiteral("kit_order_process"))
                                   .arg(user, C)
                                   .arg(QStringLiteral("ACME"), C)
                                   .arg(order, C)
                                   .arg(QStringLiteral("WH02"), C)
                                   .arg(QStringLiteral("K-01"), C));
    if (!released)
        return std::nullopt;
    // The release is the only step that tells the works order's number, so its answer is kept
    // while those of the steps around it are only tested.
    const QString worksOrder = released->text(u"works_order");
    // The signed-on user is passed twice, being both the operator who takes the works order and
    // the user who assigns it.
    if (!sent(Procedure_Call_Text(QStringLiteral("assign_wo_manual"))
                  .arg(worksOrder, C)
                  .arg(user, C)
                  .arg(QStringLiteral("CHECK"), C)
                  .arg(user, C)))
        return std::nullopt;
    // Both numbers go back because dekittingOrder() confirms the works order and then posts the
    // set against the kit order; assignedWorksOrder() needs only the second.
    return std::make_pair(order, worksOrder);
}

// Warehouse Tasks: a new works order (a kit order's components to bring to
// their station) assigned to the signed-on operator.
QString assignedWorksOrder()
{
    // Each call makes and releases a whole kit order of its own, since the works order comes out
    // of that release. A refusal at any step there arrives here as nothing and leaves as an empty
    // string.
    const auto released = releasedKitOrder();
    return released ? released->second : QString();
}

// Dekitting: a tea gift set is kitted (its kit order's works order
// confirmed, the set posted on a pallet) and then broken into its
// components again, which numbers a dekitting order.
QString dekittingOrder()
{
    const QString user = signedOnUserId();
    const auto released = releasedKitOrder();
    if (!released)
        return {};
    // The two names refer to the pair held inside released, which therefore has to live until the
    // last call below.
    const auto &[order, worksOrder] = *released;
    // The steps follow the work: the components' works order is confirmed, then the set is posted
    // on its pallet, then it is processed. The || chain stops at the first refusal, so the later
    // calls are not sent and the test shows the step that failed, not its consequences.
    if (!sent(Procedure_Call_Text(QStringLiteral("confirm_works_order"))
                  .arg(worksOrder, C)
                  .arg(user, C)
                  .arg(QStringLiteral("Y"), C))
        || !sent(Procedure_Call_Text(QStringLiteral("kit_order_set_update"))
                     .arg(user, C)
                     .arg(QStringLiteral("ACME"), C)
                     .arg(order, C)
                     .arg(QVariant(), N)
                     .arg(QStringLiteral("V-KEY-1"), C)
                     .arg(QDate::currentDate(), DATE)
                     .arg(QStringLiteral("A000078001"), C)
                     .arg(QStringLiteral("K-02"), C)
                     .arg(QStringLiteral("EA"), C)
                     .arg(1, N)
                     .arg(QStringLiteral("A"), C)
                     .arg(QVariant(), DATE)
                     .arg(QVariant(), DATE)
                     .arg(QString(), C)
                     .arg(QString(), C)
                     .arg(QString(), C))
        || !sent(Procedure_Call_Text(QStringLiteral("kit_order_set_process"))
                     .arg(user, C)
                     .arg(QStringLiteral("ACME"), C)
                     .arg(order, C)
                     .arg(1, N)))
        return {};
    // This call names the item and a quantity of 1, not the kit order made above. The earlier
    // steps are there to put a finished set in stock for it to break up, and the number returned
    // is that of the dekitting order, not of the kit order.
    const auto dekitted = sent(Procedure_Call_Text(QStringLiteral("dekit_insitu_process"))
                                   .arg(QStringLiteral("ACME"), C)
                                   .arg(QString(), C)
                                   .arg(QDate::currentDate(), DATE)
                                   .arg(QStringLiteral("TEA-GIFT"), C)
                                   .arg(1, N)
                                   .arg(user, C));
    return dekitted ? dekitted->text(u"Order_No") : QString();
}

// Payables: a payable of VANTREL to the creditor LIFTCO.
QString payable()
{
    // The call takes 21 values: 7 up to the creditor's name, 3 address lines, the country, 4 for
    // post code and contact, and 6 for terms, user and currency. The loops stand for empty values
    // that still have to be counted.
    Procedure_Call_Text call(QStringLiteral("acc_ap_master_update"));
    call.arg(QStringLiteral("VANTREL"), C)
        .arg(QString(), C)
        .arg(QStringLiteral("INV-KEY-1"), C)
        .arg(QStringLiteral("AP TYPE"), C)
        .arg(QDate::currentDate(), DATE)
        .arg(QStringLiteral("LIFTCO"), C)
        .arg(QStringLiteral("Liftco Forklift Hire"), C);
    // The empty address values are split over two loops because the country, SG, stands between
    // the town and the post code.
    for (int address = 0; address < 3; ++address) // street, building, town
        call.arg(QString(), C);
    call.arg(QStringLiteral("SG"), C);
    for (int contact = 0; contact < 4; ++contact) // post code, phone, fax, contact
        call.arg(QString(), C);
    call.arg(QStringLiteral("30D"), C)
        .arg(QString(), C)
        .arg(signedOnUserId(), C)
        .arg(QString(), C)
        .arg(QString(), C)
        .arg(QStringLiteral("SGD"), C);
    const auto answer = sent(call);
    return answer ? answer->text(u"ap_reference") : QString();
}

// Billable Services: a handling line of ACME, which opens a billing reference.
QString billingReference()
{
    // The billing reference is not chosen here: its place goes in empty, and the number the line
    // was booked under is read from the answer.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("acc_billable_activity_update"))
                                 .arg(QStringLiteral("ACME"), C)
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("KEY-1"), C)
                                 .arg(QVariant(), N)
                                 .arg(QStringLiteral("HANDLING"), C)
                                 .arg(QStringLiteral("HANDLING-IN"), C)
                                 .arg(QStringLiteral("Cartons"), C)
                                 .arg(QStringLiteral("CTN"), C)
                                 .arg(2, N)
                                 .arg(QStringLiteral("SGD"), C)
                                 .arg(3, N)
                                 .arg(QString(), C)
                                 .arg(QString(), C)
                                 .arg(QVariant(), N)
                                 .arg(QStringLiteral("WAITING"), C)
                                 .arg(signedOnUserId(), C)
                                 .arg(QString(), C)
                                 .arg(QString(), C));
    return answer ? answer->text(u"bill_ref") : QString();
}

// Job Costing: a forklift cost line on ACME's inbound job, its receipt RC00000001.
QString jobCost()
{
    // The receipt exists beforehand and the call adds a cost line to it, so the key is this
    // constant and a repeated call returns the same one.
    const QString receipt = QStringLiteral("RC00000001");
    // The amounts belong together: 2 hours at 45 make the 90 sent after them. Whoever changes the
    // hours or the rate has to change the total as well, as nothing here works it out.
    return sent(Procedure_Call_Text(QStringLiteral("job_cost_detail_update"))
                    .arg(QStringLiteral("ACME"), C)
                    .arg(QStringLiteral("INBOUND"), C)
                    .arg(receipt, C)
                    .arg(QVariant(), N)
                    .arg(QDate::currentDate(), DATE)
                    .arg(QStringLiteral("FORKLIFT"), C)
                    .arg(QStringLiteral("LIFTCO"), C)
                    .arg(QStringLiteral("HR"), C)
                    .arg(2, N)
                    .arg(45, N)
                    .arg(90, N)
                    .arg(QVariant(), N)
                    .arg(QVariant(), N)
                    .arg(QString(), C)
                    .arg(QVariant(), DATE)
                    .arg(signedOnUserId(), C))
               ? receipt
               : QString();
}

// Product Serial Numbers: a serial of ACME's sales order SO-5001.
QString salesOrderSerial()
{
    // The key is the sales order, not the serial that is added to it. Both texts are constants, so
    // a second call sends the same serial again and, when accepted, returns the same order number.
    const QString order = QStringLiteral("SO-5001");
    return sent(Procedure_Call_Text(QStringLiteral("update_serial_no"))
                    .arg(QStringLiteral("ACME"), C)
                    .arg(QStringLiteral("CEREAL-500"), C)
                    .arg(QStringLiteral("SN-KEY-1"), C)
                    .arg(order, C)
                    .arg(QString(), C)
                    .arg(QVariant(), DATE)
                    .arg(QString(), C)
                    .arg(QString(), C)
                    .arg(signedOnUserId(), C))
               ? order
               : QString();
}

// Sales Order Merge: ACME's shipment plan PLAN-0001 chosen for a new merged order.
QString mergeOrder()
{
    // The merged order's place goes in empty to ask for a new one, and the closing "Y" marks the
    // plan as chosen.
    const auto answer = sent(Procedure_Call_Text(QStringLiteral("merge_order_select_update"))
                                 .arg(signedOnUserId(), C)
                                 .arg(QStringLiteral("ACME"), C)
                                 .arg(QString(), C)
                                 .arg(QStringLiteral("FAIRMART"), C)
                                 .arg(QStringLiteral("PLAN-0001"), C)
                                 .arg(QStringLiteral("Y"), C));
    return answer ? answer->text(u"merge_order") : QString();
}

// Passenger Charter: a chartered trip of ACME on the launch VSL02.
QString charterTrip()
{
    // Here the name is given with "exec " in front, unlike in the other makers. Code that compares
    // call texts by procedure has to allow for both forms, as CallRecorder::callsTo() does by
    // dropping the word.
    Procedure_Call_Text call(QStringLiteral("exec trip_master_update"));
    call.arg(signedOnUserId(), C)
        .arg(QString(), C)
        .arg(QDate::currentDate(), DATE)
        .arg(QStringLiteral("09:00"), C)
        .arg(QStringLiteral("MARINA"), C)
        .arg(QStringLiteral("ISLAND"), C)
        .arg(QStringLiteral("VSL02"), C)
        .arg(1, N)
        .arg(QString(), C)
        .arg(QStringLiteral("CHARTERED"), C)
        .arg(QStringLiteral("DRV01"), C)
        .arg(QStringLiteral("ACME"), C)
        .arg(QStringLiteral("Adam Ng"), C)
        .arg(QString(), C)
        .arg(QVariant(), DATE)
        .arg(QString(), C)
        .arg(QString(), C)
        .arg(QString(), C);
    const auto answer = sent(call);
    return answer ? answer->text(u"trip_no") : QString();
}

// One row of the lookup table: the name a test asks by and the function that makes the document.
// The function takes nothing and returns the document's key, or an empty string when a step
// failed.
struct Maker
{
    // Points to a string literal, which lives as long as the program, so the table does not own
    // it.
    const char *name;
    QString (*make)();
};

// The one way to the makers from outside the unnamed namespace: a new maker can be asked for only
// once it has a row here. nextNumber() and releasedKitOrder() have none because they are steps of
// other makers and return no document key of their own.
const std::vector<Maker> &makers()
{
    // Built at the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const std::vector<Maker> table = {
        {"deliveryOrderToPack", deliveryOrderToPack},
        {"bankReceipt", bankReceipt},
        {"assignedWorksOrder", assignedWorksOrder},
        {"truckLoad", truckLoad},
        {"shipmentPacking", shipmentPacking},
        {"transferOrder", transferOrder},
        {"ownerTransfer", ownerTransfer},
        {"kitOrder", kitOrder},
        {"dekittingOrder", dekittingOrder},
        {"payable", payable},
        {"billingReference", billingReference},
        {"jobCost", jobCost},
        {"salesOrderSerial", salesOrderSerial},
        {"mergeOrder", mergeOrder},
        {"charterTrip", charterTrip},
    };
    return table;
}

} // namespace

// Gives the key of a named document, making it at the first request for this database and name and
// answering from memory afterwards. Tests that share a document this way also share whatever an
// earlier test did to it; fresh() is for those that change it.
QString KeyDocuments::key(const QString &database, const QString &name)
{
    // Entries are never dropped, so a key holds only while the database of that name keeps its
    // documents. No lock guards the hash, so calls have to come from one thread.
    static QHash<QString, QString> made;
    // With "demo" and "kitOrder" the id is "demo/kitOrder". The database name serves only to tell
    // the entries apart: the maker writes through the working connection whatever is passed, so
    // the caller has to give the name of the database that is connected.
    const QString id = database + u'/' + name;
    if (const auto it = made.constFind(id); it != made.constEnd())
        return *it;
    // The comparison is exact, including case: "kitorder" finds no row and ends in the failure
    // below the loop.
    for (const Maker &maker : makers())
        if (name == QLatin1String(maker.name)) {
            const QString key = maker.make();
            // A refused call has already been reported by sent(), and this adds which document was
            // wanted. When a call is accepted but answers a blank number, this is the only failure
            // reported. The empty key is not stored, so the next request runs the maker again.
            if (key.isEmpty())
                ADD_FAILURE() << "the document " << maker.name << " was not made";
            else
                made.insert(id, key);
            return key;
        }
    // Reached only when no row matched; a maker that failed has already returned from the loop.
    ADD_FAILURE() << "no document is named " << name.toStdString();
    return {};
}

// Runs the maker on every call, for a test that uses its document up. It neither reads nor fills
// the memory of key(), so a later key() of the same name does not return this document's number
// from there.
QString KeyDocuments::fresh(const QString &name)
{
    for (const Maker &maker : makers())
        if (name == QLatin1String(maker.name)) {
            // A new run does not always mean a new key: jobCost and salesOrderSerial return a
            // fixed number and add to that document, while truckLoad draws a new number each time.
            const QString key = maker.make();
            if (key.isEmpty())
                ADD_FAILURE() << "the document " << maker.name << " was not made";
            return key;
        }
    ADD_FAILURE() << "no document is named " << name.toStdString();
    return {};
}

} // namespace wms::test

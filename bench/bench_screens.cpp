// Business screens at warehouse scale, on the bench data set (scripts/bench
// makes it: docs/performance.md, "Bench data set"), at each scale of
// WMS_BENCH_SCALES:
// - each screen opened on its largest document through its own load routine,
//   every cell of its grids read as shown, against the plain selects of the
//   same rows read by libpq (every value turned into the text the screen
//   shows) as the database's owner: goal 3x; the sales order is opened as a
//   clerk opens it (typed key and Tab, or typed key and Find), the calls of
//   each open counted, none sent twice;
// - the list procedures those screens call, by libpq on the working
//   connection, against their set-based queries by the owner, both reading
//   every value as shown: goal 1.3x;
// - the warehouse dashboards' views of warehouse BW01 (the utilisation
//   dashboard's four views, the status map of a level and one location's
//   status, the location matrix of a level, the real-time monitor's stage
//   counts and its new and due orders),
//   one call a view on the working connection, against plain queries of the
//   same figures by the owner: goal 3x;
// - the lists over all the user's clients (the client list and lookup, a
//   pallet's stock without a client) among 300 more clients, against the
//   plain selects of the same rows: goal 3x.
// The two sides run alternately (BenchCompare.h). A number as the argument
// multiplies the rounds.
#include "BenchCompare.h"
#include "BenchDatabase.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/frmReceipt.h"
#include "inventory/frmStockCount.h"
#include "outbound/frmDeliveryOrder.h"
#include "outbound/frmPackCtnItem.h"
#include "outbound/frmSOEntry.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

#include <memory>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using namespace wms;
using wms::bench::compare;
using wms::bench::fail;
using wms::bench::fetchAsShown;

// Every cell of a grid read as it shows it; answers its rows (without the header row).
int readGrid(FlexGrid *grid)
{
    long long sum = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            sum += grid->TextMatrix(r, c).size();
    wms::bench::g_sink = wms::bench::g_sink + sum;
    return grid->Rows() - 1;
}

void expectRows(const char *what, int rows, int atLeast)
{
    if (rows < atLeast) {
        std::fprintf(stderr, "%s: %d rows, %d expected\n", what, rows, atLeast);
        fail("a screen showed too few rows");
    }
}

struct Scale
{
    int scale;
    std::unique_ptr<test::TestDatabase> db;
    std::unique_ptr<SqlDatabase> work;
    PGconn *owner = nullptr;
    int rounds;

    std::string name(const char *what) const { return std::string(what) + " (" + std::to_string(scale) + "x)"; }

    // The owner's reads of several statements, every value as shown.
    void ownerReads(std::initializer_list<const char *> statements) const
    {
        for (const char *sql : statements)
            fetchAsShown(owner, sql);
    }
    // A list procedure by libpq on the working connection.
    void workingRead(const QByteArray &sql) const { fetchAsShown(work->nativeConnection(), sql); }
};

// A screen's control by its object name (screens keep their controls private).
template <typename T>
T *named(const QObject &form, const char *name)
{
    T *control = form.findChild<T *>(QString::fromLatin1(name));
    if (!control)
        fail(name);
    return control;
}

// The calls one open sent (WMS_BENCH_SHOW_CALLS=1 prints them): none may go
// twice; the count of an open is the same every round from the second on (the first open of a screen may read
// what the program then keeps, such as a client's settings; those reads are
// named once).
struct OpenCalls
{
    qsizetype perOpen = -1;
    int opens = 0;
    QStringList first;
};

void checkOpenCalls(const char *what, const wms::bench::CountingDatabase &counting, OpenCalls &seen)
{
    if (const QString twice = counting.repeatedCall(); !twice.isEmpty()) {
        std::fprintf(stderr, "%s: sent twice: %s\n", what, qPrintable(twice));
        fail("an open sent a call twice");
    }
    ++seen.opens;
    if (seen.opens == 1) {
        seen.first = counting.calls;
        return;
    }
    if (seen.opens == 2) {
        if (qEnvironmentVariableIsSet("WMS_BENCH_SHOW_CALLS")) // the calls of one open, in order
            for (const QString &call : counting.calls)
                std::fprintf(stderr, "%s: %s\n", what, qPrintable(call));
        for (const QString &call : seen.first)
            if (!counting.calls.contains(call))
                std::fprintf(stderr, "%s: read by the first open only: %s\n", what, qPrintable(call));
    } else if (seen.perOpen != counting.calls.size()) {
        std::fprintf(stderr, "%s: %lld calls, %lld the round before\n", what, static_cast<long long>(counting.calls.size()),
                     static_cast<long long>(seen.perOpen));
        fail("an open sent a different number of calls");
    }
    seen.perOpen = counting.calls.size();
}

// The calls of every open of one screen on the working connection, checked
// as checkOpenCalls does; the count per open is printed at the end.
class CountedOpens
{
public:
    CountedOpens(Scale &s, const char *what)
        : m_scale(s), m_what(what), m_counting(*s.work)
    {
        installWorkingDatabase(&m_counting);
    }
    ~CountedOpens()
    {
        if (m_seen.opens > 0) // (none when WMS_BENCH_ONLY left the measure out)
            std::fprintf(stderr, "%s (%dx): %lld calls per open\n", m_what, m_scale.scale,
                         static_cast<long long>(m_seen.perOpen));
        installWorkingDatabase(m_scale.work.get());
    }
    void begin() { m_counting.calls.clear(); }
    void end() { checkOpenCalls(m_what, m_counting, m_seen); }

private:
    Scale &m_scale;
    const char *m_what;
    wms::bench::CountingDatabase m_counting;
    OpenCalls m_seen;
};

// Tab pressed on a control, as the keyboard sends it.
void pressTab(QWidget *control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

// Sales order entry on BNSO-BIG (2,000 lines), opened as a clerk opens it on
// a cleared screen: the number typed into the key and Tab, or typed and the
// toolbar's Find and then Tab on to the next box. The clearing before each
// open is the clerk's own step (the toolbar's New) and is not timed. The calls
// of each open are counted (none sent twice).
void salesOrder(Scale &s)
{
    frmSOEntry form;
    form.Load();
    form.show();
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    named<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.cboClient_LostFocus();
    auto *order = named<LookupCombo>(form, "cboOrder");
    const struct
    {
        const char *way;
        bool find;
    } ways[] = {{"typed key and Tab", false}, {"typed key, Find and Tab", true}};
    for (const auto &w : ways) {
        const std::string what = std::string("sales order of 2,000 lines, ") + w.way;
        CountedOpens calls(s, what.c_str());
        compare(s.name((what + ": screen vs plain selects").c_str()), s.rounds, 3.0,
                [&] {
                    calls.begin();
                    order->setEditText(QStringLiteral("BNSO-BIG"));
                    if (w.find)
                        form.cmdGet();
                    pressTab(order);
                    expectRows("sales order lines", readGrid(named<FlexGrid>(form, "grdSales")), 2000);
                    calls.end();
                },
                [&] {
                    s.ownerReads({"select * from sales_order_master where client = 'ACME' and order_no = 'BNSO-BIG'",
                                  "select l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.whole_uom, "
                                  "l.whole_qty, l.qty_ordered, l.qty_allocated, l.qty_backorder, l.qty_picked, l.status, "
                                  "l.grade, l.lot_no, l.batch_no, l.expiry_date, l.item_size, l.item_color, l.item_class, "
                                  "l.pallet_no, l.location, l.currency, l.unit_price, l.receipt_date, l.production_date, "
                                  "l.supplier, l.custom_lot, l.ppq_packing, l.ppq_qty, l.user_defined, l.udf1, l.udf2, "
                                  "l.udf3, l.udf4, l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, "
                                  "l.origin_country, l.serial_no from sales_order_line l "
                                  "left join product_master p on p.client = l.client and p.item_no = l.item_no "
                                  "where l.client = 'ACME' and l.order_no = 'BNSO-BIG' order by l.line_no"});
                },
                [&] { // the cleared screen the clerk types into (the toolbar's New), untimed
                    form.Clear_SO_Header();
                    form.Enable_Order_Keys(true);
                    order->setFocus();
                });
    }
}

// Receipt entry on BNRC-BIG (2,000 lines): the receipt got (header and lines).
void receipt(Scale &s)
{
    frmReceipt form;
    form.Load();
    named<QComboBox>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
    form.headerPage()->cboClient_LostFocus();
    CountedOpens calls(s, "receipt of 2,000 lines");
    compare(s.name("receipt of 2,000 lines: screen vs plain selects"), s.rounds, 3.0,
            [&] {
                calls.begin();
                named<QComboBox>(form, "cboReceiptNo")->setCurrentText(QStringLiteral("BNRC-BIG"));
                form.cmdGet();
                expectRows("receipt lines", readGrid(named<FlexGrid>(form, "Grid")), 2000);
                calls.end();
            },
            [&] {
                s.ownerReads({"select * from receipt_master where client = 'ACME' and receipt_no = 'BNRC-BIG'",
                              "select d.line_no, left(d.pallet_no, -1), d.item_no, p.description, d.input_uom, "
                              "d.input_qty, d.grade, d.lot_no, d.batch_no, to_char(d.expiry_date, 'DD/MM/YYYY'), "
                              "d.location, d.status, d.client_po_no from receipt_detail d "
                              "left join product_master p on p.client = d.client and p.item_no = d.item_no "
                              "where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' order by d.line_no"});
            });
}

// Stock count on BNST-BIG (500 lines per scale unit): the client chosen opens
// its waiting count, its aisles and the first aisle's locations.
void stockCount(Scale &s)
{
    frmStockCount form;
    form.Load();
    CountedOpens calls(s, "stock count");
    compare(s.name("stock count: screen vs plain selects"), s.rounds, 3.0,
            [&] {
                calls.begin();
                named<QComboBox>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
                form.cboClient_LostFocus();
                if (named<QComboBox>(form, "cboStockTake")->currentText() != u"BNST-BIG")
                    fail("the stock count screen did not open BNST-BIG");
                expectRows("count aisles", readGrid(named<FlexGrid>(form, "grdAisle")), 1);
                expectRows("count locations", readGrid(named<FlexGrid>(form, "grdLocation")), 1);
                calls.end();
            },
            [&] {
                // the combos the screen fills: the client's waiting counts, its
                // warehouses and its customers; then the count's aisles and the
                // first aisle's locations
                s.ownerReads({"select m.stocktake_ref, m.count_type, m.warehouse from stocktake_master m "
                              "where m.client = 'ACME' and m.status = 'WAITING' order by m.created_at, m.stocktake_ref",
                              "select w.warehouse, w.description, cw.default_flag from client_warehouse cw "
                              "join warehouse w on w.warehouse = cw.warehouse "
                              "where cw.client = 'ACME' and w.status = 'ACTIVE' order by cw.default_flag <> 'Y', "
                              "w.warehouse",
                              "select c.customer, c.customer_name, c.customer_group, c.customer_name from "
                              "customer_master c "
                              "where c.client = 'ACME' order by 1, 3",
                              "select coalesce(l.aisle, ''), count(*), count(l.count_qty) from stock_count_line l "
                              "where l.stocktake_ref = 'BNST-BIG' and l.warehouse = 'BW01' group by 1 order by 1",
                              "select l.location, count(*), count(l.count_qty) from stock_count_line l "
                              "where l.stocktake_ref = 'BNST-BIG' and l.warehouse = 'BW01' and l.aisle = 'A0001' "
                              "group by 1 order by 1"});
            });
}

// Despatch (delivery order) on the load BNLOAD: the client chosen (its picked
// orders, listed where its goods are), BW01 chosen and got only when that is
// another warehouse, and the load's pallet items.
void deliveryLoad(Scale &s)
{
    frmDeliveryOrder form;
    form.Load();
    named<QLabel>(form, "lblSession")->setText(QStringLiteral("BNLOAD"));
    int pallet = -1, list = -1;
    for (int t = 0; t < named<QTabBar>(form, "tabPage")->count(); ++t) {
        if (named<QTabBar>(form, "tabPage")->tabData(t).toString() == u"PALLET")
            pallet = t;
        if (named<QTabBar>(form, "tabPage")->tabData(t).toString() == u"SOLIST")
            list = t;
    }
    if (pallet < 0 || list < 0)
        fail("the despatch screen has no pallet or order page");
    CountedOpens calls(s, "delivery load");
    compare(s.name("delivery load: screen vs plain selects"), s.rounds, 3.0,
            [&] {
                calls.begin();
                named<QTabBar>(form, "tabPage")->setCurrentIndex(list);
                named<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
                form.cboClient_LostFocus();
                // Choosing the client lists its picked orders where its goods are;
                // where that is not the load's warehouse, the user chooses BW01 and Finds.
                if (auto *warehouse = named<LookupCombo>(form, "cboWarehouse"); warehouse->currentText() != u"BW01") {
                    Set_Combo_Text(warehouse, QStringLiteral("BW01"));
                    form.cmdGet();
                }
                expectRows("picked orders", readGrid(named<FlexGrid>(form, "grdSO")), 5 * s.scale);
                named<QTabBar>(form, "tabPage")->setCurrentIndex(pallet); // the page switch gets the load's pallet items
                expectRows("load pallet items", readGrid(named<FlexGrid>(form, "grdPallet")), 50 * s.scale);
                calls.end();
            },
            [&] {
                s.ownerReads({"select '', h.warehouse, h.order_no, h.customer, h.customer_name, h.delivery_date, "
                              "h.status, coalesce(h.custom_type, 'N'), h.custom_permit_no, h.reference_no, h.route, "
                              "h.carrier, h.order_type, d.load_key from sales_order_master h "
                              "left join despatch_load d on d.client = h.client and d.order_no = h.order_no "
                              "and d.delivery_order_no is null "
                              "where h.client = 'ACME' and h.warehouse = 'BW01' and h.status = 'PICKED'",
                              "select coalesce(m.marked, 'N'), d.client, d.order_no, p.description, s.item_no, "
                              "left(s.pallet_no, -1), '0', d.customer, s.qty, s.location, s.lot_no, s.expiry_date, "
                              "s.stock_id from despatch_load d "
                              "join (select distinct t.client, t.doc_no, t.to_pallet from works_order_task t "
                              "where t.movement = 'P' and t.status = 'DONE') t on t.client = d.client "
                              "and t.doc_no = d.order_no "
                              "join stock s on s.pallet_no = t.to_pallet and s.stock_status = 'PICKED' and s.qty > 0 "
                              "left join product_master p on p.client = s.client and p.item_no = s.item_no "
                              "left join despatch_load_pallet m on m.load_key = d.load_key and m.client = d.client "
                              "and m.order_no = d.order_no and m.pallet_no = s.pallet_no "
                              "where d.load_key = 'BNLOAD' and d.client = 'ACME' "
                              "order by d.order_no, s.pallet_no, s.item_no, s.stock_id"});
            });
}

// Carton item packing on BNSH-BIG (an order of 2,000 picked lines, half
// packed in 40 cartons): the packing chosen (header, orders, items left to pack, cartons).
// The screen lists every open order of the customer that picked something
// (grdSO: 54 orders at 10x, 504 at 100x); the reference reads those rows too,
// and what is left to pack as grdOrderItem shows it (the picked records'
// attributes, the items' loose units).
void cartonPacking(Scale &s)
{
    frmPackCtnItem form;
    form.Load();
    CountedOpens calls(s, "packing of 2,000 lines");
    compare(s.name("packing of 2,000 lines: screen vs plain selects"), s.rounds, 3.0,
            [&] {
                calls.begin();
                named<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
                named<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("BNSH-BIG"));
                form.cboShipmentNo_LostFocus();
                expectRows("packing order list", readGrid(named<FlexGrid>(form, "grdSO")), 5 * s.scale);
                expectRows("items to pack", readGrid(named<FlexGrid>(form, "grdOrderItem")), 450);
                readGrid(named<FlexGrid>(form, "grdCarton"));
                calls.end();
            },
            [&] {
                s.ownerReads({"select h.*, c.pallet_no, c.carton_no from shipment_packing h "
                              "left join shipment_packing_carton c on c.client = h.client "
                              "and c.shipment_no = h.shipment_no "
                              "where h.client = 'ACME' and h.shipment_no = 'BNSH-BIG' order by c.seq_no",
                              "select o.order_no, o.customer from shipment_packing_order o "
                              "where o.client = 'ACME' and o.shipment_no = 'BNSH-BIG'",
                              // the order list the screen shows: the customer's open orders that
                              // picked something, with what they picked and what is packed of them
                              "select h.order_no, o.delivery_order_no, o.shipment_no, h.customer, h.status, "
                              "h.delivery_date, p.qty, coalesce(k.qty, 0), h.reference_no from sales_order_master h "
                              "join (select l.order_no, sum(l.qty_picked) qty from sales_order_line l "
                              "where l.client = 'ACME' and l.qty_picked > 0 and l.status <> 'CANCELLED' group by 1) p "
                              "on p.order_no = h.order_no "
                              "left join shipment_packing_order o on o.client = h.client and o.order_no = h.order_no "
                              "left join (select s.order_no, sum(s.qty) qty from shipment_packing_line s "
                              "where s.client = 'ACME' group by 1) k on k.order_no = h.order_no "
                              "where h.client = 'ACME' and h.customer = 'FAIRMART' "
                              "and h.status not in ('CLOSED', 'CANCELLED') order by h.order_no",
                              // what is left to pack as the grid shows it: per item, size, colour and
                              // class, the picked records' attributes where all agree, the item's
                              // loose unit and description, picked and packed
                              "with o as (select o.client, o.order_no from shipment_packing_order o where o.client = "
                              "'ACME' and o.shipment_no = 'BNSH-BIG'), "
                              "x as ( "
                              "select l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no, "
                              "s.lot_no, s.custom_lot, "
                              "s.expiry_date, s.production_date, s.supplier, a.qty_picked as picked, 0::numeric as "
                              "packed "
                              "from o join sales_order_allocation a on a.client = o.client and a.order_no = o.order_no "
                              "join sales_order_line l on l.client = a.client and l.order_no = a.order_no and "
                              "l.line_no = a.line_no "
                              "join stock s on s.stock_id = a.stock_id "
                              "where a.qty_picked > 0 and l.status <> 'CANCELLED' "
                              "union all "
                              "select k.item_no, k.item_size, k.item_color, k.item_class, null, null, null, null, "
                              "null, null, null, 0, k.qty "
                              "from o join shipment_packing_line k on k.client = o.client and k.order_no = "
                              "o.order_no), "
                              "g as ( "
                              "select x.item_no, x.item_size, x.item_color, x.item_class, "
                              "case when count(x.grade) = count(*) and min(x.grade) = max(x.grade) then min(x.grade) "
                              "end as grade, "
                              "case when count(x.batch_no) = count(*) and min(x.batch_no) = max(x.batch_no) then "
                              "min(x.batch_no) end as batch, "
                              "case when count(x.lot_no) = count(*) and min(x.lot_no) = max(x.lot_no) then "
                              "min(x.lot_no) end as lot, "
                              "case when count(x.custom_lot) = count(*) and min(x.custom_lot) = max(x.custom_lot) "
                              "then min(x.custom_lot) end as custom_lot, "
                              "case when count(x.expiry_date) = count(*) and min(x.expiry_date) = max(x.expiry_date) "
                              "then min(x.expiry_date) end as expiry, "
                              "case when count(x.production_date) = count(*) and min(x.production_date) = "
                              "max(x.production_date) then min(x.production_date) end as prod, "
                              "case when count(x.supplier) = count(*) and min(x.supplier) = max(x.supplier) then "
                              "min(x.supplier) end as supplier, "
                              "sum(x.picked) as picked, sum(x.packed) as packed "
                              "from x group by x.item_no, x.item_size, x.item_color, x.item_class) "
                              "select g.item_no, u.uom, g.picked - g.packed, g.grade, g.item_size, g.item_color, "
                              "g.item_class, g.batch, g.lot, "
                              "g.custom_lot, g.expiry, g.prod, g.supplier, p.description, g.picked, g.packed "
                              "from g "
                              "left join product_master p on p.client = 'ACME' and p.item_no = g.item_no "
                              "left join lateral (select u.uom from product_uom u where u.client = 'ACME' and "
                              "u.item_no = g.item_no "
                              "and u.packing = u.uom order by u.seq_no desc nulls last limit 1) u on true "
                              "order by g.item_no, g.item_size nulls first, g.item_color nulls first, g.item_class "
                              "nulls first",
                              "select * from shipment_packing_line l where l.client = 'ACME' "
                              "and l.shipment_no = 'BNSH-BIG' and l.carton_no = 'BNCT040' order by l.line_no"});
            });
}

// The list procedures of those screens against their set-based queries.
void lists(Scale &s)
{
    struct List
    {
        const char *name, *call, *setBased;
    } lists[] = {
        {"get_sales_details (2,000 lines)",
         "select * from get_sales_details('ACME', 'FAIRMART', 'BNSO-BIG', null, 'SOENT01')",
         "select l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.whole_uom, l.whole_qty, "
         "l.qty_ordered, l.qty_allocated, l.qty_backorder, l.qty_picked, l.status, l.grade, l.lot_no, l.batch_no, "
         "l.expiry_date, l.item_size, l.item_color, l.item_class, l.pallet_no, l.location, l.currency, l.unit_price, "
         "l.receipt_date, l.production_date, l.supplier, l.custom_lot, l.ppq_packing, l.ppq_qty, l.user_defined, "
         "l.udf1, l.udf2, l.udf3, l.udf4, l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, "
         "l.origin_country, l.serial_no from sales_order_line l "
         "join sales_order_master h on h.client = l.client and h.order_no = l.order_no "
         "left join product_master p on p.client = l.client and p.item_no = l.item_no "
         "where l.client = 'ACME' and l.order_no = 'BNSO-BIG' and h.customer = 'FAIRMART' order by l.line_no"},
        {"gridbox_receipt_detail_get (2,000 lines)",
         "select * from gridbox_receipt_detail_get('RCD2', 'ACME', 'BNRC-BIG')",
         "select d.line_no, left(d.pallet_no, -1), d.item_no, p.description, d.input_uom, d.input_qty, d.grade, "
         "d.lot_no, d.batch_no, to_char(d.expiry_date, 'DD/MM/YYYY'), d.location, d.status, d.client_po_no "
         "from receipt_detail d left join product_master p on p.client = d.client and p.item_no = d.item_no "
         "where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' order by d.line_no"},
        {"stock_count_whse_location_get (aisles)",
         "select * from stock_count_whse_location_get('STOCK_COUNT_AISLE', 'ACME', 'BNST-BIG', 'BW01')",
         "select coalesce(l.aisle, ''), count(*), count(l.count_qty) from stock_count_line l "
         "join stocktake_master m on m.stocktake_ref = l.stocktake_ref "
         "where m.client = 'ACME' and m.stocktake_ref = 'BNST-BIG' and l.warehouse = 'BW01' group by 1 order by 1"},
        {"despatch_sodetail_get (the load)",
         "select * from despatch_sodetail_get('ACME', 'BNLOAD', 'N')",
         "select coalesce(m.marked, 'N'), d.client, d.order_no, p.description, s.item_no, left(s.pallet_no, -1), "
         "'0', d.customer, s.qty, s.location, s.lot_no, s.expiry_date, s.stock_id from despatch_load d "
         "join (select distinct t.client, t.doc_no, t.to_pallet from works_order_task t "
         "where t.movement = 'P' and t.status = 'DONE') t on t.client = d.client and t.doc_no = d.order_no "
         "join stock s on s.pallet_no = t.to_pallet and s.stock_status = 'PICKED' and s.qty > 0 "
         "left join product_master p on p.client = s.client and p.item_no = s.item_no "
         "left join despatch_load_pallet m on m.load_key = d.load_key and m.client = d.client "
         "and m.order_no = d.order_no and m.pallet_no = s.pallet_no "
         "where d.load_key = 'BNLOAD' and d.client = 'ACME' order by d.order_no, s.pallet_no, s.item_no, s.stock_id"},
        {"so_pending_delivery_get (picked orders)",
         "select * from so_pending_delivery_get('BW01', 'ACME', 'ALL ORDERS', null)",
         "select '', h.warehouse, h.order_no, h.customer, h.customer_name, h.delivery_date, h.status, "
         "coalesce(h.custom_type, 'N'), h.custom_permit_no, h.reference_no, h.route, h.carrier, h.order_type, "
         "o.load_key from sales_order_master h left join (select distinct on (d.order_no) d.order_no, "
         "d.load_key from despatch_load d where d.client = 'ACME' and d.delivery_order_no is null "
         "and not exists (select 1 from despatch_load_end e where e.load_key = d.load_key) "
         "order by d.order_no, d.created_at desc) o on o.order_no = h.order_no "
         "where h.client = 'ACME' and h.warehouse = 'BW01' and h.status = 'PICKED' "
         "order by h.delivery_date nulls last, h.order_no"},
    };
    for (const List &l : lists)
        compare(s.name((std::string(l.name) + ": procedure vs set-based query").c_str()), s.rounds * 2, 1.3,
                [&] { s.workingRead(l.call); }, [&] { s.ownerReads({l.setBased}); });

    // The quick location list of the whole warehouse, the reference with the
    // procedure's own work_mem.
    wms::bench::command(s.owner, "set work_mem = '64MB'");
    compare(s.name("quick location list (get_warehouse_locations, BW01): procedure vs set-based query"),
            std::max(3, s.rounds / 2), 1.3,
            [&] { s.workingRead("select * from get_warehouse_locations('LOCATIONLITE', 'BW01')"); },
            [&] {
                s.ownerReads({"select l.location, l.warehouse, l.location, coalesce(h.pallets, 0), l.zone, l.storage, "
                              "l.bonded, l.phy_height, l.phy_width, l.phy_depth, l.height, l.width, l.depth, l.volume, "
                              "l.weight, l.pallet_unit, l.multi_sku, l.status, l.checkdigit, l.aisle, l.bay, "
                              "l.level_no, l.position_no from location l left join (select s.location, "
                              "count(distinct s.pallet_no) pallets from stock s where s.warehouse = 'BW01' "
                              "and s.qty > 0 group by s.location) h on h.location = l.location "
                              "where l.warehouse = 'BW01' "
                              "order by l.aisle, l.bay, l.level_no, l.position_no, l.location"});
            });
    wms::bench::command(s.owner, "reset work_mem");
}

// The lists over every client the user may work on, with 300 clients more
// than the data set has (made here, untimed, kept by the copy of the data
// set), against the plain selects of the same rows: the user's clients are
// one read, whatever their number.
void clientLists(Scale &s)
{
    wms::bench::command(s.owner, "insert into client_master (client, client_name, company) "
                                 "select 'BNCL' || lpad(g::text, 4, '0'), 'Bench client ' || g, 'VANTREL' "
                                 "from generate_series(1, 300) g on conflict do nothing; analyze client_master");
    PGresult *res = PQexec(s.owner, "select left(s.pallet_no, -1) from stock s where s.qty > 0 "
                                    "group by s.pallet_no order by count(*) desc, s.pallet_no limit 1");
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) != 1)
        fail("no pallet for the pallet's stock");
    const QByteArray pallet = QByteArray(PQgetvalue(res, 0, 0)) + "0";
    PQclear(res);
    const int rounds = std::max(5, s.rounds);
    compare(s.name("client list of every client (get_client, 300+ clients): call vs plain select"), rounds, 3.0,
            [&] { s.workingRead("select * from get_client(null)"); },
            [&] {
                s.ownerReads({"select c.client, c.client_name, c.status, c.contact_person, c.street, c.building, "
                              "c.street3, c.town, c.state, c.country, c.post_code, c.phone, c.fax, c.payment_term, "
                              "c.currency from client_master c where c.status <> 'INACTIVE' order by c.client"});
            });
    compare(s.name("client lookup (client_help_get, 300+ clients): call vs plain select"), rounds, 3.0,
            [&] { s.workingRead("select * from client_help_get('CODE', 'ADMINISTRATORS', null)"); },
            [&] {
                s.ownerReads({"select c.client, c.client_name, c.status from client_master c "
                              "where c.status <> 'INACTIVE' and c.client ilike '%' order by c.client limit 500"});
            });
    const QByteArray call = "select * from location_pallet_items(null, null, '" + pallet + "', null)";
    const QByteArray plain =
        "select s.stock_id, s.item_no, p.description, s.grade, s.qty, s.qty_reserved, s.qty - s.qty_reserved, "
        "s.packing, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.receipt_date, left(s.pallet_no, -1), "
        "s.client, s.custom_lot, s.item_size, s.item_color, s.item_class, s.item_weight, s.item_height, s.item_width, "
        "s.item_depth, s.supplier, s.customer, s.ppq_packing, s.ppq_qty, s.stk_udf1, s.country, s.custom_type, "
        "s.custom_permit from stock s left join product_master p on p.client = s.client and p.item_no = s.item_no "
        "where s.pallet_no = '" + pallet + "' and s.qty > 0 order by s.item_no, s.stock_id limit 5000";
    compare(s.name("a pallet's stock without a client (location_pallet_items, 300+ clients): call vs plain select"),
            rounds, 3.0, [&] { s.workingRead(call); }, [&] { fetchAsShown(s.owner, plain); });
}

// The warehouse dashboards of BW01 (100,000 locations at 10x, 1,000,000 at
// 100x), one call a view, against plain queries of the same figures.
void dashboards(Scale &s)
{
    const int rounds = std::max(3, s.rounds / 2);
    compare(s.name("utilisation dashboard, its four views: calls vs plain queries"), rounds, 3.0,
            [&] {
                for (const char *view : {"rpt_whse_aisle_utilisation", "rpt_whse_zone_utilisation",
                                         "rpt_whse_location_usage", "rpt_whse_space_reqn_projection"})
                    s.workingRead(QByteArray("select * from ") + view + "('BW01')");
            },
            [&] {
                s.ownerReads(
                    {"with o as (select distinct s.location from stock s where s.warehouse = 'BW01' and s.qty > 0) "
                     "select l.aisle, count(*) filter (where o.location is null), count(o.location) from location l "
                     "left join o on o.location = l.location where l.warehouse = 'BW01' and l.aisle is not null "
                     "group by 1 order by 1",
                     "with o as (select distinct s.location from stock s where s.warehouse = 'BW01' and s.qty > 0) "
                     "select l.zone, count(*) filter (where o.location is null), count(o.location) from location l "
                     "left join o on o.location = l.location where l.warehouse = 'BW01' and l.zone is not null "
                     "group by 1 order by 1",
                     // the locations by band of the share of their pallet places in use
                     "select b.band, count(u.location) from generate_series(0, 5) b(band) left join ("
                     "select l.location, width_bucket(round(case when coalesce(l.pallet_unit, 0) > 0 "
                     "then round(coalesce(p.pallets, 0) * 100 / l.pallet_unit, 2) when coalesce(p.pallets, 0) > 0 "
                     "then 100 else 0 end), array[1, 51, 76, 91, 101]::numeric[]) band from location l "
                     "left join (select s.location, count(distinct s.pallet_no) pallets from stock s "
                     "where s.warehouse = 'BW01' and s.qty > 0 group by s.location) p on p.location = l.location "
                     "where l.warehouse = 'BW01') u on u.band = b.band group by b.band order by b.band",
                     // the projection: free capacity now, and what open receipts bring and open orders take
                     // by date and client (a unit's factor to loose units by uom_factor, once per item and unit)
                     "with held as (select s.client, s.item_no, s.location, s.pallet_no, s.qty from stock s "
                     "where s.warehouse = 'BW01' and s.qty > 0 and s.location is not null), "
                     "room as (select sum(l.weight) w, sum(coalesce(nullif(l.volume, 0), "
                     "l.height * l.width * l.depth / 1000000000)) v, sum(l.pallet_unit) p from location l "
                     "where l.warehouse = 'BW01'), "
                     "taken as (select sum(h.qty * u.weight) w, sum(h.qty * coalesce(nullif(u.volume, 0), "
                     "u.height * u.width * u.depth / 1000000000)) v, "
                     "count(distinct (h.location, h.pallet_no)) filter (where h.pallet_no is not null) p "
                     "from held h left join product_uom u on u.client = h.client and u.item_no = h.item_no "
                     "and u.packing = u.uom and u.pkg_qty = 1), "
                     "cap as (select round((room.w - coalesce(taken.w, 0)) / 1000, 3) w, "
                     "round(room.v - coalesce(taken.v, 0), 3) v, (room.p - taken.p)::numeric p from room, taken), "
                     "o as (select coalesce(so.delivery_date, so.required_date, so.order_date) d, sl.client, "
                     "'SO' src, sl.item_no, sl.uom, sl.qty_ordered q, sl.qty_despatched done "
                     "from sales_order_master so join sales_order_line sl on sl.client = so.client "
                     "and sl.order_no = so.order_no and sl.status <> 'CANCELLED' where so.warehouse = 'BW01' "
                     "and so.status not in ('CLOSED', 'CANCELLED') union all "
                     "select coalesce(pl.req_delivery, po.eta, po.po_date), pl.client, 'PO', pl.item_no, pl.uom, "
                     "pl.qty_ordered - pl.qty_received, 0 from client_warehouse cw join purchase_order po "
                     "on po.client = cw.client and po.status in ('WAITING', 'RECEIVING') join purchase_order_line pl "
                     "on pl.client = po.client and pl.po_no = po.po_no and pl.qty_ordered > pl.qty_received "
                     "where cw.warehouse = 'BW01' and cw.default_flag = 'Y'), "
                     "f as materialized (select x.client, x.item_no, x.uom, "
                     "coalesce(uom_factor(x.client, x.item_no, x.uom), 1) f "
                     "from (select distinct client, item_no, uom from o) x), "
                     "pf as materialized (select x.client, x.item_no, uom_factor(x.client, x.item_no, "
                     "(select p.packing from product_uom p where p.client = x.client and p.item_no = x.item_no "
                     "and p.uom_type = 'PALLET' order by p.packing limit 1)) f "
                     "from (select distinct client, item_no from o) x), "
                     "m as (select o.d, o.client, o.src, z.q * coalesce(u.weight, 0) / 1000 w, "
                     "z.q * coalesce(nullif(u.volume, 0), u.height * u.width * u.depth / 1000000000, 0) v, "
                     "ceil(z.q / coalesce(nullif(pf.f, 0), greatest(z.q, 1))) p from o "
                     "join f on f.client = o.client and f.item_no = o.item_no and f.uom is not distinct from o.uom "
                     "join pf on pf.client = o.client and pf.item_no = o.item_no "
                     "left join product_uom u on u.client = o.client and u.item_no = o.item_no "
                     "and u.packing = u.uom and u.pkg_qty = 1 "
                     "cross join lateral (select case when o.src = 'PO' then o.q * f.f "
                     "else greatest(o.q * f.f - o.done, 0) end q) z where z.q > 0), "
                     "dl as (select m.d, m.client, round(sum(w) filter (where src = 'PO'), 3) wi, "
                     "round(sum(w) filter (where src = 'SO'), 3) wo, round(sum(v) filter (where src = 'PO'), 3) vi, "
                     "round(sum(v) filter (where src = 'SO'), 3) vo, sum(p) filter (where src = 'PO') pi, "
                     "sum(p) filter (where src = 'SO') po, string_agg(distinct src, '/' order by src) s "
                     "from m group by m.d, m.client) "
                     "select dl.d, dl.client, coalesce(dl.wi, 0), coalesce(dl.wo, 0), "
                     "cap.w - sum(coalesce(dl.wi, 0) - coalesce(dl.wo, 0)) over w, coalesce(dl.vi, 0), "
                     "coalesce(dl.vo, 0), cap.v - sum(coalesce(dl.vi, 0) - coalesce(dl.vo, 0)) over w, "
                     "coalesce(dl.pi, 0), coalesce(dl.po, 0), cap.p - sum(coalesce(dl.pi, 0) - coalesce(dl.po, 0)) "
                     "over w, dl.s, cap.w, cap.v, cap.p from dl cross join cap "
                     "window w as (order by dl.d, dl.client rows between unbounded preceding and current row) "
                     "order by dl.d, dl.client"});
            });
    compare(s.name("location status: a level's map and one location, calls vs plain queries"), rounds, 3.0,
            [&] {
                s.workingRead("select * from level_location_status_get('BW01', '3')");
                s.workingRead("select * from location_status_get('BW01', 'A0001-01-3-1')");
            },
            [&] {
                s.ownerReads({"select l.bay, l.position_no, l.level_no, l.aisle, l.status, l.pallet_unit, l.location, "
                              "p.pallets from location l left join (select s.location, count(distinct s.pallet_no) "
                              "pallets from stock s join location x on x.warehouse = s.warehouse "
                              "and x.location = s.location where s.warehouse = 'BW01' and x.level_no = '3' "
                              "and s.qty > 0 group by s.location) p on p.location = l.location "
                              "where l.warehouse = 'BW01' and l.level_no = '3' order by l.bay, l.position_no, l.aisle",
                              "select status, zone from location where warehouse = 'BW01' and location = 'A0001-01-3-1'"});
            });
    compare(s.name("location matrix of a level, its aisles and its locations' used shares: calls vs plain queries"),
            rounds, 3.0,
            [&] {
                s.workingRead("select * from get_aisle('BW01')");
                s.workingRead("select * from location_usage_level_get('BW01', '3')");
            },
            [&] {
                s.ownerReads({"select distinct aisle from location where warehouse = 'BW01' and aisle is not null "
                              "order by 1",
                              "select l.bay, l.position_no, l.level_no, l.aisle, l.zone, l.location, "
                              "case when coalesce(c.v, 0) > 0 then round(coalesce(u.v, 0) * 100 / c.v, 2) end, "
                              "case when l.weight > 0 then round(coalesce(u.w, 0) * 100 / l.weight, 2) end "
                              "from location l left join (select s.location, sum(s.qty * coalesce(nullif(uv.volume, 0), "
                              "uv.height * uv.width * uv.depth / 1000000000)) v, sum(s.qty * uv.weight) w "
                              "from stock s join location x on x.warehouse = s.warehouse and x.location = s.location "
                              "left join product_uom uv on uv.client = s.client and uv.item_no = s.item_no "
                              "and uv.packing = uv.uom and uv.pkg_qty = 1 "
                              "where s.warehouse = 'BW01' and x.level_no = '3' and s.qty > 0 group by s.location) u "
                              "on u.location = l.location cross join lateral (select coalesce(nullif(l.volume, 0), "
                              "l.height * l.width * l.depth / 1000000000) v) c "
                              "where l.warehouse = 'BW01' and l.level_no = '3' "
                              "order by l.bay, l.position_no, l.aisle"});
            });
    compare(s.name("real-time monitor, its stage counts and its new and due orders: calls vs plain queries"), rounds,
            3.0,
            [&] {
                s.workingRead("select * from realtime_order_check('BW01', 'ALL')");
                s.workingRead("select * from realtime_order_get('BW01', 'ALL')");
            },
            [&] {
                s.ownerReads(
                    {"select count(*) filter (where x.stage = 0), count(*) filter (where x.stage = 1), "
                     "count(*) filter (where x.stage = 2), count(*) filter (where x.stage = 3), "
                     "count(*) filter (where x.stage = 4), count(*) filter (where x.stage = 5), "
                     "count(*) filter (where x.stage = 6), count(*) filter (where x.stage = 7), "
                     "count(*) filter (where x.stage = 8) from ("
                     "select case when r.asn_flag = 'Y' and r.status in ('ASN ENTRY', 'DATA ENTRY') then 0 "
                     "when r.status in ('DATA ENTRY', 'RECEIVING') then 1 else 2 end as stage from receipt_master r "
                     "where r.warehouse = 'BW01' and (r.status in ('ASN ENTRY', 'DATA ENTRY', 'RECEIVING') "
                     "or exists (select 1 from receipt_detail d where d.client = r.client "
                     "and d.receipt_no = r.receipt_no and d.status = 'PUTAWAY')) "
                     "union all select case h.status when 'PICKED' then 5 when 'PICKING' then 4 else 3 end "
                     "from sales_order_master h where h.warehouse = 'BW01' "
                     "and h.status in ('WAITING', 'BACK ORDER', 'PICKING', 'PICKED') "
                     "union all select case o.status when 'OPEN' then 6 when 'DO PRINT' then 7 else 8 end "
                     "from delivery_order o where o.warehouse = 'BW01' and (o.status in ('OPEN', 'DO PRINT') "
                     "or o.status in ('DESPATCHED', 'DELIVERED') and o.despatch_date = current_date)) x",
                     "select x.t, x.client, x.no, x.d from ("
                     "select 'S' t, h.client, h.order_no no, h.order_date d, h.created_at from sales_order_master h "
                     "where h.warehouse = 'BW01' and h.status in ('DATA ENTRY', 'WAITING') "
                     "and h.created_at >= now() - interval '24 hours' "
                     "union all select 'R', r.client, r.receipt_no, r.receipt_date, r.created_at from receipt_master r "
                     "where r.warehouse = 'BW01' and r.status in ('ASN ENTRY', 'DATA ENTRY') "
                     "and r.created_at >= now() - interval '24 hours' "
                     "union all select 'D', h.client, h.order_no, h.order_date, h.created_at from sales_order_master h "
                     "where h.warehouse = 'BW01' and h.status = 'WAITING' "
                     "and coalesce(h.delivery_date, h.order_date) <= current_date) x "
                     "order by x.created_at desc, x.client, x.no"});
            });
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // The heap as a program has it once it has worked a while: glibc gives
    // the top of a fresh heap back after each large answer is let go and maps
    // answers over 128 kB apart, so on the first data set the references
    // (whose answers are freed, where a screen keeps its grid) paid page
    // faults on every read: the sales order's plain selects 20 ms there
    // against 9 ms on any later data set, whichever scale came first.
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int more = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    test::ScriptedMessages messages;
    QTemporaryDir dataFolder;
    for (const int scale : wms::bench::dataSetScales()) {
        Scale s;
        s.scale = scale;
        s.rounds = std::max(5, (scale >= 100 ? 5 : 11) * more);
        s.db = wms::bench::openDataSet(scale);
        if (!s.db)
            return 1;
        SessionData session;
        session.DataPath = dataFolder.path();
        s.work = wms::bench::workAs(*s.db, session, QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        pickers::setSessionValuesForTest({});
        s.owner = wms::bench::connectAsOwner(*s.db);
        wms::bench::pinWithBench(s.work->nativeConnection());
        wms::bench::pinWithBench(s.owner);
        std::fprintf(stderr, "== scale %d\n", scale);
        salesOrder(s);
        receipt(s);
        stockCount(s);
        deliveryLoad(s);
        cartonPacking(s);
        lists(s);
        dashboards(s);
        clientLists(s);
        PQfinish(s.owner);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        s.work.reset();
        s.db.reset();
    }
    wms::bench::printTable();
    return 0;
}

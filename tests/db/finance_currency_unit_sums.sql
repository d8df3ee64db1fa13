begin;
select plan(4);

-- No stored, shown or printed figure adds two currencies or two units: every
-- sum over lines that carry their own currency or unit is grouped by it, or
-- converted (quantities to the item's loose unit by its packings). One
-- fixture mixes them: ACME's JUICE-1L comes in CTN of 6 and EA; a billing
-- reference holds SGD and USD activities in CTN and PALLET.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');

create temp table before as
select s.stock_code, coalesce(s.grade_1, 0) + coalesce(s.grade_2, 0) + coalesce(s.grade_3, 0) + coalesce(s.grade_4, 0)
         + coalesce(s.grade_5, 0) + coalesce(s.grade_6, 0) as qty
  from item_grade_stock_get('ACME', 'JUICE-1L') s;
create temp table before_pick as select * from pickers_item_stock('ACME', 'JUICE-1L');

-- A purchase order of 120 CTN and 10 CTN of which 20 EA came (kept as the
-- line's fraction, as receiving keeps it), and one of 6 EA.
insert into purchase_order (client, po_no, status) values ('ACME', 'PO-TAP-SUM', 'WAITING');
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, qty_received, currency, unit_cost)
values ('ACME', 'PO-TAP-SUM', 1, 'JUICE-1L', 'CTN', 120, 0, 'SGD', 12),
       ('ACME', 'PO-TAP-SUM', 2, 'JUICE-1L', 'CTN', 10, trim_scale(20.0 / 6), 'SGD', 12),
       ('ACME', 'PO-TAP-SUM', 3, 'JUICE-1L', 'EA', 6, 0, 'USD', 2);
-- A sales order of 30 CTN and 6 EA.
insert into sales_order_master (client, order_no, customer, status, warehouse, delivery_date)
values ('ACME', 'SO-TAP-SUM', 'FAIRMART', 'PENDING', 'WH01', date '2026-12-20');
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, grade)
values ('ACME', 'SO-TAP-SUM', 1, 'JUICE-1L', 'CTN', 30, 'WAITING', 'A'),
       ('ACME', 'SO-TAP-SUM', 2, 'JUICE-1L', 'EA', 6, 'WAITING', 'A');
-- Billable activities: 3.70 SGD of labels by the CTN, 500.00 USD by the PALLET,
-- and 1.30 more SGD by the CTN.
insert into acc_billing_reference (client, bill_ref, company) values ('ACME', 'BR-TAP-SUM', 'VANTREL');
insert into acc_billable_activity (client, bill_ref, line_no, source, billing_group, bill_code, bill_uom, bill_qty,
                                   currency, unit_rate, amount)
values ('ACME', 'BR-TAP-SUM', 1, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 'CTN', 37, 'SGD', 0.10, 3.70),
       ('ACME', 'BR-TAP-SUM', 2, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 'PALLET', 2, 'USD', 250, 500.00),
       ('ACME', 'BR-TAP-SUM', 3, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 'CTN', 13, null, 0.10, 1.30);
-- A debit note with a 5% discount whose lines' shares round up (0.205 each).
insert into acc_debit_note (company, debit_note, client, status, currency, discount_rate)
values ('VANTREL', 'DN-TAP-SUM', 'ACME', 'DATA ENTRY', 'SGD', 5);
insert into acc_debit_note_line (company, debit_note, line_no, bill_code, qty, unit_rate, amount, tax_rate, tax_amount)
values ('VANTREL', 'DN-TAP-SUM', 1, 'ADHOC-LABEL', 41, 0.10, 4.10, 9, 0),
       ('VANTREL', 'DN-TAP-SUM', 2, 'ADHOC-LABEL', 41, 0.10, 4.10, 9, 0);
select acc_debit_note_totals('VANTREL', 'DN-TAP-SUM');
insert into acc_credit_note (company, credit_note, client, debit_note, status, currency)
values ('VANTREL', 'CN-TAP-SUM', 'ACME', 'DN-TAP-SUM', 'DATA ENTRY', 'SGD');
insert into acc_credit_note_line (company, credit_note, dn_line_no, bill_code, unit_price, qty, line_gst_rate)
values ('VANTREL', 'CN-TAP-SUM', 1, 'ADHOC-LABEL', 0.10, 41, 9), ('VANTREL', 'CN-TAP-SUM', 2, 'ADHOC-LABEL', 0.10, 41, 9);
select acc_credit_note_totals('VANTREL', 'CN-TAP-SUM');
-- Value-added work recorded for a document in two units.
insert into value_add_activity (client, ref_no, bill_code, uom, qty)
values ('ACME', 'SO-TAP-SUM', 'ADHOC-LABEL', 'CTN', 4), ('ACME', 'SO-TAP-SUM', 'ADHOC-LABEL', 'EA', 5),
       ('ACME', 'SO-TAP-SUM', 'ADHOC-LABEL', 'CTN', 1);

create temp table after as
select s.stock_code, coalesce(s.grade_1, 0) + coalesce(s.grade_2, 0) + coalesce(s.grade_3, 0) + coalesce(s.grade_4, 0)
         + coalesce(s.grade_5, 0) + coalesce(s.grade_6, 0) as qty
  from item_grade_stock_get('ACME', 'JUICE-1L') s;

-- Each sum found: what it answers for the fixture.
create temp table sums(what text, got text, want text);
insert into sums values
  ('Item Inquiry ON ORDER (item_grade_stock_get), EA',
   (select trim_scale(coalesce(a.qty, 0) - coalesce(b.qty, 0))::text from after a full join before b using (stock_code)
     where coalesce(a.stock_code, b.stock_code) = 'ON ORDER'), '766'),
  ('Item Inquiry SALES (item_grade_stock_get), EA',
   (select trim_scale(coalesce(a.qty, 0) - coalesce(b.qty, 0))::text from after a full join before b using (stock_code)
     where coalesce(a.stock_code, b.stock_code) = 'SALES'), '186'),
  ('Item Inquiry unit shown', (select string_agg(distinct uom, ',') from item_grade_stock_get('ACME', 'JUICE-1L')), 'EA'),
  ('stock figures: sales to allocate (pickers_item_stock), EA',
   (select trim_scale(a.qty_sales - b.qty_sales)::text from pickers_item_stock('ACME', 'JUICE-1L') a, before_pick b), '186'),
  ('purchase orders of an item (order inquiry PO_RC), ordered and received EA',
   (select trim_scale(q.col5::numeric) || ' / ' || trim_scale(round(q.col6::numeric, 6))
      from frmquery2_orders_get('PO_RC1', 'ACME', 'JUICE-1L') q where q.col0 = 'PO-TAP-SUM'), '786 / 20'),
  ('order lines still to come (get_poline_qty), one row per currency and unit',
   (select string_agg(currency_qty, ', ' order by currency_qty)
      from (select "Currency" || ' ' || trim_scale(round(qty_outstanding, 6)) || ' ' || uom as currency_qty
              from get_poline_qty('ACME', 'PO-TAP-SUM', 'JUICE-1L')) x), 'SGD 126.666667 CTN, USD 6 EA'),
  ('console orders (frmmanage2 SO), ordered EA',
   (select trim_scale(g.c07::numeric)::text from frmmanage2_grid_get('HMNGSO', 'ACME') g where g.c00 = 'SO-TAP-SUM'), '186'),
  ('delivery planning units (delivery_transport_reqn_get), EA',
   (select trim_scale(r.units - coalesce((select sum(l.qty_ordered * uom_factor(l.client, l.item_no, l.uom))
                                  from sales_order_master m join sales_order_line l using (client, order_no)
                                 where m.warehouse = 'WH01' and m.delivery_date = date '2026-12-20'
                                   and m.order_no <> 'SO-TAP-SUM' and delivery_order_open(m.status)
                                   and m.client in (select ac from acting_clients() ac)), 0))::text
      from delivery_transport_reqn_get('WH01', date '2026-12-20', date '2026-12-20') r), '186'),
  ('value-added work of a document (value_add_activity_get), per unit',
   (select string_agg(trim_scale("Qty") || ' ' || "UOM", ', ' order by "UOM")
      from value_add_activity_get('ACME', 'SO-TAP-SUM') where bill_code = 'ADHOC-LABEL'), '5 CTN, 5 EA'),
  ('fleet job packages (fleet_job_rows) of the demo order''s TRIP and KG lines',
   (select coalesce(trim_scale(no_package)::text, '(none)') || ' of ' || no_line from fleet_job_rows()
     where "Order_No" = 'TO-DEMO-01'), '(none) of 2'),
  ('billable services summary (rpt_billable_services), per unit and currency',
   (select string_agg(bill_uom || ' ' || trim_scale(bill_qty) || ' ' || currency || ' ' || amount, ', ' order by currency, bill_uom)
      from rpt_billable_services('ACME', 'BR-TAP-SUM', 'ADMIN', 'Y')), 'CTN 50 SGD 5.00, PALLET 2 USD 500.00'),
  ('debit note discount (acc_debit_note_totals): its lines'' shares',
   (select discount_amount || ' ' || net_amount || ' ' || grand_total from acc_debit_note
     where company = 'VANTREL' and debit_note = 'DN-TAP-SUM'), '0.42 7.78 8.48'),
  ('credit note net and total (acc_credit_note_totals): its lines as shown',
   (select c.cn_amount || ' ' || c.gst_amount || ' ' || c.cn_total from acc_credit_note c
     where c.company = 'VANTREL' and c.credit_note = 'CN-TAP-SUM'), '7.78 0.70 8.48'),
  ('printed credit note (rpt_credit_note): its lines add to its figures',
   (select sum(line_discount) || '=' || min(cn_discount) || ' ' || sum(line_total) || '=' || min(cn_total)
      from rpt_credit_note('VANTREL', 'CN-TAP-SUM')), '0.42=0.42 8.48=8.48');

insert into sums values
  ('purchase order value for its approval (po_approval_check), in the client''s currency at the stored rate',
   (select approval_level || ' ' || sqlmsg2 from po_approval_check('ACME', 'PO-TAP-SUM')),
   '1 Order value 1576.08 SGD (at 1 USD = 1.34 SGD)');
delete from exchange_rate where currency = 'USD';
insert into sums values
  ('purchase order value without a stored rate (po_approval_check): not known',
   (select "SQLstatus" || ' ' || sqlmsg from po_approval_check('ACME', 'PO-TAP-SUM')),
   '-1 Error! No exchange rate from USD to SGD is stored: the order''s value is not known.'),
  ('a rate offered in a currency without a stored rate (acc_bill_code_rate_get): none',
   (select coalesce(unit_rate::text, '(none)') from acc_bill_code_rate_get('ACME', 'STANDARD', 'TRUCKING', current_date, 1, 'USD')),
   '(none)');

select is((select array_agg(what || ': ' || coalesce(got, '(none)') || ', not ' || want order by what)
             from sums where got is distinct from want), null,
          'every currency- or unit-carrying sum is grouped or converted');

-- The printed billable services total each currency apart (the template's
-- groups follow the procedure's order: by currency first).
select results_eq($$ select currency, sum(amount) from rpt_billable_services('ACME', 'BR-TAP-SUM', 'ADMIN', 'N')
                      group by currency order by currency $$,
                  $$ values ('SGD'::text, 5.00::numeric), ('USD', 500.00) $$,
                  'detail rows carry their currency, an activity without one its quotation''s');
select is((select array_agg(currency order by ord) from (select currency, row_number() over () as ord
                                                            from rpt_billable_services('ACME', 'BR-TAP-SUM', 'ADMIN', 'N')) x),
          array['SGD', 'SGD', 'USD'], 'rows come by currency, so each prints its own total');
select is(money_note_totals(array[4.10, 4.10], array[0.35, 0.35], 5, 'SGD')::text, '(8.20,0.42,7.78,0.70,8.48)',
          'a note''s totals are its lines'' sums, the discount their shares');

select * from finish();
rollback;

begin;
select plan(4);

-- The purchase order balance a receipt line is checked against counts only the waiting lines under that order:
-- the order a line names, or else its own receipt's order; never a line without an order on another receipt,
-- never the line being changed (known by receipt and line number), and always in the lowest unit.
create function pg_temp.save_line(p_receipt text, p_line numeric, p_po text, p_pallet text, p_uom text, p_qty numeric,
                                  p_confirm text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language sql as $$
  select * from update_receipt_detail_udf('ACME', p_receipt, p_line, p_po, p_pallet, null, 'CEREAL-500', p_uom, p_qty,
    'A', 'L1', null, null, null, date '2028-01-31', null, current_date, null, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, 'WAITING', 'NOBODY', null, null, null, 'Y', p_confirm)
$$;

create function pg_temp.new_receipt(p_po text)
returns text
language sql as $$
  select receipt_no from update_receipt_master('ACME', null, 'IN01', null, 'WH01', null, 'NORMAL', null, null, null,
    current_date, null, 'SUNFOODS', null, null, null, null, null, null, null, p_po, null, 'REF', null, 'DATA ENTRY',
    'NOBODY', 'Y', null, 'N', null, 'SYSTEM', null, null, null, null)
$$;

select set_config('wms.user_id', 'CLERK1', true);

-- 10 CTN ordered (120 EA at 12 a carton), nothing received.
insert into purchase_order (client, po_no, status) values ('ACME', 'PO-BAL', 'WAITING');
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered)
values ('ACME', 'PO-BAL', 1, 'CEREAL-500', 'CTN', 10);

create temp table r on commit drop as
select pg_temp.new_receipt(null) as other_no_po, pg_temp.new_receipt('PO-BAL') as other_po,
       pg_temp.new_receipt('PO-BAL') as this_one;
grant all on r to public;

-- Another receipt without an order: 480 EA, none of it under PO-BAL.
select is((select "SQLstatus" from r, pg_temp.save_line(r.other_no_po, null, null, 'R00000001010', 'EA', 480, 'N')), 0,
  'a line without an order on a receipt without one is saved');
-- Another receipt under PO-BAL: its line 1 of 2 CTN (24 EA) is under the order by its receipt.
-- This receipt: its own line 1 of 3 CTN (36 EA).  Balance left for a new line: 120 - 24 - 36 = 60 EA.
select results_eq($$ select x."SQLstatus" from r, lateral (values (1, r.other_po, 'R00000001020', 2::numeric),
    (2, r.this_one, 'R00000001030', 3)) c(n, rec, pallet, qty),
    lateral pg_temp.save_line(c.rec, null, null, c.pallet, 'CTN', c.qty, 'N') x order by c.n $$,
  $$ values (0), (0) $$, 'a line under the order on another receipt and one on this receipt are saved');

select results_eq($$ select c.n, x."SQLstatus", case when x."SQLstatus" = -200 then x.sqlmsg2 end
    from r, lateral (values (1, null::numeric, 'EA', 61::numeric), (2, null, 'CTN', 6), (3, 1, 'EA', 97),
      (4, null, 'EA', 60), (5, 1, 'EA', 37), (6, 1, 'CTN', 3)) c(n, line, uom, qty),
    lateral pg_temp.save_line(r.this_one, c.line, null, 'R00000001040', c.uom, c.qty) x order by c.n $$,
  $$ values (1, -200, 'Balance 60, receiving 61. Continue?'), (2, -200, 'Balance 60, receiving 72. Continue?'),
            (3, -200, 'Balance 96, receiving 97. Continue?'), (4, 0, null), (5, -200, 'Balance 36, receiving 37. Continue?'),
            (6, 0, null) $$,
  'the balance counts the order''s own lines in the lowest unit, leaves out lines without the order and the line changed');
select results_eq($$ select d.line_no, d.qty from receipt_detail d, r where d.receipt_no = r.this_one order by 1 $$,
  $$ values (1, 36::numeric), (2, 60::numeric) $$, 'the lines within the balance are kept; the asked ones are not');

select * from finish();
rollback;

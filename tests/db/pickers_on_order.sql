begin;
select plan(10);

-- What an item has on order is one figure wherever it shows: the stock figures
-- (Sales Order Entry's Stock page, "compute_item_stock2") and the item
-- inquiry's ON ORDER bucket ("item_grade_stock_get") and its drill-down
-- ("item_query_order_get" QIPODE2) count the same lines of released orders,
-- in loose units, without the noise of a unit converted there and back.
select pg_temp.bind_as('SUPER1');

create function pg_temp.figures(p_item text) returns text language sql as $$
  select coalesce(pg_temp.as_worker(format($q$select qoo from compute_item_stock2('ACME', %L)$q$, p_item)), '-')
         || ' / ' ||
         coalesce(pg_temp.as_worker(format(
           $q$select coalesce(grade_1, 0) + coalesce(grade_2, 0) + coalesce(grade_3, 0) + coalesce(grade_4, 0)
                from item_grade_stock_get('ACME', %L) where stock_code = 'ON ORDER'$q$, p_item)), '-')
         || ' / ' ||
         coalesce(pg_temp.as_worker(format(
           $q$select c01 || ':' || c03 from item_query_order_get('QIPODE2', 'ACME', %L, 'ON ORDER') order by 1$q$,
           p_item)), '-')
$$;

-- Each case changes the demo's orders (the demo: PO-1001 released with CEREAL-500
-- 100 CTN of 12, JUICE-1L 120 CTN of 6 and RICE-5KG 50 BOX of 4; PO-1002 in data
-- entry with RICE-5KG 20 BOX), reads the three figures and undoes the change.
create temp table cases (n int, what text, change text, item text, expect text);
insert into cases values
  (1, 'an order not yet released orders nothing, on either screen',
   '', 'RICE-5KG', '200 / 200 / PO-1001:3'),
  (2, 'a part received in loose units (10 EA of a CTN of 12) leaves whole figures',
   $$update purchase_order_line set qty_received = trim_scale(10::numeric / 12) where po_no = 'PO-1001' and line_no = 1$$,
   'CEREAL-500', '1190 / 1190 / PO-1001:1'),
  (3, 'a part received of a CTN of 6 (10 EA: 49.9999999999999998 before)',
   $$update purchase_order_line set qty_ordered = 10, qty_received = trim_scale(10::numeric / 6)
      where po_no = 'PO-1001' and line_no = 2$$,
   'JUICE-1L', '50 / 50 / PO-1001:2'),
  (4, 'a whole quantity counts in its own unit beside the loose one',
   $$update purchase_order_line set uom = 'EA', qty_ordered = 2, whole_qty = 8, whole_uom = 'CTN'
      where po_no = 'PO-1001' and line_no = 2$$,
   'JUICE-1L', '50 / 50 / PO-1001:2'),
  (5, 'a waiting receipt line for the order counts as receiving, not on order',
   $$insert into receipt_master (client, receipt_no, status, warehouse, receipt_date, created_by)
       values ('ACME', 'RC-OO-1', 'DATA ENTRY', 'WH01', current_date, 'ADMIN');
     insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, item_no, input_uom, input_qty, qty)
       values ('ACME', 'RC-OO-1', 1, 'PO-1001', 'OO-PLT-1', 'CEREAL-500', 'EA', 30, 30)$$,
   'CEREAL-500', '1170 / 1170 / PO-1001:1'),
  (6, 'once released, the second order counts on both',
   $$update purchase_order set status = 'WAITING' where po_no = 'PO-1002'$$,
   'RICE-5KG', '280 / 280 / PO-1001:3|PO-1002:1');

create temp table results (n int, got text);
do $$ declare c record; v text; begin
  for c in select * from cases order by n loop
    begin
      if c.change <> '' then
        execute c.change;
      end if;
      v := pg_temp.figures(c.item);
      raise exception 'undo';
    exception when raise_exception then
      if sqlerrm <> 'undo' then raise; end if;
    end;
    insert into results values (c.n, v);
  end loop;
end $$;
select is(r.got, c.expect, c.what) from results r join cases c using (n) order by n;

-- The screen's figures and the inquiry's are each whole numbers where the
-- unit is (no digit after the point once a part receipt is in).
select is(pg_temp.as_worker($q$select qoo::text from compute_item_stock2('ACME', 'CEREAL-500')$q$), '1200',
          'the demo''s figure shows as stored');

-- The relation gives a line a unit the item does not know nothing.
update purchase_order_line set uom = 'KG' where po_no = 'PO-1001' and line_no = 3;
select is(pg_temp.figures('RICE-5KG'), '0 / - / -', 'a line in a unit the item does not know awaits nothing');

-- More received than ordered: the line awaits nothing, never less.
update purchase_order_line set qty_received = 130 where po_no = 'PO-1001' and line_no = 2;
select is(pg_temp.figures('JUICE-1L'), '0 / - / -', 'a line received beyond its order awaits nothing');

-- Waiting receipt lines beyond the order's first line reach the next line of the item.
update purchase_order_line set qty_received = 0 where po_no = 'PO-1001' and line_no = 2;
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, status, created_by)
values ('ACME', 'PO-1001', 4, 'JUICE-1L', 'EA', 100, 'WAITING', 'ADMIN');
insert into receipt_master (client, receipt_no, status, warehouse, receipt_date, created_by)
values ('ACME', 'RC-OO-2', 'DATA ENTRY', 'WH01', current_date, 'ADMIN');
insert into receipt_detail (client, receipt_no, line_no, client_po_no, pallet_no, item_no, input_uom, input_qty, qty)
values ('ACME', 'RC-OO-2', 1, 'PO-1001', 'OO-PLT-2', 'JUICE-1L', 'EA', 750, 750);
select is(pg_temp.figures('JUICE-1L'), '70 / 70 / PO-1001:4',
          'receipt lines take the order''s lines in line order (720 of line 2, then 30 of line 4)');

select * from finish();
rollback;

begin;
select plan(5);
-- A delivery order is delivered on its order's wanted delivery date, whatever
-- road makes it and whatever despatch date the screen sends (the screens send
-- the ETD or despatch date, today here); an order without a delivery date is
-- delivered on the date sent. Orders of item DD-T, each of 2, picked.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'DD-T', 'Delivery date test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'DD-T', 'EA', 1, 'EA', 1);
insert into stock (warehouse, location, client, item_no, grade, qty, stock_status)
values ('WH01', 'A02-01-1', 'ACME', 'DD-T', 'A', 100, 'AVAIL');

-- An order wanted on p_wanted (null: none), released and its picks confirmed.
create function pg_temp.picked_order(p_wanted date) returns text language plpgsql as $$
declare v_no text; v_wo text;
begin
  select order_no into v_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null,
    null, null, null, null, 'FAIRMART', null, null, null, null, null, null, null, null, null, null, null, 'N', 'Y', 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null);
  update sales_order_master set delivery_date = p_wanted where client = 'ACME' and order_no = v_no;
  perform upd_so_line('ACME', 'FAIRMART', v_no, null, null, 'DD-T', null, null, 'EA', 2, null,
    null, null, null, null, null, null, null, 'A', null, null, null, 'WAITING', 'X', 'Y', null, null, '0',
    null, null, null, null, null, null, null, null, null, null, null, null, null, null);
  perform release_sales_order('ACME', 'FAIRMART', v_no, null, 'X');
  select works_order into v_wo from manual_pick_sales_order('ACME', 'FAIRMART', v_no, null, null, 'X');
  update works_orders set operator = 'ADMIN' where works_order_no = v_wo;
  perform confirm_works_order(v_wo, 'ADMIN', 'Y');
  return v_no;
end $$;
-- The stored delivery date of the order's delivery order.
create function pg_temp.do_date(p_order text) returns date language sql as $$
  select max(delivery_date) from delivery_order where client = 'ACME' and order_no = p_order
$$;

create temp table o as
select pg_temp.picked_order(current_date + 2) as by_number, pg_temp.picked_order(current_date + 2) as by_load,
       pg_temp.picked_order(current_date + 3) as retail, pg_temp.picked_order(null) as unwanted,
       pg_temp.picked_order(current_date + 4) as load_no_pallet;

-- The order number alone (the delivery data screen, the VMI screen).
select is((select "SQLstatus" from generate_do((select by_number from o), null, 'X', current_date)), 0,
  'by order number: made');
-- A despatch load (the order screen's Delivery Order, truck loading).
select update_load_summary('ACME', 'DD-LOAD', (select by_load from o), null, 'X');
select generate_do('DD-LOAD', null, 'X', current_date);
-- "client~order", right after the picks (the order screen's retail print).
select generate_do('ACME~' || (select retail from o), null, 'X', current_date);
select generate_do((select unwanted from o), null, 'X', current_date - 1);
-- A load whose order's picks stand on no pick-to pallet.
update stock s set pallet_no = null
  from sales_order_allocation a where a.stock_id = s.stock_id and a.client = 'ACME'
   and a.order_no = (select load_no_pallet from o);
select update_load_summary('ACME', 'DD-LOAD2', (select load_no_pallet from o), null, 'X');
select generate_do('DD-LOAD2', null, 'X', current_date);

select results_eq($$ select pg_temp.do_date(by_number), pg_temp.do_date(by_load), pg_temp.do_date(retail),
                            pg_temp.do_date(load_no_pallet) from o $$,
  $$ values (current_date + 2, current_date + 2, current_date + 3, current_date + 4) $$,
  'every road stores the order''s wanted delivery date, not the despatch date sent');
select is((select pg_temp.do_date(unwanted) from o), current_date - 1,
  'an order without a wanted date is delivered on the date sent');
select is((select despatch_date from delivery_order where client = 'ACME' and order_no = (select by_number from o)),
  current_date, 'the despatch date keeps the date sent');
select is((select count(*)::integer from delivery_order d join o on d.order_no in (o.by_number, o.by_load, o.retail,
                                                                                    o.unwanted, o.load_no_pallet)
            where d.client = 'ACME'), 5, 'one delivery order for each order');

select * from finish();
rollback;

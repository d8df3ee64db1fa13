begin;
select plan(7);

-- Every road that makes a sales order gives it its customer's main delivery
-- address, the one the order screen fills (get_customer_info): HOMEPLUS has
-- only its own address, FAIRMART a delivery address of its own code.
select set_config('wms.user_id', 'ADMIN', true);
update sales_order_master set status = 'CANCELLED'
 where client = 'ACME' and order_type = 'VMI' and status = 'DATA ENTRY';
delete from interface_manual_workspace where ws_key = 'ACME' and user_id = 'ADMIN';
insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id) values
  ('ACME', 'UPLOAD PICKLIST', 'ORDER_REF,CUSTOMER,ITEM_NO,QTY,UOM,DELIVERY_DATE,REMARKS', '/in/ADDR.CSV', 'ADMIN'),
  ('ACME', 'UPLOAD PICKLIST', 'ADDR-UPL,HOMEPLUS,CEREAL-500,2,EA,,', '/in/ADDR.CSV', 'ADMIN');

create temp table road (road text, customer text, make text);
insert into road values
  ('pick list upload', 'HOMEPLUS',
   $$ select h.order_no from sales_order_master h where h.client = 'ACME' and h.reference_no = 'ADDR-UPL' $$),
  ('VMI order', 'HOMEPLUS',
   $$ select "Order_No" from vmi_transaction_update('ADMIN', 'VMISO', 'ACME', null, current_date, 'HOMEPLUS', null,
        'CEREAL-500', null, 'EA', 1, null) $$),
  ('merged order', 'HOMEPLUS',
   $$ select merge_order from merge_order_select_update('ADMIN', 'ACME', null, 'HOMEPLUS', 'PLAN-0002', 'Y') $$),
  ('duplicate', 'FAIRMART', $$ select order_no from duplicate_sales_order('ACME', 'HOMEPLUS', 'PLAN-0002', 'FAIRMART', 'ADMIN') $$),
  ('duplicate', 'HOMEPLUS', $$ select order_no from duplicate_sales_order('ACME', 'FAIRMART', 'PLAN-0001', 'HOMEPLUS', 'ADMIN') $$),
  ('order saved with no address', 'FAIRMART',
   $$ select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null, null, null, null, null, null, null, null, 'N', 'N', 50, null, null,
        null, null, null, null, null, null, null, null, null, null, null, current_date, null, null, 'ADMIN', 'WH01',
        null, null, null, null, 'N', null, null, null, 'N', null, null, null, null, null) $$);

create temp table made (road text, customer text, order_no text);
select "SQLstatus" from bi_upload_option('ACME', 'UPLOAD PICKLIST', 'ADMIN', '/in/ADDR.CSV', repeat('d', 64));
do $$ declare r record; v_no text; begin
  for r in select * from road loop
    execute r.make into v_no;
    insert into made values (r.road, r.customer, v_no);
  end loop;
end $$;

select is((select array_agg(road || ' ' || customer order by road, customer) from made where order_no is null), null,
          'every road makes its order');
select is((select array_agg(m.road || ' ' || m.customer || ': ' || concat_ws(' / ', h.dlvr_code, h.dlvr_to, h.dlvr_street,
                                                                         h.dlvr_town, h.dlvr_postcode)
                            order by m.road, m.customer)
             from made m join sales_order_master h on h.client = 'ACME' and h.order_no = m.order_no
             join get_customer_info('ACME', m.customer) i on true
            where (h.dlvr_code, h.dlvr_to, h.dlvr_street, h.dlvr_bldg, h.dlvr_town, h.dlvr_country, h.dlvr_postcode)
                  is distinct from (i.delivery, i."DELIVER_TO", i.deliver_street, i.deliver_building, i.deliver_town,
                                    i.deliver_country, i.deliver_postcode)
               or coalesce(trim(h.dlvr_street), '') = ''),
          null, 'each order has its customer''s main delivery address, as the order screen fills it');

-- A transfer order's goods go to its destination warehouse: its address,
-- made and when the destination changes.
create temp table iwt as select "Order_No" as order_no
  from iwt_order_update('ACME', null, current_date, null, 'WH01', null, 'WH02', null, 'Address test', 'ADMIN');
create function pg_temp.iwt_address() returns text language sql as $$
  select concat_ws(' / ', h.dlvr_code, h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_postcode)
    from sales_order_master h where h.client = 'ACME' and h.order_no = (select order_no from iwt)
$$;
select is(pg_temp.iwt_address(),
          (select concat_ws(' / ', w.warehouse, w.description, w.address, w.town, w.post_code) from warehouse w
            where w.warehouse = 'WH02'),
          'a transfer order has its destination warehouse''s address');
select is((select "SQLstatus" from iwt_order_update('ACME', (select order_no from iwt), current_date, null, 'WH02', null,
                                                     'WH01', null, 'Address test', 'ADMIN'))
          || ' ' || pg_temp.iwt_address(),
          '0 ' || (select concat_ws(' / ', w.warehouse, w.description, w.address, w.town, w.post_code) from warehouse w
                    where w.warehouse = 'WH01'),
          'and its new destination''s when the destination changes');

-- An address typed on the order screen is kept, in part too.
create temp table typed as select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null,
                null, null, null, null, null, null, null, null, 'Jurong', null, null, null, null, null, null, null, 'N',
                'N', 50, null, null, null, null, null, null, null, null, null, null, null, null, null, current_date,
                null, null, 'ADMIN', 'WH01', null, null, null, null, 'N', null, null, null, 'N', null, null, null, null,
                null);
select is((select concat_ws(' / ', dlvr_to, dlvr_street, dlvr_town) from sales_order_master
            where client = 'ACME' and order_no = (select order_no from typed)),
          'Jurong', 'an order saved with part of an address keeps it');

-- Orders the roads left without an address before (the upload's deliver-to
-- code alone) take the customer's main delivery address (migration 3520).
insert into sales_order_master (client, order_no, customer, status, dlvr_code) values
  ('ACME', 'ADDR-OLD-UPL', 'HOMEPLUS', 'WAITING', 'HOMEPLUS'),
  ('ACME', 'ADDR-OLD-KEPT', 'HOMEPLUS', 'WAITING', 'HOMEPLUS');
update sales_order_master set dlvr_town = 'Jurong' where client = 'ACME' and order_no = 'ADDR-OLD-KEPT';
\set migration :migrations '/3520_sales_order_address_other_roads.sql'
\i :migration
\i :migration
select results_eq($$ select order_no || ': ' || concat_ws(' / ', dlvr_code, dlvr_to, dlvr_street, dlvr_town, dlvr_postcode)
                       from sales_order_master where client = 'ACME' and order_no like 'ADDR-OLD-%' order by order_no $$,
                  $$ values ('ADDR-OLD-KEPT: HOMEPLUS / Jurong'),
                            ('ADDR-OLD-UPL: HomePlus Stores / 80 Marine Parade / Singapore / 449200') $$,
                  'the migration gives an order left with its deliver-to code alone the address, twice as once');
select is((select count(*)::int from sales_order_master h
            where coalesce(trim(h.dlvr_to), '') || coalesce(trim(h.dlvr_street), '') || coalesce(trim(h.dlvr_town), '') = ''
              and exists (select 1 from customer_main_address(h.client, h.customer) a where trim(a.street) <> '')),
          0, 'no stored order of a customer with an address is left without one');

select * from finish();
rollback;

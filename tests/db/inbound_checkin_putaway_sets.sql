begin;
select plan(10);

-- System check-in finds every pallet's putaway location in one walk over the
-- locations. It must place each pallet where placing them one by one did:
-- each pallet the first location with room from where the last pallet of its
-- kind (bonded or not) was placed, counting pallets in stock, open putaway
-- tasks and the pallets placed before it. The one-by-one form is kept here
-- and both run on the same fixture.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.old_putaway_location(p_warehouse text, p_zone text, p_client text, p_item text,
                                             p_from text default null)
returns text
language plpgsql volatile as $$
declare
  v_loc text;
  v_from_zone text;
begin
  if p_from is not null then
    select l.zone into v_from_zone from location l where l.warehouse = p_warehouse and l.location = p_from;
  end if;
  select l.location into v_loc
    from location l
    left join zone z on z.warehouse = l.warehouse and z.zone = l.zone
   where l.warehouse = p_warehouse and l.status = 'AVAIL' and l.pick_hold <> 'Y'
     and (p_from is null
          or case when v_from_zone is null then l.zone is null and l.location >= p_from
                  else l.zone > v_from_zone or (l.zone = v_from_zone and l.location >= p_from) or l.zone is null end)
     and coalesce(l.storage, '') not in ('STATION', 'PICKFACE')
     and (case when coalesce(trim(p_zone), '') <> '' then l.zone = trim(p_zone)
               else coalesce(z.zone_type, 'STORAGE') = 'STORAGE' end)
     and (select count(distinct s.pallet_no) from stock s
           where s.warehouse = l.warehouse and s.location = l.location and s.qty > 0)
       + (select count(*) from works_orders w
           where w.warehouse = l.warehouse and w.to_location = l.location and w.wo_type = 'S' and w.status = 'OPEN')
       < l.pallet_unit
     and (coalesce((select p.bonded_flag from product_master p where p.client = p_client and p.item_no = p_item), 'N') <> 'Y'
          or l.bonded = 'Y')
   order by l.zone, l.location
   limit 1
   for update of l skip locked;
  return v_loc;
end $$;

-- The old placement of a receipt's waiting pallets, "pallet>location" in
-- pallet order ("pallet>" where none was found, and no later pallet placed);
-- the tasks it writes to count them are taken away again.
create function pg_temp.old_placement(p_client text, p_receipt text)
returns text
language plpgsql as $$
declare
  v_r receipt_master;
  v_pal record;
  v_target text;
  v_last text;
  v_last_bonded text;
  v_out text[] := '{}';
begin
  select * into v_r from receipt_master r where r.client = p_client and r.receipt_no = p_receipt;
  for v_pal in select d.pallet_no, min(d.item_no) as item_no,
                      coalesce((select p.bonded_flag from product_master p
                                 where p.client = p_client and p.item_no = min(d.item_no)), 'N') = 'Y' as bonded
                 from receipt_detail d
                where d.client = p_client and d.receipt_no = p_receipt and d.status = 'WAITING'
                group by d.pallet_no order by d.pallet_no loop
    v_target := pg_temp.old_putaway_location(v_r.warehouse, v_r.zone, p_client, v_pal.item_no,
                                             case when v_pal.bonded then v_last_bonded else v_last end);
    if v_pal.bonded then v_last_bonded := v_target; else v_last := v_target; end if;
    v_out := v_out || (v_pal.pallet_no || '>' || coalesce(v_target, ''));
    exit when v_target is null;
    insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, pallet_no, from_location,
                              to_location, status)
    values ('OLDPUT' || v_pal.pallet_no, 'S', p_client, v_r.warehouse, 'OLDPUT', v_pal.pallet_no,
            v_r.receipt_station, v_target, 'OPEN');
  end loop;
  delete from works_orders w where w.doc_no = 'OLDPUT';
  return array_to_string(v_out, ' ');
end $$;

-- Zone PS: PS-01 full; PS-02 room for two, one there; PS-03 bonded; PS-04
-- with a putaway on its way; PS-05 on pick hold; PS-06 bonded with room for
-- three; PS-07 a pick face; PS-08; PS-09 bonded; PS-10 room for two.
insert into zone (warehouse, zone, description, zone_type) values ('WH01', 'PS', 'Putaway sets zone', 'STORAGE');
insert into location (warehouse, location, zone, aisle, storage, status, pick_hold, bonded, pallet_unit, multi_sku)
select 'WH01', 'PS-' || lpad(g::text, 2, '0'), 'PS', 'PS', case when g = 7 then 'PICKFACE' else 'RACK' end, 'AVAIL',
       case when g = 5 then 'Y' else 'N' end, case when g in (3, 6, 9) then 'Y' else 'N' end,
       case g when 2 then 2 when 6 then 3 when 10 then 2 else 1 end, 1
  from generate_series(1, 10) g;
insert into pallet (pallet_no, warehouse, location, client) values ('PSFULL10', 'WH01', 'PS-01', 'ACME'),
                                                                   ('PSFULL20', 'WH01', 'PS-02', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status)
values ('WH01', 'PS-01', 'PSFULL10', 'ACME', 'CEREAL-500', 'A', 5, 'AVAIL'),
       ('WH01', 'PS-02', 'PSFULL20', 'ACME', 'CEREAL-500', 'A', 5, 'AVAIL');
insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, pallet_no, from_location, to_location,
                          status)
values ('PSWAY', 'S', 'ACME', 'WH01', 'PSWAY', 'PSWAY0', 'IN01', 'PS-04', 'OPEN');
insert into product_master (client, item_no, description, bonded_flag) values ('ACME', 'BOND-S', 'Bonded item', 'Y');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'BOND-S', 'EA', 1, 'EA', 1);

-- RCPS: pallets PSP1..9 (two lines each), 2, 5 and 7 of the bonded item.
insert into receipt_master (client, receipt_no, receipt_station, warehouse, zone, receipt_type, status, loc_assign_flag)
values ('ACME', 'RCPS', 'IN01', 'WH01', 'PS', 'NORMAL', 'DATA ENTRY', 'SYSTEM');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade)
select 'ACME', 'RCPS', 2 * p + j, 'PSP' || p || '0', case when p in (2, 5, 7) then 'BOND-S' else 'CEREAL-500' end,
       'EA', 10, 10, 'A'
  from generate_series(1, 9) p, generate_series(0, 1) j;

select is(pg_temp.old_placement('ACME', 'RCPS'),
          'PSP10>PS-02 PSP20>PS-03 PSP30>PS-06 PSP40>PS-06 PSP50>PS-06 PSP60>PS-08 PSP70>PS-09 PSP80>PS-10 PSP90>PS-10',
          'one by one: the room left, the tasks on their way and the bonded places decide');
select last_number as before_wo from last_number_counter
 where seq_group = pickers_series('WH01') and seq_code = 'WORKS ORDER' \gset
select is((select "SQLstatus" from receipt_checkin('ACME', 'RCPS', 'ADMIN')), 0, 'the receipt is checked in');
select is((select string_agg(pallet_no || '>' || to_location, ' ' order by pallet_no) from works_orders
            where doc_no = 'RCPS'),
          'PSP10>PS-02 PSP20>PS-03 PSP30>PS-06 PSP40>PS-06 PSP50>PS-06 PSP60>PS-08 PSP70>PS-09 PSP80>PS-10 PSP90>PS-10',
          'in one walk every pallet goes where one by one placed it');
select is((select array_agg(works_order_no order by pallet_no) from works_orders where doc_no = 'RCPS'),
          (select array_agg(works_order_no order by works_order_no) from works_orders where doc_no = 'RCPS'),
          'the task numbers follow the pallets');
select is((select count(*)::integer from receipt_detail d
             join works_orders w on w.works_order_no = d.works_order_no and w.pallet_no = d.pallet_no
            where d.receipt_no = 'RCPS' and d.status = 'PUTAWAY' and d.location = w.to_location), 18,
          'both lines of every pallet name their own pallet''s task and target');
select is((select last_number from last_number_counter
            where seq_group = pickers_series('WH01') and seq_code = 'WORKS ORDER') - :before_wo, 9::bigint,
          'nine numbers drawn, one a task');

-- RCPS2 without a zone: over the warehouse's storage zones; RCPS3 of a
-- bonded pallet first where no bonded place is left: refused at that pallet.
insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag)
values ('ACME', 'RCPS2', 'IN01', 'WH01', 'NORMAL', 'DATA ENTRY', 'SYSTEM');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade)
select 'ACME', 'RCPS2', p, 'PSQ' || p || '0', 'CEREAL-500', 'EA', 10, 10, 'A' from generate_series(1, 6) p;
select pg_temp.old_placement('ACME', 'RCPS2') as old2 \gset
select is((select "SQLstatus" from receipt_checkin('ACME', 'RCPS2', 'ADMIN')), 0, 'checked in without a zone');
select is((select string_agg(pallet_no || '>' || to_location, ' ' order by pallet_no) from works_orders
            where doc_no = 'RCPS2'), :'old2', 'without a zone: the same places as one by one');
insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag)
values ('ACME', 'RCPS3', 'IN01', 'WH01', 'NORMAL', 'DATA ENTRY', 'SYSTEM');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade)
values ('ACME', 'RCPS3', 1, 'PSR10', 'BOND-S', 'EA', 10, 10, 'A'), ('ACME', 'RCPS3', 2, 'PSR20', 'CEREAL-500', 'EA', 10, 10, 'A');
select is(pg_temp.old_placement('ACME', 'RCPS3'), 'PSR10>', 'one by one: no bonded place left');
select is((select "SQLstatus" || ' ' || sqlmsg from receipt_checkin('ACME', 'RCPS3', 'ADMIN'))
          || (select count(*) from works_orders where doc_no = 'RCPS3'),
          '-1 Error! No free putaway location for pallet PSR1.0', 'in one walk: refused at the same pallet, no task written');

select * from finish();
rollback;

-- The modes of the lists that gather several warehouses, each with its own
-- documents: the order query's lists by document kind, the works orders of a
-- warehouse, and the transport orders to confirm (of a sales order or of a
-- truck load). SUPER1, limited to WH02, reads what a user not limited reads
-- once every row of another warehouse is gone: nothing of WH01, nothing of
-- WH02 or of no warehouse refused. Each mode has a document of WH01 and one
-- of WH02 of ACME (the items in stock: ACME's demo stock of both), so the
-- two worlds differ for every case.
begin;
select plan(20);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');

insert into sales_order_master (client, order_no, customer, status, warehouse, order_date, delivery_date)
values ('ACME', 'WHL-SO1', 'FAIRMART', 'DATA ENTRY', 'WH01', current_date, current_date),
       ('ACME', 'WHL-SO2', 'FAIRMART', 'DATA ENTRY', 'WH02', current_date, current_date);
insert into delivery_order (client, delivery_order_no, order_no, customer, status, warehouse, delivery_date)
values ('ACME', 'WHL-DO1', 'WHL-SO1', 'FAIRMART', 'DO PRINT', 'WH01', current_date),
       ('ACME', 'WHL-DO2', 'WHL-SO2', 'FAIRMART', 'DO PRINT', 'WH02', current_date);
insert into invoice_master (client, invoice_no, order_no, customer, status, warehouse, invoice_date)
values ('ACME', 'WHL-IN1', 'WHL-SO1', 'FAIRMART', 'OPEN', 'WH01', current_date),
       ('ACME', 'WHL-IN2', 'WHL-SO2', 'FAIRMART', 'OPEN', 'WH02', current_date);
insert into receipt_master (client, receipt_no, status, warehouse, receipt_date)
values ('ACME', 'WHL-RC1', 'WAITING', 'WH01', current_date), ('ACME', 'WHL-RC2', 'WAITING', 'WH02', current_date);
insert into sap_material_document (client, mat_doc, status, warehouse, doc_date)
values ('ACME', 'WHL-MD1', 'WAITING', 'WH01', current_date), ('ACME', 'WHL-MD2', 'WAITING', 'WH02', current_date);
insert into shipment_master (client, direction, shipment_no, status, warehouse, eta)
values ('ACME', 'I', 'WHL-SH1', 'WAITING', 'WH01', current_date), ('ACME', 'I', 'WHL-SH2', 'WAITING', 'WH02', current_date);
insert into stocktake_master (client, stocktake_ref, count_type, count_kind, status, warehouse, stocktake_date, created_by)
values ('ACME', 'WHL-ST1', 'FULL', 'STOCKTAKE', 'WAITING', 'WH01', current_date, 'TEST'),
       ('ACME', 'WHL-ST2', 'FULL', 'STOCKTAKE', 'WAITING', 'WH02', current_date, 'TEST');
insert into works_orders (works_order_no, wo_type, client, warehouse, status, movement)
values ('WHL-WO1', 'P', 'ACME', 'WH01', 'OPEN', 'P'), ('WHL-WO2', 'P', 'ACME', 'WH02', 'OPEN', 'P');
insert into truck_load (load_ref, client, warehouse) values ('WHL-TL1', 'ACME', 'WH01'), ('WHL-TL2', 'ACME', 'WH02');
insert into sales_transport_order (client, transport_order, order_no, load_ref, status, order_date)
values ('ACME', 'WHL-TO1', 'WHL-SO1', null, 'WAITING', current_date),
       ('ACME', 'WHL-TO2', 'WHL-SO2', null, 'WAITING', current_date),
       ('ACME', 'WHL-TO3', null, 'WHL-TL1', 'WAITING', current_date),
       ('ACME', 'WHL-TO4', null, 'WHL-TL2', 'WAITING', current_date);
select pg_temp.bind_as('SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');

create temp table t_case (what text primary key, call text not null);
insert into t_case values
  ('the order query''s sales orders', $$select * from frmquery2_orders_get('SOO', 'ACME', 'WHL')$$),
  ('the order query''s delivery orders', $$select * from frmquery2_orders_get('DOO', 'ACME', 'WHL')$$),
  ('the order query''s invoices', $$select * from frmquery2_orders_get('INO', 'ACME', 'WHL')$$),
  ('the order query''s receipts', $$select * from frmquery2_orders_get('RCO', 'ACME', 'WHL')$$),
  ('the order query''s items in stock, their totals', $$select * from frmquery2_orders_get('ITEMO', 'ACME')$$),
  ('the order query''s material documents', $$select * from frmquery2_orders_get('MNGSAPMDO', 'ACME', 'WHL')$$),
  ('the order query''s shipments', $$select * from frmquery2_orders_get('SHIPO', 'ACME', 'WHL')$$),
  ('the order query''s stocktakes', $$select * from frmquery2_orders_get('STKCNTO', 'ACME', 'WHL')$$),
  ('the order query''s works orders of another warehouse', $$select * from frmquery2_orders_get('WOO', 'WH01', 'WHL')$$),
  ('the transport orders to confirm, of orders and of loads', $$select * from orderlist_get('ACME', 'TO') where order_no like 'WHL%'$$);

-- A call's rows as the working login, limited to WH02 or not.
create function pg_temp.answer(p_call text, p_limited boolean)
returns jsonb language plpgsql as $$
declare v jsonb;
begin
  if not p_limited then
    delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
    delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
  end if;
  v := pg_temp.as_worker(format('select coalesce(jsonb_agg(to_jsonb(q) order by to_jsonb(q)::text), ''[]'') from (%s) q', p_call))::jsonb;
  if not p_limited then
    insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
    values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
  end if;
  return v;
end $$;

alter table t_case add seen jsonb, add open jsonb, add open_gone jsonb;
update t_case set seen = pg_temp.answer(call, true), open = pg_temp.answer(call, false);
-- The answers of a user not limited once every row of a warehouse but WH02
-- (and of none) is gone, and the documents whose warehouse is their
-- header's with them; then undone.
do $$
declare t record; v jsonb;
begin
  begin
    set local session_replication_role = replica;
    -- A transport order is of its sales order's warehouse, a load's of the load's.
    delete from sales_transport_order o
     where exists (select 1 from sales_order_master h where h.client = o.client and h.order_no = o.order_no
                      and coalesce(trim(h.warehouse), '') not in ('', 'WH02'))
        or exists (select 1 from truck_load l where o.order_no is null and l.load_ref = o.load_ref
                      and coalesce(trim(l.warehouse), '') not in ('', 'WH02'));
    for t in select c.relname::text as tbl
               from pg_class c join pg_attribute a on a.attrelid = c.oid and a.attname = 'warehouse' and not a.attisdropped
              where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
                and c.relname not in ('user_profile', 'user_group') loop
      execute format('delete from %I where coalesce(trim(warehouse), '''') not in ('''', ''WH02'')', t.tbl);
    end loop;
    set local session_replication_role = origin;
    select jsonb_object_agg(what, pg_temp.answer(call, false)) into v from t_case;
    raise exception 'undo the world of WH02 alone';
  exception when others then
    if sqlerrm <> 'undo the world of WH02 alone' then raise; end if;
  end;
  update t_case set open_gone = v->what;
end $$;

select isnt(open, open_gone, what || ': a user not limited reads the other warehouse''s') from t_case order by what;
select is(seen, open_gone, what || ': limited to WH02, what there is of WH02 alone') from t_case order by what;

select * from finish();
rollback;

-- A user limited to other clients gets nothing of a client's data and
-- changes none of it, from any procedure: every function of schema calls
-- that the working login may execute and that takes a client, or a key of
-- something that belongs to one client (a document, a line, a pallet), comes
-- from the catalogue and is called with arguments that reach a demo row of
-- ACME, once as a user who may work on ACME and once as the same user limited
-- to BETA and CORAL. So a new procedure is tried without a new line; a
-- procedure whose arguments the tables below cannot fill, so that neither
-- call shows that they reach the row, fails as not proven (or is named in
-- t_not_reached with its reason). Each call runs in a subtransaction that is
-- undone; the writes are counted from pg_stat_xact_user_tables.
begin;
select plan(16);

-- Who calls: SUPER1, whose group gets every right and level the
-- administrators hold, so that only the client limit tells the two calls
-- apart. The limit: rows of access kind CLIENT for BETA and CORAL.
select pg_temp.every_right('SUPERVISORS', 'SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');


-- The arguments and the documents they reach (tests/db/support/call_values.sql).
select pg_temp.call_values_make();

-- Procedures that take a client but give out none of its data, with why;
-- shows: the only columns a refused call may still fill (null: none is read).
create temp table t_gives_none (name text primary key, reason text not null, shows text[]);
insert into t_gives_none values
  ('get_station2', 'the stations of a warehouse; the client is not read', null),
  ('get_task_operator', 'the operators of a warehouse and task type; the client is not read', null),
  ('client_master_get', 'the client maintenance shows a client the user may not work on, saving disabled: '
                        'its code and access status N, nothing else', '{client,access_status}');

-- Procedures whose arguments the tables cannot fill, with why (a name here
-- that becomes proven fails the test, so the list only shrinks).
create temp table t_not_reached (name text primary key, reason text not null);

-- Calls it as the working login bound to SUPER1, limited to BETA and CORAL
-- or not, and undoes whatever it wrote; answers the error, the answer rows
-- and the count of rows written.
create function pg_temp.answer(p_call text, p_limited boolean)
returns jsonb language sql as $$
  select pg_temp.worker_answer(p_call, case when not p_limited then
    $d$delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
       delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'CLIENT'$d$ end)
$$;

-- A row that gives something of ACME out: no refusal, no row of another
-- client, and not only nulls, blanks, zeros, falses and the client code
-- itself (a screen may show the code of a client it refuses).
create function pg_temp.gives(p_row jsonb)
returns boolean language sql immutable as $$
  select not pg_temp.refusal(p_row)
     and not exists (select 1 from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row else '{}' end) e
                      where lower(e.key) = 'client' and jsonb_typeof(e.value) = 'string' and e.value #>> '{}' <> 'ACME')
     and exists (select 1 from pg_temp.values_of(p_row) v
                  where not (jsonb_typeof(v) = 'null'
                             or jsonb_typeof(v) = 'string' and trim(v #>> '{}') in ('', '0', 'ACME')
                             or jsonb_typeof(v) = 'number' and v::text::numeric = 0
                             or v = 'false'::jsonb))
$$;

-- An answer row without the columns a procedure may still show when refused.
create function pg_temp.without(p_row jsonb, p_proc text)
returns jsonb language sql stable as $$
  select case when jsonb_typeof(p_row) = 'object'
              then p_row - coalesce((select g.shows from t_gives_none g where g.name = p_proc), '{}')
              else p_row end
$$;

create function pg_temp.client_refused(p_answer jsonb)
returns boolean language sql immutable as $$
  select exists (select 1 from jsonb_array_elements(p_answer->'rows') r, pg_temp.values_of(r.value) v
                  where jsonb_typeof(v) = 'string' and v #>> '{}' ~* 'not authori[sz]ed for client')
      or coalesce(p_answer->>'err', '') ~* 'not authori[sz]ed for client'
$$;

-- The procedures: every function of schema calls the working login may
-- execute that takes a client or a client's key.
create temp table t_proc as
select p.oid, p.proname::text as name, p.provolatile = 'v' as changes
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and exists (select 1 from unnest(p.proargnames[1:p.pronargs]) n join t_value t on t.name = lower(n) and t.client_key);

select pg_temp.bind_as('SUPER1');
create temp table t_result as
select oid, name, changes, null::text as call from t_proc;
alter table t_result add allowed jsonb, add denied jsonb, add reached boolean, add kept boolean;

-- Reached: the allowed call answers a row that gives something out, or
-- writes, and is not refused the client.
create function pg_temp.reached(p_answer jsonb)
returns boolean language sql immutable as $$
  select p_answer->>'err' is null and not pg_temp.client_refused(p_answer)
         and ((p_answer->>'writes')::bigint > 0
              or exists (select 1 from jsonb_array_elements(p_answer->'rows') r where pg_temp.gives(r.value)))
$$;

-- The allowed call; where it does not reach, the same with each literal of
-- an argument the tables leave empty in turn; the first that reaches is kept.
create function pg_temp.reach(p_oid oid)
returns void language plpgsql as $$
declare
  t record;
  v_call text := pg_temp.call_of(p_oid);
  v_answer jsonb := pg_temp.answer(v_call, false);
  v_try text;
  v_try_answer jsonb;
begin
  if not pg_temp.reached(v_answer) then
    for t in select a.name, l.value
               from pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type),
                    pg_temp.literals(p.proname, a.name) l(value)
              where p.oid = p_oid and pg_temp.value_of(p.proname, a.name, a.type) is null
              order by 1, 2 loop
      v_try := pg_temp.call_of(p_oid, t.name, t.value);
      v_try_answer := pg_temp.answer(v_try, false);
      if pg_temp.reached(v_try_answer) then
        v_call := v_try;
        v_answer := v_try_answer;
        exit;
      end if;
    end loop;
  end if;
  update t_result set call = v_call, allowed = v_answer, reached = pg_temp.reached(v_answer) where oid = p_oid;
end $$;
select count(pg_temp.reach(oid)) from t_result;
update t_result set denied = pg_temp.answer(call, true);

-- Kept: the limited call answers an error or no row that gives something
-- out, and writes nothing.
update t_result set
  kept = denied->>'err' is not null
         or (denied->>'writes')::bigint = 0
            and not exists (select 1 from jsonb_array_elements(denied->'rows') r
                             where pg_temp.gives(pg_temp.without(r.value, t_result.name)));

-- Proven: the allowed call reaches the row, or the limited call answers the
-- client refusal the allowed call does not (the check stands before the
-- procedure looks at the other arguments).
alter table t_result add proven boolean;
update t_result set proven = reached or pg_temp.client_refused(denied) and not pg_temp.client_refused(allowed);

select cmp_ok((select count(*) from t_result), '>', 600::bigint,
  'the procedures taking a client or a client''s key are found in the catalogue');

select is((select array_agg(name || ': ' || left(coalesce(denied->>'err', '') || (denied->'rows')::text, 160)
                            || case when (denied->>'writes')::bigint > 0 then ' (wrote ' || (denied->>'writes') || ' rows)' else '' end
                            order by name)
             from t_result where not kept and name not in (select name from t_gives_none where shows is null)), null,
  'a user limited to other clients gets none of ACME''s data and changes none of it');

select is((select array_agg(name || ': ' || left(coalesce(allowed->>'err', '') || (allowed->'rows')::text, 160) order by name)
             from t_result where kept and not proven and name not in (select name from t_not_reached)), null,
  'each procedure is proven: its call reaches ACME''s demo row for a user who may work on ACME, or refuses the client to one who may not');

select is((select array_agg(name order by name) from t_result where name in (select name from t_not_reached) and proven), null,
  'the procedures named as not reached are not reached');
select is((select array_agg(name order by name) from t_gives_none where name not in (select name from t_result)), null,
  '... and every named exception is a procedure of the catalogue');

-- Found by what their bodies touch: every call name whose procedure (or a
-- procedure it calls, but for the access checks themselves) names a table
-- with a client column, whatever its arguments are called. Each is called by
-- the user limited to BETA and CORAL with the client he may work on (BETA,
-- where the call takes a client) and ACME's keys for everything else, and the
-- answer is compared with the answer the same call gets once every row of
-- ACME is gone: a user who may not work on ACME learns nothing of it, so the
-- two are the same, or the first is the client refusal and names nothing of
-- ACME but what the call sent. A row of ACME written, by any procedure, is
-- counted by a trigger on each of those tables.
create temp table t_client_table as
select c.table_name::text as tbl from information_schema.columns c
  join information_schema.tables b on b.table_schema = c.table_schema and b.table_name = c.table_name
 where c.table_schema = 'public' and c.column_name = 'client' and b.table_type = 'BASE TABLE';
-- A station's client is that of the shipment assigned to it: without ACME the
-- station stands, free of that assignment.
create temp table t_assignment (tbl text primary key, emptied text not null);
insert into t_assignment values
  ('station', 'client = null, shipment_no = null, container_no = null, arrival_date = null, depart_date = null');
-- The tables a body reads or writes (after from, join, update, into, or as
-- a row type) and the procedures it calls.
create temp table t_word as
select distinct p.proname::text as name, lower(coalesce(m[1], m[2])) as word, true as is_table
  from pg_proc p, regexp_matches(p.prosrc, '\m(?:from|join|update|into)\s+(?:only\s+)?([A-Za-z_][A-Za-z0-9_]*)|([A-Za-z_][A-Za-z0-9_]*)%rowtype', 'gi') m
 where p.pronamespace = 'public'::regnamespace
union
select distinct p.proname::text, lower(m[1]), false
  from pg_proc p, regexp_matches(p.prosrc, '\m([A-Za-z_][A-Za-z0-9_]*)\s*\(', 'g') m
 where p.pronamespace = 'public'::regnamespace;
create temp table t_touch as
with recursive reach(name, callee) as (
  select distinct w.name, w.name from t_word w
  union
  select r.name, w.word from reach r join t_word w on w.name = r.callee and not w.is_table
   where w.word in (select p.proname::text from pg_proc p where p.pronamespace = 'public'::regnamespace)
     and w.word !~ '(refusal|refused|^acting_|^user_access_check$)'
)
select r.name, array_agg(distinct w.word order by w.word) as tables
  from reach r join t_word w on w.name = r.callee and w.is_table join t_client_table t on t.tbl = w.word
 group by r.name;

create function pg_temp.acme_written() returns trigger language plpgsql as $$
begin
  if tg_op <> 'INSERT' and old.client = 'ACME' or tg_op <> 'DELETE' and new.client = 'ACME' then
    perform set_config('test.acme_written', (current_setting('test.acme_written')::integer + 1)::text, true);
  end if;
  return null;
end $$;
select set_config('test.acme_written', '0', true);
do $$
declare t record;
begin
  for t in select tbl from t_client_table loop
    execute format('create trigger zz_acme_written after insert or update or delete on %I
                    for each row execute function pg_temp.acme_written()', t.tbl);
  end loop;
end $$;

-- Each call starts from the same numbers, in either world.
create temp table t_sequence as
select format('%I.%I', s.schemaname, s.sequencename)::regclass as seq, coalesce(s.last_value, s.start_value) as value,
       s.last_value is not null as called
  from pg_sequences s where s.schemaname = 'public';

-- The call as the working login bound to SUPER1 (limited or not), undone:
-- the error, the rows and the rows of ACME written.
create function pg_temp.answer_acme(p_call text, p_limited boolean)
returns jsonb language plpgsql as $$
declare
  v_rows jsonb; v_err text; v_result jsonb;
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  perform setval(seq, value, called) from t_sequence;
  begin
    if not p_limited then
      delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
      delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
    end if;
    perform set_config('test.acme_written', '0', true);
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_rows;
    exception when others then
      v_err := sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    v_result := jsonb_build_object('err', v_err, 'rows', coalesce(v_rows, '[]'),
                                   'acme', current_setting('test.acme_written')::integer);
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v_result := jsonb_build_object('err', 'test: ' || sqlerrm, 'rows', '[]', 'acme', 0);
    end if;
  end;
  return v_result;
end $$;

-- The calls tried: the one above for a procedure found by its arguments;
-- else the call with the values by name and, as for those, the same with each
-- literal of an argument the tables leave empty in turn. The first whose
-- answer for a user who may work on ACME depends on ACME's rows is kept.
create temp table t_try as
select p.oid, p.proname::text as name, t.tables, 0 as ord, coalesce(r.call, pg_temp.call_of(p.oid)) as call,
       r.oid is not null as by_argument
  from pg_proc p join t_touch t on t.name = p.proname
  left join t_result r on r.oid = p.oid
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute');
insert into t_try
select b.oid, b.name, b.tables, row_number() over (partition by b.oid order by a.name, l.value)::integer,
       pg_temp.call_of(b.oid, a.name, l.value), false
  from t_try b, pg_proc p, unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(name, type),
       pg_temp.literals(p.proname, a.name) l(value)
 where not b.by_argument and p.oid = b.oid and pg_temp.value_of(p.proname, a.name, a.type) is null;
-- The client the limited user may work on, with ACME's keys.
alter table t_try add mixed text;
update t_try set mixed = regexp_replace(call, '(p_clients?|p_owner|p[0-9]+) => ''ACME''', '\1 => ''BETA''', 'g');
alter table t_try add seen jsonb, add seen_gone jsonb, add allowed jsonb, add allowed_gone jsonb;
update t_try set seen = pg_temp.answer_acme(mixed, true), allowed = pg_temp.answer_acme(call, false);
-- The same calls without ACME (undone with the rest).
do $$
declare t record; v jsonb;
begin
  begin
    set local session_replication_role = replica;
    for t in select c.tbl, a.emptied from t_client_table c left join t_assignment a on a.tbl = c.tbl loop
      if t.emptied is null then
        execute format('delete from %I where client = ''ACME''', t.tbl);
      else
        execute format('update %I set %s where client = ''ACME''', t.tbl, t.emptied);
      end if;
    end loop;
    set local session_replication_role = origin;
    select jsonb_object_agg(oid || '/' || ord, jsonb_build_array(pg_temp.answer_acme(mixed, true),
                                                                  pg_temp.answer_acme(call, false)))
      into v from t_try;
    raise exception 'undo the world without ACME';
  exception when others then
    if sqlerrm <> 'undo the world without ACME' then raise; end if;
  end;
  update t_try set seen_gone = v->(oid || '/' || ord)->0, allowed_gone = v->(oid || '/' || ord)->1;
end $$;
create temp table t_body as
select distinct on (oid) * from t_try
 order by oid, by_argument or (allowed - 'acme') is distinct from (allowed_gone - 'acme') or (allowed->>'acme')::integer > 0
                or pg_temp.client_refused(seen) and not pg_temp.client_refused(allowed) desc, ord;

-- A client refusal that names nothing of ACME but what the call sent or what
-- the answer without ACME holds too.
create function pg_temp.clean_refusal(p_answer jsonb, p_gone jsonb, p_call text)
returns boolean language sql immutable as $$
  select pg_temp.client_refused(p_answer)
     and not exists (select 1 from jsonb_array_elements(p_answer->'rows') r, jsonb_each(
                       case when jsonb_typeof(r.value) = 'object' then r.value else jsonb_build_object('value', r.value) end) e
                      where not (jsonb_typeof(e.value) = 'null' or e.value = 'false'::jsonb or lower(e.key) = 'sqlstatus'
                                 or jsonb_typeof(e.value) = 'number' and e.value::text::numeric = 0
                                 or jsonb_typeof(e.value) = 'string'
                                    and (trim(e.value #>> '{}') in ('', 'ACME', 'BETA')
                                         or e.value #>> '{}' ~* 'not authori[sz]ed for client'
                                         or position(quote_literal(e.value #>> '{}') in p_call) > 0))
                        and not exists (select 1 from jsonb_array_elements(p_gone->'rows') g
                                         where g.value->e.key = e.value))
$$;

-- Procedures that show how full the warehouse (or a service department) is,
-- whoever's stock or jobs fill it: a user of one client puts away, counts,
-- plans and books in the same places.
create temp table t_shared_space (name text primary key, reason text not null);
insert into t_shared_space values
  ('get_available_pickface', 'free pick faces: a location holding any stock is not free'),
  ('get_item_putaway_location', 'putaway suggestions: a location holding any stock is not free'),
  ('get_item_putaway_location_refusal', 'why a putaway location is not suggested: full, or holding other items'),
  ('get_matching_location', 'the location lookup: how many items and pallets a location holds, not whose'),
  ('pickers_location_usage', 'the same location usage'),
  ('get_whse_location_status', 'location occupancy of the warehouse'),
  ('gridbox_location_attribute_get', 'location occupancy; the stock columns only for the user''s clients'),
  ('get_zone', 'pallets in each zone of the warehouse'),
  ('kpi_location_use', 'used and unused locations of the warehouse'),
  ('rpt_whse_aisle_utilisation', 'used and unused locations of each aisle'),
  ('rpt_whse_zone_utilisation', 'used and unused locations of each zone'),
  ('rpt_whse_location_usage', 'locations by how full they are'),
  ('rpt_whse_space_reqn_projection', 'the space left in the warehouse for the user''s clients'' orders'),
  ('level_location_status_get', 'how full each location of a level is'),
  ('location_usage_get', 'volume and weight used in each location of an aisle, level or zone'),
  ('location_usage_aisle_get', 'the same for an aisle'),
  ('location_usage_level_get', 'the same for a level'),
  ('popup_receipt_location_get', 'putaway locations for a receipt: how many items and pallets each holds, not whose'),
  ('crm_appt_slot_get', 'a service department''s bookings a day, whichever client''s job'),
  ('delete_location', 'a location that holds stock, anyone''s, is not deleted (the answer names no client)'),
  ('warehouses_delete', 'a warehouse that holds stock is not deleted (the answer counts stock lines, names no client)');

-- Procedures found by what their bodies touch whose call the values cannot
-- bring to a row of ACME, with why.
insert into t_not_reached values
  ('acc_account_payable_release', 'a company''s payable: the general exchange rate of its date is only read'),
  ('acc_payment_receipt_post', 'a company''s voucher: the general exchange rate of its date is only read'),
  ('acc_books_rate_get', 'which exchange rate the books use: the general ("*") rates only, never a client''s'),
  ('acc_bank_master_update', 'a company''s bank payment: no bank account of the demo''s company is named; exchange rates are only read'),
  ('acc_trx_code_delete', 'a company''s transaction codes: quotation lines are read only to refuse deleting a code in use'),
  ('acc_trx_code_get', 'a company''s transaction codes: quotation lines are read only to mark codes in use'),
  ('address_master_get', 'an address by its number: no passenger of the demo has one'),
  ('assign_works_order', 'the next works order of an operator by task type: SUPER1 holds no task type'),
  ('bill_lading_detail_get', 'the packages of a bill of lading: the test''s bill has none'),
  ('clear_log_manual', 'the tool box''s purge of a log: takes a log code and an approval'),
  ('client_interface_get', 'the interface settings of every client the user may work on: none of ACME in the demo'),
  ('crm_appt_slot_update', 'a department''s daily maximum: jobs are read only to count the day''s bookings'),
  ('db_initiate', 'the installation''s initiation: takes its password'),
  ('del_order_type', 'an order type: documents are read only to refuse deleting a type in use'),
  ('del_uom', 'a unit of measure, no client''s: rows naming it are read only to refuse deleting a unit in use (the answer names no client)'),
  ('del_zone_details', 'a zone of a warehouse, no client''s: rows naming it (an item''s zoning, a receipt) are read only to refuse deleting a zone in use (the answer names no client)'),
  ('delete_equipment', 'equipment, no client''s: transport orders, fleet jobs and trips naming it are read only to refuse deleting equipment in use (the answer names no client)'),
  ('delivery_load_summary_get', 'the delivery orders of a despatch load: the test''s load has none yet'),
  ('delivery_routes_master_delete', 'a route of a warehouse: delivery points are read only to refuse deleting a route in use'),
  ('delivery_routes_master_get', 'the routes of the warehouses: the demo''s route holds no delivery point of ACME'),
  ('delivery_routes_master_update', 'a route: its despatch station is checked, no station''s assignment is read'),
  ('enhance_client_master_delete', 'a customisation request of the support database: none in this one'),
  ('enhance_client_master_get', 'a customisation request of the support database: none in this one'),
  ('entity_master_delete', 'a carrier or other entity, no client''s: documents are read only to refuse deleting one in use'),
  ('fleet_current_job_get', 'the vehicles'' current jobs: no vehicle of the demo carries ACME''s transport order'),
  ('frmaccountsetup_grid_get', 'a company''s account set-up grids: takes a tab, a ledger and a financial year'),
  ('frmmanage2_grid_get', 'the work manager''s grids: take a grid key and its filters'),
  ('frmqueryaccount2_header_get', 'the account inquiry: takes a partner, a document and a date'),
  ('generate_do', 'the delivery orders of a despatch load: the test''s load holds no pallet ready to deliver'),
  ('get_unfinished_works_order', 'an operator''s unfinished works order: none of ACME is assigned to SUPER1'),
  ('get_warehouse_locations', 'the locations of a warehouse with their pallet counts: take a list mode and a range'),
  ('get_whse_station2', 'the stations of a warehouse and their types; no assignment is read'),
  ('label_user_get', 'a user''s label settings: none of ACME'),
  ('movements_zone_get', 'the operators'' moves by zone: take a movement type'),
  ('navision_ax_debit_note_export', 'the ledger export of debit notes: takes a journal and a date range as texts'),
  ('popup_company_client_get', 'a company''s clients: its numbered arguments name a company'),
  ('popup_credit_note_get', 'a company''s credit notes: its numbered arguments name a company'),
  ('popup_debit_note_get', 'a company''s debit notes: its numbered arguments name a company'),
  ('popup_dekit_get', 'kit orders to dekit: none of ACME is finished'),
  ('popup_deliver_to_get', 'a customer''s delivery points: the numbered arguments name a customer'),
  ('popup_pallet_scan_get', 'the pallets of a receipt: the numbered arguments name a receipt'),
  ('popup_po_lc_get', 'purchase orders on a letter of credit: none of ACME'),
  ('popup_quotation_get', 'a company''s quotations: its numbered arguments name a company'),
  ('popup_substitute_get', 'an item''s substitutes: none of ACME'),
  ('print_queue_update', 'queues a report by its template name: takes one of the catalogue'),
  ('qty_booked_get', 'the quantity booked on a stock record: takes the record''s number'),
  ('rpt_operator_works_orders', 'an operator''s works orders: none of ACME is assigned to SUPER1'),
  ('rpt_whse_operator_activity_chart', 'the operators'' activity: takes a movement type'),
  ('stock_movement_count_get', 'an operator''s open works orders: none of ACME is assigned to SUPER1'),
  ('stock_movements_zone_get', 'the moves of a zone: take a movement type and a zone'),
  ('stock_query_attribute_get', 'the stock inquiry by attributes: its numbered arguments name attribute values'),
  ('stock_relocation_update', 'moves a stock record: takes the record''s number'),
  ('temp_label_update', 'the acting user''s carton labels of a receipt: takes the label''s selection'),
  ('tms_station_master_create', 'creates free stations; no assignment is read'),
  ('trip_vessel_voyage_next', 'the next voyage of a vessel: takes the vessel'),
  ('truck_load_update', 'a truck load''s transport data: takes the load by warehouse and reference, or client and order'),
  ('update_user', 'a user''s web customer is looked up only to refuse one of no customer of the web client, whose access is checked first'),
  ('user_group_access_control_get', 'a group''s access rows: takes the group'),
  ('zone_station_update', 'a zone''s stations: no station''s assignment is read');

select cmp_ok((select count(*) from t_body where not by_argument), '>', 100::bigint,
  'procedures reaching a client''s rows by keys that name no client are found by what their bodies touch');
select is((select array_agg(name || ': ' || left(coalesce(seen->>'err', '') || (seen->'rows')::text, 160)
                            || ' / without ACME: ' || left(coalesce(seen_gone->>'err', '') || (seen_gone->'rows')::text, 120)
                            order by name)
             from t_body
            where (seen - 'acme') is distinct from (seen_gone - 'acme')
              and not pg_temp.clean_refusal(seen, seen_gone, mixed)
              and name not in (select name from t_shared_space)), null,
  'a user limited to other clients, sending his client with ACME''s keys, is answered as if ACME had no rows, or refused ACME');
select is((select array_agg(name || ': ' || (seen->>'acme') || ' rows' order by name) from t_body where (seen->>'acme')::integer > 0), null,
  '... and writes no row of ACME');
alter table t_body add proven boolean;
update t_body set proven = by_argument
                        or (allowed - 'acme') is distinct from (allowed_gone - 'acme') or (allowed->>'acme')::integer > 0
                        or pg_temp.client_refused(seen) and not pg_temp.client_refused(allowed);
select is((select array_agg(name || ' ' || tables::text || ': ' || left(coalesce(allowed->>'err', '') || (allowed->'rows')::text, 120) order by name)
             from t_body where not proven and name not in (select name from t_not_reached)), null,
  '... and each of them is proven: its call reaches ACME''s rows for a user who may work on ACME');
select is((select array_agg(name order by name) from t_shared_space
            where name not in (select name from t_body) or name in (select name from t_body where (seen - 'acme') = (seen_gone - 'acme'))), null,
  '... and every procedure named as showing the warehouse''s space does read ACME''s stock');
select is((select array_agg(name order by name) from t_body where name in (select name from t_not_reached) and proven and not by_argument), null,
  '... and the procedures named as not reached are not reached');

-- The attacks, called for real (nothing undone) by the user limited to BETA
-- and CORAL: each is refused, and no row of ACME changes.
create function pg_temp.acme_rows()
returns text language plpgsql as $$
declare t record; v text; v_all text := '';
begin
  for t in select c.table_name from information_schema.columns c
             join information_schema.tables b on b.table_schema = c.table_schema and b.table_name = c.table_name
            where c.table_schema = 'public' and c.column_name = 'client' and b.table_type = 'BASE TABLE'
            order by 1 loop
    execute format('select md5(coalesce(string_agg(x::text, '''' order by x::text), '''')) from %I x where x.client = ''ACME''',
                   t.table_name) into v;
    v_all := v_all || t.table_name || ':' || v || ' ';
  end loop;
  return v_all;
end $$;
create temp table t_before as select pg_temp.acme_rows() as rows;
create temp table t_attack (name text, arg text, value text);
insert into t_attack values
  ('delete_customer', null, null),
  ('product_master_update', 'p_description', 'Forged'),
  ('product_master_update2', 'p_hs_code', 'FORGED'),
  ('product_zoning_delete', null, null),
  ('update_product_uom_lowest_uom', null, null),
  ('upd_customer_product', 'p_xref', 'FORGED'),
  ('delivery_instruction_update', 'p_instruction', 'Forged'),
  ('delivery_instruction_delete', null, null),
  ('product_dutiable_update', 'p_duty_rate', '99'),
  ('update_ml_description', 'p_description', 'Forged'),
  ('crm_product_attribute_update', 'p_manufacturer', 'Forged'),
  ('customer_stock_owner_update', null, null),
  ('delete_product_barcode', null, null),
  ('wi_upload_client', null, null),
  ('get_exist_pallet_location', null, null),
  ('get_product_info', null, null),
  ('get_customer_info', null, null),
  ('get_receipt_master', null, null),
  ('client_master_get', null, null),
  ('rpt_stock_by_location', null, null),
  ('rpt_customer_list', null, null),
  ('item_cost_get', null, null),
  ('get_selling_price', null, null),
  ('item_query_movements', null, null),
  ('supplier_item_get', null, null),
  ('delivery_instruction_get', null, null),
  ('export_receipt_customs', null, null),
  ('get_pending_so', null, null),
  ('utility_open_balance_gaps', null, null),
  -- keys that name no client, sent with the client the user may work on
  ('warehouse_custom_lot_reasign', 'p_client', 'BETA'),
  ('tms_station_master_update', 'p_shipment_no', null),
  ('tms_station_master_delete', null, null),
  ('clear_incompleted_despatch', null, null),
  ('whse_task_location_change', null, null),
  ('acc_service_quotation_master_update', 'p_client', 'BETA'),
  ('passenger_master_update', 'p_client', 'BETA');
alter table t_attack add answer text;
select pg_temp.bind_as('SUPER1');
update t_attack a set answer = pg_temp.as_worker(pg_temp.call_of(p.oid, a.arg, a.value))
  from pg_proc p where p.pronamespace = 'calls'::regnamespace and p.proname = a.name;
select is((select array_agg(name || ': ' || coalesce(answer, 'no answer') order by name) from t_attack
            where answer !~ '^ERROR: '
              and exists (select 1 from jsonb_array_elements(answer::jsonb) r
                           where pg_temp.gives(pg_temp.without(r.value, t_attack.name))
                              or not pg_temp.refusal(r.value) and exists (select 1 from t_proc p where p.name = t_attack.name and p.changes))), null,
  'a user limited to other clients is refused every attack on ACME''s customers, items, pallets and documents');
select is((select rows from t_before), pg_temp.acme_rows(), '... and no row of ACME changes');
-- The yard station taken by ACME's container shows to that user, on the
-- station screen, the zone page's read and the gate, neither the shipment,
-- the container, nor since when it stands there.
select is(pg_temp.as_worker($$
            select concat_ws('/', s.station, s.shipment_no, s."Container_No", s.arrival_date, s.depart_date)
              from tms_station_master_get('WH01') s where s.station = 'ST-ACME-1'
            union all
            select concat_ws('/', s.station, s.shipment_no, s."Container_No", s.arrival_date, s.depart_date)
              from tms_station_master_get2('STATION', 'WH01', 'ST-ACME-1') s
            union all
            select concat_ws('/', s.station, nullif(s."Container_No", ''), s.shipment_no, s.arrival_date, s."Client")
              from tms_station_available_get('WH01') s where s.station = 'ST-ACME-1'$$),
          'ST-ACME-1|ST-ACME-1|ST-ACME-1', 'a station taken by ACME''s container shows no shipment, container or time to a user limited to other clients');
-- ACME's debit note sent under a client the user may work on: refused for
-- ACME, not answered with the note's client.
select matches((select (pg_temp.as_worker(pg_temp.call_of(p.oid, 'p_client', 'BETA'))::jsonb)->0->>'sqlmsg'
                  from pg_proc p where p.pronamespace = 'calls'::regnamespace and p.proname = 'acc_debit_note_master_update'),
               'not authori[sz]ed for client ACME', 'a debit note of ACME sent under another client is refused for ACME');

-- A key of ACME reached without ACME's client (a closed task, a load, a lot,
-- a station, a quotation or passenger number sent under BETA): the answer is
-- the refusal for ACME, not what the key's row holds or lacks.
create temp table t_refused (name text, arg text, value text);
insert into t_refused values
  ('whse_task_location_change', 'p_row_id', '4'),
  ('clear_incompleted_despatch', null, null),
  ('warehouse_custom_lot_reasign', 'p_client', 'BETA'),
  ('tms_station_master_update', 'p_shipment_no', null),
  ('tms_station_master_delete', null, null),
  ('acc_service_quotation_master_update', 'p_client', 'BETA'),
  ('acc_service_quotation_detail_update2', 'p_client', 'BETA'),
  ('passenger_master_update', 'p_client', 'BETA'),
  ('truckload_do_unselect', 'p_client', 'BETA'),
  ('trip_scheduled_process', null, null);
select is((select array_agg(r.name || ': ' || coalesce(pg_temp.as_worker(pg_temp.call_of(p.oid, r.arg, r.value)), 'no answer') order by r.name)
             from t_refused r join pg_proc p on p.pronamespace = 'calls'::regnamespace and p.proname = r.name
            where coalesce(pg_temp.as_worker(pg_temp.call_of(p.oid, r.arg, r.value)), '') !~ 'not authori[sz]ed for client ACME'), null,
  'a key of ACME sent by a user limited to other clients is answered with the refusal for ACME first');

select * from finish();
rollback;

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
select plan(7);

-- Who calls: SUPER1, whose group gets every right and level the
-- administrators hold, so that only the client limit tells the two calls
-- apart. The limit: rows of access kind CLIENT for BETA and CORAL.
update user_group set access_level = 50 where groupid = 'SUPERVISORS';
update user_profile set access_lvl = 50 where user_id = 'SUPER1';
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
select 'SUPERVISORS', o.product_code, o.option_name, 'Y' from menu_option o
on conflict do nothing;
update user_group_menu set grant_flag = 'Y' where groupid = 'SUPERVISORS';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select 'SUPERVISORS', a.access_kind, a.code, a.grant_flag, 'TEST' from user_group_access_control a
 where a.groupid = 'ADMINISTRATORS' and a.access_kind <> 'CLIENT'
on conflict do nothing;
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');

-- The arguments, by name: the key of ACME's demo row, or a sensible value.
-- A name not here gets null (or its default). client_key: the argument alone
-- names a row of one client, so a procedure taking it is tried without a
-- client argument too.
create temp table t_value (name text primary key, value text, client_key boolean not null default false);
insert into t_value (name, value, client_key) values
  ('p_client', 'ACME', true), ('p_clients', 'ACME', true), ('p_dest_client', 'ACME', false),
  ('p_pallet', 'A0000000010', true), ('p_pallet_no', 'A0000000010', true),
  ('p_wo', 'WO-KPI-DEMO2', true), ('p_works_order', 'WO-KPI-DEMO2', true), ('p_works_order_no', 'WO-KPI-DEMO2', true),
  ('p_receipt_no', 'RC00000001', true), ('p_debit_note', 'DN00000001', true), ('p_credit_note', 'CN00000001', true),
  ('p_quotation_no', 'QT-ACME-01', true), ('p_passenger_no', 'PSG001', true), ('p_awb_no', '12345675', true),
  ('p_mat_doc', 'MD-4900001', true),
  ('p_item', 'CEREAL-500', false), ('p_item_no', 'CEREAL-500', false), ('p_setcode', 'BREAKFAST-SET', false),
  ('p_customer', 'FAIRMART', false), ('p_cust_no', 'FAIRMART', false), ('p_supplier', 'SUNFOODS', false),
  ('p_receipt', 'RC00000001', false), ('p_line_no', '1', false), ('p_line', '1', false),
  ('p_order_no', 'SO-5002', false), ('p_sales_order', 'SO-5002', false), ('p_so_number', 'SO-5002', false),
  ('p_order', 'SO-5002', false), ('p_orders', 'SO-5002', false),
  ('p_po_no', 'PO-1001', false), ('p_po', 'PO-1001', false), ('p_client_po_no', 'PO-1001', false),
  ('p_task', '1', false), ('p_mra_ref', 'MRA0000001', false), ('p_company', 'VANTREL', false),
  ('p_quotation', 'QT-ACME-01', false), ('p_shipment_no', 'SX00000001', false), ('p_shipment', 'SX00000001', false),
  ('p_direction', 'EXPORT', false),
  ('p_do_no', 'DOCHAIN02', false), ('p_do', 'DOCHAIN02', false), ('p_delivery_order', 'DOCHAIN02', false),
  ('p_delivery_order_no', 'DOCHAIN02', false), ('p_invoice_no', 'IV00000901', false), ('p_invoice', 'IV00000901', false),
  ('p_warehouse', 'WH01', false), ('p_dest_whse', 'WH01', false), ('p_source_whse', 'WH01', false),
  ('p_location', 'A01-01-1', false), ('p_grade', 'A', false), ('p_uom', 'EA', false), ('p_loose_uom', 'EA', false),
  ('p_lot', 'L2601', false), ('p_lot_no', 'L2601', false), ('p_qty', '1', false),
  ('p_airline', '618', false), ('p_user_id', 'SUPER1', false), ('p_user', 'SUPER1', false),
  ('p_by_user', 'SUPER1', false), ('p_maker', 'SUPER1', false), ('p_operator', 'SUPER1', false),
  ('p_billing_group', 'STANDARD', false), ('p_bill_code', 'STORAGE-PLT', false), ('p_barcode', '8880000000017', false),
  ('p_price_type', 'RETAIL', false), ('p_currency', 'SGD', false), ('p_country', 'SG', false),
  ('p_stock_id', '1', false), ('p_activity_id', '1', false), ('p_reference', 'DOCK-HOURS', false);

-- Values of one procedure that differ from the table above.
create temp table t_arg (proc text, name text, value text, primary key (proc, name));
-- Air waybills: the country is the port of departure.
insert into t_arg
select p.proname, 'p_country', 'SIN' from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and p.proname ~ '^(rpt_)?airwaybill_?'
on conflict do nothing;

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

-- Rows written in this transaction so far (its subtransactions' too, undone or not).
create temp table t_table as select relid from pg_stat_xact_user_tables where schemaname = 'public';
create function pg_temp.writes() returns bigint language sql as $$
  select coalesce(sum(pg_stat_get_xact_tuples_inserted(relid) + pg_stat_get_xact_tuples_updated(relid)
                      + pg_stat_get_xact_tuples_deleted(relid)), 0)::bigint from t_table
$$;

-- The value of an argument: the procedure's own, else by name, else for a
-- date range its widest.
create function pg_temp.value_of(p_proc text, p_arg text, p_type oid)
returns text language sql stable as $$
  select coalesce((select o.value from t_arg o where o.proc = p_proc and o.name = lower(p_arg)),
                  (select t.value from t_value t where t.name = lower(p_arg)),
                  case when p_type = 'date'::regtype and p_arg ~* '(from|start)' then '2000-01-01'
                       when p_type = 'date'::regtype and p_arg ~* '(to|end|till)$' then '2099-12-31' end)
$$;

-- The call of a procedure with those values (p_arg: with p_value instead),
-- by name; an argument with a default and no value is left out.
create function pg_temp.call_of(p_oid oid, p_arg text default null, p_value text default null)
returns text language sql stable as $$
  select format('select jsonb_agg(to_jsonb(r)) from calls.%I(%s) r', p.proname,
                coalesce(string_agg(case when coalesce(p.proargnames[a.ord], '') = '' then ''
                                         else format('%I => ', p.proargnames[a.ord]) end
                                    || format('%L::%s', v.value, case when a.type = 'anyelement'::regtype then 'text'
                                                                        else format_type(a.type, null) end),
                                    ', ' order by a.ord)
                             filter (where v.value is not null or a.ord <= p.pronargs - p.pronargdefaults), ''))
    from pg_proc p
    left join lateral unnest(p.proargtypes::oid[]) with ordinality a(type, ord) on true
    left join lateral (select case when p.proargnames[a.ord] = p_arg then p_value
                                   else pg_temp.value_of(p.proname, p.proargnames[a.ord], a.type) end as value) v on true
   where p.oid = p_oid
   group by p.proname
$$;

-- Other values worth a try for an argument the tables leave empty: the
-- literals the procedure compares it with (modes, kinds, grid keys).
create function pg_temp.literals(p_proc text, p_arg text)
returns setof text language sql stable as $$
  select l[1] from pg_proc p,
         regexp_matches(p.prosrc, '\m' || p_arg || '\M[^;]{0,40}?(?:=|\min\M\s*\()\s*''([^'']{1,30})''', 'gi') l
   where p.pronamespace = 'public'::regnamespace and p.proname = p_proc
  union
  select l[1] from pg_proc p,
         regexp_matches(p.prosrc, 'when\s+''([^'']{1,30})''', 'gi') l
   where p.pronamespace = 'public'::regnamespace and p.proname = p_proc
     and p.prosrc ~* ('case\s+[a-z_(]*\(?\s*' || p_arg || '\M')
$$;

-- Calls it as the working login bound to SUPER1, limited to BETA and CORAL
-- or not, and undoes whatever it wrote; answers the error, the answer rows
-- and the count of rows written.
create function pg_temp.answer(p_call text, p_limited boolean)
returns jsonb language plpgsql as $$
declare
  v_rows jsonb; v_err text; v_before bigint; v_result jsonb;
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    if not p_limited then
      delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'CLIENT';
    end if;
    v_before := pg_temp.writes();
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
                                   'writes', case when v_err is null then pg_temp.writes() - v_before else 0 end);
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v_result := jsonb_build_object('err', 'test: ' || sqlerrm, 'rows', '[]', 'writes', 0);
    end if;
  end;
  return v_result;
end $$;

-- An answer row's values (a scalar answer is one value).
create function pg_temp.values_of(p_row jsonb)
returns setof jsonb language sql immutable as $$
  select e.value from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row
                                      else jsonb_build_object('value', p_row) end) e
$$;

-- A refusal row: a negative "SQLstatus", or an Error! or not-authorised message.
create function pg_temp.refusal(p_row jsonb)
returns boolean language sql immutable as $$
  select exists (select 1 from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row else '{}' end) e
                  where lower(e.key) = 'sqlstatus' and jsonb_typeof(e.value) = 'number' and e.value::text::numeric < 0)
      or exists (select 1 from pg_temp.values_of(p_row) v
                  where jsonb_typeof(v) = 'string' and v #>> '{}' ~* '(^|\W)error!|not authori[sz]ed')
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
  ('utility_open_balance_gaps', null, null);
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

select * from finish();
rollback;

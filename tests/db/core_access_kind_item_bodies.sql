-- A group limited to brands or product groups reads and changes nothing of
-- an item of another through any procedure, also where the answer names no
-- item and where only a helper the procedure calls reads the rows. The
-- procedures come from the catalogue by what their bodies read (and the
-- bodies of the procedures they call, to any depth): a table with a client
-- and an item column, or one that reaches such a table through a foreign
-- key. Reads and changes alike, each called with the values that reach
-- ACME's demo rows, and again with its document keys blank and with each
-- kind, mode or status its body compares an argument with, by SUPER1
-- limited to product group FOOD and then to brand SUNNY; its answer is
-- compared with the answer of the same call once every row of an item of
-- another group (of another brand, or of none) is gone, and with it every
-- row that reached one by a key. Each row it is answered is among those, or
-- the call is refused for the item, its brand or product group, naming
-- nothing but what it sent. A change's numbers are drawn from the same
-- sequences each time. Each call runs in a subtransaction that is undone.
begin;
select plan(8);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
select pg_temp.key_args_make();
select pg_temp.bind_as('SUPER1');

-- The tables of an item: a client and an item column, and those that reach
-- one by a foreign key, to any depth (not the item's own parts reached by
-- the item's key: those go with it).
create temp table t_item_table as
select c.oid as rel, c.relname::text as tbl, true as own
  from pg_class c
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'client' and not a.attisdropped)
   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'item_no' and not a.attisdropped);
create temp table t_item_key as
with recursive k(conrelid, confrelid, conkey, confkey) as (
  select f.conrelid, f.confrelid, f.conkey, f.confkey from pg_constraint f
   where f.contype = 'f' and f.confrelid in (select rel from t_item_table)
     and f.conrelid not in (select rel from t_item_table)
  union
  select f.conrelid, f.confrelid, f.conkey, f.confkey from pg_constraint f join k on f.confrelid = k.conrelid
   where f.contype = 'f' and f.conrelid not in (select rel from t_item_table)
)
select * from k;
insert into t_item_table select distinct k.conrelid, k.conrelid::regclass::text, false from t_item_key k;

-- The procedures whose bodies read one of those tables, themselves or
-- through a procedure they call.
create temp table t_body as
select p.oid, p.proname::text as name, lower(p.prosrc) as src from pg_proc p
 where p.pronamespace = 'public'::regnamespace and p.prolang in (select l.oid from pg_language l where l.lanname in ('sql', 'plpgsql'));
create temp table t_reads_table as
select distinct b.oid from t_body b
 cross join lateral regexp_matches(b.src, '\m(?:from|join)\s+(?:public\.)?(\w+)', 'g') m
 where m[1] in (select tbl from t_item_table);
create temp table t_calls as
select distinct b.oid, c.oid as callee from t_body b
 cross join lateral regexp_matches(b.src, '\m(\w+)\s*\(', 'g') m
 join t_body c on c.name = m[1] and c.oid <> b.oid;
create temp table t_reaching as
with recursive r(oid) as (
  select oid from t_reads_table
  union
  select c.oid from t_calls c join r on r.oid = c.callee
)
select oid from r;
create temp table t_read as
select p.oid, p.proname::text as name, pg_temp.call_in(pg_temp.call_of(p.oid), p.oid, 'WH01') as call,
       p.provolatile = 'v' as change
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace
   and has_function_privilege('wms_user', p.oid, 'execute')
   and exists (select 1 from pg_proc q join t_reaching r on r.oid = q.oid
                where q.pronamespace = 'public'::regnamespace and q.proname = p.proname)
   -- (the database's own figures move with whatever other sessions write)
   and not exists (select 1 from pg_proc t where t.pronamespace = 'public'::regnamespace and t.proname = p.proname
                      and t.prosrc ~ 'pg_(database|total_relation|relation|table|indexes)_size');
-- ... once more with its document keys blank (no order, receipt, pallet,
-- item chosen: the road a screen takes before one is).
create function pg_temp.blank_keys(p_call text) returns text language sql immutable as $$
  select regexp_replace(p_call, '(p_(?!client|cust|supplier|user|whse|warehouse|dest_client|doc_type|kind|mode|job_type)'
                                || '\w*(order|do|delivery|receipt|pallet|loc|wo|works|shipment|doc|merge|item'
                                || '|mat|stock_id|rec_num|ref|load|kit|trf|task|trip|container|carton|grid|key'
                                || '|no)\w*) => ''[^'']*''::text', '\1 => ''''::text', 'gi')
$$;
insert into t_read
select oid, name || ' (keys blank)', pg_temp.blank_keys(call), change
  from t_read where pg_temp.blank_keys(call) <> call;
-- ... and with each kind, mode or status its body compares an argument with
-- (a list of receipts or of orders, a document's kind), keys given and blank.
insert into t_read
select distinct r.oid, r.name || ' (' || a.n || ' ' || l.l || ')',
       pg_temp.call_in(pg_temp.call_of(r.oid, a.n, l.l), r.oid, 'WH01'), r.change
  from t_read r join pg_proc p on p.oid = r.oid
  cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
  cross join lateral pg_temp.arg_literals(p.proname, a.n) l(l)
 where r.name !~ ' ' and a.n ~* '^p_(kind|mode|filter|type|doc_type|job_type|direction|option|status)$';
insert into t_read
select distinct r.oid, r.name || ' (' || a.n || ' ' || l.l || ', keys blank)',
       pg_temp.blank_keys(pg_temp.call_in(pg_temp.call_of(r.oid, a.n, l.l), r.oid, 'WH01')), r.change
  from t_read r join pg_proc p on p.oid = r.oid
  cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
  cross join lateral pg_temp.arg_literals(p.proname, a.n) l(l)
 where r.name !~ ' ' and a.n ~* '^p_(kind|mode|filter|type|doc_type|job_type|direction|option|status)$';
alter table t_read add id bigint generated always as identity;

create temp table t_seq as
select s.oid::regclass as seq, q.last_value, q.last_value is not null as called
  from pg_class s join pg_sequences q on q.schemaname = 'public' and q.sequencename = s.relname
 where s.relkind = 'S' and s.relnamespace = 'public'::regnamespace;
update t_seq t set last_value = q.start_value from pg_sequences q
 where q.schemaname = 'public' and q.sequencename = t.seq::text and t.last_value is null;
-- The call as the working login bound to SUPER1, limited in a kind or not,
-- undone: the error and the rows.
create function pg_temp.answer(p_call text, p_kind text, p_limited boolean)
returns jsonb language sql as $$
  select pg_temp.worker_answer(p_call, 'select count(setval(seq, last_value, called)) from t_seq'
    || case when not p_limited then format(
    $d$; delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = %1$L;
       delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = %1$L$d$, p_kind) else '' end)
    - 'writes'
$$;
create function pg_temp.worlds(p_kind text, p_world text)
returns jsonb language plpgsql as $$
declare v jsonb; v_all jsonb;
begin
  select jsonb_object_agg(id::text, jsonb_build_array(pg_temp.answer(call, p_kind, true), pg_temp.answer(call, p_kind, false)))
    into v_all from t_read;
  begin
    set local session_replication_role = replica;
    execute p_world;
    set local session_replication_role = origin;
    select jsonb_object_agg(id::text, jsonb_build_array(pg_temp.answer(call, p_kind, true), pg_temp.answer(call, p_kind, false)))
      into v from t_read;
    raise exception 'undo the world';
  exception when others then
    if sqlerrm <> 'undo the world' then raise; end if;
  end;
  return jsonb_build_object('all', v_all, 'gone', v);
end $$;
-- The world of the granted items alone: the rows of another item's, then
-- the rows that named a row gone by a foreign key, until none is left.
create function pg_temp.world_of(p_keep text) returns text language sql as $fn$
  select format($w$do $d$ declare t record; f record; n bigint; m bigint; begin
         for t in select tbl from t_item_table where own loop
           execute format('delete from %%I x where coalesce(trim(x.item_no), '''''''') <> '''''''' and not exists (
                             select 1 from product_master m where m.client = x.client and m.item_no = x.item_no
                                and %s)', t.tbl);
         end loop;
         loop
           n := 0;
           for f in select k.conrelid::regclass::text as child, k.confrelid::regclass::text as parent,
                           (select string_agg(format('c.%%I = p.%%I', ca.attname, pa.attname), ' and ')
                              from unnest(k.conkey, k.confkey) u(ck, pk)
                              join pg_attribute ca on ca.attrelid = k.conrelid and ca.attnum = u.ck
                              join pg_attribute pa on pa.attrelid = k.confrelid and pa.attnum = u.pk) as cond,
                           (select string_agg(format('c.%%I is not null', ca.attname), ' and ')
                              from unnest(k.conkey) u(ck)
                              join pg_attribute ca on ca.attrelid = k.conrelid and ca.attnum = u.ck) as named
                      from t_item_key k loop
             execute format('delete from %%s c where %%s and not exists (select 1 from %%s p where %%s)',
                            f.child, f.named, f.parent, f.cond);
             get diagnostics m = row_count;
             n := n + m;
           end loop;
           exit when n = 0;
         end loop; end $d$ $w$, replace(p_keep, '''', ''''''))
$fn$;

create function pg_temp.rows_of(p_answer jsonb)
returns setof jsonb language sql immutable as $$
  select r.value from jsonb_array_elements(case when jsonb_typeof(p_answer->'rows') = 'array' then p_answer->'rows'
                                                else jsonb_build_array(p_answer->'rows') end) r
$$;
create function pg_temp.tells(p_seen jsonb, p_gone jsonb)
returns boolean language sql immutable as $$
  select p_seen->>'err' is distinct from p_gone->>'err' and p_seen->>'err' is not null
      or exists (select 1 from pg_temp.rows_of(p_seen) s where s not in (select g from pg_temp.rows_of(p_gone) g))
$$;
-- Refused for an item or its kind, naming nothing but what the call sent.
create function pg_temp.clean_item_refusal(p_answer jsonb, p_call text)
returns boolean language sql immutable as $$
  select (coalesce(p_answer->>'err', '') || (p_answer->'rows')::text) ~* 'not authori[sz]ed for (item|brand|product group)'
     and not exists (select 1 from jsonb_array_elements(p_answer->'rows') r, pg_temp.values_of(r.value) e
                      where not (jsonb_typeof(e) = 'null' or e = 'false'::jsonb
                                 or jsonb_typeof(e) = 'number' and e::text::numeric <= 0
                                 or jsonb_typeof(e) = 'string'
                                    and (trim(e #>> '{}') = '' or e #>> '{}' ~* 'not authori[sz]ed for'
                                         or position(quote_literal(e #>> '{}') in p_call) > 0)))
$$;

-- Procedures that answer a limited group otherwise by design, or show
-- figures of a warehouse whoever's items make them, with why (a name here
-- that answers alike fails the test, so the list only shrinks).
create temp table t_other_item (name text primary key, reason text not null);
insert into t_other_item values
  ('zero_balance_client_stock', 'a client''s stock balances cover every item of the client: refused to a limited group'),
  ('realtime_picked_so_select', 'its load is numbered by the time it is made, so no two answers are alike: the orders '
                                || 'it gathers are compared below'),
  ('util_movements_history_closing_qty_update', 'closing quantities cover every item of a client: refused to a limited group'),
  ('open_balance_check', 'opening balances cover every item of a client: refused to a limited group'),
  -- how full the warehouse is, whoever's items fill it: a location's,
  -- aisle's, level's or zone's use and the putaway places it leaves free
  ('get_item_putaway_location', 'the free places of a warehouse and how full each is, whoever''s items fill it'),
  ('get_item_putaway_location_refusal', 'a location is full, whoever''s items fill it (none named)'),
  ('get_matching_location', 'locations and how full each is, whoever''s items fill it'),
  ('pickers_location_usage', 'locations and how full each is, whoever''s items fill it'),
  ('get_whse_location_status', 'locations and how full each is, whoever''s items fill it'),
  ('level_location_status_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_aisle_get', 'locations and how full each is, whoever''s items fill it'),
  ('location_usage_level_get', 'locations and how full each is, whoever''s items fill it'),
  ('get_zone', 'a zone and how full it is, whoever''s items fill it'),
  ('get_warehouse_locations', 'the warehouse''s locations and how full each is, whoever''s items fill it'),
  ('kpi_location_use', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_aisle_utilisation', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_zone_utilisation', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_location_usage', 'the warehouse''s used and free locations, whoever''s items fill them'),
  ('rpt_whse_space_reqn_projection', 'the space the warehouse will need and have, whoever''s goods come and go'),
  ('delivery_transport_reqn_get', 'the trucks a warehouse''s deliveries need a day, whoever''s goods they carry'),
  ('crm_appt_slot_get', 'how full a service department''s days are, whoever''s jobs fill them'),
  ('warehouses_delete', 'a warehouse is not deleted while any stock stands in it, whoever''s (counted, none named)'),
  -- the work of the warehouse's operators, whoever's items it moves
  ('rpt_whse_activity', 'the warehouse''s tasks by movement: its operators'' work, whoever''s items it moves'),
  ('rpt_whse_activity_barchart', 'the warehouse''s tasks by movement: its operators'' work, whoever''s items it moves'),
  ('rpt_whse_activity_summary', 'the warehouse''s documents and tasks counted: its work, whoever''s items it moves'),
  ('rpt_whse_operator_activity', 'the warehouse''s tasks by operator: its operators'' work, whoever''s items it moves');

-- Product group FOOD.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
alter table t_read add seen jsonb, add open jsonb, add seen_gone jsonb, add open_gone jsonb;
create temp table t_worlds as
select pg_temp.worlds('PRODUCT GROUP', pg_temp.world_of('m.product_group = ''FOOD''')) as w;
update t_read set seen = w->'all'->(id::text)->0, open = w->'all'->(id::text)->1,
                  seen_gone = w->'gone'->(id::text)->0, open_gone = w->'gone'->(id::text)->1 from t_worlds;
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'PRODUCT GROUP';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'PRODUCT GROUP';

-- Brand SUNNY (an item of no brand is of none granted).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'BRAND', 'SUNNY', 'Y', 'TEST');
alter table t_read add b_seen jsonb, add b_open jsonb, add b_seen_gone jsonb, add b_open_gone jsonb;
truncate t_worlds;
insert into t_worlds select pg_temp.worlds('BRAND', pg_temp.world_of('m.brand = ''SUNNY'''));
update t_read set b_seen = w->'all'->(id::text)->0, b_open = w->'all'->(id::text)->1,
                  b_seen_gone = w->'gone'->(id::text)->0, b_open_gone = w->'gone'->(id::text)->1 from t_worlds;

select cmp_ok((select count(distinct name) from t_read where name !~ ' '), '>', 300::bigint,
              'the procedures that reach an item''s rows are found by their bodies, changes among them');
select cmp_ok((select count(*) from t_read where pg_temp.tells(open, open_gone)), '>', 50::bigint,
  'many of them answer a user not limited to product groups rows of the others');
select is((select array_agg(name || ': ' || left(coalesce(seen->>'err', '') || (seen->'rows')::text, 140)
                            || ' / FOOD alone: ' || left(coalesce(seen_gone->>'err', '') || (seen_gone->'rows')::text, 100)
                            order by name)
             from t_read
            where pg_temp.tells(seen, seen_gone) and not pg_temp.clean_item_refusal(seen, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item)), null,
  'a group limited to product group FOOD learns nothing of another group''s items from any read or change');
select is((select array_agg(name || ': ' || left(coalesce(b_seen->>'err', '') || (b_seen->'rows')::text, 140)
                            || ' / SUNNY alone: ' || left(coalesce(b_seen_gone->>'err', '') || (b_seen_gone->'rows')::text, 100)
                            order by name)
             from t_read
            where pg_temp.tells(b_seen, b_seen_gone) and not pg_temp.clean_item_refusal(b_seen, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item)), null,
  'a group limited to brand SUNNY learns nothing of another brand''s items from any read or change');
select is((select array_agg(name order by name) from t_read
            where open_gone is distinct from seen_gone and not pg_temp.clean_item_refusal(seen_gone, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item)), null,
  'where FOOD''s items are all there are, the group limited to FOOD reads what a user not limited reads');
select is((select array_agg(name order by name) from t_read
            where b_open_gone is distinct from b_seen_gone and not pg_temp.clean_item_refusal(b_seen_gone, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item)), null,
  'where SUNNY''s items are all there are, the group limited to SUNNY reads what a user not limited reads');

select is(array(select name from t_other_item
                 where name not in (select split_part(r.name, ' ', 1) from t_read r
                                     where pg_temp.tells(r.seen, r.seen_gone) or pg_temp.tells(r.b_seen, r.b_seen_gone)
                                        or r.open_gone is distinct from r.seen_gone
                                        or r.b_open_gone is distinct from r.b_seen_gone)
                 order by 1), '{}'::text[],
          '... but the procedures named, each of which still answers a limited group otherwise');

-- The picked orders a group limited to FOOD gathers into a load: ACME's
-- DEMO-CHAIN1 (FOOD alone), not DEMO-PACK1 (a line of DRINKS).
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
select is(pg_temp.worker_answer($$select jsonb_agg(to_jsonb(r)) from realtime_picked_so_select('ACME', 'WH01') r$$, null,
                                $a$select string_agg(order_no, ',' order by order_no) from despatch_load
                                    where load_key like 'RT%' and client = 'ACME'$a$)->>'after',
          'DEMO-CHAIN1', 'a group limited to FOOD gathers no picked order with a line of another group''s item');

select * from finish();
rollback;

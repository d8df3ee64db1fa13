-- A group limited to warehouses learns nothing of another warehouse from any
-- read: lists, enquiries and reports that gather several warehouses answer
-- only the rows of the warehouses the group may work in. Every read of
-- schema calls the working login may execute comes from the catalogue and is
-- called, with the values that reach ACME's demo rows (the warehouse it
-- names: WH02, the one granted), by SUPER1 limited to WH02; its answer is
-- compared with the answers of the same call once every row of a warehouse
-- but WH02 is gone (each row of a table with a warehouse column, but the
-- home warehouse of a user or group). A group that may work in WH02 only
-- learns nothing of the others, so each row it is answered is among those
-- answered without them, or the call is refused for the warehouse and names
-- nothing but what the call sent; and without them it reads what a user not
-- limited reads. Each call runs in a subtransaction that is undone.
begin;
select plan(8);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select pg_temp.bind_as('SUPER1');

-- The rows of a warehouse: every table with a warehouse column but the
-- users' and groups' (their warehouse is the home one they start in).
create temp table t_wh_table as
select c.relname::text as tbl
  from pg_class c join pg_attribute a on a.attrelid = c.oid and a.attname = 'warehouse' and not a.attisdropped
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
   and c.relname not in ('user_profile', 'user_group');

-- The reads: every function of schema calls that is no change, with the
-- values by name; a warehouse it names is the granted WH02. A read of the
-- database's own figures (its procedure measures the database's or a
-- table's size) answers no row of any client, warehouse or item, and its
-- figure moves with whatever other sessions write between two asks: left out.
create temp table t_read as
select p.oid, p.proname::text as name, pg_temp.call_in(pg_temp.call_of(p.oid), p.oid, 'WH02') as call
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and p.provolatile <> 'v'
   and has_function_privilege('wms_user', p.oid, 'execute')
   and not exists (select 1 from pg_proc t
                    where t.pronamespace = 'public'::regnamespace and t.proname = p.proname
                      and t.prosrc ~ 'pg_(database|total_relation|relation|table|indexes)_size');
-- ... and a read that takes a warehouse once more with none, its road over
-- every warehouse (a lookup's numbered warehouse too).
insert into t_read
select oid, name || ' (no warehouse)', pg_temp.call_in(pg_temp.call_of(oid), oid, null)
  from t_read where pg_temp.call_in(pg_temp.call_of(oid), oid, null) <> call;
alter table t_read add id bigint generated always as identity;

-- The call as the working login bound to SUPER1, limited in a kind or not,
-- undone: the error and the rows.
create function pg_temp.answer(p_call text, p_kind text, p_limited boolean)
returns jsonb language sql as $$
  select pg_temp.worker_answer(p_call, case when not p_limited then format(
    $d$delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = %1$L;
       delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = %1$L$d$, p_kind) end) - 'writes'
$$;

-- Every read's answers, limited in a kind and not, in this world and in the
-- world that p_world (a statement run without the keys' triggers) makes and
-- that is undone: {"all": {id: [limited, not]}, "gone": {...}}. Both worlds
-- are asked before any answer is written down.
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

-- Warehouses: the world of WH02 alone.
alter table t_read add seen jsonb, add open jsonb, add seen_gone jsonb, add open_gone jsonb;
create temp table t_worlds as
select pg_temp.worlds('WAREHOUSE', $w$do $d$ declare t record; begin
         for t in select tbl from t_wh_table loop
           execute format('delete from %I where coalesce(trim(warehouse), '''') not in ('''', ''WH02'')', t.tbl);
         end loop; end $d$$w$) as w;
update t_read set seen = w->'all'->(id::text)->0, open = w->'all'->(id::text)->1,
                  seen_gone = w->'gone'->(id::text)->0, open_gone = w->'gone'->(id::text)->1 from t_worlds;

-- The rows of an answer (a value answered is one row).
create function pg_temp.rows_of(p_answer jsonb)
returns setof jsonb language sql immutable as $$
  select r.value from jsonb_array_elements(case when jsonb_typeof(p_answer->'rows') = 'array' then p_answer->'rows'
                                                else jsonb_build_array(p_answer->'rows') end) r
$$;
-- What a read tells of other warehouses: an answer row that is not among
-- those it gives once they are gone, or an error they do not give.
create function pg_temp.tells(p_seen jsonb, p_gone jsonb)
returns boolean language sql immutable as $$
  select p_seen->>'err' is distinct from p_gone->>'err' and p_seen->>'err' is not null
      or exists (select 1 from pg_temp.rows_of(p_seen) s where s not in (select g from pg_temp.rows_of(p_gone) g))
$$;

-- Refused for the warehouse, naming nothing but refusal words, blanks, zeros
-- and what the call sent.
create function pg_temp.clean_refusal(p_answer jsonb, p_call text)
returns boolean language sql immutable as $$
  select (coalesce(p_answer->>'err', '') || (p_answer->'rows')::text) ~* 'not authori[sz]ed for warehouse'
     and not exists (select 1 from jsonb_array_elements(p_answer->'rows') r, pg_temp.values_of(r.value) e
                      where not (jsonb_typeof(e) = 'null' or e = 'false'::jsonb
                                 or jsonb_typeof(e) = 'number' and e::text::numeric <= 0
                                 or jsonb_typeof(e) = 'string'
                                    and (trim(e #>> '{}') = '' or e #>> '{}' ~* 'not authori[sz]ed for warehouse'
                                         or position(quote_literal(e #>> '{}') in p_call) > 0)))
$$;

-- Reads that may show what stands in another warehouse, with why (a name
-- here that answers alike fails the test, so the list only shrinks).
create temp table t_other_warehouse (name text primary key, reason text not null);

select cmp_ok((select count(*) from t_read), '>', 500::bigint, 'the reads are found in the catalogue');
select cmp_ok((select count(*) from t_read where pg_temp.tells(open, open_gone)), '>', 100::bigint,
  'many of them answer a user not limited to warehouses rows of the others');
select is((select array_agg(name || ': ' || left(coalesce(seen->>'err', '') || (seen->'rows')::text, 140)
                            || ' / WH02 alone: ' || left(coalesce(seen_gone->>'err', '') || (seen_gone->'rows')::text, 100)
                            order by name)
             from t_read
            where pg_temp.tells(seen, seen_gone) and not pg_temp.clean_refusal(seen, call)
              and split_part(name, ' ', 1) not in (select name from t_other_warehouse)), null,
  'a group limited to WH02 learns nothing of another warehouse from any read');
select is((select array_agg(name order by name) from t_other_warehouse
            where name in (select split_part(name, ' ', 1) from t_read where not pg_temp.tells(seen, seen_gone) or pg_temp.clean_refusal(seen, call))), null,
  '... but the reads named as showing another warehouse, each of which still does');
-- Nothing more is refused than the limit says: where WH02 is all there is,
-- the group reads what a user not limited reads; but for the reads that
-- answer a limited group otherwise by design, with why.
create temp table t_limited_answer (name text primary key, reason text not null);
insert into t_limited_answer values
  ('rf_get_user_profile', 'the warehouse an operator starts in: for a group limited to warehouses, the first one granted when its own is not');
select is((select array_agg(name order by name) from t_read
            where open_gone is distinct from seen_gone and not pg_temp.clean_refusal(seen_gone, call)
              and split_part(name, ' ', 1) not in (select name from t_other_warehouse) and split_part(name, ' ', 1) not in (select name from t_limited_answer)), null,
  'where WH02 is all there is, the group limited to it reads what a user not limited reads');

-- Items likewise: a group limited to product group FOOD (CEREAL-500's)
-- learns nothing of the items of another group, nor of one of none: the
-- same reads, with the warehouse limit lifted, against a world where every
-- row of a client's item of another group (each row of a table with a client
-- and an item_no column) is gone.
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST');
create temp table t_item_table as
select c.relname::text as tbl
  from pg_class c
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'client' and not a.attisdropped)
   and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'item_no' and not a.attisdropped);
alter table t_read add item_seen jsonb, add item_open jsonb, add item_seen_gone jsonb, add item_open_gone jsonb;
truncate t_worlds;
insert into t_worlds
select pg_temp.worlds('PRODUCT GROUP', $w$do $d$ declare t record; begin
         for t in select tbl from t_item_table loop
           execute format('delete from %I x where coalesce(trim(x.item_no), '''') <> '''' and not exists (
                             select 1 from product_master m where m.client = x.client and m.item_no = x.item_no
                                and m.product_group = ''FOOD'')', t.tbl);
         end loop; end $d$$w$);
update t_read set item_seen = w->'all'->(id::text)->0, item_open = w->'all'->(id::text)->1,
                  item_seen_gone = w->'gone'->(id::text)->0, item_open_gone = w->'gone'->(id::text)->1 from t_worlds;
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
-- Reads that may show an item of another product group, with why (a name
-- here that answers alike fails the test, so the list only shrinks).
create temp table t_other_item (name text primary key, reason text not null);

select cmp_ok((select count(*) from t_read where pg_temp.tells(item_open, item_open_gone)), '>', 50::bigint,
  'many reads answer a user not limited to product groups rows of items of the others');
select is((select array_agg(name || ': ' || left(coalesce(item_seen->>'err', '') || (item_seen->'rows')::text, 140)
                            || ' / FOOD alone: ' || left(coalesce(item_seen_gone->>'err', '') || (item_seen_gone->'rows')::text, 100)
                            order by name)
             from t_read
            where pg_temp.tells(item_seen, item_seen_gone) and not pg_temp.clean_item_refusal(item_seen, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item) and split_part(name, ' ', 1) not in (select name from t_other_warehouse)), null,
  'a group limited to product group FOOD learns nothing of the items of another from any read');
select is((select array_agg(name order by name) from t_read
            where item_open_gone is distinct from item_seen_gone and not pg_temp.clean_item_refusal(item_seen_gone, call)
              and split_part(name, ' ', 1) not in (select name from t_other_item) and split_part(name, ' ', 1) not in (select name from t_other_warehouse)), null,
  'where FOOD''s items are all there are, the group limited to FOOD reads what a user not limited reads');
select * from finish();
rollback;

-- The sweeps that call every procedure reaching a kind of row (a
-- warehouse's, an item's) as a group limited in that kind, and compare each
-- answer with the answer of the same call in a world where every row outside
-- the limit is gone (core_access_kind_lists.sql, core_access_kind_bodies.sql,
-- core_access_kind_item_bodies.sql). Only functions here; a file:
--   makes t_read (oid, name, call, change) from pg_temp.sweep_calls, adds the
--     variants of each call it tries (sweep_read_no_warehouse,
--     sweep_read_keys_blank, sweep_read_kinds), then calls sweep_start();
--   sets the group's limits and calls sweep(label, kind, world) for each,
--     the world's statements deleting what lies outside the limit
--     (sweep_warehouse_rows_delete, sweep_item_rows_delete,
--     sweep_orphans_delete): the answers go to t_answer under the label;
--   checks them with sweep_telling and sweep_refusing (and sweep_tells,
--     sweep_clean_refusal), each with the file's own list of exceptions.

-- The functions below read tables the files make.
set check_function_bodies = off;

-- The tables of a warehouse's rows: each with a warehouse column, but the
-- users' and groups' (their warehouse is the home one they start in).
create function pg_temp.sweep_warehouse_tables()
returns table(rel oid, tbl text) language sql stable as $$
  select c.oid, c.relname::text
    from pg_class c join pg_attribute a on a.attrelid = c.oid and a.attname = 'warehouse' and not a.attisdropped
   where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
     and c.relname not in ('user_profile', 'user_group')
$$;

-- The tables of a client's items: each with a client and an item column.
create function pg_temp.sweep_item_tables()
returns table(rel oid, tbl text) language sql stable as $$
  select c.oid, c.relname::text
    from pg_class c
   where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
     and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'client' and not a.attisdropped)
     and exists (select 1 from pg_attribute a where a.attrelid = c.oid and a.attname = 'item_no' and not a.attisdropped)
$$;

-- The foreign keys by which a table reaches one of p_tables, to any depth:
-- never one of p_tables as the child (it has its own rows), nor one of p_not
-- as child or parent.
create function pg_temp.sweep_keys_reaching(p_tables oid[], p_not oid[] default '{}')
returns table(conrelid oid, confrelid oid, conkey int2[], confkey int2[]) language sql stable as $$
  with recursive k(conrelid, confrelid, conkey, confkey) as (
    select f.conrelid, f.confrelid, f.conkey, f.confkey from pg_constraint f
     where f.contype = 'f' and f.confrelid = any (p_tables) and f.confrelid <> all (p_not)
       and f.conrelid <> all (p_tables) and f.conrelid <> all (p_not)
    union
    select f.conrelid, f.confrelid, f.conkey, f.confkey from pg_constraint f join k on f.confrelid = k.conrelid
     where f.contype = 'f' and f.conrelid <> all (p_tables) and f.conrelid <> all (p_not)
  )
  select k.conrelid, k.confrelid, k.conkey, k.confkey from k
$$;

-- The procedures of schema public whose bodies read one of p_tables (from or
-- join), themselves or through a procedure they call (the words of a body
-- followed by "(" that name one), to any depth.
create function pg_temp.sweep_procs_reading(p_tables text[])
returns setof oid language sql stable as $$
  with recursive body as materialized (
    select p.oid, p.proname::text as name, lower(p.prosrc) as src from pg_proc p
     where p.pronamespace = 'public'::regnamespace
       and p.prolang in (select l.oid from pg_language l where l.lanname in ('sql', 'plpgsql'))),
  calls as materialized (
    select distinct b.oid, c.oid as callee from body b
     cross join lateral regexp_matches(b.src, '\m(\w+)\s*\(', 'g') m
     join body c on c.name = m[1] and c.oid <> b.oid),
  r(oid) as (
    select distinct b.oid from body b
     cross join lateral regexp_matches(b.src, '\m(?:from|join)\s+(?:public\.)?(\w+)', 'g') m
     where m[1] = any (p_tables)
    union
    select c.oid from calls c join r on r.oid = c.callee)
  select r.oid from r
$$;

-- Every call of schema calls the working login may execute, by the values
-- that reach ACME's demo rows (call_of), the warehouses it names given as
-- p_whse (call_in); whether it is a change, and whether its procedure
-- measures the database's or a table's size (a figure that answers no row of
-- any client, warehouse or item and moves with whatever other sessions write
-- between two asks).
create function pg_temp.sweep_calls(p_whse text)
returns table(oid oid, name text, call text, change boolean, sizes boolean) language sql stable as $$
  select p.oid, p.proname::text, pg_temp.call_in(pg_temp.call_of(p.oid), p.oid, p_whse), p.provolatile = 'v',
         exists (select 1 from pg_proc t
                  where t.pronamespace = 'public'::regnamespace and t.proname = p.proname
                    and t.prosrc ~ 'pg_(database|total_relation|relation|table|indexes)_size')
    from pg_proc p
   where p.pronamespace = 'calls'::regnamespace
     and has_function_privilege('wms_user', p.oid, 'execute')
$$;

-- A call with its document keys blank: no order, delivery order, receipt,
-- pallet, location, shipment, works order, load or document chosen (the road
-- a screen takes before one is); with p_items, no item either.
create function pg_temp.sweep_blank_keys(p_call text, p_items boolean)
returns text language sql immutable as $$
  select regexp_replace(p_call, '(p_(?!' || case when p_items then '' else 'item|' end
                                || 'client|cust|supplier|user|whse|warehouse|dest_client|doc_type|kind|mode|job_type)'
                                || '\w*(order|do|delivery|receipt|pallet|loc|wo|works|shipment|doc|merge'
                                || case when p_items then '|item' else '' end
                                || '|mat|stock_id|rec_num|ref|load|kit|trf|task|trip|container|carton|grid|key'
                                || '|no)\w*) => ''[^'']*''::text', '\1 => ''''::text', 'gi')
$$;

-- Adds to t_read each call once more naming no warehouse, where it names one
-- (a lookup's numbered warehouse too): its road over every warehouse.
create function pg_temp.sweep_read_no_warehouse()
returns void language sql as $$
  insert into t_read (oid, name, call, change)
  select r.oid, r.name || ' (no warehouse)', pg_temp.call_in(pg_temp.call_of(r.oid), r.oid, null), r.change
    from t_read r where r.name !~ ' ' and pg_temp.call_in(pg_temp.call_of(r.oid), r.oid, null) <> r.call
$$;

-- Adds to t_read each call once more with its document keys blank
-- (sweep_blank_keys).
create function pg_temp.sweep_read_keys_blank(p_items boolean)
returns void language sql as $$
  insert into t_read (oid, name, call, change)
  select r.oid, r.name || ' (keys blank)', pg_temp.sweep_blank_keys(r.call, p_items), r.change
    from t_read r where r.name !~ ' ' and pg_temp.sweep_blank_keys(r.call, p_items) <> r.call
$$;

-- Adds to t_read each call once more with each kind, mode or status its body
-- compares an argument (or a variable set from it) with (a list of receipts
-- or of orders, a document's kind), its keys given and blank.
create function pg_temp.sweep_read_kinds(p_whse text, p_items boolean)
returns void language sql as $$
  insert into t_read (oid, name, call, change)
  select distinct r.oid, r.name || ' (' || a.n || ' ' || l.l || v.blank, v.call, r.change
    from t_read r join pg_proc p on p.oid = r.oid
   cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
   cross join lateral pg_temp.arg_literals(p.proname, a.n) l(l)
   cross join lateral (select pg_temp.call_in(pg_temp.call_of(r.oid, a.n, l.l), r.oid, p_whse) as given) g
   cross join lateral (values (')', g.given), (', keys blank)', pg_temp.sweep_blank_keys(g.given, p_items))) v(blank, call)
   where r.name !~ ' ' and a.n ~* '^p_(kind|mode|filter|type|doc_type|job_type|direction|option|status)$'
$$;

-- Once t_read holds every call to try: numbers them (id), notes where every
-- sequence of schema public stands (t_seq: each call starts from there, so a
-- change numbers what it makes alike in every world; setval is not undone),
-- and makes t_answer.
create function pg_temp.sweep_start()
returns void language plpgsql as $$
begin
  alter table t_read add id bigint generated always as identity;
  create temp table t_seq as
  select s.oid::regclass as seq, q.last_value, q.last_value is not null as called
    from pg_class s join pg_sequences q on q.schemaname = 'public' and q.sequencename = s.relname
   where s.relkind = 'S' and s.relnamespace = 'public'::regnamespace;
  update t_seq t set last_value = q.start_value from pg_sequences q
   where q.schemaname = 'public' and q.sequencename = t.seq::text and t.last_value is null;
  create temp table t_answer (label text, id bigint, seen jsonb, open jsonb, seen_gone jsonb, open_gone jsonb,
                              primary key (label, id));
end $$;

-- The call as the working login bound as this backend is, limited in kind
-- p_kind as the file set it or with that kind's limits lifted, its sequences
-- where they stood, undone: the error and the rows.
create function pg_temp.sweep_answer(p_call text, p_kind text, p_limited boolean)
returns jsonb language sql as $$
  select pg_temp.worker_answer(p_call, 'select count(setval(seq, last_value, called)) from t_seq'
    || case when not p_limited then format(
    $d$; delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = %1$L;
       delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = %1$L$d$, p_kind) else '' end)
    - 'writes'
$$;

-- Every call's answers, limited in p_kind and not, in this world and in the
-- world that p_world (statements run without the keys' triggers) makes and
-- that is undone; both asked before any answer is written down, so the
-- database is of one size in both. Written to t_answer under p_label: seen
-- and open (limited, not) here, seen_gone and open_gone there.
create function pg_temp.sweep(p_label text, p_kind text, p_world text)
returns void language plpgsql as $$
declare v jsonb; v_all jsonb;
begin
  select jsonb_object_agg(id::text, jsonb_build_array(pg_temp.sweep_answer(call, p_kind, true),
                                                      pg_temp.sweep_answer(call, p_kind, false)))
    into v_all from t_read;
  begin
    set local session_replication_role = replica;
    execute p_world;
    set local session_replication_role = origin;
    select jsonb_object_agg(id::text, jsonb_build_array(pg_temp.sweep_answer(call, p_kind, true),
                                                        pg_temp.sweep_answer(call, p_kind, false)))
      into v from t_read;
    raise exception 'undo the world';
  exception when others then
    if sqlerrm <> 'undo the world' then raise; end if;
  end;
  insert into t_answer (label, id, seen, open, seen_gone, open_gone)
  select p_label, r.id, v_all->(r.id::text)->0, v_all->(r.id::text)->1, v->(r.id::text)->0, v->(r.id::text)->1
    from t_read r;
end $$;

-- A world's statements: the rows of a warehouse but p_keep (a row of none
-- stays) deleted from each of p_tables ...
create function pg_temp.sweep_warehouse_rows_delete(p_tables text[], p_keep text)
returns void language plpgsql as $$
declare t text;
begin
  foreach t in array p_tables loop
    execute format('delete from %I where coalesce(trim(warehouse), '''') not in ('''', %L)', t, p_keep);
  end loop;
end $$;

-- ... the rows of a client's item whose record does not meet p_keep (a
-- condition on product_master m; an item of no record goes too, a row of no
-- item stays) ...
create function pg_temp.sweep_item_rows_delete(p_tables text[], p_keep text)
returns void language plpgsql as $$
declare t text;
begin
  foreach t in array p_tables loop
    execute format('delete from %I x where coalesce(trim(x.item_no), '''') <> '''' and not exists (
                      select 1 from product_master m where m.client = x.client and m.item_no = x.item_no
                         and %s)', t, p_keep);
  end loop;
end $$;

-- ... and the rows that named a row gone by one of the foreign keys of the
-- table p_keys (sweep_keys_reaching's rows), until none is left.
create function pg_temp.sweep_orphans_delete(p_keys text)
returns void language plpgsql as $$
declare f record; n bigint; m bigint;
begin
  loop
    n := 0;
    for f in execute format(
      $q$select k.conrelid::regclass::text as child, k.confrelid::regclass::text as parent,
                (select string_agg(format('c.%%I = p.%%I', ca.attname, pa.attname), ' and ')
                   from unnest(k.conkey, k.confkey) u(ck, pk)
                   join pg_attribute ca on ca.attrelid = k.conrelid and ca.attnum = u.ck
                   join pg_attribute pa on pa.attrelid = k.confrelid and pa.attnum = u.pk) as cond,
                (select string_agg(format('c.%%I is not null', ca.attname), ' and ')
                   from unnest(k.conkey) u(ck)
                   join pg_attribute ca on ca.attrelid = k.conrelid and ca.attnum = u.ck) as named
           from %I k$q$, p_keys) loop
      execute format('delete from %s c where %s and not exists (select 1 from %s p where %s)',
                     f.child, f.named, f.parent, f.cond);
      get diagnostics m = row_count;
      n := n + m;
    end loop;
    exit when n = 0;
  end loop;
end $$;

-- The rows of an answer (a value answered is one row).
create function pg_temp.sweep_rows_of(p_answer jsonb)
returns setof jsonb language sql immutable as $$
  select r.value from jsonb_array_elements(case when jsonb_typeof(p_answer->'rows') = 'array' then p_answer->'rows'
                                                else jsonb_build_array(p_answer->'rows') end) r
$$;

-- What an answer tells of rows outside the limit: a row that is not among
-- those it gives once they are gone, or an error they do not give.
create function pg_temp.sweep_tells(p_seen jsonb, p_gone jsonb)
returns boolean language sql immutable as $$
  select p_seen->>'err' is distinct from p_gone->>'err' and p_seen->>'err' is not null
      or exists (select 1 from pg_temp.sweep_rows_of(p_seen) s where s not in (select g from pg_temp.sweep_rows_of(p_gone) g))
$$;

-- Refused as not authorised for p_what (a regular expression: "warehouse",
-- "(item|brand|product group)"), naming nothing but refusal words, blanks,
-- zeros and what the call sent.
create function pg_temp.sweep_clean_refusal(p_answer jsonb, p_call text, p_what text)
returns boolean language sql immutable as $$
  select (coalesce(p_answer->>'err', '') || (p_answer->'rows')::text) ~* ('not authori[sz]ed for ' || p_what)
     and not exists (select 1 from jsonb_array_elements(p_answer->'rows') r, pg_temp.values_of(r.value) e
                      where not (jsonb_typeof(e) = 'null' or e = 'false'::jsonb
                                 or jsonb_typeof(e) = 'number' and e::text::numeric <= 0
                                 or jsonb_typeof(e) = 'string'
                                    and (trim(e #>> '{}') = '' or e #>> '{}' ~* ('not authori[sz]ed for ' || p_what)
                                         or position(quote_literal(e #>> '{}') in p_call) > 0)))
$$;

-- The calls whose answer to the limited group under p_label tells of rows
-- outside the limit (sweep_tells), but a clean refusal for p_what and the
-- procedures named in p_except: each with its answer and its answer where
-- those rows are gone ("<label> alone"). Null when none.
create function pg_temp.sweep_telling(p_label text, p_what text, p_except text[])
returns text[] language sql stable as $$
  select array_agg(r.name || ': ' || left(coalesce(a.seen->>'err', '') || (a.seen->'rows')::text, 140)
                   || ' / ' || p_label || ' alone: '
                   || left(coalesce(a.seen_gone->>'err', '') || (a.seen_gone->'rows')::text, 100)
                   order by r.name)
    from t_read r join t_answer a on a.label = p_label and a.id = r.id
   where pg_temp.sweep_tells(a.seen, a.seen_gone) and not pg_temp.sweep_clean_refusal(a.seen, r.call, p_what)
     and split_part(r.name, ' ', 1) <> all (p_except)
$$;

-- The calls whose answer to the limited group under p_label, where the rows
-- outside the limit are gone, is not the answer to a group not limited, but
-- a clean refusal for p_what and the procedures named in p_except. Null when
-- none.
create function pg_temp.sweep_refusing(p_label text, p_what text, p_except text[])
returns text[] language sql stable as $$
  select array_agg(r.name order by r.name)
    from t_read r join t_answer a on a.label = p_label and a.id = r.id
   where a.open_gone is distinct from a.seen_gone and not pg_temp.sweep_clean_refusal(a.seen_gone, r.call, p_what)
     and split_part(r.name, ' ', 1) <> all (p_except)
$$;

reset check_function_bodies;

-- Who is acting, and the answer rows every folder builds. Procedures take the
-- acting user from acting_user() only: call arguments that name a user are
-- kept for the call texts' shape, and no setting a connection can change
-- (set_config) is read. Conventions: docs/database.md.
--
-- The helpers below that read tables are plpgsql, not sql: a sql function
-- that the planner cannot inline (a sub-select or a FROM) is parsed and
-- planned again each time a statement that calls it starts, and these run
-- in every call and every write (the tables' write gate, the audit columns'
-- default); plpgsql keeps their plans for the session.

-- True when this connection was opened by a client login (the working login
-- or a login granted its rights), not by the database owner's scripts.
-- is_superuser is the server's own report on the session's login (no
-- connection can set it); reading it, not pg_roles, spares every call and
-- every write a catalogue query.
create or replace function client_session()
returns boolean
language plpgsql stable as $$
begin
  return not current_setting('is_superuser')::boolean and pg_has_role(session_user, 'wms_user', 'MEMBER');
end $$;

-- The session this backend is bound to, whatever its state: null when the
-- backend was never bound. A binding names its backend's process ID and the
-- token the backend drew when it bound (session_bind_backend): a sequence's
-- last drawn value is the backend's own (currval), undefined in a backend
-- that never drew one, so a process ID that the server hands out again
-- never inherits a binding. (The backend's start time, which names it too,
-- costs a copy of every backend's state from the server's activity table,
-- and this runs in every call.)
create or replace function acting_session_id()
returns bigint
language plpgsql stable as $$
begin
  return (select b.session_id from session_binding b
           where b.backend_pid = pg_backend_pid() and b.token = currval('session_binding_token'));
exception when object_not_in_prerequisite_state then
  -- this backend never bound
  return null;
end $$;

-- The acting user. A client connection acts as the user its binding names,
-- while that session is open and the user neither disabled nor locked out;
-- otherwise as nobody (null). The argument, and the wms.user_id setting,
-- count only for the database owner's own sessions (demo data, maintenance,
-- pgTAP files), which no client login can open.
create or replace function acting_user(p_named text default null)
returns text
language plpgsql stable as $$
declare
  v_session bigint;
  v_scope   jsonb := acting_scope_noted();
begin
  if v_scope is not null then
    -- the access this statement read already (acting_scope_noted)
    return v_scope->>'acting_user';
  end if;
  if client_session() then
    -- The binding's session first, then that session by its key: with the
    -- look-up in the query's condition the server tested it against every
    -- open session, one look-up of the binding each.
    v_session := acting_session_id();
    return (select u.user_id from user_session s join user_profile u on u.user_id = s.user_id
             where s.session_id = v_session and s.ended_at is null
               and u.disable_flag <> 'Y' and u.lockout_flag is distinct from 'L');
  end if;
  return coalesce(nullif(upper(trim(coalesce(p_named, ''))), ''),
                  nullif(current_setting('wms.user_id', true), ''), session_user::text);
end $$;

-- The workstation of the acting session.
create or replace function acting_station()
returns text
language plpgsql stable as $$
begin
  return (select s.station from user_session s where s.session_id = acting_session_id());
end $$;

-- The acting session's user as the checks read it, in one look-up of the
-- binding, the session, the user and the group: refusal says why this
-- connection may not act (null when it may); for a connection that may, who
-- acts, the group, whether a password is to be changed, the group's level.
-- Outside a client session (client false: the owner's scripts) only user_id
-- is given. On a client connection this is read once a statement, with the
-- group's limits (acting_access_scope, noted under a seal: acting_scope_noted);
-- acting_state_read reads the tables.
create or replace function acting_state(out client boolean, out refusal text, out user_id text,
                                        out user_group text, out must_change boolean, out level integer)
language plpgsql stable as $$
declare
  v jsonb := acting_scope_noted();
begin
  if v is null then
    if not client_session() then
      client := false;
      user_id := acting_user();
      return;
    end if;
    v := acting_access_scope();
  end if;
  client := (v->>'client')::boolean;
  refusal := v->>'acting_refusal';
  user_id := v->>'acting_user';
  user_group := v->>'acting_group';
  must_change := (v->>'must_change')::boolean;
  level := (v->>'level')::integer;
end $$;

-- acting_state as the tables hold it now, read in one look-up.
create or replace function acting_state_read(out client boolean, out refusal text, out user_id text,
                                             out user_group text, out must_change boolean, out level integer)
language plpgsql stable as $$
declare
  v_session bigint;
  s         record;
begin
  client := client_session();
  if not client then
    user_id := acting_user();
    return;
  end if;
  v_session := acting_session_id();
  if v_session is null then
    refusal := 'Error! You are not signed on.';
    return;
  end if;
  select us.ended_at, u.user_id, u.user_group, u.disable_flag, u.lockout_flag,
         exists (select 1 from user_password p where p.user_id = u.user_id and p.must_change) as must_change,
         coalesce((select g.access_level from user_group g where g.groupid = u.user_group), 0) as level
    into s
    from user_session us join user_profile u on u.user_id = us.user_id
   where us.session_id = v_session;
  if not found or s.ended_at is not null then
    refusal := 'Error! Your session has ended. Please sign on again.';
  elsif s.disable_flag = 'Y' then
    refusal := 'Error! User ID is disabled.';
  elsif s.lockout_flag = 'L' then
    refusal := 'Error! User ID is locked out.';
  else
    user_id := s.user_id;
    user_group := s.user_group;
    must_change := s.must_change;
    level := s.level;
  end if;
end $$;

-- Why this connection may not act; null when it may.
create or replace function acting_refusal()
returns text
language plpgsql stable as $$
begin
  return (select a.refusal from acting_state() a);
end $$;

-- The access level of the acting user's group (0 for nobody).
create or replace function acting_level()
returns integer
language plpgsql stable as $$
begin
  return coalesce((select g.access_level from user_profile u join user_group g on g.groupid = u.user_group
                    where u.user_id = acting_user()), 0);
end $$;

-- Whether the acting user's group is granted a menu option (a right).
-- The database owner's scripts hold every right.
create or replace function acting_has_option(p_option text, p_product_code text default 'WMS')
returns boolean
language plpgsql stable as $$
begin
  return not client_session()
      or group_has_option((select u.user_group from user_profile u where u.user_id = acting_user()),
                          p_option, p_product_code);
end $$;

-- Whether a user group is granted a menu option's right.
create or replace function group_has_option(p_group text, p_option text, p_product_code text default 'WMS')
returns boolean
language sql stable as $$
  select exists (select 1 from user_group_menu m
                  where m.groupid = p_group and m.product_code = p_product_code
                    and lower(m.option_name) = lower(p_option) and m.grant_flag = 'Y')
$$;

-- Whether the acting user still has to replace a password an administrator set.
create or replace function acting_must_change_password()
returns boolean
language plpgsql stable as $$
begin
  return client_session()
     and exists (select 1 from user_password p where p.user_id = acting_user() and p.must_change);
end $$;

-- Why the acting user may not use a guarded function (a right named by its
-- menu option, and at least a level), and who acts: refusal is null when
-- allowed, user_id the acting user then. The checks are those of
-- acting_refusal, acting_must_change_password, acting_has_option and
-- acting_level, in that order, read in one look-up of the binding, the
-- session, the user and the group (each of those helpers looks the binding
-- up again). A password marked to be changed must be changed first.
-- user_group is the acting user's group when a signed-on user acts (null
-- for the owner's scripts, whose user is only named).
drop function if exists acting_check(text, integer);
create function acting_check(p_option text, p_min_level integer default 0,
                             out refusal text, out user_id text, out user_group text)
language plpgsql stable as $$
declare
  a record;
begin
  a := acting_state();
  if a.refusal is not null then
    refusal := a.refusal;
    return;
  end if;
  if not a.client then
    -- the owner's scripts hold every right
    user_id := a.user_id;
    return;
  end if;
  if a.must_change then
    refusal := 'Error! Please change your password first.';
    return;
  end if;
  -- (The right is read apart, and only when one is named: with a test of
  -- the argument in a query the server would plan that query again on every
  -- call without one.)
  if p_option is not null then
    if not exists (select 1 from user_group_menu m
                    where m.groupid = a.user_group and m.product_code = 'WMS'
                      and lower(m.option_name) = lower(p_option) and m.grant_flag = 'Y') then
      refusal := 'Error! You are not authorised for this function.';
      return;
    end if;
  end if;
  if a.level < coalesce(p_min_level, 0) then
    refusal := format('Error! Access level %s or above is required.', p_min_level);
    return;
  end if;
  user_id := a.user_id;
  user_group := a.user_group;
end $$;

-- Why the acting user may not use a guarded function; null when allowed.
create or replace function acting_right_refusal(p_option text, p_min_level integer default 0)
returns text
language plpgsql stable as $$
begin
  return (select c.refusal from acting_check(p_option, p_min_level) c);
end $$;

-- Why the acting user may not read what a call's user argument names when it
-- names another user, a subject (the user shown on the user screen, the
-- operator a co-ordinator gives work to): null for the own ID or a blank
-- one, or when the acting user holds one of the rights of the screens that
-- name other users (p_options).
create or replace function acting_subject_refusal(p_user text, p_options text[])
returns text
language plpgsql stable as $$
declare
  v_user text := acting_user();
begin
  if v_user is null then
    return coalesce(acting_refusal(), 'Error! You are not signed on.');
  end if;
  if coalesce(nullif(upper(trim(coalesce(p_user, ''))), ''), v_user) = v_user
     or exists (select 1 from unnest(p_options) o where acting_right_refusal(o) is null) then
    return null;
  end if;
  return 'Error! You are not authorised for this function.';
end $$;

-- A note that an acting-user check passed, for the writes of the statement
-- under way: the tables' write gate (acting_write_gate) takes it in place of
-- its own look-up of the binding, session, user and password, in the
-- statement that made it and for at most 10 ms. The note is the
-- transaction's setting wms.acting_checked: when the check passed (seconds
-- since 1970, to the microsecond) and a seal. No setting is trusted as it
-- stands (a client may set or read any): the seal is a hash of the time, the
-- login and this backend's own secret key, the last value it set of the
-- sequence acting_mark_key, which no client may read or set. Every write of
-- the binding, a session, a user or a password, in any backend, sets a new
-- key in the backend that writes (acting_mark_renew), so no note sealed
-- there before that write matches after it, not even one copied back by
-- hand; a note of another login or backend never matches; and a note made in
-- a subtransaction that is rolled back goes with it (the setting is the
-- transaction's). Only a check that lets the user write every table makes a
-- note: a user who must change the password gets none.
-- Sql functions, so that the gate's expression takes them inline.
create or replace function acting_mark(p_at text)
returns text
language sql volatile as $$
  select encode(sha256(convert_to(currval('public.acting_mark_key') || '/' || session_user || '/' || p_at, 'UTF8')), 'hex')
$$;

-- Whether a note (acting_mark) lets a write of this statement pass now: it
-- was made after the statement began, its seal is this backend's, and it is
-- less than 10 ms old (and not younger than now: a clock set back makes no
-- note last longer). (Tested in this order: a note of an earlier
-- statement is passed over by its text alone, both times being written with
-- ten digits and six decimals, and the time is read as a number only once
-- the seal shows that this backend wrote it.)
create or replace function acting_noted(p_note text)
returns boolean
language sql volatile as $$
  select case when p_note is null or split_part(p_note, ':', 1) collate "C" < extract(epoch from statement_timestamp())::text
              then false
              when split_part(p_note, ':', 2) = acting_mark(split_part(p_note, ':', 1))
              then split_part(p_note, ':', 1)::numeric > extract(epoch from clock_timestamp()) - 0.01
                   and split_part(p_note, ':', 1)::numeric <= extract(epoch from clock_timestamp())
              else false end
$$;

-- Notes that the acting user's check passed now (acting_mark); answers the
-- note. (Callers assign the answer: a plpgsql expression is evaluated in
-- place, where perform would run a query.)
create or replace function acting_mark_set()
returns text
language plpgsql volatile as $$
declare
  v_at text := extract(epoch from clock_timestamp())::text;
begin
  return set_config('wms.acting_checked', v_at || ':' || acting_mark(v_at), true);
end $$;

-- The acting user's access as the access checks read it (acting_access_scope:
-- the binding, session, user, password and group, and the group's limits in
-- warehouses, brands, product groups and clients), noted for the rest of the
-- statement under way, so that every check of a call (the wrapper's, then
-- the procedure's own client, item and warehouse checks) reads it once. The
-- note is the transaction's setting wms.acting_scope: the statement's start
-- (seconds since 1970, as acting_mark writes a time), a seal, the access as
-- JSON. No setting is trusted as it stands (a client may set or read any):
-- the seal is a hash of the time, the access, the login, whether the login
-- is a superuser and this backend's secret key (acting_mark_key, which no
-- client may read or set), so a note a client writes (or copies back from an
-- earlier statement) never matches. It serves only the statement that made
-- it (a later one, of the same transaction or not, reads the tables again:
-- another session's change is seen from the next statement on, and a
-- setting of the transaction never outlives it). Every write of what it was
-- read from (the binding, a session, a user, a password, a group, a group's
-- grants and limit marks: acting_mark_renew), in this backend, gives the
-- backend a new key, so a note made before the write matches no longer and
-- the next check reads the tables; a note of a subtransaction rolled back
-- goes with it. Only a client connection that may act is noted (the owner's
-- scripts, whose acting user a setting names, read it each time).
create or replace function acting_scope_seal(p_at text, p_scope text)
returns text
language sql volatile as $$
  select encode(sha256(convert_to(currval('public.acting_mark_key') || '/' || session_user || '/'
                                  || current_setting('is_superuser') || '/scope/' || p_at || '/' || p_scope, 'UTF8')),
                'hex')
$$;

-- The access noted for this statement (acting_scope_note), null when none
-- or the note is not this backend's of this statement.
create or replace function acting_scope_noted()
returns jsonb
language plpgsql volatile as $$
declare
  v_note text := current_setting('wms.acting_scope', true);
  v_at   text;
  v_seal text;
  v_scope text;
begin
  if v_note is null or v_note = '' then
    return null;
  end if;
  v_at := extract(epoch from statement_timestamp())::text;
  if left(v_note, length(v_at) + 1) <> v_at || '|' then
    return null;
  end if;
  v_seal := split_part(v_note, '|', 2);
  v_scope := substr(v_note, length(v_at) + length(v_seal) + 3);
  begin
    if v_seal = acting_scope_seal(v_at, v_scope) then
      return v_scope::jsonb;
    end if;
  exception when object_not_in_prerequisite_state or invalid_text_representation then
    -- a backend that never bound has no key; a forged note's text no JSON
    null;
  end;
  return null;
end $$;

-- Notes the acting user's access for the rest of this statement
-- (acting_scope_noted); answers it.
create or replace function acting_scope_note(p_scope jsonb)
returns jsonb
language plpgsql volatile as $$
declare
  v_at   text := extract(epoch from statement_timestamp())::text;
  v_text text := p_scope::text;
begin
  -- (assigned: a plpgsql expression is evaluated in place, where perform
  -- would run a query)
  v_text := set_config('wms.acting_scope', v_at || '|' || acting_scope_seal(v_at, v_text) || '|' || v_text, true);
  return p_scope;
end $$;

-- Why the acting user may not send a changing procedure; null when allowed.
-- The rights come from call_right (db/call_rights.sql): a user may send a
-- procedure when any of its rows matches (the group is granted the row's
-- menu option, or the row names none, and the group's level is at least the
-- row's). A procedure without a row is refused. The rows marked
-- before_binding (the working login's own binding) pass: they check their
-- own key. A password marked to be changed allows only its change and the
-- sign-off. The wrappers of schema calls run this first (call_wrappers_make).
-- p_scope: the acting user as acting_access_scope read him for the call's
-- access checks, so that he is not read again (null: read here).
create or replace function call_refusal(p_proc text, p_scope jsonb)
returns text
language plpgsql stable security definer set search_path = public, pg_temp as $$
declare
  a        record;
  v_group  text;
  v_level  integer;
  v_rule   record;
  v_needed integer;
  v_note   text;
begin
  if not client_session() then
    return null;
  end if;
  if exists (select 1 from call_right r where r.proc_name = p_proc and r.before_binding) then
    return null;
  end if;
  -- the binding, session, user, password and group in one look-up
  if p_scope is null then
    a := acting_state();
  else
    select p_scope->>'acting_refusal' as refusal, p_scope->>'acting_group' as user_group,
           (p_scope->>'must_change')::boolean as must_change, (p_scope->>'level')::integer as level
      into a;
  end if;
  if a.refusal is not null then
    return a.refusal;
  end if;
  if a.must_change then
    if p_proc not in ('change_password', 'system_logout') then
      return 'Error! Please change your password first.';
    end if;
  else
    -- the procedure's writes pass the tables' gate on this check
    v_note := acting_mark_set();
  end if;
  v_group := a.user_group;
  v_level := a.level;
  -- (Each rule's option looked up by its index, user_group_menu_option_lower:
  -- as a sub-select the plan kept for any procedure hashed all of the
  -- group's options on every call.)
  for v_rule in
    select r.min_level, r.option_name is null or coalesce(g.granted, false) as granted
      from call_right r
      left join lateral (select true as granted from user_group_menu m
                          where m.groupid = v_group and m.product_code = 'WMS'
                            and lower(m.option_name) = lower(r.option_name) and m.grant_flag = 'Y'
                          limit 1) g on true
     where r.proc_name = p_proc
  loop
    if v_rule.granted then
      if coalesce(v_level, 0) >= v_rule.min_level then
        return null;
      end if;
      v_needed := least(coalesce(v_needed, v_rule.min_level), v_rule.min_level);
    end if;
  end loop;
  if v_needed is not null then
    return format('Error! Access level %s or above is required.', v_needed);
  end if;
  return 'Error! You are not authorised for this function.';
end $$;

-- The same, reading the acting user itself.
create or replace function call_refusal(p_proc text)
returns text
language sql stable security definer set search_path = public, pg_temp as $$
  select call_refusal(p_proc, null::jsonb)
$$;

-- True when this connection may act, or is no client (the check login, the
-- owner's scripts); otherwise raises why not (acting_refusal) as
-- insufficient_privilege. The wrapper of every read in schema calls tests it
-- before its procedure runs, so a client connection without a live binding
-- (never signed on, session ended, user disabled or locked out) reads nothing.
create or replace function acting_required()
returns boolean
language plpgsql stable as $$
declare
  v_refusal text := acting_refusal();
begin
  if v_refusal is not null then
    raise exception '%', v_refusal using errcode = 'insufficient_privilege';
  end if;
  return true;
end $$;

-- The arguments of a call that name a warehouse (call_access_checks), by
-- their places in the order they come: the warehouse of a call
-- (p_warehouse, p_whse) and the source, destination and new warehouses of a
-- move; of a lookup's numbered arguments (p1 ... p15), the one its body
-- compares a warehouse column with. An argument's index in this array is the
-- index of its code in the wrapper's v_whse (warehouse_granted: the granted
-- codes the checks after it and a read's kept rows need not probe again).
-- Null when none.
create or replace function call_warehouse_args(p_proc oid)
returns integer[]
language sql stable as $$
  select array_agg(a.ord::integer order by a.ord)
    from pg_proc p, unnest(p.proargnames[1:p.pronargs]) with ordinality a(name, ord)
   where p.oid = p_proc
     and (lower(a.name) in ('p_warehouse', 'p_whse', 'p_source_whse', 'p_dest_whse', 'p_new_whse', 'p_new_warehouse')
          or lower(a.name) ~ '^p[0-9]+$'
             and p.prosrc ~* ('\mwarehouse\s*=\s*(rtrim\(|upper\(trim\(|clean_key\()?' || lower(a.name) || '\M'))
$$;

-- The text a call's key checks read for what its procedure does with a key
-- (call_access_checks: the tables a key's kind is read from): the
-- procedure's own body and the bodies of the functions of schema public it
-- calls, to any depth (each word followed by "(" that names one), each body
-- once, so a key passed to a helper that reads its document is checked as
-- that document's, and a circle of calls ends. The access checks
-- themselves (the refusals, the acting user's helpers, the key's rows and
-- classes, the kind of a named document) are not followed: their bodies
-- read every kind of document.
create or replace function call_body_reach(p_proc oid)
returns text
language sql stable as $$
  with recursive reach(oid) as (
    select p_proc
    union
    select c.oid
      from reach r
      join pg_proc p on p.oid = r.oid
      cross join lateral (select distinct lower(m[1]) as word
                            from regexp_matches(p.prosrc, '\m([A-Za-z_][A-Za-z0-9_]*)\s*\(', 'g') m) w
      join pg_proc c on c.proname = w.word and c.pronamespace = 'public'::regnamespace
                    and c.prolang in (select l.oid from pg_language l where l.lanname in ('sql', 'plpgsql'))
     where c.proname !~ '(refusal|refused|^acting_|^key_rows|^key_line_classes|^document_key_kind|^warehouse_granted|^item_access_open|^call_|^client_session)'
  )
  select string_agg(p.prosrc, E'\n' order by p.oid <> p_proc, p.oid) from reach r join pg_proc p on p.oid = r.oid
$$;

-- The pallet a call acts on, as an expression over its argument $p_ord
-- named p_arg, for its access check (call_access_checks): the pallet of the
-- ID the body makes of it through a pallet resolver (pallet_stored: the ID
-- as a screen shows it, its check suffix appended; scan_pallet_id, the same;
-- pallet_counted: a count's pallet), else the pallet of the ID as sent. The
-- check tests that pallet alone: never a pallet of the ID with a suffix more
-- or less, which the call does not touch (and whose warehouse or items would
-- refuse a call on another pallet).
create or replace function call_pallet_key(p_body text, p_arg text, p_ord integer)
returns text
language sql immutable as $$
  select coalesce(
           (select format('public.%s($%s::text)', lower(m[1]), p_ord)
              from regexp_matches(p_body, '\m(pallet_stored|scan_pallet_id|pallet_counted)\(\s*(?:clean_key\(\s*)?'
                                          || p_arg || '\M', 'i') m
             limit 1),
           format('$%s::text', p_ord))
$$;

-- The access checks of a call name's wrapper (call_wrappers_make), from the
-- names of its arguments: an expression over the wrapper's arguments ($1 ...)
-- that is the first refusal, null when none; null when no argument names a
-- key of a kind a group may be limited in. A warehouse (p_warehouse and the
-- source, destination and new warehouses of a move, call_warehouse_args) by
-- warehouse_access_refusal, unless the wrapper found it granted already
-- (v_whse, warehouse_granted: the codes the key checks take, p_warehouses); an item of the call's client (p_item, p_item_no,
-- the original, actual and destination items, a set's item p_setcode) by item_access_refusal; of a
-- lookup's numbered arguments (p1 ... p15), the one its body compares a
-- warehouse column with is a warehouse, and the one compared with item_no an
-- item of the client the first compared with a client column names; a
-- brand or product group a list or a change names by access_code_refusal,
-- but in a call about a customer (p_customer), whose product group is the
-- customer's class, not its items'. A key of stock or of a document that
-- lies in one warehouse by key_access_refusal (key_rows; a pallet's and a stock
-- record's straight by key_rows_refusal, as key_access_refusal answers them:
-- they have no lines): a pallet, the one the call acts on (call_pallet_key) (p_pallet,
-- p_pallet_no, the source and destination pallets), a stock record
-- (p_stock_id, and p_rec_num but where the procedure finds a count line by
-- it); of the call's client a receipt, sales order, kit order, material
-- document, packing shipment (p_shipment_no where the procedure reads the
-- packing, or its pallets by shipment_load_pallets), owner transfer
-- (p_order_no where the procedure reads owner transfers and no sales order),
-- invoice (p_invoice_no where the procedure reads invoices) and yard
-- shipment (p_shipment_no where the procedure reads shipment advices or
-- their containers, in the direction p_direction names); by their own key a
-- works order, delivery order (and p_document_no where the procedure reads
-- delivery orders and takes no document kind), truck or despatch load,
-- custom lot and stocktake (p_ref where the procedure reads it), and a return
-- authorisation (p_mra_ref) and a purchase order (p_po_no where the
-- procedure reads purchase orders: its lines' items) of the call's client. A document
-- named by a kind and a number (p_doc_type, p_kind, p_job_type or p_mode
-- with p_doc_id, p_doc_no, p_document_no, p_job_no, p_ref or p_document, and
-- p_mode with p_key: the management console's document or task) likewise,
-- the kind's table found by document_key_kind from the words the procedure
-- reads (a kind kept in no warehouse is not limited by warehouse). A key the
-- call does not name (a receipt number without its client, a list of
-- orders, every stock record of an item) the procedure checks or filters
-- itself. The client itself, and the customers of a client, each procedure
-- checks (client_refusal, customer_access_refusal).
create or replace function call_access_checks(p_proc oid)
returns text
language sql stable as $$
  with reach as materialized (select call_body_reach(p_proc) as body),
  arg as (
    select lower(a.name) as name, a.ord, p.prosrc as own_body, (select body from reach) as body
      from pg_proc p, unnest(p.proargnames[1:p.pronargs]) with ordinality a(name, ord)
     where p.oid = p_proc
  ), client as (select min(ord) as ord from arg where name = 'p_client'),
  -- the arguments naming the kind of a document whose number another names
  doc_kind(kind_name) as (values ('p_doc_type'), ('p_kind'), ('p_job_type'), ('p_mode')),
  key_arg as (
    select a.ord,
           case when a.name = 'p_order_no' and a.body ~* '\mowner_trf_master\M' and a.body !~* '\msales_order_master\M'
                then 'OWNER TRANSFER' else k.kind end as kind,
           k.with_client, call_pallet_key(a.own_body, a.name, a.ord::integer) as pallet_key from arg a
      join (values ('p_pallet', 'PALLET', false), ('p_pallet_no', 'PALLET', false),
                   ('p_source_pallet', 'PALLET', false), ('p_dest_pallet', 'PALLET', false),
                   ('p_stock_id', 'STOCK', false), ('p_rec_num', 'STOCK', false),
                   ('p_receipt_no', 'RECEIPT', true), ('p_receipt', 'RECEIPT', true), ('p_order_no', 'ORDER', true),
                   ('p_sales_order', 'ORDER', true), ('p_so_number', 'ORDER', true),
                   ('p_kit_order', 'KIT ORDER', true), ('p_shipment_no', 'SHIPMENT', true),
                   ('p_wo', 'WORKS ORDER', false), ('p_works_order', 'WORKS ORDER', false),
                   ('p_works_order_no', 'WORKS ORDER', false),
                   ('p_do_no', 'DELIVERY ORDER', false), ('p_do', 'DELIVERY ORDER', false),
                   ('p_delivery_order', 'DELIVERY ORDER', false), ('p_mat_doc', 'MATERIAL DOCUMENT', true),
                   ('p_custom_lot', 'CUSTOM LOT', false),
                   ('p_delivery_order_no', 'DELIVERY ORDER', false), ('p_document_no', 'DELIVERY ORDER', false),
                   ('p_load_ref', 'TRUCK LOAD', false), ('p_load_key', 'DESPATCH LOAD', false),
                   ('p_ref', 'STOCKTAKE', false), ('p_invoice_no', 'INVOICE', true),
                   ('p_mra_ref', 'MRA', true), ('p_po_no', 'PURCHASE ORDER', true)) k(name, kind, with_client) on k.name = a.name
     where (a.name <> 'p_rec_num' or a.body !~* '\mrec_num\s*=\s*(p_rec_num|\$[0-9])')
       and (a.name <> 'p_ref' or a.body ~* '\mstocktake_master\M')
       and (a.name <> 'p_invoice_no' or a.body ~* '\minvoice_master\M')
       and (a.name <> 'p_po_no' or a.body ~* '\mpurchase_order(_line)?\M')
       and (a.name <> 'p_shipment_no' or a.body ~* '\mshipment_(packing|load_pallets)')
       and (a.name <> 'p_document_no' or a.body ~* '\mdelivery_order\M' and not exists (select 1 from arg d where d.name in (select kind_name from doc_kind)))
  ),
  doc_arg as (
    select n.ord, k.name as kind_name, k.ord as kind_ord from arg n, arg k
     where (n.name in ('p_doc_id', 'p_doc_no', 'p_document_no', 'p_job_no', 'p_ref', 'p_document')
            or n.name = 'p_key' and k.name = 'p_mode')
       and k.name in (select kind_name from doc_kind)
  ),
  yard_arg as (
    select n.ord, (select d.ord from arg d where d.name = 'p_direction') as dir_ord from arg n
     where n.name = 'p_shipment_no' and n.body ~* '\mshipment_(master|container)\M'
  ),
  checks as (
    -- (a pallet's or stock record's rows straight from key_rows_refusal, as
    -- key_access_refusal answers them: it has no lines to test)
    select a.ord, case when a.kind in ('PALLET', 'STOCK') then
                    format('case when (v_scope->>''every_warehouse'')::boolean and (v_scope->>''every_brand'')::boolean '
                           'and (v_scope->>''every_product_group'')::boolean then null '
                           'else (public.key_rows_refusal(%L, %s, null, v_scope, v_whse)).refusal end', a.kind,
                           case when a.kind = 'PALLET' then a.pallet_key else format('$%s::text', a.ord) end)
                  else format('public.key_access_refusal(%L, $%s::text%s, p_scope => v_scope, p_warehouses => v_whse)', a.kind, a.ord,
                              case when a.with_client then format(', $%s', c.ord) else '' end) end as check_text
      from key_arg a, client c
     where not a.with_client or c.ord is not null
    union all
    select a.ord, format('public.key_access_refusal(public.document_key_kind(%L, $%s::text), $%s::text, %s, p_scope => v_scope, p_warehouses => v_whse)', a.kind_name,
                         a.kind_ord, a.ord, coalesce('$' || c.ord, 'null'))
      from doc_arg a, client c
    union all
    select a.ord, format('public.key_access_refusal(''YARD SHIPMENT '' || upper(trim(coalesce(%s, ''''))), $%s::text, $%s, p_scope => v_scope, p_warehouses => v_whse)',
                         coalesce('$' || a.dir_ord || '::text', 'null::text'), a.ord, c.ord)
      from yard_arg a, client c
     where c.ord is not null
    union all
    -- (a warehouse found granted, v_whse, needs no refusal read)
    select w.ord, format('case when v_whse[%s] is null then public.warehouse_access_refusal($%s, p_scope => v_scope) end',
                         w.idx, w.ord) as check_text
      from unnest(call_warehouse_args(p_proc)) with ordinality w(ord, idx)
    union all
    select a.ord, format('public.item_access_refusal($%s, $%s, p_scope => v_scope)', c.ord, a.ord) from arg a, client c
     where c.ord is not null and a.name in ('p_item', 'p_item_no', 'p_orig_item', 'p_actual_item', 'p_dest_item', 'p_setcode')
    union all
    select a.ord, format('public.item_access_refusal($%s, $%s, p_scope => v_scope)', c.ord, a.ord) from arg a, arg c
     where a.name ~ '^p[0-9]+$' and c.name ~ '^p[0-9]+$'
       and a.own_body ~* ('\mitem_no\s*=\s*(rtrim\(|upper\(trim\(|clean_key\()?' || a.name || '\M')
       and c.own_body ~* ('\mclient\s*=\s*(rtrim\(|upper\(trim\(|clean_key\()?' || c.name || '\M')
       and c.ord = (select min(c2.ord) from arg c2 where c2.name ~ '^p[0-9]+$'
                       and c2.own_body ~* ('\mclient\s*=\s*(rtrim\(|upper\(trim\(|clean_key\()?' || c2.name || '\M'))
    union all
    select a.ord, format('public.access_code_refusal(%L, $%s, p_scope => v_scope)',
                         case a.name when 'p_brand' then 'BRAND' else 'PRODUCT GROUP' end, a.ord)
      from arg a
     where a.name in ('p_brand', 'p_product_group') and not exists (select 1 from arg c where c.name = 'p_customer')
  )
  select case count(*) when 0 then null when 1 then min(check_text)
              else 'coalesce(' || string_agg(check_text, ', ' order by ord) || ')' end
    from checks
$$;

-- The statement a read's answer rows are kept by (call_wrappers_make): the
-- procedure's answer read once (kept_all), and of its rows (kept_row) those
-- within the group's limits (v_rows, acting_row_scope); null when its rows
-- name neither a warehouse nor a client's item. A row whose warehouse column
-- (warehouse) names a warehouse the group may not work in is left out, but
-- in an answer about users or groups (a user_id, username, user_group or
-- groupid column), whose warehouse is their home; so is a row whose item
-- (item_no) of its client (a client column, else the call's p_client) is of
-- a brand or product group the group may not work with (item_access_open).
-- A blank warehouse or item is no row of one, nor is an item that is not
-- there. A procedure that keeps a kind's limit itself (its body reads the
-- group's warehouses, acting_warehouses, acting_warehouse_open or
-- yard_shipment_open, or its items, acting_item_scope or item_access_open)
-- answers as it does: its own rule may reach a row by another warehouse (a
-- yard shipment by any of its containers').
-- Each warehouse and each item of the answer is tested once, not once a
-- row: the answer's distinct warehouses among the group's grants by key, its
-- distinct items looked up by key (each by its own probe: as a join, planned
-- for an answer of any size, an item's one-row record read every item of the
-- catalogue into a hash) and each distinct brand and product group
-- among them among the grants; the rows are then kept by the few codes
-- refused (a 2,000-line order of 200 items of one brand and product group:
-- 200 look-ups and two probes of the grants, where each row's own test made
-- 2,000 look-ups and 4,000 probes). A kind the group is not limited in reads
-- nothing (its part's condition is false before it runs). Each code is
-- probed by its key as a value of its own (select ... limit 1), never as
-- exists: the planner may turn an exists into a hash of every grant of the
-- group (1,001 a kind here, 1 ms) when it guesses many codes. A code the
-- wrapper found granted already (v_whse: the call's own warehouses,
-- warehouse_granted) is not probed again; and an answer naming warehouses
-- only, of a call naming its warehouses (call_warehouse_args), whose rows
-- are mostly of those, is read once without being kept aside: each row kept
-- by comparing its warehouse with those, a row of another by a probe of its
-- grant (the answer kept aside, its distinct codes and the rows filtered by
-- the refused cost a pallet's enquiry 15-35 us, a fifth of its procedure).
create or replace function call_rows_kept(p_proc oid)
returns text
language sql stable as $$
  with arg as (
    select lower(a.name) as name, a.ord from pg_proc p, unnest(p.proargnames[1:p.pronargs]) with ordinality a(name, ord)
     where p.oid = p_proc
  ), col as (
    select a.name, lower(a.name) as lname from pg_proc p,
           unnest(p.proallargtypes, p.proargmodes, p.proargnames) a(type, mode, name)
     where p.oid = p_proc and a.mode in ('t', 'o')
  ), wh as (
    select min(c.name) as name
      from col c
     where c.lname = 'warehouse'
       and not exists (select 1 from col u where u.lname in ('user_id', 'username', 'user_group', 'groupid', 'group id'))
       and not exists (select 1 from pg_proc p where p.oid = p_proc
                          and p.prosrc ~ '\m(acting_warehouses|acting_warehouse_open|yard_shipment_open)\(')
    having count(*) = 1
  ), client as (
    select coalesce((select format('kept_row.%I::text', min(c.name)) from col c where c.lname = 'client' having count(*) = 1),
                    (select format('$%s::text', min(a.ord)) from arg a where a.name = 'p_client' having count(*) = 1)) as expr
  ), item as (
    select min(c.name) as name
      from col c
     where c.lname = 'item_no' and (select expr from client) is not null
       and not exists (select 1 from pg_proc p where p.oid = p_proc
                          and p.prosrc ~ '\m(acting_item_scope|item_access_open)\(')
    having count(*) = 1
  ), call as (
    select format('public.%I(%s)', p.proname,
                  (select coalesce(string_agg('$' || i, ', ' order by i), '') from generate_series(1, p.pronargs) i)) as expr
      from pg_proc p where p.oid = p_proc
  )
  select case when (select name from wh) is not null and (select name from item) is null
                   and call_warehouse_args(p_proc) is not null then
    -- rows naming a warehouse only, of a call naming its warehouses: each
    -- row tested as it comes, one of a warehouse found granted (v_whse)
    -- by a comparison, another by a probe of its grant
    -- (The wrapper's values each under a sub-select of its own: a value
    -- planned in, an array's length and a group's share of the grants
    -- known, the plan for the rows of the procedure's guess came out
    -- cheaper than the plan for any value, which the server then made
    -- again at every call, 57 us.)
    format('select kept_row.* from %2$s kept_row where coalesce(trim(kept_row.%1$I::text), '''') = '''' '
           'or coalesce(trim(kept_row.%1$I::text) = any((select v_whse where v_rows.user_group is not null)::text[]), false) '
           'or (select true from public.user_group_access_control kept_warehouse_grant '
           'where kept_warehouse_grant.groupid = (select v_rows.user_group) '
           'and kept_warehouse_grant.access_kind = ''WAREHOUSE'' '
           'and kept_warehouse_grant.code = trim(kept_row.%1$I::text) and kept_warehouse_grant.grant_flag = ''Y'' '
           'limit 1) is not null',
           (select name from wh), (select expr from call))
  when (select name from wh) is not null or (select name from item) is not null then
    format('with kept_all as materialized (select * from %s)', (select expr from call))
    || case when (select name from wh) is not null then format(
         ', kept_warehouse_refused as ('
         'select d.code from (select distinct trim(kept_row.%1$I::text) as code from kept_all kept_row '
         'where not v_rows.every_warehouse) d '
         'where d.code <> '''' and not (v_rows.user_group is not null and coalesce(d.code = any(v_whse), false)) '
         'and (select true from public.user_group_access_control kept_grant '
         'where kept_grant.groupid = v_rows.user_group and kept_grant.access_kind = ''WAREHOUSE'' '
         'and kept_grant.code = d.code and kept_grant.grant_flag = ''Y'' limit 1) is null)', (select name from wh)) else '' end
    || case when (select name from item) is not null then format(
         ', kept_item as materialized ('
         'select d.client, d.item_no, kept_item.brand, kept_item.product_group '
         'from (select distinct %2$s as client, kept_row.%1$I::text as item_no from kept_all kept_row '
         'where not (v_rows.every_brand and v_rows.every_product_group) '
         'and coalesce(trim(kept_row.%1$I::text), '''') <> '''') d '
         'cross join lateral (select m.brand, m.product_group from public.product_master m '
         'where m.client = d.client and m.item_no = d.item_no limit 1) kept_item), '
         'kept_class_refused as materialized ('
         'select c.brand, c.product_group from (select distinct i.brand, i.product_group from kept_item i) c '
         'where not ((v_rows.every_brand or (select true from public.user_group_access_control kept_grant '
         'where kept_grant.groupid = v_rows.user_group and kept_grant.access_kind = ''BRAND'' '
         'and kept_grant.code = c.brand and kept_grant.grant_flag = ''Y'' limit 1) is not null) '
         'and (v_rows.every_product_group or (select true from public.user_group_access_control kept_grant '
         'where kept_grant.groupid = v_rows.user_group and kept_grant.access_kind = ''PRODUCT GROUP'' '
         'and kept_grant.code = c.product_group and kept_grant.grant_flag = ''Y'' limit 1) is not null))), '
         'kept_item_refused as ('
         'select i.client, i.item_no from kept_item i join kept_class_refused c '
         'on c.brand is not distinct from i.brand and c.product_group is not distinct from i.product_group)',
         (select name from item), (select expr from client)) else '' end
    || ' select kept_row.* from kept_all kept_row where true'
    || case when (select name from wh) is not null then
         format(' and not exists (select 1 from kept_warehouse_refused f where f.code = trim(kept_row.%I::text))',
                (select name from wh)) else '' end
    || case when (select name from item) is not null then
         format(' and not exists (select 1 from kept_item_refused f where f.client = %2$s '
                'and f.item_no = kept_row.%1$I::text)', (select name from item), (select expr from client)) else '' end
  end
$$;

-- (Re)makes schema calls: for every call name of schema public (a function
-- the working or the check login may execute), a function of the same name,
-- arguments (defaults kept) and result that calls it; the program's call
-- texts name these (select * from calls.name(...)). A read (stable) first
-- tests acting_required(), once, before its procedure runs (a read with
-- access checks, or whose rows are kept within the group's limits, the same
-- test of the access it reads for them, acting_access_scope): a client connection that may not act gets its
-- refusal as an insufficient_privilege error and no row. A changing
-- procedure (volatile) runs call_refusal first: a refusal answers the status
-- row (-1, the message, '', other columns null) when the result has
-- "SQLstatus", sqlmsg and sqlmsg2, and raises insufficient_privilege
-- otherwise; one that takes a currency answers a key's refusal of its save
-- (a currency the code list does not know, a master record not there) with
-- such a row too (key_refusal). Both run as
-- the owner, and the working login's EXECUTE moves
-- from the procedure to its wrapper: it executes nothing in schema public.
-- Procedures call each other in schema public (their search_path is pinned),
-- so only the screen's own call is checked. grants.sql runs it on every
-- load; answers the number of changing procedures wrapped.
-- A call the working login sends is also checked for the kinds of access a
-- user group may be limited in, by the keys its arguments name
-- (call_access_checks): a warehouse, a client's item, a brand or a product
-- group the acting user's group may not work with is refused before the
-- procedure runs, so it says nothing of the row (the user's access read once
-- for all of a call's checks, acting_access_scope, after a change's rights); a read then answers its
-- refusal row when its result has "SQLstatus", sqlmsg and sqlmsg2, else no
-- row (insufficient_privilege for a read of one value). A new procedure is
-- checked by the names of its arguments without a line of its own.
create or replace function call_wrappers_make()
returns integer
language plpgsql as $$
declare
  r        record;
  v_sig    text;
  v_args   text;
  v_cols   text;
  v_status boolean;
  v_body   text;
  v_checks text;
  v_rows_kept text;
  v_whse   text;
  v_call   text;
  v_count  integer := 0;
  -- Reads planned for each call's own arguments (see v_call below).
  planned_per_call constant text[] := '{rpt_stock_by_location}';
begin
  create schema if not exists calls;
  revoke all on schema calls from public;
  grant usage on schema calls to wms_user, wms_check;
  for r in
    select p.oid, p.proname, p.pronargs, p.proretset, p.prorettype, p.provolatile, p.prosecdef,
           p.proallargtypes, p.proargmodes, p.proargnames,
           pg_get_function_arguments(p.oid) as args, pg_get_function_result(p.oid) as result,
           pg_get_function_identity_arguments(p.oid) as ident,
           has_function_privilege('wms_user', p.oid, 'execute') as worker,
           has_function_privilege('wms_check', p.oid, 'execute') as checker,
           (select w.oid from pg_proc w where w.pronamespace = to_regnamespace('calls')
              and w.proname = p.proname and w.proargtypes = p.proargtypes) as wrapper
      from pg_proc p
     where p.pronamespace = 'public'::regnamespace and p.prokind = 'f'
       and p.prorettype <> 'trigger'::regtype
       and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e')
  loop
    continue when not (r.worker or r.checker or r.wrapper is not null);
    select coalesce(string_agg('$' || i, ', ' order by i), '') into v_args from generate_series(1, r.pronargs) i;
    v_sig := format('calls.%I(%s)', r.proname, r.ident);
    v_checks := case when r.worker then call_access_checks(r.oid) end;
    -- the call's warehouses found granted, for its checks and its kept rows
    -- (warehouse_granted; call_warehouse_args)
    select 'array[' || string_agg(format('public.warehouse_granted($%s, v_scope)', w.ord), ', ' order by w.idx) || ']'
      into v_whse from unnest(call_warehouse_args(r.oid)) with ordinality w(ord, idx) where r.worker;
    select string_agg(case a.name when 'SQLstatus' then '-1' when 'sqlmsg' then 'v_refusal'
                                  when 'sqlmsg2' then quote_literal('') || '::text'
                                  else 'null::' || format_type(a.type, null) end, ', ' order by a.ord),
           count(*) filter (where a.name in ('SQLstatus', 'sqlmsg', 'sqlmsg2')) = 3
      into v_cols, v_status
      from unnest(r.proallargtypes, r.proargmodes, r.proargnames) with ordinality a(type, mode, name, ord)
     where a.mode in ('t', 'o');
    v_rows_kept := case when r.worker and r.provolatile <> 'v' and r.proretset then call_rows_kept(r.oid) end;
    if r.provolatile <> 'v' then
      -- plpgsql, not sql: a sql function run as its owner is never inlined,
      -- and then answers one call per row, each row copied once more (1.5 ms
      -- on a 2,000-line read whose procedure takes 3.4); plpgsql copies the
      -- procedure's answer once, and keeps its plan.
      if v_checks is null and v_rows_kept is null then
        v_body := 'begin perform public.acting_required(); ';
      else
        -- the acting user's access read once, for acting_required's test,
        -- every check and the limits the rows are kept within
        v_body := 'declare v_refusal text; v_scope jsonb := public.acting_access_scope(); v_rows record; '
                  'v_whse text[]; begin '
                  'if v_scope->>''acting_refusal'' is not null then '
                  'raise exception ''%'', v_scope->>''acting_refusal'' using errcode = ''insufficient_privilege''; '
                  'end if; ' || coalesce('v_whse := ' || v_whse || '; ', '');
      end if;
      if v_checks is not null then
        v_body := v_body || format('v_refusal := %s; if v_refusal is not null then ', v_checks);
        if r.proretset and coalesce(v_status, false) then
          v_body := v_body || format('return query select %s; return; end if; ', v_cols);
        elsif r.proretset then
          v_body := v_body || 'return; end if; ';
        else
          v_body := v_body || 'raise exception ''%'', v_refusal using errcode = ''insufficient_privilege''; end if; ';
        end if;
      end if;
    else
      if v_checks is null then
        v_body := format('declare v_refusal text := public.call_refusal(%L, null); '
                         'begin if v_refusal is not null then ', r.proname);
      else
        -- the acting user read once, for the rights and the checks; the
        -- checks only after the rights passed
        v_body := format('declare v_scope jsonb := public.acting_access_scope(); '
                         'v_refusal text := public.call_refusal(%L, v_scope); v_whse text[]; '
                         'begin if v_refusal is null then %s v_refusal := %s; end if; '
                         'if v_refusal is not null then ', r.proname,
                         coalesce('v_whse := ' || v_whse || ';', ''), v_checks);
      end if;
      if r.proretset and coalesce(v_status, false) then
        v_body := v_body || format('return query select %s; return; end if; ', v_cols);
      else
        v_body := v_body || 'raise exception ''%'', v_refusal using errcode = ''insufficient_privilege''; end if; ';
      end if;
      v_count := v_count + 1;
    end if;
    -- The statement that answers a read's rows. A read whose arguments
    -- choose between every row and a few (the stock report: every client
    -- and warehouse, or one) is planned for each call's own values: kept
    -- for the session, its plan was made for any argument after a few calls,
    -- testing the arguments on every row, and the report's 52,519 records
    -- were read whole and sorted on disk where a call for every client
    -- reads them in the order of an index (server time 2-3x). Only that
    -- statement is planned again, never the ones the read runs inside it.
    v_call := case when r.proname = any(planned_per_call)
                   then format('return query execute %L%s; ', format('select * from public.%I(%s)', r.proname, v_args),
                               case when r.pronargs > 0 then ' using ' || v_args else '' end)
                   else format('return query select * from public.%I(%s); ', r.proname, v_args) end;
    -- Then the call itself, a read's and a change's alike. A change that
    -- takes a currency answers a key's refusal in words (key_refusal: an
    -- unknown currency, a master record that is not there) and writes nothing
    -- of the call. Only those: the handler is a subtransaction, which every
    -- changing call of a long transaction (a receipt's lines in one scope)
    -- would otherwise pay and pile up; another call refused by a key
    -- (a master deleted while its save waited) ends in the key's error.
    if r.provolatile = 'v' and r.proretset and coalesce(v_status, false)
       and exists (select 1 from unnest(r.proargnames) n where n ~* 'currency') then
      v_body := replace(v_body, 'begin if v_refusal',
                        'v_con text; v_table text; v_detail text; v_msg text; begin if v_refusal')
                || format('begin return query select * from public.%I(%s); '
                          'exception when foreign_key_violation then '
                          'get stacked diagnostics v_con = constraint_name, v_table = table_name, '
                          'v_detail = pg_exception_detail, v_msg = message_text; '
                          'v_refusal := public.key_refusal(v_con, v_table, v_detail, v_msg); '
                          'if v_refusal is null then raise; end if; '
                          'return query select %s; end; end', r.proname, v_args, v_cols);
    elsif r.proretset and v_rows_kept is not null then
      -- A read whose rows name their warehouse or a client's item answers
      -- only the rows within the group's limits (acting_row_scope, from the
      -- access read above).
      -- The statement runs only for a group limited in a kind it keeps
      -- rows by: an answer naming warehouses only (a pallet's enquiry) is
      -- the procedure's as it is for a group limited to brands or product
      -- groups alone, one naming items only for a group limited to
      -- warehouses alone (the statement would read the answer and test
      -- nothing).
      v_body := v_body || format('v_rows := public.acting_row_scope(v_scope); '
                                 'if %s then %s'
                                 'else return query %s; end if; end',
                                 concat_ws(' and ',
                                           case when v_rows_kept ~ 'kept_warehouse_(refused|grant)' then 'v_rows.every_warehouse' end,
                                           case when v_rows_kept ~ 'kept_item_refused'
                                                then 'v_rows.every_brand and v_rows.every_product_group' end),
                                 v_call, v_rows_kept);
    elsif r.proretset then
      v_body := v_body || v_call || 'end';
    elsif r.prorettype = 'void'::regtype then
      v_body := v_body || format('perform public.%I(%s); end', r.proname, v_args);
    else
      v_body := v_body || format('return public.%I(%s); end', r.proname, v_args);
    end if;
    -- A procedure without settings of its own (a read written as one SQL
    -- query, db/grants.sql) runs inside the wrapper's statement, under the
    -- wrapper's settings: the date style its callers' texts are read in is
    -- pinned here, and the query is not compiled (jit), as the project's
    -- large reads are not: planned with the wrapper's arguments unknown, the
    -- stock report's estimate passed the threshold at which the server
    -- compiles and optimises a query, which took longer than the read.
    execute format('create or replace function calls.%I(%s) returns %s language plpgsql %s security definer '
                   'set search_path = public, pg_temp%s as %L', r.proname, r.args, r.result,
                   case when r.provolatile <> 'v' then 'stable' else 'volatile' end,
                   case when not r.prosecdef then ' set datestyle = ''ISO, DMY'' set jit = off' else '' end, v_body);
    if r.wrapper is null then
      execute 'revoke all on function ' || v_sig || ' from public';
    end if;
    if r.worker then
      execute 'grant execute on function ' || v_sig || ' to wms_user';
      execute format('revoke execute on function public.%I(%s) from wms_user', r.proname, r.ident);
    end if;
    if r.checker then
      execute 'grant execute on function ' || v_sig || ' to wms_check';
    end if;
  end loop;
  return v_count;
end $$;

-- Why the acting user may not change open work that another user holds (a
-- despatch load, a receipt pallet's scans): only its owner or a supervisor
-- (level 40 or above) may. p_owner is another user holding it (null: none);
-- null when allowed.
create or replace function open_work_refusal(p_owner text, p_what text)
returns text
language sql stable as $$
  select case when not client_session() or p_owner is null or p_owner = acting_user() or acting_level() >= 40
              then null
              else format('Error! %s is open work of user %s.', p_what, p_owner) end
$$;

-- A changing procedure's answer row: "SQLstatus", sqlmsg, sqlmsg2.
create or replace function status_row(p_status integer, p_msg text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$
  select p_status, coalesce(p_msg, ''), coalesce(p_msg2, '')
$$;

-- The answer row of a refusal (status -1), when there is one; no row when
-- the refusal is null.
-- Usage: return query select * from refusal_row(some_refusal(...)); if found then return; end if;
create or replace function refusal_row(p_refusal text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$
  select s.* from status_row(-1, p_refusal, p_msg2) s where p_refusal is not null
$$;

-- The refusal row for a connection that may not act; no row when it may.
-- Usage: return query select * from acting_refused(); if found then return; end if;
create or replace function acting_refused()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select * from refusal_row(acting_refusal())
$$;

-- The same for a guarded function (acting_right_refusal).
create or replace function acting_right_refused(p_option text, p_min_level integer default 0)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select * from refusal_row(acting_right_refusal(p_option, p_min_level))
$$;

-- Statement trigger on every table a client could change through a procedure
-- (grants.sql installs it): a client connection that may not act writes
-- nothing, whichever procedure it calls. A user whose password must be
-- changed writes only the password and the own profile row (the password
-- change and the sign-off record themselves there); every other writer of
-- those two tables checks the user-administration right, which refuses such
-- a user too.
-- It runs as the owner: a plain statement of a client fires it too. It
-- checks each statement that a call or a client sends; a statement that a
-- trigger or a key runs inside one of those (a delete's cascade to the
-- item's units, barcodes, prices: fifteen tables for an item) belongs to a
-- statement whose gate already ran before it touched its first row, so it
-- is not checked again (pg_trigger_depth() counts this gate too: 1 for a
-- statement sent, more inside a trigger). The tables written ungated (the
-- binding's and the session's) cascade only among themselves and to the
-- passwords, which a user who must change it may write. The binding,
-- session, user and password are read in one look-up (acting_state), unless
-- a check passed in this statement less than 10 ms ago (acting_mark: the
-- call's own check of its rights, call_refusal, or this gate at an earlier
-- write of the statement); then nothing is read. A check this gate passes
-- is noted in turn for the statement's next writes.
create or replace function acting_write_gate()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  a        record;
  v_refuse text;
  v_note   text;
begin
  if pg_trigger_depth() > 1 or acting_noted(current_setting('wms.acting_checked', true)) then
    return null;
  end if;
  a := acting_state();
  v_refuse := a.refusal;
  if v_refuse is null and a.client and a.must_change
     and tg_table_name not in ('user_password', 'user_profile') then
    v_refuse := 'Error! Please change your password first.';
  end if;
  if v_refuse is not null then
    raise exception '%', v_refuse using errcode = 'insufficient_privilege';
  end if;
  if a.client and not a.must_change then
    v_note := acting_mark_set();
  end if;
  return null;
end $$;

-- Gives this backend a new secret key for its notes (acting_mark): a note
-- sealed before matches no longer. The binding sets the first
-- (session_bind_backend).
create or replace function acting_mark_new_key()
returns void
language sql volatile as $$
  select setval('acting_mark_key', ('x' || encode(gen_random_bytes(8), 'hex'))::bit(64)::bigint)
$$;

-- Statement trigger on the tables the acting-user check reads (the binding,
-- the sessions, the users, the passwords): a write there, by any connection
-- and whether it stays or is rolled back, gives the backend that writes a
-- new key, so that no note of a check made before it lets a write through
-- unchecked (acting_mark). A note made in another backend keeps serving its
-- own statement there, for at most 10 ms after its check.
create or replace function acting_mark_renew()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  perform acting_mark_new_key();
  return null;
end $$;

do $$ declare t text; begin
  foreach t in array array['session_binding', 'user_session', 'user_profile', 'user_password', 'user_group',
                              'user_group_access_control', 'user_group_access_limit'] loop
    execute format('create or replace trigger acting_mark_renew after insert or update or delete or truncate on %I '
                   'for each statement execute function acting_mark_renew()', t);
  end loop;
end $$;

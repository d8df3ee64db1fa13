-- The acting user's access is read once a statement and noted under a seal
-- (acting_access_scope, acting_scope_note, acting_scope_noted): every later
-- check of the statement takes the note. No note outlives a change of what
-- it was read from: each case below makes a first call, changes one thing
-- the access is read from (as the owner, inside the same statement, the
-- note of the first call still set), and makes the call again, which must
-- answer as the change says; then the same across two statements of one
-- transaction. A note a plain login writes is never taken.
-- The calls: an item's record (a client's item: its client, brand and
-- product group) and a pallet's enquiry (its warehouse), as SUPER1 of
-- SUPERVISORS, which holds every right.
begin;
select plan(25);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
-- A group of its own to move the user to, with the same rights, limited to
-- a brand that no item carries.
insert into user_group (groupid, group_name, access_level) values ('NOTEGRP', 'Notes test', 50);
select pg_temp.every_right('NOTEGRP', 'SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('NOTEGRP', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST');

create temp table t_key as
select (select left(s.pallet_no, -1) from stock s
         where s.warehouse = 'WH01' and s.client = 'ACME' and s.qty > 0 and s.pallet_no is not null
         order by s.pallet_no limit 1) as pallet;
select isnt((select pallet from t_key), null, 'the demo data has a pallet of ACME in WH01');

-- The answer of a call as the working login: its first column's values, or
-- 'none' for no row, or the error.
create function pg_temp.seen(p_call text) returns text language sql as $$
  select coalesce(pg_temp.as_worker(p_call), 'none')
$$;

create function pg_temp.call_of(p_what text) returns text language sql as $$
  select case p_what
           when 'item' then $q$ select item_no from calls.get_product_info('ACME', 'CEREAL-500') $q$
           when 'pallet' then format($q$ select "Warehouse" from calls.pallet_location_get('WH01', %L) $q$,
                                     (select pallet from t_key))
         end
$$;

-- In one statement: bound to SUPER1, p_before run (as the owner), a call,
-- p_change run (as the owner), the same call again; answers both answers,
-- and everything is undone.
create function pg_temp.in_one_statement_done(p_what text, p_before text, p_change text) returns text
language plpgsql as $$
declare v text;
begin
  perform pg_temp.bind_as('SUPER1');
  if p_before is not null then
    execute p_before;
  end if;
  v := pg_temp.seen(pg_temp.call_of(p_what));
  if coalesce(current_setting('wms.acting_scope', true), '') = '' then
    v := v || ' (no note)';
  end if;
  execute p_change;
  return v || ' -> ' || pg_temp.seen(pg_temp.call_of(p_what));
end $$;

create function pg_temp.in_one_statement(p_what text, p_before text, p_change text) returns text language sql as $$
  select pg_temp.undone(format('select pg_temp.in_one_statement_done(%L, %L, %L)', p_what, p_before, p_change))
$$;

create temp table t_case (what text, call text, before text, change text, answer text);
insert into t_case values
  ('a brand limit set', 'item', null,
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST') $c$,
   'CEREAL-500 -> none'),
  ('a product group limit set', 'item', null,
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'PRODUCT GROUP', 'NO-SUCH-GROUP', 'Y', 'TEST') $c$,
   'CEREAL-500 -> none'),
  ('a limit marked with no code granted', 'item', null,
   $c$ insert into user_group_access_limit (groupid, access_kind) values ('SUPERVISORS', 'BRAND')
       on conflict do nothing $c$,
   'CEREAL-500 -> none'),
  ('the item''s brand taken back', 'item',
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'BRAND', 'SUNNY', 'Y', 'TEST');
       insert into user_group_access_limit (groupid, access_kind) values ('SUPERVISORS', 'BRAND')
       on conflict do nothing $c$,
   $c$ update user_group_access_control set grant_flag = 'N'
        where groupid = 'SUPERVISORS' and access_kind = 'BRAND' and code = 'SUNNY' $c$,
   'CEREAL-500 -> none'),
  ('a brand limit lifted ("Not limited")', 'item',
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST') $c$,
   $c$ delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'BRAND';
       delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'BRAND' $c$,
   'none -> CEREAL-500'),
  ('a client limit set', 'item', null,
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'CLIENT', 'NO-SUCH-CLIENT', 'Y', 'TEST') $c$,
   'CEREAL-500 -> none'),
  ('a warehouse limit set', 'pallet', null,
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'WAREHOUSE', 'NO-SUCH-WH', 'Y', 'TEST') $c$,
   'WH01 -> none'),
  ('the warehouse taken back', 'pallet',
   $c$ insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
       values ('SUPERVISORS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');
       insert into user_group_access_limit (groupid, access_kind) values ('SUPERVISORS', 'WAREHOUSE')
       on conflict do nothing $c$,
   $c$ delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE'
        and code = 'WH01' $c$,
   'WH01 -> none'),
  ('the user moved to a limited group', 'item', null,
   $c$ update user_profile set user_group = 'NOTEGRP' where user_id = 'SUPER1' $c$,
   'CEREAL-500 -> none'),
  ('the user disabled', 'item', null,
   $c$ update user_profile set disable_flag = 'Y' where user_id = 'SUPER1' $c$,
   'CEREAL-500 -> ERROR: Error! User ID is disabled.'),
  ('a password set to be changed', 'item', null,
   $c$ insert into user_password (user_id, password_hash, must_change)
       values ('SUPER1', crypt('Set-By-Admin-1', gen_salt('bf', 4)), true)
       on conflict (user_id) do update set must_change = true $c$,
   'CEREAL-500 -> none'),
  ('signed on again as a user of a limited group', 'item', null,
   $c$ update user_profile set user_group = 'NOTEGRP' where user_id = 'CLERK1';
       select pg_temp.bind_as('CLERK1') $c$,
   'CEREAL-500 -> none'),
  ('signed on again as a user of a group not limited', 'item',
   $c$ update user_profile set user_group = 'NOTEGRP' where user_id = 'SUPER1';
       update user_profile set user_group = 'SUPERVISORS' where user_id = 'CLERK1' $c$,
   $c$ select pg_temp.bind_as('CLERK1') $c$,
   'none -> CEREAL-500');

select is(pg_temp.in_one_statement(c.call, c.before, c.change), c.answer, c.what || ', in one statement')
  from t_case c order by c.what;

-- Across two statements of the transaction: a call, a limit set, the call.
select pg_temp.bind_as('SUPER1');
select is(pg_temp.seen(pg_temp.call_of('item')), 'CEREAL-500', 'the item before the limit, in its own statement');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST');
select is(pg_temp.seen(pg_temp.call_of('item')), 'none', 'the next statement sees the limit');
delete from user_group_access_control where groupid = 'SUPERVISORS' and code = 'NO-SUCH-BRAND';
  delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'BRAND';

-- A note a plain login writes: the working login may set the setting (any
-- login may), but it cannot read the key the seal is made with, so a note it
-- makes up, or one it copies back from an earlier statement, is passed over:
-- the limit holds.
select alike(pg_temp.as_worker($q$ select currval('public.acting_mark_key')::text $q$), 'ERROR: permission denied%',
  'the working login may not read the key of the seals');
select alike(pg_temp.as_worker($q$ select setval('public.acting_mark_key', 1)::text $q$), 'ERROR: permission denied%',
  'nor set it');

insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST');
-- Made up: of this statement, every kind open, with a seal of its own.
create function pg_temp.made_up_note_call(p_seal text) returns text language plpgsql as $$
begin
  perform pg_temp.as_worker(format(
    $q$ select set_config('wms.acting_scope', %L, true) $q$,
    extract(epoch from statement_timestamp())::text || '|' || p_seal || '|'
    || jsonb_build_object('client', true, 'acting_user', 'SUPER1', 'acting_group', 'SUPERVISORS',
                          'must_change', false, 'level', 50, 'user_id', 'SUPER1', 'user_group', 'SUPERVISORS',
                          'warehouse_group', 'SUPERVISORS', 'item_group', 'SUPERVISORS', 'every_warehouse', true,
                          'every_brand', true, 'every_product_group', true, 'every_client', true)::text));
  return pg_temp.seen(pg_temp.call_of('item'));
end $$;
select is(pg_temp.made_up_note_call(repeat('0', 64)), 'none', 'a made-up note is passed over: the brand limit holds');
select is(pg_temp.made_up_note_call(''), 'none', '... also with no seal');
-- Sealed as the seal is made, but with a key of the login's own choosing.
select is(pg_temp.made_up_note_call(encode(sha256(convert_to('1/wms_user/off/scope/x', 'UTF8')), 'hex')), 'none',
  '... also with a seal of a key the login chose');

-- Copied back: a note made while the group was not limited, kept, then set
-- again by the working login after the limit, in the same statement.
create function pg_temp.copied_back_note_call() returns text language plpgsql as $$
declare v text; v_note text;
begin
  delete from user_group_access_control where groupid = 'SUPERVISORS' and code = 'NO-SUCH-BRAND';
  delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'BRAND';
  v := pg_temp.seen(pg_temp.call_of('item'));
  v_note := current_setting('wms.acting_scope', true);
  insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
  values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST');
  perform pg_temp.as_worker(format($q$ select set_config('wms.acting_scope', %L, true) $q$, v_note));
  return v || ' -> ' || pg_temp.seen(pg_temp.call_of('item'));
end $$;
select is(pg_temp.copied_back_note_call(), 'CEREAL-500 -> none',
  'a note copied back after the limit was set is passed over');

-- Of an earlier statement: copied into this one, passed over.
select pg_temp.bind_as('SUPER1');
delete from user_group_access_control where groupid = 'SUPERVISORS' and code = 'NO-SUCH-BRAND';
  delete from user_group_access_limit where groupid = 'SUPERVISORS' and access_kind = 'BRAND';
create temp table t_note as select pg_temp.seen(pg_temp.call_of('item')) as answer,
                                   current_setting('wms.acting_scope', true) as note;
select is((select answer from t_note), 'CEREAL-500', 'the item before the limit');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'BRAND', 'NO-SUCH-BRAND', 'Y', 'TEST');
select is(pg_temp.as_worker(format($q$ select set_config('wms.acting_scope', %L, true) $q$, (select note from t_note)))
          || ' -> ' || pg_temp.seen(pg_temp.call_of('item')),
          (select note from t_note) || ' -> none', 'a note of an earlier statement is passed over');

-- A backend that never bound has no key: a made-up note there is passed
-- over too (no error of the key), and the call refused as unbound.
select pg_temp.bind_in_state('SUPER1', 'no token drawn');
select is(pg_temp.made_up_note_call(repeat('0', 64)), 'ERROR: Error! You are not signed on.',
  'a made-up note on a connection that never bound: refused as unbound');
select * from finish();

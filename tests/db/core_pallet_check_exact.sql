-- The access check before a call that names a pallet tests the pallet the
-- call acts on, and that pallet alone. A pallet ID sent names one pallet; the
-- same ID with the check suffix appended names another (P10 typed is P100,
-- which is also what P100 sent names exactly). A procedure acts on one of
-- them (the ID as sent, or as a screen shows it with the suffix appended:
-- pallet_stored), never on both; a check of both refused a call on a pallet
-- the user may work on because the other pallet stood in a warehouse the
-- group may not work in.
--
-- Every function of schema calls the working login may execute that takes a
-- pallet comes from the catalogue and is called (tests/db/support/
-- call_values.sql: arguments reaching ACME's demo rows) with the pallet
-- LFQ10, in two worlds: LFQ10 in a warehouse the group may not work in and
-- LFQ100 in one it may, and the other way round. Whichever pallet the call
-- acts on, it is refused for that warehouse in at most one of the two
-- worlds. The helpers that read a pallet typed on a screen (key_rows,
-- key_rows_refusal, key_refusal_get) are tried on both pallets directly.
begin;
select plan(6);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.call_values_make();

-- LFW2: the one warehouse SUPERVISORS may not work in (granted every other).
insert into warehouse (warehouse, description) values ('LFW2', 'Refused warehouse');
delete from user_group_access_control where groupid = 'SUPERVISORS' and access_kind = 'WAREHOUSE';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select 'SUPERVISORS', 'WAREHOUSE', w.warehouse, 'Y', 'TEST' from warehouse w where w.warehouse <> 'LFW2';
insert into pallet (pallet_no, warehouse, client) values ('LFQ10', 'WH01', 'ACME'), ('LFQ100', 'WH01', 'ACME');
select pg_temp.bind_as('SUPER1');

-- The pallet of exactly the ID given: as sent, its record alone (the
-- group's access as a call's wrapper reads it for SUPER1).
update pallet set warehouse = 'LFW2' where pallet_no = 'LFQ100';
create temp table t_scope as
select jsonb_build_object('client', true, 'refusal', null, 'user_group', 'SUPERVISORS',
                          'warehouse_group', 'SUPERVISORS', 'item_group', 'SUPERVISORS', 'every_warehouse', false,
                          'every_brand', true, 'every_product_group', true, 'every_client', true) as scope;
select is(array[(key_rows_refusal('PALLET', 'LFQ10', null, (select scope from t_scope))).refusal,
                (key_rows_refusal('PALLET', 'lfq100', null, (select scope from t_scope))).refusal,
                (select string_agg(k.warehouse, ',') from key_rows('PALLET', 'LFQ10') k)],
          array[null, 'Error! User is not authorised for warehouse LFW2.', 'WH01'],
          'a pallet key names the pallet of exactly that ID: the pallet with a suffix more is not tested with it');

-- A pallet typed on a screen is the ID as shown: the screen reads it with
-- its suffix appended, and that pallet is said refused.
select is(array[pg_temp.as_worker($$select refusal from key_refusal_get('Pallet', 'LFQ10')$$),
                pg_temp.as_worker($$select refusal from key_refusal_get('Pallet', 'LFQ1')$$)],
          array['Error! User is not authorised for warehouse LFW2.', null],
          'a pallet typed is refused for the pallet the screen reads, not for the one of the ID typed');

-- Calls one procedure as the working login bound to SUPER1 and undoes what
-- it wrote; answers its rows and its error as one text.
create function pg_temp.answer_of(p_call text)
returns text language plpgsql as $$
declare v_out text; v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_out;
    exception when others then
      v_out := 'ERROR: ' || sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    raise exception using errcode = 'P0099', message = coalesce(v_out, '');
  exception when sqlstate 'P0099' then
    return sqlerrm;
  end;
end $$;

-- The procedures: every function of schema calls the working login may
-- execute with an argument naming a pallet.
create temp table t_call as
select p.oid, p.proname::text as name, a.n as arg
  from pg_proc p cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute')
   and a.n ~* '^p_(pallet|pallet_no|source_pallet|dest_pallet)$';

select cmp_ok((select count(distinct name) from t_call), '>', 40::bigint,
              'the procedures taking a pallet are found in the catalogue');

-- World 1: LFQ10 in the refused warehouse; world 2: LFQ100 there.
update pallet set warehouse = case pallet_no when 'LFQ10' then 'LFW2' else 'WH01' end where pallet_no like 'LFQ1%';
create temp table t_world1 as
select c.name, c.arg, pg_temp.answer_of(pg_temp.call_of(c.oid, c.arg, 'LFQ10')) as answer from t_call c;
update pallet set warehouse = case pallet_no when 'LFQ100' then 'LFW2' else 'WH01' end where pallet_no like 'LFQ1%';
create temp table t_world2 as
select c.name, c.arg, pg_temp.answer_of(pg_temp.call_of(c.oid, c.arg, 'LFQ10')) as answer from t_call c;

select is((select array_agg(w1.name || '.' || w1.arg order by w1.name, w1.arg)
             from t_world1 w1 join t_world2 w2 on w2.name = w1.name and w2.arg = w1.arg
            where w1.answer like '%warehouse LFW2%' and w2.answer like '%warehouse LFW2%'),
          null, 'no call naming a pallet is refused for the warehouse of a pallet it does not act on');
-- The cases say something: calls of both kinds are refused for the pallet
-- they act on.
select ok((select count(*) from t_world1 where answer like '%warehouse LFW2%') >= 10
          and (select count(*) from t_world2 where answer like '%warehouse LFW2%') >= 5,
          'calls acting on the pallet as sent and on the pallet as shown are each refused for their own pallet');
-- A call acting on the pallet as a screen shows it (the suffix appended)
-- is refused for that pallet; one acting on the ID as sent for that one.
select is(array[(select answer like '%warehouse LFW2%' from t_world2 where name = 'pallet_location_change_update' and arg = 'p_pallet'),
                (select answer like '%warehouse LFW2%' from t_world1 where name = 'upd_despatch_delivery' and arg = 'p_pallet'),
                (select answer like '%warehouse LFW2%' from t_world1 where name = 'pallet_location_change_update' and arg = 'p_pallet'),
                (select answer like '%warehouse LFW2%' from t_world2 where name = 'upd_despatch_delivery' and arg = 'p_pallet')],
          array[true, true, false, false],
          'each call is refused for the pallet it acts on, as shown or as sent');

select * from finish();
rollback;

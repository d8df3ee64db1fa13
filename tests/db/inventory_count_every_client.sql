-- A count of every client's stock ("All Clients", a cycle count by locations
-- started at level 50 by a user who may work on every client) is read,
-- closed, posted, cancelled and reversed by such a user, the client sent as
-- the screen shows it or typed; a user limited to some clients gets a refusal
-- that says why and changes nothing.
begin;
select plan(8);
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.every_right('SUPERVISORS', 'SUPER1');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'CORAL', 'Y', 'TEST');

select pg_temp.approve('Initialise Stock Count.');
create temp table t_count as
select count_ref, "SQLstatus" as status, sqlmsg from cycle_count_location_initiate('All Clients', 'WH01', 'ADMIN', 'N');
select is((select status || ' ' || (select count(distinct l.client) > 1 from stock_count_line l
                                      where l.stocktake_ref = t.count_ref)::text from t_count t),
  '0 true', 'a count of every client''s stock started, with lines of several clients');

-- Runs a closing call as a user with an approval, undone afterwards;
-- answers its status and message and the count's status after it.
create function pg_temp.closing(p_user text, p_call text, p_client text) returns text language plpgsql as $$
declare
  v_ref text := (select count_ref from t_count);
  v text;
begin
  begin
    perform set_config('wms.user_id', p_user, true);
    perform pg_temp.approve(a.action_pattern) from approved_action a where a.proc_name = p_call;
    execute format(case p_call
                     when 'stocktake_blind_count_update' then 'select "SQLstatus" || '' '' || sqlmsg from %I(%L, %L, %L, ''Y'')'
                     else 'select "SQLstatus" || '' '' || sqlmsg from %I(%L, %L, %L)' end,
                   p_call, case when p_call = 'stocktake_blind_count_update' then p_user else p_client end,
                   case when p_call = 'stocktake_blind_count_update' then p_client else v_ref end,
                   case when p_call = 'stocktake_blind_count_update' then v_ref else p_user end)
      into v;
    v := v || ' / ' || (select m.status || ' ' || m.blind_flag from stocktake_master m where m.stocktake_ref = v_ref);
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  perform set_config('wms.user_id', 'ADMIN', true);
  return replace(v, v_ref, 'REF');
end $$;

create temp table t_case (call text, client text, admin text);
insert into t_case values
  ('update_stock_variance',        'All Clients', '0 Stock count REF closed and posted. / POSTED N'),
  ('stock_count_close_no_post',    'ALL CLIENTS', '0 Stock count REF closed without posting. / CLOSED N'),
  ('cancel_stocktake',             'all clients', '0 Stock count REF cancelled. / CANCELLED N'),
  ('stocktake_blind_count_update', 'All Clients', null);

select is_empty($$ select call from t_case
                    where pg_temp.closing('SUPER1', call, client) is distinct from
                          '-1 Error! Only a user who may work on every client may work on a count of every client''s stock. / WAITING N' $$,
  'a limited user is refused each closing step with the reason, and the count stays open');
select is_empty($$ select call || ': ' || pg_temp.closing('ADMIN', call, client) from t_case
                    where admin is not null and pg_temp.closing('ADMIN', call, client) is distinct from admin $$,
  'a user who may work on every client closes, posts or cancels it, the client as shown or typed');
select is(pg_temp.closing('ADMIN', 'stocktake_blind_count_update', 'ALL CLIENTS'), '0  / WAITING Y',
  'and keeps its blind flag');

-- Reads of the count by the client as sent.
select results_eq($$ select "Status" from stocktake_master_get('ALL CLIENTS', (select count_ref from t_count)) $$,
  $$ values ('WAITING') $$, 'the count''s header is read for "All Clients" typed');
select results_eq($$ select cycle_count_ref from cycle_count_active_get('LOCATION', 'All Clients', 'WH01') $$,
  $$ select count_ref from t_count $$, 'the open count of every client is found');
select set_config('wms.user_id', 'SUPER1', true);
select is_empty($$ select * from cycle_count_detail_get('All Clients', (select count_ref from t_count)) $$,
  'a limited user reads none of it');
select set_config('wms.user_id', 'ADMIN', true);

-- Posted with a variance by the same rule.
select pg_temp.approve('Post / Close Stock Count.');
update stock_count_line set count_qty = system_qty + 1
 where rec_num = (select min(rec_num) from stock_count_line where stocktake_ref = (select count_ref from t_count));
select results_eq($$ select "SQLstatus" from update_stock_variance('All Clients', (select count_ref from t_count), 'ADMIN') $$,
  $$ values (0) $$, 'posted with a variance');
select * from finish();
rollback;

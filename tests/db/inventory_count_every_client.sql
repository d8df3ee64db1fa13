-- A count of every client's stock ("All Clients", a cycle count by locations
-- started at level 50 by a user who may work on every client) is read,
-- counted, closed, posted, cancelled and reversed by such a user, the client
-- sent as the screen shows it or typed; a user limited to some clients gets a
-- refusal that says why and changes nothing. A line found on it belongs to
-- the client of its item.
begin;
select plan(11);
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

-- Counting: a line by its number, or a found line, as a user, undone;
-- answers status and message, and the client and counted quantity of the
-- line counted.
create function pg_temp.counting(p_user text, p_client text, p_rec_num bigint, p_pallet text, p_item text,
                                 p_lot text, p_qty numeric) returns text language plpgsql as $$
declare
  v_ref text := (select count_ref from t_count);
  v_line stock_count_line;
  v text;
  r record;
begin
  if p_rec_num is not null then
    select * into v_line from stock_count_line l where l.rec_num = p_rec_num;
  else
    select * into v_line from stock_count_line l
     where l.stocktake_ref = v_ref and l.pallet_no = pallet_stored(p_pallet) order by l.rec_num limit 1;
    if not found then
      select * into v_line from stock_count_line l where l.rec_num = (select t.rec_num from t_line t);
    end if;
  end if;
  begin
    perform set_config('wms.user_id', p_user, true);
    select * into r from update_stock_count(v_ref, p_rec_num, 'LOCATION', v_line.warehouse, coalesce(v_line.location, 'NONE'),
                                            null, p_pallet, p_client, p_item, null, null, p_qty, null,
                                            case when p_rec_num is null then v_line.grade end, p_lot,
                                            null, null, null, null, null, null, null, p_user, null);
    v := r."SQLstatus" || ' ' || r.sqlmsg || coalesce(' (' || nullif(r.sqlmsg2, '') || ')', '') || ' / '
         || coalesce((select l.client || ' ' || l.count_qty from stock_count_line l where l.rec_num = r."Rec_Num"),
                     (select 'unchanged ' || coalesce(l.count_qty::text, '-') from stock_count_line l
                       where l.rec_num = p_rec_num), 'none');
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  perform set_config('wms.user_id', 'ADMIN', true);
  return regexp_replace(v, 'Line \d+', 'Line N');
end $$;

-- A line of the count, its pallet as shown, and an item of its client kept
-- on no pallet of the count; the same item kept by a second client too.
create temp table t_line as
select l.rec_num, pallet_shown(l.pallet_no) as pallet, l.item_no, l.client,
       (select p.item_no from product_master p where p.client = l.client and p.item_no <> l.item_no
           and not exists (select 1 from stock_count_line o where o.stocktake_ref = l.stocktake_ref and o.item_no = p.item_no)
           and not exists (select 1 from stock s where s.item_no = p.item_no and s.pallet_no = l.pallet_no)
         order by p.item_no limit 1) as other_item
  from stock_count_line l where l.stocktake_ref = (select count_ref from t_count) and l.grade is not null
 order by l.rec_num limit 1;
insert into product_master (client, item_no, description)
select c.client, l.item_no, 'Same code, another client' from t_line l, client_master c
 where c.client = (select min(x.client) from client_master x where x.client <> l.client and trim(x.client) <> '');

create temp table t_counting (who text, client text, by_number boolean, item text, want text);
insert into t_counting
select 'SUPER1', 'All Clients', true, l.item_no,
       '-1 Error! Only a user who may work on every client may work on a count of every client''s stock. / unchanged -'
  from t_line l
union all
select 'SUPER1', 'All Clients', false, l.other_item,
       '-1 Error! Only a user who may work on every client may work on a count of every client''s stock. / none'
  from t_line l
union all
select 'ADMIN', 'ALL CLIENTS', true, l.item_no, '0 Count updated. / ' || l.client || ' 7' from t_line l
union all
select 'ADMIN', 'All Clients', false, l.item_no, '0 Count line added. (Line N) / ' || l.client || ' 7' from t_line l
union all
select 'ADMIN', 'all clients', false, l.other_item, '0 Count line added. (Line N) / ' || l.client || ' 7' from t_line l;

select is_empty($$ select who, client, by_number, item, have from (
                      select c.*, pg_temp.counting(c.who, c.client, case when c.by_number then l.rec_num end, l.pallet,
                                                   c.item, case when not c.by_number then 'FOUND' end, 7) as have
                        from t_counting c, t_line l) x
                    where have is distinct from want $$,
  'a limited user counts nothing of it; a user who may work on every client counts its lines, '
  'a found line taking the client of its item');

-- An item found on a new pallet and kept by two clients: whose stock it is
-- cannot be told, and nothing is written.
select is((select pg_temp.counting('ADMIN', 'All Clients', null, 'NEWPALLET1', l.item_no, null, 3) from t_line l),
  (select '-1 Error! Item ' || l.item_no || ' is kept by several clients; the pallet does not tell whose stock was '
          || 'counted. (' || (select string_agg(p.client, ', ' order by p.client) from product_master p
                               where p.item_no = l.item_no) || ') / none' from t_line l),
  'a found item of several clients on a new pallet is refused with the clients named');

-- A limited user learns nothing of the count by cancelling a cycle count.
select set_config('wms.user_id', 'SUPER1', true);
select is((select sqlmsg from cycle_count_cancel('LOCATION', 'All Clients', 'NO-SUCH-COUNT', 'SUPER1')),
  'Error! Only a user who may work on every client may work on a count of every client''s stock.',
  'a limited user cancelling a cycle count of every client is refused before the count is looked up');
select set_config('wms.user_id', 'ADMIN', true);

-- Posted with a variance by the same rule.
select pg_temp.approve('Post / Close Stock Count.');
update stock_count_line set count_qty = system_qty + 1
 where rec_num = (select min(rec_num) from stock_count_line where stocktake_ref = (select count_ref from t_count));
select results_eq($$ select "SQLstatus" from update_stock_variance('All Clients', (select count_ref from t_count), 'ADMIN') $$,
  $$ values (0) $$, 'posted with a variance');
select * from finish();
rollback;

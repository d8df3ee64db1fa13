begin;
select plan(18);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select col_1, col_2 from frmpopuphelp_grid_get('CUSTOMER', 'ACME', 'G%', 'CODE') $$,
  $$ values ('GROCERLY'::text, 'Grocerly Online'::text) $$, 'the general query serves a registered type');
select results_eq($$ select col_1 from frmpopuphelp_grid_get('customer', 'ACME', 'home', 'NAME') $$,
  $$ values ('HOMEPLUS'::text) $$, 'types match in any case; the name search');
select is_empty($$ select * from frmpopuphelp_grid_get('NO_SUCH_TYPE', 'x') $$, 'an unregistered type answers no row');

-- Every registered type has column titles: its own layout, or "POPUPHELP" and the type.
select is_empty($$
  select q.lookup_type from popup_help_query q
   where not exists (select 1 from grid_title g where g.grid_key in (q.lookup_type, 'POPUPHELP' || q.lookup_type)) $$,
  'every registered lookup type has a grid layout to title its columns');

insert into popup_help_query (lookup_type, proc_name) values ('BROKEN', 'no_such_procedure');
select is_empty($$ select * from frmpopuphelp_grid_get('BROKEN') $$, 'a registered procedure that does not exist answers nothing');
select throws_ok($$ insert into popup_help_query (lookup_type, proc_name) values ('BAD', 'x; drop table stock') $$,
  '23514', null, 'the registry takes identifiers only');

select results_eq($$ select count(*)::int from frmpopuphelp_grid_get('TIME_INTERVAL') $$, $$ values (48) $$,
  'a type without options');
-- the general query answers at most 500 rows
insert into location (warehouse, location, zone, storage)
select 'WH01', 'Z' || lpad(g::text, 4, '0'), 'A', 'RACK' from generate_series(1, 600) g;
select results_eq($$ select count(*)::int from get_matching_location('WH01', 'Z') $$, $$ values (500) $$,
  'the location lookup stops at 500 rows');
select results_eq($$ select client, client_name from client_help_get('CODE', 'ANYGROUP', 'a%', null) $$,
  $$ values ('ACME'::text, 'Acme Consumer Goods'::text) $$, 'client lookup by code pattern');
-- (the session's user groups, when they are loaded, must know the group)
do $$ begin
  if to_regclass('user_group') is not null then
    execute 'insert into user_group (groupid, group_name) values (''BETAONLY'', ''Beta only'') on conflict do nothing';
  end if;
end $$;
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('BETAONLY', 'CLIENT', 'BETA', 'Y');
select results_eq($$ select client from client_help_get('CODE', 'BETAONLY', '%', null) $$, $$ values ('BETA'::text) $$,
  'a group with client rows sees only its clients');
select results_eq($$ select client from get_group_clients('BETAONLY') $$, $$ values ('BETA'::text) $$,
  'and so does the client combo');

-- The lookup by code answers the clients of the user's access (the group's
-- grants, by the client's trimmed code), active, in key order: the same rows
-- as the group's client list, with the pattern or without, also once a key
-- with spaces around it is kept.
insert into client_master (client, client_name, company)
values ('ZZGRANT', 'Granted', null), ('ZZNOT', 'Not granted', null), ('ZZOFF', 'Inactive', null);
update client_master set status = 'INACTIVE' where client = 'ZZOFF';
insert into user_group_access_control (groupid, access_kind, code, grant_flag)
select u.user_group, 'CLIENT', c.code, 'Y' from user_profile u, (values ('ACME'), ('ZZGRANT'), ('ZZOFF')) c(code)
 where u.user_id = 'ADMIN' on conflict do nothing;
create temp table lookup_case(pattern text);
insert into lookup_case values (null), (''), ('ZZ'), ('%G%'), (' ZZ%'), ('NONE');
create function pg_temp.lookup_differs() returns setof text language sql as $$
  select coalesce(l.pattern, 'null') || ': ' || coalesce((select string_agg(h.client, ',') from client_help_get('CODE',
           (select u.user_group from user_profile u where u.user_id = 'ADMIN'), l.pattern) h), '')
    from lookup_case l
   where (select array_agg(h.client) from client_help_get('CODE',
            (select u.user_group from user_profile u where u.user_id = 'ADMIN'), l.pattern) h)
         is distinct from
         (select array_agg(c.client order by c.client) from group_client_list(
            (select u.user_group from user_profile u where u.user_id = 'ADMIN')) c
           where c.client ilike pickers_pattern(l.pattern))
$$;
select is_empty($$ select * from pg_temp.lookup_differs() $$, 'the lookup by code: the group''s clients, as its list has them');
select results_eq($$ select client from client_help_get('CODE', (select user_group from user_profile where user_id = 'ADMIN'), 'ZZ') $$,
  $$ values ('ZZGRANT'::text) $$, 'neither a client not granted nor an inactive one');
insert into client_master (client, client_name, company) values (' ZZSPACE ', 'Spaced key', null);
insert into user_group_access_control (groupid, access_kind, code, grant_flag)
select u.user_group, 'CLIENT', 'ZZSPACE', 'Y' from user_profile u where u.user_id = 'ADMIN';
select is_empty($$ select * from pg_temp.lookup_differs() $$, 'the same with a key kept with spaces around it');
select results_eq($$ select client from client_help_get('CODE', (select user_group from user_profile where user_id = 'ADMIN'), null) limit 1 $$,
  $$ values (' ZZSPACE '::text) $$, 'the key with spaces around it, granted by its trimmed code, first in key order');

-- The pallet lookup takes the options the screens send: client, warehouse,
-- the pallet box's text and location. With no warehouse, and in the pallet
-- lists by pattern, a group limited to warehouses finds only their pallets.
select results_eq($$ select col_1, col_2, col_3 from frmpopuphelp_grid_get('PALLET_NUM', 'ACME', 'WH01', 'A000000001', 'A01-01-1') $$,
  $$ values ('A000000001'::text, 'A01-01-1'::text, 'ACME'::text) $$, 'the pallet lookup: the pallet in the warehouse');
insert into user_group_access_control (groupid, access_kind, code, grant_flag)
select u.user_group, 'WAREHOUSE', 'WH02', 'Y' from user_profile u where u.user_id = 'ADMIN';
select results_eq($$ select col_1 from frmpopuphelp_grid_get('PALLET_NUM', 'ACME', '', null) $$,
  $$ select pallet_shown(p.pallet_no) from pallet p
      where p.warehouse = 'WH02' and exists (select 1 from stock s where s.pallet_no = p.pallet_no and s.qty > 0)
      order by p.pallet_no $$,
  'limited to WH02, no warehouse given: the pallets of WH02');
select is_empty($$ select h.pallet from get_history_pallet(null, null) h
                    where not exists (select 1 from pallet p where p.warehouse = 'WH02' and pallet_shown(p.pallet_no) = h.pallet) $$,
  'and no pallet of another warehouse among those that held stock');

select * from finish();
rollback;

begin;
select plan(5);

-- The data repair log report: a user of the system utilities reads what a
-- load's repair of stored data logged; anyone else, and a connection never
-- signed on, reads nothing of it.
insert into user_group (groupid, group_name, access_level) values
  ('ZZUTIL', 'Utilities', 0), ('ZZNOUTIL', 'No utilities', 49);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) values
  ('ZZUTIL1', 'Utilities', 'ZZUTIL', 0, 'FULL', 'ADMIN'),
  ('ZZNOUTIL1', 'No utilities', 'ZZNOUTIL', 49, 'FULL', 'ADMIN');
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
values ('ZZUTIL', 'WMS', 'mnuUtilityMiscell', 'Y');

insert into data_repair_log (subject, row_key, old_value, new_value, note, logged_at)
values ('stock.client', 'pallet ZZP1', 'GONE', null, 'names no client; left to validate', timestamptz '2026-01-02 03:04:05+00');

select pg_temp.bind_as('ZZUTIL1');
select is(pg_temp.as_worker($$ select concat_ws(' / ', subject, row_key, old_value, coalesce(new_value, '-'), note)
                                  from rpt_data_repair_log() where row_key = 'pallet ZZP1' $$),
  'stock.client / pallet ZZP1 / GONE / - / names no client; left to validate',
  'a logged row is listed to a user of the system utilities');
select is(pg_temp.as_worker($$ select count(*) from rpt_data_repair_log() where subject = 'stock.client' $$), '1',
  '... once');

select pg_temp.bind_as('ZZNOUTIL1');
select is(pg_temp.as_worker($$ select count(*) from rpt_data_repair_log() $$),
  'ERROR: Error! You are not authorised for this function.',
  'a user without the right is refused and reads no row');

select pg_temp.bind_as('GUEST1');
select matches(pg_temp.as_worker($$ select count(*) from rpt_data_repair_log() $$), '^ERROR: ',
  'so is a guest');

select pg_temp.bind_as(null);
select matches(pg_temp.as_worker($$ select count(*) from rpt_data_repair_log() $$), '^ERROR: ',
  'and a connection that never signed on');

select * from finish();
rollback;

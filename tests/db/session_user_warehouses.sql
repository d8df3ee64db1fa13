begin;
select plan(6);

-- The warehouses a user may see (get_user_warehouse): every active warehouse
-- while the group's zone rights name none, whatever the user's own warehouse;
-- with zone rights, their warehouses and the user's own. The user's own
-- warehouse is where the screens start, never the only one offered. A group
-- limited to warehouses is offered none outside its grants, its own default
-- neither.
select pg_temp.bind_as('CLERK1');
create temp table cases (label text, group_whse text, user_whse text, zoned text[], granted text[], expected text)
  on commit drop;
insert into cases values
  ('no default, no zone rights: every warehouse', null, null, '{}', '{}', 'DC01,WH01,WH02'),
  ('a group default alone narrows nothing', 'DC01', null, '{}', '{}', 'DC01,WH01,WH02'),
  ('a user default alone narrows nothing', 'DC01', 'WH02', '{}', '{}', 'DC01,WH01,WH02'),
  ('zone rights and the group default', 'WH01', null, '{WH02}', '{}', 'WH01,WH02'),
  ('zone rights and the user''s own default', 'DC01', 'WH01', '{WH02}', '{}', 'WH01,WH02'),
  ('warehouse grants, the user''s own default outside them', 'DC01', 'WH01', '{}', '{WH02}', 'WH02');

create function pg_temp.offered(p_group_whse text, p_user_whse text, p_zoned text[], p_granted text[]) returns text
language plpgsql as $$
begin
  update user_group set warehouse = p_group_whse where groupid = 'CLERKS';
  update user_profile set warehouse = p_user_whse where user_id = 'CLERK1';
  delete from user_group_access where groupid = 'CLERKS';
  insert into user_group_access (groupid, warehouse, zone, access_type)
  select 'CLERKS', w, 'A', 'S' from unnest(p_zoned) w;
  delete from user_group_access_control where groupid = 'CLERKS' and access_kind = 'WAREHOUSE';
  delete from user_group_access_limit where groupid = 'CLERKS' and access_kind = 'WAREHOUSE';
  insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
  select 'CLERKS', 'WAREHOUSE', w, 'Y', 'TEST' from unnest(p_granted) w;
  return pg_temp.as_worker($q$select string_agg("Warehouse", ',' order by "Warehouse") from get_user_warehouse('CLERK1')$q$);
end $$;

select is(pg_temp.offered(c.group_whse, c.user_whse, c.zoned, c.granted), c.expected, c.label) from cases c order by c.label;

select * from finish();
rollback;

-- Storage zones and customers follow the rule of the other kinds of access
-- (migration 3000): a group limited to zones, or to customers, stays limited
-- when its last ticked zone or customer is taken back or purged, and then
-- works in no zone, or for no customer. A group is unrestricted in zones or
-- customers only while it was never limited. The marks are the kinds
-- "STORAGE ZONE" and "CUSTOMER" of user_group_access_limit, written when a
-- zone or a customer is first granted (the triggers below, whoever writes the
-- grant) and removed only with the group.
create or replace function user_group_zone_limit_mark() returns trigger
language plpgsql as $$
begin
  -- The zone rows carry no key to the group: a row of a group that does not
  -- exist marks nothing.
  insert into user_group_access_limit (groupid, access_kind)
  select g.groupid, 'STORAGE ZONE' from user_group g where g.groupid = new.groupid
  on conflict do nothing;
  return null;
end $$;

drop trigger if exists user_group_zone_limit_mark on user_group_access;
create trigger user_group_zone_limit_mark
  after insert or update of access_type on user_group_access
  for each row when (new.access_type = 'S')
  execute function user_group_zone_limit_mark();

create or replace function user_group_customer_limit_mark() returns trigger
language plpgsql as $$
begin
  insert into user_group_access_limit (groupid, access_kind) values (new.groupid, 'CUSTOMER')
  on conflict do nothing;
  return null;
end $$;

drop trigger if exists user_group_customer_limit_mark on user_group_customer;
create trigger user_group_customer_limit_mark
  after insert or update of grant_flag on user_group_customer
  for each row when (new.grant_flag = 'Y')
  execute function user_group_customer_limit_mark();

-- Groups stored today, on upgrade:
-- * zones: the group Save writes a row only for a granted zone, so a group
--   holding a zone row (access type "S") was limited and stays limited to
--   those zones (its meaning kept). A group without zone rows stays
--   unrestricted: among them are groups whose every zone was unticked before
--   this version, which cannot be told from groups never limited.
-- * customers: a row is written when a customer is ticked and kept, flagged
--   "N", when it is unticked. A group with a granted customer keeps its
--   meaning (limited to those). A group whose customer rows are all
--   unticked (or carry a flag other than "Y") worked until now for every
--   customer; it was limited once and from now on works for none until a
--   customer is ticked again. A group without customer rows stays
--   unrestricted.
-- The upgrade reports the groups whose meaning changes (customer rows, none
-- granted) as warnings.
do $$
declare
  r record;
begin
  insert into user_group_access_limit (groupid, access_kind)
  select distinct a.groupid, 'STORAGE ZONE'
    from user_group_access a join user_group g on g.groupid = a.groupid
   where a.access_type = 'S'
  on conflict do nothing;
  for r in select c.groupid, count(*) as taken_back
             from user_group_customer c join user_group g on g.groupid = c.groupid
            where not exists (select 1 from user_group_access_limit l
                               where l.groupid = c.groupid and l.access_kind = 'CUSTOMER')
            group by c.groupid
           having count(*) filter (where c.grant_flag = 'Y') = 0
            order by c.groupid loop
    raise warning 'User group %: every customer unticked (% rows); the group now works for no customer until one is ticked.',
      r.groupid, r.taken_back;
  end loop;
  insert into user_group_access_limit (groupid, access_kind)
  select distinct c.groupid, 'CUSTOMER'
    from user_group_customer c join user_group g on g.groupid = c.groupid
  on conflict do nothing;
end $$;

-- A group limited in a kind of access (the clients, warehouses, brands,
-- product groups or departments its members work with) stays limited: with
-- every code of the kind taken back, or its last granted client purged, it
-- works on none. A group is unrestricted in a kind only while it was never
-- limited in it. The mark is written when a code of the kind is first
-- granted (the trigger below, whoever writes the grant) and never removed
-- but with the group.
create table if not exists user_group_access_limit (
  groupid      text not null references user_group (groupid) on update cascade on delete cascade,
  access_kind  text not null,
  limited_at   timestamptz not null default now(),
  primary key (groupid, access_kind)
);

create or replace function user_group_access_limit_mark() returns trigger
language plpgsql as $$
begin
  insert into user_group_access_limit (groupid, access_kind) values (new.groupid, new.access_kind)
  on conflict do nothing;
  return null;
end $$;

drop trigger if exists user_group_access_limit_mark on user_group_access_control;
create trigger user_group_access_limit_mark
  after insert or update of grant_flag on user_group_access_control
  for each row when (new.grant_flag = 'Y')
  execute function user_group_access_limit_mark();

-- Groups stored today. A group holding a row of a kind was limited in it: a
-- row is written when a code is granted, and a row not granted ("N") is a
-- grant taken back. Such a group works from now on only with the codes
-- granted, and with none while none is (until now one whose every grant was
-- taken back worked with every code). A group without any row of a kind
-- stays unrestricted in it: among them are groups whose only granted client
-- was purged (the purge deleted the row), which cannot be told from groups
-- never limited.
-- (A function, so that the upgrade is tried on stored rows of every state;
-- answers the number of kinds marked.)
create or replace function user_group_access_limit_upgrade() returns bigint
language plpgsql as $$
declare
  v_marked bigint;
begin
  insert into user_group_access_limit (groupid, access_kind)
  select distinct a.groupid, a.access_kind
    from user_group_access_control a join user_group g on g.groupid = a.groupid
  on conflict do nothing;
  get diagnostics v_marked = row_count;
  return v_marked;
end $$;

do $$ begin perform user_group_access_limit_upgrade(); end $$;

-- Customers are granted per client (the group screen ticks a client's
-- customers), so a group is limited to customers per client: with customers
-- of ACME ticked it picks for ACME only those, and for every customer of a
-- client none of whose customers was ever ticked. The mark that a group is
-- limited for a client's customers is written when a customer of that client
-- is first granted (the trigger below, whoever writes the grant) and stays
-- when the grant is taken back or the customer purged, until the group's
-- administrator lifts it (user_group_access_limit_lift) or the group goes.
create table if not exists user_group_customer_limit (
  groupid      text not null references user_group (groupid) on update cascade on delete cascade,
  client_code  text not null,
  limited_at   timestamptz not null default now(),
  primary key (groupid, client_code)
);
-- A client's delete meets the marks that name it, as the group's customer rows.
create index if not exists user_group_customer_limit_client_code_ref_idx on user_group_customer_limit (client_code);

create or replace function user_group_customer_limit_mark() returns trigger
language plpgsql as $$
begin
  insert into user_group_customer_limit (groupid, client_code) values (new.groupid, new.client_code)
  on conflict do nothing;
  return null;
end $$;

drop trigger if exists user_group_customer_limit_mark on user_group_customer;
create trigger user_group_customer_limit_mark
  after insert or update of grant_flag on user_group_customer
  for each row when (new.grant_flag = 'Y')
  execute function user_group_customer_limit_mark();

-- Groups stored today were marked limited for customers as a whole. Each
-- becomes limited for the clients it holds customer rows of (granted or
-- taken back: it was limited for them); for the other clients it works for
-- every customer, as the screen always said it would. A group marked whose
-- customer rows are all gone (purged) is limited for no client from now on:
-- reported as a warning. (A function, so that the upgrade is tried on stored
-- rows of every state; answers the number of clients marked.)
create or replace function user_group_customer_limit_upgrade() returns bigint
language plpgsql as $$
declare
  v_marked bigint;
  r record;
begin
  insert into user_group_customer_limit (groupid, client_code)
  select distinct c.groupid, c.client_code
    from user_group_customer c
   where exists (select 1 from user_group_access_limit l where l.groupid = c.groupid and l.access_kind = 'CUSTOMER')
      or c.grant_flag = 'Y'
  on conflict do nothing;
  get diagnostics v_marked = row_count;
  for r in select l.groupid from user_group_access_limit l
            where l.access_kind = 'CUSTOMER'
              and not exists (select 1 from user_group_customer_limit m where m.groupid = l.groupid)
            order by 1 loop
    raise warning 'User group %: limited to customers but holds no customer of any client; it now picks for every customer.',
      r.groupid;
  end loop;
  delete from user_group_access_limit l where l.access_kind = 'CUSTOMER';
  return v_marked;
end $$;

do $$ begin perform user_group_customer_limit_upgrade(); end $$;

-- A group's per-client customer limit names its client by the client's key,
-- as the group's customer rows do: the client's delete is refused while a
-- mark names it, and a renamed client code is followed. A stored mark that
-- names no client stays and is listed in data_repair_log; the key then holds
-- for every new write and is validated once none is left.
do $$
begin
  if exists (select 1 from pg_constraint where conname = 'user_group_customer_limit_client_code_ref_fkey') then
    return;
  end if;
  alter table user_group_customer_limit add constraint user_group_customer_limit_client_code_ref_fkey
    foreign key (client_code) references client_master (client) on update cascade not valid;
  insert into data_repair_log (subject, row_key, old_value, new_value, note)
  select 'user_group_customer_limit.client_code', x.groupid || ' ' || x.client_code, x.client_code, x.client_code,
         'names no client: kept; the key holds for every new write'
    from user_group_customer_limit x
   where not exists (select 1 from client_master m where m.client = x.client_code);
  if found then
    raise warning 'user_group_customer_limit.client_code: stored marks name no client (listed in data_repair_log); key left to validate.';
  else
    alter table user_group_customer_limit validate constraint user_group_customer_limit_client_code_ref_fkey;
  end if;
end $$;

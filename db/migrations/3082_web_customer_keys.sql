-- Web users' client and customer codes stored as typed (lower case, blanks
-- around) before the profile save stored them as keys: each is rewritten to
-- the stored key it names by the key rule (upper case, trimmed), when exactly
-- one key matches: the web client among the clients, the web customer among
-- the customers of the user's web client. A code that matches no key (or,
-- compared so, more than one) is left as it is and reported: a warning of
-- the load and a row of data_repair_log, as is every code rewritten.
do $$
declare
  r record;
begin
  for r in
    select u.user_id, u.web_client as old_value,
           (select min(c.client) from client_master c where upper(btrim(c.client)) = upper(btrim(u.web_client))) as key,
           (select count(*) from client_master c where upper(btrim(c.client)) = upper(btrim(u.web_client))) as matches
      from user_profile u
     where u.web_client is not null
       and not exists (select 1 from client_master c where c.client = u.web_client)
     order by u.user_id
  loop
    if r.matches = 1 then
      update user_profile u set web_client = r.key where u.user_id = r.user_id;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('user_profile.web_client', r.user_id, r.old_value, r.key, 'rewritten to the client key');
    else
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('user_profile.web_client', r.user_id, r.old_value, r.old_value,
              case when r.matches = 0 then 'matches no client: left' else 'matches several clients: left' end);
      raise warning 'User %: web client "%" matches % clients by key; left as it is.', r.user_id, r.old_value,
        r.matches;
    end if;
  end loop;

  for r in
    select u.user_id, u.web_client, u.web_customer as old_value,
           (select min(c.customer) from customer_master c
             where c.client = u.web_client and upper(btrim(c.customer)) = upper(btrim(u.web_customer))) as key,
           (select count(*) from customer_master c
             where c.client = u.web_client and upper(btrim(c.customer)) = upper(btrim(u.web_customer))) as matches
      from user_profile u
     where u.web_customer is not null
       and not exists (select 1 from customer_master c where c.client = u.web_client and c.customer = u.web_customer)
     order by u.user_id
  loop
    if r.matches = 1 then
      update user_profile u set web_customer = r.key where u.user_id = r.user_id;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('user_profile.web_customer', r.user_id, r.old_value, r.key, 'rewritten to the customer key');
    else
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('user_profile.web_customer', r.user_id, r.old_value, r.old_value,
              case when r.matches = 0 then 'matches no customer of web client ' || coalesce(r.web_client, '(none)') || ': left'
                   else 'matches several customers of web client ' || r.web_client || ': left' end);
      raise warning 'User %: web customer "%" matches % customers of web client % by key; left as it is.',
        r.user_id, r.old_value, r.matches, coalesce(r.web_client, '(none)');
    end if;
  end loop;
end $$;

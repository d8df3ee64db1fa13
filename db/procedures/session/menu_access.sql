-- The menu, a user's menu tree, and the access checks that screens ask for.

create or replace function menu_option_get(p_product_code text, p_option_name text)
returns table("Description" text, option_name text, parent_name text)
language sql stable as $$
  select o.description, o.option_name, o.parent_name from menu_option o
   where o.product_code = session_product(p_product_code)
     and lower(o.option_name) = lower(trim(p_option_name))
$$;

-- The menu tree of a user: the menus, and the options the user's group grants.
-- Menus left without a granted option are left out.
create or replace function user_menu_access_get(p_user_id text, p_product_code text default 'WMS')
returns table(option_name text, "Description" text, parent_name text, seq integer, is_menu text)
language sql stable as $$
  with recursive v as (
    select session_product(p_product_code) as product,
           (select u.user_group from user_profile u
             where u.user_id = acting_user(p_user_id) and u.disable_flag <> 'Y') as grp
  ), granted as (
    select o.* from menu_option o, v
     where o.product_code = v.product and not o.is_menu
       and exists (select 1 from user_group_menu m
                    where m.groupid = v.grp and m.product_code = o.product_code
                      and m.option_name = o.option_name and m.grant_flag = 'Y')
  ), tree as (
    select g.product_code, g.option_name, g.parent_name from granted g
    union
    select p.product_code, p.option_name, p.parent_name
      from menu_option p join tree t on p.product_code = t.product_code and p.option_name = t.parent_name
  )
  select o.option_name, o.description, o.parent_name, o.seq, case when o.is_menu then 'Y' else 'N' end
    from menu_option o join tree t on t.product_code = o.product_code and t.option_name = o.option_name
   order by o.is_menu desc, o.parent_name nulls first, o.seq, o.option_name
$$;

-- May the user work on this entity? A group never limited in the kind may;
-- a limited one only on the codes granted (none while none is). Status 0, or -1 with the refusal (for an unknown or disabled
-- user the user in msg2). A helper of one row, not a call name: the checks
-- inside procedures (client_refusal) call it without the call names'
-- settings and answer store. p_group: the user's group when the caller has
-- just read the user, enabled (acting_check), so that it is not read again.
drop function if exists user_access_check(text, text, text, text);
create or replace function user_access_check(p_kind text, p_user_id text, p_client text, p_code text,
                                             p_group text default null,
                                             out status integer, out msg text, out msg2 text)
language plpgsql stable as $$
declare
  v_kind  text := upper(trim(coalesce(p_kind, '')));
  v_user  text := upper(trim(coalesce(p_user_id, '')));
  v_group text := p_group;
  v_code  text := coalesce(nullif(trim(p_code), ''), trim(p_client));
begin
  if v_group is null then
    select u.user_group into v_group from user_profile u where u.user_id = v_user and u.disable_flag <> 'Y';
  end if;
  if v_group is null then
    status := -1;
    msg := 'Error! User is not authorised.';
    msg2 := v_user;
  elsif coalesce(v_code, '') = '' or group_access_open(v_group, v_kind, v_code) then
    status := 0;
    msg := '';
    msg2 := '';
  else
    status := -1;
    msg := format('Error! User %s is not authorised for %s %s.', v_user, lower(v_kind), v_code);
    msg2 := '';
  end if;
end $$;

-- May the acting user work on this entity (the user ID argument is kept for
-- the call's shape only).
create or replace function authorise_user_access_entity(p_kind text, p_user_id text, p_client text, p_code text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
begin
  return query select c.status, c.msg, c.msg2 from user_access_check(p_kind, acting_user(p_user_id), p_client, p_code) c;
end $$;

-- A row when the user (for example the operator of a task) may work in the
-- zone: the zone is granted to the user's group, or the group was never
-- limited to zones (a group whose every zone was taken back works in none).
create or replace function user_group_access_zone_check(p_user_id text, p_zone text)
returns table(groupid text, zone text)
language sql stable as $$
  select u.user_group, trim(p_zone)
    from user_profile u
   where u.user_id = upper(trim(p_user_id)) and coalesce(trim(p_zone), '') <> ''
     and (exists (select 1 from user_group_access a where a.groupid = u.user_group and a.access_type = 'S'
                   and a.zone = trim(p_zone))
          or not group_access_limited(u.user_group, 'STORAGE ZONE'))
$$;

-- Screen usage: the opening inserts a row; the closing (same start time and
-- caption) writes its end time. The times come as time stamps, never as text.
drop function if exists user_login_history_update(text, text, text, text, text);
create or replace function user_login_history_update(p_user_id text, p_product_code text, p_start_time timestamp,
                                                     p_end_time timestamp, p_caption text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user    text := acting_user(p_user_id);
  v_product text := session_product(p_product_code);
  v_start   timestamp := date_trunc('second', p_start_time);
  v_end     timestamp := date_trunc('second', p_end_time);
begin
  if v_end is not null then
    update user_login_history h set end_time = v_end
     where h.history_id = (select h2.history_id from user_login_history h2
                            where h2.user_id = v_user and h2.product_code = v_product
                              and h2.start_time is not distinct from v_start
                              and h2.caption is not distinct from p_caption and h2.end_time is null
                            order by h2.history_id desc limit 1);
    if found then
      return query select 0, ''::text, ''::text;
      return;
    end if;
  end if;
  insert into user_login_history (user_id, product_code, start_time, end_time, caption)
  values (v_user, v_product, v_start, v_end, p_caption);
  return query select 0, ''::text, ''::text;
end $$;

-- Messages waiting for the user, shown after sign-on: those the Message
-- Center lists for the same user (msg_center_get), so that both agree.
create or replace function user_message_count_get(p_user_id text)
returns table(message_count bigint)
language sql stable as $$
  select count(*) from msg_center m where m.user_id = acting_user(p_user_id)
$$;

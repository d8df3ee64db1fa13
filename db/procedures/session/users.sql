-- User profiles and the protected user actions. Passwords arrive as the plain
-- text the administrator typed or the program generated, and are stored only
-- as bcrypt hashes; the second password argument of update_user and
-- change_password is accepted for the call's shape and not used. Saving an
-- existing user keeps the stored password; Reset Password changes it.
-- Changes need an acting user of level 30 or more, who may neither manage a
-- user above the own level nor give a group above it.

create or replace function get_user_list(p_user_id text, p_user_type text default 'ALL')
returns table("User ID" text, "User Name" text, "User Group" text, "User Type" text, "Status" text)
language sql stable as $$
  select u.user_id, u.user_name, u.user_group, u.user_type,
         case when u.disable_flag = 'Y' then 'DISABLED'
              when u.lockout_flag = 'L' then 'LOCKED'
              when u.lockout_flag = 'C' then 'LOGGED IN'
              else 'ACTIVE' end
    from user_profile u
   where coalesce(upper(trim(p_user_type)), 'ALL') in ('ALL', '') or u.user_type = upper(trim(p_user_type))
   order by u.user_id
$$;

create or replace function get_user_profile(p_user_id text)
returns table(user_id text, access_lvl text, "Language" text, "User_Group" text, "Group_Name" text,
              "User_Type" text, "UserName" text, user_active text, disable_flag text, lockout_flag text,
              allow_concurrency text, "Resize_Form" text, "Resize_Grid" text, "Resize_Menu" text,
              "Acct_Expiry" text, acct_validity text, pwd_expiry text, disable_date text, enable_date text,
              last_change text, "Last_Update" text, "Last_Login" text, "Last_Attempt" text,
              web_client text, web_customer text, back_color text, "Warehouse" text, printer_group text)
language sql stable as $$
  select u.user_id, u.access_lvl::text, u.language, u.user_group, g.group_name, u.user_type, u.user_name,
         u.user_active::text, u.disable_flag::text, u.lockout_flag::text, u.allow_concurrency::text,
         u.resize_form::text, u.resize_grid::text, u.resize_menu::text,
         u.acct_expiry::text, u.acct_validity::text, u.pwd_expiry::text,
         to_char(u.disable_date, 'YYYY-MM-DD'), to_char(u.enable_date, 'YYYY-MM-DD'),
         to_char(u.last_change, 'YYYY-MM-DD'), to_char(coalesce(u.updated_at, u.created_at), 'YYYY-MM-DD'),
         to_char(u.last_login, 'YYYY-MM-DD HH24:MI'), to_char(u.last_attempt, 'YYYY-MM-DD HH24:MI'),
         u.web_client, u.web_customer, u.back_color,
         coalesce(nullif(u.warehouse, ''), g.warehouse), g.printer_group
    from user_profile u left join user_group g on g.groupid = u.user_group
   where u.user_id = upper(trim(p_user_id))
     and (select acting_subject_refusal(p_user_id, '{mnuAdminUsers}')) is null
$$;

create or replace function update_user(p_user_id text, p_user_name text, p_password text, p_password2 text,
                                       p_group text, p_language text, p_concurrent text, p_active text,
                                       p_temp_days numeric, p_pwd_days numeric, p_idle_days numeric,
                                       p_group_level numeric, p_by_user text, p_user_type text,
                                       p_resize_form text, p_resize_grid text, p_resize_menu text,
                                       p_web_client text, p_web_customer text, p_back_color text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_group  text := nullif(upper(trim(coalesce(p_group, ''))), '');
  v_acting text := acting_user(p_by_user);
  v_refuse text;
  v_new    boolean;
  v_level  integer;
begin
  if v_user = '' then
    return query select -1, 'Error! User ID is required.'::text, ''::text;
    return;
  end if;
  if v_user !~ '^[A-Z0-9_][A-Z0-9_ ().&/-]*$' or length(v_user) > 20 then
    return query select -1, 'Error! Invalid User ID.'::text, 'Use letters, digits and _()-/& only, at most 20.'::text;
    return;
  end if;
  if v_group is null or not exists (select 1 from user_group g where g.groupid = v_group) then
    return query select -1, 'Error! Please select a valid user group.'::text, coalesce(v_group, '');
    return;
  end if;
  if v_user like session_support_prefix() || '%' then
    return query select -1, 'Error! Invalid User ID.'::text,
                        'IDs of the support staff are made by the database owner only.'::text;
    return;
  end if;
  v_new := not exists (select 1 from user_profile u where u.user_id = v_user);
  v_refuse := session_may_manage(v_acting, case when v_new then null else v_user end, v_group);
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  if v_new and coalesce(trim(p_password), '') = '' then
    return query select -1, 'Error! A new user needs a password.'::text, ''::text;
    return;
  end if;
  -- A web client, or a web customer of it, is given only by an administrator
  -- who may work on the client (one kept as it is stays).
  -- Both are codes as the keys are stored (upper case, no blanks around).
  if (clean_key(p_web_client) is distinct from (select u.web_client from user_profile u where u.user_id = v_user)
      or clean_key(p_web_customer) is distinct from (select u.web_customer from user_profile u where u.user_id = v_user))
     and clean_key(p_web_client) is not null then
    return query select * from refusal_row(client_refusal(clean_key(p_web_client)), clean_key(p_web_client));
    if found then
      return;
    end if;
  end if;
  -- A web customer is a customer of the web client (the key refuses any
  -- other; said here in words).
  if clean_key(p_web_customer) is not null
     and not exists (select 1 from customer_master c
                      where c.client = clean_key(p_web_client) and c.customer = clean_key(p_web_customer)) then
    return query select -1, ('Error! Web customer ' || clean_key(p_web_customer) || ' is no customer of '
                             || coalesce('web client ' || clean_key(p_web_client), 'a web client') || '.')::text,
                        clean_key(p_web_customer);
    return;
  end if;
  -- A language is one the system keeps (its fonts and captions are what
  -- sign-on loads); any other is said, never stored or dropped unsaid.
  if clean_key(p_language) is not null
     and not exists (select 1 from system_language l where l.language_code = clean_key(p_language)) then
    return query select -1, ('Error! Language ' || clean_key(p_language) || ' is not a language of the system.')::text,
                        clean_key(p_language);
    return;
  end if;
  select g.access_level into v_level from user_group g where g.groupid = v_group;

  insert into user_profile as u (user_id, user_name, user_group, access_lvl, language, allow_concurrency,
                                 user_active, acct_validity, pwd_expiry, acct_expiry, user_type,
                                 resize_form, resize_grid, resize_menu, web_client, web_customer, back_color,
                                 enable_date, created_by)
  values (v_user, trim(p_user_name), v_group, v_level, clean_key(p_language),
          case when p_concurrent = 'Y' then 'Y' else 'N' end, case when p_active = 'Y' then 'Y' else 'N' end,
          p_temp_days::integer, p_pwd_days::integer, p_idle_days::integer,
          coalesce(nullif(upper(trim(p_user_type)), ''), 'FULL'),
          case when p_resize_form = 'Y' then 'Y' else 'N' end, case when p_resize_grid = 'Y' then 'Y' else 'N' end,
          case when p_resize_menu = 'Y' then 'Y' else 'N' end,
          clean_key(p_web_client), clean_key(p_web_customer), nullif(trim(p_back_color), ''),
          now(), v_acting)
  on conflict (user_id) do update
     set user_name = excluded.user_name, user_group = excluded.user_group, access_lvl = excluded.access_lvl,
         language = excluded.language, allow_concurrency = excluded.allow_concurrency,
         user_active = excluded.user_active, acct_validity = excluded.acct_validity,
         pwd_expiry = excluded.pwd_expiry, acct_expiry = excluded.acct_expiry, user_type = excluded.user_type,
         resize_form = excluded.resize_form, resize_grid = excluded.resize_grid, resize_menu = excluded.resize_menu,
         web_client = excluded.web_client, web_customer = excluded.web_customer, back_color = excluded.back_color,
         updated_by = v_acting, updated_at = now();

  if v_new then
    insert into user_password (user_id, password_hash, must_change)
    values (v_user, crypt(trim(p_password), gen_salt('bf', 10)), true);
    update user_profile u set last_change = now() where u.user_id = v_user;
    -- A positive status makes the screen show the password once.
    return query select 1, 'User profile created.'::text, ''::text;
  elsif coalesce(trim(p_password), '') <> '' then
    -- A password changes only by Reset Password, which has its own
    -- authorisation key; the save says so rather than drop it silently.
    return query select 0, 'User profile updated.'::text,
                        'The password was kept: use Reset Password to change it.'::text;
  else
    return query select 0, 'User profile updated.'::text, ''::text;
  end if;
end $$;

create or replace function user_access_fr_group_update(p_user_id text, p_group text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_group  text := upper(trim(coalesce(p_group, '')));
begin
  return query select * from refusal_row(session_may_manage(acting_user(p_by_user), v_user, v_group));
  if found then
    return;
  end if;
  update user_profile u
     set user_group = g.groupid, access_lvl = g.access_level, updated_by = acting_user(p_by_user), updated_at = now()
    from user_group g
   where u.user_id = v_user and g.groupid = v_group;
  if not found then
    return query select -1, 'Error! User or user group not found.'::text, ''::text;
  else
    return query select 0, 'Access rights of the group given to the user.'::text, ''::text;
  end if;
end $$;

create or replace function delete_user(p_user_id text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_acting text := acting_user(p_by_user);
  v_refuse text;
begin
  if not exists (select 1 from user_profile u where u.user_id = v_user) then
    return query select -1, 'Error! User ID not found.'::text, v_user;
    return;
  end if;
  if v_user = v_acting then
    return query select -1, 'Error! You cannot delete your own user ID.'::text, ''::text;
    return;
  end if;
  v_refuse := coalesce(session_may_manage(v_acting, v_user),
                       approval_config_refusal('delete_user', 'USER DELETE', v_user));
  if v_refuse is not null then
    return query select -1, v_refuse, ''::text;
    return;
  end if;
  delete from user_parameter up where up.user_id = v_user;
  delete from user_profile u where u.user_id = v_user;
  return query select 0, 'User ID deleted.'::text, v_user;
end $$;

-- Switches the user ID between enabled and disabled.
create or replace function reset_user(p_user_id text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_acting text := acting_user(p_by_user);
  v_flag   text;
begin
  return query select * from refusal_row(session_may_manage(v_acting, v_user));
  if found then
    return;
  end if;
  if v_user = v_acting then
    return query select -1, 'Error! You cannot disable your own user ID.'::text, ''::text;
    return;
  end if;
  if not exists (select 1 from user_profile u where u.user_id = v_user) then
    return query select -1, 'Error! User ID not found.'::text, v_user;
    return;
  end if;
  return query select * from refusal_row(approval_config_refusal('reset_user', 'USER ENABLE', v_user));
  if found then
    return;
  end if;
  update user_profile u
     set disable_flag = case when u.disable_flag = 'Y' then 'N' else 'Y' end,
         disable_date = case when u.disable_flag = 'Y' then u.disable_date else now() end,
         enable_date = case when u.disable_flag = 'Y' then now() else u.enable_date end,
         failed_attempts = 0, updated_by = v_acting, updated_at = now()
   where u.user_id = v_user
  returning u.disable_flag into v_flag;
  if not found then
    return query select -1, 'Error! User ID not found.'::text, v_user;
  elsif v_flag = 'Y' then
    return query select 0, 'User ID disabled.'::text, v_user;
  else
    return query select 0, 'User ID enabled.'::text, v_user;
  end if;
end $$;

-- Clears the lock-out and the signed-on state; ends the user's open sessions.
create or replace function reset_lockout(p_user_id text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_acting text := acting_user(p_by_user);
begin
  return query select * from refusal_row(session_may_manage(v_acting, v_user));
  if found then
    return;
  end if;
  if not exists (select 1 from user_profile u where u.user_id = v_user) then
    -- An ID that names no user keeps a count of failed sign-ons as a known
    -- one does: the reset clears it the same way.
    if session_unknown_failures(v_user) > 0 then
      return query select * from refusal_row(approval_config_refusal('reset_lockout', 'LOCKSET RESET', v_user));
      if found then
        return;
      end if;
      insert into user_login_event (user_id, event, detail) values (v_user, 'RESET', 'by ' || v_acting);
      return query select 0, 'Failed sign-ons of an unknown user ID reset.'::text, v_user;
      return;
    end if;
    return query select -1, 'Error! User ID not found.'::text, v_user;
    return;
  end if;
  return query select * from refusal_row(approval_config_refusal('reset_lockout', 'LOCKSET RESET', v_user));
  if found then
    return;
  end if;
  update user_profile u set lockout_flag = null, failed_attempts = 0, updated_by = v_acting, updated_at = now()
   where u.user_id = v_user;
  if not found then
    return query select -1, 'Error! User ID not found.'::text, v_user;
    return;
  end if;
  update user_session s set ended_at = now(), end_reason = 'reset by ' || v_acting
   where s.user_id = v_user and s.ended_at is null;
  insert into user_login_event (user_id, event, detail) values (v_user, 'RESET', 'by ' || v_acting);
  return query select 0, 'Lock-out / in-use condition reset.'::text, v_user;
end $$;

-- A new password: the own one only with the current one (checked like a
-- sign-on, failures counted), so an unattended session cannot take the ID
-- over; another user's as user administrator (Reset Password), without it.
create or replace function change_password(p_user_id text, p_password text, p_current_password text,
                                           p_reset_flag text, p_by_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user   text := upper(trim(coalesce(p_user_id, '')));
  v_acting text := acting_user(p_by_user);
  v_refuse text;
begin
  -- Only a signed-on user changes a password: the own one, or as user administrator.
  return query select * from acting_refused();
  if found then
    return;
  end if;
  if not exists (select 1 from user_profile u where u.user_id = v_user) then
    return query select -1, 'Error! User ID not found.'::text, v_user;
    return;
  end if;
  -- Before the approval is taken: a reset refused for its blank password
  -- leaves the approval for the corrected one.
  if coalesce(trim(p_password), '') = '' then
    return query select -1, 'Error! The new password is blank.'::text, ''::text;
    return;
  end if;
  if v_user is distinct from v_acting then
    v_refuse := coalesce(session_may_manage(v_acting, v_user),
                         approval_config_refusal('change_password', 'PASSWORD RESET', v_user));
    if v_refuse is not null then
      return query select -1, v_refuse, ''::text;
      return;
    end if;
  end if;
  if v_user = v_acting
     and session_verify_password(v_user, p_current_password, acting_station(), null, 'PASSWORD CHANGE FAILED') <> 0 then
    return query select -1, 'Error! The current password is wrong.'::text, ''::text;
    return;
  end if;
  -- A password an administrator set is replaced by one only the user knows.
  if v_user = v_acting and exists (select 1 from user_password p where p.user_id = v_user and p.must_change
                                      and crypt(trim(p_password), p.password_hash) = p.password_hash) then
    return query select -1, 'Error! The new password must differ from the old one.'::text, ''::text;
    return;
  end if;
  insert into user_password as pw (user_id, password_hash, must_change, changed_at)
  values (v_user, crypt(trim(p_password), gen_salt('bf', 10)), coalesce(p_reset_flag, 'N') = 'Y', now())
  on conflict (user_id) do update
     set password_hash = excluded.password_hash, must_change = excluded.must_change, changed_at = now();
  update user_profile u set last_change = now(), failed_attempts = 0,
         lockout_flag = case when u.lockout_flag = 'L' then null else u.lockout_flag end
   where u.user_id = v_user;
  return query select 0, 'Password changed.'::text, v_user;
end $$;

-- IDs beginning with the support prefix (session_support_prefix) open the
-- support staff's tools, so no client connection makes one, by a new user or
-- by a changed ID, whichever procedure writes it: only the database owner
-- (scripts/support-user, create_support_user).
create or replace function session_support_id_guard()
returns trigger
language plpgsql as $$
begin
  if client_session() and upper(new.user_id) like session_support_prefix() || '%'
     and (tg_op = 'INSERT' or old.user_id is distinct from new.user_id) then
    raise exception 'Error! IDs of the support staff are made by the database owner only.'
      using errcode = 'insufficient_privilege';
  end if;
  return new;
end $$;
drop trigger if exists user_profile_support_id on user_profile;
create trigger user_profile_support_id before insert or update of user_id on user_profile
  for each row execute function session_support_id_guard();

-- A user of the support staff, made by the database owner's script
-- (scripts/support-user), never by a client login: the ID must begin with
-- the support prefix; the password is to be changed at the first sign-on.
-- Answers the user ID.
create or replace function create_support_user(p_user_id text, p_password text, p_group text)
returns text
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_user  text := upper(trim(coalesce(p_user_id, '')));
  v_group text := upper(trim(coalesce(p_group, '')));
begin
  if client_session() then
    raise exception 'create_support_user is the database owner''s' using errcode = 'insufficient_privilege';
  end if;
  if v_user not like session_support_prefix() || '%' or length(v_user) > 20 or v_user !~ '^[A-Z0-9_]+$' then
    raise exception 'a support user ID begins with % (at most 20 letters and digits)', session_support_prefix();
  end if;
  if not exists (select 1 from user_group g where g.groupid = v_group) then
    raise exception 'no user group %', v_group;
  end if;
  if exists (select 1 from user_profile u where u.user_id = v_user) then
    raise exception 'user % exists already', v_user;
  end if;
  if coalesce(length(trim(p_password)), 0) < 8 then
    raise exception 'the password must have at least 8 characters';
  end if;
  insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, user_active, enable_date,
                            created_by)
  select v_user, 'Support ' || v_user, g.groupid, g.access_level, 'FULL', 'Y', now(), session_user
    from user_group g where g.groupid = v_group;
  insert into user_password (user_id, password_hash, must_change)
  values (v_user, crypt(trim(p_password), gen_salt('bf', 10)), true);
  update user_profile u set last_change = now() where u.user_id = v_user;
  return v_user;
end $$;

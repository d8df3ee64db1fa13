-- Sign-on and sign-off. valid_user runs on the check connection only (the
-- working login may not execute it, and a client of the working login is
-- answered as a wrong password is, with nothing checked): it is the only way to
-- learn whether a password is right, it counts the failures and locks the user
-- ID after the configured number ("LOGIN_ATTEMPTS", 0 = never), and it answers
-- the user profile and a one-time session key only for a correct password. A
-- locked-out ID answers as a wrong password does, whatever the password: a
-- lock-out ends the guessing. Passwords are compared trimmed, as they are
-- stored. What the check login writes (the sign-on events) is cut to the
-- lengths of the keys it names. The working connection then binds itself to that session with
-- user_session_open. Helpers here are not security definer, so called directly
-- by a client role they cannot read the password table.

create or replace function valid_user(p_user_id text, p_password text, p_station text default null,
                                      p_product_code text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, user_id text, "UserName" text,
              user_group text, "Group_Name" text, access_level integer, language text,
              "Warehouse" text, printer_group text, resize_form text, resize_grid text,
              resize_menu text, back_color text, last_client text, last_company text,
              session_key text, must_change text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_user    text := upper(trim(coalesce(p_user_id, '')));
  v_station text := left(nullif(trim(coalesce(p_station, '')), ''), 64);
  v_product text := left(session_product(p_product_code), 10);
  u         user_profile%rowtype;
  v_check   integer;
  v_limit   integer := session_config_int('LOGIN_ATTEMPTS', 3);
  v_key     text;
  v_status  integer := 0;
  v_msg     text := 'Sign-on successful.';
  v_msg2    text := '';
  v_other   text;
  v_must    text := 'N';
  v_bad     constant text := 'Error! Invalid User ID or Password.';
  v_bad2    text := '';
  v_failures integer;
begin
  -- Only the check login signs users on: a client of the working login learns
  -- nothing here, and nothing is checked or written.
  if client_session() then
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
    return query select -1, v_bad, v_bad2, null::text, null::text, null::text, null::text, null::integer,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text, null::text, null::text, null::text;
    return;
  end if;
  select * into u from user_profile p where p.user_id = v_user for update;
  if not found or v_user = '' then
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
    -- An unknown ID counts its failures as a known one does, so the count
    -- told tells no ID that exists from one that does not: up to the limit,
    -- then locked, and counted afresh after a reset (session_unknown_failures).
    -- Its rows stop at the lock, as its count does (at one row when nothing
    -- locks), so guessing adds no rows without bound.
    v_failures := session_unknown_failures(left(nullif(v_user, ''), 20));
    if v_failures < greatest(v_limit, 1) then
      v_failures := v_failures + 1;
      insert into user_login_event (user_id, station, product_code, event, detail)
      values (left(nullif(v_user, ''), 20), v_station, v_product, 'FAILED', 'unknown user ID');
    elsif v_limit > 0 then
      v_failures := v_limit + 1;
    end if;
    v_bad2 := session_attempts_detail(v_failures, v_limit);
    return query select -1, v_bad, v_bad2, null::text, null::text, null::text, null::text, null::integer,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text, null::text, null::text, null::text;
    return;
  end if;

  -- A locked-out ID answers as a wrong password does, whatever the password:
  -- once locked, no answer tells a right password from a wrong one. The same
  -- work as a real check, so the time tells nothing either.
  if u.lockout_flag = 'L' then
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
    insert into user_login_event (user_id, station, product_code, event, detail)
    values (v_user, v_station, v_product, 'FAILED', 'locked out');
    v_bad2 := session_attempts_detail(greatest(v_limit, 0) + 1, v_limit);
    return query select -1, v_bad, v_bad2, null::text, null::text, null::text, null::text, null::integer,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text, null::text, null::text, null::text;
    return;
  end if;

  -- A wrong password, even the one that locks the ID, answers exactly as an
  -- unknown ID: probing must not tell which IDs exist.
  v_check := session_verify_password(v_user, p_password, v_station, v_product, 'FAILED');
  if v_check < 0 then
    select p.failed_attempts into v_failures from user_profile p where p.user_id = v_user;
    v_bad2 := session_attempts_detail(v_failures, v_limit);
    return query select -1, v_bad, v_bad2,
                        null::text, null::text, null::text, null::text, null::integer, null::text, null::text,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text, null::text;
    return;
  end if;

  -- The password is right; now the state of the account decides.
  if u.disable_flag = 'Y' then
    v_status := -3; v_msg := 'Error! User ID is disabled.'; v_msg2 := 'Please contact the System Administrator.';
  elsif u.acct_expiry > 0 and coalesce(u.last_login, u.enable_date, u.created_at) < now() - make_interval(days => u.acct_expiry) then
    update user_profile p set disable_flag = 'Y', disable_date = now() where p.user_id = v_user;
    v_status := -3; v_msg := 'Error! User ID is disabled.';
    v_msg2 := format('It was not used for more than %s.', count_text(u.acct_expiry, 'day'));
  elsif u.acct_validity > 0 and coalesce(u.enable_date, u.created_at) < now() - make_interval(days => u.acct_validity) then
    v_status := -3; v_msg := 'Error! Temporary access has expired.'; v_msg2 := 'Please contact the System Administrator.';
  elsif u.user_group is null then
    v_status := -4; v_msg := 'Error! User has no user group.'; v_msg2 := 'Please contact the System Administrator.';
  end if;
  if v_status = 0 and coalesce(u.allow_concurrency, 'N') <> 'Y' then
    select s.station into v_other from user_session s
     where s.user_id = v_user and s.ended_at is null and s.product_code = v_product
       and s.station is distinct from v_station
     order by s.started_at desc limit 1;
    if found then
      v_status := -5; v_msg := 'Error! User is already signed on.';
      v_msg2 := 'Signed on at ' || coalesce(v_other, 'another station') || '.';
    end if;
  end if;
  if v_status < 0 then
    insert into user_login_event (user_id, station, product_code, event, detail)
    values (v_user, v_station, v_product, 'REFUSED', v_msg);
    return query select v_status, v_msg, v_msg2, null::text, null::text, null::text, null::text, null::integer,
                        null::text, null::text, null::text, null::text, null::text, null::text, null::text,
                        null::text, null::text, null::text, null::text;
    return;
  end if;

  -- A session left open on this station by a program that did not end cleanly.
  update user_session s set ended_at = now(), end_reason = 'replaced'
   where s.user_id = v_user and s.ended_at is null and s.product_code = v_product
     and s.station is not distinct from v_station;

  v_key := encode(gen_random_bytes(24), 'hex');
  insert into user_session (user_id, station, product_code, key_hash)
  values (v_user, v_station, v_product, digest(v_key, 'sha256'));
  update user_profile p set lockout_flag = 'C', last_login = now(), failed_attempts = 0 where p.user_id = v_user;
  insert into user_login_event (user_id, station, product_code, event) values (v_user, v_station, v_product, 'LOGIN');

  if exists (select 1 from user_password pw where pw.user_id = v_user and pw.must_change) then
    -- The program asks for a new one before it opens anything; until then
    -- the database lets this user change nothing else.
    v_status := 1; v_msg := 'Please change your password now.'; v_msg2 := 'It was set by an administrator.';
    v_must := 'Y';
  elsif u.pwd_expiry > 0 and exists (select 1 from user_password pw where pw.user_id = v_user
                                        and pw.changed_at < now() - make_interval(days => u.pwd_expiry)) then
    v_status := 1; v_msg := 'Your password has expired.';
    v_msg2 := format('Passwords must be changed every %s.', case when u.pwd_expiry = 1 then 'day' else count_text(u.pwd_expiry, 'day') end);
  end if;

  return query
  select v_status, v_msg, v_msg2, v_user, u.user_name, u.user_group, g.group_name,
         coalesce(g.access_level, 0), u.language, user_home_warehouse(u.user_group, coalesce(nullif(u.warehouse, ''), g.warehouse)),
         g.printer_group, u.resize_form::text, u.resize_grid::text, u.resize_menu::text, u.back_color,
         (select up.param_value from user_parameter up where up.user_id = v_user and up.param_code = 'LAST_CLIENT_ACCESSED'),
         (select up.param_value from user_parameter up where up.user_id = v_user and up.param_code = 'LAST_COMPANY_ACCESSED'),
         v_key, v_must
    from user_group g where g.groupid = u.user_group;
end $$;

-- Start-up: a program that ended without signing off left its session open on
-- this station; close it so that the user can sign on again. A session whose
-- working connection is still alive (a bound backend that runs) stays open:
-- the check login cannot end another station's live sign-on.
create or replace function reset_station_login(p_station text, p_product_code text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_station text := left(nullif(trim(coalesce(p_station, '')), ''), 64);
  v_product text := left(session_product(p_product_code), 10);
  v_count   integer;
  v_users   text[];
begin
  if v_station is null then
    return query select 0, ''::text, ''::text;
    return;
  end if;
  with closed as (
    update user_session s set ended_at = now(), end_reason = 'station reset'
     where s.ended_at is null and s.station = v_station and s.product_code = v_product
       and not session_backend_alive(s.session_id)
    returning s.user_id)
  select array_agg(distinct c.user_id) into v_users from closed c;
  update user_profile p set lockout_flag = null
   where p.user_id = any(coalesce(v_users, '{}')) and p.lockout_flag = 'C'
     and not exists (select 1 from user_session o where o.user_id = p.user_id and o.ended_at is null);
  get diagnostics v_count = row_count;
  return query select 0, ''::text, count_text(v_count, 'signed-on user') || ' released';
end $$;

-- Binds the working connection to the session that valid_user opened. The
-- answer's rebind_key lets the same program bind a new connection to the
-- session after a lost connection (user_session_rebind).
create or replace function user_session_open(p_session_key text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, user_id text, session_id bigint, rebind_key text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  s user_session%rowtype;
begin
  select * into s from user_session us
   where us.key_hash = digest(coalesce(p_session_key, ''), 'sha256') and us.ended_at is null and us.bound_at is null
     and us.started_at > now() - interval '10 minutes'
   for update;
  if not found then
    return query select -1, 'Error! Sign-on session is not valid.'::text, 'Please sign on again.'::text,
                        null::text, null::bigint, null::text;
    return;
  end if;
  update user_session us set bound_at = now() where us.session_id = s.session_id;
  return query select 0, ''::text, ''::text, s.user_id, s.session_id, session_bind_backend(s.session_id);
end $$;

-- Binds a new working connection to an open session after the old one was
-- lost; the key works once and the answer carries the next one.
create or replace function user_session_rebind(p_rebind_key text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, user_id text, rebind_key text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  s user_session%rowtype;
begin
  select * into s from user_session us
   where us.rebind_hash = digest(coalesce(p_rebind_key, ''), 'sha256') and us.ended_at is null
   for update;
  if not found then
    return query select -1, 'Error! Sign-on session is not valid.'::text, 'Please sign on again.'::text,
                        null::text, null::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, s.user_id, session_bind_backend(s.session_id);
end $$;

-- Logout (menu, exit, idle time-out): closes the session this connection is
-- bound to, whichever user the argument names (kept for the call's shape).
create or replace function system_logout(p_user_id text, p_product_code text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_product text := session_product(p_product_code);
  v_session bigint := acting_session_id();
  v_bound   text;
  v_station text;
begin
  select us.user_id, us.station into v_bound, v_station from user_session us
   where us.session_id = v_session and us.ended_at is null;
  if v_bound is null then
    return query select -1, 'Error! You are not signed on.'::text, ''::text;
    return;
  end if;
  -- The profile first: once the session is ended this connection writes nothing.
  update user_profile p set lockout_flag = null
   where p.user_id = v_bound and p.lockout_flag = 'C'
     and not exists (select 1 from user_session o
                      where o.user_id = v_bound and o.ended_at is null and o.session_id <> v_session);
  insert into user_login_event (user_id, station, product_code, event) values (v_bound, v_station, v_product, 'LOGOUT');
  update user_session s set ended_at = now(), end_reason = 'logout', rebind_hash = null
   where s.session_id = v_session;
  delete from session_binding b where b.session_id = v_session;
  return query select 0, 'User logged out.'::text, ''::text;
end $$;

-- The server's clock, for the sign-on's comparison with the workstation.
create or replace function server_time_get()
returns table(server_time timestamptz, server_utc text)
language sql stable as $$
  select now(), to_char(now() at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS"Z"')
$$;

-- Gives the first administrator of a new database a password; does nothing once
-- any administrator has one.
create or replace function set_first_admin_password(p_password text)
returns text
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_admin text := 'ADMIN';
begin
  if coalesce(length(trim(p_password)), 0) < 8 then
    raise exception 'the first password must have at least 8 characters';
  end if;
  if not exists (select 1 from user_profile where user_id = v_admin)
     or exists (select 1 from user_password where user_id = v_admin) then
    return null;
  end if;
  insert into user_password (user_id, password_hash, must_change)
  values (v_admin, crypt(trim(p_password), gen_salt('bf', 10)), true);
  update user_profile set last_change = now() where user_id = v_admin;
  return v_admin;
end $$;

-- Releases the first administrator when no administrator can sign on any
-- more (locked out or disabled): run by the database owner's script
-- (scripts/first-admin --release), never by a client login.
create or replace function release_first_admin()
returns text
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_admin text := 'ADMIN';
begin
  update user_profile
     set lockout_flag = null, failed_attempts = 0, disable_flag = 'N', enable_date = now(), updated_at = now()
   where user_id = v_admin;
  if not found then
    return null;
  end if;
  update user_session set ended_at = now(), end_reason = 'released by the owner'
   where user_id = v_admin and ended_at is null;
  insert into user_login_event (user_id, event, detail) values (v_admin, 'RESET', 'released by the database owner');
  return v_admin;
end $$;

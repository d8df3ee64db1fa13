-- Helpers of the session procedures. None is security definer: called
-- directly by a client role, none can read the password table.

-- The access level of a user: the level of the user's group.
create or replace function session_user_level(p_user_id text)
returns integer
language sql stable as $$
  select coalesce((select g.access_level from user_profile u join user_group g on g.groupid = u.user_group
                    where u.user_id = upper(trim(p_user_id))), 0)
$$;

-- The product a call names; "WMS" when it names none.
create or replace function session_product(p_product_code text)
returns text
language sql immutable as $$
  select coalesce(nullif(upper(trim(p_product_code)), ''), 'WMS')
$$;

create or replace function session_config_int(p_code text, p_default integer)
returns integer
language sql stable as $$
  select coalesce((select case when trim(c.cfg_value) ~ '^-?[0-9]+$' then trim(c.cfg_value)::integer end
                     from system_config c where c.cfg_code = p_code), p_default)
$$;

create or replace function session_config_text(p_code text, p_default text)
returns text
language sql stable as $$
  select coalesce((select nullif(trim(c.cfg_value), '') from system_config c where c.cfg_code = p_code), p_default)
$$;

-- What a refused sign-on tells of the ID's failures, by their count (the one
-- just made included) and the configured limit ("LOGIN_ATTEMPTS", 0 never
-- locks): how many attempts are left, that this failure locked the ID, or that
-- it was locked before. The same count gives the same text for every ID, known
-- or not.
create or replace function session_attempts_detail(p_failures integer, p_limit integer)
returns text
language sql immutable as $$
  select case
    when coalesce(p_limit, 0) <= 0 then ''
    when p_failures > p_limit then
      format('The user ID is locked after %s. Please contact the System Administrator.', count_text(p_limit, 'failed attempt'))
    when p_failures = p_limit then
      format('The user ID is now locked after %s. Please contact the System Administrator.', count_text(p_limit, 'failed attempt'))
    else count_text(p_limit - coalesce(p_failures, 0), 'attempt') || ' left before the user ID is locked.'
  end
$$;

-- The failed sign-ons of a user ID that names no user since its count was
-- last reset: as a known ID's, by a good sign-on of that ID (it named a user
-- then) or an administrator's reset (reset_lockout).
create or replace function session_unknown_failures(p_user_id text)
returns integer
language sql stable as $$
  select count(*)::integer from user_login_event e
   where e.user_id = p_user_id and e.event = 'FAILED' and e.detail = 'unknown user ID'
     and e.event_at > coalesce((select max(r.event_at) from user_login_event r
                                 where r.user_id = p_user_id and r.event in ('RESET', 'LOGIN')), '-infinity')
$$;

-- Checks a password against the stored hash and keeps the failure count.
-- Answers 0 for a correct password, -1 wrong, -2 wrong and now locked out.
-- Passwords are stored trimmed (change_password, update_user), so they are
-- compared trimmed. Runs inside the security-definer procedures only, which
-- make sure first that the failure count they write is kept (no refusal of
-- the write gate can roll it back).
create or replace function session_verify_password(p_user_id text, p_password text, p_station text,
                                                   p_product_code text, p_event text)
returns integer
language plpgsql as $$
declare
  v_hash     text;
  v_failures integer;
  v_limit    integer := session_config_int('LOGIN_ATTEMPTS', 3);
begin
  select p.password_hash into v_hash from user_password p where p.user_id = p_user_id;
  -- A password with an apostrophe set before texts were stored as typed was
  -- hashed with "^" in its place: that stored form still signs on.
  if v_hash is not null and p_password is not null
     and (crypt(trim(p_password), v_hash) = v_hash
          or (position('''' in p_password) > 0 and crypt(trim(replace(p_password, '''', '^')), v_hash) = v_hash)) then
    update user_profile set failed_attempts = 0, last_attempt = now() where user_id = p_user_id;
    return 0;
  end if;
  if v_hash is null then
    -- Same work as a real check, so a missing password takes no less time.
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
  end if;
  update user_profile
     set failed_attempts = failed_attempts + 1, last_attempt = now(),
         lockout_flag = case when v_limit > 0 and failed_attempts + 1 >= v_limit then 'L' else lockout_flag end
   where user_id = p_user_id
  returning failed_attempts into v_failures;
  insert into user_login_event (user_id, station, product_code, event, detail)
  values (p_user_id, p_station, p_product_code, p_event, 'attempt ' || v_failures);
  if v_limit > 0 and v_failures >= v_limit then
    insert into user_login_event (user_id, station, product_code, event, detail)
    values (p_user_id, p_station, p_product_code, 'LOCKED', count_text(v_failures, 'failed attempt'));
    return -2;
  end if;
  return -1;
end $$;

-- Why the acting user may not manage this user; null when allowed. User
-- administration needs the right of the user profile screen and level 30.
create or replace function session_may_manage(p_acting text, p_target text, p_new_group text default null)
returns text
language plpgsql stable as $$
declare
  v_level integer := session_user_level(p_acting);
  v_right text := acting_right_refusal('mnuAdminUsers');
begin
  if v_right is not null then
    return v_right;
  end if;
  if v_level < 30 then
    return 'Error! Your access level does not allow changes to user profiles.';
  end if;
  if p_target is not null and session_user_level(p_target) > v_level then
    return 'Error! You cannot change a user of a higher access level.';
  end if;
  if p_new_group is not null
     and coalesce((select g.access_level from user_group g where g.groupid = p_new_group), 0) > v_level then
    return 'Error! You cannot assign a user group of a higher access level.';
  end if;
  return null;
end $$;

-- The support user (who alone sees and gives level 60) and the user whose
-- groups are always saved at level 50: installation settings.
create or replace function session_support_user()
returns text
language sql stable as $$
  select upper(session_config_text('SUPPORT USER ID', 'HOBKERZ4'))
$$;

-- The first characters of the support staff's user IDs (configuration
-- "SUPPORT USER PREFIX", else the support user's first seven).
create or replace function session_support_prefix()
returns text
language sql stable as $$
  select upper(coalesce(nullif(trim((select c.cfg_value from system_config c where c.cfg_code = 'SUPPORT USER PREFIX')), ''),
                        left(session_support_user(), 7)))
$$;

create or replace function session_privileged_user()
returns text
language sql stable as $$
  select upper(session_config_text('PRIVILEGED USER ID', 'PALOMER QUINT'))
$$;

-- Why the acting user may not create or change the group, or its rights, at
-- the given level (null: the level stays); null when allowed. Nobody changes
-- their own group or one above their own level, nor raises one above it, and
-- only the support user gives the level 60.
create or replace function session_group_refusal(p_group text, p_new_level integer default null,
                                                 p_by_user text default null)
returns text
language plpgsql stable as $$
declare
  v_group  text := upper(trim(coalesce(p_group, '')));
  v_acting text := acting_user(p_by_user);
  v_mine   integer := session_user_level(v_acting);
  v_old    integer;
begin
  if acting_right_refusal('mnuAdminGroup') is not null then
    return acting_right_refusal('mnuAdminGroup');
  end if;
  select g.access_level into v_old from user_group g where g.groupid = v_group;
  if client_session() or v_acting in (select u.user_id from user_profile u) then
    if v_group = (select u.user_group from user_profile u where u.user_id = v_acting) then
      return 'Error! You cannot change your own user group or its rights.';
    end if;
    if coalesce(v_old, 0) > v_mine or coalesce(p_new_level, 0) > v_mine then
      return 'You are not allowed to create or amend group of higher access level';
    end if;
    if p_new_level = 60 and v_acting is distinct from session_support_user() then
      return 'You are not allowed to create or amend group of higher access level';
    end if;
  end if;
  return null;
end $$;

-- Why the acting user may not change the group's rights; null when allowed.
-- Group administration needs the right of the user group screen.
create or replace function session_may_change_group(p_group text, p_by_user text)
returns text
language sql stable as $$
  select case
           when acting_right_refusal('mnuAdminGroup') is not null then acting_right_refusal('mnuAdminGroup')
           when not exists (select 1 from user_group g where g.groupid = upper(trim(p_group)))
             then 'Error! User group not found.'
           else session_group_refusal(p_group, null, p_by_user)
         end
$$;

-- Binds this backend to a session (replacing any earlier binding of it),
-- gives it a new secret key for the notes of its checks (acting_mark), and
-- hands out the session's next rebind key. Called by the binding procedures.
create or replace function session_bind_backend(p_session_id bigint)
returns text
language plpgsql as $$
declare
  v_key   text := encode(gen_random_bytes(24), 'hex');
  v_start timestamptz := (select a.backend_start from pg_stat_get_activity(pg_backend_pid()) a);
begin
  -- Bindings of backends that are gone are of no use to anyone.
  delete from session_binding b
   where b.session_id = p_session_id or (b.backend_pid = pg_backend_pid())
      or not exists (select 1 from pg_stat_get_activity(b.backend_pid) a where a.backend_start = b.backend_start);
  insert into session_binding (backend_pid, backend_start, token, session_id)
  values (pg_backend_pid(), v_start, nextval('session_binding_token'), p_session_id);
  update user_session s set rebind_hash = digest(v_key, 'sha256') where s.session_id = p_session_id;
  -- (the writes above gave one already, unless their triggers were off)
  perform acting_mark_new_key();
  return v_key;
end $$;

-- Whether a working connection bound to the session still runs.
create or replace function session_backend_alive(p_session_id bigint)
returns boolean
language sql stable as $$
  select exists (select 1 from session_binding b join pg_stat_get_activity(b.backend_pid) a
                     on a.backend_start = b.backend_start
                  where b.session_id = p_session_id)
$$;

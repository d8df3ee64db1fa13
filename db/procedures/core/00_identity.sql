-- Who is acting, and the answer rows every folder builds. Procedures take the
-- acting user from acting_user() only: call arguments that name a user are
-- kept for the call texts' shape, and no setting a connection can change
-- (set_config) is read. Conventions: docs/database.md.

-- True when this connection was opened by a client login (the working login
-- or a login granted its rights), not by the database owner's scripts.
create or replace function client_session()
returns boolean
language sql stable as $$
  select coalesce((select not r.rolsuper and pg_has_role(session_user, 'wms_user', 'MEMBER')
                     from pg_roles r where r.rolname = session_user), false)
$$;

-- The session this backend is bound to, whatever its state: null when the
-- backend was never bound. A backend is its process ID and start time.
create or replace function acting_session_id()
returns bigint
language sql stable as $$
  select b.session_id from session_binding b
   where b.backend_pid = pg_backend_pid()
     and b.backend_start = (select a.backend_start from pg_stat_get_activity(pg_backend_pid()) a)
$$;

-- The acting user. A client connection acts as the user its binding names,
-- while that session is open and the user neither disabled nor locked out;
-- otherwise as nobody (null). The argument, and the wms.user_id setting,
-- count only for the database owner's own sessions (demo data, maintenance,
-- pgTAP files), which no client login can open.
create or replace function acting_user(p_named text default null)
returns text
language sql stable as $$
  select case when client_session() then
           (select u.user_id from user_session s join user_profile u on u.user_id = s.user_id
             where s.session_id = acting_session_id() and s.ended_at is null
               and u.disable_flag <> 'Y' and u.lockout_flag is distinct from 'L')
         else coalesce(nullif(upper(trim(coalesce(p_named, ''))), ''),
                       nullif(current_setting('wms.user_id', true), ''), session_user::text) end
$$;

-- The workstation of the acting session.
create or replace function acting_station()
returns text
language sql stable as $$
  select s.station from user_session s where s.session_id = acting_session_id()
$$;

-- Why this connection may not act; null when it may.
create or replace function acting_refusal()
returns text
language plpgsql stable as $$
declare
  v_session bigint;
  s         record;
begin
  if not client_session() then
    return null;
  end if;
  v_session := acting_session_id();
  if v_session is null then
    return 'Error! You are not signed on.';
  end if;
  select us.ended_at, u.disable_flag, u.lockout_flag into s
    from user_session us join user_profile u on u.user_id = us.user_id
   where us.session_id = v_session;
  if not found or s.ended_at is not null then
    return 'Error! Your session has ended. Please sign on again.';
  elsif s.disable_flag = 'Y' then
    return 'Error! User ID is disabled.';
  elsif s.lockout_flag = 'L' then
    return 'Error! User ID is locked out.';
  end if;
  return null;
end $$;

-- The access level of the acting user's group (0 for nobody).
create or replace function acting_level()
returns integer
language sql stable as $$
  select coalesce((select g.access_level from user_profile u join user_group g on g.groupid = u.user_group
                    where u.user_id = acting_user()), 0)
$$;

-- Whether the acting user's group is granted a menu option (a right).
-- The database owner's scripts hold every right.
create or replace function acting_has_option(p_option text, p_product_code text default 'WMS')
returns boolean
language sql stable as $$
  select not client_session()
      or exists (select 1 from user_profile u join user_group_menu m on m.groupid = u.user_group
                  where u.user_id = acting_user() and m.product_code = p_product_code
                    and lower(m.option_name) = lower(p_option) and m.grant_flag = 'Y')
$$;

-- Whether the acting user still has to replace a password an administrator set.
create or replace function acting_must_change_password()
returns boolean
language sql stable as $$
  select client_session()
     and exists (select 1 from user_password p where p.user_id = acting_user() and p.must_change)
$$;

-- Why the acting user may not use a guarded function (a right named by its
-- menu option, and at least a level); null when allowed. A password marked
-- to be changed must be changed first.
create or replace function acting_right_refusal(p_option text, p_min_level integer default 0)
returns text
language plpgsql stable as $$
declare
  v_refuse text := acting_refusal();
begin
  if v_refuse is not null then
    return v_refuse;
  elsif acting_must_change_password() then
    return 'Error! Please change your password first.';
  elsif p_option is not null and not acting_has_option(p_option) then
    return 'Error! You are not authorised for this function.';
  elsif client_session() and acting_level() < coalesce(p_min_level, 0) then
    return format('Error! Access level %s or above is required.', p_min_level);
  end if;
  return null;
end $$;

-- A changing procedure's answer row: "SQLstatus", sqlmsg, sqlmsg2.
create or replace function status_row(p_status integer, p_msg text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$
  select p_status, coalesce(p_msg, ''), coalesce(p_msg2, '')
$$;

-- The answer row of a refusal (status -1), when there is one; no row when
-- the refusal is null.
-- Usage: return query select * from refusal_row(some_refusal(...)); if found then return; end if;
create or replace function refusal_row(p_refusal text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql immutable as $$
  select s.* from status_row(-1, p_refusal, p_msg2) s where p_refusal is not null
$$;

-- The refusal row for a connection that may not act; no row when it may.
-- Usage: return query select * from acting_refused(); if found then return; end if;
create or replace function acting_refused()
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select * from refusal_row(acting_refusal())
$$;

-- The same for a guarded function (acting_right_refusal).
create or replace function acting_right_refused(p_option text, p_min_level integer default 0)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language sql stable as $$
  select * from refusal_row(acting_right_refusal(p_option, p_min_level))
$$;

-- Statement trigger on every table a client could change through a procedure
-- (grants.sql installs it): a client connection that may not act writes
-- nothing, whichever procedure it calls. A user whose password must be
-- changed writes only the password and the own profile row (the password
-- change and the sign-off record themselves there); every other writer of
-- those two tables checks the user-administration right, which refuses such
-- a user too.
-- It runs as the owner: a plain statement of a client fires it too.
create or replace function acting_write_gate()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_refuse text := acting_refusal();
begin
  if v_refuse is null and tg_table_name not in ('user_password', 'user_profile')
     and acting_must_change_password() then
    v_refuse := 'Error! Please change your password first.';
  end if;
  if v_refuse is not null then
    raise exception '%', v_refuse using errcode = 'insufficient_privilege';
  end if;
  return null;
end $$;

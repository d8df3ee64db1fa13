-- Maker/checker: a second user confirms an action with ID and password.
-- The password is checked like a sign-on (hash in the database, failures
-- counted and locking as configured). Only a connection that may act (bound,
-- session open, user enabled, password not to be changed) gets a password
-- checked: any other is refused before, with the same answer whatever the
-- password, and nothing written; so no refusal of the write gate can roll a
-- failure count back or tell a right password from a wrong one. The
-- signed-on user may confirm an own action only when the caller allows it
-- (p_same_user 'Y').
create or replace function authorisation_checks(p_authoriser_id text, p_password text, p_user_id text,
                                                p_same_user text default 'N', p_action text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, authoriser_id text, access_level integer)
language plpgsql security definer set search_path = public, pg_temp as $$
#variable_conflict use_column
declare
  v_auth   text := upper(trim(coalesce(p_authoriser_id, '')));
  v_user   text := acting_user(p_user_id);
  v_action text := left(coalesce(p_action, ''), 200);
  u        user_profile%rowtype;
  v_check  integer;
  v_status integer := 0;
  v_msg    text;
  v_refuse text := acting_right_refusal(null);
begin
  if v_refuse is not null then
    perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
    return query select -1, v_refuse, ''::text, null::text, null::integer;
    return;
  end if;
  if v_auth = '' then
    v_status := -1; v_msg := 'Error! Authoriser ID is required.';
  elsif v_auth = v_user and coalesce(upper(trim(p_same_user)), 'N') <> 'Y' then
    v_status := -3; v_msg := 'Error! You cannot authorise your own action.';
  else
    select * into u from user_profile p where p.user_id = v_auth for update;
    if not found then
      perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
      v_status := -1; v_msg := 'Error! Invalid Authoriser ID or Password.';
    elsif u.lockout_flag = 'L' then
      v_status := -2; v_msg := 'Error! Authoriser ID is locked out.';
    else
      v_check := session_verify_password(v_auth, p_password, acting_station(),
                                         null, 'AUTH FAILED');
      if v_check = -2 then
        v_status := -2; v_msg := 'Error! Authoriser ID is locked out.';
      elsif v_check < 0 then
        v_status := -1; v_msg := 'Error! Invalid Authoriser ID or Password.';
      elsif u.disable_flag = 'Y' then
        v_status := -4; v_msg := 'Error! Authoriser ID is disabled.';
      end if;
    end if;
  end if;

  insert into authorisation_log (user_id, authoriser_id, action, accepted, reason)
  values (nullif(v_user, ''), nullif(v_auth, ''), v_action, v_status = 0, v_msg);

  if v_status < 0 then
    return query select v_status, v_msg, ''::text, null::text, null::integer;
  else
    return query select 0, 'Authorised.'::text, ''::text, v_auth, session_user_level(v_auth);
  end if;
end $$;

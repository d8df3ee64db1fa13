-- Maker/checker: a second user confirms an action with ID and password.
-- The password is checked like a sign-on (hash in the database, failures
-- counted and locking as configured). Only a connection that may act (bound,
-- session open, user enabled, password not to be changed) gets a password
-- checked: any other is refused before, with the same answer whatever the
-- password, and nothing written; so no refusal of the write gate can roll a
-- failure count back or tell a right password from a wrong one. The
-- signed-on user may confirm an own action only when the caller allows it
-- (p_same_user 'Y'). An unknown ID, a locked-out one and a wrong password
-- (the one that locks the ID too) get one answer, after the same work, so
-- the answer never tells which IDs exist; the log keeps the reason.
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
  v_reason text;
  v_refuse text := acting_right_refusal(null);
  v_denied constant text := 'Error! Invalid Authoriser ID or Password.';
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
      v_status := -1; v_msg := v_denied;
    elsif u.lockout_flag = 'L' then
      -- Locked: no password is checked, but the check's work is done.
      perform crypt(coalesce(p_password, ''), '$2a$10$6C4cM8pTqR1mN0vXyZaBcu');
      v_status := -1; v_msg := v_denied; v_reason := 'Error! Authoriser ID is locked out.';
    else
      v_check := session_verify_password(v_auth, p_password, acting_station(),
                                         null, 'AUTH FAILED');
      if v_check = -2 then
        v_status := -1; v_msg := v_denied; v_reason := 'Error! Authoriser ID is locked out.';
      elsif v_check < 0 then
        v_status := -1; v_msg := v_denied;
      elsif u.disable_flag = 'Y' then
        v_status := -4; v_msg := 'Error! Authoriser ID is disabled.';
      end if;
    end if;
  end if;

  insert into authorisation_log (user_id, authoriser_id, action, accepted, reason)
  values (nullif(v_user, ''), nullif(v_auth, ''), v_action, v_status = 0, coalesce(v_reason, v_msg));

  if v_status < 0 then
    return query select v_status, v_msg, ''::text, null::text, null::integer;
  else
    return query select 0, 'Authorised.'::text, ''::text, v_auth, session_user_level(v_auth);
  end if;
end $$;

-- An approval is recorded for the session that asked for it.
alter table authorisation_log alter column session_id set default acting_session_id();

-- A text taken literally in a LIKE pattern.
create or replace function like_literal(p_text text)
returns text
language sql immutable as $$
  select replace(replace(replace(coalesce(p_text, ''), '\', '\\'), '%', '\%'), '_', '\_')
$$;

-- The LIKE pattern of an approved action's text: p_pattern with {subject}
-- and {translated} filled in, both taken literally (a document number that
-- holds "{translated}" stays as it is).
create or replace function approval_action_like(p_pattern text, p_subject text, p_translated text)
returns text
language sql immutable as $$
  select array_to_string(array(select replace(u.part, '{subject}', like_literal(p_subject))
                                 from unnest(string_to_array(p_pattern, '{translated}')) with ordinality u(part, n)
                                order by u.n),
                         like_literal(p_translated))
$$;

-- The texts an approval of an approved action (its row r) may carry for the
-- document p_subject, as LIKE patterns: its base-language text, and where the
-- screen translates part of it, that part as the acting user's language words
-- it (the labels the program loads at sign-on: a wording that is not blank).
create or replace function approval_action_texts(r approved_action, p_subject text)
returns text[]
language plpgsql stable as $$
declare
  v_base text;
begin
  if r.translated_text is null then
    return array[approval_action_like(r.action_pattern, p_subject, null)];
  end if;
  v_base := replace(r.translated_text, '{subject}', coalesce(p_subject, ''));
  return array[approval_action_like(r.action_pattern, p_subject, v_base)]
      || array(select approval_action_like(r.action_pattern, p_subject, replace(f.ud_name, '|', '&'))
                 from field_label f
                where f.language_code = (select upper(trim(u.language)) from user_profile u
                                          where u.user_id = acting_user())
                  and lower(replace(f.org_name, '&', '|')) = lower(replace(v_base, '&', '|'))
                  and coalesce(trim(f.ud_name), '') <> '');
end $$;

-- Whether the authorisation_log row a is an unused approval of the action
-- r (its texts p_texts) given to the acting user p_user on this session and
-- backend, by another user unless r allows the user's own: everything
-- approval_take asks of it but the approver's right.
create or replace function approval_given_for(a authorisation_log, r approved_action, p_texts text[], p_user text)
returns boolean
language sql stable as $$
  select a.accepted and a.used_at is null and a.user_id = p_user and a.authoriser_id is not null
     and (r.same_user or a.authoriser_id <> p_user)
     and a.action ilike any (p_texts)
     and a.session_id is not distinct from acting_session_id()
     and a.backend_pid = pg_backend_pid()
     and a.logged_at >= (select b.backend_start from pg_stat_activity b where b.pid = pg_backend_pid())
$$;

-- Whether the approver holds the right the action r names (none named: yes).
create or replace function approval_right_held(r approved_action, p_authoriser text)
returns boolean
language sql stable as $$
  select r.authoriser_option is null
      or exists (select 1 from user_profile u join user_group_menu m on m.groupid = u.user_group
                  where u.user_id = p_authoriser and m.product_code = 'WMS'
                    and lower(m.option_name) = lower(r.authoriser_option) and m.grant_flag = 'Y')
$$;

-- Takes the approval that the procedure p_proc needs (its row of
-- approved_action, db/approvals.sql) for the document p_subject: an accepted
-- authorisation_log row of the acting user, recorded by this session on this
-- backend since it started, for this action (approval_action_texts), by
-- another user (or the acting user where same_user), by a holder of the
-- named right, not used before. Marks it used by p_proc and answers its log
-- row and the approver; nulls when there is none. Locked, so two calls
-- never take the same one.
create or replace function approval_take(p_proc text, p_subject text default null,
                                         out log_id bigint, out authoriser text)
language plpgsql as $$
#variable_conflict use_column
declare
  r        approved_action;
  v_user   text := acting_user();
  v_texts  text[];
  v_log    bigint;
  v_auth   text;
begin
  select * into r from approved_action a where a.proc_name = p_proc;
  if not found then
    raise exception 'approval_take: % needs no approval (db/approvals.sql)', p_proc;
  end if;
  if v_user is null or (concat(r.action_pattern, r.translated_text) like '%{subject}%' and coalesce(p_subject, '') = '') then
    return;
  end if;
  v_texts := approval_action_texts(r, p_subject);
  select a.log_id, a.authoriser_id into v_log, v_auth from authorisation_log a
   where a.accepted and a.used_at is null and a.user_id = v_user
     and approval_given_for(a, r, v_texts, v_user)
     and approval_right_held(r, a.authoriser_id)
   order by a.log_id desc
   limit 1
   for update skip locked;
  if v_log is null then
    return;
  end if;
  update authorisation_log a set used_at = now(), used_by = p_proc where a.log_id = v_log;
  log_id := v_log;
  authoriser := v_auth;
end $$;

-- Why the approval of p_proc for the document p_subject that approval_take
-- found none of is missing, when an approval was given all the same: its
-- approver lacks the right the action names. Null when none was given.
create or replace function approval_approver_refusal(p_proc text, p_subject text default null)
returns text
language plpgsql stable as $$
declare
  r        approved_action;
  v_user   text := acting_user();
  v_auth   text;
begin
  select * into r from approved_action a where a.proc_name = p_proc;
  if not found or r.authoriser_option is null or v_user is null then
    return null;
  end if;
  select a.authoriser_id into v_auth from authorisation_log a
   where a.accepted and a.used_at is null and a.user_id = v_user
     and approval_given_for(a, r, approval_action_texts(r, p_subject), v_user)
     and not approval_right_held(r, a.authoriser_id)
   order by a.log_id desc
   limit 1;
  if v_auth is null then
    return null;
  end if;
  return format('Error! The approver %s lacks the right to approve it (%s).', v_auth,
                coalesce((select o.description from menu_option o
                           where o.product_code = 'WMS' and lower(o.option_name) = lower(r.authoriser_option)),
                         r.authoriser_option));
end $$;

-- The refusal of a procedure whose approval for the document p_subject is
-- missing: the approver's missing right when an approval was given by a
-- user without it, else that an approval is needed.
drop function if exists approval_missing_text(text);
create or replace function approval_missing_text(p_proc text, p_subject text default null)
returns text
language sql stable as $$
  select coalesce(approval_approver_refusal(p_proc, p_subject),
                  case when a.same_user then 'Error! This action needs an authoriser''s approval.'
                       else 'Error! This action needs the approval of another user.' end)
    from approved_action a where a.proc_name = p_proc
$$;

-- Takes the approval that the procedure p_proc needs for the document
-- p_subject (approval_take); its refusal when there is none, else null.
create or replace function approval_refusal(p_proc text, p_subject text default null)
returns text
language plpgsql as $$
begin
  if (select t.log_id from approval_take(p_proc, p_subject) t) is null then
    return approval_missing_text(p_proc, p_subject);
  end if;
  return null;
end $$;

-- The same where the screen asks only when the configuration key p_config
-- is "Y" (the user profile's protected steps).
create or replace function approval_config_refusal(p_proc text, p_config text, p_subject text default null)
returns text
language plpgsql as $$
begin
  if coalesce(trim(session_config_text(p_config, '')), '') <> 'Y' then
    return null;
  end if;
  return approval_refusal(p_proc, p_subject);
end $$;

-- The e-mail queue, e-mail addresses and the SMTP password.

-- Queues one document e-mail. The document procedure must be allowed for
-- document e-mails: the sender outside the program calls it by name.
create or replace function email_queue_ins(p_user_id text, p_proc_name text, p_key1 text default null,
    p_key2 text default null, p_key3 text default null, p_key4 text default null,
    p_attachment text default null, p_extra_value text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, job_no bigint)
language plpgsql as $$
declare
  v record;
  v_job bigint;
begin
  select * into v from procedure_allowed_check('EMAIL_DOCUMENT', p_proc_name);
  if v."SQLstatus" < 0 then
    return query select v."SQLstatus", v.sqlmsg, v.sqlmsg2, null::bigint;
    return;
  end if;
  insert into email_queue (queued_by, proc_name, key1, key2, key3, key4, attachment, extra_value)
  values (acting_user(p_user_id), v.proc_name, p_key1, p_key2, p_key3, p_key4, p_attachment, p_extra_value)
  returning email_queue.job_no into v_job;
  return query select 0, 'Email queued.'::text, ''::text, v_job;
end $$;

-- Jobs by status: every waiting job, or the jobs processed on a day (today
-- when no day is given). The grid key is the caller's and changes nothing.
create or replace function email_queue_list_get(p_status text default 'WAITING', p_date date default null,
                                                p_grid_key text default null)
returns table(job_no bigint, status text, queued_by text, proc_name text, key1 text, key2 text, key3 text,
              key4 text, attachment text, queued_at text, processed_at text)
language sql stable as $$
  select q.job_no, q.status, q.queued_by, q.proc_name, q.key1, q.key2, q.key3, q.key4, q.attachment,
         to_char(q.queued_at, 'YYYY-MM-DD HH24:MI:SS'), to_char(q.processed_at, 'YYYY-MM-DD HH24:MI:SS')
  from email_queue q
  where q.status = upper(trim(coalesce(p_status, 'WAITING')))
    and (q.status = 'WAITING' and (p_date is null or q.queued_at::date = p_date)
         or q.status <> 'WAITING' and q.processed_at::date = coalesce(p_date, current_date))
  order by q.job_no
$$;

create or replace function email_queue_delete(p_user_id text, p_job_no numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if p_job_no is null or p_job_no <= 0 then
    return query select -1, 'Error! Please select an email job.'::text, ''::text;
    return;
  end if;
  delete from email_queue q where q.job_no = p_job_no;
  if not found then
    return query select -1, 'Error! Email job not found.'::text, p_job_no::text;
    return;
  end if;
  return query select 0, 'Email job deleted.'::text, p_job_no::text;
end $$;

-- The address kept for a client, customer and purpose; the client's own
-- address stands in for a customer without one. None for a client the
-- acting user may not work on.
create or replace function email_address_get(p_client text, p_customer text default null,
                                             p_purpose_code text default null)
returns table(email text, client text, customer text, purpose_code text)
language sql stable as $$
  select a.email, a.client, a.customer, a.purpose_code
  from email_address a
  where a.client = upper(trim(p_client)) and (select client_code_refusal(clean_key(p_client))) is null
    and a.customer in ('', upper(trim(coalesce(p_customer, ''))))
    and a.purpose_code = upper(trim(coalesce(p_purpose_code, '')))
  order by (a.customer = '')
  limit 1
$$;

-- The SMTP login's password for the mail routine: only for a signed-on user
-- whose group may send mail; anyone else gets no row.
create or replace function smtp_password_get()
returns table(cfg_value text)
language sql stable security definer set search_path = public, pg_temp as $$
  select s.secret_value from mail_secret s
   where s.secret_code = 'SMTP_LOGIN_PW'
     and acting_refusal() is null
     and (not client_session()
          or exists (select 1 from user_profile u join user_group g on g.groupid = u.user_group
                      where u.user_id = acting_user() and g.send_mail = 'Y'))
$$;

-- Moves the SMTP password out of the configuration (trigger of system_config).
create or replace function mail_secret_capture() returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  if new.cfg_code = 'SMTP_LOGIN_PW' and new.cfg_value is distinct from '********' then
    insert into mail_secret as s (secret_code, secret_value, updated_by)
    values ('SMTP_LOGIN_PW', nullif(new.cfg_value, ''), acting_user())
    on conflict (secret_code) do update
      set secret_value = excluded.secret_value, updated_by = excluded.updated_by, updated_at = now();
    new.cfg_value := case when coalesce(new.cfg_value, '') = '' then '' else '********' end;
  end if;
  return new;
end $$;

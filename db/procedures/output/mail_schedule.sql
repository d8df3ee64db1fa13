-- Reports sent by e-mail on a schedule; a service outside the program sends
-- them. Only schedules of clients the acting user may work on are read,
-- saved or deleted; the acting user is recorded as their writer.

create or replace function email_schedule_get(p_client text default null, p_email_code text default null,
                                              p_grid_key text default null)
returns table(client text, email_code text, period_type text, send_time text, next_due text, last_sent text,
              subject text, message text)
language sql stable as $$
  select s.client, s.email_code, s.period_type, s.send_time, to_char(s.next_due, 'YYYY-MM-DD'),
         to_char(s.last_sent, 'YYYY-MM-DD HH24:MI'), s.subject, s.message
  from email_schedule s
  where (p_client is null or s.client = upper(trim(p_client)))
    and s.client in (select ac from acting_clients() ac)
    and (p_email_code is null or s.email_code = upper(trim(p_email_code)))
  order by s.client, s.email_code
$$;

create or replace function email_schedule_update(p_client text, p_email_code text, p_period_type text,
    p_send_time text, p_next_due date, p_subject text, p_message text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := upper(trim(coalesce(p_client, '')));
  v_code text := upper(trim(coalesce(p_email_code, '')));
  v_period text := upper(trim(coalesce(p_period_type, '')));
  v_time text := trim(coalesce(p_send_time, ''));
begin
  if v_client = '' then
    return query select -1, 'Error! Client is required.'::text, ''::text;
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client), v_client);
  if found then
    return;
  end if;
  if v_code = '' then
    return query select -1, 'Error! Email report code is required.'::text, ''::text;
    return;
  end if;
  if v_code not like 'EMAIL%' or position('%' in v_code) > 0
     or not exists (select 1 from get_report_procedure('PROCEDURE', v_code)) then
    return query select -1, 'Error! Invalid email report code.'::text, v_code;
    return;
  end if;
  if v_period not in ('DAY', 'WEEK', 'MONTH') then
    return query select -1, 'Error! Interval must be DAY, WEEK or MONTH.'::text, v_period;
    return;
  end if;
  if v_time !~ '^([01][0-9]|2[0-3]):[0-5][0-9]$' then
    return query select -1, 'Error! Invalid time to send.'::text, v_time;
    return;
  end if;
  if p_next_due is null then
    return query select -1, 'Error! Next due date is required.'::text, ''::text;
    return;
  end if;
  insert into email_schedule as s (client, email_code, period_type, send_time, next_due, subject, message,
                                   created_by)
  values (v_client, v_code, v_period, v_time, p_next_due, p_subject, p_message,
          acting_user(p_user_id))
  on conflict (client, email_code) do update
    set period_type = excluded.period_type, send_time = excluded.send_time, next_due = excluded.next_due,
        subject = excluded.subject, message = excluded.message,
        updated_by = acting_user(p_user_id), updated_at = now();
  return query select 0, 'Email schedule saved.'::text, v_client || ' / ' || v_code;
end $$;

create or replace function email_schedule_delete(p_client text, p_email_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(client_refusal(clean_key(p_client)), coalesce(clean_key(p_client), ''));
  if found then
    return;
  end if;
  delete from email_schedule s
  where s.client = upper(trim(coalesce(p_client, ''))) and s.email_code = upper(trim(coalesce(p_email_code, '')));
  if not found then
    return query select -1, 'Error! Email schedule not found.'::text,
                        coalesce(p_client, '') || ' / ' || coalesce(p_email_code, '');
    return;
  end if;
  return query select 0, 'Email schedule deleted.'::text, upper(trim(p_client)) || ' / ' || upper(trim(p_email_code));
end $$;

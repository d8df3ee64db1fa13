create or replace function ins_application_log(p_log_type text, p_log_number numeric, p_source text, p_message text)
returns void
language sql as $$
  insert into application_log (log_type, log_number, source, message)
  values (coalesce(p_log_type, 'DEBUG'), p_log_number, p_source, p_message)
$$;

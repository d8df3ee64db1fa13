-- Interface exports queued for later: one row per export asked for, with the
-- keys as given (a blank key is stored as no key).
create or replace function interface_queue_insert(p_file_prefix text, p_export_type text, p_client text,
                                                  p_key1 text default null, p_key2 text default null,
                                                  p_key3 text default null, p_user_id text default null,
                                                  p_caller text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
  v_refuse text := client_refusal(p_client);
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse);
    return;
  end if;
  if clean_key(p_export_type) is null then
    return query select * from status_row(-1, 'Error! Export type is missing.');
    return;
  end if;
  insert into interface_queue (file_prefix, export_type, client, key1, key2, key3, caller, created_by)
  values (clean_text(p_file_prefix), clean_key(p_export_type), p_client, clean_text(p_key1), clean_text(p_key2),
          clean_text(p_key3), clean_text(p_caller), acting_user());
  return query select * from status_row(0, 'Export queued.', clean_key(p_export_type));
end $$;

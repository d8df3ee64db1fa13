-- The application log. A client connection writes only rows of its own bound
-- session: the user and the workstation come from the binding (acting_user(),
-- acting_station()), never from an argument or a setting, and a connection that
-- may not act writes nothing (the table's write gate refuses it). Texts are cut
-- to a fixed size. The database owner's scripts name the user as before (the
-- wms.user_id setting, through the columns' defaults).
create or replace function ins_application_log(p_log_type text, p_log_number numeric, p_source text, p_message text)
returns void
language plpgsql as $$
begin
  if client_session() then
    insert into application_log (log_type, log_number, source, message, user_id, station)
    values (left(coalesce(p_log_type, 'DEBUG'), 20), p_log_number, left(p_source, 200), left(p_message, 4000),
            acting_user(), acting_station());
  else
    insert into application_log (log_type, log_number, source, message)
    values (left(coalesce(p_log_type, 'DEBUG'), 20), p_log_number, left(p_source, 200), left(p_message, 4000));
  end if;
end $$;

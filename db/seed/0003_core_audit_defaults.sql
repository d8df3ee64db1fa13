-- Audit columns and station columns take their default from the acting
-- session, never from a setting a connection could change. Tables written
-- with the old defaults (current_setting('wms.user_id') / 'wms.station') are
-- brought over here on every load, so a new table may use either form.
do $$ declare r record; v_new text; begin
  for r in select c.relname, a.attname, pg_get_expr(d.adbin, d.adrelid) as expr
             from pg_attrdef d
             join pg_class c on c.oid = d.adrelid
             join pg_attribute a on a.attrelid = d.adrelid and a.attnum = d.adnum
            where c.relnamespace = 'public'::regnamespace
              and pg_get_expr(d.adbin, d.adrelid) ~ 'current_setting\(''wms\.(user_id|station)'''
  loop
    if r.expr ~ 'wms\.station' then
      v_new := 'acting_station()';
    elsif r.expr ~ 'CURRENT_USER|current_user' then
      v_new := 'coalesce(acting_user(), CURRENT_USER::text)';
    else
      v_new := 'acting_user()';
    end if;
    execute format('alter table %I alter column %I set default %s', r.relname, r.attname, v_new);
  end loop;
end $$;

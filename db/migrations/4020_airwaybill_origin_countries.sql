-- An air waybill's country (its origin: characters 4 to 6 of the number a
-- transport order holds) is a code of the country list, and the waybill
-- screen checks it there. A stored waybill whose country the list lacks
-- (an airport's code, "SIN") could not be typed again to load it: each such
-- code is added to the list, so every stored waybill loads and the list
-- holds what waybills carry, and logged in data_repair_log.
do $$
declare
  r record;
  v_seq numeric;
begin
  select coalesce(max(p.seq_no), 0) into v_seq from parameter p where p.param_group = 'COUNTRY';
  for r in
    select upper(trim(m.country)) as code, count(*) as waybills
      from airwaybill_master m
     where trim(coalesce(m.country, '')) <> ''
       and not exists (select 1 from parameter p
                        where p.param_group = 'COUNTRY' and upper(trim(p.param_code)) = upper(trim(m.country)))
     group by upper(trim(m.country))
     order by 1
  loop
    v_seq := v_seq + 1;
    insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag)
    values ('COUNTRY', r.code, 'Air waybill origin ' || r.code, null, v_seq, 'N')
    on conflict (param_group, param_code) do nothing;
    insert into data_repair_log (subject, row_key, old_value, new_value, note)
    values ('parameter.COUNTRY', r.code, null, r.code,
            'named by ' || r.waybills || ' stored air waybill(s) and missing from the country list: added');
    raise warning 'Country % of % stored air waybill(s) was not in the country list; added.', r.code, r.waybills;
  end loop;
end $$;

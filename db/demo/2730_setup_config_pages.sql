-- The warehouses' own document series are series groups of the serial page.
insert into parameter (param_group, param_code, param_desc, seq_no)
select 'SEQ_GROUP', x.seq_group, 'Series of ' || x.seq_group, 10 + row_number() over (order by x.seq_group)
  from (select distinct upper(trim(w.seq_group)) as seq_group from warehouse w
         where coalesce(trim(w.seq_group), '') <> '') x
on conflict (param_group, param_code) do nothing;

insert into device_registry (device_id, device_name, device_type) values
  ('RF01', 'Receiving bay handheld', 'RF_PDA'),
  ('RF02', 'Picking handheld', 'RF_PDA')
on conflict (device_id) do nothing;

-- Demo drivers for the despatch data dialog.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('DRIVER', 'DRV01', 'Tom Baker', null, 1, 'N'),
  ('DRIVER', 'DRV02', 'Ana Ruiz', null, 2, 'N')
on conflict (param_group, param_code) do nothing;

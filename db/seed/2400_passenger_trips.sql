-- Vessel trips: ports, charter trip types and charge units, the trip
-- numbers, the trip lookup, the passenger movement grid, spoken refusals and
-- the trip manifest.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('TERMINAL', 'MAIN', 'Main terminal', null, 1, 'Y'),
  ('TRIP_TYPE', 'PASSENGER', 'Passengers only', null, 1, 'Y'),
  ('TRIP_TYPE', 'CARGO', 'Cargo only', null, 2, 'N'),
  ('TRIP_TYPE', 'MIXED', 'Passengers and cargo', null, 3, 'N'),
  ('TRIP_CHARGE', 'TRIP', 'Per trip', null, 1, 'Y'),
  ('TRIP_CHARGE', 'HOUR', 'Per hour', null, 2, 'N'),
  ('TRIP_CHARGE', 'PAX', 'Per passenger', null, 3, 'N'),
  ('TRIP_CHARGE', 'TONNE', 'Per tonne', null, 4, 'N')
on conflict (param_group, param_code) do nothing;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'TRIP', 'Vessel trip', 'TRP', 0, 7)
on conflict do nothing;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('PSGR_TRIP', 'popup_psgr_trip_get', 'Vessel trips of a movement type')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('PSGR_MOVE', 0, 'Passenger', 12, 'L', null),
  ('PSGR_MOVE', 1, 'Name', 28, 'L', null),
  ('PSGR_MOVE', 2, 'Site of Work', 14, 'L', null),
  ('PSGR_MOVE', 3, 'Client', 10, 'L', null),
  ('POPUPHELPPSGR_TRIP', 0, 'Trip Number', 12, 'L', 9000),
  ('POPUPHELPPSGR_TRIP', 1, 'Date', 10, 'L', null),
  ('POPUPHELPPSGR_TRIP', 2, 'Status', 9, 'L', null),
  ('POPUPHELPPSGR_TRIP', 3, 'Vessel', 10, 'L', null),
  ('POPUPHELPPSGR_TRIP', 4, 'Voyage', 7, 'R', null),
  ('POPUPHELPPSGR_TRIP', 5, 'Port From', 10, 'L', null),
  ('POPUPHELPPSGR_TRIP', 6, 'Port To', 10, 'L', null),
  ('POPUPHELPPSGR_TRIP', 7, 'Client', 10, 'L', null)
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
      form_width = excluded.form_width;

insert into system_config (cfg_code, cfg_value, description) values
  ('TEXT2SPEECH_RXV', 'N', 'Speak the refusals of passenger embarkation and disembarkation (Y/N)')
on conflict (cfg_code) do nothing;

-- The trip manifest: one parameter, the trip number.
insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('TRIP NO', 'Trip Number', 'STRING', 'The vessel trip')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - RXV TRIP MANIFEST', 'TRANSPORT', 'Trip Manifest.rpt', null,
   'Manifest of a vessel trip (parameter: trip number)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, 1, 'TRIP NO', 'M', null
  from report_master m where m.report_name = 'SYSRPT - RXV TRIP MANIFEST'
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_trip_manifest', 'Trip manifest')
on conflict do nothing;

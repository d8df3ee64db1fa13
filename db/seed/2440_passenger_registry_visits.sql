-- The passenger registry and the visitor registry: code lists, passenger
-- numbering, grid layouts and the passenger list report.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('PLACE_OF_WORK', 'OFFSHORE', 'Offshore platform', null, 1, 'N'),
  ('PLACE_OF_WORK', 'YARD', 'Fabrication yard', null, 2, 'N'),
  ('PLACE_OF_WORK', 'TERMINAL', 'Terminal', null, 3, 'N'),
  ('VISITCODE', 'MEETING', 'Meeting', null, 1, 'Y'),
  ('VISITCODE', 'DELIVERY', 'Delivery', null, 2, 'N'),
  ('VISITCODE', 'COLLECTION', 'Collection', null, 3, 'N'),
  ('VISITCODE', 'SERVICE', 'Service and maintenance', null, 4, 'N'),
  ('VISITCODE', 'AUDIT', 'Audit or inspection', null, 5, 'N')
on conflict (param_group, param_code) do nothing;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'PASSENGER', 'Passenger', 'PX', 0, 6)
on conflict (seq_group, seq_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align) values
  ('PSGR_REGISTRY', 0, 'Passenger', 10, 'L'),
  ('PSGR_REGISTRY', 1, 'Passenger Name', 28, 'L'),
  ('VISITORREGISTRY', 0, 'Row ID', 7, 'R'),
  ('VISITORREGISTRY', 1, 'Visitor ID', 12, 'L'),
  ('VISITORREGISTRY', 2, 'Visitor Name', 20, 'L'),
  ('VISITORREGISTRY', 3, 'Company', 20, 'L'),
  ('VISITORREGISTRY', 4, 'Pass ID', 8, 'L'),
  ('VISITORREGISTRY', 5, 'Arrival', 14, 'L'),
  ('VISITORREGISTRY', 6, 'Depart', 14, 'L'),
  ('VISITORREGISTRY', 7, 'Person Visit', 16, 'L'),
  ('VISITORREGISTRY', 8, 'Visit Code', 10, 'L'),
  ('VISITORREGISTRY', 9, 'Vehicle', 10, 'L'),
  -- The rest of a visit, carried by the list's rows but not shown.
  ('VISITORREGISTRY', 10, 'Gender', 0, 'L'),
  ('VISITORREGISTRY', 11, 'Company ID', 0, 'L'),
  ('VISITORREGISTRY', 12, 'Address', 0, 'L'),
  ('VISITORREGISTRY', 13, 'State', 0, 'L'),
  ('VISITORREGISTRY', 14, 'Country', 0, 'L'),
  ('VISITORREGISTRY', 15, 'Post Code', 0, 'L'),
  ('VISITORREGISTRY', 16, 'Phone', 0, 'L'),
  ('VISITORREGISTRY', 17, 'Fax', 0, 'L'),
  ('VISITORREGISTRY', 18, 'Mobile', 0, 'L'),
  ('VISITORREGISTRY', 19, 'E-mail', 0, 'L'),
  ('VISITORREGISTRY', 20, 'Remark', 0, 'L')
on conflict (grid_key, col_no) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - PASSENGER_LIST', 'TRANSPORT', 'Passenger List.rpt', null,
   'Passengers of a client (parameter: client)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, 1, 'CLIENT', 'M', null from report_master m where m.report_name = 'SYSRPT - PASSENGER_LIST'
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_passenger_list', 'Passengers of a client')
on conflict do nothing;

-- The air waybill screen and the consignment note dialog: grid layouts, the
-- air waybill lookup, the airline code list and the documents' templates.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('AWBLINE', 0, 'Line', 5, 'R', 12000),
  ('AWBLINE', 1, 'Pieces', 8, 'R', null),
  ('AWBLINE', 2, 'Gross Weight', 13, 'R', null),
  ('AWBLINE', 3, 'Kg/Lb', 7, 'C', null),
  ('AWBLINE', 4, 'R Cls', 6, 'C', null),
  ('AWBLINE', 5, 'Commodity', 10, 'L', null),
  ('AWBLINE', 6, 'Charge Weight', 14, 'R', null),
  ('AWBLINE', 7, 'Rate / Charge', 14, 'R', null),
  ('AWBLINE', 8, 'Total', 12, 'R', null),
  ('AWBLINE', 9, 'Nature and Quantity of Goods', 30, 'L', null),
  ('AWBLINE', 10, 'Pay Mode', 10, 'C', null),
  ('AWBETC', 0, 'Line', 5, 'R', 7000),
  ('AWBETC', 1, 'Charge Code', 13, 'L', null),
  ('AWBETC', 2, 'Amount', 12, 'R', null),
  ('AWBETC', 3, 'Pay Mode', 10, 'C', null),
  ('AWBETC', 4, 'Due', 6, 'C', null),
  ('AIRWAYBILL', 0, 'Air Waybill', 12, 'L', 9000),
  ('AIRWAYBILL', 1, 'Airline', 9, 'L', null),
  ('AIRWAYBILL', 2, 'Country', 9, 'L', null),
  ('AIRWAYBILL', 3, 'Client', 9, 'L', null),
  ('AIRWAYBILL', 4, 'Consignee', 12, 'L', null),
  ('AIRWAYBILL', 5, 'Status', 10, 'L', null),
  ('AIRWAYBILL', 6, 'Departure', 12, 'L', null),
  ('AIRWAYBILL', 7, 'Destination', 13, 'L', null),
  ('CONNOTEENTRY', 0, 'Line', 5, 'R', 12000),
  ('CONNOTEENTRY', 1, '6. Marks and Nos', 18, 'L', null),
  ('CONNOTEENTRY', 2, '7. No Packages', 15, 'R', null),
  ('CONNOTEENTRY', 3, '8. Packing Method', 17, 'L', null),
  ('CONNOTEENTRY', 4, '9. Nature of Goods', 24, 'L', null),
  ('CONNOTEENTRY', 5, '10. Statistical No', 0, 'L', null),
  ('CONNOTEENTRY', 6, '11. Weight (Kg)', 15, 'R', null),
  ('CONNOTEENTRY', 7, '12. Volume (M3)', 16, 'R', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
delete from grid_title g where g.grid_key = 'AWBLINE' and g.col_no > 10;
delete from grid_title g where g.grid_key = 'AWBETC' and g.col_no > 4;
delete from grid_title g where g.grid_key = 'AIRWAYBILL' and g.col_no > 7;
delete from grid_title g where g.grid_key = 'CONNOTEENTRY' and g.col_no > 7;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('AIRWAYBILL', 'popup_airwaybill_get', 'Air waybills of an airline and country')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('AIRLINE', '618', 'Singapore Airlines', null, 1, 'Y'),
  ('AIRLINE', '232', 'Malaysia Airlines', null, 2, 'N'),
  ('AIRLINE', '126', 'Garuda Indonesia', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('AIRLINE', 'Airline', 'STRING', 'The airline code of an air waybill'),
  ('AWBCOUNTRY', 'Origin Country', 'STRING', 'The country code of an air waybill'),
  ('AIRWAYBILL', 'Air Waybill', 'STRING', 'The air waybill number')
on conflict (param_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_AIRWAYBILL_1', 'TRANSPORT', 'Air Waybill.rpt', null,
   'Air waybill (parameters: airline, country, air waybill number)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_AIRWAYBILL_2', 'TRANSPORT', 'Air Waybill Charges.rpt', null,
   'Air waybill charges copy (parameters: airline, country, air waybill number)'),
  ('SYSTEM REPORTS', 'REPORT_TEMPLATE_CONNOTE', 'TRANSPORT', 'Consignment Note.rpt', null,
   'Road consignment note of a truck load (parameters: client, load reference)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, 'M', null
  from report_master m
  join (values ('REPORT_TEMPLATE_AIRWAYBILL_1', 1, 'AIRLINE'), ('REPORT_TEMPLATE_AIRWAYBILL_1', 2, 'AWBCOUNTRY'),
               ('REPORT_TEMPLATE_AIRWAYBILL_1', 3, 'AIRWAYBILL'), ('REPORT_TEMPLATE_AIRWAYBILL_2', 1, 'AIRLINE'),
               ('REPORT_TEMPLATE_AIRWAYBILL_2', 2, 'AWBCOUNTRY'), ('REPORT_TEMPLATE_AIRWAYBILL_2', 3, 'AIRWAYBILL'),
               ('REPORT_TEMPLATE_CONNOTE', 1, 'CLIENT'), ('REPORT_TEMPLATE_CONNOTE', 2, 'LOADREF'))
       as p (name, seq, code) on p.name = m.report_name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_airwaybill', 'Air waybill with its charges and rating lines'),
  ('REPORT', 'rpt_connote', 'Road consignment note of a truck load')
on conflict do nothing;

-- Debit and credit notes: numbering, the GST transaction code, the line
-- grids, the lookups and the system reports.

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'CREDIT NOTE', 'Credit note', 'CN', 0, 8)
on conflict do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('GST TRX CODE AR', 'GST-OUT', 'AR transaction code that the GST of debit and credit notes posts to')
on conflict (cfg_code) do nothing;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('DEBIT', 'popup_debit_note_get', 'Debit notes of a company'),
  ('CREDIT', 'popup_credit_note_get', 'Credit notes of a company')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

delete from grid_title g where g.grid_key in ('DEBITNOTE', 'CREDITNOTE', 'DEBIT', 'CREDIT');
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('DEBITNOTE', 0, 'Line', 5, 'R', 15000),
  ('DEBITNOTE', 1, 'Billing Group', 12, 'L', null),
  ('DEBITNOTE', 2, 'Bill Code', 12, 'L', null),
  ('DEBITNOTE', 3, 'Description', 24, 'L', null),
  ('DEBITNOTE', 4, 'Reference', 12, 'L', null),
  ('DEBITNOTE', 5, 'UOM', 6, 'L', null),
  ('DEBITNOTE', 6, 'Quantity', 10, 'R', null),
  ('DEBITNOTE', 7, 'Unit Price', 10, 'R', null),
  ('DEBITNOTE', 8, 'Amount', 11, 'R', null),
  ('DEBITNOTE', 9, 'Discount', 10, 'R', null),
  ('DEBITNOTE', 10, 'GST Rate', 9, 'R', null),
  ('DEBITNOTE', 11, 'GST Amount', 11, 'R', null),
  ('DEBITNOTE', 12, 'Line Total', 11, 'R', null),
  ('DEBITNOTE', 13, 'Note Amount', 12, 'R', null),
  ('DEBITNOTE', 14, 'Note Discount', 13, 'R', null),
  ('DEBITNOTE', 15, 'Note Net', 11, 'R', null),
  ('DEBITNOTE', 16, 'Note GST', 11, 'R', null),
  ('DEBITNOTE', 17, 'Note Total', 11, 'R', null),
  ('CREDITNOTE', 0, 'DN Line', 7, 'R', 15000),
  ('CREDITNOTE', 1, 'Billing Group', 12, 'L', null),
  ('CREDITNOTE', 2, 'Bill Code', 12, 'L', null),
  ('CREDITNOTE', 3, 'Description', 24, 'L', null),
  ('CREDITNOTE', 4, 'Reference', 12, 'L', null),
  ('CREDITNOTE', 5, 'UOM', 6, 'L', null),
  ('CREDITNOTE', 6, 'Quantity', 10, 'R', null),
  ('CREDITNOTE', 7, 'Unit Price', 10, 'R', null),
  ('CREDITNOTE', 8, 'Amount', 11, 'R', null),
  ('CREDITNOTE', 9, 'Discount', 10, 'R', null),
  ('CREDITNOTE', 10, 'GST Rate', 9, 'R', null),
  ('CREDITNOTE', 11, 'GST Amount', 11, 'R', null),
  ('CREDITNOTE', 12, 'Line Total', 11, 'R', null),
  ('CREDITNOTE', 13, 'Note Amount', 12, 'R', null),
  ('CREDITNOTE', 14, 'Note GST', 11, 'R', null),
  ('CREDITNOTE', 15, 'Note Total', 11, 'R', null),
  ('DEBIT', 0, 'Debit Note', 12, 'L', 9000),
  ('DEBIT', 1, 'Client', 10, 'L', null),
  ('DEBIT', 2, 'Date', 10, 'L', null),
  ('DEBIT', 3, 'Status', 10, 'L', null),
  ('DEBIT', 4, 'Total', 11, 'R', null),
  ('DEBIT', 5, 'Document Ref', 13, 'L', null),
  ('CREDIT', 0, 'Credit Note', 12, 'L', 9000),
  ('CREDIT', 1, 'Debit Note', 12, 'L', null),
  ('CREDIT', 2, 'Client', 10, 'L', null),
  ('CREDIT', 3, 'Date', 10, 'L', null),
  ('CREDIT', 4, 'Status', 10, 'L', null),
  ('CREDIT', 5, 'Total', 11, 'R', null);

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - DEBIT NOTE', 'BILLING', 'Debit Note.rpt', null,
   'A debit note with its lines and totals (company, debit note)'),
  ('SYSTEM REPORTS', 'SYSRPT - CREDIT NOTE', 'BILLING', 'Credit Note.rpt', null,
   'A credit note with its lines and totals (company, credit note)')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('DEBIT NOTE', 'Debit Note', 'STRING', 'The debit note'),
  ('CREDIT NOTE', 'Credit Note', 'STRING', 'The credit note')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - DEBIT NOTE', 1, 'COMPANY', 'M'),
               ('SYSRPT - DEBIT NOTE', 2, 'DEBIT NOTE', 'M'),
               ('SYSRPT - CREDIT NOTE', 1, 'COMPANY', 'M'),
               ('SYSRPT - CREDIT NOTE', 2, 'CREDIT NOTE', 'M'))
       as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_debit_note', 'Debit note'),
  ('REPORT', 'rpt_credit_note', 'Credit note')
on conflict do nothing;

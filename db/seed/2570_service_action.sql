-- The technician side of customer service: the code lists of the service
-- action screen and of the CRM specific parameters screen, and their grid
-- layouts. Codes users may change are inserted once.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  -- job titles are the one list "JOB_TITLE" (its first codes: the staff screen's seed)
  ('JOB_TITLE', 'TECHNICIAN', 'Service Technician', null, 5, 'N'),
  ('JOB_TITLE', 'COORDINATOR', 'Service Coordinator', null, 6, 'N'),
  ('STAFF STATUS', 'ACTIVE', 'Active', null, 1, 'Y'),
  ('STAFF STATUS', 'INACTIVE', 'Inactive', null, 2, 'N'),
  ('STAFF STATUS', 'RESIGNED', 'Resigned', null, 3, 'N'),
  ('SERVICE CATEGORY', 'GENERAL', 'General', null, 1, 'Y'),
  ('SERVICE CATEGORY', 'ELECTRICAL', 'Electrical', null, 2, 'N'),
  ('SERVICE CATEGORY', 'MECHANICAL', 'Mechanical', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('CRMSERVICEUPD', 0, 'Line #', 6, 'R', 9000),
  ('CRMSERVICEUPD', 1, 'Service / Parts Code', 18, 'L', null),
  ('CRMSERVICEUPD', 2, 'Qty', 7, 'R', null),
  ('CRMSERVICEUPD', 3, 'Unit Price', 10, 'R', null),
  ('CRMSERVICEUPD', 4, 'Amount', 10, 'R', null),
  ('CRMSERVICEUPD', 5, 'Disc %', 7, 'R', null),
  ('CRMSERVICEUPD', 6, 'Discount', 10, 'R', null),
  ('CRMSERVICEUPD', 7, 'GST %', 7, 'R', null),
  ('CRMSERVICEUPD', 8, 'GST', 9, 'R', null),
  ('CRMSERVICEUPD', 9, 'Net Amount', 11, 'R', null),
  ('CRMSERVICEUPD', 10, 'Maker', 10, 'L', null),
  ('CRMSERVICEUPD', 11, 'Last Update', 11, 'L', null),
  ('CRMPARAMOPTION', 0, 'Parameter', 25, 'L', 3075),
  ('CRMPARAMSERVICE STAFF', 0, 'Employee #', 12, 'L', 7095),
  ('CRMPARAMSERVICE STAFF', 1, 'Name', 22, 'L', null),
  ('CRMPARAMSERVICE STAFF', 2, 'Job Title', 12, 'L', null),
  ('CRMPARAMSERVICE STAFF', 3, 'Department', 12, 'L', null),
  ('CRMPARAMSERVICE STAFF', 4, 'District', 10, 'L', null),
  ('CRMPARAMSERVICE STAFF', 5, 'Status', 9, 'L', null),
  ('CRMPARAMSERVICE CODE - SYMPTOM', 0, 'Service Code', 12, 'L', 7095),
  ('CRMPARAMSERVICE CODE - SYMPTOM', 1, 'Description', 30, 'L', null),
  ('CRMPARAMSERVICE CODE - SYMPTOM', 2, 'Category', 12, 'L', null),
  ('CRMPARAMSERVICE CODE - SYMPTOM', 3, '', 2, 'L', null),
  ('CRMPARAMSERVICE CODE - DEFECT', 0, 'Service Code', 12, 'L', 7095),
  ('CRMPARAMSERVICE CODE - DEFECT', 1, 'Description', 30, 'L', null),
  ('CRMPARAMSERVICE CODE - DEFECT', 2, 'Category', 12, 'L', null),
  ('CRMPARAMSERVICE CODE - DEFECT', 3, '', 2, 'L', null),
  ('CRMPARAMSERVICE CODE - REPAIR', 0, 'Service Code', 12, 'L', 7095),
  ('CRMPARAMSERVICE CODE - REPAIR', 1, 'Description', 30, 'L', null),
  ('CRMPARAMSERVICE CODE - REPAIR', 2, 'Category', 12, 'L', null),
  ('CRMPARAMSERVICE CODE - REPAIR', 3, '', 2, 'L', null)
on conflict do nothing;

-- Customer service, the consumer side: the grid layouts of the consumer
-- profile and project warranty screens, the demography codes with their
-- value lists, the warranty extension periods and the service districts.

delete from grid_title g where g.grid_key in ('CRMWARRANTY', 'CRMCONSUMER', 'CRMPROJECTITEM', 'CRMPROJECTSERIAL');
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('CRMWARRANTY', 0, 'Warranty #', 12, 'L', null),
  ('CRMWARRANTY', 1, 'Application #', 12, 'L', null),
  ('CRMWARRANTY', 2, 'Brand', 10, 'L', null),
  ('CRMWARRANTY', 3, 'Item No', 14, 'L', null),
  ('CRMWARRANTY', 4, 'Purchase Date', 11, 'L', null),
  ('CRMWARRANTY', 5, 'Labour Expiry', 11, 'L', null),
  ('CRMWARRANTY', 6, 'Parts Expiry', 11, 'L', null),
  ('CRMWARRANTY', 7, 'Key Comp. Expiry', 11, 'L', null),
  ('CRMWARRANTY', 8, 'Color', 8, 'L', null),
  ('CRMWARRANTY', 9, 'Serial #', 14, 'L', null),
  ('CRMWARRANTY', 10, 'IMEI #', 14, 'L', null),
  ('CRMWARRANTY', 11, 'Batch #', 10, 'L', null),
  ('CRMWARRANTY', 12, 'Dealer', 12, 'L', null),
  ('CRMWARRANTY', 13, 'Installer', 12, 'L', null),
  ('CRMWARRANTY', 14, 'Purpose', 12, 'L', null),
  ('CRMCONSUMER', 0, 'Demographic Code', 18, 'L', null),
  ('CRMCONSUMER', 1, 'Value', 18, 'L', null),
  ('CRMPROJECTITEM', 0, 'Item No', 16, 'L', null),
  ('CRMPROJECTITEM', 1, 'Qty', 8, 'R', null),
  ('CRMPROJECTSERIAL', 0, 'Unit #', 8, 'L', null),
  ('CRMPROJECTSERIAL', 1, 'Item No', 14, 'L', null),
  ('CRMPROJECTSERIAL', 2, 'Serial No', 16, 'L', null),
  ('CRMPROJECTSERIAL', 3, 'Color', 8, 'L', null),
  ('CRMPROJECTSERIAL', 4, 'Qty', 6, 'R', null),
  ('CRMPROJECTSERIAL', 5, 'Warranty Till', 11, 'L', null),
  ('CRMPROJECTSERIAL', 6, 'Last Service', 11, 'L', null);

-- A demography code is itself the parameter group of its allowed values.
-- A warranty extension period begins with its number of months and a blank.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('CRM_DEMOGRAPHY', 'AGE_GROUP', 'Age Group', null, 1, 'N'),
  ('CRM_DEMOGRAPHY', 'HOUSING', 'Housing Type', null, 2, 'N'),
  ('AGE_GROUP', 'BELOW 25', 'Below 25', null, 1, 'N'),
  ('AGE_GROUP', '25-40', '25 to 40', null, 2, 'N'),
  ('AGE_GROUP', '41-60', '41 to 60', null, 3, 'N'),
  ('AGE_GROUP', 'ABOVE 60', 'Above 60', null, 4, 'N'),
  ('HOUSING', 'APARTMENT', 'Apartment', null, 1, 'N'),
  ('HOUSING', 'CONDOMINIUM', 'Condominium', null, 2, 'N'),
  ('HOUSING', 'LANDED', 'Landed House', null, 3, 'N'),
  ('WARRANTY_EXT', '6 MONTHS', 'Six months', null, 1, 'N'),
  ('WARRANTY_EXT', '12 MONTHS EXTENDED', 'One year', null, 2, 'N'),
  ('WARRANTY_EXT', '24 MONTHS EXTENDED', 'Two years', null, 3, 'N'),
  ('SERVICE DISTRICT', 'CENTRAL', 'Central', null, 1, 'N'),
  ('SERVICE DISTRICT', 'EAST', 'East', null, 2, 'N'),
  ('SERVICE DISTRICT', 'NORTH', 'North', null, 3, 'N'),
  ('SERVICE DISTRICT', 'WEST', 'West', null, 4, 'N')
on conflict (param_group, param_code) do update set param_desc = excluded.param_desc, seq_no = excluded.seq_no;

-- Demo clients, customers and suppliers: a delivery instruction, stock owners,
-- parameters with their value types and supplier types.
insert into client_stockowner (client, stock_owner, owner_name, remark) values
  ('ACME', 'GROCERLY', 'Grocerly Online', 'Consignment stock')
on conflict (client, stock_owner) do nothing;

insert into delivery_instruction (client, customer, reference, valid_till, task_type, instruction, created_by) values
  ('ACME', 'FAIRMART', 'DOCK-HOURS', date '2027-12-31', 'DELIVERY', 'Deliver to dock 3 between 07:00 and 11:00', 'DEMO')
on conflict (client, customer, reference) do nothing;

insert into client_parameter (client, second_key, param_group, param_code, param_value, param_desc, default_flag,
                              value_type) values
  ('ACME', '', 'CLIENT_PARAMETER', 'JOB_COSTING', 'N', 'Job costing on receipts', 'N', 'BOOLEAN'),
  ('ACME', '', 'CLIENT_INTERFACE', 'EXPORT_FILE_EXT', 'CSV', 'Export file extension', 'N', 'TEXT')
on conflict (client, second_key, param_group, param_code) do nothing;
update client_parameter set value_type = 'NUMERIC' where param_code = 'GST_PERCENT' and value_type is null;
update client_parameter set value_type = 'TEXT' where value_type is null;

update supplier_master set supplier_type = 'LOCAL' where supplier_type is null and country = 'SG';
update supplier_master set supplier_type = 'OVERSEAS' where supplier_type is null;

update customer_master set stk_owner_group = customer where stk_owner_group is null;
update customer_master set payment_term = 'NA' where payment_term is null;
update customer_master set price_type = 'NA' where price_type is null;

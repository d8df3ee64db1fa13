-- Demo customer service data, the consumer side: BETA's products with their
-- warranty months and service department, a consumer with a warranty and a
-- project of a customer, and service codes of the customer service department.

insert into crm_product_attribute as a (client, item_no, service_warranty, parts_warranty, key_warranty,
                                        service_warranty_ext, parts_warranty_ext, key_warranty_ext, department)
values ('BETA', 'PWR-65W', 12, 12, 24, 12, 12, 12, 'CS'),
       ('BETA', 'USB-C-1M', 6, 6, 6, 0, 0, 0, 'CS')
on conflict (client, item_no) do update set service_warranty = excluded.service_warranty,
  parts_warranty = excluded.parts_warranty, key_warranty = excluded.key_warranty,
  service_warranty_ext = excluded.service_warranty_ext, parts_warranty_ext = excluded.parts_warranty_ext,
  key_warranty_ext = excluded.key_warranty_ext, department = excluded.department;

insert into crm_consumer (cust_no, client, nric, cust_name, block_no, unit_no, street, city, country, post_code,
                          mobile_phone, email, mail_name, mail_block, mail_unit, mail_street, mail_city,
                          mail_country, mail_post_code, district)
values ('C00000001', 'BETA', 'S1234567D', 'TAN AH KOW', '12', '#03-45', 'ORCHARD ROAD', 'Singapore', 'SG', '238800',
        '+65 9100 0001', 'tan.ahkow@example.com', 'TAN AH KOW', '12', '#03-45', 'ORCHARD ROAD', 'Singapore', 'SG',
        '238800', 'CENTRAL')
on conflict (cust_no) do nothing;
insert into crm_consumer_demography (cust_no, code, value) values ('C00000001', 'AGE_GROUP', '41-60'),
  ('C00000001', 'HOUSING', 'CONDOMINIUM')
on conflict (cust_no, code) do nothing;

insert into crm_warranty (client, cust_no, warranty_no, application_no, item_no, purchase_date, service_expiry,
                          parts_expiry, key_expiry, serial_no, dealer)
values ('BETA', 'C00000001', 'W00000001', 'APP-0001', 'PWR-65W', date '2026-03-31', date '2027-03-31',
        date '2027-03-31', date '2028-03-31', 'PWR65-000123', 'CIRCUIT CO')
on conflict (client, cust_no, warranty_no) do nothing;

insert into pm_project (client, project_no, project_name, customer, address1, town, country, post_code, contact,
                        commence_date, warranty_mth)
values ('BETA', 'PJ0000001', 'Woodlands office fit-out', 'CIRCUITCO', '15 Woodlands Loop', 'Singapore', 'SG',
        '738300', 'Mr Lim', date '2026-01-31', 12)
on conflict (client, project_no) do nothing;
insert into pm_project_serial (client, project_no, item_no, serial_no, qty, warranty_till, unit_no)
values ('BETA', 'PJ0000001', 'PWR-65W', 'PWR65-000900', 1, date '2027-01-31', '#01-01')
on conflict do nothing;

insert into crm_service_code (code_type, department, service_code, description, seq_no) values
  ('SYMPTOM', 'CS', 'NO POWER', 'Does not power on', 1),
  ('SYMPTOM', 'CS', 'OVERHEAT', 'Runs hot', 2),
  ('DEFECT', 'CS', 'CABLE', 'Damaged cable', 1),
  ('DEFECT', 'CS', 'BOARD', 'Faulty circuit board', 2),
  ('REPAIR', 'CS', 'REPLACE', 'Unit replaced', 1),
  ('REPAIR', 'CS', 'RESOLDER', 'Joint resoldered', 2)
on conflict (code_type, department, service_code) do nothing;

-- Demo purchase orders and returns: ACME's release needs a second user's
-- authorisation, its qualified barcodes use the data identifiers below
-- (#I item, #Q quantity, #LT lot, #B batch ...), an order in data entry with
-- two lines, a delivery order to FairMart and a returns advice against it.

insert into client_parameter (client, second_key, param_group, param_code, param_value, default_flag) values
  ('ACME', '', 'CLIENT_PARAMETER', 'PO_AUTHORISATION', 'Y', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_START', '#', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_END', '', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_ITEM', 'I', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_QTY', 'Q', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_PALLET', 'P', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_CARTON', 'C', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_LOT', 'LT', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_BATCH', 'B', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_SIZE', 'S', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_COLOR', 'K', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_CLASS', 'A', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_EXPIRY', 'E', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_PRODUCTION', 'D', 'N'),
  ('ACME', '', 'CLIENT_APP_IDENTIFIER', 'DATA_IDENTIFIER_SERIAL', 'N', 'N')
on conflict (client, second_key, param_group, param_code) do nothing;

insert into purchase_order (client, po_no, supplier, status, order_type, reference_no, supplier_name, town, country,
                            transport_mode, remarks, created_by) values
  ('ACME', 'PO-1002', 'SUNFOODS', 'DATA ENTRY', 'NORMAL', 'ACME-REQ-77', 'Sun Foods Trading', 'Singapore', 'SG',
   'SEA', 'Rice and sugar top-up', 'ADMIN')
on conflict (client, po_no) do nothing;
insert into purchase_order_line (client, po_no, line_no, item_no, uom, qty_ordered, grade, currency, unit_cost,
                                 req_delivery, status) values
  ('ACME', 'PO-1002', 1, 'RICE-5KG', 'BOX', 20, 'A', 'SGD', 32.80, current_date + 14, 'WAITING'),
  ('ACME', 'PO-1002', 2, 'SUGAR-BULK', 'KG', 300, 'A', 'SGD', 1.10, current_date + 14, 'WAITING')
on conflict (client, po_no, line_no) do nothing;

insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, status) values
  ('DO-9001', 'ACME', 'FAIRMART', 'SO-5001', 'WH01', current_date - 7, 'DELIVERED')
on conflict (delivery_order_no) do nothing;
insert into delivery_order_line (delivery_order_no, line_no, item_no, uom, qty, grade) values
  ('DO-9001', 1, 'CEREAL-500', 'EA', 48, 'A'),
  ('DO-9001', 2, 'JUICE-1L', 'EA', 24, 'A')
on conflict (delivery_order_no, line_no) do nothing;

insert into mra_master (client, mra_ref, customer, delivery_code, deliver_to, deliver_street, deliver_town,
                        deliver_country, deliver_postcode, contact_person, phone, instruction, delivery_note,
                        status, created_by) values
  ('ACME', 'MRA0000001', 'FAIRMART', null, 'FairMart Supermarkets', '50 Jurong Gateway', 'Singapore', 'SG', '608500',
   'Store Manager', '+65 6200 0001', 'Collect damaged cartons from the loading bay.', 'DO-9001', 'DATA ENTRY', 'ADMIN')
on conflict (client, mra_ref) do nothing;
insert into mra_detail (client, mra_ref, line_no, item_no, return_grade, uom, qty, delivery_note, remark) values
  ('ACME', 'MRA0000001', 1, 'JUICE-1L', 'D', 'EA', 6, 'DO-9001', 'Crushed in transit')
on conflict (client, mra_ref, line_no) do nothing;
update last_number_counter set last_number = 1 where seq_group = 'DEFAULT' and seq_code = 'MRA' and last_number < 1;

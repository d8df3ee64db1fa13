-- Demo data of the stock transfers: the second warehouse gets its check-in
-- and despatch stations (transfer orders arrive and leave there), and Beta
-- keeps an oat cereal of its own with a stock owner, so that Acme's cereal
-- can be given to Beta by an ownership transfer.
insert into station (warehouse, station, description, station_task, station_type) values
  ('WH02', 'IN21', 'Overflow receiving dock', 'RECEIVING', 'CHECK-IN'),
  ('WH02', 'OUT21', 'Overflow despatch bay', 'DESPATCH', 'DESPATCH')
on conflict (warehouse, station) do nothing;

insert into product_master (client, item_no, description, product_group, default_grade, currency, retail_price,
                            landed_price, lot_no, expiry_dt, batch_no, item_size, item_color, serial_no, dual_uom,
                            bonded_flag) values
  ('BETA', 'OAT-CEREAL', 'Oat Cereal 500g (resale)', 'FOOD', 'A', 'SGD', 6.20, 3.10, 'Y', 'Y', 'N', 'N', 'N', 'N',
   'N', 'N')
on conflict (client, item_no) do nothing;

insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values
  ('BETA', 'OAT-CEREAL', 'CTN', 12, 'EA', 1), ('BETA', 'OAT-CEREAL', 'EA', 1, 'EA', 2)
on conflict (client, item_no, packing) do nothing;

insert into client_stockowner (client, stock_owner, owner_name) values
  ('BETA', 'BETA', 'Beta Electronics')
on conflict (client, stock_owner) do nothing;

-- A shipment document's vehicle and route are picked from the vehicles
-- (equipment) and the delivery routes the database keeps: a sales order's,
-- a packing shipment's, a batch pick's order and a truck load's. Each is now
-- a key to its master row, as a route's vehicle and a delivery point's route
-- are (migration 4160): the master's delete is refused while a document
-- names it (a plain delete too), a save racing the delete waits for it and
-- is then refused, a renamed code is followed, and each is read by an index
-- leading on the code.
--
-- Stored rows (migration_tools.code_key_make): a blank is cleared to none, a
-- code that names a master once trimmed and in upper case is mapped to it,
-- one naming none is kept (its key left to validate); each is listed in
-- data_repair_log. Run again, it changes nothing.
--
-- Kept as typed, no key: a receipt's vehicle number and its and an order's
-- or a packing's vessel or flight, a transport order line's prime mover and
-- a visitor's car (docs/database.md).
do $$
declare
  r record;
begin
  for r in
    select * from (values ('sales_order_master'), ('shipment_packing'), ('batch_pick_order'), ('truck_load')) v(t)
  loop
    perform migration_tools.code_key_make(r.t::regclass, 'vehicle', 'equipment', 'equipment_code', 'vehicle');
    perform migration_tools.code_key_make(r.t::regclass, 'route', 'delivery_route', 'route_id', 'route');
  end loop;
end $$;

-- The vehicle and route of a despatch are picked from the vehicles
-- (equipment) and the delivery routes the database keeps, as a sales
-- order's and a truck load's are (migration 4191): a despatch load's order
-- and pallet take them from the despatch data (the order's own or the
-- dialog's lists), and a delivery order from its load or its truck load. Each
-- is now a key to its master row: the master's delete is refused while a
-- despatch names it (a plain delete too), a save racing the delete waits for
-- it and is then refused, a renamed code is followed, and each is read by an
-- index leading on the code.
--
-- Stored rows (migration_tools.code_key_make): a blank is cleared to none, a
-- code that names a master once trimmed and in upper case is mapped to it,
-- one naming none is kept (its key left to validate); each is listed in
-- data_repair_log. Run again, it changes nothing.
--
-- Kept as typed, no key (docs/database.md): a charter line's vehicle number,
-- a transport order's, a bill of lading's, a purchase order's, a sales
-- order's and a packing's vessel (or flight).
do $$
declare
  r record;
begin
  for r in
    select * from (values ('delivery_order'), ('despatch_load'), ('despatch_load_pallet')) v(t)
  loop
    perform migration_tools.code_key_make(r.t::regclass, 'vehicle', 'equipment', 'equipment_code', 'vehicle');
    perform migration_tools.code_key_make(r.t::regclass, 'route', 'delivery_route', 'route_id', 'route');
  end loop;
end $$;

-- A station holding a container or vehicle typed without a shipment takes
-- the client of the records that bear its number (its shipment's container,
-- a transport order's line, a fleet job, a sales order's transport), as a
-- station assigned to a shipment takes the shipment's. Stations stored so
-- before: the client when exactly one client's records bear the number;
-- a number that no record bears, or several clients' records, leaves the
-- station without a client, shown to everyone as before. (The functions are
-- kept with the station procedures, db/procedures/setup/station.sql.)
create or replace function station_number_clients(p_number text)
returns setof text
language sql stable as $$
  select c.client from shipment_container c
   where c.container_no = upper(trim(p_number)) or c.truck_no = upper(trim(p_number))
  union
  select l.client from transport_order_line l
   where l.container_no = upper(trim(p_number)) or l.vehicle_no = upper(trim(p_number))
  union
  select f.client from fleet_job_assignment f where f.vehicle_no = upper(trim(p_number))
  union
  select t.client from sales_transport_order t where t.vehicle_no = upper(trim(p_number))
$$;

-- Stations stored with a container or vehicle and no shipment: the client of
-- the records that bear its number when exactly one client's do; others keep
-- none. Answers the number of stations given a client.
create or replace function station_number_client_upgrade()
returns bigint
language plpgsql as $$
declare
  v_rows bigint;
begin
  update station s set client = k.client
    from (select s2.warehouse, s2.station, min(n) as client
            from station s2 cross join lateral station_number_clients(s2.container_no) n
           where s2.client is null and s2.shipment_no is null and trim(s2.container_no) <> ''
             and n is not null
           group by s2.warehouse, s2.station
          having count(distinct n) = 1) k
   where s.warehouse = k.warehouse and s.station = k.station;
  get diagnostics v_rows = row_count;
  return v_rows;
end $$;

do $$ begin perform station_number_client_upgrade(); end $$;

-- The client of a station's assignment: the client of the shipment assigned
-- to it (a shipment number is one client's). Lists show the assignment only
-- to a user who may work on that client, and a change of the station checks
-- the client it had and the one it gets. A station without a shipment (free,
-- or holding a vehicle typed without one) has none.
alter table station add column if not exists client text;

-- Stations taken by a container at the gate: its entry's client.
update station s set client = c.client
  from shipment_container c
 where s.client is null and s.shipment_no is not null
   and c.warehouse = s.warehouse and c.station = s.station and c.status = 'WAITING'
   and c.shipment_no = s.shipment_no and c.container_no is not distinct from s.container_no;
-- Others: the one client whose shipment bears the number.
update station s set client = m.client
  from (select shipment_no, min(client) as client from shipment_master group by shipment_no
         having count(distinct client) = 1) m
 where s.client is null and s.shipment_no is not null and m.shipment_no = s.shipment_no;

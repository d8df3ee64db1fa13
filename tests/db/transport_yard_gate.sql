begin;
select plan(24);

-- The container yard: a shipment advice's containers are the yard's entries;
-- the gate moves them PENDING -> WAITING (arrived at a free yard station)
-- -> COMPLETED (departed, the station free again), and nothing else.
select set_config('wms.user_id', 'ADMIN', true);

-- Every pair of statuses the gate may send: allowed (null) or refused.
select is((select string_agg(f || '>' || t || '=' || case when gate_transition_refusal(f, t) is null then 'ok' else 'no' end,
                             ' ' order by f, t)
             from (values ('PENDING'), ('WAITING'), ('COMPLETED')) a(f),
                  (values ('PENDING'), ('WAITING'), ('COMPLETED'), ('LOST')) b(t)),
          'COMPLETED>COMPLETED=ok COMPLETED>LOST=no COMPLETED>PENDING=no COMPLETED>WAITING=no '
          'PENDING>COMPLETED=no PENDING>LOST=no PENDING>PENDING=ok PENDING>WAITING=ok '
          'WAITING>COMPLETED=ok WAITING>LOST=no WAITING>PENDING=no WAITING>WAITING=ok',
          'the gate''s transitions');

-- A new import advice with two containers, saved as the screen sends them.
select is((select "SQLstatus" from tms_shipment_master_update('ACME', 'DC01', 'IMPORT', 'SHT-1', 'CLOSED', 'BK-1',
             null, null, null, 'BL-1', null, 'MAERSK', 'MV TEST', '1E', 'CNSHA', 'SGSIN', current_date + 1,
             current_date - 3, null, null, null, null, null, 'test', 'ANYONE', 10.5, 2000)), 0, 'an advice is saved');
select is((select status || '/' || shipment_wgt || '/' || created_by from shipment_master
            where client = 'ACME' and shipment_no = 'SHT-1'), 'OPEN/2000/ADMIN',
          'a new advice starts OPEN whatever status the save sends; the maker is the acting user');
select is((select "SQLstatus" from tms_station_history_update('ACME', null, 'IMPORT', 'SHT-1', 'tcnu1', '40HC', null, 'S1')),
          0, 'a container is added');
select is((select "SQLstatus" from tms_station_history_update('ACME', null, 'IMPORT', 'SHT-1', 'TCNU2', '20GP', null, 'S2')),
          0, 'a second container');
select is((select string_agg("Container_No" || ':' || "Status" || ':' || "Warehouse", ',')
             from tms_shipment_container_get('ACME', 'IMPORT', 'SHT-1')), 'TCNU1:PENDING:DC01,TCNU2:PENDING:DC01',
          'both are PENDING at the advice''s warehouse, numbers in upper case');
select is((select "SQLstatus" from tms_station_history_update('ACME', null, 'IMPORT', 'SHT-1', 'TCNU2', '40GP', null, 'S3')),
          0, 'a container saved again');
select is((select count(*)::int from shipment_container where shipment_no = 'SHT-1'), 2, 'replaces its entry');

-- A header save never writes the status: a status set meanwhile stays.
update shipment_master set status = 'ARRIVING' where client = 'ACME' and shipment_no = 'SHT-1';
select is((select "SQLstatus" from tms_shipment_master_update('ACME', 'DC01', 'IMPORT', 'SHT-1', 'OPEN', 'BK-1',
             null, null, null, 'BL-1', null, 'MAERSK', 'MV TEST', '1E', 'CNSHA', 'SGSIN', current_date + 1,
             current_date - 3, null, null, null, null, null, 'changed', 'ADMIN', 10.5, 2000)), 0, 'the advice saved again');
select is((select status || '/' || remarks from shipment_master where client = 'ACME' and shipment_no = 'SHT-1'),
          'ARRIVING/changed', 'keeps the status it had');

-- Arrival at a free yard station.
select is((select string_agg(station, ',') from tms_station_master_get('DC01', 'IMPORT', 'FREE')), 'YD01,YD02,YD03,YD04',
          'the free yard stations');
select is((select "SQLstatus" || ' ' || sqlmsg from tms_container_status_update('ACME', 'IMPORT', 'SHT-1', 'TCNU1', '40HC', 'BK-1',
             'DC01', 'YD02', '05 Mar 2030 14:07', null, 'CARR1', 'TRK01', 'TR-9', null, null, 'WAITING', 'in', 'SOMEONE')),
          '0 Container TCNU1 arrived at YD02.', 'the arrival is saved');
select is((select status || '/' || station || '/' || to_char(arrival_date, 'YYYY-MM-DD HH24:MI') || '/' || maker
             from shipment_container where container_no = 'TCNU1'),
          'WAITING/YD02/2030-03-05 14:07/ADMIN', 'the entry waits at its station; the maker is the acting user');
select is((select allocated || '/' || container_no from station where warehouse = 'DC01' and station = 'YD02'), 'Y/TCNU1',
          'the station is taken');
-- The yard list shows a container only to users who may work on its client:
-- CLERK1's group, limited to BETA, does not see the station ACME's container holds.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
select is((select "Container_No" || '/' || "Client" from tms_station_available_get('DC01') where station = 'YD02'),
          'TCNU1/ACME', 'the yard list shows the container to a user of its client');
select set_config('wms.user_id', 'CLERK1', true);
select is((select string_agg(station || '/' || "Container_No" || '/' || coalesce(shipment_no, '') || '/'
                            || coalesce(arrival_date, '') || '/' || coalesce("Client", ''), ',')
             from tms_station_available_get('DC01') where station = 'YD02'), 'YD02////',
          'and shows a user who may not work on the client the station without its container, shipment, time or client');
select set_config('wms.user_id', 'ADMIN', true);
select is((select "SQLstatus" from tms_container_status_update('ACME', 'IMPORT', 'SHT-1', 'TCNU2', '40GP', 'BK-1',
             'DC01', 'YD02', null, null, null, null, null, null, null, 'WAITING', null, null)), -1,
          'a second container cannot take the same station');
select is((select "SQLstatus" from tms_shipment_master_close('ACME', 'SHT-1', 'ADMIN', 'IMPORT')), -1,
          'an advice with a container in the yard does not close');
select is((select "SQLstatus" from tms_station_history_delete('ACME', 'IMPORT', 'SHT-1', 'TCNU1')), -1,
          'an arrived container is not removed');

-- Departure frees the station.
select is((select "SQLstatus" from tms_container_status_update('ACME', 'IMPORT', 'SHT-1', 'TCNU1', '40HC', 'BK-1',
             'DC01', 'YD02', '05 Mar 2030 14:07', '06 Mar 2030 09:30', 'CARR1', 'TRK01', 'TR-9', null, null, 'COMPLETED',
             'out', null)), 0, 'the departure is saved');
select is((select allocated || '/' || coalesce(container_no, '-') from station where warehouse = 'DC01' and station = 'YD02'),
          'N/-', 'the station is free again');
select is((select h.station || ' ' || to_char(h.arrival_date, 'HH24:MI') || '-' || to_char(h.depart_date, 'HH24:MI')
             from station_history h join shipment_container c using (entry_no) where c.container_no = 'TCNU1'),
          'YD02 14:07-09:30', 'the station history keeps the stay');
select is((select "SQLstatus" from tms_container_status_update('ACME', 'IMPORT', 'SHT-1', 'TCNU1', '40HC', 'BK-1',
             'DC01', 'YD02', null, null, null, null, null, null, null, 'WAITING', null, null)), -1,
          'a departed container does not arrive again');
select is((select "SQLstatus" from tms_shipment_master_delete('ACME', 'IMPORT', 'SHT-1')), -1,
          'an advice whose container came and went is not deleted');

select * from finish();
rollback;

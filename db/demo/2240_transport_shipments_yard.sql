-- Demo container yard: four parking stations at DC01 and an import shipment
-- of ACME with two containers advised (PENDING); the earlier demo shipments
-- are expected at DC01 too.
do $$
begin
  perform tms_station_master_create('DC01', 'YARD', '40HC', 'YD', 1, 4, 12200, 2440, 2900, 1, 'ADMIN');
end $$;

insert into shipment_master (client, direction, shipment_no, status, warehouse, supplier, bl_no, shipping_line,
                             vessel_flight, voyage, origin, destination, eta, etd, shipment_vol, shipment_wgt,
                             booking_ref, remarks)
values ('ACME', 'IMPORT', 'SH00000002', 'OPEN', 'DC01', 'SUNFOODS', 'BL-781100', 'MAERSK', 'MV HARBOUR LIGHT',
        '117E', 'CNSHA', 'SGSIN', current_date + 2, current_date - 5, 64.5, 18250, 'BK-55120',
        'Two containers of canned goods')
on conflict (client, direction, shipment_no) do nothing;

insert into shipment_container (client, direction, shipment_no, container_no, warehouse, container_type, seal_no,
                                booking_ref, status)
values ('ACME', 'IMPORT', 'SH00000002', 'MSKU7000011', 'DC01', '40HC', 'SL-90011', 'BK-55120', 'PENDING'),
       ('ACME', 'IMPORT', 'SH00000002', 'MSKU7000022', 'DC01', '20GP', 'SL-90022', 'BK-55120', 'PENDING')
on conflict do nothing;

update shipment_master s set warehouse = 'DC01' where s.client = 'ACME' and s.warehouse is null;
update shipment_container c set warehouse = 'DC01', container_type = coalesce(c.container_type, '40GP')
 where c.client = 'ACME' and c.warehouse is null;

-- The numbering continues after the demo numbers.
insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'SHIPMENT IMPORT', 'Shipment advice (import)', 'SH', 2, 8),
  ('DEFAULT', 'SHIPMENT EXPORT', 'Shipment advice (export)', 'SX', 1, 8)
on conflict (seq_group, seq_code) do update set last_number = greatest(last_number_counter.last_number, excluded.last_number);

begin;
select plan(4);

-- A shipment label's quantity is a sum of its lines only where they share one
-- unit: 24 EA and 2 CTN in one carton are no "26". Its unit comes with it.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');
insert into shipment_packing (client, shipment_no, customer) values ('ACME', 'SH-LBL-1', 'FAIRMART');
insert into shipment_packing_pallet (client, shipment_no, pallet_no) values ('ACME', 'SH-LBL-1', pallet_stored('LBLP1')), ('ACME', 'SH-LBL-1', pallet_stored('LBLP2'));
insert into shipment_packing_carton (client, shipment_no, carton_no, pallet_no)
values ('ACME', 'SH-LBL-1', 'C-ONE', pallet_stored('LBLP1')), ('ACME', 'SH-LBL-1', 'C-MIXED', pallet_stored('LBLP2'));
insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, qty)
values ('ACME', 'SH-LBL-1', 'C-ONE', 'SO-LBL', 1, 'CEREAL-500', 'EA', 12.5),
       ('ACME', 'SH-LBL-1', 'C-ONE', 'SO-LBL', 2, 'JUICE-1L', 'EA', 12),
       ('ACME', 'SH-LBL-1', 'C-MIXED', 'SO-LBL', 3, 'CEREAL-500', 'EA', 24),
       ('ACME', 'SH-LBL-1', 'C-MIXED', 'SO-LBL', 4, 'JUICE-1L', 'CTN', 2);

select is((select coalesce(qty::text, '-') || ' ' || coalesce(uom, '-') from rpt_shipment_carton_label('ACME', 'SH-LBL-1', c.carton)),
          c.shown, format('carton %s: %s', c.carton, c.shown))
  from (values ('C-ONE', '24.5 EA'), ('C-MIXED', '- -')) c(carton, shown);
select is((select coalesce(qty::text, '-') || ' ' || coalesce(uom, '-') from rpt_shipment_pallet_label('ACME', 'SH-LBL-1', c.pallet)),
          c.shown, format('pallet %s: %s', c.pallet, c.shown))
  from (values ('LBLP1', '24.5 EA'), ('LBLP2', '- -')) c(pallet, shown);

select * from finish();
rollback;

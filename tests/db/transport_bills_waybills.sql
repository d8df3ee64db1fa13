begin;
select plan(20);

-- Freight charges: revenue tons times rate when both are given, else the
-- amount sent (a lump sum), worked out in decimals and stored rounded half up
-- to cents.
select is(bill_lading_charge_amount(t, r, a), e, format('%s x %s (amount %s) = %s', t, r, a, e))
  from (values (2.5, 10, null, 25.0), (0.1, 0.2, null, 0.02), (1.005, 1000, 7, 1005.000),
               (123456789.123, 1000.01, null, 123458023690.89), (null, 10, 180, 180), (2, null, null, 0),
               (0.3333333333333333, 3, null, 1.00), (0.125, 1, null, 0.13), (null, null, 10.005, 10.01))
       as c (t, r, a, e);

select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($q$ select "SQLstatus" from bill_lading_master_update('BLT1', 'CORAL', null, 'STYLEHUB',
            null, null, null, null, 'MV T', null, null, null, null, null, null, null, null, date '2026-12-01', null,
            null, 'ADMIN') $q$), '0', 'a bill of lading is saved');
select is(pg_temp.as_worker($q$ select "SQLstatus" || ':' || sqlmsg from bill_lading_charge_update('BLT1', 'CORAL', null,
            'Freight', 2.5, 10, null, 999, 'P', 'ADMIN') $q$), '0:', 'a charge is saved');
select is((select amount from bill_lading_charge where bl_no = 'BLT1'), 25.0,
          'its amount is revenue tons times rate, whatever amount was sent');
select is(pg_temp.as_worker($q$ select "SQLstatus" from bill_lading_master_close('BLT1', 'ADMIN') $q$), '-1',
          'a bill of lading without packages is not closed');

-- Waybill numbering: the count creates the packages from the carrier's sequence.
select is(pg_temp.as_worker($q$ select "SQLstatus" from waybill_update('ADMIN', 'CORAL', 'DEMO-FC1', 'DEMO-DO-FC1', null,
            null, null, null, null, 3, null, 'N', 'FASTCOURIER') $q$), '0', 'a count of 3 creates the packages');
select is((select count(distinct waybill_id) from delivery_package where order_no = 'DEMO-FC1'), 3::bigint,
          'three packages with three waybill IDs');
select is(pg_temp.as_worker($q$ select "SQLstatus" from waybill_update('ADMIN', 'CORAL', 'DEMO-FC1', 'DEMO-DO-FC1', null,
            null, null, null, null, 3, null, 'N', 'FASTCOURIER') $q$), '0', 'a second count adds one package only');
select is((select count(*) from delivery_package where order_no = 'DEMO-FC1'), 4::bigint,
          'the order already had packages: one more, not three');
select is(pg_temp.as_worker(format($q$ select "SQLstatus" from waybill_update('ADMIN', 'CORAL', 'DEMO-FC1', null, null,
            %L, 4, null, null, null, null, 'N', 'FASTCOURIER') $q$,
            (select waybill_id from delivery_package where order_no = 'DEMO-FC1' and package_no = 1))), '-1',
          'a waybill ID of another package is refused');
select is(pg_temp.as_worker($q$ select "SQLstatus" from waybill_update('ADMIN', 'CORAL', 'DEMO-FC1', null, null,
            'fc-typed-1', 4, 2.5, null, null, null, 'N', 'FASTCOURIER') $q$), '0', 'a typed waybill ID replaces one');
select is((select waybill_id || '/' || (waybill_id_last is not null) || '/' || weight from delivery_package
            where order_no = 'DEMO-FC1' and package_no = 4), 'FC-TYPED-1/true/2.5',
          'the replaced ID is kept as the last one');

select * from finish();
rollback;

begin;
select plan(4);

-- The location query's reports in pallet mode are about the pallet, keyed by
-- its stored ID (with the check suffix): its stock in the locations it stands
-- in, and its movements, whatever location it stands in.
select pg_temp.bind_as('SUPER1');

insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, qty, doc_no, created_by,
                               created_at)
values ('RC', 'ACME', 'CEREAL-500', 'WH01', 'A01-01-1', 'A0000000010', 480, 'RC-PALLET-1', 'DEMO', now() - interval '400 days'),
       ('RC', 'ACME', 'CEREAL-500', 'WH01', 'A01-01-2', 'A0000000020', 480, 'RC-PALLET-2', 'DEMO', now());

select is(pg_temp.as_worker($$select location || ' ' || pallet from rpt_warehouse_location_detail('WH01', 'ALL', 'ALL', null, '', '', 'A0000000010')$$),
          'A01-01-1 A000000001', 'the status report of a pallet lists that pallet alone, in the location it stands in');
select is(pg_temp.as_worker($$select count(distinct location) from rpt_warehouse_location_detail('WH01', 'ALL', 'ALL', null, '', 'A01-01-', null)$$),
          (select count(*)::text from location where warehouse = 'WH01' and location like 'A01-01-%'),
          'without a pallet the location pattern lists its locations as before');
select is(pg_temp.as_worker($$select doc_no || ' ' || pallet from rpt_location_history('WH01', '', to_char(current_date, 'YYYY-MM-DD'),
                                                                                       to_char(current_date, 'YYYY-MM-DD'), 'DATE', 'A0000000010')
                               where doc_no like 'RC-PALLET-%'$$),
          'RC-PALLET-1 A000000001', 'the history report of a pallet lists its movements, not those of another pallet');
select is(pg_temp.as_worker($$select count(*) from rpt_location_history('WH01', '', to_char(current_date, 'YYYY-MM-DD'),
                                                                        to_char(current_date, 'YYYY-MM-DD'), 'DATE', 'A000000001X')$$),
          '0', 'an ID that is no pallet lists nothing');

select * from finish();
rollback;

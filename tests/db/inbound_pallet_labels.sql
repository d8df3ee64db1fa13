begin;
select plan(8);

-- A pallet's label carries its stored ID, check suffix included (A0000000010
-- for the pallet shown as A000000001, 480 EA of CEREAL-500 at A01-01-1). The
-- screens append the suffix to what is typed, so a label typed or scanned
-- whole arrives as A00000000100, which is also what "A0000000010" typed as a
-- new pallet number arrives as. The ID the user gives is taken as typed: a
-- pallet known by it (its record, its stock or a waiting receipt line) is
-- itself; one that only reads as another pallet's label is said, neither
-- taken as that pallet nor made into a new one beside it.

select set_config('wms.user_id', 'CLERK1', true);

create function pg_temp.save_line(p_pallet text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language sql as $$
  select * from update_receipt_detail_udf('ACME', 'RC00000001', null, null, p_pallet, null, 'CEREAL-500', 'CTN', 1,
    'A', 'L1', 'B1', null, null, date '2028-01-31', null, current_date, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, 'WAITING', 'NOBODY', null, null, null, 'N', 'N')
$$;

-- An earlier line of the receipt on a new pallet D880 (stored D8800), given
-- before any pallet D88 (stored D880, labelled D880) was known.
select is((select "SQLstatus" from pg_temp.save_line('D8800')), 0, 'a line on a new pallet D880');

-- Pallets of the cases: P1 in stock (stored P10, so labelled P10) while P10
-- is typed for a new one; E (a record without stock) read by its label; D88;
-- Z1 of a client the clerks may not work on.
insert into pallet (pallet_no, warehouse, location, client, status) values
  ('P10', 'WH01', 'A01-01-1', 'ACME', 'ACTIVE'),
  ('E0000000770', 'WH01', 'A01-01-1', 'ACME', 'ACTIVE'),
  ('D880', 'WH01', null, 'ACME', 'ACTIVE'),
  ('Z10', 'WH01', null, 'CORAL', 'ACTIVE');
insert into stock (warehouse, location, pallet_no, client, item_no, qty, customer)
values ('WH01', 'A01-01-1', 'P10', 'ACME', 'CEREAL-500', 5, 'ACME');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'ACME', 'Y', 'TEST')
on conflict (groupid, access_kind, code) do update set grant_flag = 'Y';

-- The receipt line save, by what the clerk typed (sent with the suffix).
select results_eq($$ select c.n, s."SQLstatus", s.sqlmsg, s.sqlmsg2
                       from (values (1, 'P100'), (2, 'A00000000100'), (3, 'a00000000100 '), (4, 'E00000007700'),
                                    (5, 'A0000000010'), (6, 'D8800'), (7, 'Z100'), (8, 'P10A0'), (9, 'Q1000')) c(n, sent)
                       cross join lateral pg_temp.save_line(c.sent) s order by c.n $$,
  $$ values
       -- P10 typed, P1 in stock is labelled P10: said, not taken as P1
       (1, -1, 'Error! Pallet Number P10 reads as the label of pallet P1: give P1 for that pallet, or another number.'::text, 'P10'::text),
       -- a label typed or scanned whole, in any case and with blanks
       (2, -1, 'Error! Pallet Number A0000000010 reads as the label of pallet A000000001: give A000000001 for that pallet, or another number.', 'A0000000010'),
       (3, -1, 'Error! Pallet Number A0000000010 reads as the label of pallet A000000001: give A000000001 for that pallet, or another number.', 'A0000000010'),
       -- the label of a pallet without stock
       (4, -1, 'Error! Pallet Number E0000000770 reads as the label of pallet E000000077: give E000000077 for that pallet, or another number.', 'E0000000770'),
       -- the pallet in stock by its own number
       (5, -1, 'Error! Pallet is already in stock.', 'A000000001'),
       -- D880 of the earlier line is itself, though it is pallet D88's label too
       (6, 0, '', ''),
       -- Z10 reads as the label of a pallet of a client the clerk may not work on: nothing said of it
       (7, 0, '', ''),
       -- new pallets the clerk gives
       (8, 0, '', ''),
       (9, 0, '', '') $$,
  'an ID as typed is itself; one that reads only as another pallet''s label is said');
select results_eq($$ select pallet_no, count(*)::int from receipt_detail
                      where client = 'ACME' and receipt_no = 'RC00000001'
                        and pallet_no in ('P10', 'P100', 'A0000000010', 'A00000000100', 'E0000000770', 'E00000007700',
                                          'D880', 'D8800', 'Z100', 'P10A0', 'Q1000')
                      group by pallet_no order by pallet_no $$,
  $$ values ('D8800'::text, 2), ('P10A0', 1), ('Q1000', 1), ('Z100', 1) $$,
  'lines stand on the pallets given, none on a pallet a label named');

-- Where the pallet stands: asked by its ID as sent, never by a label.
select results_eq($$ select c.n, g.location, g."SQLstatus"
                       from (values (1, 'A0000000010'), (2, 'A00000000100')) c(n, sent)
                       left join lateral get_exist_pallet_location('WH01', c.sent) g on true order by c.n $$,
  $$ values (1, 'A01-01-1'::text, 100), (2, null, null) $$,
  'the pallet''s location is found by its ID, not by another pallet''s label');

-- The scanning dialog (the pallet as shown, its suffix appended there): a
-- pallet that reads only as another's label takes no scans.
select results_eq($$ select "SQLstatus", sqlmsg from receipt_scan_insert('CLERK1', 'ACME', 'RC00000001', 'P10',
                                                                           null, null, 'CEREAL-500', '+', null) $$,
  $$ values (-1, 'Error! Pallet Number P10 reads as the label of pallet P1: give P1 for that pallet, or another number.'::text) $$,
  'a scan on a pallet number that reads as another''s label is said');

-- Putaway by scan and trip loading take the pallet as given too: the label
-- of P1 is said, not taken as P1.
select set_config('wms.user_id', 'ADMIN', true);
select results_eq($$ select r.n, r."SQLstatus", r.sqlmsg from (
       select 1 as n, x.* from receipt_pallet_location_update('ADMIN', 'ACME', 'RC00000001', 'P10', 'A01-01-1') x
       union all select 2, x.* from trip_detail_scheduled_update('ADMIN', 'TRIP-NONE', 'P100', '>') x) r
       order by r.n $$,
  $$ select n, -1, 'Error! Pallet Number P10 reads as the label of pallet P1: give P1 for that pallet, or another number.'::text
       from generate_series(1, 2) n $$,
  'each takes the pallet as given and says a label of another');

-- The tool box's pallet merge (a pallet shown, without its suffix): the
-- location's stock never goes onto a pallet that a label named.
select results_eq($$ select "SQLstatus", sqlmsg from location_pallet_merge('ADMIN', 'ACME', 'WH01', 'A01-01-1', 'P10') $$,
  $$ values (-1, 'Error! Pallet Number P10 reads as the label of pallet P1: give P1 for that pallet, or another number.'::text) $$,
  'the merge says a pallet number that reads as another''s label');
select is((select count(*)::int from stock where pallet_no = 'P10' and qty = 5), 1, 'P1''s stock stays as it was');

select * from finish();
rollback;

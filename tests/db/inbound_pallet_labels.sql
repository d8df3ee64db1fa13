begin;
select plan(9);

-- A pallet's label carries its stored ID, check suffix included (A0000000010
-- for the pallet shown as A000000001, 480 EA of CEREAL-500 at A01-01-1). The
-- screens append the suffix to what is typed: a label typed or scanned whole
-- arrives with the suffix twice and names that pallet, not a new one.

select set_config('wms.user_id', 'CLERK1', true);

-- Pallets of the cases: one known only by its record (no stock), and a
-- pair where the ID sent doubled is itself a pallet.
insert into pallet (pallet_no, warehouse, location, client, status) values
  ('E0000000770', 'WH01', 'A01-01-1', 'ACME', 'ACTIVE'),
  ('D0000000880', 'WH01', null, 'ACME', 'ACTIVE'),
  ('D00000008800', 'WH01', null, 'ACME', 'ACTIVE');

select results_eq(
  $$ select c.n, pallet_id(c.sent) from (values
       (1, 'A0000000010'),   -- shown form + suffix: the pallet itself
       (2, 'A00000000100'),  -- the label (stored form) + suffix: the same pallet
       (3, 'a00000000100 '), -- as typed, lower case and a blank
       (4, 'E00000007700'),  -- a pallet with a record and no stock, by its label
       (5, 'D00000008800'),  -- a pallet known as sent stays itself, though its ID less a suffix is one too
       (6, 'P10A0'),         -- a new pallet the clerk gives
       (7, 'Q1000'),         -- a new pallet ending in the suffix: no pallet Q100 is known
       (8, '0'),             -- the suffix alone: no pallet
       (9, null)) c(n, sent) order by c.n $$,
  $$ values (1, 'A0000000010'::text), (2, 'A0000000010'), (3, 'A0000000010'), (4, 'E0000000770'),
            (5, 'D00000008800'), (6, 'P10A0'), (7, 'Q1000'), (8, null), (9, null) $$,
  'a label sent with the suffix appended again is the pallet it names; a new or known ID stays as sent');

-- The receipt line save: the label of a pallet in stock is refused as the
-- shown form is, naming the pallet as users see it; nothing is stored.
create function pg_temp.save_line(p_pallet text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language sql as $$
  select * from update_receipt_detail_udf('ACME', 'RC00000001', null, null, p_pallet, null, 'CEREAL-500', 'CTN', 1,
    'A', 'L1', 'B1', null, null, date '2028-01-31', null, current_date, null, null, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, null, null, 'WAITING', 'NOBODY', null, null, null, 'N', 'N')
$$;

select results_eq($$ select c.n, s."SQLstatus", s.sqlmsg, s.sqlmsg2
                       from (values (1, 'A0000000010'), (2, 'A00000000100')) c(n, sent)
                       cross join lateral pg_temp.save_line(c.sent) s order by c.n $$,
  $$ values (1, -1, 'Error! Pallet is already in stock.'::text, 'A000000001'::text),
            (2, -1, 'Error! Pallet is already in stock.', 'A000000001') $$,
  'the pallet in stock is refused by its shown form and by its label alike');
select is((select count(*)::int from receipt_detail where pallet_no = 'A00000000100'), 0,
  'no line was saved on a new pallet made of the label');
select is((select count(*)::int from pallet where pallet_no = 'A00000000100'), 0, 'no pallet A0000000010 was made');

-- A pallet known by its record only (no stock) is saved on by its label.
select is((select "SQLstatus" from pg_temp.save_line('E00000007700')), 0, 'a line on an empty pallet given by its label');
select is((select count(*)::int from receipt_detail where receipt_no = 'RC00000001' and pallet_no = 'E0000000770'), 1,
  'the line stands on that pallet');
select is((select count(*)::int from receipt_detail where receipt_no = 'RC00000001' and pallet_no = 'E00000007700'), 0,
  'and on no pallet of the label and a second suffix');

-- Where the pallet stands, asked by its label.
select results_eq($$ select location, "SQLstatus" from get_exist_pallet_location('WH01', 'A00000000100') $$,
  $$ values ('A01-01-1'::text, 100) $$, 'the pallet''s location is found by its label');

-- The scanning dialog's pallet (shown form, suffix appended there) is the pallet of a label too.
select is(scan_pallet_id('A0000000010'), 'A0000000010', 'a label scanned whole is the pallet it names');

begin;
select plan(12);

-- The owner's session acts as the administrator (numbers are drawn only by
-- users of the screens that keep the series' documents).
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select next_seq from get_next_seq(null, 'QA_ONHOLD', 'ALICE', null) $$, $$ values ('QAH0000001'::text) $$,
  'a number of the default series with its prefix and length');
select results_eq($$ select next_seq from get_next_seq('WH01', 'QA_ONHOLD', 'ALICE', null) $$, $$ values ('QAH0000002'::text) $$,
  'a warehouse without a series of its own draws from the default series');
update warehouse set seq_group = 'SERIES2' where warehouse = 'WH02';
select results_eq($$ select next_seq from get_next_seq('WH02', 'QA_ONHOLD', 'ALICE', null) $$, $$ values ('QAH0000001'::text) $$,
  'a warehouse series counts on its own, with the default prefix');
select results_eq($$ select pickers_next_number('DEFAULT', 'sample count') $$, $$ values ('00000001'::text) $$,
  'a new code of a procedure starts a counter');
select throws_ok($$ select next_seq from get_next_seq(null, 'made up', 'ALICE', null) $$, '42501',
  'Error! You are not authorised for this function.', 'a screen draws no number of a series not listed for it');
select throws_ok($$ select next_seq from get_next_seq(null, '  ', 'ALICE', null) $$, '42501',
  'Error! You are not authorised for this function.', 'nor of a blank code');

insert into document_id_range (seq_code, prefix, range_from, range_to) values ('PARCEL_ID_GLS', 'GLS', 100, 101);
select results_eq($$ select next_seq from range_document_id_get('ALICE', 'Y', null, 'PARCEL_ID_GLS', null) $$,
  $$ values ('GLS100'::text) $$, 'a range starts at its first ID');
select results_eq($$ select next_seq from range_document_id_get('ALICE', 'Y', null, 'PARCEL_ID_GLS', null) $$,
  $$ values ('GLS101'::text) $$, 'and runs on');
select results_eq($$ select "SQLstatus", next_seq from range_document_id_get('ALICE', 'Y', null, 'PARCEL_ID_GLS', null) $$,
  $$ values (-1, null::text) $$, 'a used-up range gives no ID');

-- Pallet numbers skip IDs that exist as pallets already.
insert into pallet (pallet_no, client) values ('A0000000050', 'ACME');
select results_eq($$ select "SQLstatus", pallet from get_next_pallet_no('ACME', null) $$,
  $$ values (0, 'A0000000060'::text) $$, 'the next free pallet ID of the client, suffix included');
update customer_master set pallet_length = 8, pallet_alpha = 'F', pallet_seq = 41 where client = 'ACME' and customer = 'FAIRMART';
select results_eq($$ select pallet from get_next_pallet_no('ACME', 'FAIRMART') $$, $$ values ('F00000420'::text) $$,
  'a customer with its own numbering');
select results_eq($$ select "SQLstatus" from get_next_pallet_no('NOBODY', null) $$, $$ values (-1) $$, 'an unknown client');

select * from finish();
rollback;

begin;
select plan(11);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width, fixed_flag) values
  ('TESTGRID', 0, 'Key', 10, 'L', 8000, 'Y'),
  ('TESTGRID', 1, 'Name', 30, 'L', null, 'N'),
  ('TESTGRID', 2, 'Qty', 8, 'R', null, 'N'),
  ('TESTGRID', 3, 'Status', 9, 'C', null, 'N');

select results_eq($$ select col_title, col_width, form_width from system_gridtitle_get('TESTGRID') $$,
  $$ values ('Key'::text, 10, 8000), ('Name', 30, 8000), ('Qty', 8, 8000), ('Status', 9, 8000) $$,
  'layout rows come in column order, each with the form width of the first');
select is_empty($$ select * from system_gridtitle_get('NO SUCH KEY') $$, 'an unknown key answers no row');
select is_empty($$ select * from system_gridtitle_get(null) $$, 'a NULL key answers no row');

-- A user's complete order applies to that user only; fixed columns keep their place.
insert into user_profile (user_id, user_group) values ('ALICE', 'CLERKS'), ('BOB', 'CLERKS');
insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width) values
  ('ALICE', 'TESTGRID', 'Status', 2, null), ('ALICE', 'TESTGRID', 'Name', 3, 12), ('ALICE', 'TESTGRID', 'Qty', 4, null);
select pg_temp.bind_as('ALICE');
select is(pg_temp.as_worker($$ select col_title || ' ' || col_width from system_gridtitle_get('TESTGRID') $$),
  'Key 10|Status 9|Name 12|Qty 8', 'the signed-on user gets their order and width');
select is(pg_temp.as_worker($$ select form_width from system_gridtitle_get('TESTGRID') limit 1 $$), '8000',
  'the form width still comes from the layout''s first column');
select pg_temp.bind_as('BOB');
select is(pg_temp.as_worker($$ select col_title || ' ' || col_width from system_gridtitle_get('TESTGRID') $$),
  'Key 10|Name 30|Qty 8|Status 9', 'another user gets the default layout');

-- A partial order changes widths only.
insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width) values ('BOB', 'TESTGRID', 'Qty', 2, 20);
select is(pg_temp.as_worker($$ select col_title || ' ' || col_width from system_gridtitle_get('TESTGRID') $$),
  'Key 10|Name 30|Qty 20|Status 9', 'an incomplete order keeps the column order');

select results_eq($$ select count(*)::int from gridbox_grade_matrix_generate('GRADE', 'ACME', 'CEREAL-500') $$,
  $$ select 3 + count(*)::int from parameter where param_group = 'GRADE' and active_flag = 'Y' $$,
  'grade matrix: three fixed columns and one per grade');
select results_eq($$ select col_title from gridbox_grade_matrix_generate(null, 'CORAL', 'TEE-BASIC') $$,
  $$ values ('Grade'::text), ('Color'), ('Class'), ('UOM'), ('S'), ('M'), ('L') $$,
  'an empty mode gives the size matrix: four fixed columns and the item''s sizes in order');
select results_eq($$ select prefix, code_count from prefix_listing_get('SUPPLIER', 'ACME') $$,
  $$ values ('O'::text, 1::bigint), ('P', 1), ('S', 1) $$, 'supplier prefixes of a client with their counts');
select is_empty($$ select * from prefix_listing_get('NONSENSE', null) $$, 'an unknown owner type answers no row');

select * from finish();
rollback;

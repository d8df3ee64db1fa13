-- Quantities against their unit's decimals: the one helper, the roads that
-- move stock with it, and every changing procedure that takes a quantity of
-- an item, from the catalogue.
begin;
select * from no_plan();

select set_config('wms.user_id', 'ADMIN', true);

-- The helper: a unit without decimals takes whole numbers, one with decimals
-- at most three; without a unit the item's loose unit counts.
select results_eq(
  $$ select c.label, quantity_refusal(c.client, c.item, c.qty, c.uom) is null
       from (values ('359.5 EA',                       'ACME', 'CEREAL-500', 359.5::numeric, 'EA'),
                    ('360 EA',                         'ACME', 'CEREAL-500', 360, 'EA'),
                    ('360.000 EA (a zero fraction)',   'ACME', 'CEREAL-500', 360.000, 'EA'),
                    ('0.5 CTN',                        'ACME', 'CEREAL-500', 0.5, 'CTN'),
                    ('2.5 in the loose unit EA',       'ACME', 'CEREAL-500', 2.5, null),
                    ('-1.5 EA',                        'ACME', 'CEREAL-500', -1.5, 'EA'),
                    ('0.125 KG',                       'ACME', 'SUGAR-BULK', 0.125, 'KG'),
                    ('0.1255 KG',                      'ACME', 'SUGAR-BULK', 0.1255, 'KG'),
                    ('2.5 in the loose unit KG',       'ACME', 'SUGAR-BULK', 2.5, null),
                    ('no quantity',                    'ACME', 'CEREAL-500', null, 'EA'),
                    ('a unit nobody knows',            'ACME', 'CEREAL-500', 1.5, 'NOSUCH')) c(label, client, item, qty, uom)
      order by c.label collate "C" $$,
  $$ values ('-1.5 EA', false), ('0.125 KG', true), ('0.1255 KG', false), ('0.5 CTN', false),
            ('2.5 in the loose unit EA', false), ('2.5 in the loose unit KG', true), ('359.5 EA', false),
            ('360 EA', true), ('360.000 EA (a zero fraction)', true), ('a unit nobody knows', true),
            ('no quantity', true) $$,
  'a unit without decimals cannot be split; one with decimals takes three');

-- The roads: each call refuses a split unit with the helper's message and
-- stores nothing; the whole quantity passes the check.
select * from update_owner_trf_master(null, null, current_date, null, 'ACME', 'BETA', 'WH01', 'units');
create temp table t_ref as select max(owner_trf_ref) as ref from owner_trf_master;
select * from update_bom_master('ACME', 'CEREAL-500', '1', 'Units', 'ACTIVE', 'SGD', null);

create function pg_temp.answer(p_sql text) returns text language plpgsql as $$
declare s integer; m text;
begin
  execute 'select "SQLstatus", sqlmsg from (' || p_sql || ') x limit 1' into s, m;
  return s || ' ' || m;
end $$;

select results_eq(
  $$ select c.label, pg_temp.answer(c.call) ~ 'whole number for UOM'
       from (values
         ('ownership transfer of 359.5 EA',
          format('select * from update_owner_trf_detail(%L, null, ''ACME'', ''BETA'', null, null, ''CEREAL-500'',
                  ''USB-C-1M'', ''EA'', 359.5, ''A'', null, null, null, null, null, null, null, null, null, null, null,
                  null, null)', (select ref from t_ref))),
         ('stock relocation of 0.5 PCS',
          'select * from stock_relocation_update(''X'', ''T'', 6, ''WH01'', ''A02-01-1'', 0.5)'),
         ('item transfer of 0.5 PCS',
          $q$select * from item_relocation_update('X', 'Y', 6, 'C0000009010', 'WH01', null, 'WH01', 'A02-01-1',
             'CORAL', 'TEE-BASIC', null, null, null, null, null, null, null, null, 'A', null, null, null, null, null,
             null, 'U', 0.5, 'T1', null, null, null, 'N')$q$),
         ('adjustment of 1.5 PCS',
          $q$select * from stock_adjustment_update(6, null, 'WH01', 'A01-02-1', 'CORAL', 'TEE-BASIC', null, null, null,
             null, null, null, null, null, 'A', null, null, null, null, null, null, null, null, null, 'PCS', 1.5, 'T',
             'COUNT', null, 'X', null, null, null, 'Y', null, null, null)$q$),
         ('bill of materials line of 0.5 EA',
          $q$select * from update_bom_detail('ACME', 'CEREAL-500', '1', 'JUICE-1L', 'EA', 0.5, 1)$q$),
         ('QA hold of 0.5 PCS',
          $q$select * from qa_onhold_pallet_item2('X', '6', 'C0000009010', 'Y', 'QA-1', null, null, 0.5, 'WH01',
             'A01-02-1')$q$)
       ) c(label, call)
      order by c.label collate "C" $$,
  $$ values ('QA hold of 0.5 PCS', true), ('adjustment of 1.5 PCS', true), ('bill of materials line of 0.5 EA', true),
            ('item transfer of 0.5 PCS', true), ('ownership transfer of 359.5 EA', true),
            ('stock relocation of 0.5 PCS', true) $$,
  'transfers, the ownership transfer, adjustments, QA holds and bills of materials refuse a split unit');
select is((select count(*) from owner_trf_detail d where d.owner_trf_ref = (select ref from t_ref)), 0::bigint,
          'the refused ownership transfer line is not stored');
select is(pg_temp.answer(format('select * from update_owner_trf_detail(%L, null, ''ACME'', ''BETA'', null, null,
            ''CEREAL-500'', ''USB-C-1M'', ''EA'', 360, ''A'', null, null, null, null, null, null, null, null, null,
            null, null, null, null)', (select ref from t_ref))), '0 Line 1 saved.',
          'the whole quantity is saved');

-- The catalogue: every changing procedure with a quantity argument asks the
-- helper, itself or through a helper that does (the stock moves, the task
-- close, the receipt line save). The others take quantities of no item:
-- amounts billed, transport loads, pack factors, label counts.
create temp table t_not_an_item(proname name, why text);
insert into t_not_an_item values
  ('acc_ap_detail_update', 'a payable line: a billed quantity'),
  ('acc_billable_activity_update', 'a billable activity: billed units'),
  ('acc_credit_note_detail_update', 'a credit note line: a billed quantity'),
  ('acc_debit_note_detail_update', 'a debit note line: a billed quantity'),
  ('custom_lot_allocation_report', 'a report: the quantity only selects'),
  ('enhance_client_master_update', 'a development request: billed hours'),
  ('generate_label_user', 'how many labels to print'),
  ('insert_product_uom2', 'a pack factor of a unit'),
  ('item_base_uom_change', 'a pack factor of the new base unit'),
  ('job_cost_detail_update', 'a job cost line: a billed quantity'),
  ('pallet_stock_movements_update', 'a count of empty pallets'),
  ('receipt_costing_update', 'a cost line: a billed quantity'),
  ('tms_transport_detail_update', 'a transport line: packages carried'),
  ('trip_detail_charter_update', 'a charter line: packages carried'),
  ('update_item_uom_dimension', 'a pack factor of a unit'),
  ('upload_temp_alternate', 'a pack factor of an alternate code'),
  ('value_add_activity_update', 'a value-added service: billed units');

create temp table t_quantity_procs as
select p.proname from pg_proc p join pg_namespace n on n.oid = p.pronamespace
 where n.nspname = 'public' and p.provolatile = 'v'
   and exists (select 1 from unnest(p.proargnames) a where a ~ '^p_(.*_)?(qty|quantity)(_|[0-9]|$)')
   and exists (select 1 from pg_proc w join pg_namespace c on c.oid = w.pronamespace
                where c.nspname = 'calls' and w.proname = p.proname);

create temp table t_users as
with recursive users(proname, depth) as (
  select p.proname, 0 from pg_proc p join pg_namespace n on n.oid = p.pronamespace
   where n.nspname = 'public' and p.prosrc ~ '\mquantity_refusal\s*\('
  union
  select p.proname, u.depth + 1 from users u, pg_proc p join pg_namespace n on n.oid = p.pronamespace
   where n.nspname = 'public' and u.depth < 3 and p.prosrc ~ ('\m' || u.proname || '\s*\(')
)
select distinct proname from users;

select ok((select count(*) from t_quantity_procs) > 0, 'the catalogue names procedures with a quantity argument');
select is_empty(
  $$ select q.proname from t_quantity_procs q
      where q.proname not in (select proname from t_users)
        and q.proname not in (select proname from t_not_an_item) order by 1 $$,
  'every changing procedure that takes a quantity of an item checks it against its unit');
select is_empty(
  $$ select x.proname from t_not_an_item x where x.proname not in (select proname from t_quantity_procs) $$,
  'the procedures noted as taking no quantity of an item are all there');

select * from finish();
rollback;

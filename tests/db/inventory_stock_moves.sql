begin;
select plan(14);

-- Demo stock used here: record 6, 20 TEE-BASIC of CORAL on pallet C000000901
-- (WH01 A01-02-1); record 7, bonded PWR-65W of BETA on B000000902 (A01-02-2);
-- record 4, ACME's JUICE-1L in grade QA.
select set_config('wms.user_id', 'ADMIN', true);
update stock set qty_reserved = 2 where stock_id = 6;          -- 18 of the 20 may move
update location set status = 'HOLD' where warehouse = 'WH01' and location = 'A02-03-1';
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');                -- clerks may work on BETA only
-- A second item of CORAL on a pallet of its own, and a pallet of the same item.
insert into product_master (client, item_no, description) values ('CORAL', 'POLO-BASIC', 'Basic Polo');
insert into pallet (pallet_no, warehouse, location, client) values
  ('C0000009970', 'WH01', 'A02-01-3', 'CORAL'), ('C0000009980', 'WH01', 'A02-01-2', 'CORAL');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty) values
  ('WH01', 'A02-01-3', 'C0000009970', 'CORAL', 'POLO-BASIC', 'A', 5),
  ('WH01', 'A02-01-2', 'C0000009980', 'CORAL', 'TEE-BASIC', 'A', 1);

-- Runs a call as the user and answers its status; the call's changes are
-- rolled back, so every case starts from the same stock.
create function pg_temp.tried(p_user text, p_sql text) returns integer language plpgsql as $$
declare s integer;
begin
  begin
    perform set_config('wms.user_id', p_user, true);
    execute p_sql into s;
    raise exception using errcode = 'P0099';
  exception when sqlstate 'P0099' then null;
  end;
  return s;
end $$;

create function pg_temp.xfer(p_rec numeric, p_qty numeric, p_dest text, p_loc text, p_confirm text default 'N',
                             p_client text default 'CORAL', p_item text default 'TEE-BASIC',
                             p_pallet text default 'C0000009010')
returns integer language sql as $$
  select "SQLstatus" from item_relocation_update('X', 'Y', p_rec, p_pallet, 'WH01', p_dest, 'WH01', p_loc,
    p_client, p_item, null, null, null, null, null, null, null, null, 'A', null, null, null, null, null, null,
    'U', p_qty, 'T1', null, null, null, p_confirm)
$$;

create function pg_temp.adjust(p_rec numeric, p_qty numeric, p_uom text default null, p_grade text default null,
                               p_item text default 'TEE-BASIC', p_dest text default 'C0000009010',
                               p_loc text default 'A01-02-1', p_reason text default 'COUNT')
returns integer language sql as $$
  select "SQLstatus" from stock_adjustment_update(p_rec, p_dest, 'WH01', p_loc, 'CORAL', p_item, 'T2610', null,
    null, null, null, null, null, null, p_grade, null, null, null, null, null, null, null, null, null, p_uom,
    p_qty, 'T2', p_reason, null, 'X', null, null, null, 'Y', null, null, null)
$$;

-- An adjustment of record 6 to 5 units and a relabel of its lot, with
-- measures.
create function pg_temp.measured(p_kind text, p_weight numeric, p_height numeric, p_width numeric, p_depth numeric)
returns integer language plpgsql as $$
declare s integer;
begin
  if p_kind = 'adjust' then
    select "SQLstatus" into s from stock_adjustment_update(6, 'C0000009010', 'WH01', 'A01-02-1', 'CORAL', 'TEE-BASIC',
      'T2610', null, null, null, null, null, null, null, null, null, null, null, p_weight, p_height, p_width, p_depth,
      null, null, null, 5, 'T2', 'COUNT', null, 'X', null, null, null, 'Y', null, null, null);
  else
    select "SQLstatus" into s from item_relabel_update(6, 'C0000009010', 'WH01', 'A01-02-1', 'CORAL', 'TEE-BASIC',
      'L2699', null, null, null, null, null, null, null, 'A', null, null, null, p_weight, p_height, p_width, p_depth,
      null, null, 'PCS', 5, 'T3', 'OTHERS', null, 'X', null, null, null, 'Y', null, null, 'C000000901');
  end if;
  return s;
end $$;

create function pg_temp.relabel(p_rec numeric, p_grade text, p_qty numeric default null, p_item text default 'TEE-BASIC',
                                p_lot text default 'L2611', p_client text default 'CORAL')
returns integer language sql as $$
  select "SQLstatus" from item_relabel_update(p_rec, (select pallet_no from stock where stock_id = p_rec), 'WH01',
    (select location from stock where stock_id = p_rec), p_client, p_item, p_lot,
    null, null, null, null, null, null, null, p_grade, null, null, null, null, null, null, null, null, null,
    'PCS', p_qty, 'T3', 'OTHERS', null, 'X', null, null, null, 'Y', null, null,
    (select left(pallet_no, -1) from stock where stock_id = p_rec))
$$;

create function pg_temp.move(p_rec numeric, p_qty numeric, p_loc text, p_whse text default 'WH01')
returns integer language sql as $$
  select "SQLstatus" from stock_relocation_update('X', 'T4', p_rec, p_whse, p_loc, p_qty)
$$;

create function pg_temp.relocate(p_loc text, p_confirm text default 'N', p_pallet text default 'C0000009010')
returns integer language sql as $$
  select "SQLstatus" from pallet_relocation('WH01', 'A01-02-1', p_pallet, 'WH01', p_loc, 'T5', 'X', p_confirm)
$$;

select results_eq($$
  select c, pg_temp.tried(u, s) from (values
    ('transfer: exact available quantity',          'ADMIN',  'select pg_temp.xfer(6, 18, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: one more',                          'ADMIN',  'select pg_temp.xfer(6, 19, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: allocated units',                   'ADMIN',  'select pg_temp.xfer(6, 20, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: zero',                              'ADMIN',  'select pg_temp.xfer(6, 0, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: negative',                          'ADMIN',  'select pg_temp.xfer(6, -1, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: unavailable location',              'ADMIN',  'select pg_temp.xfer(6, 5, ''A0000000990'', ''A02-03-1'')'),
    ('transfer: unknown location',                  'ADMIN',  'select pg_temp.xfer(6, 5, ''A0000000990'', ''NOWHERE'')'),
    ('transfer: no location for a new pallet',      'ADMIN',  'select pg_temp.xfer(6, 5, ''A0000000990'', null)'),
    ('transfer: another client''s pallet',          'ADMIN',  'select pg_temp.xfer(6, 5, ''B0000000010'', null)'),
    ('transfer: same pallet',                       'ADMIN',  'select pg_temp.xfer(6, 5, ''A0000009010'', null)'),
    ('transfer: QA stock',                          'ADMIN',  'select pg_temp.xfer(4, 5, ''A0000000990'', ''A02-02-1'', ''N'', ''ACME'', ''JUICE-1L'', ''A0000000040'')'),
    ('transfer: client the user may not use',       'CLERK1', 'select pg_temp.xfer(6, 5, ''A0000000990'', ''A02-02-1'')'),
    ('transfer: record not on the pallet named',    'ADMIN',  'select pg_temp.xfer(6, 5, ''A0000000990'', ''A02-02-1'', ''N'', ''ACME'', ''CEREAL-500'', ''A0000000010'')'),
    ('transfer: other items asks first',            'ADMIN',  'select pg_temp.xfer(6, 5, ''C0000009970'', null)'),
    ('transfer: other items confirmed',             'ADMIN',  'select pg_temp.xfer(6, 5, ''C0000009970'', null, ''Y'')'),
    ('transfer: confirmed call still refused',      'ADMIN',  'select pg_temp.xfer(6, 19, ''C0000009970'', null, ''Y'')'),
    ('transfer: same item merges without asking',   'ADMIN',  'select pg_temp.xfer(6, 5, ''C0000009980'', null)')
  ) as t(c, u, s)
$$, $$ values
    ('transfer: exact available quantity', 0), ('transfer: one more', -1), ('transfer: allocated units', -1),
    ('transfer: zero', -1), ('transfer: negative', -1), ('transfer: unavailable location', -1),
    ('transfer: unknown location', -1), ('transfer: no location for a new pallet', -1),
    ('transfer: another client''s pallet', -1), ('transfer: same pallet', -1), ('transfer: QA stock', -1),
    ('transfer: client the user may not use', -1), ('transfer: record not on the pallet named', -1),
    ('transfer: other items asks first', 1), ('transfer: other items confirmed', 0),
    ('transfer: confirmed call still refused', -1), ('transfer: same item merges without asking', 0)
$$, 'item transfer: refusals and the two-phase call');

select results_eq($$
  select c, pg_temp.tried(u, s) from (values
    ('adjust: to the allocated quantity',        'ADMIN',  'select pg_temp.adjust(6, 2)'),
    ('adjust: below the allocated quantity',     'ADMIN',  'select pg_temp.adjust(6, 1)'),
    ('adjust: negative',                         'ADMIN',  'select pg_temp.adjust(6, -1)'),
    ('adjust: no reason',                        'ADMIN',  'select pg_temp.adjust(6, 5, null, null, ''TEE-BASIC'', ''C0000009010'', ''A01-02-1'', null)'),
    ('adjust: unknown unit',                     'ADMIN',  'select pg_temp.adjust(6, 5, ''DRUM'')'),
    ('adjust: QA stock',                         'ADMIN',  'select "SQLstatus" from stock_adjustment_update(4, null, null, null, ''ACME'', ''JUICE-1L'', null, null, null, null, null, null, null, null, ''QA'', null, null, null, null, null, null, null, null, null, null, 1, ''T'', ''COUNT'', null, ''X'', null, null, null, ''Y'', null, null, null)'),
    ('adjust: into QA grade',                    'ADMIN',  'select pg_temp.adjust(6, 5, null, ''QA'')'),
    ('adjust: client the user may not use',      'CLERK1', 'select pg_temp.adjust(6, 5)'),
    ('adjust: new record',                       'ADMIN',  'select pg_temp.adjust(null, 5, null, null, ''POLO-BASIC'')'),
    ('adjust: new record of zero',               'ADMIN',  'select pg_temp.adjust(null, 0, null, null, ''POLO-BASIC'')'),
    ('adjust: new record, unknown item',         'ADMIN',  'select pg_temp.adjust(null, 5, null, null, ''NO-SUCH'')'),
    ('adjust: new record, unavailable location', 'ADMIN',  'select pg_temp.adjust(null, 5, null, null, ''POLO-BASIC'', ''C0000000990'', ''A02-03-1'')'),
    ('adjust: new record, other client pallet',  'ADMIN',  'select pg_temp.adjust(null, 5, null, null, ''POLO-BASIC'', ''B0000000010'', ''B01-01-1'')'),
    ('adjust: measures above zero',              'ADMIN',  'select pg_temp.measured(''adjust'', 2.5, 10, 20, 30)'),
    ('adjust: negative weight',                  'ADMIN',  'select pg_temp.measured(''adjust'', -2.5, null, null, null)'),
    ('adjust: zero depth',                       'ADMIN',  'select pg_temp.measured(''adjust'', null, null, null, 0)'),
    ('relabel: measures above zero',             'ADMIN',  'select pg_temp.measured(''relabel'', 2.5, 10, 20, 30)'),
    ('relabel: negative height',                 'ADMIN',  'select pg_temp.measured(''relabel'', null, -1, null, null)'),
    ('relabel: negative width',                  'ADMIN',  'select pg_temp.measured(''relabel'', 1, 1, -0.1, 1)')
  ) as t(c, u, s)
$$, $$ values
    ('adjust: to the allocated quantity', 0), ('adjust: below the allocated quantity', -1), ('adjust: negative', -1),
    ('adjust: no reason', -1), ('adjust: unknown unit', -1), ('adjust: QA stock', -1), ('adjust: into QA grade', -1),
    ('adjust: client the user may not use', -1), ('adjust: new record', 0), ('adjust: new record of zero', -1),
    ('adjust: new record, unknown item', -1), ('adjust: new record, unavailable location', -1),
    ('adjust: new record, other client pallet', -1), ('adjust: measures above zero', 0),
    ('adjust: negative weight', -1), ('adjust: zero depth', -1), ('relabel: measures above zero', 0),
    ('relabel: negative height', -1), ('relabel: negative width', -1)
$$, 'stock adjustment and relabel: refusals, measures never zero or negative');

select results_eq($$
  select c, pg_temp.tried(u, s) from (values
    ('move: exact available quantity',  'ADMIN',  'select pg_temp.move(6, 18, ''A02-02-1'')'),
    ('move: one more',                  'ADMIN',  'select pg_temp.move(6, 19, ''A02-02-1'')'),
    ('move: zero',                      'ADMIN',  'select pg_temp.move(6, 0, ''A02-02-1'')'),
    ('move: negative',                  'ADMIN',  'select pg_temp.move(6, -1, ''A02-02-1'')'),
    ('move: not a number',              'ADMIN',  'select pg_temp.move(6, null, ''A02-02-1'')'),
    ('move: no to-location',            'ADMIN',  'select pg_temp.move(6, 5, null)'),
    ('move: same location',             'ADMIN',  'select pg_temp.move(6, 5, ''A01-02-1'')'),
    ('move: unavailable location',      'ADMIN',  'select pg_temp.move(6, 5, ''A02-03-1'')'),
    ('move: unknown record',            'ADMIN',  'select pg_temp.move(99999, 5, ''A02-02-1'')'),
    ('move: client the user may not use', 'CLERK1', 'select pg_temp.move(6, 5, ''A02-02-1'')'),
    ('relocate: unknown location',      'ADMIN',  'select pg_temp.relocate(''NOWHERE'')'),
    ('relocate: unavailable location',  'ADMIN',  'select pg_temp.relocate(''A02-03-1'')'),
    ('relocate: same location',         'ADMIN',  'select pg_temp.relocate(''A01-02-1'')'),
    ('relocate: not where it stands',   'ADMIN',  'select pg_temp.relocate(''A02-02-1'', ''N'', ''A0000000010'')'),
    ('relocate: client not allowed',    'CLERK1', 'select pg_temp.relocate(''A02-02-1'')'),
    ('relocate: other items asks',      'ADMIN',  'select pg_temp.relocate(''A01-02-2'')'),
    ('relocate: other items confirmed', 'ADMIN',  'select pg_temp.relocate(''A01-02-2'', ''Y'')'),
    ('relocate: multi-item location',   'ADMIN',  'select pg_temp.relocate(''Q-01'')'),
    ('relocate: empty location',        'ADMIN',  'select pg_temp.relocate(''A02-02-1'')')
  ) as t(c, u, s)
$$, $$ values
    ('move: exact available quantity', 0), ('move: one more', -1), ('move: zero', -1), ('move: negative', -1),
    ('move: not a number', -1), ('move: no to-location', -1), ('move: same location', -1),
    ('move: unavailable location', -1), ('move: unknown record', -1), ('move: client the user may not use', -1),
    ('relocate: unknown location', -1), ('relocate: unavailable location', -1), ('relocate: same location', -1),
    ('relocate: not where it stands', -1), ('relocate: client not allowed', -1), ('relocate: other items asks', 1),
    ('relocate: other items confirmed', 0), ('relocate: multi-item location', 0), ('relocate: empty location', 0)
$$, 'location moves and pallet relocation: refusals and the two-phase call');

select results_eq($$
  select c, pg_temp.tried(u, s) from (values
    ('relabel: whole record with allocated units', 'ADMIN', 'select pg_temp.relabel(6, ''A'')'),
    ('relabel: lot of the whole record',       'ADMIN', 'select pg_temp.relabel(7, ''A'', null, ''PWR-65W'', null, ''BETA'')'),
    ('relabel: lot of a part',                 'ADMIN', 'select pg_temp.relabel(6, ''A'', 5)'),
    ('relabel: more than is not allocated',    'ADMIN', 'select pg_temp.relabel(6, ''A'', 19)'),
    ('relabel: zero',                          'ADMIN', 'select pg_temp.relabel(6, ''A'', 0)'),
    ('relabel: into QA without the parameter', 'ADMIN', 'select pg_temp.relabel(7, ''QA'', null, ''PWR-65W'', null, ''BETA'')'),
    ('relabel: out of QA without it',          'ADMIN', 'select "SQLstatus" from item_relabel_update(4, ''A0000000040'', ''WH01'', ''Q-01'', ''ACME'', ''JUICE-1L'', null, null, null, null, null, null, null, null, ''A'', null, null, null, null, null, null, null, null, null, ''EA'', null, ''T'', ''OTHERS'', null, ''X'', null, null, null, ''Y'', null, null, ''A000000004'')'),
    ('relabel: client the user may not use',   'CLERK1', 'select pg_temp.relabel(6, ''A'')')
  ) as t(c, u, s)
$$, $$ values
    ('relabel: whole record with allocated units', -1), ('relabel: lot of the whole record', 0), ('relabel: lot of a part', 0), ('relabel: more than is not allocated', -1),
    ('relabel: zero', -1), ('relabel: into QA without the parameter', -1), ('relabel: out of QA without it', -1),
    ('relabel: client the user may not use', -1)
$$, 'item relabel: refusals and the QA rule');

insert into client_parameter (client, second_key, param_group, param_code, param_value)
values ('BETA', '', 'CLIENT_PARAMETER', 'ALLOW_QA_RELABEL', 'Y');
select is(pg_temp.tried('ADMIN', 'select pg_temp.relabel(7, ''QA'', null, ''PWR-65W'', null, ''BETA'')'), 0,
          'with ALLOW_QA_RELABEL a relabel into QA goes through');

-- A relabel that sends no dates keeps the stored ones; a part goes to a
-- record of its own with the new lot and the source keeps the rest.
select is(pg_temp.relabel(6, 'A', 5), 0, 'a part of the record relabelled');
select results_eq($$ select lot_no, qty, expiry_date, production_date from stock
                      where pallet_no = 'C0000009010' and qty > 0 order by lot_no $$,
  $$ values ('L2611'::text, 5::numeric, date '2027-06-30', date '2026-06-30'),
            ('T2610', 15, date '2027-06-30', date '2026-06-30') $$,
  'the relabelled part keeps the dates not sent; the rest keeps its lot');

-- Adjustment in another unit: one carton of twelve.
select is(pg_temp.adjust(6, 1, 'CTN'), 0, 'an adjustment in cartons');
select is((select qty from stock where stock_id = 6), 48::numeric, 'the quantity is converted to loose units');

-- Maker/checker: with STK_ADJ_AUTHORISATION the adjustment needs an accepted
-- authorisation by another user on this connection, and uses it once.
insert into client_parameter (client, second_key, param_group, param_code, param_value)
values ('CORAL', '', 'CLIENT_PARAMETER', 'STK_ADJ_AUTHORISATION', 'Y');
create function pg_temp.authorised(p_by text, p_pid integer default pg_backend_pid()) returns void language sql as $$
  insert into authorisation_log (user_id, authoriser_id, action, accepted, reason, backend_pid)
  values ('ADMIN', p_by, 'Process Stock Adjustment?', true, null, p_pid)
$$;
select is(pg_temp.adjust(6, 10), -1, 'without an authorisation the adjustment is refused');
select pg_temp.authorised('ADMIN');
select pg_temp.authorised('SUPER1', pg_backend_pid() + 1);
select is(pg_temp.adjust(6, 10), -1, 'an own authorisation or one of another connection does not count');
select pg_temp.authorised('SUPER1');
select results_eq($$ select pg_temp.adjust(6, 10) union all select pg_temp.adjust(6, 9) $$,
  $$ values (0), (-1) $$, 'an authorisation by another user is used once');

-- Through the working login, the menu right of the screen counts too.
select pg_temp.bind_as('GUEST1');
select is(pg_temp.as_worker('select "SQLstatus" from pallet_relocation(''WH01'', ''A01-02-1'', ''C0000009010'', ''WH01'', ''A02-02-1'', ''T5'', ''X'', ''N'')'), '-1', 'a user without the menu right is refused');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker('select "SQLstatus" from pallet_relocation(''WH01'', ''A01-02-1'', ''C0000009010'', ''WH01'', ''A02-02-1'', ''T5'', ''X'', ''N'')'), '0', 'a user with it relocates the pallet');

select * from finish();
rollback;

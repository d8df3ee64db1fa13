begin;
select plan(47);

-- Charters (passenger and goods lines against the vessel's capacity, line
-- deletes by kind, cancellation under a second user's authorisation) and
-- vessel loading (pallet scans on a scheduled trip, processing).
select set_config('wms.user_id', 'ADMIN', true);

insert into equipment (equipment_code, equipment_type, description, load_unit, created_by) values
  ('VSLNONE', 'VESSEL', 'Vessel without capacity', null, 'ADMIN'),
  ('VSLZERO', 'VESSEL', 'Vessel of capacity 0', 0, 'ADMIN');
insert into trip_master (trip_no, movement_type, status, vessel, client) values
  ('TCH1', 'CHARTERED', 'OPEN', 'VSL02', 'ACME'),
  ('TCH2', 'CHARTERED', 'OPEN', 'VSLNONE', 'ACME'),
  ('TCH3', 'CHARTERED', 'OPEN', 'VSLZERO', 'ACME'),
  ('TCH4', 'CHARTERED', 'OPEN', null, 'ACME'),
  ('TCH5', 'CHARTERED', 'CLOSED', 'VSL02', 'ACME'),
  ('TSC2', 'SCHEDULED', 'OPEN', 'VSL02', null),
  ('TSC3', 'SCHEDULED', 'OPEN', 'VSL02', null);

-- A line save: "status:message".
create function pg_temp.line(p_trip text, p_kind text, p_no text, p_qty text default null, p_weight text default null)
returns text language sql as $$
  select "SQLstatus" || ':' || sqlmsg
    from trip_detail_charter_update('ADMIN', p_trip, p_kind, p_no, 'Goods ' || p_no, null, p_qty, null, p_weight,
                                    null, null, null)
$$;
create function pg_temp.del(p_trip text, p_no text, p_kind text) returns text language sql as $$
  select "SQLstatus" || ':' || sqlmsg from trip_detail_delete('ADMIN', p_trip, p_no, p_kind)
$$;
create function pg_temp.on_board(p_trip text) returns bigint language sql as $$
  select count(*) from trip_line where trip_no = p_trip and line_kind = 'PAX'
$$;

-- Capacity: the vessel of capacity 3 takes three passengers and refuses the
-- fourth; a passenger on board is saved again when full; goods never count.
select is(pg_temp.line('TCH1', 'PAX', c.no), c.answer, format('PAX %s on a vessel of 3 with %s aboard', c.no, c.aboard))
  from (values (1, 'PSG001', 0, '0:Passenger PSG001 saved.'), (2, 'PSG002', 1, '0:Passenger PSG002 saved.'),
               (3, 'PSG003', 2, '0:Passenger PSG003 saved.'), (4, 'PSG004', 3, '-1:PAX capacity reached'),
               (5, 'PSG001', 3, '0:Passenger PSG001 saved.')) c(n, no, aboard, answer)
 order by c.n;
select is(pg_temp.on_board('TCH1'), 3::bigint, 'three passengers aboard, never more');
select is(pg_temp.line('TCH1', 'GOODS', 'PSG001', '2', '15.5'), '0:Cargo PSG001 saved.', 'goods do not take a passenger''s place');

-- A vessel without capacity (none, 0, or no vessel) takes no passenger.
select is(pg_temp.line(c.trip, 'PAX', 'PSG001'), '-1:PAX capacity reached', c.what)
  from (values ('TCH2', 'a vessel without load unit takes none'), ('TCH3', 'a vessel of capacity 0 takes none'),
               ('TCH4', 'a trip without vessel takes none')) c(trip, what);

-- Over-full after the capacity was lowered: nobody boards until the count is
-- below the new capacity.
update equipment set load_unit = 2 where equipment_code = 'VSL02';
select is(pg_temp.line('TCH1', 'PAX', 'PSG004'), '-1:PAX capacity reached', 'three aboard a vessel now of 2: refused');
select is(pg_temp.del('TCH1', 'PSG003', 'PAX'), '0:Line PSG003 deleted.', 'one leaves');
select is(pg_temp.line('TCH1', 'PAX', 'PSG004'), '-1:PAX capacity reached', 'two aboard a vessel of 2: still refused');
select is(pg_temp.del('TCH1', 'PSG002', 'PAX'), '0:Line PSG002 deleted.', 'another leaves');
select is(pg_temp.line('TCH1', 'PAX', 'PSG004'), '0:Passenger PSG004 saved.', 'one aboard a vessel of 2: boards');
update equipment set load_unit = 3 where equipment_code = 'VSL02';

-- What a line needs.
select is(pg_temp.line('TCH1', 'PAX', 'NOSUCH'), '-1:Error! Passenger NOSUCH not found.', 'an unregistered passenger is refused');
select is(pg_temp.line('TCH1', 'GOODS', 'BOX1', '1,000'), '-1:Error! Invalid quantity.', 'a quantity that is no plain number is refused');
select is(pg_temp.line('TCH1', 'GOODS', 'BOX1', '3', 'heavy'), '-1:Error! Invalid weight.', 'a weight that is no number is refused');
select is(pg_temp.line('TCH1', 'CREW', 'BOX1'), '-1:Error! Invalid line kind.', 'only PAX and GOODS lines');
select is(pg_temp.line('TCH5', 'PAX', 'PSG005'), '-1:Error! Trip TCH5 is CLOSED.', 'a closed charter takes no line');
select is(pg_temp.line('TSC2', 'PAX', 'PSG005'), '-1:Error! Trip TSC2 is a SCHEDULED trip.', 'nor a trip that is no charter');
select is((select qty || '/' || weight from trip_line where trip_no = 'TCH1' and line_kind = 'GOODS' and line_no = 'PSG001'),
  '2/15.5', 'the goods line keeps its quantity and weight as numbers');

-- A delete names the kind: the goods line of a passenger's number leaves the
-- passenger aboard; no kind, no delete.
select is(pg_temp.del('TCH1', 'PSG001', null), '-1:Error! Invalid line kind.', 'a delete without a kind is refused');
select is(pg_temp.del('TCH1', 'PSG001', 'GOODS'), '0:Line PSG001 deleted.', 'the goods line goes');
select is((select string_agg(line_kind || ' ' || line_no, ',' order by line_no) from trip_line where trip_no = 'TCH1'),
  'PAX PSG001,PAX PSG004', 'the passenger of the same number stays aboard');
select is(pg_temp.del('TCH1', 'PSG001', 'GOODS'), '-1:Error! Line PSG001 not found on trip TCH1.', 'a missing line is refused');

-- Cancelling: only with another user's authorisation given on this
-- connection, used once, recorded with the cancellation.
create function pg_temp.cancel(p_trip text) returns text language sql as $$
  select "SQLstatus" || ':' || sqlmsg || ':' || coalesce("Status", '') from trip_master_cancel('ADMIN', p_trip)
$$;
select is(pg_temp.cancel('TCH1'), '-1:Deletion not processed.:OPEN', 'no authorisation: not cancelled');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values ('ADMIN', 'ADMIN', 'Delete Trip?', true);
select is(pg_temp.cancel('TCH1'), '-1:Deletion not processed.:OPEN', 'the user''s own authorisation does not count');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values ('ADMIN', 'CLERK1', 'Process Stock Adjustment?', true);
select is(pg_temp.cancel('TCH1'), '-1:Deletion not processed.:OPEN', 'nor one given for another action');
insert into authorisation_log (user_id, authoriser_id, action, accepted, backend_pid)
values ('ADMIN', 'CLERK1', 'Delete Trip?', true, pg_backend_pid() + 1);
select is(pg_temp.cancel('TCH1'), '-1:Deletion not processed.:OPEN', 'nor one given on another connection');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values ('ADMIN', 'CLERK1', 'Delete Trip?', true);
select is(pg_temp.cancel('TCH1'), '0:Trip TCH1 cancelled.:CANCELLED', 'authorised by another user: cancelled');
select is((select status || '/' || cancelled_by || '/' || cancel_authorised_by from trip_master where trip_no = 'TCH1'),
  'CANCELLED/ADMIN/CLERK1', 'the cancellation records who cancelled and who authorised');
select is(pg_temp.cancel('TCH2'), '-1:Deletion not processed.:OPEN', 'an authorisation serves one cancellation');
insert into authorisation_log (user_id, authoriser_id, action, accepted) values ('ADMIN', 'CLERK1', 'Delete Trip?', true);
select is(pg_temp.cancel('TCH5'), '-1:Error! Trip TCH5 is CLOSED.:CLOSED', 'a closed charter is not cancelled');

-- Vessel loading: pallets sent with their suffix; loaded once, on one open
-- trip; unloaded; the trip processed. Messages name pallets as shown, without the suffix.
create function pg_temp.scan(p_trip text, p_pallet text, p_dir text) returns text language sql as $$
  select "SQLstatus" || ':' || sqlmsg from trip_detail_scheduled_update('ADMIN', p_trip, p_pallet, p_dir)
$$;
select is(pg_temp.scan('TSC2', c.pallet, c.dir), c.answer, c.what)
  from (values (1, 'A0000000010', '>', '0:Pallet A000000001 loaded.', 'a pallet loads'),
               (2, 'a0000000020', '>', '0:Pallet A000000002 loaded.', 'a second, typed in lower case'),
               (3, 'A0000000010', '>', '-1:Error! Pallet A000000001 is already loaded on this trip.', 'not twice'),
               (4, 'A0000000020', '<', '0:Pallet A000000002 unloaded.', 'a pallet unloads'),
               (5, 'A0000000030', '<', '-1:Error! Pallet A000000003 is not loaded on trip TSC2.', 'only one aboard'),
               (6, 'Z9999999990', '>', '-1:Error! Pallet Z999999999 not found.', 'an unknown pallet is refused'),
               (7, null, '>', '-1:Please specify pallet number', 'a blank pallet is refused'),
               (8, 'A0000000030', '+', '-1:Error! Invalid scan direction.', 'only > and <')) c(n, pallet, dir, answer, what)
 order by c.n;
select is(pg_temp.scan('TSC3', 'A0000000010', '>'), '-1:Error! Pallet A000000001 is loaded on trip TSC2.',
  'a pallet on another open trip is refused');
select is((select "SQLstatus" || ':' || sqlmsg from trip_scheduled_process('ADMIN', 'TSC3')),
  '-1:Error! No pallet is loaded on trip TSC3.', 'a trip without pallets is not processed');
select is((select "SQLstatus" || ':' || sqlmsg from trip_scheduled_process('ADMIN', 'TSC2')),
  '0:Trip TSC2 processed.', 'the loaded trip is processed');
select is((select t.status || '/' || string_agg(l.line_no || ' ' || l.status, ',')
             from trip_master t join trip_line l on l.trip_no = t.trip_no where t.trip_no = 'TSC2' group by t.status),
  'PROCESSED/A0000000010 PROCESSED', 'the trip and its pallets are processed');
select is(pg_temp.scan('TSC2', 'A0000000030', '>'), '-1:Error! Trip TSC2 is PROCESSED.', 'a processed trip takes no scan');

select * from finish();
rollback;

begin;
select plan(64);

-- Transport orders of the transport order screen and fleet jobs: the change
-- mask by status, the life cycle by status, the line figures computed by the
-- database, the rights of the screens and the fleet assignment.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');

create function pg_temp.header(p_order text, p_status text, p_client text default 'ACME', p_type text default 'DELIVERY')
returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || coalesce("Order_No", '') || '~' || sqlmsg
          from tms_transport_order_update2(%L, %L, %L, date '2026-12-01', %L, 'WH01', 'Acme Main Warehouse', '12 Tuas Avenue 3',
               null, null, 'Singapore', null, 'SG', '639412', null, 'Daniel', 'FAIRMART-DC', 'Fairmart DC', '8 Jurong Port Road',
               null, null, 'Singapore', null, 'SG', '619093', null, 'Mei', 'ADMIN') $q$,
    p_client, p_order, p_type, p_status))
$$;
create function pg_temp.part(p_answer text, p_n int) returns text language sql as $$ select split_part(p_answer, '~', p_n) $$;

-- An order in a given status, made by the owner.
create function pg_temp.order_in(p_order text, p_status text, p_client text default 'ACME') returns void language sql as $$
  insert into sales_transport_order (client, transport_order, order_type, status) values (p_client, p_order, 'DELIVERY', p_status)
$$;

-- The change mask by status: which statuses the client's "TO" mask lets change.
create function pg_temp.changeable(p_mask text, p_status text) returns boolean language plpgsql as $$
begin
  update client_master set toh_change_cs = p_mask where client = 'BETA';
  return transport_order_changeable('BETA', p_status);
end $$;
select is(pg_temp.changeable(c.mask, c.status), c.allowed, format('mask %s lets %s change: %s', coalesce(c.mask, 'none'), c.status, c.allowed))
  from (values (null, 'DATA ENTRY', true), (null, 'WAITING', false), (null, 'IN PROGRESS', false),
               ('', 'DATA ENTRY', true), ('YYNNNNNNNN', 'WAITING', true), ('YYNNNNNNNN', 'IN PROGRESS', false),
               ('NNNYNNNNNN', 'IN PROGRESS', true), ('NNNYNNNNNN', 'DATA ENTRY', false),
               ('YNNNNNNNNY', 'DELIVERED', true), ('YNNNNNNNNN', 'DELIVERED', false)) c(mask, status, allowed);
update client_master set toh_change_cs = null where client = 'BETA';

-- A new order is numbered and starts in DATA ENTRY whatever status is sent.
create temp table a (k text primary key, v text);
insert into a values ('new', pg_temp.header(null, 'DELIVERED'));
select is(pg_temp.part((select v from a where k = 'new'), 1), '0', 'a new transport order is saved');
select is((select status || '/' || src_code || '/' || dest_code from sales_transport_order
            where client = 'ACME' and transport_order = pg_temp.part((select v from a where k = 'new'), 2)),
          'DATA ENTRY/WH01/FAIRMART-DC', 'numbered, in DATA ENTRY, with its points');
select is(pg_temp.part(pg_temp.header('TO-MANUAL-1', 'DATA ENTRY'), 2), 'TO-MANUAL-1', 'a typed number is kept');
select is(pg_temp.part(pg_temp.header('TO-MANUAL-2', 'DATA ENTRY', 'ACME', 'NOSUCH'), 1), '-1', 'an unknown order type is refused');

-- A delivery point: a code of the client's points fills what was left
-- blank; a place that is no point (a customer's code, or no code) needs its
-- name and address typed, and is refused with what it lacks, nothing saved.
create function pg_temp.to_point(p_order text, p_code text, p_name text, p_address text) returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || ' ' || sqlmsg || ' ' || sqlmsg2
          from tms_transport_order_update2('ACME', %L, 'DELIVERY', date '2026-12-01', 'DATA ENTRY', 'WH01', null, null,
               null, null, null, null, null, null, null, null, %L, %L, %L, null, null, null, null, null, null, null, null,
               'ADMIN') $q$,
    p_order, p_code, p_name, p_address))
$$;
select is(pg_temp.to_point(c.no, c.code, c.name, c.address), c.answer, format('delivery to %s (%s, %s): %s',
          coalesce(c.code, 'no code'), coalesce(c.name, 'no name'), coalesce(c.address, 'no address'), c.answer))
  from (values ('TO-PT1', 'FAIRMART', null, null,
                '-1 Error! Delivery point FAIRMART has no name and no address. FAIRMART is no load or unload point of '
                || 'client ACME: type its name and address, or choose a point from the list.'),
               ('TO-PT2', 'FAIRMART', '<Please input name and address>', null,
                '-1 Error! Delivery point FAIRMART has no name and no address. FAIRMART is no load or unload point of '
                || 'client ACME: type its name and address, or choose a point from the list.'),
               ('TO-PT3', null, 'Ad hoc drop', null,
                '-1 Error! Delivery point has no address. Type the address of the delivery point.'),
               ('TO-PT6', 'MISCELLANEOUS', null, null, '0 Transport order TO-PT6 created. '),
               ('TO-PT4', 'FAIRMART', 'FairMart Jurong', '50 Jurong Gateway', '0 Transport order TO-PT4 created. '),
               ('TO-PT5', 'FAIRMART-DC', null, null, '0 Transport order TO-PT5 created. ')) c(no, code, name, address, answer);
select is((select string_agg(transport_order || ' ' || src_name || ' / ' || dest_name || ', ' || coalesce(dest_address1, '-'), '; '
                             order by transport_order)
             from sales_transport_order where client = 'ACME' and transport_order like 'TO-PT%'),
          'TO-PT4 Acme Main Warehouse / FairMart Jurong, 50 Jurong Gateway; '
          || 'TO-PT5 Acme Main Warehouse / Fairmart Distribution Centre, 8 Jurong Port Road; '
          || 'TO-PT6 Acme Main Warehouse / Miscellaneous delivery point, -',
          'only the orders with whole points are saved, a point''s code giving its name and address');

-- A header save never writes the status; a status the mask refuses keeps the order as it is.
select pg_temp.order_in('TO-W1', 'WAITING');
select is(pg_temp.part(pg_temp.header('TO-W1', 'DATA ENTRY'), 1), '-1', 'a released order is not amended under the default mask');
update client_master set toh_change_cs = 'YYNNNNNNNN' where client = 'ACME';
select is(pg_temp.part(pg_temp.header('TO-W1', 'DATA ENTRY'), 1), '0', 'the client''s mask lets it be amended');
select is((select status from sales_transport_order where client = 'ACME' and transport_order = 'TO-W1'), 'WAITING',
          'and its status stays what it was');
update client_master set toh_change_cs = null where client = 'ACME';

-- The life cycle by status: release, print and delete.
create function pg_temp.try(p_action text, p_status text) returns text language plpgsql as $$
declare
  v_order text := upper('LC-' || left(p_action, 3) || '-' || replace(p_status, ' ', ''));
  v_answer text;
begin
  perform pg_temp.order_in(v_order, p_status);
  v_answer := case p_action
    when 'delete' then pg_temp.as_worker(format($q$ select "SQLstatus" from tms_transport_order_delete('ACME', %L, 'ADMIN') $q$, v_order))
    else pg_temp.as_worker(format($q$ select "SQLstatus" from tms_transport_order_status_update('ACME', %L, %L, 'ADMIN') $q$,
                                  v_order, case p_action when 'release' then 'WAITING' else 'IN PROGRESS' end)) end;
  return v_answer || '/' || (select coalesce(max(t.status), 'gone') from sales_transport_order t
                              where t.client = 'ACME' and t.transport_order = v_order);
end $$;
select is(pg_temp.try(c.action, c.status), c.outcome, format('%s of an order in %s: %s', c.action, c.status, c.outcome))
  from (values ('release', 'DATA ENTRY', '0/WAITING'), ('release', 'WAITING', '-1/WAITING'),
               ('release', 'IN PROGRESS', '-1/IN PROGRESS'), ('release', 'DELIVERED', '-1/DELIVERED'),
               ('print', 'DATA ENTRY', '0/IN PROGRESS'), ('print', 'WAITING', '0/IN PROGRESS'),
               ('print', 'IN PROGRESS', '0/IN PROGRESS'), ('print', 'DELIVERED', '-1/DELIVERED'),
               ('delete', 'DATA ENTRY', '0/gone'), ('delete', 'WAITING', '-1/WAITING'),
               ('delete', 'IN PROGRESS', '-1/IN PROGRESS'), ('delete', 'DELIVERED', '-1/DELIVERED')) c(action, status, outcome);
insert into sales_order_master (client, order_no, customer, status, warehouse) values ('ACME', 'TRSO1', 'FAIRMART', 'PICKED', 'WH01');
insert into sales_transport_order (client, order_no, transport_order) values ('ACME', 'TRSO1', 'TO-SO-1');
select is(pg_temp.as_worker($$ select "SQLstatus" from tms_transport_order_delete('ACME', 'TO-SO-1', 'ADMIN') $$), '-1',
          'the transport order of a sales order stays with its despatch data');

-- Requirement lines: amount, GST and volume are the database's, from the values sent;
-- amount is stored rounded half up to cents, GST as each line's share of the order's GST rounded once;
-- the totals are the sums of the stored lines.
select pg_temp.order_in('TO-L1', 'DATA ENTRY');
create function pg_temp.line(p_qty text, p_price text, p_rate text, p_h text, p_d text, p_w text) returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || coalesce(line_no::text, '') || '~' || sqlmsg
          from tms_transport_detail_update('ACME', 'TO-L1', null, 'STANDARD', 'ADHOC-LABEL', 'Labels', %s, %s, %s, %s,
               999, 1, null, 'ADMIN', null, null, 'CTN', %s, %s) $q$,
    p_qty, p_h, p_d, p_w, p_price, p_rate))
$$;
create function pg_temp.figures(p_line text) returns text language sql as $$
  select amount::float8 || '/' || gst_amount::float8 || '/' || volume::float8 from transport_order_line
   where client = 'ACME' and transport_order = 'TO-L1' and line_no = pg_temp.part(p_line, 2)::int
$$;
select is(pg_temp.figures(pg_temp.line(c.qty, c.price, c.rate, c.h, c.d, c.w)), c.figures,
          format('quantity %s at %s with GST %s%%, case %s x %s x %s mm: %s', c.qty, c.price, c.rate, c.h, c.d, c.w, c.figures))
  from (values ('3', '12.5', '7', '1000', '500', '400', '37.5/2.63/0.2'),
               -- no price or GST rate sent: the quotation's (ADHOC-LABEL 0.15 a CTN, SR 9%), never 0.00;
               -- its GST is its share of the order's, taxed once: 2.652 so far less the 2.63 before
               ('2', 'null', 'null', 'null', 'null', 'null', '0.3/0.02/0'),
               ('10', '0.15', '9', '300', '400', '200', '1.5/0.14/0.024'),
               ('0', '85', '9', '1200', '1000', '800', '0/0/0.96')) c(qty, price, rate, h, d, w, figures);
select is((select total_amount::float8 || '/' || gst_amount::float8 from sales_transport_order
            where client = 'ACME' and transport_order = 'TO-L1'), '39.3/2.79', 'the order''s totals are the sums of its lines, its GST taxed once (2.787)');
select is(pg_temp.part(pg_temp.line('-1', '5', '7', 'null', 'null', 'null'), 1), '-1', 'a negative quantity is refused');
select is(pg_temp.part(pg_temp.line('1', '5', '170', 'null', 'null', 'null'), 1), '-1', 'a GST rate above 100 is refused');
select is(pg_temp.as_worker($$ select "SQLstatus" from tms_transport_order_delete('ACME', 'TO-L1', 'ADMIN', '1') $$), '0',
          'a line is deleted');
select is((select total_amount::float8::text from sales_transport_order where client = 'ACME' and transport_order = 'TO-L1'),
          '1.8', 'and the totals follow');
update sales_transport_order set status = 'WAITING' where client = 'ACME' and transport_order = 'TO-L1';
select is(pg_temp.part(pg_temp.line('1', '5', '7', 'null', 'null', 'null'), 1), '-1', 'no line is added to a released order');
select is(pg_temp.as_worker($$ select "SQLstatus" from tms_transport_order_delete('ACME', 'TO-L1', 'ADMIN', '3') $$), '-1',
          'nor deleted from it');

-- The shared read: the confirmation's "OPEN" answers every open order, the
-- order's own number as Order_No.
select is(pg_temp.as_worker($$ select count(*) from tms_transport_order_get('ACME', 'OPEN', 'TO-L1') $$), '1',
          'a released order is open');
select is(pg_temp.as_worker($$ select "Order_No" || '/' || coalesce(sales_order, '-') from tms_transport_order_get('ACME', null, 'TO-SO-1') $$),
          'TO-SO-1/TRSO1', 'the order number and its sales order');
select is(pg_temp.as_worker($$ select "SQLstatus" from tms_transport_delivery_confirm('ACME', 'TO-L1', current_date, '12:30',
            null, null, 'Mei', null, null, 'ADMIN') $$), '0', 'an open transport order is confirmed');
select is(pg_temp.as_worker($$ select count(*) from tms_transport_order_get('ACME', 'OPEN', 'TO-L1') $$), '0',
          'and is no longer open');

-- Fleet assignment.
select pg_temp.order_in('TO-F1', 'WAITING');
select pg_temp.order_in('TO-F2', 'WAITING');
create function pg_temp.assign(p_order text, p_truck text, p_from date, p_from_time text, p_to date, p_to_time text)
returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || sqlmsg from transport_order_assign('ADMIN', 'ACME', %L, %L, 'DRV02', %L, %L, %L, %L) $q$,
    p_order, p_truck, p_from, p_from_time, p_to, p_to_time))
$$;
select is(pg_temp.part(pg_temp.assign('TO-F1', 'TRK01', date '2027-01-05', '08:00', date '2027-01-05', '11:00'), 1), '0',
          'a truck, driver and window are assigned to a job');
select is((select vehicle_no || '/' || driver || '/' || etd_date || ' ' || etd_time || '/' || eta_date || ' ' || eta_time
             from sales_transport_order where client = 'ACME' and transport_order = 'TO-F1'),
          'TRK01/DRV02/2027-01-05 08:00/2027-01-05 11:00', 'the job carries them');
select is((select count(*)::int from fleet_job_assignment where client = 'ACME' and transport_order = 'TO-F1'), 1,
          'and the assignment is kept in its history');
select is(pg_temp.part(pg_temp.assign('TO-F2', 'TRK01', date '2027-01-05', '10:30', date '2027-01-05', '14:00'), 1), '-1',
          'the truck is not given a second job in an overlapping window');
select is(pg_temp.part(pg_temp.assign('TO-F2', 'TRK01', date '2027-01-05', '11:30', date '2027-01-05', '14:00'), 1), '0',
          'but is after the first');
select is(pg_temp.part(pg_temp.assign('TO-F2', 'VSL01', date '2027-01-06', '08:00', date '2027-01-06', '09:00'), 1), '-1',
          'a vessel is not a truck of the fleet');
select is(pg_temp.part(pg_temp.assign('TO-F2', 'TRK01', date '2027-01-06', '12:00', date '2027-01-05', '09:00'), 1), '-1',
          'a delivery before the pick-up is refused');
select is(pg_temp.as_worker($$ select string_agg("Order_No", ',' order by "Order_No") from transport_orders_get(null, null, 'JOBS', 'TRK01', date '2027-01-05', date '2027-01-05') $$),
          'TO-F1,TO-F2', 'the truck''s jobs within the dates');

-- A group limited to warehouses lists the transport orders of its own: an
-- order's is of the order's warehouse, a load's of the load's, one of
-- neither is of none and listed to every group.
insert into truck_load (load_ref, warehouse, client) values ('LD-TOWH-1', 'WH01', 'ACME'), ('LD-TOWH-2', 'WH02', 'ACME');
insert into sales_transport_order (client, order_no, load_ref, transport_order, order_type, status)
values ('ACME', 'PLAN-0001', null, 'TOWH-ORDER1', 'DELIVERY', 'DATA ENTRY'),
       ('ACME', null, 'LD-TOWH-1', 'TOWH-LOAD1', 'DELIVERY', 'DATA ENTRY'),
       ('ACME', null, 'LD-TOWH-2', 'TOWH-LOAD2', 'DELIVERY', 'DATA ENTRY'),
       ('ACME', null, null, 'TOWH-NONE', 'DELIVERY', 'DATA ENTRY');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('ADMINISTRATORS', 'WAREHOUSE', 'WH02', 'Y', 'TEST');
select is(pg_temp.as_worker(c.q), 'TOWH-LOAD2,TOWH-NONE', c.what || ' lists only those of WH02 or of none')
  from (values ('the transport order look-up', $$ select string_agg(transport_order, ',' order by transport_order)
                  from popup_transport_get('ACME', 'TOWH', null, null, null, null, null, null, null, null, null, null, null, null, null) $$),
               ('the transport orders of a client', $$ select string_agg(transport_order, ',' order by transport_order)
                  from tms_transport_order_get('ACME') where transport_order like 'TOWH%' $$)) c(what, q);
delete from user_group_access_control where groupid = 'ADMINISTRATORS' and access_kind = 'WAREHOUSE';
delete from user_group_access_limit where groupid = 'ADMINISTRATORS' and access_kind = 'WAREHOUSE';

-- Rights: a clerk without the transport screens changes nothing.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.part(pg_temp.header(null, 'DATA ENTRY'), 1), '-1', 'a clerk may not save transport orders');
select is(pg_temp.part(pg_temp.assign('TO-F1', null, null, null, null, null), 1), '-1', 'nor assign fleet jobs');

select * from finish();
rollback;

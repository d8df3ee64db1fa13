begin;
select plan(25);

-- Transport orders: one per sales order (the order screen and the despatch
-- data dialog) or one per truck load, numbered with the load reference.
select set_config('wms.user_id', 'ADMIN', true);
insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'TSO1', 'FAIRMART', 'DATA ENTRY', 'WH01'), ('ACME', 'TSO2', 'FAIRMART', 'DATA ENTRY', 'WH01');

-- A loader may load trucks but not keep sales orders; a keeper the other way round.
insert into user_group (groupid, group_name, access_level, created_by) values ('LOADERS', 'Loaders', 30, 'TEST');
insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
values ('LOADERS', 'WMS', 'mnuTruckLoading', 'Y', 'TEST');
insert into user_group (groupid, group_name, access_level, created_by) values ('KEEPERS', 'Order keepers', 30, 'TEST');
insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
values ('KEEPERS', 'WMS', 'mnuEditSO', 'Y', 'TEST');
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('LOADER1', 'Lee Loader', 'LOADERS', 30, 'FULL', 'TEST'), ('KEEPER1', 'Kim Keeper', 'KEEPERS', 30, 'FULL', 'TEST');

create function pg_temp.generate(p_order text, p_load_ref text, p_to text, p_price text default 'null',
                                 p_client text default 'ACME')
returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || coalesce(transport_order, '') || '~' || sqlmsg
          from sales_order_transport_order_generate(%L, %L, date '2026-03-02', '10:00', %L, 'Goods', null, '15:00',
                                                    'sgd', %s, %L, 'FASTWAY', 'CLERK1') $q$,
    p_client, p_order, p_load_ref, p_price, p_to))
$$;
create function pg_temp.status(p_answer text) returns text language sql as $$ select split_part(p_answer, '~', 1) $$;
create function pg_temp.number(p_answer text) returns text language sql as $$ select split_part(p_answer, '~', 2) $$;

select pg_temp.bind_as('CLERK1');

-- The order reading: a new transport order gets the next number, later calls update it.
create temp table a (k text primary key, v text);
insert into a values ('first', pg_temp.generate('tso1', 'REF-A', null, '120.50'));
select is(pg_temp.status((select v from a where k = 'first')), '0', 'an order gets its transport order');
select isnt(pg_temp.number((select v from a where k = 'first')), '', 'and its number is answered');
select is((select order_no || '/' || loading_reference || '/' || currency || '/' || unit_price || '/' || carrier
                  || '/' || coalesce(load_ref, '-')
             from sales_transport_order where client = 'ACME' and order_no = 'TSO1'),
          'TSO1/REF-A/SGD/120.50/FASTWAY/-', 'the values are stored on the order''s transport order');
select is(pg_temp.number(pg_temp.generate('TSO1', 'REF-B', (select pg_temp.number(v) from a where k = 'first'))),
          (select pg_temp.number(v) from a where k = 'first'), 'the second call answers the same number');
select is((select count(*)::int from sales_transport_order where client = 'ACME' and order_no = 'TSO1'), 1,
          'and made no second transport order');
select is((select loading_reference from sales_transport_order where client = 'ACME' and order_no = 'TSO1'), 'REF-B',
          'it updated the stored values');
select is(pg_temp.status(pg_temp.generate('TSO1', 'REF-B', 'OTHER9')), '-1',
          'another number for an order that has one is refused');
select is((select etd_date || '/' || order_no from sales_order_transport_order_get('ACME', 'TSO1')), '2026-03-02/'
          || (select pg_temp.number(v) from a where k = 'first'), 'the order screen reads it back');
select is(pg_temp.number(pg_temp.generate('TSO1', 'TSO1', 'TSO1')), (select pg_temp.number(v) from a where k = 'first'),
          'the order''s own number in place of the transport order number updates the order''s transport order');

-- The despatch data dialog numbers the order's transport order with the order number.
select is(pg_temp.generate('TSO2', 'TSO2', 'TSO2'), '0~TSO2~Transport order TSO2 updated.',
          'an order whose number is given as transport order number keeps the order reading');
select is((select order_no from sales_transport_order where client = 'ACME' and transport_order = 'TSO2'), 'TSO2',
          'and carries that order');

-- The load reading: the load reference stands for order, loading reference and number.
select is(pg_temp.generate('TRIP0001', 'TRIP0001', 'TRIP0001'), '0~TRIP0001~Transport order TRIP0001 updated.',
          'a truck load gets a transport order numbered with its reference');
select is((select coalesce(order_no, '-') || '/' || load_ref || '/' || etd_time || '/' || eta_time
             from sales_transport_order where client = 'ACME' and transport_order = 'TRIP0001'),
          '-/TRIP0001/10:00/15:00', 'it carries the load, no order');
select is(pg_temp.generate('TRIP0001', 'TRIP0001', 'TRIP0001'), '0~TRIP0001~Transport order TRIP0001 updated.',
          'the next order joining the load updates the same transport order');
select is((select count(*)::int from sales_transport_order where client = 'ACME' and load_ref = 'TRIP0001'), 1,
          'one transport order per load');
select is(pg_temp.status(pg_temp.generate('NOSUCH', 'X', null)), '-1',
          'an unknown order without the load''s numbering is refused');
select is((select count(*)::int from sales_transport_order where client = 'ACME' and transport_order = 'NOSUCH'), 0,
          'and nothing is stored');

-- A number of an order's transport order is never taken by a load.
delete from sales_order_master where client = 'ACME' and order_no = 'TSO2';
select is(pg_temp.status(pg_temp.generate('TSO2', 'TSO2', 'TSO2')), '-1',
          'a load reference that is the number of an order''s transport order is refused');

-- Rights follow the reading: a load's transport order is truck loading's.
select pg_temp.bind_as('LOADER1');
select is(pg_temp.status(pg_temp.generate('TRIP0002', 'TRIP0002', 'TRIP0002')), '0',
          'a loader writes a load''s transport order');
select pg_temp.bind_as('KEEPER1');
select is(pg_temp.status(pg_temp.generate('TRIP0003', 'TRIP0003', 'TRIP0003')), '-1',
          'a clerk who keeps orders but loads no trucks does not');
select is(pg_temp.status(pg_temp.generate('TSO1', 'REF-C', null)), '0', 'but writes the order''s');
select pg_temp.bind_as('GUEST1');
select is(pg_temp.status(pg_temp.generate('TSO1', 'REF-D', null)), '-1', 'a user of inquiries writes neither');

-- An order's transport order with lines keeps its currency on this road
-- too: the despatch data's other currency is refused and nothing changes.
insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, qty, unit_price)
select 'ACME', transport_order, 1, 'STANDARD', 'ADHOC-LABEL', 3, 1.50 from sales_transport_order
 where client = 'ACME' and order_no = 'TSO1';
select pg_temp.bind_as('CLERK1');
create function pg_temp.generate_in(p_currency text) returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || ' ' || sqlmsg
          from sales_order_transport_order_generate('ACME', 'TSO1', date '2026-03-02', '10:00', 'REF-E', 'Goods', null,
                                                    '15:00', %L, 99, null, 'FASTWAY', 'CLERK1') $q$, p_currency))
$$;
select is(pg_temp.generate_in('JPY'),
          format('-1 Error! The currency of transport order %s is SGD.',
                 (select transport_order from sales_transport_order where client = 'ACME' and order_no = 'TSO1')),
          'a transport order with lines refuses another currency from the despatch data');
select is((select currency || ' ' || loading_reference from sales_transport_order where client = 'ACME' and order_no = 'TSO1'),
          'SGD REF-C', '... and keeps its currency and data');
select is(left(pg_temp.generate_in('SGD'), 2), '0 ', 'its own currency is taken');

select * from finish();
rollback;

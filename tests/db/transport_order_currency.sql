begin;
select plan(7);

-- A transport order is never priced without a currency: its first line gives
-- an order without one the currency of the client's quotation in force (whose
-- rates the lines take), a header saved with no currency keeps it, and an
-- order whose lines were priced before it had one takes that currency and no
-- other.
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');
insert into sales_transport_order (client, transport_order, order_type, status) values ('ACME', 'TO-C1', 'DELIVERY', 'DATA ENTRY');
create temp table quoted as select q.currency from acc_active_quotation('ACME', current_date) q;

create function pg_temp.line() returns text language sql as $$
  select pg_temp.as_worker($q$ select "SQLstatus"::text from tms_transport_detail_update('ACME', 'TO-C1', null, 'STANDARD',
           'TRUCKING', 'Truck', 2, null, null, null, null, null, null, 'ADMIN', null, null, null, 85, 9) $q$)
$$;
create function pg_temp.header(p_currency text) returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || ' ' || sqlmsg from tms_transport_order_instruction_update('ACME', 'TO-C1', null, null, null,
         null, null, null, null, %L, null, null, null, null, null, null, null, null, null, null, null, null) $q$, p_currency))
$$;
create function pg_temp.stored() returns text language sql as $$
  select currency from sales_transport_order where client = 'ACME' and transport_order = 'TO-C1'
$$;

select isnt((select currency from quoted), null, 'ACME has a quotation in force with its currency');
select is(pg_temp.line() || ' ' || pg_temp.stored(), '0 ' || (select currency from quoted),
          'the first line gives the order the quotation''s currency');
select is(left(pg_temp.header(null), 2) || pg_temp.stored(), '0 ' || (select currency from quoted),
          'a header saved with no currency keeps the order''s');
select is(pg_temp.header('USD'),
          '-1 Error! The currency of transport order TO-C1 is ' || (select currency from quoted) || '.',
          'another currency is refused while it has lines');
-- An order whose line was priced before it had a currency (stored so before).
update sales_transport_order set currency = null where client = 'ACME' and transport_order = 'TO-C1';
select is(pg_temp.header('USD'), '-1 Error! The currency of transport order TO-C1 is none.',
          'an order priced without a currency takes no currency but its quotation''s');
select is(pg_temp.stored(), null, '... and stays as it was');
select is(left(pg_temp.header((select currency from quoted)), 2) || pg_temp.stored(), '0 ' || (select currency from quoted),
          'it takes its quotation''s currency');

select * from finish();
rollback;

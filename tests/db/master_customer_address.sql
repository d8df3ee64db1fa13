begin;
select plan(9);

-- A customer's address is where its goods go. get_customer_info answers the
-- customer's main delivery address: its delivery address of its own code,
-- else the customer's own address; the order screen fills a new order's
-- Deliver To from it, and the delivery orders and labels print the order's.
select set_config('wms.user_id', 'ADMIN', true);

-- Every demo customer: its main address is found, and is the one expected.
create temp table t_expected as
select m.client, m.customer,
       coalesce(d.delivery_name, m.customer_name) as deliver_to,
       case when d.delivery is not null then d.street else m.street end as street,
       case when d.delivery is not null then d.town else m.town end as town,
       case when d.delivery is not null then d.post_code else m.post_code end as post_code,
       d.delivery
  from customer_master m
  left join customer_delivery d
    on d.client = m.client and d.customer = m.customer and d.delivery = m.customer and d.status <> 'INACTIVE';
select cmp_ok((select count(*) from t_expected where delivery is null), '>', 0::bigint,
              'the demo has customers without a delivery address of their own code');
select is((select array_agg(e.client || ' ' || e.customer || ': ' || coalesce(i."DELIVER_TO", '-') || ', '
                            || coalesce(i.deliver_street, '-') || ', ' || coalesce(i.deliver_town, '-') || ' '
                            || coalesce(i.deliver_postcode, '-') order by e.client, e.customer)
             from t_expected e cross join lateral get_customer_info(e.client, e.customer) i
            where i."DELIVER_TO" is null or i.deliver_street is null
               or (i."DELIVER_TO", i.deliver_street, i.deliver_town, i.deliver_postcode, coalesce(i.delivery, ''))
                  is distinct from (e.deliver_to, e.street, e.town, e.post_code, coalesce(e.delivery, ''))),
          null, 'every demo customer answers its main delivery address (its own address without a delivery address)');
select is((select count(*)::int from t_expected e cross join lateral get_customer_info(e.client, e.customer) i),
          (select count(*)::int from customer_master), 'and each answers once');

-- A customer made on the customer screen, with an address and no delivery
-- address record: its orders go to its own address.
select is((select "SQLstatus" from customer_master_update('ADMIN', 'N', 'ACTIVE', 'ACME', 'NEWSHOP', 'New Shop Pte Ltd',
            'Mr Tan', '12 Kallang Way', 'Unit 3', 'Singapore', 'SG', '349250', '+65 6100 0000', null, null, 'NEWSHOP',
            null, null, null, null, null, null, null, null, null, 'N', 'N', null, null, null, null, null, null, null,
            null, null, null)), 0, 'a customer is made on the screen');
select results_eq($$ select delivery, "DELIVER_TO", deliver_street, deliver_building, deliver_town, deliver_country,
                            deliver_postcode, deliver_phone, deliver_contact
                       from get_customer_info('ACME', 'NEWSHOP') $$,
                  $$ values (null::text, 'New Shop Pte Ltd'::text, '12 Kallang Way'::text, 'Unit 3'::text,
                             'Singapore'::text, 'SG'::text, '349250'::text, '+65 6100 0000'::text, 'Mr Tan'::text) $$,
                  'its main delivery address is its own address and contact');

-- Every demo order carries its customer's address, so every delivery order
-- and despatch label of the demo prints one.
select is((select array_agg(h.client || ' ' || h.order_no order by h.client, h.order_no) from sales_order_master h
            where coalesce(trim(h.dlvr_to), '') = '' or coalesce(trim(h.dlvr_street), '') = ''),
          null, 'every demo sales order carries a delivery address');

-- Orders stored before, with no address at all, take the customer's main
-- delivery address (migration 3060): of every state, before and after.
insert into customer_master (client, customer, customer_name) values ('ACME', 'NOADDR', 'No Address Co');
insert into sales_order_master (client, order_no, customer, status, dlvr_to, dlvr_street, dlvr_town) values
  ('ACME', 'ADDR-REC', 'FAIRMART', 'DATA ENTRY', null, null, null),       -- a delivery address of its code
  ('ACME', 'ADDR-OWN', 'HOMEPLUS', 'WAITING', '', ' ', null),             -- only its own address
  ('ACME', 'ADDR-DONE', 'HOMEPLUS', 'DESPATCHED', null, null, null),      -- whatever its status
  ('ACME', 'ADDR-PART', 'HOMEPLUS', 'DATA ENTRY', null, null, 'Jurong'),  -- part of an address: kept
  ('ACME', 'ADDR-TYPED', 'FAIRMART', 'DATA ENTRY', 'Dock 9', '9 Pier Rd', 'Singapore'), -- typed: kept
  ('ACME', 'ADDR-NONE', 'NOADDR', 'DATA ENTRY', null, null, null);        -- no address to give
create function pg_temp.addresses() returns setof text language sql as $$
  select h.order_no || ': ' || concat_ws(' / ', h.dlvr_code, h.dlvr_to, h.dlvr_street, h.dlvr_town, h.dlvr_country,
                                         h.dlvr_postcode)
    from sales_order_master h where h.client = 'ACME' and h.order_no like 'ADDR-%' order by h.order_no
$$;
select results_eq($$ select * from pg_temp.addresses() $$,
                  $$ values ('ADDR-DONE: '), ('ADDR-NONE: '), ('ADDR-OWN:  /  '), ('ADDR-PART: Jurong'),
                            ('ADDR-REC: '), ('ADDR-TYPED: Dock 9 / 9 Pier Rd / Singapore') $$,
                  'the stored orders before the migration');
\set migration :migrations '/3060_sales_order_customer_address.sql'
\i :migration
select results_eq($$ select * from pg_temp.addresses() $$,
                  $$ values ('ADDR-DONE: HomePlus Stores / 80 Marine Parade / Singapore / SG / 449200'),
                            ('ADDR-NONE: '),
                            ('ADDR-OWN: HomePlus Stores / 80 Marine Parade / Singapore / SG / 449200'),
                            ('ADDR-PART: Jurong'),
                            ('ADDR-REC: FAIRMART / FairMart Distribution Centre / 50 Jurong Gateway / Singapore / SG / 608500'),
                            ('ADDR-TYPED: Dock 9 / 9 Pier Rd / Singapore') $$,
                  'after it: an order without an address has its customer''s main delivery address; any other keeps its own');
-- Run again, it changes nothing more.
create temp table t_after as select * from pg_temp.addresses() a;
\i :migration
select results_eq($$ select * from pg_temp.addresses() $$, $$ select * from t_after $$, 'a second run changes nothing');

select * from finish();
rollback;

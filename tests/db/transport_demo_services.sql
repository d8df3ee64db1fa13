begin;
select plan(3);

-- A transport order's line takes a service code of type TRANSPORT quoted for
-- the order's client (the service code list of the order screen,
-- acc_trx_code_get with the client, "Y" and "TRANSPORT"). The demo agrees:
-- each client with transport points has such codes to offer a new user, and
-- each line of the demo's transport orders uses one of them.
select set_config('wms.user_id', 'ADMIN', true);

create temp table offered as
select c.client, o.trx_code
  from client_master c
  cross join lateral acc_trx_code_get((select g.company from get_client_company(c.client) g), 'AR', null, c.client,
                                      'Y', 'TRANSPORT') o
 where exists (select 1 from transport_point p where p.client = c.client);

select is((select array_agg(c.client order by c.client) from client_master c
            where exists (select 1 from transport_point p where p.client = c.client)
              and not exists (select 1 from offered o where o.client = c.client)),
          null, 'every demo client with transport points is offered transport service codes');
select cmp_ok((select count(distinct client)::int from offered), '>=', 2, 'ACME and CORAL among them');
select is((select array_agg(l.client || ' ' || l.transport_order || ' line ' || l.line_no || ': ' || l.bill_code
                            order by l.client, l.transport_order, l.line_no)
             from transport_order_line l
            where not exists (select 1 from offered o where o.client = l.client and o.trx_code = l.bill_code)),
          null, 'each line of the demo transport orders uses a service code the list offers its client');

select * from finish();
rollback;

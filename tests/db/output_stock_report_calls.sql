-- The stock report through its wrapper, call after call on one connection
-- (past the calls after which a session keeps a statement's plan), answers
-- what the report answers for each pair of client and warehouse: every
-- client and warehouse in each spelling, one client or warehouse, typed in
-- lower case with spaces, and a client that is none.
begin;
select plan(1);
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.bind_as('ADMIN');

create temp table arg (n int, client text, warehouse text);
insert into arg values (1, null, null), (2, 'ALL', 'ALL'), (3, ' acme ', 'wh01'), (4, 'ACME', null),
                       (5, null, 'WH02'), (6, 'ALL CLIENTS', ''), (7, 'NOSUCH', null), (8, 'beta', ' ');
create temp table answer as
select r.round, a.n,
       pg_temp.as_worker(format($$ select count(*) || ' ' || coalesce(md5(string_agg(r::text, '|' order by r::text)), '')
                                     from rpt_stock_by_location(%L, %L) r $$, a.client, a.warehouse)) as got,
       (select count(*) || ' ' || coalesce(md5(string_agg(r::text, '|' order by r::text)), '')
          from public.rpt_stock_by_location(a.client, a.warehouse) r) as expected
  from generate_series(1, 3) r(round) cross join arg a
 order by r.round, a.n;

select is((select string_agg(format('round %s, arguments %s: %s', round, n, got), E'\n' order by round, n)
             from answer where got is distinct from expected or got like 'ERROR%' or got like '0 %' and n < 7),
          null, 'every call through the wrapper answers the report''s rows');

select * from finish();
rollback;

begin;
select plan(5);

-- A job cost line saved without a unit rate takes the client's rate for the
-- service, provider and unit in force on the job's date (the demo: ACME's
-- FORKLIFT of LIFTCO at 45 an HR till 31 Dec 2027); with none it is refused
-- in words, never stored at 0.00; a rate of 0 typed is kept.
select pg_temp.bind_as('ADMIN');
create function pg_temp.cost(p_code text, p_uom text, p_rate numeric, p_day date default date '2026-03-31')
returns text language sql as $$
  select pg_temp.as_worker(format($q$ select "SQLstatus" || ' ' || sqlmsg || ' ' || coalesce(sqlmsg2, '')
           from job_cost_detail_update('ACME', 'INBOUND', 'RC-BILL-1105', null, %L, %L, 'LIFTCO', %L, 2, %L, null, 0,
                                       null, null, null, 'ADMIN') $q$, p_day, p_code, p_uom, p_rate))
$$;
create function pg_temp.last_line() returns text language sql as $$
  select service_code || ' ' || trim_scale(unit_rate) || ' ' || trim_scale(amount) from job_cost_detail
   where client = 'ACME' and job_no = 'RC-BILL-1105' order by line_no desc limit 1
$$;

select is(left(pg_temp.cost('FORKLIFT', 'HR', null), 2), '0 ', 'no rate given: the job rate in force is taken');
select is(pg_temp.last_line(), 'FORKLIFT 45 90', 'and stored with its amount');
select is(pg_temp.cost('FORKLIFT', 'DAY', null),
          '-1 Error! No rate for FORKLIFT of LIFTCO in DAY on 31 Mar 2026. Type the unit rate (0 for no charge).',
          'no rate given and none in force: refused with words');
select is(pg_temp.cost('FORKLIFT', 'HR', null, date '2028-01-05'),
          '-1 Error! No rate for FORKLIFT of LIFTCO in HR on 05 Jan 2028. Type the unit rate (0 for no charge).',
          'a rate that ended before the job''s date is not taken');
select is(left(pg_temp.cost('FORKLIFT', 'DAY', 0), 2) || pg_temp.last_line(), '0 FORKLIFT 0 0', 'a rate of 0 typed is kept');

select * from finish();
rollback;

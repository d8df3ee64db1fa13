-- A date text sent to a procedure is read in one form, day first, whatever
-- the session's DateStyle: every call name pins its own.
begin;
select plan(5);
select is_empty($$ select p.oid::regprocedure::text from pg_proc p
                    where p.pronamespace = 'public'::regnamespace and p.prosecdef
                      and (has_function_privilege('wms_user', p.oid, 'execute')
                           or has_function_privilege('wms_check', p.oid, 'execute'))
                      and not coalesce('DateStyle=ISO, DMY' = any(p.proconfig), false) $$,
  'every call name reads date texts in the date style it pins');
-- A read written as one SQL query runs inside its wrapper's statement (no
-- settings, not run as its owner, so the server inlines it): the wrapper pins
-- the date style for it, and keeps the query uncompiled.
select isnt_empty($$ select p.oid from pg_proc p
                     where p.pronamespace = 'public'::regnamespace and not p.prosecdef and p.proconfig is null
                       and p.prolang = (select l.oid from pg_language l where l.lanname = 'sql')
                       and exists (select 1 from pg_proc w where w.pronamespace = 'calls'::regnamespace
                                      and w.proname = p.proname and w.proargtypes = p.proargtypes) $$,
  'reads written as one SQL query run inside their wrappers');
select is_empty($$ select w.oid::regprocedure::text from pg_proc w
                    join pg_proc p on p.pronamespace = 'public'::regnamespace and p.proname = w.proname
                                  and p.proargtypes = w.proargtypes and not p.prosecdef
                   where w.pronamespace = 'calls'::regnamespace
                     and not (coalesce('DateStyle=ISO, DMY' = any(w.proconfig), false)
                              and coalesce('jit=off' = any(w.proconfig), false)) $$,
  'the wrapper of each pins the date style and keeps the query uncompiled');

set datestyle = 'SQL, MDY';
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "SQLstatus" from tms_station_master_update('DC01', 'YD05', 'YARD', '40HC', 0, 0, 0, 1,
            'N', 'AVAILABLE', null, null, '12/11/2026 09:00', null, 'ADMIN') $$), '0',
  'a station saved under a month-first session');
select is((select arrival_date from station where warehouse = 'DC01' and station = 'YD05'),
  '2026-11-12 09:00'::timestamp, '12/11/2026 is 12 November');

select * from finish();
rollback;

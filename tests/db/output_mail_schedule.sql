begin;
select plan(9);
-- The owner's session acts as the administrator, who may work on every client.
select set_config('wms.user_id', 'ADMIN', true);

insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('PROCEDURE', 'EMAIL WEEKLY TEST', 'email_weekly_test_get', 'Stock balance'),
  ('PROCEDURE', 'EXPORT PRODUCT ATTRIBUTES', 'export_product_attributes', 'Export')
on conflict (ref_type, ref_code) do update set ref_name = excluded.ref_name, description = excluded.description;

select ok((select bool_and(ref_code like 'EMAIL%') and bool_or(ref_code = 'EMAIL WEEKLY TEST')
           from get_report_procedure('PROCEDURE', 'EMAIL%')), 'a wildcard lists the e-mail reports only');
select results_eq($$ select ref_name from get_report_procedure('PROCEDURE', 'EXPORT PRODUCT ATTRIBUTES') $$,
                  $$ values ('export_product_attributes'::text) $$, 'a plain code is matched exactly');

select results_eq($$ select "SQLstatus" from email_schedule_update('acme', 'EMAIL WEEKLY TEST', 'WEEK', '07:30', date '2026-01-05', 'Stock', 'Attached', 'CLERK1') $$,
                  $$ values (0) $$, 'a schedule is saved');
select results_eq($$ select "SQLstatus" from email_schedule_update('ACME', 'EMAIL WEEKLY TEST', 'DAY', '06:00', date '2026-01-06', 'Stock daily', null, 'CLERK1') $$,
                  $$ values (0) $$, 'saving again changes it');
select results_eq($$ select client, email_code, period_type, send_time, next_due, subject from email_schedule_get(null, null, 'EMAILSCHREPORT') where client = 'ACME' $$,
                  $$ values ('ACME'::text, 'EMAIL WEEKLY TEST'::text, 'DAY'::text, '06:00'::text, '2026-01-06'::text, 'Stock daily'::text) $$,
                  'the list holds one schedule with the new values');

select results_eq($$
  select array_agg("SQLstatus" order by n) from (
    select 1 n, "SQLstatus" from email_schedule_update(null, 'EMAIL WEEKLY TEST', 'DAY', '06:00', current_date, null, null, 'U')
    union all select 2, "SQLstatus" from email_schedule_update('ACME', 'EXPORT PRODUCT ATTRIBUTES', 'DAY', '06:00', current_date, null, null, 'U')
    union all select 3, "SQLstatus" from email_schedule_update('ACME', 'EMAIL WEEKLY TEST', 'YEAR', '06:00', current_date, null, null, 'U')
    union all select 4, "SQLstatus" from email_schedule_update('ACME', 'EMAIL WEEKLY TEST', 'DAY', null, current_date, null, null, 'U')
    union all select 5, "SQLstatus" from email_schedule_update('ACME', 'EMAIL WEEKLY TEST', 'DAY', '25:00', current_date, null, null, 'U')
    union all select 6, "SQLstatus" from email_schedule_update('ACME', 'EMAIL WEEKLY TEST', 'DAY', '06:00', null, null, null, 'U')) s $$,
  $$ values (array[-1, -1, -1, -1, -1, -1]) $$,
  'no client, a code that is no e-mail report, a bad interval, no time, a bad time and no date are refused');

select results_eq($$ select "SQLstatus" from email_schedule_delete('ACME', 'EMAIL NOTHING', 'CLERK1') $$, $$ values (-1) $$,
                  'deleting an unknown schedule is refused');
select results_eq($$ select "SQLstatus" from email_schedule_delete('ACME', 'EMAIL WEEKLY TEST', 'CLERK1') $$, $$ values (0) $$,
                  'a schedule is deleted');
select is_empty($$ select * from email_schedule_get('ACME', 'EMAIL WEEKLY TEST', null) $$, 'and is gone');

select * from finish();
rollback;

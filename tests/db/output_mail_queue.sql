begin;
-- The delivery notice procedure belongs to despatch; a stand-in with a row answers here.
drop function if exists email_delivery_asn_get(text, text, text, text);
create function email_delivery_asn_get(p_client text, p_customer text, p_doc text, p_user text)
returns table(send_to text) language sql as $$ select 'x@y.example'::text $$;
select plan(15);

-- Queue: only allowed document procedures, and the job lists by status.
select results_eq($$ select "SQLstatus" from email_queue_ins('CLERK1', 'email_delivery_asn_get', 'ACME', 'NULL', 'DO1', null, '/tmp/a.pdf', '10:30') $$,
                  $$ values (0) $$, 'an allowed document procedure is queued');
select results_eq($$ select queued_by, proc_name, key1, key2, key3, key4, attachment, extra_value, status from email_queue $$,
                  $$ values ('CLERK1'::text, 'email_delivery_asn_get'::text, 'ACME'::text, 'NULL'::text, 'DO1'::text, null::text, '/tmp/a.pdf'::text, '10:30'::text, 'WAITING'::text) $$,
                  'the job holds the values as given');
select results_eq($$ select "SQLstatus" from email_queue_ins('CLERK1', 'upd_config', 'X', null, null, null, null, null) $$,
                  $$ values (-3) $$, 'an existing procedure that is not allowed is refused');
select results_eq($$ select "SQLstatus" from email_queue_ins('CLERK1', 'x; drop table email_queue', null, null, null, null, null, null) $$,
                  $$ values (-1) $$, 'a name that is not an identifier is refused');
select results_eq($$ select "SQLstatus" from email_queue_ins('CLERK1', 'no_such_proc', null, null, null, null, null, null) $$,
                  $$ values (-2) $$, 'a procedure that does not exist is refused');
select is((select count(*)::int from email_queue), 1, 'refused jobs wrote nothing');

insert into email_queue (queued_by, proc_name, key1, status, processed_at)
values ('CLERK2', 'email_delivery_asn_get', 'OLD', 'PROCESSED', now()),
       ('CLERK2', 'email_delivery_asn_get', 'OLDER', 'PROCESSED', now() - interval '3 days');
select results_eq($$ select key1 from email_queue_list_get('WAITING', null, 'EMAILSCHJOB') $$,
                  $$ values ('ACME'::text) $$, 'WAITING without a date lists every waiting job');
select results_eq($$ select key1 from email_queue_list_get('PROCESSED', current_date, 'EMAILSCHJOB') $$,
                  $$ values ('OLD'::text) $$, 'PROCESSED lists the jobs of the chosen day');
select is((select job_no from email_queue_list_get('WAITING', null, null) limit 1),
          (select job_no from email_queue where key1 = 'ACME'), 'the job number comes first');

-- Deleting names one job; job 0 (nothing chosen) and unknown jobs are refused.
select results_eq($$ select "SQLstatus" from email_queue_delete('CLERK1', 0) $$, $$ values (-1) $$, 'job 0 is refused');
select results_eq($$ select "SQLstatus" from email_queue_delete('CLERK1', 999999) $$, $$ values (-1) $$, 'an unknown job is refused');
select results_eq($$ select "SQLstatus" from email_queue_delete('CLERK1', (select job_no from email_queue where key1 = 'OLD')) $$,
                  $$ values (0) $$, 'a chosen job is deleted');
select results_eq($$ select key1 from email_queue order by job_no $$, $$ values ('ACME'::text), ('OLDER'::text) $$,
                  'only the chosen job went');

-- A job is queued by the acting user, whatever user the call names.
select pg_temp.bind_as('CLERK2');
select is(pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from email_queue_ins('ADMIN', 'email_delivery_asn_get', 'BETA', null, 'DO2') $$),
          '0 Email queued.', 'a clerk queues a job that names another user');
select is((select queued_by from email_queue where key1 = 'BETA'), 'CLERK2', '... queued by the clerk');

select * from finish();
rollback;

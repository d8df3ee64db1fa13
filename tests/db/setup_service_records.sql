begin;
select plan(25);

-- Complaints: a client's codes, then one complaint through its statuses.
set local wms.user_id = 'SUPER1';
select results_eq($$ select "SQLstatus" from update_complaint_code('ACME', 'COMPLAINT', 'late', 'Late delivery', 'delivery') $$,
                  $$ values (0) $$, 'an event code is saved');
select results_eq($$ select code, category_1 from complaint_code where client = 'ACME' and code_type = 'COMPLAINT' $$,
                  $$ values ('LATE'::text, 'DELIVERY'::text) $$, 'codes and categories are kept in upper case');
select results_eq($$ select "SQLstatus" from update_complaint_code('ACME', 'RESOLUTION', 'CREDIT', 'Credit note') $$,
                  $$ values (0) $$, 'a resolution code is saved');
select results_eq($$ select "SQLstatus" from update_complaint_code('ACME', 'OTHER', 'X', 'x') $$,
                  $$ values (-1) $$, 'an unknown code type is refused');

create temp table ev on commit drop as
select * from update_complaint('ACME', null, 'DATA ENTRY', current_date, 'Bob', 'LATE', 'two days late', null, null, 'DO1');
select results_eq($$ select "SQLstatus", "Status" from ev $$, $$ values (0, 'DATA ENTRY'::text) $$,
                  'a new complaint is numbered and in data entry');
select results_eq($$ select sqlmsg from update_complaint('ACME', null, 'DATA ENTRY', current_date, 'Bob', 'NOPE', null, null, null, null) $$,
                  $$ values ('Error! Invalid Event Code NOPE.'::text) $$, 'an event code the client lacks is refused');

-- Status changes as a table: from the stored status, the status sent, the
-- resolution code, and whether it is stored.
create temp table steps (seq int, status text, resolution text, level_user text, ok boolean, msg text) on commit drop;
insert into steps values
  (1, 'CLOSED', 'CREDIT', 'SUPER1', false, 'Error! Access level 50 or above is required to close an unreleased complaint.'),
  (2, 'WAITING', null, 'SUPER1', true, null),
  (3, 'DATA ENTRY', null, 'SUPER1', false, 'Error! A processed complaint cannot return to data entry.'),
  (4, 'CLOSED', null, 'SUPER1', false, 'Error! Resolution code is required.'),
  (5, 'CLOSED', 'CREDIT', 'SUPER1', true, null),
  (6, 'CLOSED', 'CREDIT', 'SUPER1', false, 'Error! Complaint is closed.'),
  (7, 'CLOSED', 'CREDIT', 'ADMIN', true, null),
  (8, 'WAITING', 'CREDIT', 'ADMIN', false, 'Error! Complaint is closed.');
create temp table step_result (seq int, status int, msg text, shown text) on commit drop;
do $$ declare s record; r record; begin
  for s in select * from steps order by seq loop
    perform set_config('wms.user_id', s.level_user, true);
    select * into r from update_complaint('ACME', (select "Reference" from ev), s.status, current_date, 'Bob', 'LATE',
                                          'two days late', s.resolution, 'credited', 'DO1');
    insert into step_result values (s.seq, r."SQLstatus", r.sqlmsg, r."Status");
  end loop;
end $$;
select results_eq($$ select seq, status = 0 from step_result order by seq $$,
                  $$ select seq, ok from steps order by seq $$, 'each status change is stored or refused as the table says');
select results_eq($$ select seq, msg from step_result where status <> 0 order by seq $$,
                  $$ select seq, msg from steps where not ok order by seq $$, 'each refusal says why');
select results_eq($$ select seq, shown from step_result where status <> 0 order by seq $$,
                  $$ values (1, 'DATA ENTRY'::text), (3, 'WAITING'), (4, 'WAITING'), (6, 'CLOSED'), (8, 'CLOSED') $$,
                  'a refusal answers the stored status');
set local wms.user_id = 'SUPER1';
select results_eq($$ select "Status" from get_complaint('ACME', (select "Reference" from ev), null) $$,
                  $$ values ('CLOSED'::text) $$, 'the complaint is read back closed');
select results_eq($$ select count(*)::int from get_complaint('ACME', null, 'WAITING') $$, $$ values (0) $$,
                  'the status filter lists only its status');
select ok((select count(*) from get_complaint('ACME', null, 'ALL')) >= 1, 'ALL lists every status');
select results_eq($$ select sqlmsg from delete_complaint_code('ACME', 'COMPLAINT', 'LATE') $$,
                  $$ values ('Error! Code LATE is used by complaints.'::text) $$, 'a code in use is not deleted');
select results_eq($$ select "SQLstatus" from update_complaint_code('ACME', 'COMPLAINT', 'SPARE', 'Spare') $$, $$ values (0) $$,
                  'another code');
select results_eq($$ select "SQLstatus" from delete_complaint_code('ACME', 'COMPLAINT', 'SPARE') $$, $$ values (0) $$,
                  'an unused code is deleted');

-- Notes: chunk 1 starts the note afresh, so a shorter note replaces a longer one whole.
select lives_ok($$ select * from procedure_detail_update('X', 'get_complaint', 1, repeat('a', 2000));
                   select * from procedure_detail_update('X', 'get_complaint', 2, repeat('b', 2000));
                   select * from procedure_detail_update('X', 'get_complaint', 3, 'c') $$, 'a long note is saved');
select results_eq($$ select length(string_agg(descr, '' order by chunk_no)) from procedure_detail_get('get_complaint') $$,
                  $$ values (4001) $$, 'it reads back whole');
select lives_ok($$ select * from procedure_detail_update('X', 'get_complaint', 1, 'short') $$, 'a short note');
select results_eq($$ select string_agg(descr, '' order by chunk_no) from procedure_detail_get('get_complaint') $$,
                  $$ values ('short'::text) $$, 'the short note replaces the longer one entirely');
select results_eq($$ select "SQLstatus" from procedure_detail_update('X', 'get_complaint', 3, 'gap') $$, $$ values (-1) $$,
                  'a chunk after a missing one is refused');

-- Customisation requests: the support user on the support database only.
select results_eq($$ select "SQLstatus" from enhance_client_master_update('X', null, current_date, null, null, null, 'ACME',
                     null, null, 'Report', null, null, 2, 3, 0, null, null, null) $$, $$ values (-1) $$,
                  'another user keeps no customisation request');
update system_config set cfg_value = current_database() where cfg_code = 'SUPPORT DATABASE';
-- The support user is a user of the installation: a request names a client it may work on.
insert into user_profile (user_id, user_name, user_group, access_lvl) values ('HOBKERZ4', 'Support', 'ADMINISTRATORS', 50);
set local wms.user_id = 'HOBKERZ4';
select results_eq($$ select "SQLstatus", "Status" from enhance_client_master_update('X', null, current_date, null, null, null,
                     'ACME', null, null, 'Report', null, null, 2.5, 4, 0, null, null, null) $$, $$ values (0, 'OPEN'::text) $$,
                  'the support user on the support database keeps one');
select results_eq($$ select amount from enhance_client_request $$, $$ values (10.0000::numeric) $$,
                  'its amount is quantity times unit rate');

-- The support user and database are installation settings: no client changes them.
select pg_temp.bind_as('ADMIN');
select matches(pg_temp.as_worker($$ select sqlmsg from upd_config('SUPPORT USER ID', null, 'ADMIN') $$),
               'changed only by the installation', 'the configuration screen cannot name another support user');
select matches(pg_temp.as_worker($$ select sqlmsg from upd_config('SUPPORT DATABASE', null, 'OTHER') $$),
               'changed only by the installation', 'nor another support database');

select * from finish();
rollback;

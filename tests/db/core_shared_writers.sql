-- The working login holds no right on any table, column or sequence: it
-- reads and writes only through the procedures. The procedures that many
-- screens share (attachments, post-it notes, numbering, number ranges,
-- waybill numbers, the print queue, the report history, the logo upload)
-- check the right of the screens that keep the document and the user's access
-- to its client, and the print queue takes only registered templates; those
-- that keep a user's own state (last choices, grid layouts, screen use) write
-- only the acting user's rows; missing labels are recorded only for a
-- language the site keeps and the user reads.
begin;
select plan(8);

select is((select array_agg(c.oid::regclass::text order by c.oid::regclass::text) from pg_class c
            where c.relnamespace in ('public'::regnamespace, 'calls'::regnamespace)
              and c.relkind in ('r', 'p', 'v', 'm', 'f')
              and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e')
              and (has_table_privilege('wms_user', c.oid, 'SELECT, INSERT, UPDATE, DELETE, TRUNCATE, REFERENCES, TRIGGER')
                   or has_any_column_privilege('wms_user', c.oid, 'SELECT, INSERT, UPDATE, REFERENCES'))), null,
  'the working login has no right on any table or column');
select is((select array_agg(c.oid::regclass::text order by c.oid::regclass::text) from pg_class c
            where c.relnamespace = 'public'::regnamespace and c.relkind = 'S'
              and case when c.relkind = 'S' then has_sequence_privilege('wms_user', c.oid, 'USAGE, SELECT, UPDATE') end), null,
  'nor on any sequence');

-- CLERKS and SUPERVISORS may work on BETA only. GUESTS hold inquiries and
-- reports; ZZNORIGHT no right at all.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST'), ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST');
insert into user_group (groupid, group_name, access_level) values ('ZZNORIGHT', 'No rights', 49);
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('ZZNORIGHT1', 'No rights', 'ZZNORIGHT', 49, 'FULL', 'ADMIN');
insert into file_attachment (doc_type, client, doc_id, attachment_filename, created_by)
values ('GOODS RECEIPT', 'ACME', 'RC00000001', 'acme.pdf', 'ADMIN'),
       ('PRODUCT', 'ACME', 'CEREAL-500', 'cereal.pdf', 'ADMIN');
insert into document_id_range (seq_code, prefix, range_from, range_to)
values ('PARCEL_ID_GLS', 'GLS', 1000, 1999), ('ZZRANGE', 'ZZ', 1, 99);
-- A language the site keeps, SUPER1's own.
insert into system_language (language_code, description) values ('ZZLANG', 'Test language');
update user_profile set language = 'ZZLANG' where user_id = 'SUPER1';

create temp table t_before as
select (select md5(string_agg(t::text, '' order by t::text)) from file_attachment t) as attachments,
       (select count(*) from system_post_it) as notes,
       (select md5(string_agg(t::text, '' order by t::text)) from last_number_counter t) as counters,
       (select count(*) from print_queue) as prints,
       (select md5(string_agg(coalesce(md5(logo), '-') || pallet_seq, '' order by client)) from client_master) as logos,
       (select md5(string_agg(t::text, '' order by t::text)) from document_id_range t) as ranges,
       (select md5(string_agg(t::text, '' order by t::text)) from waybill_issued t) as waybills,
       (select count(*) from report_history) as reports,
       (select count(*) from field_label) as labels,
       (select md5(string_agg(t::text, '' order by t::text)) from user_parameter t) as choices;

-- Each attack: who, the call, the refusal (an error's message or sqlmsg).
create temp table t_attack (who text, label text, call text, refusal text);
insert into t_attack values
  ('GUEST1', 'a guest deletes an attachment',
   $$ file_attachment_delete('GUEST1', 'PRODUCT', 'ACME', 'CEREAL-500', 'cereal.pdf') $$,
   'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest attaches a file',
   $$ file_attachment_update('GUEST1', 'GOODS RECEIPT', 'ACME', 'RC00000001', 'x.pdf', 'forged') $$,
   'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest writes a post-it note',
   $$ system_post_it_update('GUEST1', 'ACME', 'RECEIPT', 'RC00000001', 'OTHERS', 'forged') $$,
   'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest draws a number',
   $$ get_next_seq('WH01', 'STOCK ADJUSTMENT', 'GUEST1') $$, 'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest draws a pallet number of a client the guest may work on',
   $$ get_next_pallet_no('BETA') $$, 'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest draws a custom lot of a client the guest may work on',
   $$ next_custom_lot('GUEST1', 'WH01', 'BETA', 'USB-C-1M') $$, 'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest erases a client''s logo',
   $$ client_master_logo_update('ACME', '') $$, 'Error! You are not authorised for this function.'),
  ('ZZNORIGHT1', 'a user of no printing screen queues a print',
   $$ print_queue_update('ANY TEMPLATE', 'P1') $$, 'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk deletes another client''s attachment',
   $$ file_attachment_delete('CLERK1', 'GOODS RECEIPT', 'ACME', 'RC00000001', 'acme.pdf') $$,
   'Error! User CLERK1 is not authorised for client ACME.'),
  ('CLERK1', 'a clerk attaches a file to another client''s document',
   $$ file_attachment_update('CLERK1', 'GOODS RECEIPT', 'ACME', 'RC00000001', 'x.pdf', 'forged') $$,
   'Error! User CLERK1 is not authorised for client ACME.'),
  ('CLERK1', 'a clerk writes a note on another client''s document',
   $$ system_post_it_update('CLERK1', 'ACME', 'RECEIPT', 'RC00000001', 'OTHERS', 'forged') $$,
   'Error! User CLERK1 is not authorised for client ACME.'),
  ('CLERK1', 'a clerk attaches a file to a document of a screen the clerk does not hold',
   $$ file_attachment_update('CLERK1', 'SHIPMENT EXPORT', 'BETA', 'SH1', 'x.pdf', 'forged') $$,
   'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk attaches a file to a document type nobody keeps',
   $$ file_attachment_update('CLERK1', 'INVENTED', 'BETA', 'X1', 'x.pdf', 'forged') $$,
   'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk draws a number of a series stored only by its procedure',
   $$ get_next_seq('WH01', 'INVOICE', 'CLERK1') $$, 'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk makes up a series',
   $$ get_next_seq('WH01', 'ZZINVENTED', 'CLERK1') $$, 'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk draws another client''s pallet number',
   $$ get_next_pallet_no('ACME') $$, 'Error! User CLERK1 is not authorised for client ACME.'),
  ('CLERK1', 'a clerk draws another client''s custom lot',
   $$ next_custom_lot('CLERK1', 'WH01', 'ACME', 'CEREAL-500') $$, 'Error! User CLERK1 is not authorised for client ACME.'),
  ('SUPER1', 'a supervisor erases the logo of a client outside the supervisor''s access',
   $$ client_master_logo_update('ACME', '') $$, 'Error! User SUPER1 is not authorised for client ACME.'),
  ('GUEST1', 'a guest draws a courier''s parcel ID',
   $$ range_document_id_get('GUEST1', 'Y', '', 'PARCEL_ID_GLS') $$, 'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk draws an ID of a range no screen keeps',
   $$ range_document_id_get('CLERK1', 'Y', '', 'ZZRANGE') $$, 'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest draws a waybill number',
   $$ waybil_id_next('GUEST1', 'Y', 'FASTCOURIER') $$, 'Error! You are not authorised for this function.'),
  ('CLERK1', 'a clerk of no waybill screen draws a waybill number',
   $$ waybil_id_next('CLERK1', 'Y', 'FASTCOURIER') $$, 'Error! You are not authorised for this function.'),
  ('ZZNORIGHT1', 'a user of no report screen writes the report history',
   $$ report_history_insert('FORGED RUN', 'P1', 'D1', 'ADMIN') $$, 'Error! You are not authorised for this function.'),
  ('GUEST1', 'a guest records labels of an invented language',
   $$ update_missing_label('ZZINVENTED', 'forged') $$, 'Error! Invalid language.'),
  ('GUEST1', 'a guest records labels of a kept language not the guest''s own',
   $$ update_missing_label('ZZLANG', 'forged') $$, 'Error! Labels are recorded only for your own language.'),
  ('CLERK1', 'a clerk of a printing screen queues a print of a template nobody registered',
   $$ print_queue_update('ZZ INVENTED.rpt', 'BETA', 'X1') $$, 'Error! Invalid Report Template.');

create function pg_temp.attempt(p_user text, p_call text)
returns text language plpgsql as $$
begin
  perform pg_temp.bind_as(p_user);
  return pg_temp.as_worker(format('select r::text from %s r', p_call));
end $$;

select is(array_agg(a.label || ': ' || coalesce(x.answer, 'no row') order by a.label), null,
          'every attack on the shared procedures is refused with its reason')
  from t_attack a, lateral (select coalesce(pg_temp.attempt(a.who, a.call), 'no row') as answer) x
 where x.answer <> 'ERROR: ' || a.refusal
   and x.answer !~ ('^\(-[0-9]+,"' || regexp_replace(a.refusal, '([.!?()])', '\\\1', 'g') || '",');

select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker_exec($$ update client_master set logo = null $$),
          'ERROR: permission denied for table client_master', 'the working login updates no table past the procedures');

select is((select row(t.*)::text from t_before t),
          (select row(attachments, notes, counters, prints, logos, ranges, waybills, reports, labels, choices)::text from (
             select (select md5(string_agg(t::text, '' order by t::text)) from file_attachment t) as attachments,
                    (select count(*) from system_post_it) as notes,
                    (select md5(string_agg(t::text, '' order by t::text)) from last_number_counter t) as counters,
                    (select count(*) from print_queue) as prints,
                    (select md5(string_agg(coalesce(md5(logo), '-') || pallet_seq, '' order by client)) from client_master) as logos,
                    (select md5(string_agg(t::text, '' order by t::text)) from document_id_range t) as ranges,
                    (select md5(string_agg(t::text, '' order by t::text)) from waybill_issued t) as waybills,
                    (select count(*) from report_history) as reports,
                    (select count(*) from field_label) as labels,
                    (select md5(string_agg(t::text, '' order by t::text)) from user_parameter t) as choices) x),
  '... and nothing is written');

-- The screens' own users on their own clients: the attachment is the acting
-- user's whatever user the call names, the number is drawn.
select pg_temp.bind_as('CLERK1');
create temp table t_done as
select pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from file_attachment_update('ADMIN', 'GOODS RECEIPT', 'BETA', 'RB1', 'b.pdf', 'ok') $$)
       || ' / ' || pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from system_post_it_update('ADMIN', 'BETA', 'RECEIPT', 'RB1', 'OTHERS', 'ok') $$)
       || ' / ' || (pg_temp.as_worker($$ select next_seq from get_next_seq('WH01', 'STOCK ADJUSTMENT', 'ADMIN') $$) is not null)::text
       as answers;
select is((select answers from t_done)
          || ' / ' || (select created_by from file_attachment where client = 'BETA' and doc_id = 'RB1')
          || ' / ' || (select create_by from system_post_it where client = 'BETA' and doc_no = 'RB1'),
          '0 File attachment saved. / 0 Note saved. / true / CLERK1 / CLERK1',
          'a clerk attaches, notes and draws numbers for the own client and screens, as the acting user');

-- The acting user's own state and the drawing screens' users: whatever user
-- the call names, the rows are the acting user's; the waybill screen's user
-- draws parcel IDs and waybill numbers, a receipt screen's user pallet
-- numbers and custom lots; a kept language records its label.
create temp table t_own (who text, label text, call text, answer text);
insert into t_own values
  ('CLERK1', 'a grid column width', $$ system_gridtitle_resize('DELIVERYSO', 'Warehouse', 12, 'ADMIN') $$, '(0,"","")'),
  ('CLERK1', 'a grid column place', $$ system_gridtitle_resquence('DELIVERYSO', 'Warehouse', 2, 'ADMIN') $$, '(0,"","")'),
  ('CLERK1', 'a screen''s use', $$ user_login_history_update('ADMIN', 'WMS', '2026-01-05 08:00', null, 'ZZSCREEN') $$, '(0,"","")'),
  ('CLERK1', 'a last choice', $$ last_entity_accessed_update('ZZKEY', 'mine', 'CLERK1') $$, '(0,"","")'),
  ('CLERK1', 'a last choice naming another user', $$ last_entity_accessed_update('ZZKEY2', 'mine', 'ADMIN') $$, '(0,"","")'),
  ('CLERK1', 'a report run', $$ report_history_insert('ZZ REPORT', 'P1', 'D1', 'ADMIN') $$, '(0,"","")'),
  ('GUEST1', 'a missing label', $$ update_missing_label('VANTREL', 'ZZ label') $$, '(0,"","")'),
  ('SUPER1', 'a missing label of the own language', $$ update_missing_label('zzlang', 'ZZ label') $$,
   '(0,"Missing label recorded.","ZZ label")'),
  ('SUPER1', 'a parcel ID', $$ range_document_id_get('SUPER1', 'Y', '', 'PARCEL_ID_GLS') $$, '(0,"","",GLS1000)'),
  ('CLERK1', 'a pallet number of a receipt screen''s user',
   $$ (select g."SQLstatus" = 0 and g.pallet is not null as drawn from get_next_pallet_no('BETA') g) $$, '(t)'),
  ('CLERK1', 'a custom lot of a receipt screen''s user',
   $$ (select l.custom_lot is not null as drawn from next_custom_lot('CLERK1', 'WH01', 'BETA', 'USB-C-1M') l) $$, '(t)'),
  ('SUPER1', 'a waybill number', $$ (select w.next_seq is not null as drawn from waybil_id_next('ADMIN', 'Y', 'FASTCOURIER', 'ZZREF') w) $$, '(t)');

select is(array_agg(o.label || ': ' || coalesce(x.answer, 'no row') order by o.label), null,
          'the screens'' own users write their own state and draw their numbers')
  from t_own o, lateral (select pg_temp.attempt(o.who, o.call) as answer) x
 where x.answer is distinct from o.answer;

select is((select string_agg(distinct user_id, ',') from user_grid_title where grid_key = 'DELIVERYSO')
          || ' / ' || (select string_agg(user_id, ',') from user_login_history where caption = 'ZZSCREEN')
          || ' / ' || (select string_agg(user_id, ',') from report_history where report_name = 'ZZ REPORT')
          || ' / ' || (select string_agg(issued_by, ',') from waybill_issued where reference = 'ZZREF')
          || ' / ' || (select string_agg(user_id, ',') from user_parameter where param_code = 'ZZKEY2'),
          'CLERK1 / CLERK1 / CLERK1 / SUPER1 / CLERK1',
          'each row is the acting user''s, not the user the call names');

select * from finish();
rollback;

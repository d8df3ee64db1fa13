-- A second user's approval, recorded in the database. Every procedure of
-- db/approvals.sql takes one approval of its action (approval_take): none
-- passes without one, each passes with another user's and takes it once;
-- the acting user's own counts only where the screen allows it, an approval
-- of another session, of another action, of another document or of an
-- approver without the named right never counts; where the screen
-- translates its question, the acting user's language's wording counts, no
-- other language's. The procedures come from the list, so a new one is
-- tried without a new line. Then the stock count procedures, called as the
-- working login, with the approval recorded by "authorisation_checks".
begin;
select plan(23);

select set_config('wms.user_id', 'CLERK1', true);

-- Each listed procedure with the text its screen asks (a document "DOC1"
-- where it names one), the same text for the document "DOC2", and the text
-- as a screen in Malay asks it.
create function pg_temp.action_text(a approved_action, p_subject text, p_translated text default null)
returns text language sql as $$
  select replace(replace(a.action_pattern, '{translated}',
                         coalesce(p_translated, replace(a.translated_text, '{subject}', p_subject), '')),
                 '{subject}', p_subject)
$$;
create temp table approval_case as
select a.proc_name, a.same_user, a.authoriser_option, a.action_pattern, a.translated_text,
       pg_temp.action_text(a, 'DOC1') as action_text,
       pg_temp.action_text(a, 'DOC2') as other_document_text,
       pg_temp.action_text(a, 'DOC1', '[MS] ' || replace(a.translated_text, '{subject}', 'DOC1')) as malay_text,
       case when concat(a.action_pattern, a.translated_text) like '%{subject}%' then 'DOC1' end as subject
  from approved_action a;
insert into system_language (language_code, description) values ('MALAY', 'Bahasa Melayu'), ('ZZOTHER', 'Other');
insert into field_label (language_code, org_name, ud_name)
select l, replace(translated_text, '{subject}', 'DOC1'), case l when 'MALAY' then '[MS] ' else '[ZZ] ' end || replace(translated_text, '{subject}', 'DOC1')
  from approval_case, unnest(array['MALAY', 'ZZOTHER']) l
 where translated_text is not null;

-- True when the procedure's approval is taken now.
create function pg_temp.took(p_proc text, p_subject text)
returns boolean language sql as $$
  select (select t.log_id from approval_take(p_proc, p_subject) t) is not null
$$;

-- The procedures that pass after one approval of their action recorded as
-- given (approver, session, the text: a column of approval_case or a text),
-- each tried alone; nothing kept between them. With p_refusals, for the
-- actions that name a right, their refusal texts instead (no approver: no
-- approval given).
create function pg_temp.passing(p_authoriser text, p_session bigint default null, p_action text default 'action_text',
                                p_refusals boolean default false)
returns text[] language plpgsql as $$
declare c record; v text[] := '{}';
begin
  for c in select * from approval_case where not p_refusals or authoriser_option is not null order by proc_name loop
    begin
      update authorisation_log set used_at = now() where used_at is null;
      if p_authoriser is not null then
        insert into authorisation_log (user_id, authoriser_id, action, accepted, session_id)
        values ('CLERK1', p_authoriser,
                case p_action when 'action_text' then c.action_text when 'other_document_text' then c.other_document_text
                              when 'malay_text' then c.malay_text else p_action end, true,
                coalesce(p_session, acting_session_id()));
      end if;
      if p_refusals then
        v := v || approval_refusal(c.proc_name, c.subject);
      elsif pg_temp.took(c.proc_name, c.subject) then
        v := v || c.proc_name;
      end if;
      raise exception 'undo';
    exception when raise_exception then
      null;
    end;
  end loop;
  return v;
end $$;

select ok((select count(*) from approval_case) > 0, 'the approved actions are listed');
select is((select array_agg(c.proc_name order by c.proc_name) from approval_case c
            where not exists (select 1 from pg_proc p where p.pronamespace = 'public'::regnamespace
                                                        and p.proname = c.proc_name)),
          null, 'every listed procedure exists');
select is((select array_agg(c.proc_name order by c.proc_name) from approval_case c
            where not exists (select 1 from pg_proc p where p.pronamespace = 'public'::regnamespace
                                 and p.proname not in ('approval_take', 'approval_missing_text')
                                 and p.prosrc like '%''' || c.proc_name || '''%')),
          null, 'every listed procedure takes its approval by its name');
select is((select array_agg(c.proc_name order by c.proc_name) from approval_case c
            where concat(c.action_pattern, c.translated_text) ~ '[%_]'
               or (c.translated_text is null) = (c.action_pattern like '%{translated}%')),
          null, 'every pattern is a text of its screen, no wildcard, with a place for its translated words where it has them');

update authorisation_log set used_at = now() where used_at is null;
select is((select array_agg(c.proc_name order by c.proc_name) from approval_case c
            where pg_temp.took(c.proc_name, c.subject)),
          null, 'none passes without an approval');
select is(pg_temp.passing('SUPER1'), (select array_agg(proc_name order by proc_name) from approval_case),
          'each passes with another user''s approval of its action');
select is((select array_agg(c.proc_name order by c.proc_name) from approval_case c
            where pg_temp.approve(c.action_text, 'SUPER1', 'CLERK1') is not null
              and pg_temp.took(c.proc_name, c.subject) and pg_temp.took(c.proc_name, c.subject)),
          null, 'an approval is used once');
select is(pg_temp.passing('CLERK1'),
          coalesce((select array_agg(proc_name order by proc_name) from approval_case where same_user), '{}'),
          'the acting user''s own approval counts only where the screen lets the user approve');
select is(pg_temp.passing('CLERK2'),
          coalesce((select array_agg(proc_name order by proc_name) from approval_case
                     where authoriser_option is null), '{}'),
          'an approver must hold the right the action names');

-- The refusal of an action that names a right: after an approval by a user
-- without it, it names that approver and the right; with none, it asks for
-- an approval.
select is(pg_temp.passing('CLERK2', null, 'action_text', true),
          (select array_agg(format('Error! The approver CLERK2 lacks the right to approve it (%s).', o.description)
                            order by c.proc_name)
             from approval_case c join menu_option o on o.product_code = 'WMS' and o.option_name = c.authoriser_option),
          'an approval by a user without the named right is refused naming the approver and the right');
select is(pg_temp.passing(null, null, 'action_text', true),
          (select array_agg('Error! This action needs the approval of another user.'::text order by proc_name)
             from approval_case where authoriser_option is not null),
          'without an approval the refusal asks for one');
select is(pg_temp.passing('SUPER1', -1), '{}', 'an approval of another session never counts');
select is(pg_temp.passing('SUPER1', null, 'Another action - DOC1'), '{}', 'an approval of another action never counts');
select is(pg_temp.passing('SUPER1', null, 'other_document_text'),
          coalesce((select array_agg(proc_name order by proc_name) from approval_case where subject is null), '{}'),
          'an approval of another document counts only where the question names none');

-- Every listed action's approval offered to every other procedure: none is
-- spent on another action (the same question of one screen aside).
create function pg_temp.spent_elsewhere()
returns text[] language plpgsql as $$
declare c record; v text[] := '{}';
begin
  for c in select p.proc_name, p.subject, q.proc_name as given_for, q.action_text
             from approval_case p join approval_case q on q.proc_name <> p.proc_name and q.action_text <> p.action_text
            order by 1, 3 loop
    begin
      update authorisation_log set used_at = now() where used_at is null;
      perform pg_temp.approve(c.action_text, 'SUPER1', 'CLERK1');
      if pg_temp.took(c.proc_name, c.subject) then
        v := v || (c.proc_name || ' took ' || c.given_for);
      end if;
      raise exception 'undo';
    exception when raise_exception then
      null;
    end;
  end loop;
  return v;
end $$;
select is(pg_temp.spent_elsewhere(), '{}', 'no approval of one listed action is spent on another');

-- The acting user's language: its wording of the translated words counts,
-- another language's does not.
update user_profile set language = 'ZZOTHER' where user_id = 'CLERK1';
select is(pg_temp.passing('SUPER1', null, 'malay_text'),
          coalesce((select array_agg(proc_name order by proc_name) from approval_case
                     where translated_text is null), '{}'),
          'a wording in a language not the user''s never counts');
update user_profile set language = 'MALAY' where user_id = 'CLERK1';
select is(pg_temp.passing('SUPER1', null, 'malay_text'), (select array_agg(proc_name order by proc_name) from approval_case),
          'the user''s language''s wording of the translated words counts');
update user_profile set language = null where user_id = 'CLERK1';

-- The stock count procedures through the working login: CLERK1 counts,
-- CLERK2 approves with a password.
insert into product_master (client, item_no, description) values ('ACME', 'APV-T', 'Approval item');
insert into pallet (pallet_no, warehouse, location, client) values ('APV00000010', 'WH01', 'A01-01-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status)
values ('WH01', 'A01-01-1', 'APV00000010', 'ACME', 'APV-T', 'A', 'V1', 'EA', 10, 'AVAIL');
select pg_temp.bind_as('CLERK1');

-- One step, without an approval or after CLERK2's: the call's answer and
-- the newest count's status; REF in the call names the newest count.
create function pg_temp.count_step(p_call text, p_action text, p_approved boolean)
returns text language plpgsql as $$
declare
  v_ref text := (select max(stocktake_ref) from stocktake_master where client = 'ACME' and created_by = 'CLERK1');
  v text;
begin
  if p_approved then
    v := pg_temp.as_worker(format('select "SQLstatus" from authorisation_checks(%L, %L, %L, %L, %L)',
                                  'CLERK2', 'clerk2-demo', 'CLERK1', 'N', p_action));
    if v <> '0' then
      return 'approval refused: ' || v;
    end if;
  end if;
  v := pg_temp.as_worker(replace(p_call, 'REF', coalesce(v_ref, '')));
  return v || ' ' || coalesce((select m.status from stocktake_master m where m.client = 'ACME' and created_by = 'CLERK1'
                                 order by m.stocktake_ref desc limit 1), '-');
end $$;

create temp table count_step (n integer, answer text);
insert into count_step values
  (1, pg_temp.count_step($$ select "SQLstatus" from create_stocktake_random('ACME', '1', 'X', 'N') $$, 'Initialise Stock Count.', false));
insert into count_step values
  (2, pg_temp.count_step($$ select "SQLstatus" from create_stocktake_random('ACME', '1', 'X', 'N') $$, 'Initialise Stock Count.', true));
insert into count_step values
  (3, pg_temp.count_step($$ select "SQLstatus" from update_stock_variance('ACME', 'REF', 'X') $$, 'Post / Close Stock Count.', false));
insert into count_step values
  (4, pg_temp.count_step($$ select "SQLstatus" from update_stock_variance('ACME', 'REF', 'X') $$, 'Post / Close Stock Count.', true));
insert into count_step values
  (5, pg_temp.count_step($$ select "SQLstatus" from stocktake_posting_reverse('X', 'ACME', 'REF') $$, 'Reverse Stocktake Posting.', false));
insert into count_step values
  (6, pg_temp.count_step($$ select "SQLstatus" from stocktake_posting_reverse('X', 'ACME', 'REF') $$, 'Reverse Stocktake Posting.', true));
insert into count_step values
  (7, pg_temp.count_step($$ select "SQLstatus" from create_stocktake_random('ACME', '1', 'X', 'N') $$, 'Initialise Stock Count.', true));
insert into count_step values
  (8, pg_temp.count_step($$ select "SQLstatus" from cancel_stocktake('ACME', 'REF', 'X') $$, 'Cancel Stock Count.', false));
insert into count_step values
  (9, pg_temp.count_step($$ select "SQLstatus" from cancel_stocktake('ACME', 'REF', 'X') $$, 'Cancel Stock Count.', true));

select is((select array_agg(answer order by n) from count_step),
          array['-1 -', '0 WAITING', '-1 WAITING', '0 POSTED', '-1 POSTED', '0 REVERSED',
                '0 WAITING', '-1 WAITING', '0 CANCELLED'],
          'set-up, posting, reversal and cancellation: refused without an approval, done with another user''s');
select is(pg_temp.as_worker($$ select sqlmsg from cancel_stocktake('ACME', 'X', 'X') $$),
          'Error! Stock count not found.', 'a refusal of the count itself comes before the approval');
select is((select array_agg(used_by order by log_id) from authorisation_log
            where user_id = 'CLERK1' and authoriser_id = 'CLERK2' and accepted),
          array['create_stocktake_random', 'update_stock_variance', 'stocktake_posting_reverse',
                'create_stocktake_random', 'cancel_stocktake'],
          'each approval recorded for the session and used by the action it approved');
select is(pg_temp.count_step($$ select "SQLstatus" || ' ' || sqlmsg from create_stocktake_random('ACME', '1', 'X', 'N') $$,
                             'Initialise Stock Count.', false),
          '-1 Error! This action needs an authoriser''s approval. CANCELLED', 'an approval is not used twice');

-- The user profile's protected steps, switched on: each refused without an
-- approval, done with another user's (ADMIN acts, SUPER1 approves).
insert into system_config (cfg_code, cfg_value)
select k, 'Y' from unnest(array['USER DELETE', 'USER ENABLE', 'LOCKSET RESET', 'PASSWORD RESET']) k
on conflict (cfg_code) do update set cfg_value = 'Y';
select pg_temp.bind_as('ADMIN');
create function pg_temp.protected_step(p_call text, p_action text)
returns text language plpgsql as $$
declare v text;
begin
  v := pg_temp.as_worker('select "SQLstatus" from ' || p_call);
  perform pg_temp.as_worker(format('select "SQLstatus" from authorisation_checks(%L, %L, %L, %L, %L)',
                                   'SUPER1', 'super1-demo', 'ADMIN', 'N', p_action));
  return v || ' then ' || pg_temp.as_worker('select "SQLstatus" from ' || p_call);
end $$;
create temp table protected_step (n integer, answer text);
insert into protected_step values
  (1, pg_temp.protected_step($$ reset_user('CLERK2', 'ADMIN') $$, 'Enable / Disable User Access for CLERK2'));
insert into protected_step values
  (2, pg_temp.protected_step($$ reset_lockout('CLERK2', 'ADMIN') $$, 'Reset Lockout / In Use Condition for CLERK2'));
insert into protected_step values
  (3, pg_temp.protected_step($$ change_password('CLERK2', 'Reset-Clerk-9', null, 'Y', 'ADMIN') $$,
                             'Reset Password for User CLERK2'));
insert into protected_step values
  (4, pg_temp.protected_step($$ delete_user('GUEST1', 'ADMIN') $$, 'Delete User - GUEST1'));
select is((select array_agg(answer order by n) from protected_step),
          array['-1 then 0', '-1 then 0', '-1 then 0', '-1 then 0'],
          'the user profile''s protected steps: refused without an approval, done with another user''s');
-- A reset refused for its blank password leaves the approval for the corrected one.
select is(pg_temp.as_worker(format('select "SQLstatus" from authorisation_checks(%L, %L, %L, %L, %L)',
                                   'SUPER1', 'super1-demo', 'ADMIN', 'N', 'Reset Password for User CLERK2'))
            || ' ' || pg_temp.as_worker($$ select "SQLstatus" || ' ' || sqlmsg from change_password('CLERK2', ' ', null, 'Y', 'ADMIN') $$)
            || ' ' || pg_temp.as_worker($$ select "SQLstatus" from change_password('CLERK2', 'Reset-Clerk-8', null, 'Y', 'ADMIN') $$),
          '0 -1 Error! The new password is blank. 0', 'a refused reset does not use the approval');

select * from finish();
rollback;

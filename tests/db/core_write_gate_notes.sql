-- The write gate takes the note of a check that passed earlier in the same
-- statement (acting_mark) in place of its own look-up. No note outlives a
-- change of who may act: every case below changes the binding, the session,
-- the user or the password after a write that left a note, inside the same
-- statement, and the next write is refused as the gate refuses it without
-- any note. (A note also ends by its age; these cases never wait for that.)
begin;
select plan(12);

set local wms.user_id = 'ADMIN';
-- A table of the test's own, with the gate as grants.sql installs it, that
-- the working login may write directly (it never may outside this test).
create table gate_probe (n integer);
create trigger acting_write_gate before insert or update or delete or truncate on gate_probe
  for each statement execute function acting_write_gate();
grant insert on gate_probe to wms_user;

create function pg_temp.probe() returns text language sql as $$
  select pg_temp.as_worker_exec('insert into gate_probe values (1)')
$$;

-- In one statement: a write as ADMIN (a check passes and is noted), the note
-- kept, p_change run as the owner, the kept note set back by hand, and a
-- second write; answers what the second write answered. Undone after.
create function pg_temp.note_kept_across_done(p_change text) returns text language plpgsql as $$
declare v_note text; v text;
begin
  perform pg_temp.bind_as('ADMIN');
  v := pg_temp.probe();
  v_note := current_setting('wms.acting_checked', true);
  if v <> 'done' or coalesce(v_note, '') = '' then
    return 'no note after the first write: ' || v;
  end if;
  execute p_change;
  perform set_config('wms.acting_checked', v_note, true);
  return pg_temp.probe();
end $$;

create function pg_temp.note_kept_across(p_change text) returns text language sql as $$
  select pg_temp.undone(format('select pg_temp.note_kept_across_done(%L)', p_change))
$$;

select is(pg_temp.note_kept_across(c.change), c.answer, c.what)
  from (values
    ('update user_session set ended_at = now() '
     'where session_id = (select session_id from session_binding where backend_pid = pg_backend_pid())',
     'ERROR: Error! Your session has ended. Please sign on again.',
     'a note kept across the end of the session lets nothing through'),
    ('update user_profile set disable_flag = ''Y'' where user_id = ''ADMIN''',
     'ERROR: Error! User ID is disabled.', 'a note kept across the user''s disabling lets nothing through'),
    ('update user_profile set lockout_flag = ''L'' where user_id = ''ADMIN''',
     'ERROR: Error! User ID is locked out.', 'a note kept across the user''s lock-out lets nothing through'),
    ('insert into user_password (user_id, password_hash, must_change) '
     'values (''ADMIN'', crypt(''Set-By-Admin-1'', gen_salt(''bf'', 4)), true) '
     'on conflict (user_id) do update set must_change = true',
     'ERROR: Error! Please change your password first.',
     'a note kept across a password an administrator set lets nothing through'),
    ('delete from session_binding where backend_pid = pg_backend_pid()',
     'ERROR: Error! You are not signed on.', 'a note kept across the binding''s removal lets nothing through')
  ) c(change, answer, what);

-- Signed off by the user's own call in the statement that wrote: the next
-- write of that statement, and of the next one, is refused.
create function pg_temp.write_sign_off_write() returns text language plpgsql as $$
begin
  if pg_temp.probe() <> 'done' then
    return 'the first write was refused';
  end if;
  return pg_temp.as_worker($q$ select sqlmsg from calls.system_logout('ADMIN') $q$) || '|' || pg_temp.probe();
end $$;
select pg_temp.bind_as('ADMIN');
select is(pg_temp.write_sign_off_write(), 'User logged out.|ERROR: Error! You are not signed on.',
  'signed off by its own call, the statement writes nothing more');
select is(pg_temp.probe(), 'ERROR: Error! You are not signed on.', '... nor does the next statement');

-- A check passed inside a subtransaction that is rolled back: its note goes
-- with it. Here the subtransaction had enabled the disabled user.
create function pg_temp.write_after_undone_enabling() returns text language plpgsql as $$
begin
  begin
    update user_profile set disable_flag = 'N' where user_id = 'ADMIN';
    if pg_temp.probe() <> 'done' then
      return 'the enabled user was refused';
    end if;
    raise exception 'undo the enabling';
  exception when others then
    if sqlerrm <> 'undo the enabling' then
      return 'ERROR (test): ' || sqlerrm;
    end if;
  end;
  return pg_temp.probe();
end $$;
select pg_temp.bind_as('ADMIN');
update user_profile set disable_flag = 'Y' where user_id = 'ADMIN';
select is(pg_temp.write_after_undone_enabling(), 'ERROR: Error! User ID is disabled.',
  'a note made in a subtransaction that is rolled back lets nothing through');
update user_profile set disable_flag = 'N' where user_id = 'ADMIN';

-- A note made up by hand (the setting is the client's to write), of this
-- moment, with a seal of its own: passed over.
create function pg_temp.made_up_note_write() returns text language plpgsql as $$
begin
  perform set_config('wms.acting_checked', extract(epoch from clock_timestamp())::text || ':' || repeat('0', 64), true);
  return pg_temp.probe();
end $$;
select pg_temp.bind_as(null);
select is(pg_temp.made_up_note_write(), 'ERROR: Error! You are not signed on.',
  'a note made up by hand lets an unbound connection write nothing');
select pg_temp.bind_in_state('ADMIN', 'disabled');
select is(pg_temp.made_up_note_write(), 'ERROR: Error! User ID is disabled.',
  'a note made up by hand lets a disabled user write nothing');
update user_profile set disable_flag = 'N' where user_id = 'ADMIN';

-- A user who must change the password writes the own profile row; that
-- check leaves no note, so the statement's next write elsewhere is refused.
create function pg_temp.profile_then_probe() returns text language plpgsql as $$
declare v text;
begin
  perform set_config('wms.acting_checked', '', true);
  v := pg_temp.as_worker_exec($q$ update user_profile set last_change = last_change where user_id = 'SUPER1' $q$);
  return v || '|' || coalesce(nullif(current_setting('wms.acting_checked', true), ''), 'no note') || '|' || pg_temp.probe();
end $$;
grant select, update on user_profile to wms_user;
select pg_temp.bind_in_state('SUPER1', 'must change');
select is(pg_temp.profile_then_probe(), 'done|no note|ERROR: Error! Please change your password first.',
  'a user who must change the password writes the own profile, gets no note, and writes nothing else');

-- A user who may act: each write of the statement goes through.
create function pg_temp.three_writes() returns text language sql as $$
  select pg_temp.probe() || '|' || pg_temp.probe() || '|' || pg_temp.probe()
$$;
select pg_temp.bind_as('ADMIN');
select is(pg_temp.three_writes(), 'done|done|done', 'a user who may act writes again and again in one statement');

select * from finish();
rollback;

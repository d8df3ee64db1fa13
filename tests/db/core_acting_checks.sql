-- The checks every list and guarded procedure runs for the acting user, read
-- as the working login in each state of its binding, session and user:
-- client_refusal (the screen's right, the client, the user's access to it),
-- acting_right_refusal (a right and a level) and acting_user. Each state is
-- made in a subtransaction and undone after the call, so a case sees only its
-- own. CLERKS may work on BETA only; GUESTS hold neither mnuEntity nor
-- mnuStockCountEntry, SUPERVISORS hold mnuEntity at level 40.
begin;
select plan(38);

-- The checks run inside the procedures, as their owner, on the working
-- login's connection: so does this call of them.
create function pg_temp.check_call(p_call text)
returns text language plpgsql security definer as $$
declare v text;
begin
  execute 'select (' || p_call || ')::text' into v;
  return coalesce(v, 'null');
end $$;
grant execute on function pg_temp.check_call(text) to wms_user;
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
-- Open sign-ons of other users, so that the acting session is not the only one.
insert into user_session (user_id, station, product_code, key_hash)
select u, 'OTHERPC', 'WMS', '\x00' from unnest(array['SUPER1', 'CLERK2', 'GUEST1']) u;

-- The answer of p_sql (a check's call) as the working login bound to p_user (null:
-- unbound) in the state p_state; null answers 'null'.
create function pg_temp.answer_bound(p_user text, p_state text, p_sql text)
returns text language plpgsql as $$
begin
  perform pg_temp.bind_in_state(p_user, p_state);
  return coalesce(pg_temp.as_worker(format('select pg_temp.check_call(%L)', p_sql)), 'no answer');
end $$;

create function pg_temp.answer_as(p_user text, p_state text, p_sql text) returns text language sql as $$
  select pg_temp.undone(format('select pg_temp.answer_bound(%L, %L, %L)', p_user, p_state, p_sql))
$$;

create temp table t_case (label text, user_id text, state text, call text, expected text);
insert into t_case values
  -- the client check of a list
  ('unbound', null, null, $$client_refusal('ACME')$$, 'Error! You are not signed on.'),
  ('bound to another backend of the same process ID', 'ADMIN', 'another backend', $$client_refusal('ACME')$$,
   'Error! You are not signed on.'),
  ('bound, in a backend that drew no token', 'ADMIN', 'no token drawn', $$client_refusal('ACME')$$,
   'Error! You are not signed on.'),
  ('nobody acts in a backend that drew no token', 'CLERK1', 'no token drawn', $$acting_user()$$, 'null'),
  ('an ended session', 'ADMIN', 'ended', $$client_refusal('ACME')$$,
   'Error! Your session has ended. Please sign on again.'),
  ('a disabled user', 'ADMIN', 'disabled', $$client_refusal('ACME')$$, 'Error! User ID is disabled.'),
  ('a locked-out user', 'ADMIN', 'locked', $$client_refusal('ACME')$$, 'Error! User ID is locked out.'),
  ('a password to change', 'ADMIN', 'must change', $$client_refusal('ACME')$$,
   'Error! Please change your password first.'),
  ('a client of the user''s access', 'CLERK1', null, $$client_refusal('BETA')$$, 'null'),
  ('a client outside the user''s access', 'CLERK1', null, $$client_refusal('ACME')$$,
   'Error! User CLERK1 is not authorised for client ACME.'),
  ('a group without client rows works on every client', 'SUPER1', null, $$client_refusal('CORAL')$$, 'null'),
  ('the right of the screen held', 'CLERK1', null, $$client_refusal('BETA', 'mnuStockCountEntry')$$, 'null'),
  ('the right of the screen not held', 'GUEST1', null, $$client_refusal('ACME', 'mnuStockCountEntry')$$,
   'Error! You are not authorised for this function.'),
  ('the right of the screen named in other case', 'CLERK1', null, $$client_refusal('BETA', 'MNUSTOCKCOUNTENTRY')$$,
   'null'),
  ('a blank client', 'ADMIN', null, $$client_refusal('  ')$$, 'Error! Invalid Client'),
  ('an unknown client', 'ADMIN', null, $$client_refusal('NOPE')$$, 'Error! Invalid Client'),
  ('the user''s state before the client', 'CLERK1', 'locked', $$client_refusal('ACME')$$,
   'Error! User ID is locked out.'),
  ('the password before the right', 'GUEST1', 'must change', $$client_refusal('ACME', 'mnuStockCountEntry')$$,
   'Error! Please change your password first.'),
  ('the right before the client', 'GUEST1', null, $$client_refusal('NOPE', 'mnuStockCountEntry')$$,
   'Error! You are not authorised for this function.'),
  -- a right and a level
  ('right and level held', 'SUPER1', null, $$acting_right_refusal('mnuEntity', 40)$$, 'null'),
  ('right held, level too low', 'SUPER1', null, $$acting_right_refusal('mnuEntity', 50)$$,
   'Error! Access level 50 or above is required.'),
  ('the right before the level', 'GUEST1', null, $$acting_right_refusal('mnuEntity', 50)$$,
   'Error! You are not authorised for this function.'),
  ('a level alone', 'CLERK1', null, $$acting_right_refusal(null, 30)$$, 'null'),
  ('a level alone, too low', 'CLERK1', null, $$acting_right_refusal(null, 31)$$,
   'Error! Access level 31 or above is required.'),
  ('a right, unbound', null, null, $$acting_right_refusal('mnuEntity', 0)$$, 'Error! You are not signed on.'),
  ('a right, disabled', 'SUPER1', 'disabled', $$acting_right_refusal('mnuEntity', 0)$$, 'Error! User ID is disabled.'),
  ('a right, a user of no group', 'CLERK1', 'no group', $$acting_right_refusal('mnuEntity', 0)$$,
   'Error! You are not authorised for this function.'),
  -- whether the connection may act at all
  ('may not act when locked out', 'CLERK1', 'locked', $$acting_refusal()$$, 'Error! User ID is locked out.'),
  ('a password to change may still act', 'CLERK1', 'must change', $$acting_refusal()$$, 'null'),
  -- who acts
  ('the bound user acts', 'CLERK1', null, $$acting_user('ADMIN')$$, 'CLERK1'),
  ('nobody acts unbound', null, null, $$acting_user('ADMIN')$$, 'null'),
  ('nobody acts in an ended session', 'CLERK1', 'ended', $$acting_user()$$, 'null'),
  ('nobody acts when disabled', 'CLERK1', 'disabled', $$acting_user()$$, 'null'),
  ('nobody acts when locked out', 'CLERK1', 'locked', $$acting_user()$$, 'null'),
  ('a password to change still acts (to change it)', 'CLERK1', 'must change', $$acting_user()$$, 'CLERK1');

select is(pg_temp.answer_as(c.user_id, c.state, c.call), c.expected, c.label) from t_case c;

-- The owner's own sessions act as the user the setting names and are checked
-- on the client as that user.
select set_config('wms.user_id', 'CLERK1', true);
select is(client_refusal('ACME'), 'Error! User CLERK1 is not authorised for client ACME.',
          'the owner acting as a clerk: a client outside the clerk''s access');
select set_config('wms.user_id', 'ADMIN', true);
select is(client_refusal('ACME', 'mnuStockCountEntry'), null, 'the owner acting as the administrator');
select set_config('wms.user_id', 'NOBODY', true);
select is(client_refusal('ACME'), 'Error! User is not authorised.', 'the owner acting as an unknown user');

select * from finish();
rollback;

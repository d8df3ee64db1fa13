-- Every function the working login may execute, reads and changes alike,
-- answers a connection without a live sign-on nothing but its refusal. The
-- functions come from the catalogue (every function of schema calls that the
-- working login may execute), so a new one is tried without a new line.
begin;
select plan(10);

create temp table t_call as
select p.oid, p.proname::text as name,
       exists (select 1 from call_right r where r.proc_name = p.proname and r.before_binding) as own_key
  from pg_proc p
 where p.pronamespace = 'calls'::regnamespace and has_function_privilege('wms_user', p.oid, 'execute');

select cmp_ok((select count(*) from t_call where oid in (select oid from pg_proc where provolatile <> 'v')),
              '>', 400::bigint, 'the reads are found in the catalogue');

select is((select array_agg(p.oid::regprocedure::text order by p.oid::regprocedure::text) from pg_proc p
            where p.pronamespace = 'public'::regnamespace
              and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e')
              and has_function_privilege('wms_user', p.oid, 'execute')), null,
  'the working login executes nothing in schema public: every call passes its wrapper');

-- Each state of a connection that may not act, and the refusal it is answered:
-- as an error (insufficient_privilege) or, for a changing procedure whose
-- answer has "SQLstatus", sqlmsg and sqlmsg2, as the status row -1.
create temp table t_state (label text, user_id text, state text, refusal text);
insert into t_state values
  ('never signed on', null, null, 'Error! You are not signed on.'),
  ('bound by an earlier process of the same process ID', 'ADMIN', 'another backend', 'Error! You are not signed on.'),
  ('a new process of the bound process ID', 'ADMIN', 'no token drawn', 'Error! You are not signed on.'),
  ('signed off', 'ADMIN', 'ended', 'Error! Your session has ended. Please sign on again.'),
  ('a disabled user', 'ADMIN', 'disabled', 'Error! User ID is disabled.'),
  ('a locked-out user', 'ADMIN', 'locked', 'Error! User ID is locked out.');

-- (A status row: "SQLstatus" -1, sqlmsg the refusal, sqlmsg2 blank, every other
-- column null, in whatever order the answer has them; the refusals hold no comma.)
create function pg_temp.refusal_only(p_answer text, p_refusal text)
returns boolean language sql as $$
  select coalesce(p_answer = 'ERROR: ' || p_refusal
                  or (p_answer ~ '^\(.*\)$'
                      and (select count(*) filter (where f = '-1') = 1
                              and count(*) filter (where f = '"' || p_refusal || '"') = 1
                              and count(*) filter (where f = '""') = 1
                              and bool_and(f in ('', '-1', '""', '"' || p_refusal || '"'))
                             from unnest(string_to_array(substr(p_answer, 2, length(p_answer) - 2), ',')) f)), false)
$$;

select is((select array_agg(c.name || ': ' || coalesce(a.answer, 'no row') order by c.name)
             from t_call c, lateral (select pg_temp.try_call(c.oid, s.user_id, s.state) as answer) a
            where not c.own_key and not pg_temp.refusal_only(a.answer, s.refusal)),
          null, s.label || ': every call answers its refusal and nothing else')
  from t_state s order by s.label;

-- The binding's own calls are sent before there is a binding: a key that
-- binds nothing is refused.
select is((select array_agg(c.name || ': ' || a.answer order by c.name)
             from t_call c, lateral (select pg_temp.try_call(c.oid, null) as answer) a
            where c.own_key and a.answer is not null and a.answer !~ '^\(-1,'), null,
  'unbound, the binding''s own calls answer a key that binds nothing with a refusal');

-- A live binding passes to the procedure (whatever the procedure answers the
-- nulls); so does one whose password must be changed, to read what the
-- change asks for.
select is((select array_agg(c.name || ': ' || a.answer order by c.name)
             from (values ('ADMIN', null), ('CLERK1', 'must change')) u(user_id, state), t_call c,
                  lateral (select pg_temp.try_call(c.oid, u.user_id, u.state) as answer) a
            where c.oid in (select oid from pg_proc where provolatile <> 'v')
              and a.answer ~ 'Error! (You are not signed on|Your session has ended|User ID is disabled|User ID is locked out)'),
          null, 'a signed-on user''s reads pass to their procedures');

select * from finish();
rollback;

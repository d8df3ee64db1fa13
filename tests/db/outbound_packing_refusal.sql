begin;
select plan(7);

-- Who may work on shipment packings, and which refusal a user is shown when
-- more than one check refuses: the acting user's own state first, then the
-- packing screens' menu rights, then the client (unknown, or outside the
-- user's access). Asked as the working login with a bound session; the helper
-- is made callable for this file only.
select set_config('wms.user_id', 'ADMIN', true);
alter function shipment_packing_refusal(text) security definer set search_path = public, pg_temp;
grant execute on function shipment_packing_refusal(text) to wms_user;

-- the clerks may see client BETA only
insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('CLERKS', 'CLIENT', 'BETA', 'Y');

create temp table t_cases (n integer, user_id text, signed_off boolean, client text, refusal text);
insert into t_cases values
  (1, 'SUPER1', false, 'ACME', 'none'),
  (2, 'SUPER1', false, 'NOPE', 'Error! Invalid Client'),
  (3, 'GUEST1', false, 'ACME', 'Error! You are not authorised for this function.'),
  (4, 'GUEST1', false, 'NOPE', 'Error! You are not authorised for this function.'),
  (5, 'CLERK1', false, 'BETA', 'none'),
  (6, 'GUEST1', true, 'NOPE', 'Error! Your session has ended. Please sign on again.');

create function pg_temp.refusal_of(p_user text, p_signed_off boolean, p_client text) returns text
language plpgsql as $$
declare v_session bigint := pg_temp.bind_as(p_user);
begin
  if p_signed_off then
    update user_session set ended_at = now() where session_id = v_session;
  end if;
  return pg_temp.as_worker(format('select coalesce(shipment_packing_refusal(%L), %L)', p_client, 'none'));
end $$;

select is(pg_temp.refusal_of(c.user_id, c.signed_off, c.client), c.refusal,
          format('%s: %s%s on %s', c.n, c.user_id, case when c.signed_off then ' signed off' else '' end, c.client))
  from t_cases c order by c.n;

-- a clerk on a client outside the clerks' access is refused by the client check
select isnt(pg_temp.refusal_of('CLERK1', false, 'ACME'), 'none', '7: CLERK1 on ACME, outside the clerks'' clients');

select * from finish();
rollback;

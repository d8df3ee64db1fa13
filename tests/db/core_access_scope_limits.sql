-- The acting user's access (acting_access_scope) says for each kind a group
-- may be limited in (warehouse, brand, product group, client) whether the
-- group works with every code of it, as group_access_limited reads the kind
-- alone: limited by the group's mark of the kind, or by any code of the kind
-- granted ('Y'); a code refused ('N') alone limits nothing. Every state of
-- each kind beside every other kind in another state, for a user of the
-- group; and for a disabled user, whose warehouses are still his group's
-- but who works with no item (no item group: the brand, product group and
-- client answers are null).
begin;
select * from no_plan();

create temp table t_state(state text, mark boolean, grant_flag text);
insert into t_state values ('none', false, null), ('mark', true, null), ('granted', false, 'Y'),
                           ('refused only', false, 'N'), ('mark and granted', true, 'Y');
create temp table t_kind(kind text, pos integer, flag text);
insert into t_kind values ('WAREHOUSE', 0, 'every_warehouse'), ('BRAND', 1, 'every_brand'),
                          ('PRODUCT GROUP', 2, 'every_product_group'), ('CLIENT', 3, 'every_client');

-- A group per state of each kind, the other kinds each in the state that
-- many steps further round the list (so every kind meets every other state).
create temp table t_group as
select format('LIMT%s%s', k.pos, s.n) as groupid, k.kind as probed, s.state as probed_state,
       (select array_agg(x.state order by k2.pos)
          from t_kind k2
          join (select row_number() over (order by t.state) - 1 as n, t.state from t_state t) x
            on x.n = (s.n + k2.pos - k.pos + 5) % 5) as states
  from t_kind k
  cross join (select row_number() over (order by t.state) - 1 as n, t.state from t_state t) s;

insert into user_group (groupid, group_name, access_level) select g.groupid, 'Limits test', 30 from t_group g;
insert into user_group_access_limit (groupid, access_kind)
select g.groupid, k.kind from t_group g join t_kind k on true join t_state s on s.state = g.states[k.pos + 1]
 where s.mark;
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select g.groupid, k.kind, c.code, s.grant_flag, 'TEST'
  from t_group g join t_kind k on true join t_state s on s.state = g.states[k.pos + 1]
  cross join (values ('LIMT-A'), ('LIMT-B')) c(code)
 where s.grant_flag is not null;
insert into user_profile (user_id, user_name, user_group, disable_flag)
select g.groupid, 'Limits test', g.groupid, 'N' from t_group g;
insert into user_profile (user_id, user_name, user_group, disable_flag)
select g.groupid || 'X', 'Limits test', g.groupid, 'Y' from t_group g;

-- The access as the owner's scripts read it for a user (the user named by
-- wms.user_id).
create function pg_temp.scope_of(p_user text) returns jsonb language plpgsql as $$
declare v jsonb;
begin
  perform set_config('wms.user_id', p_user, true);
  v := acting_access_scope();
  perform set_config('wms.user_id', '', true);
  return v;
end $$;

select is(
  (select string_agg(format('%s %s=%s', g.groupid, k.kind, (pg_temp.scope_of(g.groupid) ->> k.flag)::boolean), '; '
                     order by g.groupid, k.pos)
     from t_group g cross join t_kind k),
  (select string_agg(format('%s %s=%s', g.groupid, k.kind, not group_access_limited(g.groupid, k.kind)), '; '
                     order by g.groupid, k.pos)
     from t_group g cross join t_kind k),
  'each kind is limited as the group''s mark or a code granted says, whatever the other kinds'' states');

select is(
  (select count(*) from t_group g cross join t_kind k where not group_access_limited(g.groupid, k.kind))::integer,
  (select count(*) from t_group g cross join t_kind k
     join t_state s on s.state = g.states[k.pos + 1] where s.state in ('none', 'refused only'))::integer,
  'the groups hold every state: a kind is limited in three of five');

select is(
  (select string_agg(format('%s %s=%s', g.groupid, k.kind,
                            coalesce(((pg_temp.scope_of(g.groupid || 'X') ->> k.flag)::boolean)::text, 'null')), '; '
                     order by g.groupid, k.pos)
     from t_group g cross join t_kind k),
  (select string_agg(format('%s %s=%s', g.groupid, k.kind,
                            case when k.kind = 'WAREHOUSE' then (not group_access_limited(g.groupid, k.kind))::text
                                 else 'null' end), '; '
                     order by g.groupid, k.pos)
     from t_group g cross join t_kind k),
  'a disabled user keeps his group''s warehouses and works with no item');

select * from finish();
rollback;

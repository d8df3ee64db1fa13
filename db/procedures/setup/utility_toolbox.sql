-- The system utility tool box: the check every tool's procedure makes first.

-- Why the acting user may not run a tool of the tool box; null when allowed.
-- The user needs the tool box's right (mnuUtilityMiscell) and the tool's
-- entry among the group's list rights of kind MISCELL_UTILITY_WMS (granted
-- on the user group screen). The database owner's scripts without a user
-- profile pass.
create or replace function utility_tool_refusal(p_tool text)
returns text
language plpgsql stable as $$
declare
  v_refuse text := acting_right_refusal('mnuUtilityMiscell');
  v_tool   text := upper(trim(coalesce(p_tool, '')));
  v_group  text;
begin
  if v_refuse is not null then
    return v_refuse;
  end if;
  select u.user_group into v_group from user_profile u where u.user_id = acting_user();
  if not found then
    return case when client_session() then 'Error! You are not signed on.' end;
  end if;
  if v_tool = '' or not exists (select 1 from user_group_access_control a
                                 where a.groupid = v_group and a.access_kind = 'MISCELL_UTILITY_WMS'
                                   and a.code = v_tool and a.grant_flag = 'Y') then
    return format('Error! Your user group may not use the tool %s.', coalesce(nullif(v_tool, ''), '(none)'));
  end if;
  return null;
end $$;

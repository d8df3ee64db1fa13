-- The tool box's check of a tool entry: a user runs a tool only when the
-- group holds its entry (granted, not merely listed); the menu lists the
-- acting user's own tools whatever group is named.
begin;
select plan(6);

insert into user_group_access_control (groupid, access_kind, code, grant_flag)
values ('SUPERVISORS', 'MISCELL_UTILITY_WMS', 'SYNLOCATION', 'Y'),
       ('SUPERVISORS', 'MISCELL_UTILITY_WMS', 'PALLET_MERGE', 'N')
on conflict (groupid, access_kind, code) do update set grant_flag = excluded.grant_flag;
delete from user_group_access_control
 where groupid = 'SUPERVISORS' and access_kind = 'MISCELL_UTILITY_WMS' and code not in ('SYNLOCATION', 'PALLET_MERGE');

select set_config('wms.user_id', 'SUPER1', true);
select is(utility_tool_refusal('SYNLOCATION'), null, 'a granted tool passes');
select is(utility_tool_refusal('synlocation '), null, 'the code is read in upper case, trimmed');
select is(utility_tool_refusal('PALLET_MERGE'), 'Error! Your user group may not use the tool PALLET_MERGE.',
          'a tool listed but not granted is refused');
select is(utility_tool_refusal(''), 'Error! Your user group may not use the tool (none).', 'no tool is refused');
select results_eq($$ select param_desc from parameter_get('MISCELL_UTILITY_WMS', null, 'DESC', 'ADMINISTRATORS') $$,
                  $$ values ('SYNLOCATION'::text) $$, 'the menu lists the acting user''s own tools');

select set_config('wms.user_id', 'ADMIN', true);
select is(utility_tool_refusal('PALLET_MERGE'), null, 'the administrators hold every tool');
select * from finish();
rollback;

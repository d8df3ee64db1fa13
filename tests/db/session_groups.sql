begin;
select plan(34);

-- The group record and the level rule.
select results_eq($$ select "SQLstatus" from ins_user_group('pickers', 'Pickers', 30, 'SUPER1', 20, 'WH1', null, 1000, 'yyyy-MM-dd') $$,
                  $$ values (0) $$, 'group saved');
select results_eq($$ select "Group_Name", access_level, "Warehouse", max_task from user_group_get('PICKERS') $$,
                  $$ values ('Pickers'::text, 30, 'WH1'::text, 20::numeric) $$, 'group reads back');
select results_eq($$ select "SQLstatus", sqlmsg from ins_user_group('BOSSES', 'Bosses', 50, 'SUPER1', 20, 'WH1', null, 0, null) $$,
                  $$ values (-1, 'You are not allowed to create or amend group of higher access level'::text) $$,
                  'no group above the own level');
select results_eq($$ select "SQLstatus" from user_group_check('PICKERS') $$, $$ values (1) $$, 'group exists');
select results_eq($$ select "SQLstatus" from user_group_check('NOPE') $$, $$ values (0) $$, 'group does not exist');
select ok(not exists (select 1 from user_group_authorised_get('SUPER1') where "Group ID" = 'ADMINISTRATORS'),
          'a supervisor does not see the administrators group');

-- Menu rights: six columns, written at once.
select is((select count(*)::int from get_group_access('GUESTS', 'SUPER1')),
          (select count(*)::int from menu_option where not is_menu), 'every option listed');
select results_eq($$ select "Access", "Chg" from get_group_access('GUESTS', 'SUPER1') where "Menu Option" = 'mnuEditSO' $$,
                  $$ values ('N'::text, ''::text) $$, 'guests may not enter sales orders');
select results_eq($$ select "SQLstatus" from update_group_access('GUESTS', 'mnuEditSO', 'Y', 'SUPER1') $$, $$ values (0) $$, 'grant');
select results_eq($$ select "Access" from get_group_access('GUESTS', 'SUPER1') where "Menu Option" = 'mnuEditSO' $$,
                  $$ values ('Y'::text) $$, 'granted');
select results_eq($$ select "SQLstatus" from update_group_access('GUESTS', 'mnuNoSuch', 'Y', 'SUPER1') $$, $$ values (-1) $$, 'unknown option refused');
select results_eq($$ select "SQLstatus" from update_group_access('ADMINISTRATORS', 'mnuEditSO', 'N', 'SUPER1') $$,
                  $$ values (-1) $$, 'no changes to a higher group');

-- A user's menu tree: the granted options and the menus that hold them.
select set_eq($$ select parent_name from user_menu_access_get('GUEST1', 'WMS') where is_menu = 'N' $$,
              $$ values ('mnuTopInquiry'), ('mnuTopReports'), ('mnuTopOutbound') $$, 'guest options sit in three menus');
select set_eq($$ select option_name from user_menu_access_get('GUEST1', 'WMS') where is_menu = 'Y' $$,
              $$ values ('mnuTopInquiry'), ('mnuTopReports'), ('mnuTopOutbound') $$, 'only menus with options');
select ok(not exists (select 1 from user_menu_access_get('GUEST1', 'WMS') where option_name = 'mnuAdminUsers'),
          'no administration for guests');
select is((select count(*)::int from user_menu_access_get('ADMIN', 'WMS') where is_menu = 'N'),
          (select count(*)::int from menu_option where not is_menu), 'administrators see every option');
update user_profile set disable_flag = 'Y' where user_id = 'GUEST1';
select is_empty($$ select * from user_menu_access_get('GUEST1', 'WMS') $$, 'a disabled user has no menu');
update user_profile set disable_flag = 'N' where user_id = 'GUEST1';
select results_eq($$ select "Description" from menu_option_get('WMS', 'mnuEditSO') $$, $$ values ('Sales Orders'::text) $$,
                  'option description');

-- Copy of rights for a new group.
select results_eq($$ select "SQLstatus" from user_group_access_control_copy('GUESTS', 'VISITORS', 'Visitors', 'SUPER1') $$,
                  $$ values (0) $$, 'copied');
select is((select count(*)::int from user_group_menu where groupid = 'VISITORS' and grant_flag = 'Y'),
          (select count(*)::int from user_group_menu where groupid = 'GUESTS' and grant_flag = 'Y'), 'menu rights copied');
select results_eq($$ select "SQLstatus" from delete_access_group('CLERKS', 'SUPER1') $$, $$ values (-1) $$, 'a group with members stays');
select results_eq($$ select "SQLstatus" from delete_access_group('VISITORS', 'SUPER1') $$, $$ values (0) $$, 'an empty group goes');

-- Field access rules of a screen.
insert into form_control (form_name, control_name, caption) values ('frmTest', 'cmdPost', 'Post'), ('frmTest', 'txtPrice', 'Price');
select results_eq($$ select "SQLstatus" from user_group_field_access_control_update('SUPER1', 'CLERKS', 'frmTest', 'txtPrice', 'N') $$,
                  $$ values (0) $$, 'rule written');
select results_eq($$ select enable, vb_control from user_group_field_access_control_get('CLERKS', 'frmTest') $$,
                  $$ values ('Y'::text, 'cmdPost'::text), ('N'::text, 'txtPrice'::text) $$, 'rules of the screen');

-- Entity and zone rights: nothing granted means no restriction.
select results_eq($$ select "SQLstatus" from authorise_user_access_entity('CLIENT', 'CLERK1', 'ACME', null) $$, $$ values (0) $$, 'no client rights: allowed');
select results_eq($$ select "SQLstatus" from user_group_access_control_update('CLERKS', 'CLIENT', 'ACME', 'Y', 'SUPER1') $$, $$ values (0) $$, 'client granted');
select results_eq($$ select "SQLstatus" from authorise_user_access_entity('CLIENT', 'CLERK1', 'OTHER', null) $$, $$ values (-1) $$, 'other client refused');
insert into user_group_access (groupid, warehouse, zone) values ('CLERKS', 'WH1', 'Z1');
select set_eq($$ select zone from user_group_access_zone_check('CLERK1', 'Z1') union all
                 select zone from user_group_access_zone_check('CLERK1', 'Z2') $$, $$ values ('Z1') $$, 'only the granted zone');

-- List rights offer every code of the kind's code list; Param_Code holds the codes the group may use.
select results_eq($$ select "Access", "Code", "Param_Code" from user_group_access_control_get('CLERKS', 'DEPARTMENT') $$,
                  $$ values ('N'::text, 'CS'::text, 'CS'::text), ('N', 'FIN', 'FIN'), ('N', 'IT', 'IT'), ('N', 'OPS', 'OPS') $$,
                  'no department granted: every department usable');
select user_group_access_control_update('CLERKS', 'DEPARTMENT', 'OPS', 'Y', 'SUPER1');
select results_eq($$ select "Access", "Code", "Param_Code" from user_group_access_control_get('CLERKS', 'DEPARTMENT') $$,
                  $$ values ('N'::text, 'CS'::text, null::text), ('N', 'FIN', null), ('N', 'IT', null), ('Y', 'OPS', 'OPS') $$,
                  'one department granted: only it usable');
select ok(not exists (select 1 from user_group_authorised_get('SUPER1') where "User_Group" is distinct from "Group ID")
          and exists (select 1 from user_group_authorised_get('SUPER1')), 'group boxes read the group ID as User_Group');

-- Task rights are keyed by their task type code: the stored demo rows carry
-- the codes with the tasks' own names, and a save under another caption
-- replaces the row of its code.
select results_eq($$ select string_agg(task_type || '=' || task, ',' order by task_type) from user_group_tasks_priority
                     where groupid = 'CLERKS' $$,
                  $$ values ('D=Despatch,I=Stock Counting,P=Picking,R=Replenishment,S=Put Away,T=Transfers'::text) $$,
                  'the demo task rights by code, under the tasks'' own names');
select results_eq($$ select "SQLstatus" from user_group_tasks_priority_update('CLERKS', 'Ramassage', 'p', 9, 'SUPER1') $$,
                  $$ values (0) $$, 'a task saved under another caption');
select results_eq($$ select count(*)::integer, max(priority) from user_group_tasks_priority
                     where groupid = 'CLERKS' and task_type = 'P' $$,
                  $$ values (1, 9::numeric) $$, 'replaces the row of its code');

select * from finish();
rollback;

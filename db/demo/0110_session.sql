-- Demo users in groups of different levels. Their passwords are for the demo
-- database only (README lists them); a real installation creates its users on
-- the user profile screen.
insert into user_group (groupid, group_name, access_level, warehouse, created_by) values
  ('SUPERVISORS', 'Warehouse Supervisors', 40, null, 'DEMO'),
  ('CLERKS', 'Warehouse Clerks', 30, null, 'DEMO'),
  ('GUESTS', 'Guests (inquiry only)', 10, null, 'DEMO')
on conflict (groupid) do nothing;
-- Guests only look: they send no mail.
update user_group set send_mail = 'N' where groupid = 'GUESTS' and send_mail <> 'N';

-- Supervisors: everything but the administration of users, groups, configuration and utilities.
insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
select 'SUPERVISORS', o.product_code, o.option_name,
       case when o.option_name in ('mnuAdminUsers', 'mnuAdminGroup', 'mnuAdminConfig', 'mnuUtilityMiscell')
            then 'N' else 'Y' end, 'DEMO'
  from menu_option o where not o.is_menu
on conflict do nothing;

-- Clerks: the daily work of inbound, inventory and outbound, inquiries and reports.
insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
select 'CLERKS', o.product_code, o.option_name,
       case when o.parent_name in ('mnuTopInbound', 'mnuTopInventory', 'mnuTopOutbound', 'mnuTopInquiry', 'mnuTopReports')
            then 'Y' else 'N' end, 'DEMO'
  from menu_option o where not o.is_menu
on conflict do nothing;

-- Guests: inquiries and reports only.
insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
select 'GUESTS', o.product_code, o.option_name,
       case when o.parent_name in ('mnuTopInquiry', 'mnuTopReports') then 'Y' else 'N' end, 'DEMO'
  from menu_option o where not o.is_menu
on conflict do nothing;

insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by) values
  ('SUPER1', 'Sam Supervisor', 'SUPERVISORS', 40, 'FULL', 'DEMO'),
  ('CLERK1', 'Chris Clerk', 'CLERKS', 30, 'FULL', 'DEMO'),
  ('CLERK2', 'Casey Clerk', 'CLERKS', 30, 'RF', 'DEMO'),
  ('GUEST1', 'Gale Guest', 'GUESTS', 10, 'FULL', 'DEMO')
on conflict (user_id) do nothing;

-- At the cost of every other password (10), so that a wrong password takes as
-- long for a demo ID as for any other or an unknown one. Demo passwords stored
-- at a lower cost before, and not changed since, are hashed again.
insert into user_password (user_id, password_hash)
select v.user_id, crypt(v.pw, gen_salt('bf', 10))
  from (values ('SUPER1', 'super1-demo'), ('CLERK1', 'clerk1-demo'), ('CLERK2', 'clerk2-demo'),
               ('GUEST1', 'guest1-demo')) as v(user_id, pw)
on conflict (user_id) do nothing;
update user_password p set password_hash = crypt(v.pw, gen_salt('bf', 10))
  from (values ('SUPER1', 'super1-demo'), ('CLERK1', 'clerk1-demo'), ('CLERK2', 'clerk2-demo'),
               ('GUEST1', 'guest1-demo')) as v(user_id, pw)
 where p.user_id = v.user_id and p.password_hash !~ '^\$2[abxy]?\$10\$'
   and crypt(v.pw, p.password_hash) = p.password_hash;

-- A note waiting in the supervisor's Message Center.
insert into msg_center (user_id, msg_type, message, created_by)
select 'SUPER1', 'ALERT', 'Welcome to the demo warehouse.', 'SYSTEM'
 where not exists (select 1 from msg_center where user_id = 'SUPER1');

-- The demo site is configured: its company name and no first-run configuration.
update system_config set description = 'Vantrel Demo Logistics'
 where cfg_code = 'COMPANY' and coalesce(description, '') in ('', 'Company');
update system_config set cfg_value = 'Y' where cfg_code = 'SYSTEM CONFIGURED';

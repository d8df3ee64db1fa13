-- User administration: the installation's privileged user, the code lists and
-- grid layouts of the user profile and user group screens.

insert into system_config (cfg_code, cfg_value, description) values
  ('PRIVILEGED USER ID', 'PALOMER QUINT', 'User ID whose user groups are always saved at level 50')
on conflict (cfg_code) do nothing;
update system_config set cfg_group = coalesce(cfg_group, 'SECURITY'), value_type = 'TEXT'
 where cfg_code = 'PRIVILEGED USER ID';

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('USER_TYPE', 'FULL', 'Full User', null, 1),
  ('USER_TYPE', 'RF', 'RF User', null, 2),
  ('USER_TYPE', 'WEB', 'Web User', null, 3),
  ('USER_TYPE', 'SCAN', 'Scan User', null, 4),
  ('GROUP_ACCESS', 'MENU', 'MENU', 'Menu options the members may open', 1),
  ('GROUP_ACCESS', 'TASK', 'TASK', 'Warehouse, task limits, tasks and storage zones', 2),
  ('GROUP_ACCESS', 'CUSTOMER', 'CUSTOMER', 'Customers the members pick for', 3),
  ('GROUP_ACCESS', 'CLIENT', 'CLIENT', 'Clients the members work for', 4),
  ('GROUP_ACCESS', 'BRAND', 'BRAND', 'Brands the members work with', 5),
  ('GROUP_ACCESS', 'PRODUCT GROUP', 'PRODUCT GROUP', 'Product groups the members work with', 6),
  ('GROUP_ACCESS', 'FIELD ACCESS', 'FIELD ACCESS', 'Controls switched off for the members', 7),
  ('GROUP_ACCESS', 'DEPARTMENT', 'DEPARTMENT', 'Service departments the members serve', 8),
  ('GROUP_ACCESS', 'WAREHOUSE', 'WAREHOUSE', 'Warehouses the members work in', 9)
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('USERPROFILE', 0, 'User ID', 10, 'L', 4500),
  ('USERPROFILE', 1, 'User Name', 18, 'L', null),
  ('USERPROFILE', 2, 'User Group', 13, 'L', null),
  ('USERPROFILE', 3, 'Type', 7, 'L', null),
  ('USERPROFILE', 4, 'Status', 9, 'L', null),
  ('USERGROUPGROUP', 0, 'Group ID', 11, 'L', 3000),
  ('USERGROUPGROUP', 1, 'Description', 18, 'L', null),
  ('USERGROUPGROUP', 2, 'Level', 8, 'R', null),
  ('USERGROUPGROUP', 3, 'Warehouse', 12, 'L', null),
  ('USERGROUPGROUP', 4, 'Members', 10, 'R', null),
  ('USERGROUPGROUP', 5, 'Group', 8, 'L', null),
  ('USERGROUPCLIENT', 0, 'Client', 10, 'L', 2500),
  ('USERGROUPCLIENT', 1, 'Customers', 12, 'R', null),
  ('USERGROUPMENU', 0, 'Access', 9, 'C', 7000),
  ('USERGROUPMENU', 1, 'Menu Option', 18, 'L', null),
  ('USERGROUPMENU', 2, 'Description', 25, 'L', null),
  ('USERGROUPMENU', 3, 'Menu', 15, 'L', null),
  ('USERGROUPMENU', 4, 'Product', 10, 'L', null),
  ('USERGROUPMENU', 5, 'Chg', 6, 'C', null),
  ('USERGROUPCUST', 0, 'Access', 9, 'C', 5000),
  ('USERGROUPCUST', 1, 'Client', 10, 'L', null),
  ('USERGROUPCUST', 2, 'Customer', 11, 'L', null),
  ('USERGROUPCUST', 3, 'Description', 25, 'L', null),
  ('USERGROUPCUST', 4, 'Chg', 6, 'C', null),
  ('USERGROUPSTORE', 0, 'Access', 9, 'C', 4500),
  ('USERGROUPSTORE', 1, 'Warehouse', 12, 'L', null),
  ('USERGROUPSTORE', 2, 'Zone', 8, 'L', null),
  ('USERGROUPSTORE', 3, 'Description', 20, 'L', null),
  ('USERGROUPSTORE', 4, 'Chg', 6, 'C', null),
  ('USERGROUPCOMMON', 0, 'Access', 9, 'C', 6000),
  ('USERGROUPCOMMON', 1, 'Code', 22, 'L', null),
  ('USERGROUPCOMMON', 2, 'Description', 25, 'L', null),
  ('USERGROUPCOMMON', 3, 'Updated By', 13, 'L', null),
  ('USERGROUPCOMMON', 4, 'Updated', 10, 'L', null),
  ('USERGROUPCOMMON', 5, 'In Use', 9, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

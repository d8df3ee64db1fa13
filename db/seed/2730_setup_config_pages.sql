-- The configuration screen's serial, order-type, task and device pages: the
-- code lists they read and their grid layouts.

-- Series groups, document types (every counter of the "DEFAULT" series),
-- order kinds and order classes.
insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('SEQ_GROUP', 'DEFAULT', 'Default series', 1)
on conflict (param_group, param_code) do nothing;
insert into parameter (param_group, param_code, param_desc, seq_no)
select 'DOCUMENT TYPE', c.seq_code, coalesce(c.description, c.seq_code), row_number() over (order by c.seq_code)
  from last_number_counter c where c.seq_group = 'DEFAULT' and c.order_type = ''
on conflict (param_group, param_code) do nothing;
insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('ORDER_TYPE', 'RECEIPT', 'Receipt', 1),
  ('ORDER_TYPE', 'PURCHASE', 'Purchase', 2),
  ('ORDER_TYPE', 'SALES', 'Sales', 3),
  ('ORDER_TYPE', 'TRANSPORT', 'Transport', 4)
on conflict (param_group, param_code) do nothing;
insert into parameter (param_group, param_code, param_desc, seq_no)
select 'ORDER CLASS', x.order_class, initcap(x.order_class), row_number() over (order by x.order_class)
  from (select distinct o.order_class from order_type o where o.order_class is not null
        union select 'NORMAL') x
on conflict (param_group, param_code) do nothing;

-- Task types per movement type with their priority.
insert into task_priority (movement_type, task_type, task_description, priority) values
  ('S', 'PUTAWAY', 'Put away', 10),
  ('P', 'PICK', 'Picking', 20),
  ('P', 'BATCH PICK', 'Batch picking', 20),
  ('R', 'REPLENISH', 'Replenishment', 5),
  ('T', 'TRANSFER', 'Transfer', 30),
  ('C', 'COUNT', 'Stock count', 40),
  ('V', 'VAS', 'Value-added service', 50)
on conflict (movement_type, task_type) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SYSCONFIGDOCREF', 0, 'Document Type', 16, 'L', 11000),
  ('SYSCONFIGDOCREF', 1, 'Order Type', 10, 'L', null),
  ('SYSCONFIGDOCREF', 2, 'Prefix', 6, 'C', null),
  ('SYSCONFIGDOCREF', 3, 'Alpha', 6, 'C', null),
  ('SYSCONFIGDOCREF', 4, 'Last Number', 12, 'R', null),
  ('SYSCONFIGDOCREF', 5, 'Length', 7, 'C', null),
  ('SYSCONFIGDOCREF', 6, 'Remarks', 25, 'L', null),
  ('SYSCONFIGDOCREF', 7, 'User ID', 10, 'L', null),
  ('SYSCONFIGDOCREF', 8, 'Last Update', 12, 'L', null),
  ('SYSCONFIGORDTYPE', 0, 'Order Type', 12, 'L', 8000),
  ('SYSCONFIGORDTYPE', 1, 'Description', 30, 'L', null),
  ('SYSCONFIGORDTYPE', 2, 'Order Class', 10, 'L', null),
  ('SYSCONFIGORDTYPE', 3, 'Recurring', 10, 'C', null),
  ('SYSCONFIGUDF', 0, 'Default Caption', 30, 'L', 9000),
  ('SYSCONFIGUDF', 1, 'Site Description', 30, 'L', null),
  ('SYSCONFIGUDF', 2, 'Last Update', 14, 'L', null),
  ('SYSCONFIGUDF', 3, 'User ID', 10, 'L', null),
  ('SYSCONFIGTASK', 0, 'Movement Type', 14, 'C', 8000),
  ('SYSCONFIGTASK', 1, 'Task Type', 14, 'L', null),
  ('SYSCONFIGTASK', 2, 'Task Description', 30, 'L', null),
  ('SYSCONFIGTASK', 3, 'Priority', 8, 'R', null),
  ('SYSCONFIGUOM', 0, 'UOM', 10, 'L', 8000),
  ('SYSCONFIGUOM', 1, 'Description', 30, 'L', null),
  ('SYSCONFIGUOM', 2, 'Decimal', 8, 'C', null),
  ('SYSCONFIGDEVICE', 0, 'Device ID', 16, 'L', 8000),
  ('SYSCONFIGDEVICE', 1, 'Device Name', 30, 'L', null),
  ('SYSCONFIGDEVICE', 2, 'Device Type', 15, 'L', null)
on conflict do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SYSCONFIGLANG', 0, 'Language', 14, 'L', 2000)
on conflict do nothing;

-- The real-time order monitor and the operator and order dashboards: their
-- grid layouts, configuration keys, client parameters and the procedures that
-- data may name for them.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('REALTIMEALERT', 0, 'Type', 5, 'C', null),
  ('REALTIMEALERT', 1, 'Client', 9, 'L', null),
  ('REALTIMEALERT', 2, 'Order No', 14, 'L', null),
  ('REALTIMEALERT', 3, 'Order Date', 11, 'C', null),
  ('REALTIMEALERT2', 0, 'Client', 9, 'L', null),
  ('REALTIMEALERT2', 1, 'Customer', 10, 'L', null),
  ('REALTIMEALERT2', 2, 'Delivery Order', 14, 'L', null),
  ('REALTIMEALERT3', 0, 'Client', 9, 'L', null),
  ('KPIOPERATOR', 0, 'Operator', 12, 'L', null),
  ('KPIOPERATOR', 1, 'Movement', 12, 'L', null),
  ('KPIOPERATOR', 2, 'Assigned', 9, 'R', null),
  ('KPIOPERATOR', 3, 'Completed', 10, 'R', null),
  ('KPIOPERATOR', 4, 'Total', 9, 'R', null),
  ('KPIOPERATORZONE', 0, 'Zone', 8, 'L', null),
  ('KPIOPERATORZONE', 1, 'Tasks', 7, 'R', null),
  ('KPIOPERATORZONE', 2, 'Moves', 9, 'R', null),
  ('KPIOPERATORZONE', 3, 'Operators', 9, 'R', null),
  ('KPIOPERATORZONE', 4, 'Avg / Operator', 14, 'R', null),
  ('KPIOPERATORTASKS', 0, 'Works Order', 12, 'L', null),
  ('KPIOPERATORTASKS', 1, 'Item No', 14, 'L', null),
  ('KPIOPERATORTASKS', 2, 'UOM', 6, 'L', null),
  ('KPIOPERATORTASKS', 3, 'Qty', 8, 'R', null),
  ('KPIOPERATORTASKS', 4, 'From', 10, 'L', null),
  ('KPIOPERATORTASKS', 5, 'To', 10, 'L', null),
  ('KPIOPERATORTASKS', 6, 'Task', 6, 'R', null),
  ('KPIOPERATORTASKS', 7, 'Activity', 8, 'R', null),
  ('KPIORDER', 0, 'Document Type', 15, 'L', null),
  ('KPIORDER', 1, 'Status', 13, 'L', null),
  ('KPIORDER', 2, 'Qty', 7, 'R', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into system_config (cfg_code, cfg_value, description) values
  ('REALTIME_ORDER_MONITOR', '1', 'Real-time order monitor: refresh interval in whole minutes (1 or more)'),
  ('REALTIME_ORDER_AUDIO', 'BATTVLOW.wav', 'Real-time order monitor: alert sound, a file of the help folder''s Wav folder')
on conflict (cfg_code) do nothing;

insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_PARAMETER', 'ORDER_EMAIL_ALERT', 'Incoming-order alert recipients (addresses separated by ";")', 'TEXT', null, 40),
  ('CLT_REPORT_FLAG', 'DEFAULT_COPY_DO', 'Delivery order copies printed by the real-time order monitor', 'TEXT', null, 40)
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, value_type = excluded.value_type, proc_purpose = excluded.proc_purpose;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('EMAIL_DOCUMENT', 'email_order_alert_get', 'Incoming-order alert of the real-time order monitor'),
  ('REPORT', 'rpt_whse_operator_activity', 'Operator productivity')
on conflict do nothing;

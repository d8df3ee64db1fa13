-- The tool box's purges, maintenance, warehouse, customs and attribute
-- tools: their code lists, grid layouts and settings.

-- The logs that "AUDIT TRAIL" clears (PostgreSQL keeps its own write-ahead
-- log: the database's transaction log is no entry).
insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('AUDIT TRAIL', 'APPLICATION LOG', 'Application Log ', 'application_log', 1),
  ('AUDIT TRAIL', 'LOGIN HISTORY', 'User Login History ', 'user_login_history', 2),
  ('AUDIT TRAIL', 'FREE QUERY LOG', 'Free Query Log ', 'sql_query_log', 3)
on conflict do nothing;
delete from parameter where param_group = 'AUDIT TRAIL' and param_code = 'DATABASE';

-- The attribute types of the exclusion list: the kinds an item comes in.
insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('ATTRIBUTE_TYPE', 'SIZE', 'Size', 1),
  ('ATTRIBUTE_TYPE', 'COLOR', 'Colour', 2),
  ('ATTRIBUTE_TYPE', 'CLASS', 'Class', 3)
on conflict do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('SUPPORT USER PREFIX', 'HOBKERZ', 'First seven characters of the support staff''s user IDs (free query)'),
  ('CLEAR LOGS', 'Y', 'Clearing a system log needs authorisation (Y/N)')
on conflict (cfg_code) do nothing;
update system_config c set cfg_group = coalesce(c.cfg_group, k.grp), value_type = k.typ
  from (values ('SUPPORT USER PREFIX', 'SECURITY', 'TEXT'), ('CLEAR LOGS', 'SECURITY', 'BOOLEAN')) k(code, grp, typ)
 where c.cfg_code = k.code;

-- A client's configuration, which its new start keeps.
insert into utility_client_config_table (table_name) values
  ('attribute_series'), ('bom_detail'), ('bom_master'), ('client_parameter'), ('client_stockowner'),
  ('client_warehouse'), ('complaint_code'), ('crm_product_attribute'), ('customer_delivery'), ('customer_master'),
  ('customer_product'), ('cycle_count_plan'), ('email_address'), ('email_schedule'), ('exchange_rate'),
  ('item_attribute'), ('job_rate_detail'), ('label_utility'), ('product_attribute_exclusion'),
  ('product_attribute_udf'), ('product_barcode'), ('product_data'), ('product_dutiable'), ('product_master'),
  ('product_ml_description'), ('product_pickface'), ('product_price'), ('product_size_color_class'),
  ('product_uom'), ('product_zoning'), ('report_template'), ('supplier_item'), ('supplier_master'),
  ('acc_service_quotation'), ('acc_service_quotation_detail'), ('value_add_service'), ('warehouse_custom_lot')
on conflict do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('UTILITYMISCELACTIVELIST', 0, 'Active Attribute', 16, 'L', null),
  ('UTILITYMISCELEXCLUDELIST', 0, 'Excluded Attribute', 16, 'L', null),
  ('UTILITYMISCELLOTCUSTOM', 0, 'Lot Number', 14, 'L', null),
  ('UTILITYMISCELLOTCUSTOM', 1, 'Client', 10, 'L', null),
  ('UTILITYMISCELLOTCUSTOM', 2, 'Reference', 14, 'L', null)
on conflict (grid_key, col_no) do update
  set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;

-- The data procedures of the tool box's report templates.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'item_location_status_export', 'Current location file of the warehouse move'),
  ('REPORT', 'custom_lot_allocation_report', 'Customs lot numbers allocated to a client')
on conflict do nothing;

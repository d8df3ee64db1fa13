-- The arguments that reach demo rows, for the pgTAP files that call every
-- procedure of schema calls from the catalogue (core_client_access.sql,
-- core_acting_user_arguments.sql). Only functions here: a file that calls
-- pg_temp.call_values_make() gets the tables and the rows.

-- Gives a group every right and level the administrators hold, but their
-- client rows (the group keeps none, so it may work on every client), and
-- its user that level.
create function pg_temp.every_right(p_group text, p_user text)
returns void language plpgsql as $make$
begin
  update user_group set access_level = 50 where groupid = p_group;
  update user_profile set access_lvl = 50 where user_id = p_user;
  insert into user_group_menu (groupid, product_code, option_name, grant_flag)
  select p_group, o.product_code, o.option_name, 'Y' from menu_option o
  on conflict do nothing;
  update user_group_menu set grant_flag = 'Y' where groupid = p_group;
  insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
  select p_group, a.access_kind, a.code, a.grant_flag, 'TEST' from user_group_access_control a
   where a.groupid = 'ADMINISTRATORS' and a.access_kind <> 'CLIENT'
  on conflict do nothing;
  delete from user_group_access_control where groupid = p_group and access_kind = 'CLIENT';
  delete from user_group_access_limit where groupid = p_group and access_kind = 'CLIENT';
end $make$;

-- The values below were written on 2026-12-16 against demo data that is
-- loaded relative to its load day (a slot today, an order due in two days):
-- their December dates move by the days since, so they name the same demo
-- rows whatever day the tests run. Dates are moved latest first (earliest
-- first when moving back), so a moved date is never moved again.
create function pg_temp.as_of_today(p_text text)
returns text language plpgsql stable as $$
declare
  v_shift integer := current_date - date '2026-12-16';
  v_day text;
  v_text text := p_text;
begin
  for v_day in select d from (select distinct m[1] d from regexp_matches(p_text, '(2026[-/]12[-/][0-3][0-9])', 'g') m) x
                order by case when v_shift >= 0 then translate(d, '/', '-') end desc, translate(d, '/', '-') loop
    v_text := replace(v_text, v_day,
                      to_char(translate(v_day, '/', '-')::date + v_shift,
                              case when v_day like '%/%' then 'YYYY/MM/DD' else 'YYYY-MM-DD' end));
  end loop;
  return v_text;
end $$;

-- Makes the tables of argument values (t_value by name, t_arg of one
-- procedure) and the documents they name.
create function pg_temp.call_values_make()
returns void language plpgsql as $make$
declare f record;
begin
  -- The arguments, by name: the key of ACME's demo row, or a sensible value.
  -- A name not here gets null (or its default). client_key: the argument alone
  -- names a row of one client, so a procedure taking it is tried without a
  -- client argument too.
  create temp table t_table as select relid from pg_stat_xact_user_tables where schemaname = 'public';
  create temp table t_value (name text primary key, value text, client_key boolean not null default false);
  insert into t_value (name, value, client_key) values
    ('p_client', 'ACME', true), ('p_clients', 'ACME', true), ('p_dest_client', 'ACME', false),
    ('p_pallet', 'A0000000010', true), ('p_pallet_no', 'A0000000010', true),
    ('p_wo', 'WO-KPI-DEMO2', true), ('p_works_order', 'WO-KPI-DEMO2', true), ('p_works_order_no', 'WO-KPI-DEMO2', true),
    ('p_receipt_no', 'RC00000001', true), ('p_debit_note', 'DN00000001', true), ('p_credit_note', 'CN00000001', true),
    ('p_quotation_no', 'QT-ACME-01', true), ('p_passenger_no', 'PSG001', true), ('p_awb_no', '12345675', true),
    ('p_mat_doc', 'MD-4900001', true),
    ('p_item', 'CEREAL-500', false), ('p_item_no', 'CEREAL-500', false), ('p_setcode', 'BREAKFAST-SET', false),
    ('p_customer', 'FAIRMART', false), ('p_cust_no', 'FAIRMART', false), ('p_supplier', 'SUNFOODS', false),
    ('p_receipt', 'RC00000001', false), ('p_line_no', '1', false), ('p_line', '1', false),
    ('p_order_no', 'SO-5002', false), ('p_sales_order', 'SO-5002', false), ('p_so_number', 'SO-5002', false),
    ('p_order', 'SO-5002', false), ('p_orders', 'SO-5002', false),
    ('p_po_no', 'PO-1001', false), ('p_po', 'PO-1001', false), ('p_client_po_no', 'PO-1001', false),
    ('p_task', '1', false), ('p_mra_ref', 'MRA0000001', false), ('p_company', 'VANTREL', false),
    ('p_quotation', 'QT-ACME-01', false), ('p_shipment_no', 'SX00000001', false), ('p_shipment', 'SX00000001', false),
    ('p_direction', 'EXPORT', false),
    ('p_do_no', 'DOCHAIN02', false), ('p_do', 'DOCHAIN02', false), ('p_delivery_order', 'DOCHAIN02', false),
    ('p_delivery_order_no', 'DOCHAIN02', false), ('p_invoice_no', 'IV00000901', false), ('p_invoice', 'IV00000901', false),
    ('p_warehouse', 'WH01', false), ('p_dest_whse', 'WH01', false), ('p_source_whse', 'WH01', false),
    ('p_location', 'A01-01-1', false), ('p_grade', 'A', false), ('p_uom', 'EA', false), ('p_loose_uom', 'EA', false),
    ('p_lot', 'L2601', false), ('p_lot_no', 'L2601', false), ('p_qty', '1', false),
    ('p_airline', '618', false), ('p_user_id', 'SUPER1', false), ('p_user', 'SUPER1', false),
    ('p_by_user', 'SUPER1', false), ('p_maker', 'SUPER1', false), ('p_operator', 'SUPER1', false),
    ('p_billing_group', 'STANDARD', false), ('p_bill_code', 'STORAGE-PLT', false), ('p_barcode', '8880000000017', false),
    ('p_price_type', 'RETAIL', false), ('p_currency', 'SGD', false), ('p_country', 'SG', false),
    ('p_stock_id', '1', false), ('p_activity_id', '1', false), ('p_reference', 'DOCK-HOURS', false),
    -- the keys of the documents made below
    ('p_ref', 'ST-ACME-1', false), ('p_kit_order', 'KO-ACME-1', false), ('p_custom_lot', 'CL-ACME-1', false),
    ('p_carton', 'CT-ACME-1', false), ('p_load_key', 'LK-ACME-1', false), ('p_load_ref', 'LD-ACME-1', false),
    ('p_merge_order', 'SO-5001', false), ('p_transport_order', 'TO-ACME-1', false), ('p_bl_no', 'BL-ACME-1', false),
    ('p_warranty_no', 'WR-ACME-1', false), ('p_job_no', 'JB-ACME-1', false), ('p_project_no', 'PJ-ACME-1', false),
    ('p_bill_ref', 'BR-ACME-1', false), ('p_doc_type', 'SALESORDER', false), ('p_doc_id', 'SO-5002', false),
    ('p_doc_no', 'SO-5002', false), ('p_filename', 'pod.pdf', false), ('p_label', 'CARTON', false),
    ('p_template_code', 'TPL-ACME', false), ('p_alert_id', '990001', false), ('p_language', 'MS', false),
    ('p_email_code', 'DAILY-STOCK', false), ('p_purpose_code', 'DELIVERY_ASN', false), ('p_container', 'CONT-ACME-1', false),
    ('p_serial', 'SN-ACME-1', false), ('p_serial_no', 'SN-ACME-1', false), ('p_waybill_id', 'WB-ACME-1', false),
    ('p_package_no', '1', false), ('p_job_type', 'OUTBOUND', false), ('p_row_id', '10', false), ('p_trip_no', 'TR-ACME-1', false),
    ('p_line_kind', 'GOODS', false),
    ('p_quote_date', '2026-12-15', false),
    ('p_service_code', 'FORKLIFT', false), ('p_service_provider', 'LIFTCO', false);

  -- Documents of kinds the demo holds for other clients only (or none), made
  -- ACME's here so that the calls reach a row of each: one row a table, the
  -- columns given (the others take their defaults).
  create temp table t_fixture (ord serial, tbl text, row jsonb);
  insert into t_fixture (tbl, row) values
    ('stocktake_master', '{"stocktake_ref":"ST-ACME-1","client":"ACME","warehouse":"WH01","count_kind":"STOCKTAKE","count_type":"LOCATION","status":"WAITING","blind_flag":"N","stocktake_date":"2026-12-15","location_from":"A01-01%","created_by":"SUPER1"}'),
    ('stocktake_master', '{"stocktake_ref":"CC-ACME-1","client":"ACME","warehouse":"WH01","count_kind":"CYCLECOUNT","count_type":"ITEM","status":"WAITING","blind_flag":"N","stocktake_date":"2026-12-15","item_no":"CEREAL-500","created_by":"SUPER1"}'),
    ('stock_count_line', '{"rec_num":990001,"stocktake_ref":"ST-ACME-1","stock_id":1,"found":true,"warehouse":"WH01","location":"A01-01-1","aisle":"A01","pallet_no":"A0000000010","client":"ACME","item_no":"CEREAL-500","uom":"EA","grade":"A","lot_no":"L2601","system_qty":480,"count_qty":470,"count_no":1,"counted_by":"CLERK1"}'),
    ('stock_count_line', '{"rec_num":990002,"stocktake_ref":"CC-ACME-1","stock_id":1,"found":true,"warehouse":"WH01","location":"A01-01-1","aisle":"A01","pallet_no":"A0000000010","client":"ACME","item_no":"CEREAL-500","uom":"EA","grade":"A","lot_no":"L2601","system_qty":480,"count_qty":470,"count_no":1,"counted_by":"CLERK1"}'),
    ('cycle_count_plan', '{"client":"ACME","customer":"FAIRMART","item_no":"CEREAL-500","count_date":"2026-12-20","count_ref":"CC-ACME-1","planned_by":"SUPER1"}'),
    ('stock_status_snapshot_run', '{"client":"ACME","last_update":"2026-12-15T08:00:00Z","maker":"SUPER1"}'),
    ('stock_status_snapshot', '{"client":"ACME","warehouse":"WH01","item_no":"CEREAL-500","grade":"A","customer":"ACME","description":"Cereal 500 g","qty_on_hand":480,"qty_available":480}'),
    ('pallet', '{"pallet_no":"A0000099990","warehouse":"WH01","location":"A01-01-1","client":"ACME","status":"ACTIVE"}'),
    ('stock_serial', '{"client":"ACME","item_no":"CEREAL-500","serial_no":"SN-ACME-1","stock_id":1,"pallet_no":"A0000000010","sales_order":"SO-5002","delivery_order":"DOCHAIN02","receipt_no":"RC00000001"}'),
    ('kit_order', '{"client":"ACME","kit_order":"KO-ACME-1","order_type":"KITTING","order_date":"2026-12-15","setcode":"BREAKFAST-SET","warehouse":"WH01","uom":"EA","req_qty":2,"grade":"A","status":"DATA ENTRY"}'),
    ('kit_order_detail', '{"client":"ACME","kit_order":"KO-ACME-1","item_no":"CEREAL-500","grade":"A","uom":"EA","qty":2,"qty_per_set":1}'),
    ('kit_order_set', '{"client":"ACME","kit_order":"KO-ACME-1","line_no":1,"pallet_no":"A0000000010","location":"A01-01-1","uom":"EA","qty":1,"grade":"A","lot_no":"L2601"}'),
    ('inter_whse_transfer', '{"client":"ACME","order_no":"SO-5002","whse_dest":"WH02"}'),
    ('owner_trf_master', '{"client":"ACME","owner_trf_ref":"OT-ACME-1","order_type":"TRANSFER","order_date":"2026-12-15","status":"DATA ENTRY","dest_client":"ACME","warehouse":"WH01"}'),
    ('owner_trf_detail', '{"client":"ACME","owner_trf_ref":"OT-ACME-1","line_no":1,"dest_client":"ACME","orig_item_no":"CEREAL-500","dest_item_no":"CEREAL-500","uom":"EA","qty":1,"qty_loose":1,"grade":"A"}'),
    ('warehouse_custom_lot', '{"custom_lot":"CL-ACME-1","warehouse":"WH01","product_group":"FOOD","client":"ACME"}'),
    ('receipt_asn_line', '{"client":"ACME","receipt_no":"RC00000001","line_no":1,"item_no":"CEREAL-500","uom":"EA","qty":10,"grade":"A","lot_no":"L2601","carton_no":"CT-ACME-1"}'),
    ('receipt_scan', '{"scan_id":990001,"client":"ACME","receipt_no":"RC00000001","pallet_no":"A0000000010","line_no":1,"barcode":"8880000000017","qty":1,"item_no":"CEREAL-500","uom":"EA","grade":"A","lot_no":"L2601","carton_no":"CT-ACME-1"}'),
    ('receipt_carton_label', '{"client":"ACME","receipt_no":"RC00000001","user_id":"SUPER1","serial_no":"CL-ACME-1","label_type":"Y","pallet":"A000000001","item_no":"CEREAL-500","description":"Cereal 500 g","pack_qty":12}'),
    ('receipt_costing_header', '{"client":"ACME","receipt_no":"RC00000001","local_currency":"SGD","status":"OPEN","invoice_total":20}'),
    ('receipt_costing', '{"client":"ACME","receipt_no":"RC00000001","line_no":1,"code_type":"PRODUCT","item_no":"CEREAL-500","grade":"A","uom":"EA","qty":10,"invoice_currency":"SGD","unit_cost":2,"exchange_rate":1,"local_amount":20}'),
    ('sales_order_carton', '{"client":"ACME","order_no":"SO-5002","carton_no":"CT-ACME-1","customer":"FAIRMART"}'),
    ('delivery_pallet', '{"client":"ACME","order_no":"DEMO-CHAIN2","pallet_no":"A0000000010","delivery_order_no":"DOCHAIN02","customer":"FAIRMART","weight":50}'),
    ('delivery_package', '{"client":"ACME","order_no":"DEMO-CHAIN2","package_no":1,"delivery_order_no":"DOCHAIN02","customer":"FAIRMART","carrier":"COURIER","waybill_id":"WB-ACME-1","weight":5,"created_by":"ADMIN"}'),
    ('despatch_load', '{"load_key":"LK-ACME-1","client":"ACME","order_no":"DEMO-PACK1","warehouse":"WH01","customer":"FAIRMART"}'),
    ('despatch_load_pallet', '{"load_key":"LK-ACME-1","client":"ACME","order_no":"DEMO-PACK1","pallet_no":"PKDEMO10","marked":"Y"}'),
    ('merge_order_plan', '{"client":"ACME","plan_order":"SO-5002","merge_order":"SO-5001","plan_customer":"FAIRMART"}'),
    ('truck_load', '{"load_ref":"LD-ACME-1","warehouse":"WH01","client":"ACME","status":"LOADING","carrier":"VANTREL FLEET"}'),
    ('truck_load_order', '{"delivery_order_no":"DOCHAIN02","load_ref":"LD-ACME-1","client":"ACME","customer":"FAIRMART","order_no":"DEMO-CHAIN2"}'),
    ('connote_header', '{"client":"ACME","load_ref":"LD-ACME-1","clt_address":"1 Jurong Port Road","payment_term":"30D"}'),
    ('connote_line', '{"client":"ACME","load_ref":"LD-ACME-1","line_no":1,"marks":"ACME","num_pack":3,"weight":30}'),
    ('shipment_packing', '{"client":"ACME","shipment_no":"SX00000001","warehouse":"WH01","customer":"FAIRMART","ship_date":"2026-12-15","container":"CONT-ACME-1","status":"OPEN","order_no":"SO-5002"}'),
    ('shipment_packing_order', '{"client":"ACME","order_no":"SO-5002","shipment_no":"SX00000001","delivery_order_no":"DOCHAIN02","customer":"FAIRMART"}'),
    ('shipment_packing_pallet', '{"client":"ACME","shipment_no":"SX00000001","pallet_no":"A0000000010","weight":50,"seq_no":1}'),
    ('shipment_packing_carton', '{"client":"ACME","shipment_no":"SX00000001","carton_no":"CT-ACME-1","pallet_no":"A0000000010","weight":5,"num_pack":1,"seq_no":1}'),
    ('shipment_packing_line', '{"line_no":990001,"client":"ACME","shipment_no":"SX00000001","carton_no":"CT-ACME-1","order_no":"SO-5002","order_line":1,"item_no":"CEREAL-500","uom":"EA","grade":"A","lot":"L2601","rec_num":1,"qty":2}'),
    ('shipment_container_pallet', '{"client":"ACME","shipment_no":"SX00000001","order_no":"SO-5002","pallet_no":"A0000000010","customer":"FAIRMART","container":"CONT-ACME-1","seq_no":1}'),
    ('sales_transport_order', '{"client":"ACME","order_no":"SO-5002","transport_order":"TO-ACME-1","status":"WAITING","order_type":"DELIVERY","order_date":"2026-12-10","etd_date":"2026-12-15","dest_name":"Fair Mart","total_amount":10}'),
    ('transport_order_line', '{"client":"ACME","transport_order":"TO-ACME-1","line_no":1,"billing_group":"STANDARD","bill_code":"STORAGE-PLT","qty":1,"unit_price":10,"amount":10}'),
    ('bill_lading', '{"bl_no":"BL-ACME-1","client":"ACME","sales_order":"SO-5002","consignee":"FAIRMART","vessel":"MV Acme","status":"DATA ENTRY","created_by":"ADMIN"}'),
    ('bill_lading_charge', '{"bl_no":"BL-ACME-1","line_no":1,"description":"Ocean freight","revenue_ton":2,"rate":50,"amount":100,"created_by":"ADMIN"}'),
    ('airwaybill_etc_charge', '{"airline":"618","country":"SIN","awb_no":"12345675","line_no":1,"charge_code":"FUEL","amount":25}'),
    ('crm_consumer', '{"cust_no":"FAIRMART","client":"ACME","cust_name":"Fair Mart buyer","city":"Singapore"}'),
    ('crm_warranty', '{"client":"ACME","cust_no":"FAIRMART","warranty_no":"WR-ACME-1","item_no":"CEREAL-500","purchase_date":"2026-03-31","service_expiry":"2027-03-31","serial_no":"SN-ACME-1"}'),
    ('crm_service_job', '{"client":"ACME","job_no":"JB-ACME-1","cust_no":"FAIRMART","warranty_no":"WR-ACME-1","job_type":"OUTDOOR","job_status":"DATA ENTRY","department":"CS","appt_date":"2026-12-16","appt_time_slot":"09:00 - 11:00","symptom":"Seal broken"}'),
    ('crm_service_parts', '{"client":"ACME","job_no":"JB-ACME-1","line_no":1,"item_no":"CEREAL-500","qty":1,"unit_price":5,"line_amount":5,"net_amount":5}'),
    ('crm_product_attribute', '{"client":"ACME","item_no":"CEREAL-500","manufacturer":"Acme Mills","key_warranty":12}'),
    ('pm_project', '{"client":"ACME","project_no":"PJ-ACME-1","project_name":"Fair Mart shelving","customer":"FAIRMART","status":"DATA ENTRY","project_date":"2026-12-15"}'),
    ('pm_project_serial', '{"client":"ACME","project_no":"PJ-ACME-1","item_no":"CEREAL-500","serial_no":"SN-ACME-1","qty":1,"warranty_till":"2027-12-31"}'),
    ('job_cost_detail', '{"client":"ACME","job_type":"OUTBOUND","job_no":"JB-ACME-1","line_no":1,"job_date":"2026-12-15","service_code":"SVC","service_provider":"PRV","uom":"EA","qty":1,"unit_rate":5,"amount":5,"tax_rate":0,"tax":0}'),
    ('acc_billing_reference', '{"client":"ACME","bill_ref":"BR-ACME-1","company":"VANTREL","date_from":"2026-12-01","date_to":"2026-12-31","status":"WAITING"}'),
    ('acc_billable_activity', '{"activity_id":990001,"client":"ACME","bill_ref":"BR-ACME-1","line_no":1,"source":"MANUAL","doc_ref":"RC00000001","trx_date":"2026-12-15","billing_group":"STANDARD","bill_code":"STORAGE-PLT","bill_qty":1,"unit_rate":10,"amount":10}'),
    ('acc_credit_note_line', '{"company":"VANTREL","credit_note":"CN00000001","dn_line_no":1,"bill_code":"STORAGE-PLT","unit_price":6.65,"qty":1,"amount":6.65}'),
    ('invoice_detail', '{"client":"ACME","invoice_no":"IV00000901","line_no":1,"item_no":"CEREAL-500","description":"Cereal 500 g","qty":6,"uom":"EA","unit_price":2.5,"amount":15}'),
    ('exchange_rate', '{"client":"ACME","currency":"USD","local_currency":"SGD","effective_date":"2026-01-01","rate":1.35,"base_unit":1}'),
    ('product_ml_description', '{"client":"ACME","item_no":"CEREAL-500","language":"MS","description":"Bijirin 500 g"}'),
    ('product_dutiable', '{"client":"ACME","item_no":"CEREAL-500","content":1,"percentage":5,"duty_rate":5}'),
    ('product_attribute_udf', '{"client":"ACME","item_no":"CEREAL-500","attr_group":"ITEM_UDF_ATTRIBUTE","attribute_code":"DEPT_CODE","attr_value":"DRY"}'),
    ('item_attribute', '{"client":"ACME","item_no":"CEREAL-500","attribute_kind":"SIZE","attribute_value":"S","seq_no":1}'),
    ('product_attribute_exclusion', '{"client":"ACME","customer":"FAIRMART","item_no":"CEREAL-500","attribute_type":"SIZE","attribute_no":"S"}'),
    ('product_size_color_class', '{"client":"ACME","product_group":"FOOD","sub_category":"","attribute_type":"SIZE","attribute_value":"S"}'),
    ('file_attachment', '{"attachment_id":990001,"doc_type":"SALESORDER","client":"ACME","doc_id":"SO-5002","attachment_filename":"pod.pdf","remark":"Signed","created_by":"ADMIN"}'),
    ('system_post_it', '{"post_it_id":990001,"client":"ACME","doc_type":"SALESORDER","doc_no":"SO-5002","reason_code":"NOTE","remark":"Call first","create_by":"ADMIN"}'),
    ('label_utility', '{"client":"ACME","label_type":"CARTON","template_name":"carton.lbl","last_seq":5,"vendor_no":"V1","vendor_name":"Acme Mills"}'),
    ('report_template', '{"client":"ACME","template_code":"TPL-ACME","customer":"","template_name":"acme_invoice.rpt"}'),
    ('email_address', '{"client":"ACME","customer":"FAIRMART","purpose_code":"DELIVERY_ASN","email":"asn@fairmart.test"}'),
    ('email_address', '{"client":"ACME","customer":"","purpose_code":"UPLOAD_MSG","email":"it@acme.test"}'),
    ('client_parameter', '{"client":"ACME","param_group":"CLIENT_PARAMETER","param_code":"ORDER_EMAIL_ALERT","second_key":"","param_value":"orders@acme.test"}'),
    ('email_schedule', '{"client":"ACME","email_code":"DAILY-STOCK","period_type":"DAY","send_time":"08:00","next_due":"2026-12-16","subject":"Stock"}'),
    ('complaint_code', '{"client":"ACME","code_type":"COMPLAINT","code":"LATE","description":"Late delivery"}'),
    ('complaint_event', '{"reference":"CP-ACME-1","client":"ACME","status":"WAITING","complaint_date":"2026-12-15","complaint_code":"LATE","complaint_detail":"Two hours late"}'),
    ('realtime_order_alert', '{"alert_id":990001,"client":"ACME","sqlmsg":"Order SO-5002 short","sqlmsg2":"SO-5002","created_by":"SUPER1"}'),
    ('interface_file_register', '{"register_id":990001,"client":"ACME","method":"UPLOAD PICKLIST","file_name":"picklist.csv","sha256":"822b33ad87c148a0a20a5ba7cd5ebcaa68d36a18e7aad165554903f52ca82757","outcome":"IMPORTED"}'),
    ('interface_upload_msg', '{"msg_id":990001,"user_id":"SUPER1","client":"ACME","method":"SO","file_name":"orders.csv","sql_status":0,"sqlmsg":"Imported"}'),
    ('shipment_packing_order', '{"client":"ACME","order_no":"DEMO-CHAIN2","shipment_no":"SX00000001","delivery_order_no":"DOCHAIN02","customer":"FAIRMART"}'),
    ('shipment_container_pallet', '{"client":"ACME","shipment_no":"SX00000001","order_no":"DEMO-CHAIN2","pallet_no":"A0000000010","customer":"FAIRMART","container":"CONT-ACME-1","seq_no":2}'),
    ('shipment_container', '{"client":"ACME","direction":"EXPORT","shipment_no":"SX00000001","container_no":"CONT-ACME-1","entry_no":990001,"warehouse":"WH01","status":"WAITING","station":"ST-ACME-1","arrival_date":"2026-12-15T08:00:00"}'),
    ('trip_master', '{"trip_no":"TR-ACME-1","movement_type":"CHARTERED","status":"OPEN","trip_date":"2026-12-16","trip_time":"09:00","origin":"MARINA","destination":"ISLAND","vessel":"VSL02","voyage":2,"client":"ACME","trip_type2":"CHARTERED","created_by":"SUPER1"}'),
    ('trip_line', '{"trip_no":"TR-ACME-1","line_kind":"GOODS","line_no":"1","client":"ACME","item_description":"Cereal pallets","qty":2,"weight":40}'),
    ('station', '{"warehouse":"WH01","station":"ST-ACME-1","shipment_no":"SX00000001","container_no":"CONT-ACME-1","arrival_date":"2026-12-15T08:00:00","client":"ACME","allocated":"Y","station_task":"YARD","station_type":"20FT","status":"AVAILABLE"}');
  -- The alternate codes an upload checks, kept by the screen in a table of its session.
  perform utility_temp_alternate_make();
  insert into temp_alternate (client, item_no, alternate_code, description) values ('ACME', 'CEREAL-500', 'ALT-CEREAL-9', 'Cereal 500 g');
  grant select on temp_alternate to wms_user;
  -- The customisation requests are kept by the support user on the support
  -- database: here SUPER1 on this one.
  update system_config set cfg_value = current_database() where cfg_code = 'SUPPORT DATABASE';
  update system_config set cfg_value = 'SUPER1' where cfg_code = 'SUPPORT USER ID';
  update t_fixture set row = pg_temp.as_of_today(row::text)::jsonb;
  for f in select * from t_fixture order by ord loop
    execute format('insert into %I (%s) overriding system value select %2$s from jsonb_populate_record(null::%1$I, $1)', f.tbl,
                   (select string_agg(quote_ident(k), ', ') from jsonb_object_keys(f.row) k)) using f.row;
  end loop;

  -- Demo rows in the state a procedure reads: a shelf life, a back order, a
  -- serial on a delivered line, a pick date, a task confirmed with damage.
  update product_master set shelf_life = 365 where client = 'ACME' and item_no = 'CEREAL-500';
  update sales_order_line set qty_backorder = 2 where client = 'ACME' and order_no = 'SO-5002' and line_no = 1;
  update delivery_order_line set stock_id = 1 where delivery_order_no = 'DOCHAIN02' and line_no = 1;
  update sales_order_master set pick_date = pg_temp.as_of_today('2026-12-15')::date where client = 'ACME' and order_no = 'SO-5002';
  update works_order_task set qty_damaged = 1 where works_order_no = 'WO-DEMO-PACK1' and task_no = 1;
  -- a pick of ACME's order confirmed one short of its plan
  update works_order_task set qty_expected = 13 where works_order_no = 'WO-DEMO-PACK1' and task_no = 2;
  -- an invoice of the warehouse that picked its order
  update invoice_master set warehouse = 'WH01' where client = 'ACME' and invoice_no = 'IV00000901';

  -- Values of one procedure that differ from the table above.
  create temp table t_arg (proc text, name text, value text, primary key (proc, name));
  -- Air waybills: the country is the port of departure.
  insert into t_arg
  select p.proname, 'p_country', 'SIN' from pg_proc p
   where p.pronamespace = 'calls'::regnamespace and p.proname ~ '^(rpt_)?airwaybill_?'
  on conflict do nothing;
  insert into t_arg values
    ('job_rate_get', 'p_uom', 'HR'),
    ('rpt_so_short_picked', 'p_order_no', 'DEMO-PACK1'),
    -- the account inquiry's lines of ACME's debit note
    ('frmqueryaccount2_detail_get', 'p_option', 'DND'), ('frmqueryaccount2_detail_get', 'p_doc', 'DN00000001'),
    -- a yard station taken by ACME's container
    ('tms_station_master_update', 'p_station', 'ST-ACME-1'), ('tms_station_master_update', 'p_station_type', '20FT'),
    ('tms_station_master_update', 'p_container_no', 'CONT-ACME-1'), ('tms_station_master_delete', 'p_station', 'ST-ACME-1'),
    ('tms_station_master_get2', 'p_mode', 'STATION'), ('tms_station_master_get2', 'p_station', 'ST-ACME-1'),
    ('passenger_master_update', 'p_name', 'Test Passenger'), ('passenger_master_update', 'p_status', 'ACTIVE'),
    ('get_matching_pallet', 'p_pallet', 'A000000001'), ('get_history_pallet', 'p_pallet', 'A000009999'),
    ('pallet_location_get', 'p_pallet', 'A000000001'),
    ('acc_service_quotation_rate_get', 'p_grade', 'NON-BONDED'), ('acc_service_quotation_rate_range_to_get', 'p_grade', 'NON-BONDED'),
    ('get_complaint', 'p_reference', 'CP-ACME-1'), ('rpt_owner_transfer', 'p_order_no', 'OT-ACME-1'),
    ('cycle_count_cancel', 'p_ref', 'CC-ACME-1'), ('cycle_count_detail_get', 'p_ref', 'CC-ACME-1'),
    ('cycle_count_active_get', 'p_count_type', 'ITEM'), ('stock_count_ref_get', 'p_count_type', 'STOCKTAKE'),
    ('stocktake_ref_get', 'p_status', 'WAITING'),
    ('acc_billable_activity_line_get', 'p_activity_id', '990001'),
    ('email_interface_upload_msg_get', 'p_first_msg', '990001'), ('email_interface_upload_msg_get', 'p_last_msg', '990001'),
    ('export_receipt_confirm', 'p_receipt_no', 'RC00001820'),
    ('get_exchange_rate', 'p_currency', 'USD'), ('get_exchange_rate', 'p_local_currency', 'SGD'),
    ('exchange_rate_stored', 'p_from', 'USD'), ('exchange_rate_stored', 'p_to', 'SGD'),
    ('exchange_rate_between', 'p_from', 'USD'), ('exchange_rate_between', 'p_to', 'SGD'),
    ('get_item_stock_status', 'p_customer', 'ACME'),
    ('get_receipt_detail', 'p_pallet', 'A000000901'), ('receipt_scan_get', 'p_pallet', 'A000000001'),
    ('item_so_requirement', 'p_item', 'JUICE-1L'),
    ('user_group_access_limit_lift', 'p_group', 'CLERKS'), ('user_group_access_limit_lift', 'p_access_kind', 'CUSTOMER'),
    ('user_group_access_limit_get', 'p_group', 'CLERKS'), ('user_group_access_limit_get', 'p_access_kind', 'CUSTOMER'),
    ('order_volume_weight_get', 'p_job_type', 'INBOUND'), ('order_volume_weight_get', 'p_job_no', 'RC00000001'),
    ('delivery_sn_asn_export', 'p_order_no', 'DEMO-CHAIN2'), ('email_delivery_asn_get', 'p_document_no', 'DOCHAIN02'),
    ('email_pick_replenish', 'p_order_no', 'DEMO-CHAIN1'),
    ('item_serial_pallet_get', 'p_rec_num', '1'), ('sap_matdoc_relabel_process', 'p_rec_num', '3'),
    ('item_serial_pallet_get', 'p_pallet', 'A000000001'),
    ('pallet_field_get', 'p_column', 'lot_no'),
    ('product_serial_get', 'p_mode', 'S'), ('product_serial_get', 'p_document', 'SO-5002'),
    ('rpt_stock_maintenance', 'p_doc_ref', 'DEMO-MOVE-1801'),
    ('product_size_color_class_get', 'p_product_group', 'FOOD'), ('product_size_color_class_get', 'p_attribute_type', 'SIZE'),
    ('rpt_customer_parts_list', 'p_partner', 'SUNFOODS'),
    ('item_query_order_get', 'p_key', 'QIRCDE2'), ('item_query_order_get', 'p_bucket', 'ASN'),
    ('stock_movement_get', 'p_kind', 'P'), ('stock_movement_get', 'p_open_only', 'N'),
    ('product_attribute_udf_get', 'p_group', 'ITEM_UDF_ATTRIBUTE'),
    ('despatch_so_get', 'p_order_no', 'DEMO-PACK1'), ('rpt_despatch_pack', 'p_order_no', 'DEMO-PACK1'),
    ('product_serial_pallet_carton_get', 'p_pallet', 'A000000001'), ('rpt_shipment_pallet_label', 'p_pallet', 'A000000001'),
    ('shipment_packing_package_get', 'p_type', 'PALLET'), ('shipment_packing_package_get', 'p_package_no', 'A000000001'),
    ('transport_orders_get', 'p_order_no', 'TO-ACME-1'), ('sales_order_picked_pallet_get', 'p_container', 'ALL PALLETS'),
    ('get_complaint_code', 'p_code_type', 'COMPLAINT'), ('product_field_get', 'p_field', 'description'),
    ('product_attribute_active_get', 'p_type', 'SIZE'), ('item_attribute_get', 'p_kind', 'SIZE'),
    ('product_attribute_exclusion_get', 'p_type', 'SIZE'), ('product_attribute_exclusion_delete', 'p_type', 'SIZE'),
    ('product_attribute_exclusion_delete', 'p_attribute', 'S'), ('product_attribute_exclusion_update', 'p_type', 'SIZE'),
    ('product_attribute_exclusion_update', 'p_attribute', 'M'),
    ('get_equivalent_qty', 'p_uom1', 'EA'), ('get_equivalent_qty', 'p_qty1', '2'), ('get_equivalent_qty', 'p_target', 'EA'),
    ('client_pallet_available_get', 'p_pallet', 'A000000001'), ('custom_lot_allocation_report', 'p_product_group', 'FOOD'),
    ('rpt_cycle_count_worksheet', 'p_date', '2026/12/20'), ('get_wo_stock_movements', 'p_operator', 'ADMIN'),
    ('tms_load_unload_point_get', 'p_point_code', 'FAIRMART-DC'),
    ('order_checksum_get', 'p_kind', 'RECEIPT'), ('order_checksum_get', 'p_document_no', 'RC00000001'),
    ('user_group_client_customer_update', 'p_group', 'CLERKS'), ('user_group_client_customer_update', 'p_flag', 'Y'),
    ('client_customer_item_count_get', 'p_customer', ''), ('item_whse_stock_get', 'p_supplier', ''),
    ('frmquery2_orders_get', 'p_key', 'SO1'), ('frmquery2_order_header_get', 'p_key', 'SO1'),
    ('frmquery2_order_detail_get', 'p_key', 'RC1'), ('frmquery2_order_detail_get', 'p_order', 'RC00000001'),
    -- the management console's sales order
    ('frmmanage2_start_job', 'p_mode', 'MNGSO'), ('frmmanage2_start_job', 'p_key', 'SO-5002'),
    ('frmmanage2_close_job', 'p_mode', 'MNGSO'), ('frmmanage2_close_job', 'p_key', 'SO-5002'),
    ('frmmanage2_priority_update', 'p_mode', 'MNGSO'), ('frmmanage2_priority_update', 'p_key', 'SO-5002'),
    -- the reversal utility's moves of a receipt
    ('reverse_trx_get', 'p_kind', 'S'), ('reverse_trx_get', 'p_ref', 'RC00000001'),
    -- a product's QA hold takes a QA reference, no stocktake's
    ('qa_onhold_product_item', 'p_ref', 'QA-ACME-1'), ('qa_release_product_item', 'p_ref', 'QA-ACME-1'),
    ('get_attribute_qty', 'p_country', ''), ('get_attribute_qty', 'p_customer', ''), ('get_attribute_qty', 'p_custom_lot', ''),
    ('realtime_order_query_get', 'p_stage', '5'), ('receipt_asn_carton_item_get', 'p_pallet', 'A000000001'),
    ('work_in_progress_check', 'p_order_no', 'KPI-DEMO'), ('work_in_progress_check', 'p_type', 'T'),
    ('key_refusal_get', 'p_what', 'Receipt'), ('key_refusal_get', 'p_key', 'RC00000001'),
    ('pick_zone_transfer_get', 'p_date', '2026-12-15'), ('rpt_confirm_variance', 'p_works_order_no', 'WO-DEMO-PACK1'),
    ('shipment_packing_salesorder_get', 'p_order_no', 'DEMO-PACK1'),
    ('crm_customer_master_update', 'p_name', 'Fair Mart buyer'),
    ('acc_service_quotation_copy', 'p_src_company', 'VANTREL'), ('acc_service_quotation_copy', 'p_src_quotation_no', 'QT-ACME-02'),
    ('acc_service_quotation_term_copy', 'p_src_company', 'VANTREL'),
    ('acc_service_quotation_term_copy', 'p_src_quotation_no', 'QT-ACME-02'),
    -- the task closes take the receipt date
    ('close_putaway_task', 'p_receipt', '2026-12-15'), ('close_pick_task', 'p_receipt', '2026-12-15'),
    ('close_count_task', 'p_receipt', '2026-12-15'),
    ('interface_upload_imported_get', 'p_sha256', '822b33ad87c148a0a20a5ba7cd5ebcaa68d36a18e7aad165554903f52ca82757'),
    ('get_item_putaway_location', 'p_location', ''), ('get_item_putaway_location_refusal', 'p_location', 'B02-05-2'),
    ('enhance_client_master_update', 'p_reference', ''), ('enhance_client_master_update', 'p_title', 'Dock hours report'),
    -- a customisation request's invoice is the developer's, none of the warehouse's
    ('enhance_client_master_update', 'p_invoice', 'DEV-INV-1'), ('authorise_user_access_entity', 'p_kind', 'CLIENT');

  -- Lookups whose arguments are numbered (p1 ... p15): the one compared with
  -- a client is the client.
  insert into t_arg
  select p.proname, 'p' || n, 'ACME' from pg_proc p, generate_series(1, 3) n
   where p.pronamespace = 'public'::regnamespace and p.proargnames[1] = 'p1'
     and p.prosrc ~* ('\mclient\s*=\s*(upper\(trim\(|clean_key\()?p' || n || '\M')
  on conflict do nothing;
  -- ... the item and the warehouse likewise.
  insert into t_arg
  select p.proname, 'p' || n, v.value from pg_proc p, generate_series(1, 6) n,
         (values ('item_no', 'CEREAL-500'), ('warehouse', 'WH01')) v(col, value)
   where p.pronamespace = 'public'::regnamespace and p.proargnames[1] = 'p1'
     and p.prosrc ~* ('\m' || v.col || '\s*=\s*(rtrim\(|upper\(trim\(|clean_key\()?p' || n || '\M')
  on conflict do nothing;
  insert into t_arg values
    ('warehouse_custom_lot_get', 'p_product_group', 'FOOD'), ('tms_station_history_get', 'p_status', 'ALL'),
    ('acc_billable_activity_row_delete', 'p_activity_id', '990001'), ('warehouse_sales_order_get', 'p_delivery_date', '2026-12-18'),
    ('crm_appt_slot_get', 'p_department', 'CS'), ('crm_appt_slot_get', 'p_date', '2026-12-16'),
    ('crm_job_slot_get', 'p_department', 'CS'), ('crm_job_slot_get', 'p_date', '2026-12-16'),
    ('client_parameter_tbl_delete', 'p_owner', 'ACME'), ('client_parameter_tbl_delete', 'p_group', 'CLIENT_PARAMETER'),
    ('client_parameter_tbl_delete', 'p_code', 'ORDER_EMAIL_ALERT'), ('client_parameter_tbl_delete', 'p_second_key', ''),
    ('client_parameter_tbl_update', 'p_owner', 'ACME'), ('client_parameter_tbl_update', 'p_group', 'CLIENT_PARAMETER'),
    ('client_parameter_tbl_update', 'p_code', 'ORDER_EMAIL_ALERT'), ('client_parameter_tbl_update', 'p_second_key', ''),
    ('client_parameter_tbl_update', 'p_value', 'orders@acme.test'),
    ('level_location_status_get', 'p_level', '1'), ('location_usage_level_get', 'p_level', '1'),
    ('location_usage_aisle_get', 'p_aisle', 'A01'), ('location_usage_get', 'p_part', 'AISLE'), ('location_usage_get', 'p_value', 'A01')
  on conflict do nothing;

  -- Orders with a delivery order.
  insert into t_arg
  select unnest(array['delivery_asn_get', 'delivery_order_number_get', 'delivery_pallet_get', 'get_do2',
                      'product_serial_sales_order_get', 'delivery_packing_get', 'rpt_courier_waybill', 'waybill_fc_interface']), 'p_order_no', 'DEMO-CHAIN2';

  update t_value set value = pg_temp.as_of_today(value) where value ~ '2026[-/]12[-/]';
  update t_arg set value = pg_temp.as_of_today(value) where value ~ '2026[-/]12[-/]';
end $make$;

-- The functions below read those tables, which exist only once made.
set check_function_bodies = off;

-- The value of an argument: the procedure's own, else by name, else for a
-- date range its widest.
create function pg_temp.value_of(p_proc text, p_arg text, p_type oid)
returns text language sql stable as $$
  select coalesce((select o.value from t_arg o where o.proc = p_proc and o.name = lower(p_arg)),
                  (select t.value from t_value t where t.name = lower(p_arg)),
                  case when p_type = 'date'::regtype and p_arg ~* '(from|start)' then '2000-01-01'
                       when p_type = 'date'::regtype and p_arg ~* '(to|end|till)$' then '2099-12-31' end)
$$;

-- The call of a procedure with those values (p_arg: with p_value instead),
-- by name; an argument with a default and no value is left out.
create function pg_temp.call_of(p_oid oid, p_arg text default null, p_value text default null)
returns text language sql stable as $$
  select format('select jsonb_agg(to_jsonb(r)) from calls.%I(%s) r', p.proname,
                coalesce(string_agg(case when coalesce(p.proargnames[a.ord], '') = '' then ''
                                         else format('%I => ', p.proargnames[a.ord]) end
                                    || format('%L::%s', v.value, case when a.type = 'anyelement'::regtype then 'text'
                                                                        else format_type(a.type, null) end),
                                    ', ' order by a.ord)
                             filter (where v.value is not null or a.ord <= p.pronargs - p.pronargdefaults), ''))
    from pg_proc p
    left join lateral unnest(p.proargtypes::oid[]) with ordinality a(type, ord) on true
    left join lateral (select case when p.proargnames[a.ord] = p_arg then p_value
                                   else pg_temp.value_of(p.proname, p.proargnames[a.ord], a.type) end as value) v on true
   where p.oid = p_oid
   group by p.proname
$$;

-- A call (call_of) with the warehouses it names given as p_whse ('WH02', the
-- one granted; null: none named) in place of the demo's WH01: the arguments
-- named after a warehouse, and of a lookup's numbered arguments (p1 ...)
-- those its wrapper checks as a warehouse (call_warehouse_args: the one its
-- body compares a warehouse column with).
create function pg_temp.call_in(p_call text, p_oid oid, p_whse text)
returns text language sql stable as $$
  select regexp_replace(p_call,
           '\m(p_\w*(?:whse|warehouse)\w*'
           || coalesce((select '|' || string_agg(q.proargnames[w.ord], '|')
                          from pg_proc c
                          join pg_proc q on q.pronamespace = 'public'::regnamespace and q.proname = c.proname
                          cross join lateral unnest(call_warehouse_args(q.oid)) w(ord)
                         where c.oid = p_oid and q.proargnames[w.ord] ~ '^p[0-9]+$'), '')
           || ') => ''WH01''', '\1 => ' || coalesce(quote_literal(p_whse), 'NULL'), 'gi')
$$;

-- Keys the argument tables leave empty, found from the procedures' bodies:
-- a text argument (or a variable set from it) that a body compares with
-- the key column of a document of one warehouse (an order, receipt,
-- delivery order, pallet, works order or truck load number, or a warehouse,
-- as p_<column> names it) gets that argument's demo value, so a key under a
-- name of its own (a shipment plan, a target order, a destination pallet, a
-- load's warehouse and number) reaches ACME's row as the others do; one
-- compared with a zone gets a zone WH01 alone keeps.
-- Added to t_arg by the files that call it.
create function pg_temp.key_args_make()
returns void language sql as $$
  with a as (
    select p.proname::text as proc, lower(a.n) as arg, lower(q.prosrc) as src
      from pg_proc p
     cross join lateral unnest(p.proargnames[1:p.pronargs], p.proargtypes::oid[]) a(n, type)
      join pg_proc q on q.pronamespace = 'public'::regnamespace and q.proname = p.proname
     where p.pronamespace = 'calls'::regnamespace and a.type = 'text'::regtype
       and pg_temp.value_of(p.proname, a.n, a.type) is null),
  names as (
    select proc, arg, src, arg as name from a
    union
    select proc, arg, src, v[1] from a
     cross join lateral regexp_matches(src, '(\w+)\s+(?:text\s*)?:=\s*[^;]*?\m' || arg || '\M', 'g') v),
  cols as (
    select distinct n.proc, n.arg, c[1] as col from names n
     cross join lateral regexp_matches(n.src, '\m\w+\.(\w+)\s*=\s*(?:\w+\()*' || n.name || '\M', 'g') c)
  insert into t_arg
  select distinct on (c.proc, c.arg) c.proc, c.arg, t.value
    from cols c
    join (select t.name, t.value from t_value t
          union all
          select 'p_zone', min(z.zone) from zone z
           where z.warehouse = 'WH01' and not exists (select 1 from zone o where o.zone = z.zone and o.warehouse <> 'WH01')) t
      on t.name = 'p_' || c.col
   where c.col in ('order_no', 'receipt_no', 'delivery_order_no', 'pallet_no', 'works_order_no', 'load_ref', 'warehouse',
                   'zone')
   order by c.proc, c.arg, c.col
  on conflict do nothing
$$;

-- Other values worth a try for an argument the tables leave empty: the
-- literals the procedure compares it with (modes, kinds, grid keys).
create function pg_temp.literals(p_proc text, p_arg text)
returns setof text language sql stable as $$
  select l[1] from pg_proc p,
         regexp_matches(p.prosrc, '\m' || p_arg || '\M[^;]{0,40}?(?:=|\min\M\s*\()\s*''([^'']{1,30})''', 'gi') l
   where p.pronamespace = 'public'::regnamespace and p.proname = p_proc
  union
  select l[1] from pg_proc p,
         regexp_matches(p.prosrc, 'when\s+''([^'']{1,30})''', 'gi') l
   where p.pronamespace = 'public'::regnamespace and p.proname = p_proc
     and p.prosrc ~* ('case\s+[a-z_(]*\(?\s*' || p_arg || '\M')
$$;

-- The literals a procedure compares an argument with (pg_temp.literals), or
-- a variable set from it (a status cleaned first: "v_status not in (...)").
create function pg_temp.arg_literals(p_proc text, p_arg text)
returns setof text language sql stable as $$
  select pg_temp.literals(p_proc, p_arg)
  union
  select pg_temp.literals(p_proc, v[1]) from pg_proc p,
         regexp_matches(p.prosrc, '(\w+)\s+(?:text\s*)?:=\s*[^;]*?\m' || p_arg || '\M', 'gi') v
   where p.pronamespace = 'public'::regnamespace and p.proname = p_proc and lower(v[1]) <> lower(p_arg)
$$;

-- An answer row's values (a scalar answer is one value).
create function pg_temp.values_of(p_row jsonb)
returns setof jsonb language sql immutable as $$
  select e.value from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row
                                      else jsonb_build_object('value', p_row) end) e
$$;

-- A refusal row: a negative "SQLstatus", or an Error! or not-authorised message.
create function pg_temp.refusal(p_row jsonb)
returns boolean language sql immutable as $$
  select exists (select 1 from jsonb_each(case when jsonb_typeof(p_row) = 'object' then p_row else '{}' end) e
                  where lower(e.key) = 'sqlstatus' and jsonb_typeof(e.value) = 'number' and e.value::text::numeric < 0)
      or exists (select 1 from pg_temp.values_of(p_row) v
                  where jsonb_typeof(v) = 'string' and v #>> '{}' ~* '(^|\W)error!|not authori[sz]ed')
$$;

-- Rows written in this transaction so far (its subtransactions' too, undone
-- or not), in the tables of schema public (t_table, made by call_values_make).
create function pg_temp.writes() returns bigint language sql as $$
  select coalesce(sum(pg_stat_get_xact_tuples_inserted(relid) + pg_stat_get_xact_tuples_updated(relid)
                      + pg_stat_get_xact_tuples_deleted(relid)), 0)::bigint from t_table
$$;

-- Runs p_before (a statement of the owner's, such as a group's limits; null:
-- none), then the call as the working login bound as this backend is, and
-- undoes both; answers the error, the answer rows and the count of rows
-- written, and what the owner's query p_after answers after the call (as
-- "after"; what a trigger noted).
create function pg_temp.worker_answer(p_call text, p_before text default null, p_after text default null)
returns jsonb language plpgsql as $$
declare
  v_rows jsonb; v_err text; v_before bigint; v_result jsonb; v_after text;
  v_owner text := session_user; v_path text := current_setting('search_path');
begin
  begin
    if p_before is not null then
      execute p_before;
    end if;
    v_before := pg_temp.writes();
    perform set_config('session_authorization', 'wms_user', true);
    perform set_config('search_path', 'calls, public', true);
    begin
      execute p_call into v_rows;
    exception when others then
      v_err := sqlerrm;
    end;
    perform set_config('session_authorization', v_owner, true);
    perform set_config('search_path', v_path, true);
    v_result := jsonb_build_object('err', v_err, 'rows', coalesce(v_rows, '[]'),
                                   'writes', case when v_err is null then pg_temp.writes() - v_before else 0 end);
    if p_after is not null then
      execute p_after into v_after;
      v_result := v_result || jsonb_build_object('after', v_after);
    end if;
    raise exception 'undo the call';
  exception when others then
    if sqlerrm <> 'undo the call' then
      v_result := jsonb_build_object('err', 'test: ' || sqlerrm, 'rows', '[]', 'writes', 0);
    end if;
  end;
  return v_result;
end $$;

reset check_function_bodies;

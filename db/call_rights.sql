-- Who may send each changing procedure: one row per menu option (a right)
-- whose screens send it, and the least level. Reapplied on every load, just
-- before grants.sql (db/load). call_refusal() reads it in the wrapper that
-- grants.sql makes in schema calls for every changing procedure; a procedure
-- without a row is refused, so a new changing procedure adds its rows here:
-- the options of the screens whose call texts send it (a dialog opened from
-- several screens: all of them). scripts/call-rights-sources lists, for
-- procedure names, the files, screens and options that send them.
-- option_name null: any signed-on user at min_level. Conventions:
-- docs/database.md.
truncate call_right;

-- The screens that keep each document type of the attachments and post-it
-- notes (purpose NOTE; the party is the kind of code sent with the document)
-- and each series of numbers that screens draw before they store the
-- document (purpose NUMBER): document_refusal() reads them in
-- file_attachment_update, file_attachment_delete, system_post_it_update and
-- get_next_seq, whose rows below come from here. A new document type or
-- series adds its rows.
truncate document_right;
insert into document_right (purpose, doc_type, option_name, party)
select 'NOTE', t, o, p from (values
  ('PRODUCT', '{mnuItem,mnuVMIproduct}', 'CLIENT'),
  ('SALES ORDER', '{mnuEditSO}', 'CLIENT'),
  ('SALESORDER', '{mnuEditSO,mnuOutgoing,mnuDlvyConfirmation,mnuTransportConfirm,mnuUtilityMiscell}', 'CLIENT'),
  ('SALESORDER-POD', '{mnuDlvyConfirmation,mnuTransportConfirm}', 'CLIENT'),
  ('GOODS RECEIPT', '{mnuIncoming,mnuASN,mnuReceiptCosting}', 'CLIENT'),
  ('RECEIPT', '{mnuIncoming,mnuASN,mnuReceiptCosting,mnuUtilityMiscell}', 'CLIENT'),
  ('PURCHASE_ORDER', '{mnuEditPO}', 'CLIENT'),
  ('SHIPMENT EXPORT', '{mnuShipment}', 'CLIENT'),
  ('SHIPMENT IMPORT', '{mnuShipment}', 'CLIENT'),
  ('DELIVERY ORDER', '{mnuUtilityMiscell}', 'CLIENT'),
  ('INVOICE', '{mnuUtilityMiscell}', 'CLIENT'),
  ('STOCK ADJUSTMENT', '{mnuUtilityMiscell}', 'CLIENT'),
  ('QUOTATION', '{mnuBilling}', 'COMPANY')) d(t, os, p), unnest(d.os::text[]) o
union all
select 'NUMBER', t, o, 'NONE' from (values
  ('PRICE_REF', '{mnuProductPrice}'),
  ('TRIP REFERENCE', '{mnuTruckLoading}'),
  ('PALLET RELOCATION', '{mnuTransfer,mnuLoc2Loc}'),
  ('ITEM TRANSFER', '{mnuItemXfr}'),
  ('STOCK ADJUSTMENT', '{mnuAdjustments}'),
  ('ITEM RELABEL', '{mnuReLabel}'),
  ('BATCH_PICK', '{mnuManageSO}'),
  -- "SHIPMENT " and a shipment type (code list "SHIP TYPE")
  ('SHIPMENT EXPORT', '{mnuShipment}'),
  ('SHIPMENT IMPORT', '{mnuShipment}'),
  ('SHIPMENT AIR', '{mnuShipment}'),
  ('SHIPMENT SEA', '{mnuShipment}'),
  ('SHIPMENT ROAD', '{mnuShipment}'),
  ('BILLING REF', '{mnuBillableService}'),
  ('CARTON NO', '{mnuCartonItemPack,mnuIncoming,mnuASN,mnuReceiptCosting}'),
  ('SHIPMENT_NO', '{mnuCartonItemPack}'),
  ('QA_ONHOLD', '{mnuQaOnhold}'),
  ('QA_RELEASE', '{mnuQaRelease}'),
  -- a courier's parcel IDs, drawn from its number range (range_document_id_get)
  ('PARCEL_ID_GLS', '{mnuWaybill}'),
  -- the file names of the exports that confirming screens and the interface screens write
  ('EXPORT_INTERFACE', '{mnuASN,mnuAdjustments,mnuBatchBillCompute,mnuBillableService,mnuCartonItemPack,'
                       'mnuCompanyClient,mnuEditSO,mnuExport,mnuImport,mnuIncoming,mnuInterfaceIn,mnuInterfaceManual,'
                       'mnuInterfaceOut,mnuItemXfr,mnuJobs,mnuKittingOrder,mnuLoc2Loc,mnuManageDOInvoicing,'
                       'mnuManageInvoice,mnuManagePO,mnuManageReceipt,mnuManageReplenish,mnuManageSO,mnuManageWO,'
                       'mnuMsgCenter,mnuOutgoing,mnuPacking,mnuReceiptCosting,mnuShipment,mnuShipmentLoad,'
                       'mnuStockStatusExport,mnuStockTakeInit,mnuTransfer,mnuTruckLoading,mnuVMIpick,mnuVMIreceipt,'
                       'mnuWaybill,mnuUtilityMiscell}')) d(t, os), unnest(d.os::text[]) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select distinct p, d.option_name, 0, false
  from unnest(array['file_attachment_update', 'file_attachment_delete', 'system_post_it_update']) p, document_right d
 where d.purpose = 'NOTE'
union
select distinct p, d.option_name, 0, false
  from unnest(array['get_next_seq', 'range_document_id_get']) p, document_right d
 where d.purpose = 'NUMBER';

-- A carrier's waybill numbers: the waybill screen draws them (the courier
-- waybill procedures draw theirs inside, under their own rows).
insert into call_right (proc_name, option_name, min_level, before_binding)
select 'waybil_id_next', o, 0, false from unnest(array['mnuWaybill']) o;

-- The report history: the screens that run reports (ReportClass), each run
-- the acting user's own row.
insert into call_right (proc_name, option_name, min_level, before_binding)
select 'report_history_insert', o, 0, false from unnest(array[
  'mnuASN', 'mnuAccountCodeSetup', 'mnuAdjustments', 'mnuAdminConfig', 'mnuAirWaybill', 'mnuBOMmaterial',
  'mnuBankUpdatePayment', 'mnuBankUpdateReceipt', 'mnuBatchBillCompute', 'mnuBillOfLading', 'mnuBillableService',
  'mnuBilling', 'mnuCartonItemPack', 'mnuCompanyClient', 'mnuCreditNote', 'mnuCustomerItem', 'mnuCustomers',
  'mnuDebitNote', 'mnuDefineRpt', 'mnuEditPO', 'mnuEditSO', 'mnuEnhancement', 'mnuExport', 'mnuFleetJobManage',
  'mnuFleetJobQuery', 'mnuImport', 'mnuIncoming', 'mnuInterWhseTransfer', 'mnuInterfaceIn', 'mnuInterfaceManual',
  'mnuInterfaceOut', 'mnuItemXfr', 'mnuJobCost', 'mnuJobRate', 'mnuJobs', 'mnuKPIOperator', 'mnuKPIWhseUsage',
  'mnuKittingOrder', 'mnuLoc2Loc', 'mnuMRA', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO',
  'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSAPMD', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter',
  'mnuOutgoing', 'mnuOwnerItemTrf', 'mnuPacking', 'mnuPallet_Label', 'mnuProductPrice', 'mnuProductSerial',
  'mnuPsgrData', 'mnuQryItems', 'mnuQryLocation', 'mnuQryPallet', 'mnuReLabel', 'mnuRealTimeAlert',
  'mnuReceiptCosting', 'mnuRpt', 'mnuSOMerge', 'mnuShipmentLoad', 'mnuStockStatusExport', 'mnuStockTakeInit',
  'mnuSupplierItem', 'mnuTransfer', 'mnuTransportOrder', 'mnuTruckLoading', 'mnuVMIpick', 'mnuVMIreceipt',
  'mnuWIImport', 'mnuWaybill', 'mnuWhseCosts']) o;

-- The working login before its binding exists: each checks its own one-time key.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 0, true from unnest(array[
  'user_session_open',
  'user_session_rebind']) p;

-- Pallet numbers and custom lots: drawn (and so used up) only by the screens
-- that store them, each for a client the acting user may work on (the
-- procedures check the client). Procedures that store a pallet or a lot draw
-- theirs inside, under their own rows.
insert into call_right (proc_name, option_name, min_level, before_binding)
select 'get_next_pallet_no', o, 0, false from unnest(array[
  'mnuASN', 'mnuIncoming', 'mnuReceiptCosting', 'mnuAdjustments', 'mnuItemXfr', 'mnuLoc2Loc', 'mnuReLabel',
  'mnuTransfer', 'mnuCartonItemPack', 'mnuPacking', 'mnuEditSO', 'mnuOutgoing', 'mnuJobs', 'mnuKittingOrder']) o
union all
select 'next_custom_lot', o, 0, false from unnest(array['mnuASN', 'mnuIncoming', 'mnuReceiptCosting']) o;

-- Any signed-on user: the own password, sign-off, the application log, the
-- labels missing from a known language (every screen shows labels), the own
-- screen use, grid layouts and last choices (each the acting user's own rows).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 0, false from unnest(array[
  'authorisation_checks',
  'change_password',
  'ins_application_log',
  'last_entity_accessed_update',
  'system_gridtitle_resize',
  'system_gridtitle_resquence',
  'system_logout',
  'update_missing_label',
  'user_login_history_update']) p;

-- The print queue: the screens that print documents through it (not the
-- inquiries: a query-only user queues no prints).
insert into call_right (proc_name, option_name, min_level, before_binding)
select 'print_queue_update', o, 0, false from unnest(array[
  'mnuASN', 'mnuAdjustments', 'mnuAirWaybill', 'mnuBankUpdatePayment', 'mnuBankUpdateReceipt', 'mnuBatchBillCompute',
  'mnuBillOfLading', 'mnuBillableService', 'mnuBilling', 'mnuCartonItemPack', 'mnuCompanyClient', 'mnuCreditNote',
  'mnuDebitNote', 'mnuEditPO', 'mnuEditSO', 'mnuExport', 'mnuFleetJobManage', 'mnuImport',
  'mnuIncoming', 'mnuInterWhseTransfer', 'mnuInterfaceIn', 'mnuInterfaceManual', 'mnuInterfaceOut', 'mnuItemXfr',
  'mnuJobCost', 'mnuJobRate', 'mnuJobs', 'mnuKittingOrder', 'mnuLoc2Loc', 'mnuMRA', 'mnuManageDOInvoicing',
  'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSAPMD', 'mnuManageSO',
  'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuOwnerItemTrf', 'mnuPacking', 'mnuProductPrice', 'mnuPsgrData',
  'mnuReLabel', 'mnuReceiptCosting', 'mnuSOMerge', 'mnuShipmentLoad', 'mnuStockStatusExport',
  'mnuStockTakeInit', 'mnuTransfer', 'mnuTransportOrder', 'mnuTruckLoading', 'mnuVMIpick', 'mnuVMIreceipt',
  'mnuWIImport', 'mnuWaybill']) o;

-- No screen sends these: the administrators only (the check login's own
-- reset_station_login does not pass here).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 50, false from unnest(array[
  'despatch_unpick',
  'reset_station_login',
  'user_employee_contact_update',
  'user_employee_job_update',
  'user_employee_update']) p;

-- Sent by the screens of mnuASN, mnuCompanyClient, mnuEditSO, mnuIncoming, mnuJobs, mnuManageDOInvoicing, mnuManageInvoice, mnuManagePO, mnuManageReceipt, mnuManageReplenish, mnuManageSO, mnuManageWO, mnuMsgCenter, mnuOutgoing, mnuPacking, mnuReceiptCosting, mnuShipmentLoad, mnuStockStatusExport, mnuStockTakeInit, mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'interface_queue_insert']) p,
  unnest(array['mnuASN', 'mnuCompanyClient', 'mnuEditSO', 'mnuIncoming', 'mnuJobs', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuPacking', 'mnuReceiptCosting', 'mnuShipmentLoad', 'mnuStockStatusExport', 'mnuStockTakeInit', 'mnuTruckLoading']) o;

-- Sent by the screens of mnuASN, mnuCompanyClient, mnuEditSO, mnuIncoming, mnuManageDOInvoicing, mnuManageInvoice, mnuManagePO, mnuManageReceipt, mnuManageReplenish, mnuManageSO, mnuManageWO, mnuMsgCenter, mnuOutgoing, mnuPacking, mnuReceiptCosting, mnuShipmentLoad, mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'email_queue_ins']) p,
  unnest(array['mnuASN', 'mnuCompanyClient', 'mnuEditSO', 'mnuIncoming', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuPacking', 'mnuReceiptCosting', 'mnuShipmentLoad', 'mnuTruckLoading']) o;

-- Sent by the screens of mnuASN, mnuDlvyConfirmation, mnuIncoming, mnuReceiptCosting, mnuTransportConfirm.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'pallet_stock_movements_update']) p,
  unnest(array['mnuASN', 'mnuDlvyConfirmation', 'mnuIncoming', 'mnuReceiptCosting', 'mnuTransportConfirm']) o;

-- Sent by the screens of mnuASN, mnuEditSO, mnuIncoming, mnuReceiptCosting.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'attribute_series_generate']) p,
  unnest(array['mnuASN', 'mnuEditSO', 'mnuIncoming', 'mnuReceiptCosting']) o;

-- Sent by the screens of mnuASN, mnuIncoming, mnuReceiptCosting.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'billable_activity_receipt_compute',
  'convert_po2receipt',
  'delete_receipt',
  'delete_receipt_line',
  'generate_receipt_carton_label',
  'pallet_location_change_update',
  'receipt_asn_carton_item_get',
  'receipt_asn_line_delete',
  'receipt_asn_release',
  'receipt_asn_update',
  'receipt_checkin',
  'receipt_checkin_batch_5',
  'receipt_costing_delete',
  'receipt_costing_detail_create',
  'receipt_costing_post',
  'receipt_costing_update',
  'receipt_item_udf',
  'receipt_manual_putaway',
  'receipt_scan_abort',
  'receipt_scan_insert',
  'receipt_scan_post',
  'receipt_udf_update',
  'receipt_xdock_processing',
  'sql_nullify_receipt',
  'temp_label_update',
  'update_receipt_detail_udf',
  'update_receipt_label_selection',
  'update_receipt_master']) p,
  unnest(array['mnuASN', 'mnuIncoming', 'mnuReceiptCosting']) o;

-- Sent by the screens of mnuAdjustments, mnuItemXfr, mnuLoc2Loc, mnuReLabel, mnuTransfer.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'item_relabel_update',
  'item_relocation_update',
  'item_serial_pallet_update',
  'item_serial_stk_adj_update',
  'pallet_relocation',
  'stock_adjustment_update',
  'stock_relocation_update']) p,
  unnest(array['mnuAdjustments', 'mnuItemXfr', 'mnuLoc2Loc', 'mnuReLabel', 'mnuTransfer']) o;

-- The serial number entry dialog, opened by the receipt screens (mnuASN,
-- mnuIncoming, mnuReceiptCosting) and the task screen (mnuJobs); a serial
-- is also deleted by the serial number maintenance screen (mnuProductSerial).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_serial_no',
  'update_receipt_serial',
  'update_salesorder_serial']) p,
  unnest(array['mnuASN', 'mnuIncoming', 'mnuJobs', 'mnuReceiptCosting']) o;
insert into call_right (proc_name, option_name, min_level, before_binding) values
  ('delete_serial_no', 'mnuProductSerial', 0, false),
  ('update_serial_no', 'mnuProductSerial', 0, false);

-- Sent by the screens of mnuAdminConfig.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'upd_config']) p,
  unnest(array['mnuAdminConfig']) o;

-- Sent by the screens of mnuAdminGroup.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_access_group',
  'form_control_register',
  'ins_user_group',
  'update_group_access',
  'user_group_access_control_copy',
  'user_group_access_control_update',
  'user_group_access_limit_lift',
  'user_group_access_update',
  'user_group_client_customer_update',
  'user_group_field_access_control_update',
  'user_group_members_update',
  'user_group_tasks_priority_clear',
  'user_group_tasks_priority_update',
  'user_group_zone_access_clear']) p,
  unnest(array['mnuAdminGroup']) o;

-- Sent by the screens of mnuAdminUsers.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_user',
  'reset_lockout',
  'reset_user',
  'update_user',
  'user_access_fr_group_update']) p,
  unnest(array['mnuAdminUsers']) o;

-- Sent by the screens of mnuAdminUsers, mnuStaff.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'employee_master_job_update',
  'employee_master_update']) p,
  unnest(array['mnuAdminUsers', 'mnuStaff']) o;

-- Sent by the screens of mnuCartonItemPack.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'shipment_packing_data_update',
  'shipment_packing_detail_carton_update',
  'shipment_packing_reopen']) p,
  unnest(array['mnuCartonItemPack']) o;

-- Sent by the screens of mnuCartonItemPack, mnuOutgoing, mnuPacking, mnuShipmentLoad, mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'shipment_packing_close']) p,
  unnest(array['mnuCartonItemPack', 'mnuOutgoing', 'mnuPacking', 'mnuShipmentLoad', 'mnuTruckLoading']) o;

-- Sent by the screens of mnuCartonItemPack, mnuShipmentLoad.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'shipment_packing_master_update',
  'so_picked_shipment_no_update']) p,
  unnest(array['mnuCartonItemPack', 'mnuShipmentLoad']) o;

-- Sent by the screens of mnuClients.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_company_client_relation_update',
  'client_master_logo_update',
  'client_master_update',
  'client_stockowner_delete',
  'client_stockowner_update',
  'client_warehouse_update',
  'customer_stock_owner_update',
  'delete_client']) p,
  unnest(array['mnuClients']) o;

-- Sent by the screens of mnuClients, mnuCustomers.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'client_parameter_tbl_delete',
  'client_parameter_tbl_update']) p,
  unnest(array['mnuClients', 'mnuCustomers']) o;

-- Sent by the screens of mnuCompanyClient, mnuEditSO, mnuManageDOInvoicing, mnuManageInvoice, mnuManagePO, mnuManageReceipt, mnuManageReplenish, mnuManageSO, mnuManageWO, mnuMsgCenter.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'pick_order_line_selected']) p,
  unnest(array['mnuCompanyClient', 'mnuEditSO', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter']) o;

-- Sent by the screens of mnuCompanyClient, mnuEditSO, mnuManageDOInvoicing, mnuManageInvoice, mnuManagePO, mnuManageReceipt, mnuManageReplenish, mnuManageSO, mnuManageWO, mnuMsgCenter, mnuOutgoing, mnuPacking, mnuShipmentLoad, mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'generate_do',
  'sales_order_customs_update',
  'sales_order_despatch_data_update',
  'sales_order_transport_order_generate',
  'update_load_summary']) p,
  unnest(array['mnuCompanyClient', 'mnuEditSO', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuPacking', 'mnuShipmentLoad', 'mnuTruckLoading']) o;

-- Sent by the screens of mnuCompanyClient, mnuManageDOInvoicing, mnuManageInvoice, mnuManagePO, mnuManageReceipt, mnuManageReplenish, mnuManageSO, mnuManageWO, mnuMsgCenter.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_bank_master_update',
  'create_replenishment',
  'frmmanage2_close_job',
  'frmmanage2_priority_update',
  'frmmanage2_start_job',
  'interface_import_resubmit',
  'invoice_paid_update',
  'msg_center_delete',
  'release_consol_pick',
  'update_selected_so',
  'whse_task_location_change']) p,
  unnest(array['mnuCompanyClient', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter']) o;

-- Sent by the screens of mnuCustomerItem, mnuItem, mnuSupplierItem, mnuVMIproduct.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_customer_product',
  'supplier_item_xref_delete',
  'supplier_item_xref_update',
  'upd_customer_product']) p,
  unnest(array['mnuCustomerItem', 'mnuItem', 'mnuSupplierItem', 'mnuVMIproduct']) o;

-- Sent by the screens of mnuCustomers.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'customer_master_update',
  'delete_customer',
  'delete_customer_delivery',
  'delivery_instruction_delete',
  'delivery_instruction_update',
  'update_customer_delivery']) p,
  unnest(array['mnuCustomers']) o;

-- Sent by the screens of mnuDefineRpt.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_report_access',
  'report_access_update',
  'system_report_detail_delete',
  'system_report_detail_update',
  'system_report_master_delete',
  'system_report_master_update']) p,
  unnest(array['mnuDefineRpt']) o;

-- Sent by the screens of mnuDlvyConfirmation, mnuEditSO, mnuTransportConfirm.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'billable_activity_sales_order_compute']) p,
  unnest(array['mnuDlvyConfirmation', 'mnuEditSO', 'mnuTransportConfirm']) o;

-- Sent by the screens of mnuDlvyConfirmation, mnuTransportConfirm.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'tms_transport_delivery_confirm',
  'update_delivery_confirmation']) p,
  unnest(array['mnuDlvyConfirmation', 'mnuTransportConfirm']) o;

-- Sent by the screens of mnuEditPO.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'del_purchase_order',
  'delete_po_detail',
  'po_approval_check',
  'po_release_update',
  'po_ship_info_update',
  'upd_order_line',
  'upd_purchase_order']) p,
  unnest(array['mnuEditPO']) o;

-- Sent by the screens of mnuEditSO (the order tools included: duplication,
-- line copy, set codes, cartons).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'copy_so_detail',
  'copy_so_detail2',
  'del_sales_order',
  'delete_so_line',
  'duplicate_sales_order',
  'sales_carton_detail_create',
  'sales_carton_update',
  'sales_details_field_update',
  'sales_details_line_update',
  'sales_details_udf_update',
  'sales_order_ext_update',
  'setcode_requirement_process',
  'upd_sales_order',
  'upd_so_line']) p,
  unnest(array['mnuEditSO']) o;

-- Sent by the screens of mnuEditSO, mnuSOMerge (a merged order is released
-- and picked as any sales order).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'manual_pick_sales_order',
  'release_sales_order']) p,
  unnest(array['mnuEditSO', 'mnuSOMerge']) o;

-- Sent by the screens of mnuSOMerge.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'merge_order_process',
  'merge_order_reverse',
  'merge_order_select_update']) p,
  unnest(array['mnuSOMerge']) o;

-- Sent by the screens of mnuEditSO, mnuJobs.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'assign_whse_task_manual',
  'assign_wo_manual',
  'assign_works_order',
  'close_count_task',
  'close_pick_task',
  'close_picks_alternate',
  'close_putaway_task',
  'close_replenish_task',
  'close_transfer_task',
  'close_transit_task',
  'confirm_works_order',
  'movements_pick_alternate_update',
  'outstanding_tasks_get',
  'value_add_activity_delete',
  'value_add_activity_update']) p,
  unnest(array['mnuEditSO', 'mnuJobs']) o;

-- Sent by the screens of mnuEditSO, mnuJobs, mnuOutgoing, mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delivery_pallet_update']) p,
  unnest(array['mnuEditSO', 'mnuJobs', 'mnuOutgoing', 'mnuTruckLoading']) o;

-- Sent by the screens of mnuEmailReportSchedule.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'email_queue_delete',
  'email_schedule_delete',
  'email_schedule_update']) p,
  unnest(array['mnuEmailReportSchedule']) o;

-- Sent by the screens of mnuEntity.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'entity_contact_update',
  'entity_master_delete',
  'entity_master_update',
  'waybill_parameter_update']) p,
  unnest(array['mnuEntity']) o;

-- Sent by the screens of mnuEquipment.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_equipment',
  'update_equipment']) p,
  unnest(array['mnuEquipment']) o;

-- Sent by the screens of mnuItem, mnuVMIproduct.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'crm_product_attribute_update',
  'delete_product',
  'delete_product_barcode',
  'ins_product_zoning',
  'insert_product_uom2',
  'product_attribute_udf_delete',
  'product_attribute_udf_update',
  'product_data_update',
  'product_dutiable_update',
  'product_master_update',
  'product_master_update2',
  'product_pickface_delete',
  'product_pickface_update2',
  'product_size_color_class_delete',
  'product_size_color_class_update',
  'product_uom_transactions_correction',
  'product_zoning_delete',
  'update_ml_description',
  'update_product_barcode',
  'update_product_uom_lowest_uom']) p,
  unnest(array['mnuItem', 'mnuVMIproduct']) o;

-- Sent by the screens of mnuLocation, mnuLocationsLite, mnuWhseSetup.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'del_zone_details',
  'delete_aisle_definition',
  'delete_location',
  'generate_locations',
  'location_setup_row_id_update',
  'location_status_update',
  'location_zone_update',
  'redefine_locations',
  'redefine_locations_set',
  'tms_station_master_create',
  'tms_station_master_delete',
  'tms_station_master_update',
  'update_location_setup2',
  'warehouses_delete',
  'warehouses_update',
  'zone_checkin_despatch_update',
  'zone_station_delete',
  'zone_station_update',
  'zones_update']) p,
  unnest(array['mnuLocation', 'mnuLocationsLite', 'mnuWhseSetup']) o;

-- Sent by the screens of mnuMRA.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'mra_authorise',
  'mra_detail_delete',
  'mra_detail_update',
  'mra_force_close',
  'mra_master_delete',
  'mra_master_update']) p,
  unnest(array['mnuMRA']) o;

-- Sent by the screens of mnuNBPutaway.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'receipt_pallet_location_update']) p,
  unnest(array['mnuNBPutaway']) o;

-- Sent by the screens of mnuOutgoing.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'cancel_despatch_picked_line',
  'cancel_despatch_so',
  'cancel_despatch_soline',
  'clear_incompleted_despatch',
  'despatch_carton_pallet_update',
  'upd_despatch_delivery',
  'update_delivery_info',
  'update_despatch_repack']) p,
  unnest(array['mnuOutgoing']) o;

-- Sent by the screens of mnuPacking.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'shipment_packing_detail_delete',
  'shipment_packing_update']) p,
  unnest(array['mnuPacking']) o;

-- Sent by the screens of mnuPallet_Label.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_label_utility',
  'generate_label_user',
  'update_label_utility']) p,
  unnest(array['mnuPallet_Label']) o;

-- Sent by the screens of mnuProductPrice.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'product_price_delete',
  'product_price_update']) p,
  unnest(array['mnuProductPrice']) o;

-- Sent by the screens of mnuQaOnhold, mnuQaRelease.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'qa_onhold_pallet_item2',
  'qa_onhold_product_item',
  'qa_release_pallet_item2',
  'qa_release_product_item']) p,
  unnest(array['mnuQaOnhold', 'mnuQaRelease']) o;

-- Sent by the screens of mnuRoutes.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'crm_street_name_delete',
  'crm_street_name_update',
  'customer_delivery_route_update',
  'delivery_routes_master_delete',
  'delivery_routes_master_update',
  'interface_manual_workspace_delete',
  'interface_manual_workspace_update',
  'msg_center_update',
  'post_code_delivery_zone_delete',
  'post_code_delivery_zone_update',
  'postal_import',
  'singpost_building_import',
  'singpost_postcode_import',
  'singpost_street_import']) p,
  unnest(array['mnuRoutes']) o;

-- Sent by the screens of mnuShipmentLoad.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'sales_order_picked_pallet_container_update']) p,
  unnest(array['mnuShipmentLoad']) o;

-- Sent by the screens of mnuStockCountEntry.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'update_stock_count']) p,
  unnest(array['mnuStockCountEntry']) o;

-- Sent by the screens of mnuStockStatusExport, mnuStockTakeInit.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'cancel_stocktake',
  'create_stocktake2',
  'create_stocktake_random',
  'cycle_count_cancel',
  'cycle_count_item_initiate',
  'cycle_count_item_select',
  'cycle_count_location_initiate',
  'get_stocktake_count',
  'stock_count_close_no_post',
  'stocktake_blind_count_update',
  'stocktake_posting_reverse',
  'update_stock_variance']) p,
  unnest(array['mnuStockStatusExport', 'mnuStockTakeInit']) o;

-- Sent by the screens of mnuSupplier.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_supplier',
  'upd_supplier']) p,
  unnest(array['mnuSupplier']) o;

-- Sent by the screens of mnuTruckLoading.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'generate_invoice',
  'truck_load_update',
  'truckload_do_select',
  'truckload_do_unselect']) p,
  unnest(array['mnuTruckLoading']) o;

-- Sent by the screens of mnuAutoUpload: the pick-list upload (its file
-- loader, message rows, message-centre notes and the queued upload mail).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'bi_upload_option',
  'email_queue_ins',
  'interface_manual_workspace_delete',
  'interface_manual_workspace_msg_delete',
  'interface_manual_workspace_update',
  'interface_upload_run_lock',
  'msg_center_update']) p,
  unnest(array['mnuAutoUpload']) o;

-- Sent by the screens of mnuBOMmaterial: the bill of materials.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_bom_detail',
  'delete_bom_master',
  'update_bom_cost',
  'update_bom_detail',
  'update_bom_master']) p,
  unnest(array['mnuBOMmaterial']) o;

-- Sent by the screens of mnuKittingOrder: kit orders, their components,
-- transfer requirement and completed kits.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delete_kit_detail',
  'generate_kit_detail',
  'initialse_kitting_module',
  'kit_order_delete',
  'kit_order_process',
  'kit_order_process_undo',
  'kit_order_set_delete',
  'kit_order_set_process',
  'kit_order_set_update',
  'update_kit_detail',
  'update_kit_order']) p,
  unnest(array['mnuKittingOrder']) o;

-- Sent by the screens of mnuDeKit: dekitting.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'dekit_insitu_process']) p,
  unnest(array['mnuDeKit']) o;

-- Sent by the screens of mnuRealTimeAlert: the real-time order monitor's
-- gathering of picked orders, its incoming-order alerts and their queued mail.
-- The monitor is an inquiry, so a clerk's level is needed to change anything.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 30, false from unnest(array[
  'email_queue_ins',
  'realtime_order_emailalert',
  'realtime_picked_so_select']) p,
  unnest(array['mnuRealTimeAlert']) o;

-- Sent by the stock transfer screens: the inter-warehouse transfer order
-- (which releases and picks the order as a sales order of the client), the
-- stock ownership transfer and the pick zone replenishment.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'iwt_order_update',
  'iwt_detail_update',
  'iwt_detail_delete',
  'release_sales_order',
  'manual_pick_sales_order']) p,
  unnest(array['mnuInterWhseTransfer']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'update_owner_trf_master',
  'update_owner_trf_detail',
  'delete_owner_trf',
  'process_transfer_order']) p,
  unnest(array['mnuOwnerItemTrf']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'pick_zone_transfer_process']) p,
  unnest(array['mnuPickZoneTransfer']) o;

-- Sent by the screens of services billing: the billable activity screen
-- (mnuBillableService: computations, manual lines, deletions, the debit note,
-- closing and the authorised reopening of a billing reference), batch billing
-- (mnuBatchBillCompute: the service computations and the single-document
-- computations of receipts and sales orders), job costing (mnuJobCost, also
-- opened from the receipt and truck loading screens) and job rates
-- (mnuJobRate), and warehouse costs (mnuWhseCosts).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_billable_service_calculate',
  'acc_service_adhoc_update',
  'acc_service_flat_charge_update']) p,
  unnest(array['mnuBillableService', 'mnuBatchBillCompute']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_billable_transport_calculate',
  'util_movements_history_closing_qty_update',
  'acc_billable_activity_update',
  'acc_billable_activity_delete',
  'acc_billable_activity_row_delete',
  'acc_dn_service_create',
  'acc_billable_activity_bill_ref_close',
  'acc_billable_activity_bill_ref_reopen']) p,
  unnest(array['mnuBillableService']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'billable_activity_receipt_compute',
  'billable_activity_sales_order_compute']) p,
  unnest(array['mnuBatchBillCompute']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'job_cost_detail_update',
  'job_cost_detail_delete']) p,
  unnest(array['mnuJobCost']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'job_rate_detail_update',
  'job_rate_detail_delete']) p,
  unnest(array['mnuJobRate']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'warehouse_costs_update',
  'warehouse_costs_delete',
  'warehouse_costs_simulation_clear',
  'warehouse_costs_copy']) p,
  unnest(array['mnuWhseCosts']) o;

-- Sent by the quotation screen of mnuBilling: quotation headers, lines, rate
-- tiers and terms, closing, activation, copies and "Delete Details". The
-- procedures also hold the amendment rule (level 50 for a quotation in force).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_service_quotation_master_update',
  'acc_service_quotation_delete2',
  'acc_service_quotation_activate',
  'acc_service_quotation_copy',
  'acc_service_quotation_term_copy',
  'acc_service_quotation_details_delete',
  'acc_service_quotation_terms_update',
  'acc_service_quotation_terms_delete',
  'acc_service_quotation_detail_update2',
  'acc_service_quotation_rate_update']) p,
  unnest(array['mnuBilling']) o;

-- Sent by the manual interface screen: an import (mnuImport) loads the file's
-- lines into the workspace, has the method process them and leaves the
-- message-centre note of a file that cannot be read; a user-defined export,
-- in any of its modes, stores the values of its selection slots.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'bi_upload_option',
  'interface_manual_workspace_delete',
  'interface_manual_workspace_update',
  'msg_center_update']) p,
  unnest(array['mnuImport']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'udf_export_select_value_update']) p,
  unnest(array['mnuImport', 'mnuExport', 'mnuInterfaceManual']) o;

-- The warehouse move tool's workbook rows: no screen sends it yet, so the
-- administrators only.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 50, false from unnest(array[
  'whse_move_import']) p;

-- Sent by the complaints screen (complaints and their event and resolution
-- codes) and by the enhancement history screen (enhancements, notes per
-- database object, system updates and the support user's customisation
-- requests, which check the support user and database themselves).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'update_complaint',
  'update_complaint_code',
  'delete_complaint_code']) p,
  unnest(array['mnuComplaint']) o;

insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'enhancement_history_update',
  'procedure_detail_update',
  'system_update_history_update',
  'enhance_client_master_update',
  'enhance_client_master_delete']) p,
  unnest(array['mnuEnhancement']) o;
-- Sent by the name-driven import (mnuWIImport): the standard uploads, one
-- call per data row of a file. Further import procedures registered for a
-- prefix get their rows here as well. The client and stock uploads also check
-- the rights of the screens that make clients (mnuClients) and stock
-- (mnuAdjustments) inside.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'wi_upload_client',
  'wi_upload_customer',
  'wi_upload_product',
  'wi_upload_stock']) p,
  unnest(array['mnuWIImport']) o;

-- Sent by the ERP relabelling dialog, opened from the order query's
-- material-document mode under the relabelling right.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'sap_matdoc_relabel_process']) p,
  unnest(array['mnuManageSAPMD']) o;

-- Sent by the system configuration screen (mnuAdminConfig): parameter codes and
-- country states, calendar workdays and the report procedure map.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'upd_parameters',
  'del_parameters',
  'country_state_update',
  'country_state_delete',
  'calendar_workday_year_create',
  'calendar_workday_update',
  'update_report_procedure']) p,
  unnest(array['mnuAdminConfig']) o;

-- Sent by the configuration screen (mnuAdminConfig): document serials, order
-- types, captions and language fonts, task priorities, units of measure and
-- the device registry.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'del_order_type',
  'del_uom',
  'device_registry_delete',
  'device_registry_update',
  'last_number_counter_delete',
  'last_number_counter_update',
  'upd_order_type',
  'upd_priority',
  'upd_uom',
  'update_field_label',
  'update_language',
  'update_new_language']) p,
  unnest(array['mnuAdminConfig']) o;

-- Sent by the VMI transaction screen in receipt mode (mnuVMIreceipt): the
-- open VMI receipt, its lines and its check-in.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'get_new_open_receipt',
  'vmi_transaction_update',
  'delete_receipt_line',
  'receipt_checkin_batch_5']) p,
  unnest(array['mnuVMIreceipt']) o;

-- Sent by the VMI transaction screen in pick mode (mnuVMIpick): the open VMI
-- order, its lines, its pick by hand and its delivery order.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'get_new_open_so',
  'vmi_transaction_update',
  'delete_so_line',
  'manual_pick_sales_order',
  'generate_do',
  'vmi_last_replenish_update']) p,
  unnest(array['mnuVMIpick']) o;

-- Steps of the VMI procedures that no screen sends on its own.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 50, false from unnest(array[
  'vmi_order_create',
  'vmi_receipt_create',
  'vmi_pick_order']) p;

-- Sent by the export definition editor (mnuUdfInterfaceSetup): export
-- definitions, and on its Import page the fixed-position layouts, which the
-- procedure itself keeps to the support user.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'udf_export_master_update',
  'udf_export_select_update',
  'udf_export_detail_update',
  'udf_export_delete',
  'itf_fix_pos_detail_update']) p,
  unnest(array['mnuUdfInterfaceSetup']) o;

-- Sent by the company profile screen (mnuCompanyProfile): profiles,
-- contacts, tax rates and trade partners.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_company_profile_update',
  'acc_company_delete',
  'company_master_logo_update',
  'acc_company_contact_update',
  'acc_company_contact_delete',
  'acc_tax_rate_detail_update',
  'acc_tax_rate_detail_delete',
  'trade_partners_update',
  'trade_partners_delete']) p,
  unnest(array['mnuCompanyProfile']) o;

-- Sent by the accounts set-up screen (mnuAccountCodeSetup): codes, bank
-- accounts, exchange rates, financial years and opening balances; the year's
-- processing and closing from level 50.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_trx_code_update',
  'acc_trx_code_delete',
  'acc_gl_code_update',
  'acc_gl_code_delete',
  'acc_exchange_gl_update',
  'acc_bank_account_update',
  'acc_bank_account_delete',
  'update_exchage_rate',
  'delete_exchange_rate',
  'acc_financial_year_update',
  'acc_financial_year_delete',
  'acc_gl_opening_update']) p,
  unnest(array['mnuAccountCodeSetup']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, 'mnuAccountCodeSetup', 50, false from unnest(array[
  'acc_gl_batch_update',
  'acc_financial_year_close']) p;

-- Sent by the fixed asset register (mnuFixedAsset); the delete is its plain
-- DELETE statement.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_fixed_asset_update',
  'acc_fixed_asset_delete']) p,
  unnest(array['mnuFixedAsset']) o;
-- Sent by the debit note screen (mnuDebitNote): the header, the lines, the
-- delete, the posting and its reversal (the level of a posted note's change
-- and the second user's authorisation are checked by the procedures).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_debit_note_master_update',
  'acc_debit_note_detail_update',
  'acc_debit_note_delete',
  'acc_debit_note_close',
  'reverse_debit_note_posting']) p,
  unnest(array['mnuDebitNote']) o;

-- Sent by the credit note screen (mnuCreditNote): the header, the lines, the
-- posting and its reversal.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_credit_note_update',
  'acc_credit_note_detail_update',
  'acc_credit_note_detail_delete',
  'acc_credit_note_close',
  'reverse_credit_note_posting']) p,
  unnest(array['mnuCreditNote']) o;

-- Steps of the debit and credit note procedures that no screen sends on its own.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 50, false from unnest(array[
  'acc_debit_note_lock',
  'acc_debit_note_totals',
  'acc_credit_note_lock',
  'acc_credit_note_totals',
  'acc_note_take_reversal_authorisation']) p;

-- Payables, bank vouchers and the cheque reconciliation: the payable screen
-- (mnuAccountPayable; the reversal of a release from level 40), the bank
-- receipt and payment screens (mnuBankUpdateReceipt, mnuBankUpdatePayment)
-- and the bank payment dialog of the debit note and payable screens
-- (mnuDebitNote, mnuAccountPayable). The voucher procedures also check that
-- the right matches the voucher's type (receipts or payments).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_ap_master_update',
  'acc_ap_master_delete',
  'acc_ap_detail_update',
  'acc_ap_detail_delete',
  'acc_account_payable_release']) p,
  unnest(array['mnuAccountPayable']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
values ('acc_account_payable_release_reverse', 'mnuAccountPayable', 40, false);
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'acc_bank_master_update',
  'acc_payment_receipt_post']) p,
  unnest(array['mnuBankUpdateReceipt', 'mnuBankUpdatePayment', 'mnuDebitNote', 'mnuAccountPayable']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
select 'acc_bank_master_delete', o, 0, false from unnest(array['mnuBankUpdateReceipt', 'mnuBankUpdatePayment']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
values ('acc_bank_check_reconcile', 'mnuBankReconcile', 0, false);

-- Sent by the utility tool box (mnuUtilityMiscell): its corrections of
-- pallets, locations, booked stock, opening balances, despatch loads,
-- consignment numbers, stock ownership and item units. Each also checks the
-- group's grant of its tool (utility_tool_refusal).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'location_pallet_merge',
  'synchronise_pallet_location',
  'synchronise_pallet_location_booked_qty',
  'open_balance_check',
  'force_clear_despatch',
  'sales_order_consignment_no_update',
  'delete_stock_ownership',
  'update_item_uom_dimension',
  'item_base_uom_change']) p,
  unnest(array['mnuUtilityMiscell']) o;

-- A step of the despatch procedures that no screen sends on its own.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, null, 50, false from unnest(array['despatch_load_release']) p;

-- Sent by the tool box (mnuUtilityMiscell): product import, alternate code
-- check, item code swap, product status, works order reassignment, ABC classes,
-- cycle counts, prices, walk sequence, reversals and undo of documents. Each
-- procedure also refuses a user whose group lacks the tool's entry.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'upload_update_product',
  'temp_alternate_clear',
  'upload_temp_alternate',
  'swap_item_code',
  'product_master_status_update',
  'reassign_wo',
  'release_wo_operator',
  'update_abc_class',
  'update_abc_value',
  'cycle_count_setup',
  'update_product_price',
  'walkorder_resequence',
  'reverse_trx_receipt',
  'reverse_trx_adjustment',
  'undo_receipt_checkin',
  'reopen_receipt',
  'sales_order_close_no_pick_reactivate',
  'undo_sales_order_pick_release',
  'delivery_date_change',
  'date_change_receipt',
  'delivery_date_change_salesorder']) p,
  unnest(array['mnuUtilityMiscell']) o;

-- Sent by the tool box (mnuUtilityMiscell): the client purges, database
-- initiation, log clearing and the free query's log, the
-- warehouse transfer and move, the customs lot tools and the attribute
-- exclusions. Each also checks that the user's group holds its tool.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'zero_balance_client_stock',
  'client_new_start',
  'client_data_redundant_delete',
  'db_initiate',
  'clear_log_manual',
  'sql_query_run_log',
  'pallet_relocation_by_client',
  'whse_location_matrix_duplicate',
  'whse_move_update',
  'receipt_lot_batch_update',
  'receipt_temp_grade_debond',
  'warehouse_custom_lot_reasign',
  'custom_lot_allocation_report',
  'product_attribute_exclusion_update',
  'product_attribute_exclusion_delete',
  'whse_move_import']) p,
  unnest(array['mnuUtilityMiscell']) o;

-- Sent by the transport order screen (mnuTransportOrder): the header and its
-- shipping data, release and print, delete, and the requirement lines; and by
-- the managing fleet job screen (mnuFleetJobManage): the assignment of a
-- truck, driver and window. The fleet job inquiry changes nothing.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'tms_transport_order_update2',
  'tms_transport_order_instruction_update',
  'tms_transport_order_status_update',
  'tms_transport_order_delete',
  'tms_transport_detail_update']) p,
  unnest(array['mnuTransportOrder']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
values ('transport_order_assign', 'mnuFleetJobManage', 0, false);

-- Sent by the shipment advice screen (mnuShipment): the advice's save,
-- delete and close, and its containers' save and removal.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'tms_shipment_master_update',
  'tms_shipment_master_delete',
  'tms_shipment_master_close',
  'tms_station_history_update',
  'tms_station_history_delete']) p,
  unnest(array['mnuShipment']) o;

-- Sent by the container yard's gate (mnuYardGate): arrivals, departures and
-- the entries' yard data.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'tms_container_status_update']) p,
  unnest(array['mnuYardGate']) o;

-- Sent by delivery planning (mnuDeliveryManage): an order's delivery date.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'delivery_date_change_salesorder']) p,
  unnest(array['mnuDeliveryManage']) o;

-- Sent by the despatch data dialog's Print (opened from the screens of these
-- options): the PDF copies of the order's documents as its attachments, and
-- the mark of a delivery advice mailed.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'sales_orders_ext_doc_attach_update',
  'delivery_order_advice_mark']) p,
  unnest(array['mnuCompanyClient', 'mnuEditSO', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuPacking', 'mnuShipmentLoad', 'mnuTruckLoading']) o;

-- Sent by the tool box's transaction reversal (mnuUtilityMiscell): the
-- reversals of sales orders and delivery orders and the invoice nullify.
-- Each also checks that the user's group holds the tool.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'reverse_trx_salesorder',
  'reverse_trx_do',
  'invoice_nullify']) p,
  unnest(array['mnuUtilityMiscell']) o;

-- Sent by the despatch data dialog's Print (opened from the screens of these
-- options): the order's truck load recorded as its load manifest and load
-- summary print.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'truck_load_update']) p,
  unnest(array['mnuCompanyClient', 'mnuEditSO', 'mnuManageDOInvoicing', 'mnuManageInvoice', 'mnuManagePO', 'mnuManageReceipt', 'mnuManageReplenish', 'mnuManageSO', 'mnuManageWO', 'mnuMsgCenter', 'mnuOutgoing', 'mnuPacking', 'mnuShipmentLoad']) o;

-- Customer service, the consumer side: the consumer profile screen
-- (mnuCRMwarranty) keeps consumers, their demography and warranties; the
-- project warranty screen (mnuCRMProjectWarranty) keeps projects and the
-- serial numbers installed under them.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'crm_customer_master_update',
  'crm_customer_master_delete',
  'crm_customer_demography_update',
  'crm_warranty_update',
  'crm_warranty_extension_update',
  'crm_warranty_delete']) p,
  unnest(array['mnuCRMwarranty']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'pm_project_master_update',
  'pm_project_delete',
  'pm_project_serial_update',
  'pm_project_serial_delete']) p,
  unnest(array['mnuCRMProjectWarranty']) o;

-- Sent by the service request screen (mnuCRMServiceRequest) and the service
-- action update screen (mnuCRMServiceAction): the job save, "Close Job" and
-- the parts lines of a job.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'crm_service_history_update',
  'crm_service_job_close',
  'crm_service_parts_update']) p,
  unnest(array['mnuCRMServiceRequest', 'mnuCRMServiceAction']) o;

-- Sent by the CRM specific parameters screen (mnuCRMspecificParameter): the
-- appointment slots offered per department and date, and the department's
-- appointment times.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'crm_appt_slot_update',
  'crm_appt_time_update',
  'crm_appt_time_delete']) p,
  unnest(array['mnuCRMspecificParameter']) o;

-- Sent by the air waybill screen (mnuAirWaybill): the header, its delete and
-- close, the rating lines, the charges and the other charges.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'airwaybill_master_update',
  'airwaybill_master_delete',
  'airwaybill_close',
  'airwaybill_detail_update',
  'airwaybill_detail_delete',
  'airwaybill_charge_update',
  'airwaybill_etc_charge_update',
  'airwaybill_etc_charge_delete']) p,
  unnest(array['mnuAirWaybill']) o;

-- Sent by the consignment note dialog, opened only from truck loading
-- (mnuTruckLoading).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'connote_detail_update']) p,
  unnest(array['mnuTruckLoading']) o;

-- Sent by the trip screens: the passenger movement screen of each menu entry
-- (embarkation, disembarkation), charter entry and vessel loading. Each
-- procedure also checks the right of the screen that keeps the trip's
-- movement type.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'trip_master_update']) p,
  unnest(array['mnuPsgrEmbark', 'mnuPsgrDisembark', 'mnuPsgrCharter', 'mnuNBDespatch']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'trip_status_update']) p,
  unnest(array['mnuPsgrEmbark', 'mnuPsgrDisembark', 'mnuPsgrCharter']) o;
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'trip_detail_update']) p,
  unnest(array['mnuPsgrEmbark', 'mnuPsgrDisembark']) o;

-- Sent by the passenger registry (mnuPsgrData) and its address dialog: a
-- passenger's record, its delete and its address.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'passenger_master_update',
  'passenger_master_delete',
  'address_master_update']) p,
  unnest(array['mnuPsgrData']) o;

-- Sent by the visitor registry (mnuVisitorRegistry): a visit.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'visitor_registry_update']) p,
  unnest(array['mnuVisitorRegistry']) o;

-- Sent by the bill of lading screen (mnuBillOfLading): the header, its
-- package and charge lines, close and unclose (which checks level 40 itself).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'bill_lading_master_update',
  'bill_lading_master_delete',
  'bill_lading_master_close',
  'bill_lading_master_unclose',
  'bill_lading_detail_update',
  'bill_lading_detail_delete',
  'bill_lading_charge_update',
  'bill_lading_charge_delete']) p,
  unnest(array['mnuBillOfLading']) o;

-- Sent by the courier waybill screen (mnuWaybill): the packages of a
-- delivery order with their waybill IDs.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'waybill_update',
  'delivery_packing_delete',
  'courier_interface_mark']) p,
  unnest(array['mnuWaybill']) o;

-- Sent by the charter screen (mnuPsgrCharter): a charter's cancellation under
-- a second user's authorisation, and its passenger and goods lines.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'trip_master_cancel',
  'trip_detail_charter_update',
  'trip_detail_delete']) p,
  unnest(array['mnuPsgrCharter']) o;

-- Sent by vessel loading (mnuNBDespatch): pallet scans on a scheduled trip
-- and its processing.
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'trip_detail_scheduled_update',
  'trip_scheduled_process']) p,
  unnest(array['mnuNBDespatch']) o;

-- Customer service, the technician side: service staff and service codes on
-- the CRM specific parameters screen (mnuCRMspecificParameter).
insert into call_right (proc_name, option_name, min_level, before_binding)
select p, o, 0, false from unnest(array[
  'hrm_personnel_profile_update',
  'crm_service_code_update']) p,
  unnest(array['mnuCRMspecificParameter']) o;

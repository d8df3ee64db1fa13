-- Session seed: what a new database needs to let the first administrator in.
-- The administrators' group and the ADMIN user without a password
-- (scripts/first-admin gives it one), the menu with every option, the check
-- login's procedures, and the configuration keys of sign-on and the
-- configuration screen.

insert into check_login_procedure (proc_name) values
  ('valid_user'), ('reset_station_login'), ('server_time_get')
on conflict do nothing;

insert into system_config (cfg_code, cfg_value, description) values
  ('LOGIN_ATTEMPTS', '3', 'Failed sign-ons before a user ID is locked out (0: never)'),
  ('SUPPORT USER ID', 'HOBKERZ4', 'User ID of the vendor''s support user (signs on like any user)'),
  ('DATABASE SIZE LIMIT MB', '0', 'Database size in MB at which administrators are warned (0: no limit)'),
  ('USER DELETE', 'N', 'Deleting a user needs authorisation (Y/N)'),
  ('USER ENABLE', 'N', 'Enabling or disabling a user needs authorisation (Y/N)'),
  ('LOCKSET RESET', 'N', 'Resetting a lock-out needs authorisation (Y/N)'),
  ('PASSWORD RESET', 'N', 'Resetting a password needs authorisation (Y/N)'),
  ('DADARIPATH', '', 'DADARIPATH'),
  ('ADDRESS', '', ''),
  ('ZIP CODE', '', ''),
  ('GST NUMBER', '', 'GST Registration Number'),
  ('SUPPORT_CONTACT', '', 'Support Contact'),
  ('SUPPORT_NUMBER', '', 'Support Number'),
  ('SUPPORT_EMAIL', '', 'Support Email'),
  ('SYSTEM CONFIGURED', 'N', 'The first administrator has completed the system configuration (Y/N)')
on conflict (cfg_code) do nothing;

-- The database version the program compares with its own at sign-on.
insert into system_config (cfg_code, cfg_value, description) values
  ('CURRENT_WMS_VERSION', '1.0.0', 'Version of the database')
on conflict (cfg_code) do update set cfg_value = excluded.cfg_value;

-- Page groups and value types of the keys the configuration screen edits.
update system_config c set cfg_group = coalesce(c.cfg_group, k.grp), value_type = k.typ
  from (values
    ('LOGIN_ATTEMPTS', 'SECURITY', 'NUMERIC'), ('MINUTE INACTIVE', 'SECURITY', 'NUMERIC'),
    ('SUPPORT USER ID', 'SECURITY', 'TEXT'), ('PRIVILEGED GROUP', 'SECURITY', 'TEXT'),
    ('AUTHORISATION', 'SECURITY', 'NUMERIC'), ('USER DELETE', 'SECURITY', 'BOOLEAN'),
    ('USER ENABLE', 'SECURITY', 'BOOLEAN'), ('LOCKSET RESET', 'SECURITY', 'BOOLEAN'),
    ('PASSWORD RESET', 'SECURITY', 'BOOLEAN'),
    ('SQL_QUERYTIMEOUT', 'SYSTEM', 'NUMERIC'), ('TIME_DIFF', 'SYSTEM', 'NUMERIC'),
    ('KEY FIELD', 'SYSTEM', 'NUMERIC'), ('DATABASE SIZE LIMIT MB', 'SYSTEM', 'NUMERIC'),
    ('TEXT2SPEECH', 'SYSTEM', 'BOOLEAN'), ('CURRENT_WMS_VERSION', 'SYSTEM', 'TEXT'),
    ('SYSTEM CONFIGURED', 'SYSTEM', 'BOOLEAN'),
    ('DATAPATH', 'FOLDERS', 'TEXT'), ('IMAGEPATH', 'FOLDERS', 'TEXT'), ('HELPPATH', 'FOLDERS', 'TEXT'),
    ('REPORTPATH', 'FOLDERS', 'TEXT'), ('DADARIPATH', 'FOLDERS', 'TEXT'),
    ('COMPANY', 'COMPANY', 'TEXT'), ('ADDRESS', 'COMPANY', 'TEXT'), ('ZIP CODE', 'COMPANY', 'TEXT'),
    ('GST NUMBER', 'COMPANY', 'TEXT'), ('GST PERCENT', 'COMPANY', 'NUMERIC'),
    ('SUPPORT_CONTACT', 'COMPANY', 'TEXT'), ('SUPPORT_NUMBER', 'COMPANY', 'TEXT'),
    ('SUPPORT_EMAIL', 'COMPANY', 'TEXT'),
    ('EMAIL_METHOD', 'EMAIL', 'TEXT'), ('EMAIL_SMTP_SERVER', 'EMAIL', 'TEXT')
  ) as k(code, grp, typ)
 where c.cfg_code = k.code;

insert into config_page (page_code, page_title, seq) values
  ('CONFIGURATION', 'System Configuration', 10),
  ('COMPANY', 'Company and Site Information', 20),
  ('LANGUAGE', 'Field Captions and Languages', 30),
  ('DOCREF', 'Document Reference Serials', 40),
  ('ORDERTYPE', 'Order Types', 50),
  ('CALENDAR', 'Calendar Workdays', 60),
  ('REPORTPROC', 'Report Procedures', 70),
  ('TASKPRIORITY', 'Task Priorities', 80),
  ('UOM', 'Units of Measure', 90),
  ('DEVICE', 'Device Registry', 100)
on conflict (page_code) do update set page_title = excluded.page_title, seq = excluded.seq;

-- Every menu and menu option of the product. The system owns these rows.
insert into menu_option (product_code, option_name, description, parent_name, seq, is_menu) values
  ('WMS', 'mnuTopSystem', 'System', null, 10, true),
  ('WMS', 'mnuAdminUsers', 'User Profiles', 'mnuTopSystem', 10, false),
  ('WMS', 'mnuAdminGroup', 'User Groups', 'mnuTopSystem', 20, false),
  ('WMS', 'mnuAdminConfig', 'System Configuration', 'mnuTopSystem', 30, false),
  ('WMS', 'mnuUtilityMiscell', 'System Utilities', 'mnuTopSystem', 40, false),
  ('WMS', 'mnuEnhancement', 'System Enhancement History', 'mnuTopSystem', 50, false),
  ('WMS', 'mnuComplaint', 'Complaints', 'mnuTopSystem', 60, false),
  ('WMS', 'mnuGridTitle', 'Grid Columns', 'mnuTopSystem', 70, false),
  ('WMS', 'mnuDefineRpt', 'Report Catalogue Set-up', 'mnuTopSystem', 80, false),
  ('WMS', 'mnuEmailReportSchedule', 'E-mail Report Schedule', 'mnuTopSystem', 90, false),
  ('WMS', 'mnuTopSetup', 'Warehouse Setup', null, 20, true),
  ('WMS', 'mnuWhseSetup', 'Warehouse Setup', 'mnuTopSetup', 10, false),
  ('WMS', 'mnuLocation', 'Location Maintenance', 'mnuTopSetup', 20, false),
  ('WMS', 'mnuLocationsLite', 'Quick Location Maintenance', 'mnuTopSetup', 30, false),
  ('WMS', 'mnuStaff', 'Employees', 'mnuTopSetup', 40, false),
  ('WMS', 'mnuRoutes', 'Delivery Routes', 'mnuTopSetup', 50, false),
  ('WMS', 'mnuEntity', 'Business Entities', 'mnuTopSetup', 60, false),
  ('WMS', 'mnuEquipment', 'Equipment', 'mnuTopSetup', 70, false),
  ('WMS', 'mnuTopMaster', 'Master Data', null, 30, true),
  ('WMS', 'mnuClients', 'Clients', 'mnuTopMaster', 10, false),
  ('WMS', 'mnuCustomers', 'Customers', 'mnuTopMaster', 20, false),
  ('WMS', 'mnuSupplier', 'Suppliers', 'mnuTopMaster', 30, false),
  ('WMS', 'mnuItem', 'Products', 'mnuTopMaster', 40, false),
  ('WMS', 'mnuCustomerItem', 'Customer Item Codes', 'mnuTopMaster', 50, false),
  ('WMS', 'mnuSupplierItem', 'Supplier Item Codes', 'mnuTopMaster', 60, false),
  ('WMS', 'mnuProductPrice', 'Product Prices', 'mnuTopMaster', 70, false),
  ('WMS', 'mnuVMIproduct', 'VMI Products', 'mnuTopMaster', 80, false),
  ('WMS', 'mnuBOMmaterial', 'Bills of Material', 'mnuTopMaster', 90, false),
  ('WMS', 'mnuTopInbound', 'Inbound', null, 40, true),
  ('WMS', 'mnuEditPO', 'Purchase Orders', 'mnuTopInbound', 10, false),
  ('WMS', 'mnuASN', 'Advance Shipping Notices', 'mnuTopInbound', 20, false),
  ('WMS', 'mnuIncoming', 'Receipts', 'mnuTopInbound', 30, false),
  ('WMS', 'mnuReceiptCosting', 'Receipt Costing', 'mnuTopInbound', 40, false),
  ('WMS', 'mnuMRA', 'Material Returns', 'mnuTopInbound', 50, false),
  ('WMS', 'mnuNBPutaway', 'Putaway by Scanner', 'mnuTopInbound', 60, false),
  ('WMS', 'mnuTopInventory', 'Inventory', null, 50, true),
  ('WMS', 'mnuTransfer', 'Stock Transfer', 'mnuTopInventory', 10, false),
  ('WMS', 'mnuItemXfr', 'Item Transfer', 'mnuTopInventory', 20, false),
  ('WMS', 'mnuAdjustments', 'Stock Adjustments', 'mnuTopInventory', 30, false),
  ('WMS', 'mnuReLabel', 'Relabel Pallets', 'mnuTopInventory', 40, false),
  ('WMS', 'mnuLoc2Loc', 'Location to Location Move', 'mnuTopInventory', 50, false),
  ('WMS', 'mnuQaOnhold', 'QA Hold', 'mnuTopInventory', 60, false),
  ('WMS', 'mnuQaRelease', 'QA Release', 'mnuTopInventory', 70, false),
  ('WMS', 'mnuStockTakeInit', 'Stock Take', 'mnuTopInventory', 80, false),
  ('WMS', 'mnuStockCountEntry', 'Stock Count Entry', 'mnuTopInventory', 90, false),
  ('WMS', 'mnuStockStatusExport', 'Stock Status Export', 'mnuTopInventory', 100, false),
  ('WMS', 'mnuInterWhseTransfer', 'Inter-Warehouse Transfer', 'mnuTopInventory', 110, false),
  ('WMS', 'mnuOwnerItemTrf', 'Owner and Item Transfer', 'mnuTopInventory', 120, false),
  ('WMS', 'mnuPickZoneTransfer', 'Pick Zone Replenishment', 'mnuTopInventory', 130, false),
  ('WMS', 'mnuKittingOrder', 'Kitting Orders', 'mnuTopInventory', 140, false),
  ('WMS', 'mnuDeKit', 'De-Kitting', 'mnuTopInventory', 150, false),
  ('WMS', 'mnuProductSerial', 'Serial Numbers', 'mnuTopInventory', 160, false),
  ('WMS', 'mnuPallet_Label', 'Label Printing', 'mnuTopInventory', 170, false),
  ('WMS', 'mnuTopOutbound', 'Outbound', null, 60, true),
  ('WMS', 'mnuEditSO', 'Sales Orders', 'mnuTopOutbound', 10, false),
  ('WMS', 'mnuSOMerge', 'Sales Order Merge', 'mnuTopOutbound', 20, false),
  ('WMS', 'mnuAutoUpload', 'Auto Upload Picklist', 'mnuTopOutbound', 30, false),
  ('WMS', 'mnuOutgoing', 'Delivery Orders', 'mnuTopOutbound', 40, false),
  ('WMS', 'mnuShipmentLoad', 'Despatch Loads', 'mnuTopOutbound', 50, false),
  ('WMS', 'mnuPacking', 'Packing and Despatch', 'mnuTopOutbound', 60, false),
  ('WMS', 'mnuCartonItemPack', 'Shipment Packing', 'mnuTopOutbound', 70, false),
  ('WMS', 'mnuTruckLoading', 'Truck Loading', 'mnuTopOutbound', 80, false),
  ('WMS', 'mnuDlvyConfirmation', 'Delivery Confirmation', 'mnuTopOutbound', 90, false),
  ('WMS', 'mnuTransportConfirm', 'Transport Confirmation', 'mnuTopOutbound', 100, false),
  ('WMS', 'mnuNBDespatch', 'Vessel Loading', 'mnuTopOutbound', 110, false),
  ('WMS', 'mnuTopOperations', 'Operations', null, 70, true),
  ('WMS', 'mnuJobs', 'Warehouse Tasks', 'mnuTopOperations', 10, false),
  ('WMS', 'mnuManageSO', 'Manage Sales Orders', 'mnuTopOperations', 20, false),
  ('WMS', 'mnuManagePO', 'Manage Purchase Orders', 'mnuTopOperations', 30, false),
  ('WMS', 'mnuManageReceipt', 'Manage Receipts', 'mnuTopOperations', 40, false),
  ('WMS', 'mnuManageReplenish', 'Manage Replenishment', 'mnuTopOperations', 50, false),
  ('WMS', 'mnuManageWO', 'Manage Works Orders', 'mnuTopOperations', 60, false),
  ('WMS', 'mnuManageDOInvoicing', 'Manage DO Invoicing', 'mnuTopOperations', 70, false),
  ('WMS', 'mnuManageInvoice', 'Manage Invoices', 'mnuTopOperations', 80, false),
  ('WMS', 'mnuCompanyClient', 'Company Clients', 'mnuTopOperations', 90, false),
  ('WMS', 'mnuMsgCenter', 'Message Center', 'mnuTopOperations', 100, false),
  ('WMS', 'mnuQueryServiceMsg', 'Service Messages', 'mnuTopOperations', 110, false),
  ('WMS', 'mnuTopInquiry', 'Inquiry', null, 80, true),
  ('WMS', 'mnuQryItems', 'Item Inquiry', 'mnuTopInquiry', 10, false),
  ('WMS', 'mnuQryProduct', 'Product Inquiry', 'mnuTopInquiry', 20, false),
  ('WMS', 'mnuQryLocation', 'Location Inquiry', 'mnuTopInquiry', 30, false),
  ('WMS', 'mnuQryPallet', 'Pallet Inquiry', 'mnuTopInquiry', 40, false),
  ('WMS', 'mnuQueryDO', 'Delivery Order Inquiry', 'mnuTopInquiry', 50, false),
  ('WMS', 'mnuQueryGrade', 'Grade Inquiry', 'mnuTopInquiry', 60, false),
  ('WMS', 'mnuQueryInvoice', 'Invoice Inquiry', 'mnuTopInquiry', 70, false),
  ('WMS', 'mnuQueryKit', 'Kit Order Inquiry', 'mnuTopInquiry', 80, false),
  ('WMS', 'mnuQueryPO', 'Purchase Order Inquiry', 'mnuTopInquiry', 90, false),
  ('WMS', 'mnuQueryPOreceipt', 'PO Receipt Inquiry', 'mnuTopInquiry', 100, false),
  ('WMS', 'mnuQueryRC', 'Receipt Inquiry', 'mnuTopInquiry', 110, false),
  ('WMS', 'mnuQueryShipment', 'Shipment Inquiry', 'mnuTopInquiry', 120, false),
  ('WMS', 'mnuQuerySO', 'Sales Order Inquiry', 'mnuTopInquiry', 130, false),
  ('WMS', 'mnuQueryStkCnt', 'Stock Count Inquiry', 'mnuTopInquiry', 140, false),
  ('WMS', 'mnuQueryWO', 'Works Order Inquiry', 'mnuTopInquiry', 150, false),
  ('WMS', 'mnuKPIOperator', 'Operator KPI', 'mnuTopInquiry', 160, false),
  ('WMS', 'mnuKPIOrder', 'Order KPI', 'mnuTopInquiry', 170, false),
  ('WMS', 'mnuKPIWhseUsage', 'Warehouse Utilisation', 'mnuTopInquiry', 180, false),
  ('WMS', 'mnuKPIWhseActivity', 'Warehouse Activity', 'mnuTopInquiry', 190, false),
  ('WMS', 'mnuRealTimeAlert', 'Real-Time Alerts', 'mnuTopInquiry', 200, false),
  ('WMS', 'mnuTopBilling', 'Billing and Accounts', null, 90, true),
  ('WMS', 'mnuBilling', 'Billing Setup', 'mnuTopBilling', 10, false),
  ('WMS', 'mnuBillableService', 'Billable Services', 'mnuTopBilling', 20, false),
  ('WMS', 'mnuBatchBillCompute', 'Batch Billing', 'mnuTopBilling', 30, false),
  ('WMS', 'mnuWhseCosts', 'Warehouse Costs', 'mnuTopBilling', 40, false),
  ('WMS', 'mnuJobCost', 'Job Costing', 'mnuTopBilling', 50, false),
  ('WMS', 'mnuJobRate', 'Job Rates', 'mnuTopBilling', 60, false),
  ('WMS', 'mnuDebitNote', 'Debit Notes', 'mnuTopBilling', 70, false),
  ('WMS', 'mnuCreditNote', 'Credit Notes', 'mnuTopBilling', 80, false),
  ('WMS', 'mnuAccountPayable', 'Accounts Payable', 'mnuTopBilling', 90, false),
  ('WMS', 'mnuBankUpdateReceipt', 'Bank Receipts', 'mnuTopBilling', 100, false),
  ('WMS', 'mnuBankUpdatePayment', 'Bank Payments', 'mnuTopBilling', 110, false),
  ('WMS', 'mnuQueryDebit', 'Debit Note Inquiry', 'mnuTopBilling', 120, false),
  ('WMS', 'mnuQueryCredit', 'Credit Note Inquiry', 'mnuTopBilling', 130, false),
  ('WMS', 'mnuQueryPayable', 'Payables Inquiry', 'mnuTopBilling', 140, false),
  ('WMS', 'mnuQueryBank', 'Bank Inquiry', 'mnuTopBilling', 150, false),
  ('WMS', 'mnuBankReconcile', 'Bank Reconciliation', 'mnuTopBilling', 160, false),
  ('WMS', 'mnuAccountCodeSetup', 'Account Codes', 'mnuTopBilling', 170, false),
  ('WMS', 'mnuFixedAsset', 'Fixed Assets', 'mnuTopBilling', 180, false),
  ('WMS', 'mnuCompanyProfile', 'Company Profiles', 'mnuTopBilling', 190, false),
  ('WMS', 'mnuTopInterfaces', 'Interfaces', null, 100, true),
  ('WMS', 'mnuInterfaceManual', 'Manual Interface', 'mnuTopInterfaces', 10, false),
  ('WMS', 'mnuImport', 'Import Files', 'mnuTopInterfaces', 20, false),
  ('WMS', 'mnuExport', 'Export Files', 'mnuTopInterfaces', 30, false),
  ('WMS', 'mnuUdfInterfaceSetup', 'User-Defined Exports', 'mnuTopInterfaces', 40, false),
  ('WMS', 'mnuWIImport', 'Name-Driven Import', 'mnuTopInterfaces', 50, false),
  ('WMS', 'mnuInterfaceIn', 'Inbound Interface Queue', 'mnuTopInterfaces', 60, false),
  ('WMS', 'mnuInterfaceOut', 'Outbound Interface Queue', 'mnuTopInterfaces', 70, false),
  ('WMS', 'mnuVMIreceipt', 'VMI Receipts', 'mnuTopInterfaces', 80, false),
  ('WMS', 'mnuVMIpick', 'VMI Picks', 'mnuTopInterfaces', 90, false),
  ('WMS', 'mnuQryInterface', 'Interface Inquiry', 'mnuTopInterfaces', 100, false),
  ('WMS', 'mnuQryIfArchive', 'Interface Archive', 'mnuTopInterfaces', 110, false),
  ('WMS', 'mnuQryIPick', 'Interface Picks', 'mnuTopInterfaces', 120, false),
  ('WMS', 'mnuQryIfManualWksp', 'Manual Interface Workspace', 'mnuTopInterfaces', 130, false),
  ('WMS', 'mnuManageSAPMD', 'ERP Relabelling', 'mnuTopInterfaces', 140, false),
  ('WMS', 'mnuTopTransport', 'Transport', null, 110, true),
  ('WMS', 'mnuTransportOrder', 'Transport Orders', 'mnuTopTransport', 10, false),
  ('WMS', 'mnuFleetJobManage', 'Fleet Jobs', 'mnuTopTransport', 20, false),
  ('WMS', 'mnuFleetJobQuery', 'Fleet Job Inquiry', 'mnuTopTransport', 30, false),
  ('WMS', 'mnuDeliveryManage', 'Delivery Planning', 'mnuTopTransport', 40, false),
  ('WMS', 'mnuShipment', 'Shipment Advices', 'mnuTopTransport', 50, false),
  ('WMS', 'mnuYardGate', 'Container Yard Gate', 'mnuTopTransport', 60, false),
  ('WMS', 'mnuAirWaybill', 'Air Waybills', 'mnuTopTransport', 70, false),
  ('WMS', 'mnuBillOfLading', 'Bills of Lading', 'mnuTopTransport', 80, false),
  ('WMS', 'mnuWaybill', 'Courier Waybills', 'mnuTopTransport', 90, false),
  ('WMS', 'mnuPsgrData', 'Passenger Register', 'mnuTopTransport', 100, false),
  ('WMS', 'mnuPsgrCharter', 'Charter Trips', 'mnuTopTransport', 110, false),
  ('WMS', 'mnuPsgrEmbark', 'Passenger Embarkation', 'mnuTopTransport', 120, false),
  ('WMS', 'mnuPsgrDisembark', 'Passenger Disembarkation', 'mnuTopTransport', 130, false),
  ('WMS', 'mnuVisitorRegistry', 'Visitor Registry', 'mnuTopTransport', 140, false),
  ('WMS', 'mnuTopService', 'Customer Service', null, 120, true),
  ('WMS', 'mnuCRMwarranty', 'Product Warranties', 'mnuTopService', 10, false),
  ('WMS', 'mnuCRMProjectWarranty', 'Project Warranties', 'mnuTopService', 20, false),
  ('WMS', 'mnuCRMServiceRequest', 'Service Requests', 'mnuTopService', 30, false),
  ('WMS', 'mnuCRMServiceAction', 'Service Action Update', 'mnuTopService', 40, false),
  ('WMS', 'mnuCRMSlotQuery', 'Appointment Slots', 'mnuTopService', 50, false),
  ('WMS', 'mnuCRMspecificParameter', 'CRM Specific Parameters', 'mnuTopService', 60, false),
  ('WMS', 'mnuTopReports', 'Reports', null, 130, true),
  ('WMS', 'mnuRpt', 'Reports', 'mnuTopReports', 10, false)
on conflict (product_code, option_name) do update
  set description = excluded.description, parent_name = excluded.parent_name, seq = excluded.seq,
      is_menu = excluded.is_menu;

-- The administrators' group: system administrator level, every option.
insert into user_group (groupid, group_name, access_level, created_by)
values ('ADMINISTRATORS', 'System Administrators', 50, 'SYSTEM')
on conflict (groupid) do nothing;

insert into user_group_menu (groupid, product_code, option_name, grant_flag, updated_by)
select 'ADMINISTRATORS', o.product_code, o.option_name, 'Y', 'SYSTEM'
  from menu_option o where not o.is_menu
on conflict do nothing;

-- The first administrator; scripts/first-admin gives it its password.
insert into user_profile (user_id, user_name, user_group, access_lvl, user_type, created_by)
values ('ADMIN', 'System Administrator', 'ADMINISTRATORS', 50, 'FULL', 'SYSTEM')
on conflict (user_id) do nothing;

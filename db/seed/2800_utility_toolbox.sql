-- The tool box of the system utilities: its tools (the code list
-- "MISCELL_UTILITY_WMS": code and title), the list-right kind that grants
-- them to a user group, the menu grid and the administrators' tools.

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('GROUP_ACCESS', 'MISCELL_UTILITY_WMS', 'MISCELL_UTILITY_WMS', 'Tools of the system utility tool box', 8)
on conflict (param_group, param_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('MISCELL_UTILITY_WMS', 'ABC_CLASS', 'ABC Classification and Cycle Count Frequency', null, 1),
  ('MISCELL_UTILITY_WMS', 'ALTERNATE_CODE_SYN', 'Alternate Code Check', null, 2),
  ('MISCELL_UTILITY_WMS', 'AR_EXPORT_NAVISION_AX', 'AR Debit Note Export', null, 3),
  ('MISCELL_UTILITY_WMS', 'ATTRIBUTE_EXCLUSION', 'Item Attribute Exclusion List', null, 4),
  ('MISCELL_UTILITY_WMS', 'AUDIT TRAIL', 'Clear System Logs', null, 5),
  ('MISCELL_UTILITY_WMS', 'BOOKED_STOCK_CORRECTION', 'Booked Stock Correction', null, 6),
  ('MISCELL_UTILITY_WMS', 'CLR_DESPATCH', 'Clear Despatch Grid', null, 7),
  ('MISCELL_UTILITY_WMS', 'DB_BACKUP', 'Database Backup', null, 8),
  ('MISCELL_UTILITY_WMS', 'DB_INITIATE', 'Initialise Database', null, 9),
  ('MISCELL_UTILITY_WMS', 'DB_NEWSTART', 'Client New Start', null, 10),
  ('MISCELL_UTILITY_WMS', 'DEBONDING_TEMP_GRADE', 'Debond Temporary Grade', null, 11),
  ('MISCELL_UTILITY_WMS', 'DELETE CLIENT', 'Delete Client Data', null, 12),
  ('MISCELL_UTILITY_WMS', 'DELIVERY_DATE_CHANGE', 'Delivery Order Date Change', null, 13),
  ('MISCELL_UTILITY_WMS', 'DATE_CHANGE_RECEIPT', 'Receipt Date Change', null, 14),
  ('MISCELL_UTILITY_WMS', 'DATE_CHANGE_SO', 'Sales Order Date Change', null, 15),
  ('MISCELL_UTILITY_WMS', 'EMAIL_DO_ASN', 'Email Delivery Pre-Alert', null, 16),
  ('MISCELL_UTILITY_WMS', 'EXPORT RECEIPT', 'Export Receipt Interface File', null, 17),
  ('MISCELL_UTILITY_WMS', 'EXPORT SALESORDER PICK', 'Export Sales Order Pick Interface File', null, 18),
  ('MISCELL_UTILITY_WMS', 'EXPORT_STOCK_STATUS', 'Export Stock Status Interface File', null, 19),
  ('MISCELL_UTILITY_WMS', 'EXPORT WORKSORDER', 'Export Works Order Interface File', null, 20),
  ('MISCELL_UTILITY_WMS', 'EXPORT_SERIAL', 'Export Serial Numbers Interface File', null, 21),
  ('MISCELL_UTILITY_WMS', 'LOT_BATCH_UPDATE', 'Lot and Batch Update', null, 22),
  ('MISCELL_UTILITY_WMS', 'LOT_CUSTOMS', 'Customs Lot Allocation', null, 23),
  ('MISCELL_UTILITY_WMS', 'OPEN_BALANCE_ADJUSTMENT', 'Opening Balance Adjustment', null, 24),
  ('MISCELL_UTILITY_WMS', 'OWNER_REMOVE', 'Remove Stock Ownership', null, 25),
  ('MISCELL_UTILITY_WMS', 'PALLET_MERGE', 'Merge Location Pallets', null, 26),
  ('MISCELL_UTILITY_WMS', 'PRICE_UPDATE', 'Price Mark-up Update', null, 27),
  ('MISCELL_UTILITY_WMS', 'PRODUCT_DATA_SYN', 'Product Data Import and Export', null, 28),
  ('MISCELL_UTILITY_WMS', 'PRODUCT_STATUS_UPDATE', 'Client Item Status', null, 29),
  ('MISCELL_UTILITY_WMS', 'REOPEN_RECEIPT', 'Re-open Receipt', null, 30),
  ('MISCELL_UTILITY_WMS', 'REVERSE_TRX', 'Transaction Reversal', null, 31),
  ('MISCELL_UTILITY_WMS', 'SO_CONNOTE', 'Sales Order Consignment Number', null, 32),
  ('MISCELL_UTILITY_WMS', 'SQL_QUERY', 'Free Query', null, 33),
  ('MISCELL_UTILITY_WMS', 'SYNLOCATION', 'Pallet Location Correction', null, 34),
  ('MISCELL_UTILITY_WMS', 'UNDO_CLOSED_NOPICK_SO', 'Reactivate Closed Sales Order', null, 35),
  ('MISCELL_UTILITY_WMS', 'UNDO_RECEIPT_CHECKIN', 'Undo Receipt Check In', null, 36),
  ('MISCELL_UTILITY_WMS', 'UNDO_SO_RELEASE', 'Undo Sales Order Release', null, 37),
  ('MISCELL_UTILITY_WMS', 'UOM_AMEND', 'Product Unit of Measure Correction', null, 38),
  ('MISCELL_UTILITY_WMS', 'UPD_DUMMY_CODE', 'Item Code Swap', null, 39),
  ('MISCELL_UTILITY_WMS', 'WALK SEQ', 'Warehouse Walk Sequence', null, 40),
  ('MISCELL_UTILITY_WMS', 'WAREHOUSE_MOVE', 'Warehouse Move', null, 41),
  ('MISCELL_UTILITY_WMS', 'WAREHOUSE_TRANSFER', 'Client Warehouse Transfer', null, 42),
  ('MISCELL_UTILITY_WMS', 'WO_REASSIGN', 'Works Order Reassignment', null, 43),
  ('MISCELL_UTILITY_WMS', 'ZERO_BALANCE', 'Zeroize Client Stock Balance', null, 44)
on conflict (param_group, param_code) do nothing;

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('UTILITYMISCELMENU', 0, '#', 4, 'R', 3600),
  ('UTILITYMISCELMENU', 1, 'Tool', 14, 'L', null),
  ('UTILITYMISCELMENU', 2, 'Utility', 34, 'L', null),
  ('UTILITYMISCELMENU', 3, 'Order', 0, 'R', null),
  ('UTILITYMISCELMENU', 4, 'Default', 0, 'L', null)
on conflict do nothing;

-- The user group screen's list tab shows the kind's name in its code column
-- title ("MISCELL_UTILITY_WMS Code"): the column is wide enough for it.
update grid_title set col_width = 25 where grid_key = 'USERGROUPCOMMON' and col_no = 1 and col_width < 25;

-- The administrators hold every tool; other groups get theirs on the user
-- group screen's list tab (kind MISCELL_UTILITY_WMS). Kept as set there.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select 'ADMINISTRATORS', 'MISCELL_UTILITY_WMS', p.param_code, 'Y', 'SYSTEM'
  from parameter p
 where p.param_group = 'MISCELL_UTILITY_WMS'
   and exists (select 1 from user_group g where g.groupid = 'ADMINISTRATORS')
on conflict (groupid, access_kind, code) do nothing;

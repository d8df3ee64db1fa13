-- QA hold and stock counts: grid layouts, configuration keys, grades, number
-- series, count reports and the stock status export procedure.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('QAMNTHOLD', 0, 'Sel', 7, 'C', 15000),
  ('QAMNTHOLD', 1, 'Rec No', 10, 'R', null),
  ('QAMNTHOLD', 2, 'Warehouse', 13, 'L', null),
  ('QAMNTHOLD', 3, 'Location', 12, 'L', null),
  ('QAMNTHOLD', 4, 'Pallet ID', 13, 'L', null),
  ('QAMNTHOLD', 5, 'UOM', 7, 'C', null),
  ('QAMNTHOLD', 6, 'Available', 13, 'R', null),
  ('QAMNTHOLD', 7, 'Qty', 9, 'R', null),
  ('QAMNTHOLD', 8, 'Grade', 9, 'C', null),
  ('QAMNTHOLD', 9, '-', 0, 'C', null),
  ('QAMNTHOLD', 10, 'Dest Location', 17, 'L', null),
  ('QAMNTHOLD', 11, 'Onhold Ref', 14, 'L', null),
  ('QAMNTHOLD', 12, 'Onhold By', 13, 'L', null),
  ('QAMNTHOLD', 13, 'Onhold Date', 15, 'L', null),
  ('QAMNTHOLD', 14, 'Onhold Remarks', 18, 'L', null),
  ('QAMNTHOLD', 15, 'Release Ref', 15, 'L', null),
  ('QAMNTHOLD', 16, 'Released By', 15, 'L', null),
  ('QAMNTHOLD', 17, 'Release Date', 16, 'L', null),
  ('QAMNTHOLD', 18, 'Release Remarks', 19, 'L', null),
  ('QAMNTHOLD', 19, 'Status', 10, 'L', null),
  ('QAMNTHOLD', 20, 'Supplier', 12, 'L', null),
  ('QAMNTHOLD', 21, 'Owner', 9, 'L', null),
  ('QAMNTHOLD', 22, 'Sales Order', 15, 'L', null),
  ('QAMNTHOLD', 23, 'Reference', 13, 'L', null),
  ('QAMNTHOLD', 24, 'Lot No', 10, 'L', null),
  ('QAMNTHOLD', 25, 'Batch No', 12, 'L', null),
  ('QAMNTHOLD', 26, 'Receipt No', 14, 'L', null),
  ('QAMNTREL', 0, 'Sel', 7, 'C', 15000),
  ('QAMNTREL', 1, 'Rec No', 10, 'R', null),
  ('QAMNTREL', 2, 'Warehouse', 13, 'L', null),
  ('QAMNTREL', 3, 'Location', 12, 'L', null),
  ('QAMNTREL', 4, 'Pallet ID', 13, 'L', null),
  ('QAMNTREL', 5, 'UOM', 7, 'C', null),
  ('QAMNTREL', 6, 'Available', 13, 'R', null),
  ('QAMNTREL', 7, 'Qty', 9, 'R', null),
  ('QAMNTREL', 8, 'Grade', 9, 'C', null),
  ('QAMNTREL', 9, 'Release Grade', 17, 'C', null),
  ('QAMNTREL', 10, 'Dest Location', 17, 'L', null),
  ('QAMNTREL', 11, 'Onhold Ref', 14, 'L', null),
  ('QAMNTREL', 12, 'Onhold By', 13, 'L', null),
  ('QAMNTREL', 13, 'Onhold Date', 15, 'L', null),
  ('QAMNTREL', 14, 'Onhold Remarks', 18, 'L', null),
  ('QAMNTREL', 15, 'Release Ref', 15, 'L', null),
  ('QAMNTREL', 16, 'Released By', 15, 'L', null),
  ('QAMNTREL', 17, 'Release Date', 16, 'L', null),
  ('QAMNTREL', 18, 'Release Remarks', 19, 'L', null),
  ('QAMNTREL', 19, 'Status', 10, 'L', null),
  ('QAMNTREL', 20, 'Supplier', 12, 'L', null),
  ('QAMNTREL', 21, 'Owner', 9, 'L', null),
  ('QAMNTREL', 22, 'Sales Order', 15, 'L', null),
  ('QAMNTREL', 23, 'Reference', 13, 'L', null),
  ('QAMNTREL', 24, 'Lot No', 10, 'L', null),
  ('QAMNTREL', 25, 'Batch No', 12, 'L', null),
  ('QAMNTREL', 26, 'Receipt No', 14, 'L', null),
  ('STOCK_COUNT', 0, 'Pallet ID', 13, 'L', 12000),
  ('STOCK_COUNT', 1, 'Product ID', 14, 'L', null),
  ('STOCK_COUNT', 2, 'Description', 20, 'L', null),
  ('STOCK_COUNT', 3, 'UOM', 7, 'C', null),
  ('STOCK_COUNT', 4, 'Grade', 9, 'C', null),
  ('STOCK_COUNT', 5, 'System Qty', 14, 'R', null),
  ('STOCK_COUNT', 6, 'Count Qty', 13, 'R', null),
  ('STOCK_COUNT', 7, 'Variance', 12, 'R', null),
  ('STOCK_COUNT', 8, 'Lot No', 10, 'L', null),
  ('STOCK_COUNT', 9, 'Batch No', 12, 'L', null),
  ('STOCK_COUNT', 10, 'Expiry', 10, 'C', null),
  ('STOCK_COUNT', 11, 'Prod Date', 13, 'C', null),
  ('STOCK_COUNT', 12, 'Size', 8, 'L', null),
  ('STOCK_COUNT', 13, 'Color', 9, 'L', null),
  ('STOCK_COUNT', 14, 'Class', 9, 'L', null),
  ('STOCK_COUNT', 15, 'Owner', 9, 'L', null),
  ('STOCK_COUNT', 16, 'Remarks', 14, 'L', null),
  ('STOCK_COUNT', 17, 'Count No', 12, 'R', null),
  ('STOCK_COUNT', 18, 'Location', 12, 'L', null),
  ('STOCK_COUNT', 19, 'Client', 10, 'L', null),
  ('STOCK_COUNT', 20, 'Rec No', 10, 'R', null),
  ('STOCK_COUNT_AISLE', 0, 'Aisle', 9, 'L', 2500),
  ('STOCK_COUNT_AISLE', 1, 'Lines', 9, 'R', null),
  ('STOCK_COUNT_AISLE', 2, 'Counted', 11, 'R', null),
  ('STOCK_COUNT_LOC', 0, 'Location', 12, 'L', 2500),
  ('STOCK_COUNT_LOC', 1, 'Lines', 9, 'R', null),
  ('STOCK_COUNT_LOC', 2, 'Counted', 11, 'R', null),
  ('STOCKCOUNTMGTITEM', 0, 'Product ID', 14, 'L', 8000),
  ('STOCKCOUNTMGTITEM', 1, 'Description', 30, 'L', null),
  ('STOCKCOUNTMGTLOCATION', 0, 'Warehouse', 13, 'L', 8000),
  ('STOCKCOUNTMGTLOCATION', 1, 'Location', 14, 'L', null),
  ('STOCKCOUNTMGTLOCATION', 2, 'Zone', 10, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

insert into system_config (cfg_code, cfg_value, description) values
  ('QA_MULTIREL', 'N', 'QA release may mark several pallet rows at once (Y/N)'),
  ('QA_RELSELECTED', 'N', 'QA release lists its pallet rows marked (Y/N)'),
  ('CYCLE_COUNT_LOCATIONS', '20', 'Locations one cycle count by locations takes')
on conflict (cfg_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('GRADE', '01', 'Released stock', null, 5, 'N'),
  ('STOCKTAKE_REPORT_WMS', 'SYSRPT - STOCKTAKE COUNT SHEET', 'Stock Count Sheet', 'ALL', 1, 'Y'),
  ('STOCKTAKE_REPORT_WMS', 'SYSRPT - STOCKTAKE VARIANCE', 'Stock Count Variance Report', 'VARIANCE', 2, 'N')
on conflict (param_group, param_code) do nothing;

insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'STOCKTAKE', 'Stocktake reference', 'ST', 0, 8),
  ('DEFAULT', 'CYCLECOUNT', 'Cycle count reference', 'CC', 0, 8),
  ('DEFAULT', 'QA_ONHOLD', 'QA hold reference', 'QH', 0, 8),
  ('DEFAULT', 'QA_RELEASE', 'QA release reference', 'QR', 0, 8)
on conflict (seq_group, seq_code) do nothing;

insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'SYSRPT - CYCLE COUNT WORKSHEET', 'INVENTORY', 'Cycle Count Worksheet.rpt', null,
   'The items a batch cycle count planned for a day, with their stock'),
  ('SYSTEM REPORTS', 'SYSRPT - STOCKTAKE COUNT SHEET', 'INVENTORY', 'Stock Count Sheet.rpt', null,
   'The lines of a stock count to count, by location'),
  ('SYSTEM REPORTS', 'SYSRPT - STOCKTAKE VARIANCE', 'INVENTORY', 'Stock Count Variance.rpt', null,
   'The counted lines of a stock count that differ from the system quantity')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc) values
  ('STOCKTAKE REF', 'Stock count reference'),
  ('CUSTOMER OWNER', 'Customer-owner of the client (blank: all)'),
  ('COUNT DATE', 'Cycle count date (yyyy/mm/dd)'),
  ('REPORT VALUE', 'Value of the report list entry')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('SYSRPT - CYCLE COUNT WORKSHEET', 1, 'CLIENT', 'M'), ('SYSRPT - CYCLE COUNT WORKSHEET', 2, 'CUSTOMER OWNER', 'O'),
               ('SYSRPT - CYCLE COUNT WORKSHEET', 3, 'COUNT DATE', 'M'),
               ('SYSRPT - STOCKTAKE COUNT SHEET', 1, 'CLIENT', 'M'), ('SYSRPT - STOCKTAKE COUNT SHEET', 2, 'STOCKTAKE REF', 'M'),
               ('SYSRPT - STOCKTAKE COUNT SHEET', 3, 'REPORT VALUE', 'O'),
               ('SYSRPT - STOCKTAKE VARIANCE', 1, 'CLIENT', 'M'), ('SYSRPT - STOCKTAKE VARIANCE', 2, 'STOCKTAKE REF', 'M'),
               ('SYSRPT - STOCKTAKE VARIANCE', 3, 'REPORT VALUE', 'O')) as p (name, seq, code, flag)
  join report_master m on m.report_name = p.name
on conflict (report_id, param_seq) do nothing;

-- The default stock status export, and the procedures the count templates name.
insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('PROCEDURE', 'EXPORT STOCK STATUS', 'export_stock_status', 'Stock status (closing balance) file')
on conflict (ref_type, ref_code) do update set ref_name = excluded.ref_name, description = excluded.description;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('EXPORT STOCK STATUS', 'export_stock_status', 'Stock status (closing balance) file'),
  ('REPORT', 'rpt_stocktake_count_sheet', 'Stock count sheet'),
  ('REPORT', 'rpt_stocktake_variance', 'Stock count variance report'),
  ('REPORT', 'rpt_cycle_count_worksheet', 'Cycle count worksheet'),
  ('REPORT', 'rpt_stocktake_inventory_status', 'StockTake inventory status')
on conflict do nothing;

-- A client's own stock status export procedure (saved only when allowed).
insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_INTERFACE', 'EXPORT STOCK STATUS', 'Stock status export procedure', 'TEXT', 'EXPORT STOCK STATUS', 20)
on conflict (param_group, param_code) do update
   set param_desc = excluded.param_desc, proc_purpose = excluded.proc_purpose;

-- Product master: tab pages, configuration keys, code lists, UDF attribute
-- definitions, lookups and grid layouts.

-- The product screen's pages (query mode) and the pages of the maintenance
-- modes (form-control rows of "mnuItem" and "mnuItemLite").
insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('PRODUCTDEFN', 'BASIC', 'Basic', 'Mandatory Product Definition', 1),
  ('PRODUCTDEFN', 'INVENTORY', 'Advanced', 'Advanced Product Definition', 2),
  ('PRODUCTDEFN', 'INVENTORY2', 'Barcodes', 'Barcode Conversion and Data Strings', 3),
  ('PRODUCTDEFN', 'PICKFACE', 'Pickfaces', 'Pickfaces Maintenance', 4),
  ('PRODUCTDEFN', 'OWNER', 'Customer SKU', 'Customer SKU / Stock Owner', 5),
  ('PRODUCTDEFN', 'SUPPLIER', 'Supplier SKU', 'Supplier SKU', 6),
  ('PRODUCTDEFN', 'UDF', 'UDF', 'UDF Attributes', 7),
  ('PRODUCTDEFN', 'WARRANTY', 'Warranty', 'Warranty Maintenance', 8)
on conflict (param_group, param_code) do update
   set param_desc = excluded.param_desc, param_value = excluded.param_value, seq_no = excluded.seq_no;

insert into app_form_control (menu_option, user_group, key_code, key_desc, tool_tip, seq_no)
select m.menu_option, '', p.param_code, p.param_desc, p.param_value, p.seq_no
  from parameter p cross join (values ('mnuItem'), ('mnuItemLite')) m(menu_option)
 where p.param_group = 'PRODUCTDEFN'
   and (m.menu_option = 'mnuItem' or p.param_code in ('BASIC', 'INVENTORY', 'INVENTORY2', 'PICKFACE'))
on conflict (menu_option, user_group, key_code) do update
   set key_desc = excluded.key_desc, tool_tip = excluded.tool_tip, seq_no = excluded.seq_no;

insert into system_config (cfg_code, cfg_value, description) values
  ('DEFAULT RCPTGRADE', 'A', 'Receipt grade of new items'),
  ('DF PRODUCT STATUS', 'ACTIVE', 'Status of new items'),
  ('BONDED RCPTGRADE', '', 'Receipt grade of bonded goods (blank: items cannot be bonded)'),
  ('DEFAULT PALLET', 'Y', 'New items start with the pallet level filled in (Y/N)'),
  ('PALLET QTY', '40', 'Cartons on a standard pallet'),
  ('PALLET UOM', 'CTN', 'Unit held by a standard pallet'),
  ('PALLET WIDTH', '1200', 'Standard pallet width (mm)'),
  ('PALLET DEPTH', '1000', 'Standard pallet depth (mm)'),
  ('PALLET HEIGHT', '1500', 'Standard pallet height (mm)'),
  ('PALLET WEIGHT', '800', 'Standard pallet weight (kg)')
on conflict (cfg_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('SERIES ATTRIBUTE', 'SERIAL', 'Serial numbers', null, 1, 'Y'),
  ('SERIES ATTRIBUTE', 'IMEI', 'IMEI numbers', null, 2, 'N'),
  ('SERIES ATTRIBUTE', 'ROLL', 'Roll numbers', null, 3, 'N'),
  ('PRODUCT_DATA_ID', 'INGREDIENTS', 'Ingredients', 'TEXT', 1, 'N'),
  ('PRODUCT_DATA_ID', 'HANDLING', 'Handling instructions', 'TEXT', 2, 'N'),
  ('PRODUCT_DATA_ID', 'MSDS_REF', 'Safety data sheet reference', 'TEXT', 3, 'N'),
  ('QA_FLAG', 'N', 'No inspection', null, 1, 'Y'),
  ('QA_FLAG', 'Y', 'Inspect on receipt', null, 2, 'N'),
  ('COMMISSION_TYPE', 'NONE', 'No commission', null, 1, 'Y'),
  ('COMMISSION_TYPE', 'FLAT', 'Flat commission', null, 2, 'N'),
  ('CERTIFICATE_TYPE', 'STANDARD', 'Standard warranty certificate', null, 1, 'Y'),
  ('CERTIFICATE_TYPE', 'EXTENDED', 'Extended warranty certificate', null, 2, 'N'),
  ('IMO CLASS', '1', 'Explosives', 'IMO\class1.gif', 1, 'N'),
  ('IMO CLASS', '2', 'Gases', 'IMO\class2.gif', 2, 'N'),
  ('IMO CLASS', '3', 'Flammable liquids', 'IMO\class3.gif', 3, 'N'),
  ('PRODUCT CLASS', 'ASSEMBLY', 'Assembly (ordinary item)', null, 1, 'Y'),
  ('PRODUCT CLASS', 'SET', 'Set code (kit)', null, 2, 'N'),
  ('PRODUCT STATUS', 'ACTIVE', 'Active', null, 1, 'Y'),
  ('PRODUCT STATUS', 'INACTIVE', 'Inactive', null, 2, 'N'),
  ('PRODUCT STATUS', 'OBSOLETE', 'Obsolete', null, 3, 'N'),
  ('PRESERVEID', 'NONE', 'No preservation', null, 1, 'Y'),
  ('PRICE TYPE', 'RETAIL', 'Retail price', null, 1, 'N'),
  ('PRICE TYPE', 'DEALER', 'Dealer price', null, 2, 'N')
on conflict (param_group, param_code) do nothing;

insert into udf_attribute (attr_group, attribute_code, description, value_type, seq_no) values
  ('ITEM_UDF_ATTRIBUTE', 'DEPT_CODE', 'Department', 'TEXT', 1),
  ('ITEM_UDF_ATTRIBUTE', 'PRIMARY_SUPPLIER', 'Primary supplier', 'TEXT', 2),
  ('ITEM_UDF_ATTRIBUTE', 'PICK_METHOD', 'Pick method', 'TEXT', 3),
  ('ITEM_UDF_ATTRIBUTE', 'FRAGILE', 'Fragile goods', 'BOOLEAN', 4),
  ('ITEM_UDF_ATTRIBUTE', 'SHELF_DEPTH', 'Shelf depth (mm)', 'NUMERIC', 5)
on conflict (attr_group, attribute_code) do update
   set description = excluded.description, value_type = excluded.value_type, seq_no = excluded.seq_no;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('PRICE_REF', 'popup_price_ref_get', 'Price list references of a client'),
  ('BILL GROUP', 'popup_bill_group_get', 'Billing groups of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

-- Grid layouts (widths in units of 110 twips; a width of 0 hides a column).
delete from grid_title g where g.grid_key in ('PRODUCTUOM', 'PRODUCTZONE', 'PRODUCT', 'PRODUCTBASIC',
  'PRODUCTINVENTORY', 'PRODUCTINVENTORY2', 'PRODUCTPICKFACE', 'PRODUCTUDF', 'PRODUCTWARRANTY', 'PRODUCTOWNER',
  'PRODUCTSUPPLIER', 'PRODUCTBARCODE', 'PRODUCTSTRING', 'CRMPARTSLIST', 'PRODUCTPARTNERCUSTOMER',
  'PRODUCTPARTNERSUPPLIER', 'PRODUCTPRICE', 'VALUES', 'ATTRIBUTES', 'PRICE_REF', 'BILL GROUP');
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select k.grid_key, c.col_no, c.col_title, c.col_width, c.col_align, c.form_width
  from (values ('PRODUCT'), ('PRODUCTBASIC'), ('PRODUCTINVENTORY'), ('PRODUCTINVENTORY2'), ('PRODUCTWARRANTY'),
               ('PRODUCTOWNER'), ('PRODUCTSUPPLIER')) k(grid_key)
  cross join (values (0, 'Partner', 10, 'L', 9000), (1, 'Name', 24, 'L', null), (2, 'Partner Item Code', 16, 'L', null),
                     (3, 'Description', 24, 'L', null), (4, 'Currency', 8, 'C', null), (5, 'Unit Price', 10, 'R', null),
                     (6, 'Lead Time', 9, 'R', null), (7, 'User ID', 0, 'L', null), (8, 'Updated', 0, 'L', null),
                     (9, 'Item Description', 0, 'L', null)) c(col_no, col_title, col_width, col_align, form_width);
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('PRODUCTUOM', 0, 'Packaging', 9, 'L', 9000),
  ('PRODUCTUOM', 1, 'Pkg Quantity', 13, 'R', null),
  ('PRODUCTUOM', 2, 'UOM', 7, 'L', null),
  ('PRODUCTUOM', 3, 'Height (mm)', 12, 'R', null),
  ('PRODUCTUOM', 4, 'Width (mm)', 12, 'R', null),
  ('PRODUCTUOM', 5, 'Depth (mm)', 12, 'R', null),
  ('PRODUCTUOM', 6, 'Volume (cu.m)', 14, 'R', null),
  ('PRODUCTUOM', 7, 'Weight (kg)', 12, 'R', null),
  ('PRODUCTUOM', 8, 'Lowest', 8, 'C', null),
  ('PRODUCTUOM', 9, 'UOM Type', 9, 'L', null),
  ('PRODUCTZONE', 0, 'Zone', 10, 'L', 2500),
  ('PRODUCTZONE', 1, 'Seq', 5, 'R', null),
  ('PRODUCTBARCODE', 0, 'Barcode', 16, 'L', 9000),
  ('PRODUCTBARCODE', 1, 'Pack UOM', 10, 'L', null),
  ('PRODUCTBARCODE', 2, 'Unit Equivalent', 14, 'R', null),
  ('PRODUCTBARCODE', 3, 'Size', 7, 'L', null),
  ('PRODUCTBARCODE', 4, 'Color', 8, 'L', null),
  ('PRODUCTBARCODE', 5, 'Class', 7, 'L', null),
  ('PRODUCTBARCODE', 6, 'Remarks', 20, 'L', null),
  ('PRODUCTBARCODE', 7, 'Item', 0, 'L', null),
  ('PRODUCTBARCODE', 8, 'Ctn Qty', 0, 'R', null),
  ('PRODUCTBARCODE', 9, 'Ctn Grade', 0, 'L', null),
  ('PRODUCTSTRING', 0, 'Data ID', 14, 'L', 6000),
  ('PRODUCTSTRING', 1, 'Data Type', 9, 'L', null),
  ('PRODUCTSTRING', 2, 'Value', 30, 'L', null),
  ('PRODUCTUDF', 0, 'Attribute Code', 16, 'L', 7000),
  ('PRODUCTUDF', 1, 'Description', 22, 'L', null),
  ('PRODUCTUDF', 2, 'Value', 16, 'L', null),
  ('PRODUCTUDF', 3, 'Value Type', 10, 'L', null),
  ('PRODUCTPICKFACE', 0, 'Warehouse', 10, 'L', 8000),
  ('PRODUCTPICKFACE', 1, 'Location', 12, 'L', null),
  ('PRODUCTPICKFACE', 2, 'Pick UOM', 10, 'L', null),
  ('PRODUCTPICKFACE', 3, 'Replenish Qty', 14, 'R', null),
  ('PRODUCTPICKFACE', 4, 'Replenish Level', 15, 'R', null),
  ('PRODUCTPICKFACE', 5, 'Grade', 6, 'C', null),
  ('PRODUCTPICKFACE', 6, 'Preferred', 9, 'C', null),
  ('PRODUCTPICKFACE', 7, 'Zone', 6, 'L', null),
  ('CRMPARTSLIST', 0, 'Part No', 14, 'L', 6000),
  ('CRMPARTSLIST', 1, 'Description', 30, 'L', null),
  ('CRMPARTSLIST', 2, 'Qty', 6, 'R', null),
  ('PRODUCTPARTNERCUSTOMER', 0, 'Item Code', 14, 'L', 10000),
  ('PRODUCTPARTNERCUSTOMER', 1, 'Description', 24, 'L', null),
  ('PRODUCTPARTNERCUSTOMER', 2, 'Customer Item Code', 20, 'L', null),
  ('PRODUCTPARTNERCUSTOMER', 3, 'Customer Description', 24, 'L', null),
  ('PRODUCTPARTNERCUSTOMER', 4, 'Currency', 8, 'C', null),
  ('PRODUCTPARTNERCUSTOMER', 5, 'Unit Price', 10, 'R', null),
  ('PRODUCTPARTNERCUSTOMER', 6, 'QA Flag', 7, 'C', null),
  ('PRODUCTPARTNERCUSTOMER', 7, 'User ID', 9, 'L', null),
  ('PRODUCTPARTNERCUSTOMER', 8, 'Updated', 10, 'L', null),
  ('PRODUCTPARTNERCUSTOMER', 9, 'Item Description', 0, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 0, 'Item Code', 14, 'L', 10000),
  ('PRODUCTPARTNERSUPPLIER', 1, 'Description', 24, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 2, 'Supplier Item Code', 20, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 3, 'Supplier Description', 24, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 4, 'Currency', 8, 'C', null),
  ('PRODUCTPARTNERSUPPLIER', 5, 'Unit Price', 10, 'R', null),
  ('PRODUCTPARTNERSUPPLIER', 6, 'Lead Time', 9, 'R', null),
  ('PRODUCTPARTNERSUPPLIER', 7, 'User ID', 9, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 8, 'Updated', 10, 'L', null),
  ('PRODUCTPARTNERSUPPLIER', 9, 'Item Description', 0, 'L', null),
  ('PRODUCTPRICE', 0, 'Item Code', 14, 'L', 9000),
  ('PRODUCTPRICE', 1, 'Description', 26, 'L', null),
  ('PRODUCTPRICE', 2, 'Price Type', 10, 'L', null),
  ('PRODUCTPRICE', 3, 'UOM', 7, 'L', null),
  ('PRODUCTPRICE', 4, 'Currency', 8, 'C', null),
  ('PRODUCTPRICE', 5, 'Price', 10, 'R', null),
  ('VALUES', 0, 'Value', 20, 'L', 3000),
  ('ATTRIBUTES', 0, 'Attribute Type', 14, 'L', 4500),
  ('ATTRIBUTES', 1, 'Description', 22, 'L', null),
  ('ATTRIBUTES', 2, 'Value', 0, 'L', null),
  ('PRICE_REF', 0, 'Reference', 12, 'L', 6000),
  ('PRICE_REF', 1, 'Price Type', 10, 'L', null),
  ('PRICE_REF', 2, 'Valid From', 10, 'L', null),
  ('PRICE_REF', 3, 'Valid To', 10, 'L', null),
  ('PRICE_REF', 4, 'Lines', 6, 'R', null),
  ('BILL GROUP', 0, 'Billing Group', 12, 'L', 5000),
  ('BILL GROUP', 1, 'Description', 25, 'L', null);

-- The price list's system template (found by its code when the client has none of its own).
insert into report_master (report_type, report_name, report_group, template_name, dest_printer, report_description) values
  ('SYSTEM REPORTS', 'REPORT_PRODUCT_PRICELIST', 'PRODUCTS', 'ProductPriceList.rpt', null,
   'Price list of a client by reference and price type')
on conflict (report_name) do update
   set report_type = excluded.report_type, report_group = excluded.report_group,
       template_name = excluded.template_name, report_description = excluded.report_description;

insert into report_parameter_code (param_code, param_desc, param_type, param_tooltip) values
  ('PRICE_REF', 'Price Reference', 'LOOKUP', 'Blank for every price list of the client'),
  ('PRICE TYPE', 'Price Type', 'PARAMETER', 'Blank for every price type')
on conflict (param_code) do nothing;

insert into report_detail (report_id, param_seq, param_code, param_flag, fixed_value)
select m.report_id, p.seq, p.code, p.flag, null
  from (values ('REPORT_PRODUCT_PRICELIST', 1, 'CLIENT', 'M'),
               ('REPORT_PRODUCT_PRICELIST', 2, 'PRICE_REF', 'O'),
               ('REPORT_PRODUCT_PRICELIST', 3, 'PRICE TYPE', 'O')) as p (report, seq, code, flag)
  join report_master m on m.report_name = p.report
on conflict (report_id, param_seq) do nothing;

-- Code lists, units, statuses, order types, number series and the popup's
-- lookup types. Rows users may change are inserted once (do nothing).

insert into system_config (cfg_code, cfg_value, description) values
  ('GRIDROWHEIGHT', '240', 'Grid row height in twips'),
  ('COLOR_CODING', 'Y', 'Colour grid rows by status and due date (Y/N)'),
  ('RESIZE_GRID_ENABLED', 'N', 'Scale grid columns with the main window (Y/N)'),
  ('AUTORTN_1ROW', 'Y', 'Lookup returns at once when one row matches (Y/N)')
on conflict (cfg_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('COUNTRY', 'SG', 'Singapore', null, 1, 'Y'),
  ('COUNTRY', 'MY', 'Malaysia', null, 2, 'N'),
  ('COUNTRY', 'ID', 'Indonesia', null, 3, 'N'),
  ('COUNTRY', 'TH', 'Thailand', null, 4, 'N'),
  ('COUNTRY', 'AU', 'Australia', null, 5, 'N'),
  ('COUNTRY', 'GB', 'United Kingdom', null, 6, 'N'),
  ('COUNTRY', 'US', 'United States', null, 7, 'N'),
  ('CURRENCY', 'SGD', 'Singapore Dollar', null, 1, 'Y'),
  ('CURRENCY', 'MYR', 'Malaysian Ringgit', null, 2, 'N'),
  ('CURRENCY', 'USD', 'US Dollar', null, 3, 'N'),
  ('CURRENCY', 'EUR', 'Euro', null, 4, 'N'),
  ('GRADE', 'A', 'Good stock', null, 1, 'Y'),
  ('GRADE', 'B', 'Second grade', null, 2, 'N'),
  ('GRADE', 'DMG', 'Damaged', null, 3, 'N'),
  ('GRADE', 'QA', 'Quality hold', null, 4, 'N'),
  ('REASONCODE', 'DAMAGE', 'Damaged in warehouse', null, 1, 'N'),
  ('REASONCODE', 'COUNT', 'Stock count variance', null, 2, 'N'),
  ('REASONCODE', 'EXPIRED', 'Expired stock', null, 3, 'N'),
  ('REASONCODE', 'OTHERS', 'Other reason', null, 4, 'N'),
  ('UOM_TYPE', 'PALLET', 'Storage unit', null, 1, 'N'),
  ('UOM_TYPE', 'WHOLE', 'Whole (selling) unit', null, 2, 'N'),
  ('UOM_TYPE', 'INNER', 'Inner pack', null, 3, 'N'),
  ('UOM_TYPE', 'LOOSE', 'Loose unit', null, 4, 'N'),
  ('DEPARTMENT', 'OPS', 'Operations', null, 1, 'Y'),
  ('DEPARTMENT', 'CS', 'Customer Service', null, 2, 'N'),
  ('DEPARTMENT', 'FIN', 'Finance', null, 3, 'N'),
  ('DEPARTMENT', 'IT', 'Information Technology', null, 4, 'N'),
  ('BILL GROUP', 'STANDARD', 'Standard rates', null, 1, 'Y'),
  ('BILL GROUP', 'BULK', 'Bulk storage rates', null, 2, 'N'),
  ('BILL GROUP', 'COLD', 'Cold room rates', null, 3, 'N'),
  ('ZONE_TYPE', 'STORAGE', 'Reserve storage', null, 1, 'Y'),
  ('ZONE_TYPE', 'PICK', 'Pick zone', null, 2, 'N'),
  ('ZONE_TYPE', 'NONPICK', 'Non-pick zone', null, 3, 'N'),
  ('ZONE_TYPE', 'STAGING', 'Staging', null, 4, 'N'),
  ('WZL_STATUS', 'AVAIL', 'Available', null, 1, 'Y'),
  ('WZL_STATUS', 'FULL', 'Full', null, 2, 'N'),
  ('WZL_STATUS', 'BLOCKED', 'Blocked', null, 3, 'N'),
  ('WZL_STATUS', 'INACTIVE', 'Inactive', null, 4, 'N'),
  ('STORAGE', 'RACK', 'Racking', null, 1, 'Y'),
  ('STORAGE', 'FLOOR', 'Floor', null, 2, 'N'),
  ('STORAGE', 'PICKFACE', 'Pick face', null, 3, 'N'),
  ('ITEM_SIZE', 'S', 'Small', null, 1, 'N'),
  ('ITEM_SIZE', 'M', 'Medium', null, 2, 'N'),
  ('ITEM_SIZE', 'L', 'Large', null, 3, 'N'),
  ('ITEM_SIZE', 'XL', 'Extra large', null, 4, 'N'),
  ('COLOR', 'BLACK', 'Black', null, 1, 'N'),
  ('COLOR', 'WHITE', 'White', null, 2, 'N'),
  ('COLOR', 'RED', 'Red', null, 3, 'N'),
  ('COLOR', 'BLUE', 'Blue', null, 4, 'N'),
  ('ITEM_CLASS', 'STD', 'Standard', null, 1, 'N'),
  ('ITEM_CLASS', 'PROMO', 'Promotion pack', null, 2, 'N'),
  ('PAY-TERM', 'NA', 'Not applicable', null, 0, 'Y'),
  ('PAY-TERM', 'COD', 'Cash on delivery', null, 1, 'N'),
  ('PAY-TERM', '30D', '30 days', null, 2, 'N'),
  ('PAY-TERM', '60D', '60 days', null, 3, 'N'),
  ('PRICE TYPE', 'NA', 'Not applicable', null, 0, 'Y'),
  ('PRICE TYPE', 'RETAIL', 'Retail price', null, 1, 'N'),
  ('PRICE TYPE', 'DEALER', 'Dealer price', null, 2, 'N'),
  ('PRICE TYPE', 'EXPORT', 'Export price', null, 3, 'N'),
  ('PICK METHOD', 'FIFO', 'First in, first out', null, 1, 'Y'),
  ('PICK METHOD', 'FEFO', 'First expiry, first out', null, 2, 'N'),
  ('PICK METHOD', 'LIFO', 'Last in, first out', null, 3, 'N'),
  ('PUTAWAY METHOD', 'SYSTEM', 'System assigned', null, 1, 'Y'),
  ('PUTAWAY METHOD', 'MANUAL', 'Manual', null, 2, 'N'),
  ('PICK SEQUENCE', 'LOCATION', 'By location', null, 1, 'Y'),
  ('PICK SEQUENCE', 'DENSITY', 'By item density', null, 2, 'N'),
  ('PICK_BY', 'ORDER', 'By order', null, 1, 'Y'),
  ('PICK_BY', 'BATCH', 'By batch', null, 2, 'N'),
  ('BANK', 'DBS', 'DBS Bank', null, 1, 'N'),
  ('BANK', 'OCBC', 'OCBC Bank', null, 2, 'N'),
  ('SUPPLIER_TYPE', 'LOCAL', 'Local supplier', null, 1, 'Y'),
  ('SUPPLIER_TYPE', 'OVERSEAS', 'Overseas supplier', null, 2, 'N'),
  ('LANGUAGE', 'VANTREL', 'Base language', null, 1, 'Y'),
  ('SORTBY', 'CODE', 'By code', null, 1, 'Y'),
  ('SORTBY', 'NAME', 'By name', null, 2, 'N'),
  ('SHIP TYPE', 'AIR', 'Air freight', null, 1, 'N'),
  ('SHIP TYPE', 'SEA', 'Sea freight', null, 2, 'N'),
  ('SHIP TYPE', 'ROAD', 'Road freight', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into uom (uom, description, decimals, uom_type) values
  ('PALLET', 'Pallet', 'N', 'PALLET'),
  ('CTN', 'Carton', 'N', 'WHOLE'),
  ('BOX', 'Box', 'N', 'WHOLE'),
  ('INNER', 'Inner pack', 'N', 'INNER'),
  ('EA', 'Each', 'N', 'LOOSE'),
  ('PCS', 'Pieces', 'N', 'LOOSE'),
  ('KG', 'Kilogram', 'Y', 'LOOSE'),
  ('LTR', 'Litre', 'Y', 'LOOSE'),
  ('M', 'Metre', 'Y', 'LOOSE')
on conflict (uom) do nothing;

insert into application_status (application, status, description, seq_no) values
  ('ENTITY', 'ACTIVE', 'Active', 1),
  ('ENTITY', 'INACTIVE', 'Inactive', 2),
  ('CLIENT', 'ACTIVE', 'Active', 1),
  ('CLIENT', 'INACTIVE', 'Inactive', 2),
  ('CUSTOMER', 'ACTIVE', 'Active', 1),
  ('CUSTOMER', 'INACTIVE', 'Inactive', 2),
  ('SUPPLIER', 'APPROVED', 'Approved', 1),
  ('SUPPLIER', 'BLOCKED', 'Blocked', 2),
  ('SUPPLIER', 'INACTIVE', 'Inactive', 3),
  ('PRODUCT', 'ACTIVE', 'Active', 1),
  ('PRODUCT', 'INACTIVE', 'Inactive', 2),
  ('PRODUCT', 'OBSOLETE', 'Obsolete', 3),
  ('WAREHOUSE', 'ACTIVE', 'Active', 1),
  ('WAREHOUSE', 'INACTIVE', 'Inactive', 2)
on conflict (application, status) do nothing;

insert into order_type (doc_type, order_type, description, seq_no) values
  ('PURCHASE', 'NORMAL', 'Normal purchase', 1),
  ('PURCHASE', 'RETURN', 'Customer return', 2),
  ('RECEIPT', 'NORMAL', 'Normal receipt', 1),
  ('RECEIPT', 'RETURN', 'Return receipt', 2),
  ('RECEIPT', 'TRANSFER', 'Transfer in', 3),
  ('SALES', 'NORMAL', 'Normal order', 1),
  ('SALES', 'URGENT', 'Urgent order', 2),
  ('SALES', 'SAMPLE', 'Sample order', 3),
  ('TRANSPORT', 'DELIVERY', 'Delivery', 1),
  ('TRANSPORT', 'COLLECTION', 'Collection', 2)
on conflict (doc_type, order_type) do nothing;

insert into country_state (country, state_code, state_name) values
  ('MY', 'JHR', 'Johor'),
  ('MY', 'KUL', 'Kuala Lumpur'),
  ('MY', 'PNG', 'Penang'),
  ('MY', 'SGR', 'Selangor'),
  ('AU', 'NSW', 'New South Wales'),
  ('AU', 'VIC', 'Victoria'),
  ('AU', 'QLD', 'Queensland'),
  ('US', 'CA', 'California'),
  ('US', 'NY', 'New York'),
  ('US', 'TX', 'Texas')
on conflict (country, state_code) do nothing;

-- The default document series: the codes the screens draw, with their prefixes.
insert into last_number_counter (seq_group, seq_code, description, prefix, last_number, number_length) values
  ('DEFAULT', 'BATCH_PICK', 'Batch pick reference', 'BP', 0, 8),
  ('DEFAULT', 'TRIP REFERENCE', 'Truck loading trip', 'TR', 0, 8),
  ('DEFAULT', 'BILLING REF', 'Billing reference', 'BR', 0, 8),
  ('DEFAULT', 'PRICE_REF', 'Product price reference', 'PR', 0, 8),
  ('DEFAULT', 'PALLET RELOCATION', 'Pallet relocation', 'PRL', 0, 7),
  ('DEFAULT', 'STOCK ADJUSTMENT', 'Stock adjustment', 'ADJ', 0, 7),
  ('DEFAULT', 'ITEM RELABEL', 'Item relabel', 'IRL', 0, 7),
  ('DEFAULT', 'ITEM TRANSFER', 'Item transfer', 'ITR', 0, 7),
  ('DEFAULT', 'QA_ONHOLD', 'QA hold', 'QAH', 0, 7),
  ('DEFAULT', 'QA_RELEASE', 'QA release', 'QAR', 0, 7),
  ('DEFAULT', 'EXPORT_INTERFACE', 'Interface export', 'EXP', 0, 7),
  ('DEFAULT', 'SHIPMENT_NO', 'Shipment', 'SH', 0, 8),
  ('DEFAULT', 'CARTON NO', 'Carton', 'CT', 0, 8),
  ('DEFAULT', 'CUSTOM LOT', 'Custom lot running number', '', 0, 4)
on conflict (seq_group, seq_code) do nothing;

-- Lookup types the popup's general query serves, with their procedures. Other
-- subsystems add their own types here.
insert into popup_help_query (lookup_type, proc_name, description) values
  ('COMPANY', 'popup_company_get', 'Companies'),
  ('COMPANY CLIENT', 'popup_company_client_get', 'Clients of a company'),
  ('CUSTOMER', 'popup_customer_get', 'Customers of a client'),
  ('SUPPLIER', 'popup_supplier_get', 'Suppliers of a client'),
  ('PARAMETER', 'popup_parameter_get', 'Codes of a parameter group'),
  ('PARAMETERSORTED', 'popup_parametersorted_get', 'Codes of a parameter group in sequence'),
  ('COUNTRY_STATE', 'popup_country_state_get', 'States of a country'),
  ('WHSE_ZONE', 'popup_whse_zone_get', 'Zones of a warehouse'),
  ('WAREHOUSE', 'popup_warehouse_get', 'Warehouses'),
  ('CLT_LOCATION', 'popup_clt_location_get', 'Locations holding a client''s stock'),
  ('TIME_INTERVAL', 'popup_time_interval_get', 'Times of day'),
  ('GROUP_ITEM', 'popup_group_item_get', 'Items of a product group'),
  ('SUBSTITUTE', 'popup_substitute_get', 'Substitute items'),
  ('ORDER_TYPE', 'popup_order_type_get', 'Order types of a document type'),
  ('DELIVER_TO', 'popup_deliver_to_get', 'Delivery addresses of a customer'),
  ('PALLET_NUM', 'popup_pallet_num_get', 'Pallets in stock'),
  ('STOCK LOCATION', 'popup_stock_location_get', 'Locations holding an item'),
  ('STOCK_OWNER', 'popup_stock_owner_get', 'Stock owners of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

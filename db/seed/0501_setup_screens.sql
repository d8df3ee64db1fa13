-- Grid layouts, page tabs, code lists and lookup types of the warehouse
-- layout screens. They go into the shared tables of grid layouts, screen tabs,
-- code lists and lookup types, once those tables exist.
do $seed$
begin
  if to_regclass('public.grid_title') is not null then
    insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
      ('WHSESETUP', 0, 'Warehouse', 12, 'L', null),
      ('WHSESETUP', 1, 'Description', 40, 'L', null),

      ('STATION', 0, 'Station', 10, 'L', null), ('STATION', 1, 'Task', 10, 'L', null),
      ('STATION', 2, 'Type', 10, 'L', null), ('STATION', 3, 'Status', 10, 'L', null),
      ('STATION', 4, 'Assigned', 9, 'C', null), ('STATION', 5, 'Shipment', 12, 'L', null),
      ('STATION', 6, 'Container / Vehicle', 17, 'L', null), ('STATION', 7, 'Arrival', 14, 'L', null),
      ('STATION', 8, 'Departure', 14, 'L', null), ('STATION', 9, 'Length', 7, 'R', null),
      ('STATION', 10, 'Width', 7, 'R', null), ('STATION', 11, 'Height', 7, 'R', null),
      ('STATION', 12, 'Stack', 5, 'R', null),

      ('ZONETYPE1', 0, 'Zone', 8, 'L', null), ('ZONETYPE1', 1, 'Description', 24, 'L', null),
      ('ZONETYPE1', 2, 'Type', 10, 'L', null), ('ZONETYPE1', 3, 'Default', 7, 'C', null),
      ('ZONETYPE1', 4, 'Picks', 6, 'R', null), ('ZONETYPE1', 5, 'Period', 6, 'C', null),
      ('ZONETYPE1', 6, 'From', 5, 'R', null), ('ZONETYPE1', 7, 'To', 5, 'R', null),
      ('ZONETYPE1', 8, 'Humidity', 9, 'R', null), ('ZONETYPE1', 9, 'Area', 7, 'R', null),
      ('ZONETYPE1', 10, 'Locations', 9, 'R', null), ('ZONETYPE1', 11, 'Pallets', 7, 'R', null),

      ('ZONETYPECHECK-IN', 0, 'Sel', 3, 'C', null), ('ZONETYPECHECK-IN', 1, 'Check-In', 10, 'L', null),
      ('ZONETYPECHECK-IN', 2, 'Task', 10, 'L', null), ('ZONETYPECHECK-IN', 3, '-', 0, 'L', null),
      ('ZONETYPECHECK-IN', 4, 'Status', 10, 'L', null),
      -- the rest of the station record, read by name when a station is picked
      ('ZONETYPECHECK-IN', 5, '-', 0, 'L', null), ('ZONETYPECHECK-IN', 6, '-', 0, 'L', null),
      ('ZONETYPECHECK-IN', 7, '-', 0, 'L', null), ('ZONETYPECHECK-IN', 8, '-', 0, 'L', null),
      ('ZONETYPECHECK-IN', 9, '-', 0, 'L', null), ('ZONETYPECHECK-IN', 10, '-', 0, 'L', null),
      ('ZONETYPECHECK-IN', 11, '-', 0, 'L', null), ('ZONETYPECHECK-IN', 12, '-', 0, 'L', null),
      ('ZONETYPECHECK-IN', 13, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 0, 'Sel', 3, 'C', null), ('ZONETYPEDESPATCH', 1, 'Despatch', 10, 'L', null),
      ('ZONETYPEDESPATCH', 2, 'Task', 10, 'L', null), ('ZONETYPEDESPATCH', 3, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 4, 'Status', 10, 'L', null),
      ('ZONETYPEDESPATCH', 5, '-', 0, 'L', null), ('ZONETYPEDESPATCH', 6, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 7, '-', 0, 'L', null), ('ZONETYPEDESPATCH', 8, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 9, '-', 0, 'L', null), ('ZONETYPEDESPATCH', 10, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 11, '-', 0, 'L', null), ('ZONETYPEDESPATCH', 12, '-', 0, 'L', null),
      ('ZONETYPEDESPATCH', 13, '-', 0, 'L', null),

      ('LCST1', 0, 'Gen', 5, 'C', null), ('LCST1', 1, 'Aisle', 5, 'C', null), ('LCST1', 2, 'Bay Fr', 6, 'R', null),
      ('LCST1', 3, 'Bay To', 7, 'R', null), ('LCST1', 4, 'Lvl Fr', 5, 'R', null), ('LCST1', 5, 'Lvl To', 6, 'R', null),
      ('LCST1', 6, 'Slot Fr', 6, 'R', null), ('LCST1', 7, 'Slot To', 7, 'R', null), ('LCST1', 8, 'Zone', 7, 'L', null),
      ('LCST1', 9, 'Storage', 9, 'L', null), ('LCST1', 10, 'Status', 12, 'L', null),
      ('LCST1', 11, 'Locations', 9, 'R', null), ('LCST1', 12, 'Phy H', 6, 'R', null),
      ('LCST1', 13, 'Phy W', 6, 'R', null), ('LCST1', 14, 'Phy D', 6, 'R', null), ('LCST1', 15, 'Height', 6, 'R', null),
      ('LCST1', 16, 'Width', 6, 'R', null), ('LCST1', 17, 'Depth', 6, 'R', null), ('LCST1', 18, 'Volume', 7, 'R', null),
      ('LCST1', 19, 'Weight', 7, 'R', null), ('LCST1', 20, 'Pallets', 6, 'R', null), ('LCST1', 21, 'SKU', 5, 'R', null),
      ('LCST1', 22, 'Bonded', 8, 'C', null), ('LCST1', 23, 'Walk', 5, 'C', null), ('LCST1', 24, 'Chk Digit', 9, 'C', null),
      ('LCST1', 25, 'Row', 5, 'R', null),

      ('LOCATIONS', 0, 'Sel', 3, 'C', null), ('LOCATIONS', 1, 'Warehouse', 10, 'L', null),
      ('LOCATIONS', 2, 'Location', 12, 'L', null), ('LOCATIONS', 3, 'Pallets', 6, 'R', null),
      ('LOCATIONS', 4, 'Zone', 7, 'L', null), ('LOCATIONS', 5, 'Storage', 8, 'L', null),
      ('LOCATIONS', 6, 'Bonded', 8, 'C', null), ('LOCATIONS', 7, 'Phy H', 6, 'R', null),
      ('LOCATIONS', 8, 'Phy W', 6, 'R', null), ('LOCATIONS', 9, 'Phy D', 6, 'R', null),
      ('LOCATIONS', 10, 'Height', 6, 'R', null), ('LOCATIONS', 11, 'Width', 6, 'R', null),
      ('LOCATIONS', 12, 'Depth', 6, 'R', null), ('LOCATIONS', 13, 'Volume', 7, 'R', null),
      ('LOCATIONS', 14, 'Weight', 7, 'R', null), ('LOCATIONS', 15, 'Max Plt', 7, 'R', null),
      ('LOCATIONS', 16, 'Max SKU', 9, 'R', null), ('LOCATIONS', 17, 'Status', 8, 'L', null),
      ('LOCATIONS', 18, 'Chk Digit', 9, 'C', null),
      -- aisle, bay, level and slot: answered for the zoning map, not shown here
      ('LOCATIONS', 19, '-', 0, 'L', null), ('LOCATIONS', 20, '-', 0, 'L', null),
      ('LOCATIONS', 21, '-', 0, 'L', null), ('LOCATIONS', 22, '-', 0, 'L', null),
      ('LOCATIONSAISLE', 0, 'Aisle', 8, 'C', null),

      ('LOCATIONLITE', 0, 'Location', 12, 'L', null), ('LOCATIONLITE', 1, '-', 0, 'L', null),
      ('LOCATIONLITE', 2, '-', 0, 'L', null), ('LOCATIONLITE', 3, 'Pallets', 6, 'R', null),
      ('LOCATIONLITE', 4, 'Zone', 7, 'L', null), ('LOCATIONLITE', 5, 'Storage', 8, 'L', null),
      ('LOCATIONLITE', 6, '-', 0, 'L', null), ('LOCATIONLITE', 7, '-', 0, 'R', null),
      ('LOCATIONLITE', 8, '-', 0, 'R', null), ('LOCATIONLITE', 9, '-', 0, 'R', null),
      ('LOCATIONLITE', 10, 'Height', 6, 'R', null), ('LOCATIONLITE', 11, 'Width', 6, 'R', null),
      ('LOCATIONLITE', 12, 'Depth', 6, 'R', null), ('LOCATIONLITE', 13, 'Volume', 7, 'R', null),
      ('LOCATIONLITE', 14, 'Weight', 7, 'R', null), ('LOCATIONLITE', 15, '-', 0, 'R', null),
      ('LOCATIONLITE', 16, '-', 0, 'R', null), ('LOCATIONLITE', 17, 'Status', 8, 'L', null),
      ('LOCATIONLITE', 18, '-', 0, 'L', null), ('LOCATIONLITE', 19, '-', 0, 'L', null),
      ('LOCATIONLITE', 20, '-', 0, 'L', null), ('LOCATIONLITE', 21, '-', 0, 'L', null),
      ('LOCATIONLITE', 22, '-', 0, 'L', null),

      ('LOCZONELEVEL', 0, 'Level', 6, 'C', null),
      ('LOCZONE', 0, 'Zone', 6, 'L', null), ('LOCZONE', 1, 'Colour', 6, 'C', null),
      ('LOCZONE', 2, 'R', 5, 'R', null), ('LOCZONE', 3, 'G', 5, 'R', null), ('LOCZONE', 4, 'B', 5, 'R', null),
      ('LOCZONESTATUS', 0, 'Status', 10, 'L', null),
      ('GRIDSEL_WHSE', 0, 'Warehouse', 10, 'L', null), ('GRIDSEL_WHSE', 1, 'Description', 20, 'L', null),
      ('GRIDSEL_WHSE', 2, 'Locations', 9, 'R', null),

      ('STAFF', 0, 'Staff ID', 10, 'L', null), ('STAFF', 1, 'NRIC / Passport', 14, 'L', null),
      ('STAFF', 2, 'Name', 30, 'L', null),

      ('ROUTEMAINTAIN', 0, 'Route', 8, 'L', null), ('ROUTEMAINTAIN', 1, 'Warehouse', 10, 'L', null),
      ('ROUTEMAINTAIN', 2, 'Despatch', 9, 'L', null), ('ROUTEMAINTAIN', 3, 'Vehicle', 8, 'L', null),
      ('ROUTEMAINTAIN', 4, 'Units', 6, 'R', null), ('ROUTEMAINTAIN', 5, 'Volume', 7, 'R', null),
      ('ROUTEMAINTAIN', 6, 'Weight', 7, 'R', null), ('ROUTEMAINTAIN', 7, 'Trips', 5, 'R', null),
      ('ROUTEMAINTAIN', 8, 'Drops', 6, 'R', null), ('ROUTEMAINTAIN', 9, 'Remarks', 24, 'L', null),
      ('DELIVERYWHSE', 0, 'Route', 7, 'L', null), ('DELIVERYWHSE', 1, 'Drop', 5, 'R', null),
      ('DELIVERYWHSE', 2, 'Client', 8, 'L', null), ('DELIVERYWHSE', 3, 'Customer', 9, 'L', null),
      ('DELIVERYWHSE', 4, 'Delivery', 8, 'L', null), ('DELIVERYWHSE', 5, 'Delivery Name', 24, 'L', null),
      ('DELIVERYWHSE', 6, 'Street', 20, 'L', null), ('DELIVERYWHSE', 7, 'Town', 10, 'L', null),
      ('DELIVERYWHSE', 8, 'Postal Code', 11, 'L', null), ('DELIVERYWHSE', 9, 'Country', 8, 'L', null),
      ('UTILITYMISCELPOSTALROUTE', 0, 'Postal Code', 11, 'L', null),
      ('UTILITYMISCELPOSTALROUTE', 1, 'Route', 10, 'L', null),
      ('ROUTESTREET', 0, 'Street Code', 11, 'L', null), ('ROUTESTREET', 1, 'Street Name', 30, 'L', null),
      ('ROUTESTREET', 2, 'Street ID', 10, 'L', null),

      ('ENTITY', 0, 'Entity Code', 14, 'L', null), ('ENTITY', 1, 'Entity Name', 30, 'L', null),
      ('ENTITY', 2, 'Type', 10, 'L', null),
      ('ENTITYCONTACT', 0, 'Contact Person', 16, 'L', null), ('ENTITYCONTACT', 1, 'Job Title', 12, 'L', null),
      ('ENTITYCONTACT', 2, 'Birthday', 8, 'L', null), ('ENTITYCONTACT', 3, 'Email', 18, 'L', null),
      ('ENTITYCONTACT', 4, 'DID', 10, 'L', null), ('ENTITYCONTACT', 5, 'Spouse', 10, 'L', null),
      ('ENTITYCONTACT', 6, 'Remarks', 18, 'L', null),

      ('EQUIPMENT1', 0, 'Type', 10, 'L', null), ('EQUIPMENT1', 1, 'Description', 14, 'L', null),
      ('EQUIPMENT1', 2, '-', 0, 'L', null),
      ('EQUIPMENTDET', 0, 'Type', 8, 'L', null), ('EQUIPMENTDET', 1, 'Code', 10, 'L', null),
      ('EQUIPMENTDET', 2, 'Description', 20, 'L', null), ('EQUIPMENTDET', 3, 'Class', 8, 'L', null),
      ('EQUIPMENTDET', 4, 'Driver', 12, 'L', null), ('EQUIPMENTDET', 5, 'Parking / Port', 12, 'L', null),
      ('EQUIPMENTDET', 6, 'Load (kg)', 9, 'R', null), ('EQUIPMENTDET', 7, 'Units', 6, 'R', null),
      -- dimensions, insurance and service dates: read by name for the picked record
      ('EQUIPMENTDET', 8, '-', 0, 'L', null), ('EQUIPMENTDET', 9, '-', 0, 'L', null),
      ('EQUIPMENTDET', 10, '-', 0, 'L', null), ('EQUIPMENTDET', 11, '-', 0, 'L', null),
      ('EQUIPMENTDET', 12, '-', 0, 'L', null), ('EQUIPMENTDET', 13, '-', 0, 'L', null),
      ('EQUIPMENTDET', 14, '-', 0, 'L', null), ('EQUIPMENTDET', 15, '-', 0, 'L', null),
      ('EQUIPMENTDET', 16, '-', 0, 'L', null), ('EQUIPMENTDET', 17, '-', 0, 'L', null),
      ('EQUIPMENTDET', 18, '-', 0, 'L', null), ('EQUIPMENTDET', 19, '-', 0, 'L', null),

      ('ROUTE', 0, 'Route', 10, 'L', 6000), ('ROUTE', 1, 'Remarks', 24, 'L', null),
      ('ROUTE', 2, 'Warehouse', 10, 'L', null), ('ROUTE', 3, 'Vehicle', 8, 'L', null),
      ('EQUIPMENT', 0, 'Equipment', 10, 'L', 6000), ('EQUIPMENT', 1, 'Description', 24, 'L', null),
      ('EQUIPMENT', 2, 'Type', 8, 'L', null), ('EQUIPMENT', 3, 'Units', 6, 'R', null)
    on conflict (grid_key, col_no) do update
      set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
          form_width = excluded.form_width;
  end if;

  if to_regclass('public.app_form_control') is not null then
    insert into app_form_control (menu_option, user_group, key_code, key_desc, tool_tip, seq_no) values
      ('mnuWhseSetup', '', 'WAREHOUSE', 'Warehouse', '', 1),
      ('mnuWhseSetup', '', 'STATION', 'Stations', 'Setup Check In and Despatch stations', 2),
      ('mnuWhseSetup', '', 'ZONE', 'Zones', 'Setup warehouse zones', 3),
      ('mnuWhseSetup', '', 'LOC_SETUP', 'Locations Setup', 'Setup Locations', 4),
      ('mnuWhseSetup', '', 'LOC_MAINT', 'Location Maintain', 'Location attributes maintenance', 5),
      ('mnuWhseSetup', '', 'LOC_ZONE', 'Location Zoning', 'Location Zone and Status maintenance', 6),
      ('mnuLocation', '', 'LOC_MAINT', 'Location Maintain', 'Location attributes maintenance', 1),
      ('mnuLocation', '', 'LOC_ZONE', 'Location Zoning', 'Location Zone and Status maintenance', 2),
      ('mnuLocationLite', '', 'LOC_LITE', 'Locations', 'Location attributes maintenance', 1)
    on conflict do nothing;
  end if;

  if to_regclass('public.parameter') is not null then
    insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
      ('STORAGE', 'RACKS', 'Selective racks (1 pallet)', null, 10, 'N'),
      ('STORAGE', 'DDRACKS', 'Double-deep racks (2 pallets)', null, 11, 'N'),
      ('STORAGE', 'SHELF', 'Shelving', null, 12, 'N'),
      ('STATION_TASK', 'RECEIVE', 'Receiving', null, 1, 'Y'),
      ('STATION_TASK', 'DESPATCH', 'Despatch', null, 2, 'N'),
      ('STATION_TASK', 'STAGING', 'Staging', null, 3, 'N'),
      ('CONTAINER TYPE', 'CHECK-IN', 'Check-in station', null, 1, 'Y'),
      ('CONTAINER TYPE', 'DESPATCH', 'Despatch station', null, 2, 'N'),
      ('EQUIPMENT', 'TRUCK', 'Truck', null, 1, 'Y'),
      ('EQUIPMENT', 'VESSEL', 'Vessel', null, 2, 'N'),
      ('EQUIPMENT', 'FORKLIFT', 'Forklift', null, 3, 'N'),
      ('EQUIPMENT_CLASS', 'LIGHT', 'Light', null, 1, 'N'),
      ('EQUIPMENT_CLASS', 'HEAVY', 'Heavy', null, 2, 'N'),
      ('ENTITY_TYPE', 'CARRIER', 'Carrier', null, 1, 'Y'),
      ('ENTITY_TYPE', 'FORWARDER', 'Forwarder', null, 2, 'N'),
      ('ENTITY_TYPE', 'SHIPPER', 'Shipper', null, 3, 'N'),
      ('ENTITY_TYPE', 'AGENT', 'Agent', null, 4, 'N'),
      ('STAFF_STATUS', 'ACTIVE', 'Active', null, 1, 'Y'),
      ('STAFF_STATUS', 'RESIGNED', 'Resigned', null, 2, 'N'),
      ('JOB_TITLE', 'SUPERVISOR', 'Supervisor', null, 1, 'N'),
      ('JOB_TITLE', 'CLERK', 'Clerk', null, 2, 'N'),
      ('JOB_TITLE', 'PICKER', 'Picker', null, 3, 'N'),
      ('JOB_TITLE', 'DRIVER', 'Driver', null, 4, 'N'),
      ('JOB_TYPE', 'FULL TIME', 'Full time', null, 1, 'Y'),
      ('JOB_TYPE', 'PART TIME', 'Part time', null, 2, 'N'),
      ('JOB_TYPE', 'CONTRACT', 'Contract', null, 3, 'N'),
      ('SALARY_TERM', 'MONTHLY', 'Monthly', null, 1, 'Y'),
      ('SALARY_TERM', 'WEEKLY', 'Weekly', null, 2, 'N'),
      ('SALARY_TERM', 'HOURLY', 'Hourly', null, 3, 'N'),
      ('SALARY_PERIOD', 'MONTH', 'Month', null, 1, 'Y'),
      ('SALARY_PERIOD', 'WEEK', 'Week', null, 2, 'N'),
      ('SALARY_PERIOD', 'HOUR', 'Hour', null, 3, 'N'),
      ('PICK SEQUENCE', '1', 'Aisle by aisle', null, 1, 'Y'),
      ('PICK SEQUENCE', '2', 'Serpentine', null, 2, 'N')
    on conflict do nothing;
  end if;

  if to_regclass('public.popup_help_query') is not null then
    insert into popup_help_query (lookup_type, proc_name, description) values
      ('ROUTE', 'popup_route_get', 'Delivery routes'),
      ('EQUIPMENT', 'popup_equipment_get', 'Equipment of a type'),
      ('ENTITY', 'popup_entity_get', 'Business entities'),
      ('GRIDSEL_WHSE', 'popup_gridsel_whse_get', 'Warehouses to choose')
    on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;
  end if;
end $seed$;

-- The transport order and fleet job screens: grid layouts, the load and
-- unload point lookup and the code lists of delivery type and priority.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('TRANSPORTORDER', 0, 'Line #', 7, 'R', 11000),
  ('TRANSPORTORDER', 1, 'Service Code', 12, 'L', null),
  ('TRANSPORTORDER', 2, 'Description', 22, 'L', null),
  ('TRANSPORTORDER', 3, 'UOM', 6, 'C', null),
  ('TRANSPORTORDER', 4, 'Quantity', 8, 'R', null),
  ('TRANSPORTORDER', 5, 'Despatched', 11, 'R', null),
  ('TRANSPORTORDER', 6, 'Billing Group', 12, 'L', null),
  ('TRANSPORTORDER', 7, 'Unit Price', 9, 'R', null),
  ('TRANSPORTORDER', 8, 'Line Amount', 12, 'R', null),
  ('TRANSPORTORDER', 9, 'GST Rate', 9, 'R', null),
  ('TRANSPORTORDER', 10, 'GST Amount', 11, 'R', null),
  ('TRANSPORTORDER', 11, 'Container Number', 17, 'L', null),
  ('TRANSPORTORDER', 12, 'Container Type', 14, 'L', null),
  ('TRANSPORTORDER', 13, 'Prime Mover #', 14, 'L', null),
  ('TRANSPORTORDER', 14, 'Height (mm)', 12, 'R', null),
  ('TRANSPORTORDER', 15, 'Depth (mm)', 11, 'R', null),
  ('TRANSPORTORDER', 16, 'Width (mm)', 11, 'R', null),
  ('TRANSPORTORDER', 17, 'Volume (m3)', 12, 'R', null),
  ('TRANSPORTORDER', 18, 'Weight (kg)', 11, 'R', null),
  ('TRANSPORTORDER', 19, 'Line Status', 10, 'L', null),
  ('FLEETJOB1', 0, 'Job Number', 12, 'L', 13000),
  ('FLEETJOB1', 1, 'Status', 10, 'L', null),
  ('FLEETJOB1', 2, 'Fleet Code', 10, 'L', null),
  ('FLEETJOB1', 3, 'Pick Up', 14, 'C', null),
  ('FLEETJOB1', 4, 'Delivery', 14, 'C', null),
  ('FLEETJOB1', 5, 'Client', 9, 'L', null),
  ('FLEETJOB1', 6, 'Pick Up From', 18, 'L', null),
  ('FLEETJOB1', 7, 'Deliver To', 18, 'L', null),
  ('FLEETJOB1', 8, 'Lines', 5, 'R', null),
  ('FLEETJOB1', 9, 'Packages', 9, 'R', null),
  ('FLEETJOB1', 10, 'Volume (M3)', 12, 'R', null),
  ('FLEETJOB1', 11, 'Weight (kg)', 11, 'R', null),
  ('FLEETJOB1', 12, 'Carrier', 10, 'L', null),
  ('FLEETJOB1', 13, 'Trip Reference', 13, 'L', null),
  ('FLEETJOB1', 14, 'Instruction', 25, 'L', null),
  ('LOAD_UNLOAD', 0, 'Point', 14, 'L', 7000),
  ('LOAD_UNLOAD', 1, 'Name', 28, 'L', null),
  ('LOAD_UNLOAD', 2, 'Town', 14, 'L', null),
  ('LOAD_UNLOAD', 3, 'Country', 8, 'L', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
delete from grid_title g where g.grid_key = 'TRANSPORTORDER' and g.col_no > 19;

-- The fleet job screen's lines grid shows the requirement lines as the transport order screen does.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select 'FLEETJOB2', g.col_no, g.col_title, g.col_width, g.col_align, case when g.col_no = 0 then 8000 end
  from grid_title g where g.grid_key = 'TRANSPORTORDER'
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;
delete from grid_title g where g.grid_key = 'FLEETJOB2' and g.col_no > 19;
delete from grid_title g where g.grid_key = 'FLEETJOB1' and g.col_no > 14;
delete from grid_title g where g.grid_key = 'LOAD_UNLOAD' and g.col_no > 3;

insert into popup_help_query (lookup_type, proc_name, description) values
  ('LOAD_UNLOAD', 'popup_load_unload_get', 'Load and unload points of a client')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('DELIVERYTYPE', 'STANDARD', 'Standard delivery', null, 1, 'Y'),
  ('DELIVERYTYPE', 'EXPRESS', 'Express delivery', null, 2, 'N'),
  ('DELIVERYTYPE', 'SAMEDAY', 'Same-day delivery', null, 3, 'N'),
  ('DELIVERYPRIORITY', 'NORMAL', 'Normal priority', null, 1, 'Y'),
  ('DELIVERYPRIORITY', 'HIGH', 'High priority', null, 2, 'N'),
  ('DELIVERYPRIORITY', 'URGENT', 'Urgent', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

-- The delivery confirmation's transport order lines: an order entered on the
-- transport order screen answers its requirement lines there, whose further
-- columns get their titles too.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select 'DELIVERYCFMTODETAIL', g.col_no, g.col_title, g.col_width, g.col_align, null
  from grid_title g where g.grid_key = 'TRANSPORTORDER' and g.col_no between 6 and 19
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align;

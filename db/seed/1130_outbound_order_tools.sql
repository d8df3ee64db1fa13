-- Order tools: the grid layouts of the merge screen, the duplication and
-- the order cartons dialogs.

insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('SOMERGEPLAN', 0, 'Sel', 4, 'C', 11500),
  ('SOMERGEPLAN', 1, 'Customer', 12, 'L', null),
  ('SOMERGEPLAN', 2, 'Shipment Plan', 14, 'L', null),
  ('SOMERGEPLAN', 3, 'Customer Name', 24, 'L', null),
  ('SOMERGEPLAN', 4, 'Delivery Date', 12, 'C', null),
  ('SOMERGEPLAN', 5, 'Status', 12, 'L', null),
  ('SOMERGEPLAN', 6, 'Whse', 6, 'L', null),
  ('SOMERGEPLAN', 7, 'Lines', 6, 'R', null),
  ('SOMERGEPLAN', 8, 'Lines In Stock', 14, 'R', null),
  ('SODUPLICATE', 0, 'Multiplier', 11, 'R', 11500),
  ('SODUPLICATE', 1, 'Customer', 12, 'L', null),
  ('SODUPLICATE', 2, 'Sales Order', 14, 'L', null),
  ('SODUPLICATE', 3, 'Order Type', 10, 'L', null),
  ('SODUPLICATE', 4, 'Status', 26, 'L', null),
  ('SODUPLICATE', 5, 'Customer Name', 24, 'L', null),
  ('SODUPLICATE', 6, 'Street', 20, 'L', null),
  ('SODUPLICATE', 7, 'Building', 14, 'L', null),
  ('SODUPLICATE', 8, 'Country / Post Code', 22, 'L', null),
  ('SOCARTON', 0, 'Carton No', 20, 'L', 4000)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- The merge screen's order lines: the order line list's columns and the plan
-- a line belongs to.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width)
select 'SOMERGEDET', g.col_no, g.col_title, g.col_width, g.col_align, g.form_width
  from grid_title g where g.grid_key = 'SOENT01'
union all
select 'SOMERGEDET', 41, 'Shipment Plan', 14, 'L', null
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- Demo product master data: measures for the demo items' units (each level
-- fits its share of the level above, as the product screen's save checks), storage
-- zones, a pickface, partner codes, a price list and some side records.

update product_uom u set height = v.h, width = v.w, depth = v.d, weight = v.g,
       volume = round(v.h::numeric * v.w * v.d / 1000000000, 8), lowest_uom = case when u.packing = u.uom then 'Y' else 'N' end,
       uom_type = v.t
  from (values ('CEREAL-500', 'PALLET', 1500, 1200, 1000, 400, 'PALLET'), ('CEREAL-500', 'CTN', 360, 300, 240, 6.5, 'WHOLE'),
               ('CEREAL-500', 'EA', 300, 200, 35, 0.52, 'LOOSE'),
               ('JUICE-1L', 'PALLET', 1400, 1200, 1000, 420, 'PALLET'), ('JUICE-1L', 'CTN', 250, 200, 150, 6.4, 'WHOLE'),
               ('JUICE-1L', 'EA', 245, 80, 60, 1.05, 'LOOSE')) v(item, packing, h, w, d, g, t)
 where u.client = 'ACME' and u.item_no = v.item and u.packing = v.packing and u.height is null;

-- CORAL's tee: carton of 48 pieces, the piece its loose unit.
update product_uom u set height = v.h, width = v.w, depth = v.d, weight = v.g,
       volume = round(v.h::numeric * v.w * v.d / 1000000000, 8), lowest_uom = case when u.packing = u.uom then 'Y' else 'N' end,
       uom_type = v.t
  from (values ('TEE-BASIC', 'CTN', 400, 600, 400, 9.8, 'WHOLE'),
               ('TEE-BASIC', 'PCS', 25, 250, 300, 0.2, 'LOOSE')) v(item, packing, h, w, d, g, t)
 where u.client = 'CORAL' and u.item_no = v.item and u.packing = v.packing and u.height is null;

-- Volumes an earlier load cut to whole cubic metres are made from the measures again.
update product_uom u set volume = round(u.height * u.width * u.depth / 1000000000, 8)
 where u.client in ('ACME', 'CORAL') and u.volume = floor(u.height * u.width * u.depth / 1000000000)
   and u.volume <> round(u.height * u.width * u.depth / 1000000000, 8);

update product_master set nesting_factor = 1, stack_factor = 2, pick_seq = 12, brand = 'SUNNY',
       sub_category = null, degree_fr = 15, degree_to = 30
 where client = 'ACME' and item_no = 'CEREAL-500' and brand is null;

update zone set degree_from = 10, degree_to = 35 where warehouse = 'WH01' and zone in ('A', 'B', 'P') and degree_from is null;

insert into product_zoning (client, item_no, zone, seq_no, created_by) values
  ('ACME', 'CEREAL-500', 'A', 1, 'DEMO'), ('ACME', 'CEREAL-500', 'P', 2, 'DEMO'),
  ('ACME', 'JUICE-1L', 'A', 1, 'DEMO'), ('ACME', 'JUICE-1L', 'B', 2, 'DEMO'),
  ('ACME', 'RICE-5KG', 'B', 1, 'DEMO'),
  ('BETA', 'USB-C-1M', 'B', 1, 'DEMO'), ('BETA', 'PWR-65W', 'B', 1, 'DEMO'),
  ('CORAL', 'TEE-BASIC', 'F', 1, 'DEMO')
on conflict (client, item_no, zone) do nothing;

insert into product_pickface (client, item_no, warehouse, location, grade, pick_uom, max_qty, replenish_level,
                              prefer_location, created_by) values
  ('ACME', 'CEREAL-500', 'WH01', 'P-01-01', 'A', 'EA', 240, 48, 'Y', 'DEMO')
on conflict (client, item_no, warehouse, location) do nothing;

insert into supplier_item (client, supplier, item_no, supplier_item_no, supplier_item_descr, currency, unit_price,
                           lead_time, updated_by) values
  ('ACME', 'SUNFOODS', 'CEREAL-500', 'SF-OAT-500', 'Oat cereal 500 g', 'SGD', 2.85, 14, 'DEMO'),
  ('ACME', 'SUNFOODS', 'RICE-5KG', 'SF-RICE-5', 'Jasmine rice 5 kg', 'SGD', 7.40, 21, 'DEMO')
on conflict (client, supplier, item_no) do nothing;

insert into customer_product (client, customer, item_no, xref, description, currency, unit_price, lead_time, qa_flag,
                              updated_by) values
  ('ACME', 'FAIRMART', 'CEREAL-500', 'FM-100234', 'FairMart Oat Cereal', 'SGD', 4.90, 0, 'N', 'DEMO')
on conflict (client, customer, item_no) do nothing;

insert into product_price (client, ref_no, item_no, price_type, uom, currency, price, valid_from, valid_to, updated_by) values
  ('ACME', 'PR00000001', 'CEREAL-500', 'RETAIL', 'EA', 'SGD', 5.90, date '2026-01-01', date '2026-12-31', 'DEMO'),
  ('ACME', 'PR00000001', 'JUICE-1L', 'RETAIL', 'EA', 'SGD', 3.50, date '2026-01-01', date '2026-12-31', 'DEMO')
on conflict do nothing;

insert into product_data (client, item_no, data_id, data_value, updated_by) values
  ('ACME', 'CEREAL-500', 'INGREDIENTS', 'Whole grain oats, sugar, salt', 'DEMO')
on conflict do nothing;

insert into product_size_color_class (client, product_group, sub_category, attribute_type, attribute_value, updated_by) values
  ('CORAL', 'TOPS', '', 'SIZE', 'S', 'DEMO'), ('CORAL', 'TOPS', '', 'SIZE', 'M', 'DEMO'),
  ('CORAL', 'TOPS', '', 'SIZE', 'L', 'DEMO'), ('CORAL', 'TOPS', '', 'COLOR', 'BLACK', 'DEMO'),
  ('CORAL', 'TOPS', '', 'COLOR', 'WHITE', 'DEMO')
on conflict do nothing;

-- The counter behind the price list references starts after the demo list.
update last_number_counter set last_number = 1 where seq_group = 'DEFAULT' and seq_code = 'PRICE_REF' and last_number < 1;

-- The code lists of the item screen's product classification (brand,
-- category, the sub-categories), its ABC movement classes and the shipping
-- modes: pages of the system configuration screen, so that their codes are
-- kept there. The saves take only codes of these lists
-- (parameter_code_refusal).
insert into parameter (param_group, param_code, param_desc, param_value, seq_no) values
  ('WMS_PARAMETER', 'BRAND', 'Brands', '20', 100),
  ('WMS_PARAMETER', 'Category', 'Categories', '20', 120),
  ('WMS_PARAMETER', 'Sub Category', 'Sub-Categories', '20', 130),
  ('WMS_PARAMETER', 'Category 1', 'Sub-Categories 1', '20', 141),
  ('WMS_PARAMETER', 'Category 2', 'Sub-Categories 2', '20', 142),
  ('WMS_PARAMETER', 'Category 3', 'Sub-Categories 3', '20', 143),
  ('WMS_PARAMETER', 'Category 4', 'Sub-Categories 4', '20', 144),
  ('WMS_PARAMETER', 'Category 5', 'Sub-Categories 5', '20', 145),
  ('WMS_PARAMETER', 'ABC CLASS', 'ABC Classes', '5', 150),
  ('WMS_PARAMETER', 'SHIP MODE', 'Shipping Modes', '10', 160)
on conflict (param_group, param_code) do nothing;

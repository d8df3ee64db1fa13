-- Configuration keys of the warehouse layout. Existing values are kept.
insert into system_config (cfg_code, cfg_value, description) values
  ('LOC_AISLE_DIGIT', '2', 'Longest aisle code in characters'),
  ('LOC_SEPARATOR', '-', 'Text between aisle, bay, level and slot of a location code (may be empty)'),
  ('LOC_BAY_DIGIT', '2', 'Digits of the bay in a generated location code'),
  ('LOC_LEVEL_DIGIT', '2', 'Digits of the level in a generated location code'),
  ('LOC_SLOT_DIGIT', '2', 'Digits of the slot in a generated location code'),
  ('WAREHOUSE_DELETE_LEVEL', '50', 'Lowest access level that may delete a warehouse with its data')
on conflict (cfg_code) do nothing;

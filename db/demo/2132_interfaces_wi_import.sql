-- A fixed-position product layout for the name-driven import (files named
-- PRODUCT_*.txt): client, item and description, then the result fields.
insert into itf_fix_pos (import_id, description, sample) values
  ('TXT_PRODUCT', 'Product upload, fixed positions',
   'ACME  BOLT-M8    Bolt M8 zinc                                   ')
on conflict do nothing;
insert into itf_fix_pos_detail (import_id, pos, field_name, field_descr, data_type, start_pos, width, flag) values
  ('TXT_PRODUCT', 1, 'CLIENT', 'Client', 'C', 1, 6, ''),
  ('TXT_PRODUCT', 2, 'ITEM_NO', 'Item', 'C', 7, 12, ''),
  ('TXT_PRODUCT', 3, 'DESCRIPTION', 'Description', 'C', 19, 20, ''),
  ('TXT_PRODUCT', 4, 'WI_SQLSTATUS', 'Result status', 'N', 39, 4, ''),
  ('TXT_PRODUCT', 5, 'WI_SQLMSG', 'Result', 'C', 43, 40, '')
on conflict do nothing;

-- Reason codes offered on post-it notes; users may change them, so existing rows stay.
insert into parameter (param_group, param_code, param_desc, seq_no) values
  ('REASONCODE', 'DAMAGED', 'Goods damaged', 1),
  ('REASONCODE', 'LATE', 'Late arrival or despatch', 2),
  ('REASONCODE', 'SHORT', 'Short quantity', 3),
  ('REASONCODE', 'WRONG ITEM', 'Wrong item', 4),
  ('REASONCODE', 'CLIENT REQ', 'Client request', 5),
  ('REASONCODE', 'OTHERS', 'Other reason', 9)
on conflict (param_group, param_code) do nothing;

-- When and by whom a delivery order's advance shipping notice with its
-- document copies went out: like the delivery advice, it is mailed once per
-- delivery order, however often its documents are printed.
alter table delivery_order
  add column if not exists asn_sent_at timestamptz,
  add column if not exists asn_sent_by text;

-- When and by whom a delivery order's delivery advice went out: the advice is
-- mailed once per delivery order, however often its documents are printed.
alter table delivery_order
  add column if not exists advice_sent_at timestamptz,
  add column if not exists advice_sent_by text;

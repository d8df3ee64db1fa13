-- A nullified invoice keeps who nullified it and when, and the delivery
-- order it was made for, whose link it frees for a new invoice.
alter table invoice_master
  add column if not exists nullified_by      text,
  add column if not exists nullified_at      timestamptz,
  add column if not exists nullified_do_no   text;

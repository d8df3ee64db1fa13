-- Debit notes completed for the accounts receivable screens, and the credit
-- notes raised against posted debit notes.
--
-- acc_debit_note (made by the billing's debit note generation) gains the
-- bill-to party and address, the discount, the figures of the totals and who
-- posted and reversed it. Its figures: total_amount is the sum of the
-- line amounts (before discount), discount_amount the note's discount,
-- net_amount total_amount less discount, total_tax the GST and grand_total the
-- total to be paid. status: "DATA ENTRY" (being prepared) or "CLOSED" (posted
-- to accounts receivable). What was paid of it is the ledger's: the bank
-- settlements of its open receivable.

alter table acc_debit_note add column if not exists billto_name      text;
alter table acc_debit_note add column if not exists street           text;
alter table acc_debit_note add column if not exists building         text;
alter table acc_debit_note add column if not exists street3          text;
alter table acc_debit_note add column if not exists town             text;
alter table acc_debit_note add column if not exists state            text;
alter table acc_debit_note add column if not exists country          text;
alter table acc_debit_note add column if not exists post_code        text;
alter table acc_debit_note add column if not exists contact_person   text;
alter table acc_debit_note add column if not exists remark           text;
alter table acc_debit_note add column if not exists payment_term     text;
alter table acc_debit_note add column if not exists discount_rate    numeric not null default 0;
alter table acc_debit_note add column if not exists discount_amount  numeric not null default 0;
alter table acc_debit_note add column if not exists net_amount       numeric not null default 0;
alter table acc_debit_note add column if not exists gst_rate         numeric not null default 0;
alter table acc_debit_note add column if not exists posted_by        text;
alter table acc_debit_note add column if not exists posted_at        timestamptz;
alter table acc_debit_note add column if not exists reversed_by      text;
alter table acc_debit_note add column if not exists reversal_authoriser text;
alter table acc_debit_note add column if not exists reversed_at      timestamptz;

-- The generated notes carry no discount: their net is their amount.
update acc_debit_note set net_amount = total_amount where net_amount = 0 and total_amount <> 0;

do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'acc_debit_note_discount_rate_check') then
    alter table acc_debit_note add constraint acc_debit_note_discount_rate_check
      check (discount_rate >= 0 and discount_rate <= 100);
  end if;
end $$;

-- A line: billing group and its own reference besides the bill code.
alter table acc_debit_note_line add column if not exists billing_group text;
alter table acc_debit_note_line add column if not exists bill_ref      text;
alter table acc_debit_note_line add column if not exists updated_by    text;
alter table acc_debit_note_line add column if not exists updated_at    timestamptz;

-- Credit notes: what a credit note gives back of a posted debit note, line by
-- line. status: "DATA ENTRY" or "CLOSED" (posted to accounts receivable).
-- Figures as the debit note's: cn_amount the credited line amounts less the
-- debit note's discount, gst_amount the credited GST, cn_total their sum.
create table if not exists acc_credit_note (
  company          text not null references company (company) on update cascade,
  credit_note      text not null,
  debit_note       text not null,
  client           text not null,
  cn_date          date not null default current_date,
  document_ref     text,
  status           text not null default 'DATA ENTRY' check (status in ('DATA ENTRY', 'CLOSED')),
  billto_code      text,
  billto_name      text,
  street           text,
  building         text,
  street3          text,
  town             text,
  state            text,
  country          text,
  post_code        text,
  contact_person   text,
  currency         text,
  payment_term     text,
  gst_rate         numeric not null default 0,
  cn_amount        numeric not null default 0,
  gst_amount       numeric not null default 0,
  cn_total         numeric not null default 0,
  remark           text,
  posted_by        text,
  posted_at        timestamptz,
  reversed_by      text,
  reversal_authoriser text,
  reversed_at      timestamptz,
  created_by       text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at       timestamptz not null default now(),
  updated_by       text,
  updated_at       timestamptz,
  primary key (company, credit_note),
  foreign key (company, debit_note) references acc_debit_note (company, debit_note) on update cascade
);
create index if not exists acc_credit_note_dn_idx on acc_credit_note (company, debit_note);

-- A credit note line credits one line of the debit note (dn_line_no): at
-- most the debited quantity (over all credit notes of that line) at most at
-- the debited unit price and GST rate.
create table if not exists acc_credit_note_line (
  company          text not null,
  credit_note      text not null,
  dn_line_no       integer not null check (dn_line_no > 0),
  billing_group    text,
  bill_code        text,
  bill_detail      text,
  bill_reference   text,
  bill_uom         text,
  unit_price       numeric not null check (unit_price >= 0),
  qty              numeric not null check (qty > 0),
  amount           numeric not null default 0,
  line_gst_rate    numeric not null default 0 check (line_gst_rate >= 0),
  line_gst_amount  numeric not null default 0,
  updated_by       text,
  updated_at       timestamptz,
  primary key (company, credit_note, dn_line_no),
  foreign key (company, credit_note) references acc_credit_note (company, credit_note) on update cascade on delete cascade
);

-- Authorisations used to reverse a posted note (each once).
create table if not exists acc_note_reversal_use (
  log_id      bigint primary key,
  company     text not null,
  note_kind   text not null check (note_kind in ('DEBIT', 'CREDIT')),
  note_no     text not null,
  used_at     timestamptz not null default now()
);

-- Purchase orders completed (header with supplier address, shipping and
-- letter-of-credit information, approval; lines with their capture values),
-- returns memos with their lines, the scan store of the receipt scanning
-- dialog, and the carton labels of a receipt.

alter table purchase_order
  add column if not exists reference_no      text,
  add column if not exists order_type        text,
  add column if not exists payment_term      text,
  add column if not exists supplier_name     text,
  add column if not exists street            text,
  add column if not exists bldg              text,
  add column if not exists street3           text,
  add column if not exists town              text,
  add column if not exists state             text,
  add column if not exists country           text,
  add column if not exists post_code         text,
  add column if not exists contact           text,
  add column if not exists phone             text,
  add column if not exists fax               text,
  add column if not exists carrier           text,
  add column if not exists ship_instruction  text,
  add column if not exists request_by        text,
  add column if not exists bank_code         text,
  add column if not exists lc_reqd_date      date,
  add column if not exists letter_of_credit  text,
  add column if not exists lc_issue_date     date,
  add column if not exists lc_expiry         date,
  add column if not exists vessel            text,
  add column if not exists num_container     numeric,
  add column if not exists ship_from         text,
  add column if not exists ship_to           text,
  add column if not exists etd               date,
  add column if not exists eta               date,
  add column if not exists remarks2          text,
  add column if not exists approval_level    text,
  add column if not exists approval_flag     text not null default 'N',
  add column if not exists released_by       text,
  add column if not exists released_at       timestamptz,
  add column if not exists last_receipt      date,
  add column if not exists received_by       text;
create index if not exists purchase_order_ref_idx on purchase_order (client, reference_no);
create index if not exists purchase_order_lc_idx on purchase_order (client, letter_of_credit);

alter table purchase_order_line
  add column if not exists req_delivery  date,
  add column if not exists whole_uom     text,
  add column if not exists whole_qty     numeric,
  add column if not exists item_size     text,
  add column if not exists item_color    text,
  add column if not exists item_class    text,
  add column if not exists item_width    numeric,
  add column if not exists item_depth    numeric,
  add column if not exists item_height   numeric,
  add column if not exists item_weight   numeric,
  add column if not exists line_remark   text,
  add column if not exists udf1          text,
  add column if not exists udf2          text,
  add column if not exists udf3          text,
  add column if not exists udf4          text,
  add column if not exists udf5          text,
  add column if not exists status        text not null default 'WAITING',
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now();

-- An accepted release authorisation is used once.
create table if not exists po_release_authorisation_use (
  log_id      bigint primary key,
  client      text not null,
  po_no       text not null,
  used_at     timestamptz not null default now()
);

-- Material returns advice: a customer announces goods it sends back.
create table if not exists mra_master (
  client            text not null,
  mra_ref           text not null,
  customer          text,
  delivery_code     text,
  deliver_to        text,
  deliver_street    text,
  deliver_building  text,
  deliver_street3   text,
  deliver_town      text,
  deliver_state     text,
  deliver_country   text,
  deliver_postcode  text,
  contact_person    text,
  phone             text,
  instruction       text,
  delivery_note     text,
  status            text not null default 'DATA ENTRY',
  memo_date         date not null default current_date,
  authorised_by     text,
  authorised_at     timestamptz,
  closed_by         text,
  closed_at         timestamptz,
  created_by        text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at        timestamptz not null default now(),
  updated_by        text,
  updated_at        timestamptz,
  primary key (client, mra_ref)
);

create table if not exists mra_detail (
  client         text not null,
  mra_ref        text not null,
  line_no        integer not null check (line_no > 0),
  item_no        text not null,
  return_grade   text,
  uom            text,
  qty            numeric not null check (qty > 0),
  currency       text,
  unit_price     numeric,
  delivery_note  text,
  remark         text,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  updated_by     text,
  updated_at     timestamptz,
  primary key (client, mra_ref, line_no),
  foreign key (client, mra_ref) references mra_master (client, mra_ref) on update cascade on delete cascade
);

-- The scan store: each scan is one row with the item and quantity it was
-- resolved to (signed), until the pallet's scans are posted or aborted.
alter table receipt_scan
  add column if not exists item_no      text,
  add column if not exists uom          text,
  add column if not exists grade        text,
  add column if not exists item_size    text,
  add column if not exists item_color   text,
  add column if not exists item_class   text,
  add column if not exists batch_no     text,
  add column if not exists lot_no       text,
  add column if not exists expiry_date  date,
  add column if not exists prod_date    date,
  add column if not exists carton_no    text,
  add column if not exists sign         text not null default '+',
  add column if not exists status       text not null default 'SCANNED';
create index if not exists receipt_scan_pallet_idx on receipt_scan (client, receipt_no, pallet_no, status);
create index if not exists receipt_scan_carton_idx on receipt_scan (client, carton_no);

-- Carton labels of a receipt, generated per user.
create table if not exists receipt_carton_label (
  client      text not null,
  receipt_no  text not null,
  user_id     text not null,
  serial_no   text not null,
  label_type  text not null default 'Y',
  pallet      text,
  item_no     text,
  description text,
  pack_qty    numeric,
  created_at  timestamptz not null default now(),
  primary key (user_id, receipt_no, serial_no)
);

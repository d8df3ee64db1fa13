-- Air waybills and road consignment notes.
--
-- An air waybill is keyed by airline code, country (origin) code and its
-- number. Its header holds the boxes of the printed form; its rating lines
-- (chargeable weight times rate), its charges summary (prepaid and collect)
-- and its other charges due agent or carrier are kept beside it. A waybill
-- is "DATA ENTRY" until it is closed ("CLOSED"); a closed one takes no change.

create table if not exists airwaybill_master (
  airline  text not null,
  country  text not null,
  awb_no   text not null,
  primary key (airline, country, awb_no)
);
alter table airwaybill_master
  add column if not exists hawb_no               text,
  add column if not exists status                text not null default 'DATA ENTRY',
  add column if not exists agent_address         text,
  add column if not exists client                text not null,
  add column if not exists client_name           text,
  add column if not exists client_address        text,
  add column if not exists sales_order           text,
  add column if not exists consignee             text,
  add column if not exists consignee_name        text,
  add column if not exists consignee_address     text,
  add column if not exists agent_info            text,
  add column if not exists agent_iata_code       text,
  add column if not exists account_no            text,
  add column if not exists airport_departure     text,
  add column if not exists airport_to            text,
  add column if not exists carrier_via           text,
  add column if not exists airport_to_2          text,
  add column if not exists carrier_via_2         text,
  add column if not exists airport_to_3          text,
  add column if not exists carrier_via_3         text,
  add column if not exists airport_destination   text,
  add column if not exists requested_flight      text,
  add column if not exists requested_date        date,
  add column if not exists accounting_info       text,
  add column if not exists reference_no          text,
  add column if not exists shipment_info         text,
  add column if not exists shipment_info_2       text,
  add column if not exists currency              text,
  add column if not exists charge_code           text,
  add column if not exists wt_val_ppd            text,
  add column if not exists wt_val_col            text,
  add column if not exists other_ppd             text,
  add column if not exists other_col             text,
  add column if not exists value_carriage        text,
  add column if not exists value_custom          text,
  add column if not exists amount_insured        text,
  add column if not exists handling_information  text,
  add column if not exists sci                   text,
  add column if not exists behalf_shipper        text,
  add column if not exists execute_date          date,
  add column if not exists execute_place         text,
  add column if not exists execute_by            text,
  -- The charges summary: ten amounts, each prepaid and collect.
  add column if not exists weight_charge_ppd     numeric not null default 0,
  add column if not exists weight_charge_col     numeric not null default 0,
  add column if not exists valuation_charge_ppd  numeric not null default 0,
  add column if not exists valuation_charge_col  numeric not null default 0,
  add column if not exists tax_ppd               numeric not null default 0,
  add column if not exists tax_col               numeric not null default 0,
  add column if not exists etc_agent_charge_ppd   numeric not null default 0,
  add column if not exists etc_agent_charge_col   numeric not null default 0,
  add column if not exists etc_carrier_charge_ppd numeric not null default 0,
  add column if not exists etc_carrier_charge_col numeric not null default 0,
  -- The other charges as printed: written from the other charge lines, and
  -- the user's own text after it (together at most 255 characters).
  add column if not exists other_charge          text,
  add column if not exists other_charge2         text,
  add column if not exists closed_by             text,
  add column if not exists closed_at             timestamptz,
  add column if not exists created_by            text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at            timestamptz not null default now(),
  add column if not exists updated_by            text,
  add column if not exists updated_at            timestamptz;
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'airwaybill_master_status_check') then
    alter table airwaybill_master add constraint airwaybill_master_status_check
      check (status in ('DATA ENTRY', 'CLOSED'));
  end if;
end $$;
create index if not exists airwaybill_master_client_idx on airwaybill_master (client);

-- A rating line: pieces, weights, rate class, commodity, chargeable weight
-- and rate; its total is chargeable weight times rate, exact.
create table if not exists airwaybill_detail (
  airline  text not null,
  country  text not null,
  awb_no   text not null,
  line_no  integer not null,
  primary key (airline, country, awb_no, line_no),
  foreign key (airline, country, awb_no) references airwaybill_master on update cascade on delete cascade
);
alter table airwaybill_detail
  add column if not exists pieces             numeric,
  add column if not exists gross_weight       numeric,
  add column if not exists weight_unit        text,
  add column if not exists rate_class         text,
  add column if not exists item_no            text,
  add column if not exists chargeable_weight  numeric,
  add column if not exists rate               numeric,
  add column if not exists total              numeric not null default 0,
  add column if not exists nature_of_goods    text,
  add column if not exists pay_mode           text not null default 'P' check (pay_mode in ('P', 'C')),
  add column if not exists created_by         text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at         timestamptz not null default now(),
  add column if not exists updated_by         text,
  add column if not exists updated_at         timestamptz;

-- An other charge: a charge code and amount, prepaid or collect, due agent
-- ("A") or carrier ("C").
create table if not exists airwaybill_etc_charge (
  airline  text not null,
  country  text not null,
  awb_no   text not null,
  line_no  integer not null,
  primary key (airline, country, awb_no, line_no),
  foreign key (airline, country, awb_no) references airwaybill_master on update cascade on delete cascade
);
alter table airwaybill_etc_charge
  add column if not exists charge_code  text not null,
  add column if not exists amount       numeric not null default 0,
  add column if not exists pay_mode     text not null default 'P' check (pay_mode in ('P', 'C')),
  add column if not exists due_to       text not null default 'A' check (due_to in ('A', 'C')),
  add column if not exists created_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at   timestamptz not null default now(),
  add column if not exists updated_by   text,
  add column if not exists updated_at   timestamptz;

-- The road consignment note of one truck load for one client: the boxes of
-- the note and its goods lines.
create table if not exists connote_header (
  client    text not null,
  load_ref  text not null,
  primary key (client, load_ref)
);
alter table connote_header
  add column if not exists clt_address         text,
  add column if not exists cust_address        text,
  add column if not exists dlvr_address        text,
  add column if not exists collection_address  text,
  add column if not exists document_attached   text,
  add column if not exists sender_instruction  text,
  add column if not exists payment_term        text,
  add column if not exists cod_flag            text not null default 'N' check (cod_flag in ('Y', 'N')),
  add column if not exists carrier_address     text,
  add column if not exists carrier2_address    text,
  add column if not exists carrier_remark      text,
  add column if not exists special_agreement   text,
  add column if not exists imo_class           text,
  add column if not exists imo_number          text,
  add column if not exists imo_letter          text,
  add column if not exists created_by          text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at          timestamptz not null default now(),
  add column if not exists updated_by          text,
  add column if not exists updated_at          timestamptz;

create table if not exists connote_line (
  client    text not null,
  load_ref  text not null,
  line_no   integer not null,
  primary key (client, load_ref, line_no),
  foreign key (client, load_ref) references connote_header on update cascade on delete cascade
);
alter table connote_line
  add column if not exists marks         text,
  add column if not exists num_pack      numeric,
  add column if not exists pack_method   text,
  add column if not exists goods_nature  text,
  add column if not exists weight        numeric,
  add column if not exists volume        numeric,
  add column if not exists created_by    text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at    timestamptz not null default now(),
  add column if not exists updated_by    text,
  add column if not exists updated_at    timestamptz;

-- Sales order entry: the order header as the order screen keeps it, its
-- extension (instructions, customs texts, commercial fields), the line as
-- entered (units, prices, attributes, user fields), despatch loads and the
-- transport order of an order. The shared rows (lines, allocations,
-- delivery orders) are made in 1100; this adds what order entry needs.

alter table sales_order_master
  add column if not exists customer_name        text,
  add column if not exists contact              text,
  add column if not exists telephone            text,
  add column if not exists fax                  text,
  add column if not exists bill_to              text,
  add column if not exists bill_street          text,
  add column if not exists bill_bldg            text,
  add column if not exists bill_street3         text,
  add column if not exists bill_town            text,
  add column if not exists bill_state           text,
  add column if not exists bill_country         text,
  add column if not exists bill_postcode        text,
  add column if not exists payment_term         text,
  add column if not exists dlvr_code            text,
  add column if not exists dlvr_to              text,
  add column if not exists dlvr_street          text,
  add column if not exists dlvr_bldg            text,
  add column if not exists dlvr_street3         text,
  add column if not exists dlvr_town            text,
  add column if not exists dlvr_state           text,
  add column if not exists dlvr_country         text,
  add column if not exists dlvr_postcode        text,
  add column if not exists reference_no         text,
  add column if not exists invoice_no           text,
  add column if not exists consignment_no       text,
  add column if not exists full_pick_flag       text not null default 'N',
  add column if not exists backorder            text not null default 'N',
  add column if not exists priority             integer not null default 50,
  add column if not exists shipment_no          text,
  add column if not exists ship_mode            text,
  add column if not exists vessel               text,
  add column if not exists etd                  date,
  add column if not exists awb_no               text,
  add column if not exists hawb_no              text,
  add column if not exists bl_no                text,
  add column if not exists carrier              text,
  add column if not exists container            text,
  add column if not exists vehicle              text,
  add column if not exists route                text,
  add column if not exists dlvry_stop           numeric,
  add column if not exists despatch             text,
  add column if not exists remarks              text,
  add column if not exists custom_type          text,
  add column if not exists custom_permit_no     text,
  add column if not exists customer_po_no       text,
  add column if not exists service_nonbillable  text not null default 'N',
  add column if not exists pick_date            date,
  add column if not exists voyage_no            text,
  add column if not exists seal_id              text,
  add column if not exists required_date        date,
  add column if not exists num_trip             numeric,
  add column if not exists udf1                 text,
  add column if not exists udf2                 text,
  add column if not exists udf3                 text,
  add column if not exists udf4                 text,
  add column if not exists udf5                 text,
  add column if not exists operator             text,
  -- the extension record
  add column if not exists picking_instruction  text,
  add column if not exists packing_instruction  text,
  add column if not exists delivery_instruction text,
  add column if not exists custom_text1         text,
  add column if not exists custom_text2         text,
  add column if not exists delivery_term        text,
  add column if not exists to_currency          text,
  add column if not exists customer_vat_id      text,
  add column if not exists host_invoice         text,
  add column if not exists debit_note           text,
  -- processing dates
  add column if not exists released_at          timestamptz,
  add column if not exists picked_by            text,
  add column if not exists picked_date          timestamptz,
  add column if not exists date_packed          timestamptz,
  add column if not exists date_do_print        timestamptz,
  add column if not exists date_despatched      timestamptz,
  add column if not exists date_closed          timestamptz,
  add column if not exists do_no                text;
create index if not exists sales_order_master_ref_idx on sales_order_master (client, reference_no);
create index if not exists sales_order_master_invoice_idx on sales_order_master (client, invoice_no);

alter table sales_order_line
  add column if not exists whole_uom        text,
  add column if not exists whole_qty        numeric,
  add column if not exists input_uom        text,
  add column if not exists input_qty        numeric,
  add column if not exists qty_short        numeric not null default 0,   -- closed short at release (loose unit)
  add column if not exists currency         text,
  add column if not exists unit_price       numeric,
  add column if not exists receipt_date     date,
  add column if not exists production_date  date,
  add column if not exists supplier         text,
  add column if not exists location         text,
  add column if not exists custom_lot       text,
  add column if not exists pallet_no        text,
  add column if not exists ppq_packing      text,
  add column if not exists ppq_qty          text,
  add column if not exists user_defined     text,
  add column if not exists udf1             text,
  add column if not exists udf2             text,
  add column if not exists udf3             text,
  add column if not exists udf4             text,
  add column if not exists udf5             text,
  add column if not exists udf6             text,
  add column if not exists line_discount    numeric,
  add column if not exists line_gst         numeric,
  add column if not exists line_remark      text,
  add column if not exists origin_country   text,
  add column if not exists serial_no        text;

-- A despatch load: the orders one press of "Delivery Order" (or truck
-- loading) sends together, keyed by the session key the screen makes.
create table if not exists despatch_load (
  load_key  text not null,
  client    text not null,
  order_no  text not null,
  primary key (load_key, client, order_no)
);
alter table despatch_load
  add column if not exists warehouse   text,
  add column if not exists customer    text,
  add column if not exists carrier     text,
  add column if not exists container   text,
  add column if not exists vehicle     text,
  add column if not exists route       text,
  add column if not exists delivery_order_no text,
  add column if not exists created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at  timestamptz not null default now();

-- The transport order of a sales order (one per order).
create table if not exists sales_transport_order (
  client    text not null,
  order_no  text not null,
  primary key (client, order_no)
);
alter table sales_transport_order
  add column if not exists transport_order      text not null,
  add column if not exists etd_date             date,
  add column if not exists etd_time             text,
  add column if not exists loading_reference    text,
  add column if not exists bill_description     text,
  add column if not exists unloading_reference  text,
  add column if not exists eta_time             text,
  add column if not exists currency             text,
  add column if not exists unit_price           numeric,
  add column if not exists carrier              text,
  add column if not exists load_ref             text,
  add column if not exists created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists created_at  timestamptz not null default now(),
  add column if not exists updated_by  text,
  add column if not exists updated_at  timestamptz;

alter table order_type add column if not exists order_class text;

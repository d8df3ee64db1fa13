-- Billing counts a charge in its rate's unit, and shows each charge apart.
--
-- charge_kind tells the lines of one bill code apart that are different
-- charges: "RATE" a quantity priced at its rate, "MINIMUM" a quantity billed
-- at its quotation line's minimum charge instead, "TOPUP" what a period's
-- storage adds to reach that minimum. The Billable Services Summary gives
-- each its own row, so a top-up (1) is never added to the pallets it tops up.
-- Lines stored before say which they are only by their description, which
-- the computations wrote in fixed words: they are marked from it.
do $$ begin
  if not exists (select 1 from pg_attribute a join pg_type t on t.typrelid = a.attrelid
                  where t.typname = 'acc_charge_line' and a.attname = 'charge_kind' and not a.attisdropped) then
    alter type acc_charge_line add attribute charge_kind text;
  end if;
end $$;

alter table acc_billable_activity
  add column if not exists charge_kind text not null default 'RATE'
    check (charge_kind in ('RATE', 'MINIMUM', 'TOPUP'));

update acc_billable_activity a
   set charge_kind = case when a.description like 'Minimum charge top-up %' then 'TOPUP' else 'MINIMUM' end
 where a.charge_kind = 'RATE'
   and (a.description like 'Minimum charge top-up %' or a.description like '%(minimum charge)%');

-- What a computation found but could not bill in its rate's unit: an item
-- without that unit among its packings (a per-carton rate and an item kept
-- only in pieces), or a line that names no pallet under a per-pallet rate.
-- It is listed with the billing reference, in the item's loose unit, and
-- never billed as pieces; the computation that stored it replaces it as it
-- replaces its activities.
create table if not exists acc_unbilled_quantity (
  unbilled_id    bigint generated always as identity primary key,
  client         text not null,
  bill_ref       text not null,
  source         text not null,
  doc_ref        text,
  trx_date       date,
  billing_group  text,
  bill_code      text,
  description    text not null,
  bill_uom       text,
  item_no        text,
  unit_uom       text,
  unit_qty       numeric,
  created_by     text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at     timestamptz not null default now(),
  foreign key (client, bill_ref) references acc_billing_reference (client, bill_ref) on update cascade on delete cascade,
  foreign key (client, item_no) references product_master (client, item_no) on update cascade
);
create index if not exists acc_unbilled_quantity_ref_idx on acc_unbilled_quantity (client, bill_ref, source);
create index if not exists acc_unbilled_quantity_item_no_ref_idx on acc_unbilled_quantity (item_no, client);

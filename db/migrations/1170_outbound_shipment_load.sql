-- Shipment loading: the picked pallets of a shipment's orders loaded into its
-- containers. A pallet stands in one container of its shipment at a time; a
-- pallet not loaded has no row.
create table if not exists shipment_container_pallet (
  client       text not null,
  shipment_no  text not null,
  order_no     text not null,
  pallet_no    text not null,   -- stored pallet ID (with its suffix)
  primary key (client, shipment_no, order_no, pallet_no)
);
alter table shipment_container_pallet
  add column if not exists customer    text,
  add column if not exists container   text not null,
  add column if not exists seq_no      bigint generated always as identity,
  add column if not exists loaded_by   text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  add column if not exists loaded_at   timestamptz not null default now();
do $$ begin
  if not exists (select 1 from pg_constraint where conname = 'shipment_container_pallet_packing_fkey') then
    alter table shipment_container_pallet add constraint shipment_container_pallet_packing_fkey
      foreign key (client, shipment_no) references shipment_packing (client, shipment_no)
      on update cascade on delete cascade;
  end if;
end $$;
create index if not exists shipment_container_pallet_container_idx
  on shipment_container_pallet (client, shipment_no, container);

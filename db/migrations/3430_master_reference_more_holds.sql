-- More columns that name a master record but cannot be keys hold the
-- master's row as a row is written (master_reference_hold, as 3421):
--   where a pallet stands, where a works order or its task takes stock
--     from, where it puts it, a count line's and a service part's location:
--     a location of the row's warehouse, or a dock or station (no location);
--   a transport order's carrier, a bill of lading's carrier on whose behalf
--     and an air waybill's airlines, typed as free text;
--   an air waybill's consignee: a customer of its client or one of its
--     delivery addresses;
--   a location code kept without its warehouse (an order line's or an owner
--     transfer line's location, a kit's set line's, an attribute series'):
--     the locations of that code in every warehouse, as the delete check
--     reads it, found by the code's own index. (A receipt line's location
--     is given at check-in with the stock record standing there, whose key
--     holds the location.)
create index if not exists location_code_hold_idx on location (location);

-- A code that names no master is kept as typed; one whose master was
-- deleted while the write waited for the delete is refused.
do $$
declare
  r record;
begin
  for r in
    select * from (values
      ('pallet', 'location', 'warehouse', 'LOCATION'),
      ('works_orders', 'from_location', 'warehouse', 'LOCATION'),
      ('works_orders', 'to_location', 'warehouse', 'LOCATION'),
      ('works_order_task', 'from_location', 'warehouse', 'LOCATION'),
      ('stock_count_line', 'location', 'warehouse', 'LOCATION'),
      ('crm_service_parts', 'location', 'warehouse', 'LOCATION'),
      ('sales_transport_order', 'carrier', '', 'ENTITY'),
      ('bill_lading', 'on_behalf_carrier', '', 'ENTITY'),
      ('airwaybill_master', 'carrier_via', '', 'ENTITY'),
      ('airwaybill_master', 'carrier_via_2', '', 'ENTITY'),
      ('airwaybill_master', 'carrier_via_3', '', 'ENTITY'),
      ('airwaybill_master', 'consignee', 'client', 'CUSTOMER'),
      ('sales_order_line', 'location', '', 'LOCATION'),
      ('owner_trf_detail', 'location', '', 'LOCATION'),
      ('kit_order_set', 'location', '', 'LOCATION'),
      ('attribute_series', 'location', '', 'LOCATION')) v(table_name, code_column, scope_column, kind)
     where to_regclass(v.table_name) is not null
  loop
    execute format('drop trigger if exists %I on %I', left(r.table_name || '_' || r.code_column, 50) || '_hold_ins',
                   r.table_name);
    execute format('create trigger %I before insert on %I for each row when (new.%I is not null) '
                   'execute function master_reference_hold(%L, %L, %L, %L)',
                   left(r.table_name || '_' || r.code_column, 50) || '_hold_ins', r.table_name, r.code_column,
                   r.kind, r.code_column, r.scope_column, '');
    execute format('drop trigger if exists %I on %I', left(r.table_name || '_' || r.code_column, 50) || '_hold_upd',
                   r.table_name);
    execute format('create trigger %I before update on %I for each row '
                   'when (new.%I is not null and (new.%I is distinct from old.%I%s)) '
                   'execute function master_reference_hold(%L, %L, %L, %L)',
                   left(r.table_name || '_' || r.code_column, 50) || '_hold_upd', r.table_name, r.code_column,
                   r.code_column, r.code_column,
                   case when r.scope_column <> '' then format(' or new.%I is distinct from old.%I', r.scope_column,
                                                             r.scope_column) else '' end,
                   r.kind, r.code_column, r.scope_column, '');
  end loop;
end $$;

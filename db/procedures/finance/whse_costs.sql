-- Warehouse operation costs: the amounts of the cost items (code list
-- "WAREHOUSE COST", the item's default cost group in its value) per warehouse
-- and year or zone, with the storage facts the costs calculator works from.

-- Every cost item with its amounts for the year ("WAREHOUSE") or zone
-- ("COSTING"); each row also carries the warehouse's storage facts.
create or replace function warehouse_costs_get(p_warehouse text, p_page text, p_year_zone text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, warehouse_area numeric, num_pallet numeric,
              usage_percent numeric, pallet_height numeric, pallet_depth numeric, pallet_width numeric,
              whse_cost_code text, whse_cost_descr text, whse_cost_group text, year_zone text, amount numeric,
              simulation numeric)
language plpgsql stable as $$
declare
  v_whse text := clean_key(p_warehouse);
  v_page text := coalesce(clean_key(p_page), 'WAREHOUSE');
  v_key  text := clean_key(p_year_zone);
  f warehouse_cost_profile%rowtype;
begin
  if v_whse is null or not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return query select -1, 'Error! Invalid Warehouse.'::text, coalesce(p_warehouse, ''), null::numeric, null::numeric,
                        null::numeric, null::numeric, null::numeric, null::numeric, null::text, null::text, null::text,
                        null::text, null::numeric, null::numeric;
    return;
  end if;
  if not acting_warehouse_open(v_whse) then
    return query select -1, 'Error! You are not authorised for warehouse ' || v_whse || '.', ''::text, null::numeric,
                        null::numeric, null::numeric, null::numeric, null::numeric, null::numeric, null::text, null::text,
                        null::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  select * into f from warehouse_cost_profile p where p.warehouse = v_whse;
  if v_page = 'WAREHOUSE' and v_key is not null and v_key !~ '^[0-9]{4}$' then
    return query select -1, 'Error! Year must be four digits.'::text, v_key, f.warehouse_area, f.num_pallet,
                        f.usage_percent, f.pallet_height, f.pallet_depth, f.pallet_width, null::text, null::text,
                        null::text, null::text, null::numeric, null::numeric;
    return;
  end if;
  return query
  select 0, ''::text, ''::text, f.warehouse_area, f.num_pallet, f.usage_percent, f.pallet_height, f.pallet_depth,
         f.pallet_width, p.param_code, coalesce(c.whse_cost_descr, p.param_desc),
         coalesce(c.whse_cost_group, nullif(p.param_value, ''), 'STORAGE'), v_key, coalesce(c.amount, 0), c.simulation
    from parameter p
    left join warehouse_cost c on c.warehouse = v_whse and c.cost_kind = v_page and c.year_zone = v_key
                              and c.whse_cost_code = p.param_code
   where p.param_group = 'WAREHOUSE COST' and p.active_flag = 'Y' and v_key is not null
   order by p.seq_no, p.param_code;
end $$;

create or replace function warehouse_costs_refusal(p_warehouse text, p_page text, p_year_zone text)
returns text
language plpgsql stable as $$
begin
  return case
    when clean_key(p_warehouse) is null or not exists (select 1 from warehouse w where w.warehouse = clean_key(p_warehouse))
      then 'Error! Invalid Warehouse.'
    when not acting_warehouse_open(clean_key(p_warehouse)) then 'Error! You are not authorised for this warehouse.'
    when coalesce(clean_key(p_page), '') not in ('WAREHOUSE', 'COSTING') then 'Error! Unknown cost page.'
    when clean_key(p_year_zone) is null then
      case when clean_key(p_page) = 'COSTING' then 'Error! Zone is required.' else 'Error! Year is required.' end
    when clean_key(p_page) = 'WAREHOUSE' and clean_key(p_year_zone) !~ '^[0-9]{4}$' then 'Error! Year must be four digits.'
  end;
end $$;

create or replace function warehouse_costs_update(p_user_id text, p_warehouse text, p_page text, p_year_zone text,
    p_cost_code text, p_cost_descr text, p_cost_group text, p_amount numeric, p_simulation numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text := warehouse_costs_refusal(p_warehouse, p_page, p_year_zone);
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if clean_key(p_cost_code) is null then
    return query select * from status_row(-1, 'Error! Whse Cost Code is required.'); return;
  end if;
  -- A costing page's zone is a zone of the warehouse, said before the hold
  -- would refuse it (which refuses one deleted while this save waited).
  if clean_key(p_page) = 'COSTING'
     and not exists (select 1 from zone z where z.warehouse = clean_key(p_warehouse) and z.zone = clean_key(p_year_zone)) then
    return query select * from status_row(-1, format('Error! Zone %s does not exist.', clean_key(p_year_zone)),
                                          clean_key(p_warehouse));
    return;
  end if;
  insert into warehouse_cost (warehouse, cost_kind, year_zone, whse_cost_code, whse_cost_descr, whse_cost_group, amount,
                              simulation, updated_by, updated_at)
  values (clean_key(p_warehouse), clean_key(p_page), clean_key(p_year_zone), clean_key(p_cost_code),
          clean_text(p_cost_descr), clean_key(p_cost_group), coalesce(p_amount, 0), p_simulation, acting_user(), now())
  on conflict (warehouse, cost_kind, year_zone, whse_cost_code) do update
     set whse_cost_descr = excluded.whse_cost_descr, whse_cost_group = excluded.whse_cost_group,
         amount = excluded.amount, simulation = excluded.simulation, updated_by = excluded.updated_by,
         updated_at = now();
  return query select * from status_row(0, 'Cost saved.');
end $$;

create or replace function warehouse_costs_delete(p_user_id text, p_warehouse text, p_page text, p_year_zone text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text := warehouse_costs_refusal(p_warehouse, p_page, p_year_zone);
  v_count integer;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  delete from warehouse_cost c
   where c.warehouse = clean_key(p_warehouse) and c.cost_kind = clean_key(p_page) and c.year_zone = clean_key(p_year_zone);
  get diagnostics v_count = row_count;
  return query select * from status_row(0, count_text(v_count, 'cost') || ' cleared.');
end $$;

create or replace function warehouse_costs_simulation_clear(p_user_id text, p_warehouse text, p_year text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text := warehouse_costs_refusal(p_warehouse, 'WAREHOUSE', p_year);
  v_count integer;
begin
  return query select * from acting_refused(); if found then return; end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  update warehouse_cost c set simulation = null, updated_by = acting_user(), updated_at = now()
   where c.warehouse = clean_key(p_warehouse) and c.cost_kind = 'WAREHOUSE' and c.year_zone = clean_key(p_year)
     and c.simulation is not null;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Simulation cleared.', count_text(v_count, 'cost'));
end $$;

-- Copies a year's costs over another year's (the target's items replaced).
create or replace function warehouse_costs_copy(p_user_id text, p_warehouse text, p_from_year text, p_to_year text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_refuse text := coalesce(warehouse_costs_refusal(p_warehouse, 'WAREHOUSE', p_to_year),
                            warehouse_costs_refusal(p_warehouse, 'WAREHOUSE', p_from_year));
  v_count integer;
begin
  return query select * from acting_refused(); if found then return; end if;
  if clean_key(p_from_year) is null then
    return query select * from status_row(-1, 'Error! Year to copy from is required.'); return;
  end if;
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  if clean_key(p_from_year) = clean_key(p_to_year) then
    return query select * from status_row(-1, 'Error! Copy from the same year.', p_to_year); return;
  end if;
  if not exists (select 1 from warehouse_cost c where c.warehouse = clean_key(p_warehouse) and c.cost_kind = 'WAREHOUSE'
                    and c.year_zone = clean_key(p_from_year)) then
    return query select * from status_row(-1, 'Error! No costs in year ' || clean_key(p_from_year) || '.'); return;
  end if;
  delete from warehouse_cost c
   where c.warehouse = clean_key(p_warehouse) and c.cost_kind = 'WAREHOUSE' and c.year_zone = clean_key(p_to_year);
  insert into warehouse_cost (warehouse, cost_kind, year_zone, whse_cost_code, whse_cost_descr, whse_cost_group, amount,
                              simulation, updated_by, updated_at)
  select c.warehouse, c.cost_kind, clean_key(p_to_year), c.whse_cost_code, c.whse_cost_descr, c.whse_cost_group,
         c.amount, c.simulation, acting_user(), now()
    from warehouse_cost c
   where c.warehouse = clean_key(p_warehouse) and c.cost_kind = 'WAREHOUSE' and c.year_zone = clean_key(p_from_year);
  get diagnostics v_count = row_count;
  return query select * from status_row(0, 'Year ' || clean_key(p_from_year) || ' copied to ' || clean_key(p_to_year) || '.',
                                        count_text(v_count, 'cost'));
end $$;

-- The handling cost of each system or adhoc bill code of the quotations in
-- force at the warehouse's clients (those the user may work on): one operator's daily cost over the work
-- units an operator does a day (3 places).
create or replace function warehouse_costs_handling_get(p_warehouse text, p_cost_fte numeric)
returns table(bill_code text, bill_description text, work_unit numeric, service_cost numeric)
language plpgsql stable as $$
begin
  return query
  select d.bill_code, max(coalesce(t.trx_descr, d.description)), max(d.work_unit),
         round(coalesce(p_cost_fte, 0) / nullif(max(d.work_unit), 0), 3)
    from acc_service_quotation q
    join acc_service_quotation_detail d on d.company = q.company and d.quotation_no = q.quotation_no
    left join acc_trx_code t on t.company = d.company and t.trx_code = d.bill_code
   where q.status = 'ACTIVE' and current_date between q.valid_from and q.valid_till
     and d.bill_type in ('SYSTEM', 'ADHOC')
     and q.client in (select cw.client from client_warehouse cw where cw.warehouse = clean_key(p_warehouse))
     and q.client in (select ac from acting_clients() ac)
     and acting_warehouse_open(clean_key(p_warehouse))
   group by d.bill_code
   order by d.bill_code;
end $$;

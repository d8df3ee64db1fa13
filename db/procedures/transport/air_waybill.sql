-- Air waybills (the air waybill screen, mnuAirWaybill): the header, the rating
-- lines, the charges summary and the other charges of a waybill keyed by
-- airline, country (origin) and number. Amounts are exact numerics: a rating
-- line's total is chargeable weight times rate; the weight charges follow the
-- rating lines and the charges due agent and carrier the other charges, each
-- by pay mode; the totals are the sums of the five amounts of each pay mode.
-- A closed waybill takes no change; the acting user is the maker.

-- Why a waybill may not be changed (null when it may): an incomplete key, an
-- unknown waybill (unless p_new_ok), a closed one, or a client the acting
-- user may not work on.
create or replace function airwaybill_change_refusal(p_airline text, p_country text, p_awb_no text,
                                                     p_new_ok boolean default false)
returns text
language plpgsql stable as $$
declare
  v_row airwaybill_master;
begin
  if clean_key(p_airline) is null or clean_key(p_country) is null or clean_key(p_awb_no) is null then
    return 'Error! Please specify airline, country and air waybill number.';
  end if;
  select * into v_row from airwaybill_master m
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no);
  if not found then
    return case when p_new_ok then null else key_not_found('Air waybill', clean_key(p_awb_no)) end;
  end if;
  if v_row.status = 'CLOSED' then
    return 'Error! Air waybill ' || v_row.awb_no || ' is CLOSED.';
  end if;
  return client_refusal(v_row.client, 'mnuAirWaybill');
end $$;

-- The figures that follow the lines: the weight charges from the rating
-- lines, the charges due agent and carrier and the printed other-charges text
-- from the other charges, then the pay-mode marks of WT/VAL and Others.
create or replace function airwaybill_charges_refresh(p_airline text, p_country text, p_awb_no text,
                                                      p_weights boolean, p_others boolean)
returns void
language plpgsql as $$
begin
  if p_weights then
    update airwaybill_master m
       set weight_charge_ppd = coalesce((select sum(d.total) from airwaybill_detail d
                                          where (d.airline, d.country, d.awb_no) = (m.airline, m.country, m.awb_no)
                                            and d.pay_mode = 'P'), 0),
           weight_charge_col = coalesce((select sum(d.total) from airwaybill_detail d
                                          where (d.airline, d.country, d.awb_no) = (m.airline, m.country, m.awb_no)
                                            and d.pay_mode = 'C'), 0)
     where m.airline = p_airline and m.country = p_country and m.awb_no = p_awb_no;
  end if;
  if p_others then
    update airwaybill_master m
       set etc_agent_charge_ppd = coalesce(s.agent_ppd, 0), etc_agent_charge_col = coalesce(s.agent_col, 0),
           etc_carrier_charge_ppd = coalesce(s.carrier_ppd, 0), etc_carrier_charge_col = coalesce(s.carrier_col, 0),
           other_charge = s.printed
      from (select sum(e.amount) filter (where e.due_to = 'A' and e.pay_mode = 'P') as agent_ppd,
                   sum(e.amount) filter (where e.due_to = 'A' and e.pay_mode = 'C') as agent_col,
                   sum(e.amount) filter (where e.due_to = 'C' and e.pay_mode = 'P') as carrier_ppd,
                   sum(e.amount) filter (where e.due_to = 'C' and e.pay_mode = 'C') as carrier_col,
                   left(string_agg(e.charge_code || e.due_to || ': ' || e.amount::text, '  ' order by e.line_no), 255)
                     as printed
              from airwaybill_etc_charge e
             where e.airline = p_airline and e.country = p_country and e.awb_no = p_awb_no) s
     where m.airline = p_airline and m.country = p_country and m.awb_no = p_awb_no;
  end if;
  update airwaybill_master m
     set wt_val_ppd = case when m.weight_charge_ppd + m.valuation_charge_ppd <> 0 then 'X' end,
         wt_val_col = case when m.weight_charge_col + m.valuation_charge_col <> 0 then 'X' end,
         other_ppd = case when m.etc_agent_charge_ppd + m.etc_carrier_charge_ppd <> 0 then 'X' end,
         other_col = case when m.etc_agent_charge_col + m.etc_carrier_charge_col <> 0 then 'X' end,
         updated_by = acting_user(), updated_at = now()
   where m.airline = p_airline and m.country = p_country and m.awb_no = p_awb_no;
end $$;

-- A line number sent as a number: null for none, and for one that is not a
-- whole number above 0 (which no line has).
create or replace function airwaybill_line_number(p_line numeric)
returns integer
language sql immutable as $$
  select case when p_line is not null and p_line > 0 and p_line = trunc(p_line) and p_line < 2147483647
              then p_line::integer end
$$;

-- The issuing carrier's agent a waybill shows and prints: the one typed,
-- else the address the screen proposes for a new waybill, the warehouse's
-- (of the waybill's sales order, else the client's default warehouse), so a
-- printout never leaves blank a box the screen fills. Only a warehouse open
-- to the acting user's group: a sales order of another is as none, and the
-- client's default among those open.
create or replace function airwaybill_issuing_agent(p_client text, p_sales_order text, p_agent_info text)
returns table(agent_info text)
language sql stable as $$
  select coalesce(nullif(trim(p_agent_info), ''),
                  (select a.address
                     from address_composite_get('WAREHOUSE', p_client,
                            coalesce((select h.warehouse from sales_order_master h
                                       where h.client = p_client and h.order_no = p_sales_order
                                         and h.warehouse in (select aw from acting_warehouses() aw)),
                                     (select cw.warehouse from client_warehouse cw where cw.client = p_client
                                         and cw.warehouse in (select aw from acting_warehouses() aw)
                                       order by (cw.default_flag = 'Y') desc, cw.warehouse limit 1))) a))
$$;

create or replace function airwaybill_master_get(p_airline text, p_country text, p_awb_no text)
returns table(hawb_no text, "Status" text, agent_address text, "Client" text, client_name text, client_address text,
              sales_order text, consignee text, consignee_name text, consignee_address text, agent_info text,
              agent_iata_code text, account_no text, airport_departure text, airport_to text, carrier_via text,
              airport_to_2 text, carrier_via_2 text, airport_to_3 text, carrier_via_3 text, airport_destination text,
              requested_flight text, requested_date date, accounting_info text, reference_no text,
              shipment_info text, shipment_info_2 text, "Currency" text, charge_code text, wt_val_ppd text,
              wt_val_col text, other_ppd text, other_col text, value_carriage text, value_custom text,
              amount_insured text, handling_information text, sci text, behalf_shipper text, execute_date date,
              execute_place text, execute_by text)
language sql stable as $$
  -- The shipper's and the consignee's name and address the waybill leaves
  -- blank are those its document shows (rpt_airwaybill): the client's, and
  -- those of the customer or delivery point its consignee code names.
  select m.hawb_no, m.status, m.agent_address, m.client,
         coalesce(nullif(trim(m.client_name), ''), cm.client_name),
         coalesce(nullif(trim(m.client_address), ''),
                  nullif(concat_ws(', ', nullif(trim(cm.street), ''), nullif(trim(cm.town), ''),
                                   nullif(trim(concat_ws(' ', cm.country, cm.post_code)), '')), '')),
         m.sales_order, m.consignee,
         coalesce(nullif(trim(m.consignee_name), ''), k.consignee_name),
         coalesce(nullif(trim(m.consignee_address), ''), k.consignee_address), ag.agent_info, m.agent_iata_code, m.account_no, m.airport_departure,
         m.airport_to, m.carrier_via, m.airport_to_2, m.carrier_via_2, m.airport_to_3, m.carrier_via_3,
         m.airport_destination, m.requested_flight, m.requested_date, m.accounting_info, m.reference_no,
         m.shipment_info, m.shipment_info_2, m.currency, m.charge_code, m.wt_val_ppd, m.wt_val_col, m.other_ppd,
         m.other_col, m.value_carriage, m.value_custom, m.amount_insured, m.handling_information, m.sci,
         m.behalf_shipper, m.execute_date, m.execute_place, m.execute_by
    from airwaybill_master m
    left join client_master cm on cm.client = m.client
    left join lateral transport_consignee(m.client, m.consignee) k on true
    cross join lateral airwaybill_issuing_agent(m.client, m.sales_order, m.agent_info) ag
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no)
     and m.client in (select ac from acting_clients() ac)
$$;

-- Creates the waybill at its first save, else replaces its header. The
-- pay-mode marks follow the charges and are not taken from the screen; the
-- status is the database's. A waybill with rating lines or charges keeps its
-- currency (they are in it).
create or replace function airwaybill_master_update(
  p_airline text, p_country text, p_awb_no text, p_hawb_no text, p_status text, p_agent_address text,
  p_client text, p_client_name text, p_client_address text, p_sales_order text, p_consignee text,
  p_consignee_name text, p_consignee_address text, p_agent_info text, p_agent_iata_code text, p_account_no text,
  p_airport_departure text, p_airport_to text, p_carrier_via text, p_airport_to_2 text, p_carrier_via_2 text,
  p_airport_to_3 text, p_carrier_via_3 text, p_airport_destination text, p_requested_flight text,
  p_requested_date date, p_accounting_info text, p_reference_no text, p_shipment_info text,
  p_shipment_info_2 text, p_currency text, p_charge_code text, p_wt_val_ppd text, p_wt_val_col text,
  p_other_ppd text, p_other_col text, p_value_carriage text, p_value_custom text, p_amount_insured text,
  p_handling_information text, p_sci text, p_behalf_shipper text, p_execute_date date, p_execute_place text,
  p_execute_by text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_airline text := clean_key(p_airline);
  v_country text := clean_key(p_country);
  v_awb     text := clean_key(p_awb_no);
  v_client  text := clean_key(p_client);
  v_old     airwaybill_master;
begin
  return query select * from refusal_row(airwaybill_change_refusal(v_airline, v_country, v_awb, true), coalesce(v_awb, ''));
  if found then return; end if;
  if length(v_country) > 5 then
    return query select * from status_row(-1, 'Error! Country code has at most 5 characters.', v_country); return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuAirWaybill'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_old from airwaybill_master m
   where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb for update;
  if found then
    -- Its rating lines and charges are in its currency: another one is
    -- refused, not rounded over them.
    return query select * from refusal_row(
      currency_change_refusal('air waybill ' || v_awb, v_old.currency, p_currency,
        exists (select 1 from airwaybill_detail d where (d.airline, d.country, d.awb_no) = (v_airline, v_country, v_awb))
        or exists (select 1 from airwaybill_etc_charge e
                    where (e.airline, e.country, e.awb_no) = (v_airline, v_country, v_awb))
        or coalesce(v_old.valuation_charge_ppd, 0) <> 0 or coalesce(v_old.valuation_charge_col, 0) <> 0
        or coalesce(v_old.tax_ppd, 0) <> 0 or coalesce(v_old.tax_col, 0) <> 0),
      'Remove its lines and charges first to change the currency.');
    if found then return; end if;
    update airwaybill_master m
       set hawb_no = clean_text(p_hawb_no), agent_address = clean_text(p_agent_address), client = v_client,
           client_name = coalesce(clean_text(p_client_name), (select c.client_name from client_master c where c.client = v_client)),
           client_address = clean_text(p_client_address), sales_order = clean_key(p_sales_order),
           consignee = clean_key(p_consignee),
           -- The name of the consignee the code names (the screen only reads it).
           consignee_name = coalesce((select k.consignee_name from transport_consignee(v_client, clean_key(p_consignee)) k),
                                     clean_text(p_consignee_name)),
           consignee_address = clean_text(p_consignee_address), agent_info = clean_text(p_agent_info),
           agent_iata_code = clean_text(p_agent_iata_code), account_no = clean_text(p_account_no),
           airport_departure = clean_text(p_airport_departure), airport_to = clean_text(p_airport_to),
           carrier_via = clean_text(p_carrier_via), airport_to_2 = clean_text(p_airport_to_2),
           carrier_via_2 = clean_text(p_carrier_via_2), airport_to_3 = clean_text(p_airport_to_3),
           carrier_via_3 = clean_text(p_carrier_via_3), airport_destination = clean_text(p_airport_destination),
           requested_flight = clean_text(p_requested_flight), requested_date = p_requested_date,
           accounting_info = clean_text(p_accounting_info), reference_no = clean_text(p_reference_no),
           shipment_info = clean_text(p_shipment_info), shipment_info_2 = clean_text(p_shipment_info_2),
           currency = clean_key(p_currency), charge_code = clean_text(p_charge_code),
           value_carriage = clean_text(p_value_carriage), value_custom = clean_text(p_value_custom),
           amount_insured = clean_text(p_amount_insured), handling_information = clean_text(p_handling_information),
           sci = clean_text(p_sci), behalf_shipper = clean_text(p_behalf_shipper), execute_date = p_execute_date,
           execute_place = clean_text(p_execute_place), execute_by = clean_text(p_execute_by),
           updated_by = acting_user(), updated_at = now()
     where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb;
    return query select * from status_row(0, 'Air waybill ' || v_awb || ' updated.', ''); return;
  end if;
  insert into airwaybill_master (airline, country, awb_no, hawb_no, agent_address, client, client_name, client_address,
                                 sales_order, consignee, consignee_name, consignee_address, agent_info, agent_iata_code,
                                 account_no, airport_departure, airport_to, carrier_via, airport_to_2, carrier_via_2,
                                 airport_to_3, carrier_via_3, airport_destination, requested_flight, requested_date,
                                 accounting_info, reference_no, shipment_info, shipment_info_2, currency, charge_code,
                                 value_carriage, value_custom, amount_insured, handling_information, sci,
                                 behalf_shipper, execute_date, execute_place, execute_by, created_by)
  values (v_airline, v_country, v_awb, clean_text(p_hawb_no), clean_text(p_agent_address), v_client,
          coalesce(clean_text(p_client_name), (select c.client_name from client_master c where c.client = v_client)),
          clean_text(p_client_address), clean_key(p_sales_order), clean_key(p_consignee),
          coalesce((select k.consignee_name from transport_consignee(v_client, clean_key(p_consignee)) k),
                   clean_text(p_consignee_name)),
          clean_text(p_consignee_address), clean_text(p_agent_info), clean_text(p_agent_iata_code),
          clean_text(p_account_no), clean_text(p_airport_departure), clean_text(p_airport_to), clean_text(p_carrier_via),
          clean_text(p_airport_to_2), clean_text(p_carrier_via_2), clean_text(p_airport_to_3),
          clean_text(p_carrier_via_3), clean_text(p_airport_destination), clean_text(p_requested_flight),
          p_requested_date, clean_text(p_accounting_info), clean_text(p_reference_no), clean_text(p_shipment_info),
          clean_text(p_shipment_info_2), clean_key(p_currency), clean_text(p_charge_code), clean_text(p_value_carriage),
          clean_text(p_value_custom), clean_text(p_amount_insured), clean_text(p_handling_information),
          clean_text(p_sci), clean_text(p_behalf_shipper), p_execute_date, clean_text(p_execute_place),
          clean_text(p_execute_by), acting_user());
  return query select * from status_row(0, 'Air waybill ' || v_awb || ' created.', '');
end $$;

-- Deletes a waybill in data entry with its lines and charges.
create or replace function airwaybill_master_delete(p_airline text, p_country text, p_awb_no text,
                                                    p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(airwaybill_change_refusal(p_airline, p_country, p_awb_no), coalesce(p_awb_no, ''));
  if found then return; end if;
  delete from airwaybill_master m
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no);
  return query select * from status_row(0, 'Air waybill ' || clean_key(p_awb_no) || ' deleted.', '');
end $$;

create or replace function airwaybill_close(p_airline text, p_country text, p_awb_no text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(airwaybill_change_refusal(p_airline, p_country, p_awb_no), coalesce(p_awb_no, ''));
  if found then return; end if;
  update airwaybill_master m
     set status = 'CLOSED', closed_by = acting_user(), closed_at = now(), updated_by = acting_user(), updated_at = now()
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no)
     and m.status = 'DATA ENTRY';
  return query select * from status_row(0, 'Air waybill ' || clean_key(p_awb_no) || ' closed.', '');
end $$;

-- Rating lines.
create or replace function airwaybill_detail_get(p_airline text, p_country text, p_awb_no text)
returns table(line_no integer, pieces numeric, gross_weight numeric, weight_unit text, rate_class text, item_no text,
              chargeable_weight numeric, rate numeric, total numeric, nature_of_goods text, pay_mode text)
language sql stable as $$
  select d.line_no, d.pieces, d.gross_weight, d.weight_unit, d.rate_class, d.item_no, d.chargeable_weight, d.rate,
         d.total, d.nature_of_goods, d.pay_mode
    from airwaybill_detail d
    join airwaybill_master m using (airline, country, awb_no)
   where d.airline = clean_key(p_airline) and d.country = clean_key(p_country) and d.awb_no = clean_key(p_awb_no)
     and m.client in (select ac from acting_clients() ac)
   order by d.line_no
$$;

-- Adds a line (no line number) or replaces the line of that number; the
-- total is chargeable weight times rate and the weight charges follow.
create or replace function airwaybill_detail_update(
  p_airline text, p_country text, p_awb_no text, p_line_no numeric, p_pieces numeric, p_gross_weight numeric,
  p_weight_unit text, p_rate_class text, p_item_no text, p_chargeable_weight numeric, p_rate numeric,
  p_nature_of_goods text, p_pay_mode text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer)
language plpgsql as $$
declare
  v_airline text := clean_key(p_airline);
  v_country text := clean_key(p_country);
  v_awb     text := clean_key(p_awb_no);
  v_line    integer := airwaybill_line_number(p_line_no);
  v_mode    text := coalesce(clean_key(p_pay_mode), 'P');
  v_total   numeric := money_round(coalesce(p_chargeable_weight, 0) * coalesce(p_rate, 0),
                                   (select m.currency from airwaybill_master m
                                     where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb));
begin
  return query select r.*, null::integer from refusal_row(airwaybill_change_refusal(v_airline, v_country, v_awb), coalesce(v_awb, '')) r;
  if found then return; end if;
  if v_mode not in ('P', 'C') then
    return query select -1, 'Error! Pay mode is P (prepaid) or C (collect).'::text, v_mode, null::integer; return;
  end if;
  if length(clean_text(p_weight_unit)) > 2 or length(clean_text(p_rate_class)) > 1 then
    return query select -1, 'Error! Weight unit has at most 2 characters, rate class 1.'::text, ''::text, null::integer;
    return;
  end if;
  if least(p_pieces, p_gross_weight, p_chargeable_weight, p_rate) < 0 then
    return query select -1, 'Error! Pieces, weights and rate may not be negative.'::text, ''::text, null::integer; return;
  end if;
  perform 1 from airwaybill_master m where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb for update;
  if p_line_no is not null then
    update airwaybill_detail d
       set pieces = p_pieces, gross_weight = p_gross_weight, weight_unit = clean_key(p_weight_unit),
           rate_class = clean_key(p_rate_class), item_no = clean_text(p_item_no),
           chargeable_weight = p_chargeable_weight, rate = p_rate, total = v_total,
           nature_of_goods = clean_text(p_nature_of_goods), pay_mode = v_mode, updated_by = acting_user(),
           updated_at = now()
     where d.airline = v_airline and d.country = v_country and d.awb_no = v_awb and d.line_no = v_line;
    if not found then
      return query select -1, 'Error! Line not found.'::text, p_line_no::text, null::integer; return;
    end if;
  else
    select coalesce(max(d.line_no), 0) + 1 into v_line from airwaybill_detail d
     where d.airline = v_airline and d.country = v_country and d.awb_no = v_awb;
    insert into airwaybill_detail (airline, country, awb_no, line_no, pieces, gross_weight, weight_unit, rate_class,
                                   item_no, chargeable_weight, rate, total, nature_of_goods, pay_mode, created_by)
    values (v_airline, v_country, v_awb, v_line, p_pieces, p_gross_weight, clean_key(p_weight_unit),
            clean_key(p_rate_class), clean_text(p_item_no), p_chargeable_weight, p_rate, v_total,
            clean_text(p_nature_of_goods), v_mode, acting_user());
  end if;
  perform airwaybill_charges_refresh(v_airline, v_country, v_awb, true, false);
  return query select 0, 'Line ' || v_line || ' saved.', ''::text, v_line;
end $$;

-- Deletes a rating line (p_detail) or an other charge and brings the figures
-- that follow them up to date; answers why it could not (null when deleted).
create or replace function airwaybill_line_delete(p_detail boolean, p_airline text, p_country text, p_awb_no text,
                                                  p_line_no numeric)
returns text
language plpgsql as $$
declare
  v_refusal text := airwaybill_change_refusal(p_airline, p_country, p_awb_no);
  v_key     text[] := array[clean_key(p_airline), clean_key(p_country), clean_key(p_awb_no)];
  v_line    integer := airwaybill_line_number(p_line_no);
begin
  if v_refusal is not null then
    return v_refusal;
  end if;
  if p_detail then
    delete from airwaybill_detail d
     where (d.airline, d.country, d.awb_no) = (v_key[1], v_key[2], v_key[3]) and d.line_no = v_line;
  else
    delete from airwaybill_etc_charge e
     where (e.airline, e.country, e.awb_no) = (v_key[1], v_key[2], v_key[3]) and e.line_no = v_line;
  end if;
  if not found then
    return 'Error! Please select a line to delete.';
  end if;
  perform airwaybill_charges_refresh(v_key[1], v_key[2], v_key[3], p_detail, not p_detail);
  return null;
end $$;

create or replace function airwaybill_detail_delete(p_airline text, p_country text, p_awb_no text, p_line_no numeric,
                                                    p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(airwaybill_line_delete(true, p_airline, p_country, p_awb_no, p_line_no),
                                         coalesce(p_line_no::text, ''));
  if found then return; end if;
  return query select * from status_row(0, 'Line ' || p_line_no || ' deleted.', '');
end $$;

-- The charges summary with its two totals.
create or replace function airwaybill_charge_get(p_airline text, p_country text, p_awb_no text)
returns table(weight_charge_ppd numeric, weight_charge_col numeric, valuation_charge_ppd numeric,
              valuation_charge_col numeric, tax_ppd numeric, tax_col numeric, etc_agent_charge_ppd numeric,
              etc_agent_charge_col numeric, etc_carrier_charge_ppd numeric, etc_carrier_charge_col numeric,
              total_ppd numeric, total_col numeric, other_charge text, other_charge2 text)
language sql stable as $$
  select m.weight_charge_ppd, m.weight_charge_col, m.valuation_charge_ppd, m.valuation_charge_col, m.tax_ppd, m.tax_col,
         m.etc_agent_charge_ppd, m.etc_agent_charge_col, m.etc_carrier_charge_ppd, m.etc_carrier_charge_col,
         m.weight_charge_ppd + m.valuation_charge_ppd + m.tax_ppd + m.etc_agent_charge_ppd + m.etc_carrier_charge_ppd,
         m.weight_charge_col + m.valuation_charge_col + m.tax_col + m.etc_agent_charge_col + m.etc_carrier_charge_col,
         m.other_charge, m.other_charge2
    from airwaybill_master m
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no)
     and m.client in (select ac from acting_clients() ac)
$$;

create or replace function airwaybill_charge_update(
  p_airline text, p_country text, p_awb_no text, p_weight_charge_ppd numeric, p_weight_charge_col numeric,
  p_valuation_charge_ppd numeric, p_valuation_charge_col numeric, p_tax_ppd numeric, p_tax_col numeric,
  p_etc_agent_charge_ppd numeric, p_etc_agent_charge_col numeric, p_etc_carrier_charge_ppd numeric,
  p_etc_carrier_charge_col numeric, p_other_charge2 text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_printed text;
  v_currency text;
begin
  return query select * from refusal_row(airwaybill_change_refusal(p_airline, p_country, p_awb_no), coalesce(p_awb_no, ''));
  if found then return; end if;
  select m.other_charge, m.currency into v_printed, v_currency from airwaybill_master m
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no)
     for update;
  if length(coalesce(v_printed, '')) + length(coalesce(p_other_charge2, '')) > 255 then
    return query select * from status_row(-1, 'Error! Other charges hold at most 255 characters.',
                                          'Maximum characters = ' || (255 - length(coalesce(v_printed, ''))));
    return;
  end if;
  -- Typed amounts are stored rounded to the waybill's currency, as every amount.
  update airwaybill_master m
     set weight_charge_ppd = money_round(coalesce(p_weight_charge_ppd, 0), v_currency),
         weight_charge_col = money_round(coalesce(p_weight_charge_col, 0), v_currency),
         valuation_charge_ppd = money_round(coalesce(p_valuation_charge_ppd, 0), v_currency),
         valuation_charge_col = money_round(coalesce(p_valuation_charge_col, 0), v_currency),
         tax_ppd = money_round(coalesce(p_tax_ppd, 0), v_currency),
         tax_col = money_round(coalesce(p_tax_col, 0), v_currency),
         etc_agent_charge_ppd = money_round(coalesce(p_etc_agent_charge_ppd, 0), v_currency),
         etc_agent_charge_col = money_round(coalesce(p_etc_agent_charge_col, 0), v_currency),
         etc_carrier_charge_ppd = money_round(coalesce(p_etc_carrier_charge_ppd, 0), v_currency),
         etc_carrier_charge_col = money_round(coalesce(p_etc_carrier_charge_col, 0), v_currency),
         other_charge2 = nullif(p_other_charge2, '')
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no);
  perform airwaybill_charges_refresh(clean_key(p_airline), clean_key(p_country), clean_key(p_awb_no), false, false);
  return query select * from status_row(0, 'Charges of air waybill ' || clean_key(p_awb_no) || ' saved.', '');
end $$;

-- Other charges.
create or replace function airwaybill_etc_charge_get(p_airline text, p_country text, p_awb_no text)
returns table(line_no integer, charge_code text, amount numeric, pay_mode text, due_to text)
language sql stable as $$
  select e.line_no, e.charge_code, e.amount, e.pay_mode, e.due_to
    from airwaybill_etc_charge e
    join airwaybill_master m using (airline, country, awb_no)
   where e.airline = clean_key(p_airline) and e.country = clean_key(p_country) and e.awb_no = clean_key(p_awb_no)
     and m.client in (select ac from acting_clients() ac)
   order by e.line_no
$$;

create or replace function airwaybill_etc_charge_update(p_airline text, p_country text, p_awb_no text, p_line_no numeric,
                                                        p_charge_code text, p_amount numeric, p_pay_mode text,
                                                        p_due_to text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_airline text := clean_key(p_airline);
  v_country text := clean_key(p_country);
  v_awb     text := clean_key(p_awb_no);
  v_line    integer := airwaybill_line_number(p_line_no);
  v_mode    text := coalesce(clean_key(p_pay_mode), 'P');
  v_due     text := coalesce(clean_key(p_due_to), 'A');
  v_amount  numeric := money_round(p_amount, (select m.currency from airwaybill_master m
                                               where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb));
begin
  return query select * from refusal_row(airwaybill_change_refusal(v_airline, v_country, v_awb), coalesce(v_awb, ''));
  if found then return; end if;
  if clean_key(p_charge_code) is null or p_amount is null then
    return query select * from status_row(-1, 'Error! Please specify charge code and amount.', ''); return;
  end if;
  if v_mode not in ('P', 'C') or v_due not in ('A', 'C') then
    return query select * from status_row(-1, 'Error! Pay mode is P or C, due to A (agent) or C (carrier).',
                                          v_mode || '/' || v_due);
    return;
  end if;
  perform 1 from airwaybill_master m where m.airline = v_airline and m.country = v_country and m.awb_no = v_awb for update;
  if p_line_no is not null then
    update airwaybill_etc_charge e
       set charge_code = clean_key(p_charge_code), amount = v_amount, pay_mode = v_mode, due_to = v_due,
           updated_by = acting_user(), updated_at = now()
     where e.airline = v_airline and e.country = v_country and e.awb_no = v_awb and e.line_no = v_line;
    if not found then
      return query select * from status_row(-1, 'Error! Line not found.', p_line_no::text); return;
    end if;
  else
    select coalesce(max(e.line_no), 0) + 1 into v_line from airwaybill_etc_charge e
     where e.airline = v_airline and e.country = v_country and e.awb_no = v_awb;
    insert into airwaybill_etc_charge (airline, country, awb_no, line_no, charge_code, amount, pay_mode, due_to, created_by)
    values (v_airline, v_country, v_awb, v_line, clean_key(p_charge_code), v_amount, v_mode, v_due, acting_user());
  end if;
  perform airwaybill_charges_refresh(v_airline, v_country, v_awb, false, true);
  return query select * from status_row(0, 'Other charge ' || v_line || ' saved.', '');
end $$;

create or replace function airwaybill_etc_charge_delete(p_airline text, p_country text, p_awb_no text,
                                                        p_line_no numeric, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(airwaybill_line_delete(false, p_airline, p_country, p_awb_no, p_line_no),
                                         coalesce(p_line_no::text, ''));
  if found then return; end if;
  return query select * from status_row(0, 'Other charge ' || p_line_no || ' deleted.', '');
end $$;

-- "AIRWAYBILL": waybills of an airline and country by a typed number.
create or replace function popup_airwaybill_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(awb_no text, airline text, country text, client text, consignee text, status text,
              airport_departure text, airport_destination text)
language sql stable as $$
  select m.awb_no, m.airline, m.country, m.client, m.consignee, m.status, m.airport_departure, m.airport_destination
    from airwaybill_master m
   where (clean_key(p1) is null or m.airline = clean_key(p1))
     and (clean_key(p2) is null or m.country = clean_key(p2))
     and m.awb_no ilike pickers_pattern(trim(p3))
     and m.client in (select ac from acting_clients() ac)
   order by m.airline, m.country, m.awb_no
   limit 500
$$;

-- The air waybill documents (both templates): the header, the charges and
-- one row per rating line. Where the header leaves them blank, the shipper's
-- name and address are the client's, the consignee's those of the customer or
-- delivery point its code names, the execution is by the issuing carrier's
-- agent (the first line of its name and address, else the client's billing
-- company) for the shipper.
create or replace function rpt_airwaybill(p_airline text, p_country text, p_awb_no text)
returns table(airline text, country text, awb_no text, hawb_no text, status text, client text, client_name text,
              client_address text, consignee text, consignee_name text, consignee_address text, agent_info text,
              agent_iata_code text, account_no text, airport_departure text, airport_to text, carrier_via text,
              airport_to_2 text, carrier_via_2 text, airport_to_3 text, carrier_via_3 text,
              airport_destination text, requested_flight text, requested_date date, accounting_info text,
              currency text, charge_code text, wt_val_ppd text, wt_val_col text, other_ppd text, other_col text,
              value_carriage text, value_custom text, amount_insured text, handling_information text,
              behalf_shipper text, execute_date date, execute_place text, execute_by text,
              weight_charge_ppd numeric, weight_charge_col numeric, valuation_charge_ppd numeric,
              valuation_charge_col numeric, tax_ppd numeric, tax_col numeric, etc_agent_charge_ppd numeric,
              etc_agent_charge_col numeric, etc_carrier_charge_ppd numeric, etc_carrier_charge_col numeric,
              total_ppd numeric, total_col numeric, other_charge text, line_no integer, pieces numeric,
              gross_weight numeric, weight_unit text, rate_class text, item_no text, chargeable_weight numeric,
              rate numeric, total numeric, nature_of_goods text)
language sql stable as $$
  select m.airline, m.country, m.awb_no, m.hawb_no, m.status, m.client, p.shipper, p.shipper_address, m.consignee,
         coalesce(nullif(trim(m.consignee_name), ''), k.consignee_name),
         coalesce(nullif(trim(m.consignee_address), ''), k.consignee_address), ag.agent_info, m.agent_iata_code,
         m.account_no, m.airport_departure,
         m.airport_to, m.carrier_via, m.airport_to_2, m.carrier_via_2, m.airport_to_3, m.carrier_via_3,
         m.airport_destination, m.requested_flight, m.requested_date, m.accounting_info, m.currency, m.charge_code,
         m.wt_val_ppd, m.wt_val_col, m.other_ppd, m.other_col, m.value_carriage, m.value_custom, m.amount_insured,
         m.handling_information, coalesce(nullif(trim(m.behalf_shipper), ''), p.shipper), m.execute_date,
         m.execute_place,
         coalesce(nullif(trim(m.execute_by), ''), p.company_name),
         c.weight_charge_ppd, c.weight_charge_col, c.valuation_charge_ppd, c.valuation_charge_col, c.tax_ppd,
         c.tax_col, c.etc_agent_charge_ppd, c.etc_agent_charge_col, c.etc_carrier_charge_ppd, c.etc_carrier_charge_col,
         c.total_ppd, c.total_col, concat_ws('  ', c.other_charge, c.other_charge2), d.line_no, d.pieces,
         d.gross_weight, d.weight_unit, d.rate_class, d.item_no, d.chargeable_weight, d.rate, d.total,
         d.nature_of_goods
    from airwaybill_master m
    left join client_master cm on cm.client = m.client
    left join company co on co.company = cm.company
    cross join lateral (
      select coalesce(nullif(trim(m.client_name), ''), cm.client_name) as shipper,
             coalesce(nullif(trim(m.client_address), ''),
                      concat_ws(', ', nullif(trim(cm.street), ''), nullif(trim(cm.town), ''),
                                nullif(trim(concat_ws(' ', cm.country, cm.post_code)), ''))) as shipper_address,
             co.company_name) p
    left join lateral transport_consignee(m.client, m.consignee) k on true
    cross join lateral airwaybill_issuing_agent(m.client, m.sales_order, m.agent_info) ag
    cross join lateral airwaybill_charge_get(m.airline, m.country, m.awb_no) c
    left join airwaybill_detail d on d.airline = m.airline and d.country = m.country and d.awb_no = m.awb_no
   where m.airline = clean_key(p_airline) and m.country = clean_key(p_country) and m.awb_no = clean_key(p_awb_no)
     and m.client in (select ac from acting_clients() ac)
   order by d.line_no
$$;

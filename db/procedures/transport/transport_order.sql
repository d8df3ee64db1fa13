-- Transport orders of the transport order screen: the header and its
-- shipping data, the life cycle (release, print, delete), the requirement
-- lines with their charges, the client's load and unload points and the
-- lookups of the screen. The read of one order and of its lines
-- ("tms_transport_order_get", "tms_transport_detail_get") is shared with the
-- delivery confirmation (db/procedures/outbound/despatch_pod.sql).

-- Whether the client's change mask of transport orders ("TO") lets an order
-- in that status be changed; the mask's positions by status as every
-- document's mask reads them, "YNNNNNNNNN" when the client has none.
create or replace function transport_order_changeable(p_client text, p_status text)
returns boolean
language sql stable as $$
  select substr(coalesce(nullif(trim((select c.toh_change_cs from client_master c where c.client = p_client)), ''),
                         'YNNNNNNNNN'),
                case coalesce(p_status, '')
                  when 'DATA ENTRY' then 1 when 'WAITING' then 2 when 'BACK ORDER' then 3
                  when 'PUTAWAY' then 4 when 'IN PROGRESS' then 4 when 'PICKING' then 5 when 'PICKED' then 6
                  when 'DESPATCHED' then 7 when 'DO PRINT' then 7 when 'IN TRANSIT' then 7
                  when 'CLOSED' then 8 when 'CONFIRMED' then 8 when 'DELETED' then 9 when 'CANCELLED' then 9
                  else 10 end, 1) = 'Y'
$$;

-- The refusal of a change to a transport order in its stored status, or null.
create or replace function transport_order_change_refusal(p_client text, p_status text)
returns text
language sql stable as $$
  select case when not transport_order_changeable(p_client, p_status)
              then 'Error! Amendment have been disabled. Transport order is ' || coalesce(p_status, '') || '.' end
$$;

-- The order's totals are the sums of its lines; its GST is worked out once
-- over the lines and each line's GST is its share of it (money_tax_shares),
-- so the lines' GST adds up to the order's.
create or replace function transport_order_totals_update(p_client text, p_transport_order text)
returns void
language sql as $$
  update transport_order_line l
     set gst_amount = s.tax
    from (select x.line_no[t.ord] as line_no, t.tax
            from (select array_agg(y.line_no order by y.line_no) as line_no, array_agg(y.amount order by y.line_no) as a,
                         array_agg(y.gst_rate order by y.line_no) as r
                    from transport_order_line y where y.client = p_client and y.transport_order = p_transport_order) x
            cross join sales_transport_order o
            cross join lateral money_tax_shares(x.a, x.r, 0, o.currency) t
           where o.client = p_client and o.transport_order = p_transport_order) s
   where l.client = p_client and l.transport_order = p_transport_order and l.line_no = s.line_no;
  update sales_transport_order t
     set total_amount = coalesce((select sum(l.amount) from transport_order_line l
                                   where l.client = t.client and l.transport_order = t.transport_order), 0),
         gst_amount = coalesce((select sum(l.gst_amount) from transport_order_line l
                                 where l.client = t.client and l.transport_order = t.transport_order), 0),
         updated_by = acting_user(), updated_at = now()
   where t.client = p_client and t.transport_order = p_transport_order
$$;

-- A line number sent as text: its whole number, null for a blank or a text
-- that is no whole number.
create or replace function transport_line_number(p_text text)
returns integer
language sql immutable as $$
  select case when trim(coalesce(p_text, '')) ~ '^[0-9]{1,9}$' then trim(p_text)::integer end
$$;

-- A time slot as the time list gives it (HH:mm), or a blank.
create or replace function transport_time_slot_valid(p_text text)
returns boolean
language sql immutable as $$
  select nullif(trim(coalesce(p_text, '')), '') is null or trim(p_text) ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$'
$$;

-- A point's name or address line as typed; the screen's prompt for an
-- unknown point ("<Please input name and address>") is none.
create or replace function transport_point_text(p_text text)
returns text
language sql immutable as $$
  select nullif(clean_text(p_text), '<Please input name and address>')
$$;

-- Why a pickup or delivery point cannot be saved (null when it can): a point
-- that is none of the client's points (a code that is no point, as a
-- customer's code, or no code) needs a name and an address typed; a point of
-- the client's is as the client keeps it. Answers the message and the detail
-- joined by a line break.
create or replace function transport_point_refusal(p_which text, p_client text, p_code text, p_known boolean,
                                                   p_name text, p_address text)
returns text
language sql immutable as $$
  select 'Error! ' || p_which || ' point' || coalesce(' ' || p_code, '') || ' has '
         || case when p_name is null and p_address is null then 'no name and no address'
                 when p_name is null then 'no name' else 'no address' end || '.'
         || E'\n'
         || case when p_code is not null and not p_known
                 then p_code || ' is no load or unload point of client ' || coalesce(p_client, '')
                      || ': type its name and address, or choose a point from the list.'
                 else 'Type the ' || case when p_name is null and p_address is null then 'name and address'
                                          when p_name is null then 'name' else 'address' end
                      || ' of the ' || lower(p_which) || ' point.' end
   where not p_known and (p_name is null or p_address is null)
$$;

-- Saves the header of a transport order: a new one (no number, or a number
-- the client does not have yet) is numbered when none is given and starts in
-- "DATA ENTRY"; an existing one is changed while the client's change mask
-- allows its stored status. The status sent is never written: release, print
-- and delivery move it. Answers the order's number in "Order_No".
create or replace function tms_transport_order_update2(
  p_client text, p_order_no text, p_order_type text, p_order_date date, p_status text,
  p_src_code text, p_src_name text, p_src_address1 text, p_src_address2 text, p_src_address3 text, p_src_town text,
  p_src_state text, p_src_country text, p_src_postcode text, p_src_phone text, p_src_contact text,
  p_dest_code text, p_dest_name text, p_dest_address1 text, p_dest_address2 text, p_dest_address3 text,
  p_dest_town text, p_dest_state text, p_dest_country text, p_dest_postcode text, p_dest_phone text,
  p_dest_contact text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_No" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_type   text := clean_key(p_order_type);
  v_status text;
  v_new    boolean;
  v_refuse text;
  v_src    transport_point;
  v_dest   transport_point;
  v_src_known  boolean;
  v_dest_known boolean;
begin
  v_refuse := client_refusal(v_client, 'mnuTransportOrder');
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  if v_type is null or not exists (select 1 from order_type o where o.doc_type = 'TRANSPORT' and o.order_type = v_type) then
    return query select -1, 'Error! Invalid Order Type.'::text, coalesce(p_order_type, ''), null::text; return;
  end if;
  if v_no is not null and length(v_no) > 20 then
    return query select -1, 'Error! Transport order number is longer than 20 characters.'::text, v_no, null::text; return;
  end if;
  -- A code of the client's points gives what was left blank; an order to a
  -- place that is no point (a customer's code) says what it lacks instead of
  -- being saved without a name and an address.
  -- A point typed by its code alone (no name) takes the point's address.
  select * into v_src from transport_point p where p.client = v_client and p.point_code = clean_key(p_src_code);
  v_src_known := found;
  if transport_point_text(p_src_name) is not null then
    v_src := null;
  end if;
  select * into v_dest from transport_point p where p.client = v_client and p.point_code = clean_key(p_dest_code);
  v_dest_known := found;
  if transport_point_text(p_dest_name) is not null then
    v_dest := null;
  end if;
  v_refuse := coalesce(
    transport_point_refusal('Pickup', v_client, clean_key(p_src_code), v_src_known,
                            coalesce(transport_point_text(p_src_name), v_src.point_name),
                            coalesce(transport_point_text(p_src_address1), v_src.address1)),
    transport_point_refusal('Delivery', v_client, clean_key(p_dest_code), v_dest_known,
                            coalesce(transport_point_text(p_dest_name), v_dest.point_name),
                            coalesce(transport_point_text(p_dest_address1), v_dest.address1)),
    -- The countries the order holds pass, and those of its points.
    (select parameter_code_refusal(
       'Pickup Country', 'COUNTRY', p_src_country, coalesce(t.src_country, v_src.country),
       'Delivery Country', 'COUNTRY', p_dest_country, coalesce(t.dest_country, v_dest.country))
       from (select 1) one left join sales_transport_order t on t.client = v_client and t.transport_order = v_no));
  if v_refuse is not null then
    return query select -1, split_part(v_refuse, E'\n', 1), split_part(v_refuse, E'\n', 2), v_no; return;
  end if;
  if v_no is not null then
    select t.status into v_status from sales_transport_order t
     where t.client = v_client and t.transport_order = v_no for update;
  end if;
  v_new := v_status is null;
  if v_new then
    if v_no is null then
      v_no := pickers_next_number(pickers_series((select cw.warehouse from client_warehouse cw where cw.client = v_client
                                                   order by cw.default_flag = 'Y' desc, cw.warehouse limit 1)),
                                  'TRANSPORT ORDER');
    end if;
    insert into sales_transport_order (client, order_no, transport_order, order_type, order_date, status, created_by)
    values (v_client, null, v_no, v_type, coalesce(p_order_date, current_date), 'DATA ENTRY', acting_user())
    on conflict do nothing;
    if not found then
      return query select -1, 'Error! Transport order ' || v_no || ' was just saved by another user.',
                          'Please get it and try again.', null::text;
      return;
    end if;
  else
    v_refuse := transport_order_change_refusal(v_client, v_status);
    if v_refuse is not null then
      return query select -1, v_refuse, v_no, v_no; return;
    end if;
  end if;
  update sales_transport_order t
     set order_type = v_type,
         src_code = clean_key(p_src_code), src_name = coalesce(transport_point_text(p_src_name), v_src.point_name),
         src_address1 = coalesce(transport_point_text(p_src_address1), v_src.address1),
         src_address2 = coalesce(clean_text(p_src_address2), v_src.address2),
         src_address3 = coalesce(clean_text(p_src_address3), v_src.address3),
         src_town = coalesce(clean_text(p_src_town), v_src.town), src_state = coalesce(clean_text(p_src_state), v_src.state),
         src_country = coalesce(clean_text(p_src_country), v_src.country),
         src_postcode = coalesce(clean_text(p_src_postcode), v_src.post_code),
         src_phone = coalesce(clean_text(p_src_phone), v_src.phone),
         src_contact = coalesce(clean_text(p_src_contact), v_src.contact_person),
         dest_code = clean_key(p_dest_code), dest_name = coalesce(transport_point_text(p_dest_name), v_dest.point_name),
         dest_address1 = coalesce(transport_point_text(p_dest_address1), v_dest.address1),
         dest_address2 = coalesce(clean_text(p_dest_address2), v_dest.address2),
         dest_address3 = coalesce(clean_text(p_dest_address3), v_dest.address3),
         dest_town = coalesce(clean_text(p_dest_town), v_dest.town),
         dest_state = coalesce(clean_text(p_dest_state), v_dest.state),
         dest_country = coalesce(clean_text(p_dest_country), v_dest.country),
         dest_postcode = coalesce(clean_text(p_dest_postcode), v_dest.post_code),
         dest_phone = coalesce(clean_text(p_dest_phone), v_dest.phone),
         dest_contact = coalesce(clean_text(p_dest_contact), v_dest.contact_person),
         updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.transport_order = v_no;
  return query select 0, case when v_new then 'Transport order ' || v_no || ' created.'
                              else 'Transport order ' || v_no || ' updated.' end, ''::text, v_no;
end $$;

-- Saves the shipping data, dates, instruction and flags of a transport order
-- under the same rule as its header. An order with lines keeps its currency
-- (its lines are priced in it). An order is never left without a currency:
-- none given keeps the stored one, else takes the currency of the client's
-- quotation in force, which prices its lines; an order whose lines were
-- priced before it had one may take that currency and no other.
create or replace function tms_transport_order_instruction_update(
  p_client text, p_order_no text, p_client_ref text, p_ship_mode text, p_vehicle_no text, p_carrier text,
  p_vessel text, p_voyage text, p_bill_lading text, p_currency text, p_awb text, p_hawb text,
  p_etd_date date, p_eta_date date, p_etd_time text, p_eta_time text, p_instruction text,
  p_loading_reference text, p_unloading_reference text, p_delivery_type text, p_delivery_priority text,
  p_labor_flag text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_status text;
  v_currency text;
  v_quoted text;
  v_new    text;
  v_mode   text;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuTransportOrder'), coalesce(p_client, ''));
  if found then return; end if;
  select t.status, t.currency, t.ship_mode into v_status, v_currency, v_mode from sales_transport_order t
   where t.client = v_client and t.transport_order = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transport order not found.', coalesce(v_no, '')); return;
  end if;
  return query select * from refusal_row(transport_order_change_refusal(v_client, v_status), v_no);
  if found then return; end if;
  if not transport_time_slot_valid(p_etd_time) or not transport_time_slot_valid(p_eta_time) then
    return query select * from status_row(-1, 'Error! Time slots must be given as HH:mm.',
                                          concat_ws(' / ', p_etd_time, p_eta_time));
    return;
  end if;
  if p_etd_date is not null and p_eta_date is not null and p_eta_date < p_etd_date then
    return query select * from status_row(-1, 'Error! Delivery date is before the pickup date.', ''); return;
  end if;
  if coalesce(clean_key(p_labor_flag), 'N') not in ('Y', 'N') then
    return query select * from status_row(-1, 'Error! Labor charges flag must be Y or N.', p_labor_flag); return;
  end if;
  return query select * from refusal_row(parameter_code_refusal('Shipping Mode', 'SHIP MODE', p_ship_mode, v_mode), v_no);
  if found then return; end if;
  -- Its lines are priced in its currency: another one is refused, not
  -- rounded over them.
  -- The quotation's currency matters only to an order that has none yet.
  if v_currency is null then
    select q.currency into v_quoted from acc_active_quotation(v_client, current_date) q;
  end if;
  v_new := coalesce(clean_key(p_currency), v_currency, v_quoted);
  return query select * from refusal_row(
    currency_change_refusal('transport order ' || v_no, v_currency, v_new,
                            exists (select 1 from transport_order_line l
                                     where l.client = v_client and l.transport_order = v_no)
                            and not (v_currency is null and v_new is not distinct from v_quoted)),
    'Remove its lines first to change the currency.');
  if found then return; end if;
  update sales_transport_order t
     set client_ref = clean_text(p_client_ref), ship_mode = clean_key(p_ship_mode), vehicle_no = clean_key(p_vehicle_no),
         carrier = clean_text(p_carrier), vessel_name = clean_text(p_vessel), voyage_no = clean_text(p_voyage),
         bill_lading = clean_text(p_bill_lading), currency = v_new, awb = clean_key(p_awb),
         hawb = clean_text(p_hawb), etd_date = p_etd_date, eta_date = p_eta_date,
         etd_time = clean_text(p_etd_time), eta_time = clean_text(p_eta_time),
         ship_instruction = clean_text(p_instruction), loading_reference = clean_text(p_loading_reference),
         unloading_reference = clean_text(p_unloading_reference), delivery_type = clean_key(p_delivery_type),
         delivery_priority = clean_key(p_delivery_priority), labor_flag = coalesce(clean_key(p_labor_flag), 'N'),
         updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.transport_order = v_no;
  return query select * from status_row(0, 'Transport order ' || v_no || ' shipping data saved.', '');
end $$;

-- Moves a transport order on: "WAITING" (release) only from "DATA ENTRY";
-- "IN PROGRESS" (its document printed) from "DATA ENTRY" or "WAITING", and
-- again while in progress. A delivered order stays delivered.
create or replace function tms_transport_order_status_update(p_client text, p_order_no text, p_status text,
                                                             p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Order_Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_to     text := clean_key(p_status);
  v_status text;
  v_refuse text;
begin
  v_refuse := client_refusal(v_client, 'mnuTransportOrder');
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::text; return;
  end if;
  select t.status into v_status from sales_transport_order t
   where t.client = v_client and t.transport_order = v_no for update;
  if not found then
    return query select -1, 'Error! Transport order not found.'::text, coalesce(v_no, ''), null::text; return;
  end if;
  if v_to = 'IN PROGRESS' and v_status = 'IN PROGRESS' then
    return query select 0, 'Transport order ' || v_no || ' is in progress.', ''::text, v_status; return;
  end if;
  if not ((v_to = 'WAITING' and v_status = 'DATA ENTRY')
          or (v_to = 'IN PROGRESS' and v_status in ('DATA ENTRY', 'WAITING'))) then
    return query select -1, 'Error! Transport order ' || v_no || ' is ' || v_status || '.',
                        case v_to when 'WAITING' then 'Only an order in DATA ENTRY can be released.'
                                  when 'IN PROGRESS' then 'A delivered order is not printed into progress again.'
                                  else 'Status ' || coalesce(v_to, '') || ' is not set here.' end,
                        v_status;
    return;
  end if;
  update sales_transport_order t
     set status = v_to,
         released_by = case when v_to = 'WAITING' or t.released_by is null then acting_user() else t.released_by end,
         released_at = case when v_to = 'WAITING' or t.released_at is null then now() else t.released_at end,
         updated_by = acting_user(), updated_at = now()
   where t.client = v_client and t.transport_order = v_no;
  return query select 0, 'Transport order ' || v_no || ' is ' || v_to || '.', ''::text, v_to;
end $$;

-- Deletes a transport order (only one in "DATA ENTRY" that carries no sales
-- order or load) or, with a line number, one of its requirement lines (while
-- the order may be changed).
create or replace function tms_transport_order_delete(p_client text, p_order_no text, p_user_id text default null,
                                                      p_line_no text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_line   integer := transport_line_number(p_line_no);
  v_to     sales_transport_order;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuTransportOrder'), coalesce(p_client, ''));
  if found then return; end if;
  select * into v_to from sales_transport_order t
   where t.client = v_client and t.transport_order = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Transport order not found.', coalesce(v_no, '')); return;
  end if;
  if nullif(trim(coalesce(p_line_no, '')), '') is not null then
    if v_line is null then
      return query select * from status_row(-1, 'Error! Invalid line number.', p_line_no); return;
    end if;
    return query select * from refusal_row(transport_order_change_refusal(v_client, v_to.status), v_no);
    if found then return; end if;
    delete from transport_order_line l where l.client = v_client and l.transport_order = v_no and l.line_no = v_line;
    if not found then
      return query select * from status_row(-1, 'Error! Line ' || v_line || ' not found.', v_no); return;
    end if;
    perform transport_order_totals_update(v_client, v_no);
    return query select * from status_row(0, 'Line ' || v_line || ' deleted.', v_no); return;
  end if;
  if v_to.status <> 'DATA ENTRY' then
    return query select * from status_row(-1, 'Error! Transport order ' || v_no || ' is ' || v_to.status || '.',
                                          'Only an order in DATA ENTRY can be deleted.');
    return;
  end if;
  if v_to.order_no is not null or v_to.load_ref is not null then
    return query select * from status_row(-1, 'Error! Transport order ' || v_no || ' belongs to '
                                              || coalesce('sales order ' || v_to.order_no, 'load ' || v_to.load_ref) || '.',
                                          'It is kept with its despatch data.');
    return;
  end if;
  delete from sales_transport_order t where t.client = v_client and t.transport_order = v_no;
  return query select * from status_row(0, 'Transport order ' || v_no || ' deleted.', '');
end $$;

-- Adds (no line number) or replaces a requirement line while the order may be
-- changed. Amount, GST and volume are computed here from the quantity, unit
-- price, GST rate and measures (money rounded in the order's currency); the
-- volume sent is not used.
create or replace function tms_transport_detail_update(
  p_client text, p_order_no text, p_line_no text, p_billing_group text, p_bill_code text, p_description text,
  p_qty numeric, p_height numeric, p_depth numeric, p_width numeric, p_volume numeric, p_weight numeric,
  p_container_no text, p_user_id text, p_vehicle_no text, p_container_type text, p_uom text, p_unit_price numeric,
  p_gst_rate numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, line_no integer)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_line   integer := transport_line_number(p_line_no);
  v_status text;
  v_currency text;
  v_qty    numeric := coalesce(p_qty, 0);
  v_price  numeric := coalesce(p_unit_price, 0);
  v_rate   numeric := coalesce(p_gst_rate, 0);
  v_amount numeric;
  v_refuse text;
  v_q_uom  text;
  v_q_tax  text;
  v_q_gst  numeric;
  v_q_rate numeric;
  v_q_note text;
  v_quoted boolean := false;
begin
  v_refuse := client_refusal(v_client, 'mnuTransportOrder');
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), null::integer; return;
  end if;
  select t.status, t.currency into v_status, v_currency from sales_transport_order t
   where t.client = v_client and t.transport_order = v_no for update;
  if not found then
    return query select -1, 'Error! Transport order not found.'::text, coalesce(v_no, ''), null::integer; return;
  end if;
  v_refuse := transport_order_change_refusal(v_client, v_status);
  if v_refuse is not null then
    return query select -1, v_refuse, v_no, null::integer; return;
  end if;
  -- A line is priced in the order's currency; an order without one takes the
  -- currency of the client's quotation in force, whose rates the lines take.
  if v_currency is null then
    select q.currency into v_currency from acc_active_quotation(v_client, current_date) q;
    update sales_transport_order t set currency = v_currency
     where t.client = v_client and t.transport_order = v_no and v_currency is not null;
  end if;
  if nullif(trim(coalesce(p_line_no, '')), '') is not null and v_line is null then
    return query select -1, 'Error! Invalid line number.'::text, p_line_no, null::integer; return;
  end if;
  if clean_key(p_billing_group) is null then
    return query select -1, 'Error! Invalid Billing Group'::text, '', v_line; return;
  end if;
  if clean_key(p_bill_code) is null then
    return query select -1, 'Error! Invalid Service Code'::text, '', v_line; return;
  end if;
  if least(v_qty, v_price, v_rate, p_height, p_depth, p_width, p_weight) < 0 then
    return query select -1, 'Error! Quantities, measures, prices and rates cannot be negative.'::text, '', v_line;
    return;
  end if;
  if v_rate > 100 then
    return query select -1, 'Error! GST rate is a percentage of at most 100.'::text, v_rate::text, v_line; return;
  end if;
  -- A line saved without a unit, a unit price or a GST rate takes the unit
  -- the client's quotation bills the code in, its rate (in the order's
  -- currency) and the rate of the code's tax type on the order's date, so the
  -- order's tax is never understated. No price and none quoted is refused in
  -- words, never stored at 0.00 (a price of 0 typed is the user's).
  if clean_key(p_uom) is null or p_gst_rate is null or p_unit_price is null then
    select q.billing_uom, q.tax_type, q.gst_rate, q.unit_rate, q.rate_note, true
      into v_q_uom, v_q_tax, v_q_gst, v_q_rate, v_q_note, v_quoted
      from sales_transport_order t
      cross join lateral acc_bill_code_rate_get(v_client, p_billing_group, p_bill_code,
                                                coalesce(t.order_date, current_date), v_qty, v_currency) q
     where t.client = v_client and t.transport_order = v_no;
    if p_unit_price is null and v_q_rate is null then
      return query select -1,
        case when coalesce(v_quoted, false) and v_q_note is not null
             then 'Error! No rate for ' || clean_key(p_bill_code) || ' in ' || coalesce(v_currency, '') || '.'
             else 'Error! No rate for ' || clean_key(p_bill_code) || ': the client''s quotation in force quotes none.' end,
        coalesce(v_q_note, 'Type the unit price (0 for no charge).'), v_line;
      return;
    end if;
    v_price := coalesce(p_unit_price, v_q_rate);
    if p_gst_rate is null and v_q_tax is not null and v_q_gst is null then
      return query select -1, 'Error! Tax type ' || v_q_tax || ' of ' || clean_key(p_bill_code)
                              || ' has no rate on the order''s date.', 'Type the GST rate.'::text, v_line;
      return;
    end if;
    v_rate := coalesce(p_gst_rate, v_q_gst, 0);
  end if;
  v_amount := money_round(v_qty * v_price, v_currency);
  if v_line is null then
    select coalesce(max(l.line_no), 0) + 1 into v_line from transport_order_line l
     where l.client = v_client and l.transport_order = v_no;
    insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, created_by)
    values (v_client, v_no, v_line, clean_key(p_billing_group), clean_key(p_bill_code), acting_user());
  elsif not exists (select 1 from transport_order_line l
                     where l.client = v_client and l.transport_order = v_no and l.line_no = v_line) then
    return query select -1, 'Error! Line ' || v_line || ' not found.', 'Clear the line number to add a line.', v_line;
    return;
  end if;
  update transport_order_line l
     set billing_group = clean_key(p_billing_group), bill_code = clean_key(p_bill_code),
         bill_description = clean_text(p_description), qty = v_qty, height = p_height, depth = p_depth,
         width = p_width, volume = coalesce(p_height, 0) * coalesce(p_depth, 0) * coalesce(p_width, 0) / 1000000000,
         weight = p_weight, container_no = clean_key(p_container_no), vehicle_no = clean_key(p_vehicle_no),
         container_type = clean_key(p_container_type), uom = coalesce(clean_key(p_uom), v_q_uom), unit_price = v_price, gst_rate = v_rate,
         amount = v_amount, gst_amount = money_round(v_amount * v_rate / 100, v_currency), updated_by = acting_user(), updated_at = now()
   where l.client = v_client and l.transport_order = v_no and l.line_no = v_line;
  perform transport_order_totals_update(v_client, v_no);
  return query select 0, 'Line ' || v_line || ' saved.', v_no, v_line;
end $$;

-- One load or unload point of the client; none for a blank code.
create or replace function tms_load_unload_point_get(p_client text, p_point_code text default null)
returns table(point_code text, point_name text, address1 text, address2 text, address3 text, "Town" text,
              "State" text, "Country" text, post_code text, "Phone" text, contact_person text)
language sql stable as $$
  select p.point_code, p.point_name, p.address1, p.address2, p.address3, p.town, p.state, p.country, p.post_code,
         p.phone, p.contact_person
    from transport_point p
   where p.client = clean_key(p_client) and p.point_code = clean_key(p_point_code)
     and (select client_refusal(clean_key(p_client))) is null
$$;

-- "LOAD_UNLOAD": the client's load and unload points by a typed code.
create or replace function popup_load_unload_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(point_code text, point_name text, town text, country text)
language sql stable as $$
  select p.point_code, p.point_name, p.town, p.country
    from transport_point p
   where p.client = clean_key(p1) and (select client_refusal(clean_key(p1))) is null
     and p.point_code ilike pickers_pattern(trim(p2))
   order by p.point_code
   limit 500
$$;

-- The bill codes of a client's billing group in its quotation in force.
create or replace function acc_billgrp_bill_code_get(p_client text, p_billing_group text, p_mode text default null)
returns table(bill_code text, description text)
language sql stable as $$
  select g.bill_code, min(g.description)
    from acc_billing_code_get(p_client, p_billing_group) g
   group by g.bill_code
   order by g.bill_code
$$;

-- The containers of the client's shipments that stand at a yard station
-- ("WAITING": arrived, not yet departed), in the warehouses open to the
-- acting user's group.
create or replace function tms_station_history_container_get(p_client text, p_status text default 'WAITING')
returns table("Container_No" text, shipment_no text, station text, warehouse text)
language sql stable as $$
  select c.container_no, c.shipment_no, s.station, s.warehouse
    from shipment_container c
    join station s on s.container_no = c.container_no and s.shipment_no = c.shipment_no
   where c.client = clean_key(p_client) and (select client_refusal(clean_key(p_client))) is null
     and coalesce(clean_key(p_status), 'WAITING') = 'WAITING'
     and s.arrival_date is not null and s.depart_date is null and s.warehouse in (select aw from acting_warehouses() aw)
   order by c.container_no
$$;

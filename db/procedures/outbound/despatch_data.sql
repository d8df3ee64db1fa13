-- The despatch data of a sales order as the despatch data dialog saves it.

-- Dates are stored as given; a blank text keeps the value the order holds,
-- so an opener that did not pass a field never wipes it.
create or replace function sales_order_despatch_data_update(
  p_client text, p_order_no text, p_despatch_date date, p_delivery_date date, p_carrier text, p_ship_mode text,
  p_vessel text, p_voyage text, p_container text, p_bl_no text, p_awb_no text, p_hawb_no text, p_vehicle text,
  p_route text, p_driver text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_status text;
  v_refuse text := client_refusal(v_client);
begin
  if v_refuse is null and not (acting_has_option('mnuOutgoing') or acting_has_option('mnuShipmentLoad')
                               or acting_has_option('mnuEditSO')) then
    v_refuse := acting_right_refusal('mnuOutgoing');
  end if;
  return query select * from refusal_row(v_refuse, coalesce(p_client, ''));
  if found then return; end if;
  select h.status into v_status from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  if v_status in ('CLOSED', 'CANCELLED') then
    return query select * from status_row(-1, 'Error! Sales order ' || v_no || ' is ' || v_status || '.', v_no); return;
  end if;
  update sales_order_master h
     set etd = coalesce(p_despatch_date, h.etd), delivery_date = coalesce(p_delivery_date, h.delivery_date),
         carrier = coalesce(clean_text(p_carrier), h.carrier), ship_mode = coalesce(clean_text(p_ship_mode), h.ship_mode),
         vessel = coalesce(clean_text(p_vessel), h.vessel), voyage_no = coalesce(clean_text(p_voyage), h.voyage_no),
         container = coalesce(clean_text(p_container), h.container), bl_no = coalesce(clean_text(p_bl_no), h.bl_no),
         awb_no = coalesce(clean_text(p_awb_no), h.awb_no), hawb_no = coalesce(clean_text(p_hawb_no), h.hawb_no),
         vehicle = coalesce(clean_text(p_vehicle), h.vehicle), route = coalesce(clean_text(p_route), h.route),
         driver = coalesce(clean_text(p_driver), h.driver), updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select * from status_row(0, 'Despatch data of ' || v_no || ' updated.', v_no);
end $$;

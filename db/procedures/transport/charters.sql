-- Charters: a client's chartered trips (movement type CHARTERED) with their
-- passenger (PAX) and goods (GOODS) lines, and the cancellation of a charter
-- under a second user's authorisation. The trip header, its close and reopen
-- and the lines' list are the shared trip procedures (trips.sql); every
-- change here goes through trip_change_refusal, which locks the trip, checks
-- the charter screen's right and the trip's client, and wants the trip OPEN.

-- A line's number as text sent for a number ("C"): null when blank, the
-- number when the text is one written with digits and an optional decimal
-- point; otherwise nothing is guessed and the caller refuses.
create or replace function charter_line_number(p_text text, out value numeric, out valid boolean)
language plpgsql immutable as $$
declare
  v_text text := trim(coalesce(p_text, ''));
begin
  valid := true;
  if v_text = '' then
    value := null;
  elsif v_text ~ '^-?[0-9]+(\.[0-9]+)?$' then
    value := v_text::numeric;
  else
    valid := false;
  end if;
end $$;

-- An accepted authorisation of "Delete Trip?" by another user, given on this
-- connection since it began and not yet used; taken for the trip. Answers
-- the authoriser, or null when there is none.
create or replace function charter_take_cancel_authorisation(p_trip_no text)
returns text
language plpgsql as $$
declare
  v_user text := acting_user();
  v_log bigint;
  v_authoriser text;
begin
  select t.log_id, t.authoriser into v_log, v_authoriser from approval_take('trip_master_cancel') t;
  if v_log is null then
    return null;
  end if;
  insert into trip_cancel_authorisation_use (log_id, trip_no) values (v_log, p_trip_no);
  return v_authoriser;
end $$;

-- Cancels an OPEN charter. A second user must have authorised it on this
-- connection; the cancellation records who cancelled and who authorised.
-- User first, then the trip number (the user is not read: the acting user
-- cancels). Answers the trip's status afterwards (as it stands when refused).
create or replace function trip_master_cancel(p_user text, p_trip_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Status" text)
language plpgsql as $$
declare
  v_no         text := clean_key(p_trip_no);
  v_refusal    text;
  v_authoriser text;
  v_status     text;
begin
  return query select r.*, null::text from acting_refused() r;
  if found then return; end if;
  v_refusal := trip_change_refusal(v_no, 'CHARTERED');
  select t.status into v_status from trip_master t where t.trip_no = v_no and trip_visible(t.client);
  if v_refusal is null then
    v_authoriser := charter_take_cancel_authorisation(v_no);
    if v_authoriser is null then
      v_refusal := 'Deletion not processed.';
    end if;
  end if;
  if v_refusal is not null then
    return query select -1, v_refusal,
                        case when v_refusal = 'Deletion not processed.'
                             then 'An authorisation by another user is required.' else '' end,
                        v_status;
    return;
  end if;
  update trip_master t
     set status = 'CANCELLED', cancelled_by = acting_user(), cancel_authorised_by = v_authoriser,
         cancelled_at = now(), updated_by = acting_user(), updated_at = now()
   where t.trip_no = v_no;
  return query select 0, 'Trip ' || v_no || ' cancelled.', 'Authorised by ' || v_authoriser, 'CANCELLED'::text;
end $$;

-- Saves a line of a charter: a passenger ("PAX") or goods ("GOODS") line,
-- new or replacing the line of the same kind and number. A passenger must be
-- registered, of a client of the user's group, and find a place on the
-- vessel: a new passenger line is refused once the passengers on board reach
-- the vessel's capacity (none on a vessel without capacity). The trip's lock
-- lets two clerks add passengers only one after the other. A goods line's
-- quantity and weight are numbers. All values arrive as text.
create or replace function trip_detail_charter_update(
  p_user text, p_trip_no text, p_line_kind text, p_line_no text, p_item_description text, p_vehicle text,
  p_qty text, p_dimension text, p_weight text, p_driver text, p_remark text, p_dn_ref text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_kind    text := clean_key(p_line_kind);
  v_line    text := clean_key(p_line_no);
  v_person  passenger%rowtype;
  v_qty     record;
  v_weight  record;
  v_refusal text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_kind is null or v_kind not in ('PAX', 'GOODS') then
    return query select * from status_row(-1, 'Error! Invalid line kind.', coalesce(v_kind, ''));
    return;
  end if;
  if v_line is null then
    return query select * from status_row(-1, case v_kind when 'PAX' then 'Please specify PAX Number'
                                                             else 'Please specify Cargo Number' end);
    return;
  end if;
  v_refusal := trip_change_refusal(v_no, 'CHARTERED');
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;

  if v_kind = 'GOODS' then
    v_qty := charter_line_number(p_qty);
    v_weight := charter_line_number(p_weight);
    if not v_qty.valid or v_qty.value < 0 then
      return query select * from status_row(-1, 'Error! Invalid quantity.', coalesce(p_qty, ''));
      return;
    end if;
    if not v_weight.valid or v_weight.value < 0 then
      return query select * from status_row(-1, 'Error! Invalid weight.', coalesce(p_weight, ''));
      return;
    end if;
    insert into trip_line as l (trip_no, line_kind, line_no, item_description, qty, dimension, weight, vehicle,
                                delivery_driver, remark, dn_ref, created_by)
    values (v_no, 'GOODS', v_line, clean_text(p_item_description), v_qty.value, clean_text(p_dimension),
            v_weight.value, clean_text(p_vehicle), clean_text(p_driver), clean_text(p_remark), clean_text(p_dn_ref),
            acting_user())
    on conflict (trip_no, line_kind, line_no) do update
      set item_description = excluded.item_description, qty = excluded.qty, dimension = excluded.dimension,
          weight = excluded.weight, vehicle = excluded.vehicle, delivery_driver = excluded.delivery_driver,
          remark = excluded.remark, dn_ref = excluded.dn_ref, updated_by = acting_user(), updated_at = now();
    return query select * from status_row(0, 'Cargo ' || v_line || ' saved.');
    return;
  end if;

  select * into v_person from passenger p where p.passenger_no = v_line;
  if not found then
    return query select * from status_row(-1, 'Error! Passenger ' || v_line || ' not found.');
    return;
  end if;
  v_refusal := client_refusal(v_person.client);
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;
  if not exists (select 1 from trip_line l where l.trip_no = v_no and l.line_kind = 'PAX' and l.line_no = v_line) then
    v_refusal := trip_pax_capacity_refusal(v_no);
    if v_refusal is not null then
      return query select * from status_row(-1, v_refusal, 'Additional pax not permited.');
      return;
    end if;
  end if;
  -- Designation, company and site of work travel in the boxes of quantity,
  -- dimensions and weight.
  insert into trip_line as l (trip_no, line_kind, line_no, client, item_description, job_title, dimension,
                              place_of_work, vehicle, delivery_driver, remark, dn_ref, status, loaded_by, loaded_at,
                              created_by)
  values (v_no, 'PAX', v_line, v_person.client, coalesce(clean_text(p_item_description), v_person.passenger_name),
          clean_text(p_qty), clean_text(p_dimension), clean_text(p_weight), clean_text(p_vehicle),
          clean_text(p_driver), clean_text(p_remark), clean_text(p_dn_ref), 'ON BOARD', acting_user(), now(),
          acting_user())
  on conflict (trip_no, line_kind, line_no) do update
    set item_description = excluded.item_description, job_title = excluded.job_title,
        dimension = excluded.dimension, place_of_work = excluded.place_of_work, vehicle = excluded.vehicle,
        delivery_driver = excluded.delivery_driver, remark = excluded.remark, dn_ref = excluded.dn_ref,
        updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Passenger ' || v_line || ' saved.');
end $$;

-- Removes one line of a charter: the line of the kind sent ("PAX" or
-- "GOODS") and number, so that a goods line never takes a passenger of the
-- same number with it. User, trip number, line number, line kind.
create or replace function trip_detail_delete(p_user text, p_trip_no text, p_line_no text,
                                              p_line_kind text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_kind    text := clean_key(p_line_kind);
  v_line    text := clean_key(p_line_no);
  v_refusal text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_kind is null or v_kind not in ('PAX', 'GOODS') then
    return query select * from status_row(-1, 'Error! Invalid line kind.', coalesce(v_kind, ''));
    return;
  end if;
  if v_line is null then
    return query select * from status_row(-1, 'Error! Please select a line to delete.');
    return;
  end if;
  v_refusal := trip_change_refusal(v_no, 'CHARTERED');
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;
  delete from trip_line l where l.trip_no = v_no and l.line_kind = v_kind and l.line_no = v_line;
  if not found then
    return query select * from status_row(-1, 'Error! Line ' || v_line || ' not found on trip ' || v_no || '.');
    return;
  end if;
  return query select * from status_row(0, 'Line ' || v_line || ' deleted.');
end $$;

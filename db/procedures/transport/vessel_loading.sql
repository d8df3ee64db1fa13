-- Vessel loading: the pallets loaded on a scheduled trip (movement type
-- SCHEDULED, lines of kind PALLET keyed on the full pallet ID with its
-- suffix) and the processing that closes the loading. A pallet is on board
-- while its line exists (status LOADED); unloading removes the line.
-- Processing marks the trip and its pallets PROCESSED; the trip then takes
-- no further change. The trip's lock (trip_change_refusal) orders the scans
-- of one trip, the pallet's lock two trips wanting the same pallet.

-- Loads (">") or unloads ("<") one pallet on an OPEN scheduled trip. The
-- pallet ID comes as stored, with its suffix. A pallet loads when it exists,
-- is of a client of the user's group, holds stock and is on no other open
-- scheduled trip. User, trip number, pallet ID, direction.
create or replace function trip_detail_scheduled_update(p_user text, p_trip_no text, p_pallet_no text,
                                                        p_direction text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no        text := clean_key(p_trip_no);
  v_pallet_id text := pallet_id(p_pallet_no);
  v_direction text := trim(coalesce(p_direction, ''));
  v_pallet    pallet%rowtype;
  v_other     text;
  v_refusal   text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  -- The pallet's client first: a refused user learns nothing from other messages.
  return query select r.* from pallet p, refusal_row(client_refusal(p.client)) r
   where p.pallet_no = v_pallet_id and p.client is not null;
  if found then return; end if;
  if v_direction not in ('>', '<') then
    return query select * from status_row(-1, 'Error! Invalid scan direction.', v_direction);
    return;
  end if;
  if v_pallet_id is null then
    return query select * from status_row(-1, 'Please specify pallet number');
    return;
  end if;
  return query select * from refusal_row(pallet_label_refusal(v_pallet_id), pallet_shown(v_pallet_id));
  if found then return; end if;
  v_refusal := trip_change_refusal(v_no, 'SCHEDULED');
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;

  if v_direction = '<' then
    delete from trip_line l where l.trip_no = v_no and l.line_kind = 'PALLET' and l.line_no = v_pallet_id;
    if not found then
      return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet_id) || ' is not loaded on trip '
                                                 || v_no || '.');
      return;
    end if;
    return query select * from status_row(0, 'Pallet ' || pallet_shown(v_pallet_id) || ' unloaded.');
    return;
  end if;

  select * into v_pallet from pallet p where p.pallet_no = v_pallet_id for update;
  if not found then
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet_id) || ' not found.');
    return;
  end if;
  v_refusal := client_refusal(v_pallet.client);
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;
  if not exists (select 1 from stock s where s.pallet_no = v_pallet_id and s.qty > 0) then
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet_id) || ' holds no stock.');
    return;
  end if;
  select l.trip_no into v_other
    from trip_line l join trip_master t on t.trip_no = l.trip_no
   where l.line_kind = 'PALLET' and l.line_no = v_pallet_id and t.status = 'OPEN'
   limit 1;
  if v_other = v_no then
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet_id) || ' is already loaded on this trip.');
    return;
  elsif v_other is not null then
    return query select * from status_row(-1, 'Error! Pallet ' || pallet_shown(v_pallet_id) || ' is loaded on trip '
                                               || v_other || '.');
    return;
  end if;
  insert into trip_line (trip_no, line_kind, line_no, client, status, loaded_by, loaded_at, created_by)
  values (v_no, 'PALLET', v_pallet_id, v_pallet.client, 'LOADED', acting_user(), now(), acting_user());
  return query select * from status_row(0, 'Pallet ' || pallet_shown(v_pallet_id) || ' loaded.');
end $$;

-- Processes an OPEN scheduled trip with pallets on board: the pallets and the
-- trip become PROCESSED and the loading is closed. User, trip number.
create or replace function trip_scheduled_process(p_user text, p_trip_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_no      text := clean_key(p_trip_no);
  v_count   integer;
  v_refusal text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  v_refusal := trip_change_refusal(v_no, 'SCHEDULED');
  if v_refusal is not null then
    return query select * from status_row(-1, v_refusal);
    return;
  end if;
  update trip_line l set status = 'PROCESSED', updated_by = acting_user(), updated_at = now()
   where l.trip_no = v_no and l.line_kind = 'PALLET';
  get diagnostics v_count = row_count;
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! No pallet is loaded on trip ' || v_no || '.');
    return;
  end if;
  update trip_master t
     set status = 'PROCESSED', processed_by = acting_user(), processed_at = now(), updated_by = acting_user(),
         updated_at = now()
   where t.trip_no = v_no;
  return query select * from status_row(0, 'Trip ' || v_no || ' processed.',
                                        count_text(v_count, 'pallet') || ' loaded; loading closed.');
end $$;

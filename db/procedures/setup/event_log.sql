-- The complaints screen: a client's complaints ("events") with their status,
-- and the client's event and resolution codes.

-- Complaints of one client (or of every client the user may work on when none
-- is given), newest first; one complaint when a reference is given. The
-- status filter "ALL" (or blank) lists every status.
create or replace function get_complaint(p_client text default null, p_reference text default null,
                                         p_status text default null)
returns table(complaint_date date, "Reference" text, "Status" text, complaint_code text, complaint_detail text,
              resolution_code text, resolution_detail text, complaint_name text, doc_type text,
              "Last_Update" timestamptz, maker text)
language sql stable as $$
  select e.complaint_date, e.reference, e.status, e.complaint_code, e.complaint_detail, e.resolution_code,
         e.resolution_detail, e.complaint_name, e.doc_type, coalesce(e.updated_at, e.created_at),
         coalesce(e.updated_by, e.created_by)
    from complaint_event e
   where e.client in (select ac from acting_clients(clean_key(p_client)) ac)
     and (clean_key(p_reference) is null or e.reference = clean_key(p_reference))
     and (clean_key(p_status) is null or clean_key(p_status) = 'ALL' or e.status = clean_key(p_status))
   order by e.complaint_date desc nulls last, e.reference desc
$$;

-- Why a complaint may not go from one status to another; null when it may.
-- A complaint is released with its event code and closed with its resolution
-- code; closing one that was never released, or changing a closed one, takes
-- a level of 50 (the screen's Amend).
create or replace function complaint_status_refusal(p_old text, p_new text, p_complaint_code text,
                                                    p_resolution_code text)
returns text
language sql stable as $$
  select case
    when p_new is null or p_new not in ('DATA ENTRY', 'WAITING', 'CLOSED') then 'Error! Invalid complaint status.'
    when p_old = 'CLOSED' and acting_level() < 50 then 'Error! Complaint is closed.'
    when p_old in ('WAITING', 'CLOSED') and p_new = 'DATA ENTRY' then 'Error! A processed complaint cannot return to data entry.'
    when p_old = 'CLOSED' and p_new <> 'CLOSED' then 'Error! Complaint is closed.'
    when p_new in ('WAITING', 'CLOSED') and p_complaint_code is null then 'Error! Event code is required.'
    when p_new = 'CLOSED' and p_resolution_code is null then 'Error! Resolution code is required.'
    when p_new = 'CLOSED' and coalesce(p_old, 'DATA ENTRY') = 'DATA ENTRY' and acting_level() < 50
      then 'Error! Access level 50 or above is required to close an unreleased complaint.'
  end
$$;

-- Saves a complaint; a blank reference makes a new one, numbered here. The
-- answer carries the stored reference and status.
create or replace function update_complaint(p_client text, p_reference text, p_status text, p_date date,
                                            p_name text, p_complaint_code text, p_complaint_detail text,
                                            p_resolution_code text, p_resolution_detail text, p_doc_type text,
                                            p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Reference" text, "Status" text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_ref text := clean_key(p_reference);
  v_status text := coalesce(clean_key(p_status), 'DATA ENTRY');
  v_event text := clean_key(p_complaint_code);
  v_resolution text := clean_key(p_resolution_code);
  v_old complaint_event%rowtype;
  v_msg text;
begin
  v_msg := client_refusal(v_client, 'mnuComplaint');
  if v_msg is null and p_date is null then
    v_msg := 'Error! Complaint date is required.';
  end if;
  -- A code must be in the client's list, unless it is the one the complaint
  -- already holds (a code taken off the list stays on its complaints).
  if v_msg is null and v_event is not null
     and not exists (select 1 from complaint_code c
                      where c.client = v_client and c.code_type = 'COMPLAINT' and c.code = v_event)
     and not exists (select 1 from complaint_event e
                      where e.reference = v_ref and e.client = v_client and e.complaint_code = v_event) then
    v_msg := 'Error! Invalid Event Code ' || v_event || '.';
  end if;
  if v_msg is null and v_resolution is not null
     and not exists (select 1 from complaint_code c
                      where c.client = v_client and c.code_type = 'RESOLUTION' and c.code = v_resolution)
     and not exists (select 1 from complaint_event e
                      where e.reference = v_ref and e.client = v_client and e.resolution_code = v_resolution) then
    v_msg := 'Error! Invalid Resolution Code ' || v_resolution || '.';
  end if;
  if v_msg is null and v_ref is not null then
    select * into v_old from complaint_event e where e.reference = v_ref for update;
    if not found or v_old.client <> v_client then
      v_msg := 'Error! Complaint ' || v_ref || ' not found for client ' || v_client || '.';
    end if;
  end if;
  if v_msg is null then
    v_msg := complaint_status_refusal(v_old.status, v_status, v_event, v_resolution);
  end if;
  if v_msg is not null then
    return query select -1, v_msg, ''::text, v_ref, v_old.status;
    return;
  end if;
  if v_ref is null then
    v_ref := 'EV' || (select lpad(s::text, greatest(8, length(s::text)), '0') from nextval('complaint_event_seq') s);
    insert into complaint_event (reference, client, status, complaint_date, complaint_name, complaint_code,
                                 complaint_detail, resolution_code, resolution_detail, doc_type, created_by)
    values (v_ref, v_client, v_status, p_date, clean_text(p_name), v_event, clean_text(p_complaint_detail),
            v_resolution, clean_text(p_resolution_detail), clean_text(p_doc_type), acting_user());
  else
    update complaint_event e
       set status = v_status, complaint_date = p_date, complaint_name = clean_text(p_name),
           complaint_code = v_event, complaint_detail = clean_text(p_complaint_detail),
           resolution_code = v_resolution, resolution_detail = clean_text(p_resolution_detail),
           doc_type = clean_text(p_doc_type), updated_by = acting_user(), updated_at = now()
     where e.reference = v_ref;
  end if;
  return query select 0, 'Complaint ' || v_ref || ' saved.', ''::text, v_ref, v_status;
end $$;

-- A client's codes of one type (event "COMPLAINT" or resolution "RESOLUTION");
-- one code when it is given.
create or replace function get_complaint_code(p_client text default null, p_code_type text default null,
                                              p_code text default null)
returns table("Code" text, "Description" text, category_1 text, category_2 text, category_3 text,
              "Last_Update" timestamptz, maker text)
language sql stable as $$
  select c.code, c.description, c.category_1, c.category_2, c.category_3, coalesce(c.updated_at, c.created_at),
         coalesce(c.updated_by, c.created_by)
    from complaint_code c
   where c.client in (select ac from acting_clients(clean_key(p_client)) ac)
     and clean_key(p_client) is not null
     and c.code_type = clean_key(p_code_type)
     and (clean_key(p_code) is null or c.code = clean_key(p_code))
   order by c.code
$$;

-- Why a code of a client may not be saved or deleted; null when it may.
create or replace function complaint_code_refusal(p_client text, p_code_type text, p_code text)
returns text
language sql stable as $$
  select coalesce(client_refusal(p_client, 'mnuComplaint'),
                  case when p_code_type is null or p_code_type not in ('COMPLAINT', 'RESOLUTION')
                         then 'Error! Invalid Code Type.'
                       when p_code is null then 'Error! Invalid Code.' end)
$$;

create or replace function update_complaint_code(p_client text, p_code_type text, p_code text, p_description text,
                                                 p_category_1 text default null, p_category_2 text default null,
                                                 p_category_3 text default null, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type text := clean_key(p_code_type);
  v_code text := clean_key(p_code);
begin
  return query select * from refusal_row(complaint_code_refusal(v_client, v_type, v_code));
  if found then
    return;
  end if;
  insert into complaint_code as c (client, code_type, code, description, category_1, category_2, category_3,
                                   created_by)
  values (v_client, v_type, v_code, clean_text(p_description), clean_key(p_category_1), clean_key(p_category_2),
          clean_key(p_category_3), acting_user())
  on conflict (client, code_type, code) do update
    set description = excluded.description, category_1 = excluded.category_1, category_2 = excluded.category_2,
        category_3 = excluded.category_3, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Code ' || v_code || ' saved.');
end $$;

-- Deletes a code that no complaint of the client uses.
create or replace function delete_complaint_code(p_client text, p_code_type text, p_code text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_type text := clean_key(p_code_type);
  v_code text := clean_key(p_code);
begin
  return query select * from refusal_row(complaint_code_refusal(v_client, v_type, v_code));
  if found then
    return;
  end if;
  if exists (select 1 from complaint_event e
              where e.client = v_client
                and ((v_type = 'COMPLAINT' and e.complaint_code = v_code)
                     or (v_type = 'RESOLUTION' and e.resolution_code = v_code))) then
    return query select * from status_row(-1, 'Error! Code ' || v_code || ' is used by complaints.');
    return;
  end if;
  delete from complaint_code c where c.client = v_client and c.code_type = v_type and c.code = v_code;
  if not found then
    return query select * from status_row(-1, 'Error! Code ' || v_code || ' not found.');
    return;
  end if;
  return query select * from status_row(0, 'Code ' || v_code || ' deleted.');
end $$;

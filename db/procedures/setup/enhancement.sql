-- The enhancement history screen: enhancements of the installed system, the
-- notes kept per database object, the system update history and, on the
-- vendor's support database only, the client customisation requests.

-- Every enhancement (reference first), newest first; one when a reference is given.
create or replace function enhancement_history_get(p_reference text default null)
returns table(enhance_ref text, enhance_date date, modify_type text, enhance_summary text, requestor text,
              "Contact" text, program_version text, program_build text, db_version text, form_name text,
              program_procedure text, stored_procedure text, enhance_descr text, enhance_change text,
              "Last_Update" timestamptz, maker text)
language sql stable as $$
  select h.enhance_ref, h.enhance_date, h.modify_type, h.enhance_summary, h.requestor, h.contact,
         h.program_version, h.program_build, h.db_version, h.form_name, h.program_procedure, h.stored_procedure,
         h.enhance_descr, h.enhance_change, coalesce(h.updated_at, h.created_at), coalesce(h.updated_by, h.created_by)
    from enhancement_history h
   where clean_key(p_reference) is null or h.enhance_ref = clean_key(p_reference)
   order by h.enhance_ref
$$;

-- Saves an enhancement; a blank reference makes a new one, numbered here.
create or replace function enhancement_history_update(p_user text, p_reference text, p_date date, p_summary text,
                                                      p_form text, p_program_procedure text,
                                                      p_stored_procedure text, p_program_version text,
                                                      p_program_build text, p_db_version text, p_requestor text,
                                                      p_contact text, p_descr text, p_change text, p_type text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, enhance_ref text)
language plpgsql as $$
declare
  v_ref text := clean_key(p_reference);
  v_type text := clean_key(p_type);
begin
  if clean_text(p_summary) is null then
    return query select -1, 'Error! Enhancement Description is required.'::text, ''::text, v_ref;
    return;
  end if;
  if v_type is null or v_type not in ('ENHANCEMENT', 'PATCH', 'SYSTEM') then
    return query select -1, 'Error! Invalid Type.'::text, coalesce(v_type, ''), v_ref;
    return;
  end if;
  if v_ref is not null and not exists (select 1 from enhancement_history h where h.enhance_ref = v_ref) then
    return query select -1, ('Error! Enhancement ' || v_ref || ' not found.')::text, ''::text, v_ref;
    return;
  end if;
  if v_ref is null then
    v_ref := 'ENH' || (select lpad(s::text, greatest(7, length(s::text)), '0') from nextval('enhancement_history_seq') s);
    insert into enhancement_history (enhance_ref, created_by) values (v_ref, acting_user());
  end if;
  update enhancement_history h
     set enhance_date = coalesce(p_date, current_date), enhance_summary = clean_text(p_summary),
         form_name = clean_text(p_form), program_procedure = clean_text(p_program_procedure),
         stored_procedure = clean_text(p_stored_procedure), program_version = clean_text(p_program_version),
         program_build = clean_text(p_program_build), db_version = clean_text(p_db_version),
         requestor = clean_text(p_requestor), contact = clean_text(p_contact), enhance_descr = clean_text(p_descr),
         enhance_change = clean_text(p_change), modify_type = v_type, updated_by = acting_user(), updated_at = now()
   where h.enhance_ref = v_ref;
  return query select 0, ('Enhancement ' || v_ref || ' saved.')::text, ''::text, v_ref;
end $$;

-- The rows of the enhancement report: the references from .. to (all when
-- both are blank).
create or replace function rpt_enhancement_history(p_user text default null, p_from text default null,
                                                   p_to text default null, p_details text default null)
returns table(enhance_ref text, enhance_date date, modify_type text, enhance_summary text, requestor text,
              contact text, program_version text, program_build text, db_version text, form_name text,
              program_procedure text, stored_procedure text, enhance_descr text, enhance_change text)
language sql stable as $$
  select h.enhance_ref, h.enhance_date, h.modify_type, h.enhance_summary, h.requestor, h.contact,
         h.program_version, h.program_build, h.db_version, h.form_name, h.program_procedure, h.stored_procedure,
         case when coalesce(clean_key(p_details), 'Y') = 'Y' then h.enhance_descr end,
         case when coalesce(clean_key(p_details), 'Y') = 'Y' then h.enhance_change end
    from enhancement_history h
   where (clean_key(p_from) is null or h.enhance_ref >= clean_key(p_from))
     and (clean_key(p_to) is null or h.enhance_ref <= clean_key(p_to))
   order by h.enhance_ref
$$;

-- The note of a database object, chunk by chunk in order.
create or replace function procedure_detail_get(p_object text default null)
returns table(descr text, chunk_no integer)
language sql stable as $$
  select n.descr, n.chunk_no from procedure_note n where n.object_name = trim(p_object) order by n.chunk_no
$$;

-- Writes one chunk of an object's note. Chunk 1 starts the note afresh: the
-- chunks of an earlier, longer note go, so a note is always what the last
-- save sent. The screen sends all chunks of a save in one transaction.
create or replace function procedure_detail_update(p_user text, p_object text, p_chunk numeric, p_text text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_object text := trim(coalesce(p_object, ''));
  v_chunk integer;
begin
  if v_object = '' then
    return query select * from status_row(-1, 'Error! Object name is required.');
    return;
  end if;
  if p_chunk is null or p_chunk < 1 or p_chunk <> trunc(p_chunk) then
    return query select * from status_row(-1, 'Error! Invalid chunk number.');
    return;
  end if;
  if length(coalesce(p_text, '')) > 2000 then
    return query select * from status_row(-1, 'Error! A note chunk holds at most 2000 characters.');
    return;
  end if;
  v_chunk := p_chunk::integer;
  if v_chunk = 1 then
    delete from procedure_note n where n.object_name = v_object;
  elsif not exists (select 1 from procedure_note n where n.object_name = v_object and n.chunk_no = v_chunk - 1) then
    return query select * from status_row(-1, 'Error! Note chunks must be saved in order.');
    return;
  end if;
  insert into procedure_note as n (object_name, chunk_no, descr, created_by)
  values (v_object, v_chunk, p_text, acting_user())
  on conflict (object_name, chunk_no) do update set descr = excluded.descr, created_by = excluded.created_by,
                                                    created_at = now();
  return query select * from status_row(0, 'Note saved.');
end $$;

-- Every system update (reference first), newest first; one when a reference is given.
create or replace function system_update_history_get(p_reference text default null)
returns table(update_ref text, "Last_Update" timestamptz, program_version text, sp_version text, "Remark" text,
              maker text)
language sql stable as $$
  select u.update_ref, coalesce(u.updated_at, u.created_at), u.program_version, u.sp_version, u.remark,
         coalesce(u.updated_by, u.created_by)
    from system_update_history u
   where clean_key(p_reference) is null or u.update_ref = clean_key(p_reference)
   order by u.update_ref
$$;

-- Saves a system update; a blank reference makes a new entry, numbered here.
create or replace function system_update_history_update(p_reference text, p_program_version text,
                                                        p_sp_version text, p_remark text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, update_ref text)
language plpgsql as $$
declare
  v_ref text := clean_key(p_reference);
begin
  if clean_text(p_program_version) is null and clean_text(p_sp_version) is null then
    return query select -1, 'Error! EXE Version or SP Consol Version is required.'::text, ''::text, v_ref;
    return;
  end if;
  if v_ref is null then
    v_ref := 'UPD' || (select lpad(s::text, greatest(7, length(s::text)), '0') from nextval('system_update_history_seq') s);
  end if;
  insert into system_update_history as u (update_ref, program_version, sp_version, remark, created_by)
  values (v_ref, clean_text(p_program_version), clean_text(p_sp_version), clean_text(p_remark), acting_user())
  on conflict on constraint system_update_history_pkey do update
    set program_version = excluded.program_version, sp_version = excluded.sp_version, remark = excluded.remark,
        updated_by = acting_user(), updated_at = now();
  return query select 0, ('System update ' || v_ref || ' saved.')::text, ''::text, v_ref;
end $$;

-- The rows of the system update report: the references from .. to.
create or replace function rpt_system_update_history(p_from text default null, p_to text default null,
                                                     p_user text default null)
returns table(update_ref text, last_update timestamptz, program_version text, sp_version text, remark text,
              maker text)
language sql stable as $$
  select u.update_ref, coalesce(u.updated_at, u.created_at), u.program_version, u.sp_version, u.remark,
         coalesce(u.updated_by, u.created_by)
    from system_update_history u
   where (clean_key(p_from) is null or u.update_ref >= clean_key(p_from))
     and (clean_key(p_to) is null or u.update_ref <= clean_key(p_to))
   order by u.update_ref
$$;

-- Why the acting user may not keep customisation requests; null when allowed:
-- only the support user ("SUPPORT USER ID") on the support database
-- ("SUPPORT DATABASE"), both installation settings.
create or replace function enhance_client_refusal()
returns text
language sql stable as $$
  select case when acting_user() is distinct from session_support_user()
                or upper(current_database()) <> upper(session_config_text('SUPPORT DATABASE', 'VANTRELWMS_NQDX'))
              then 'Error! Customisation requests are kept by the support user on the support database.' end
$$;

-- Whether the acting user sees the customisation requests ("Y" or "N").
create or replace function enhance_client_access_get()
returns table(allowed text)
language sql stable as $$
  select case when enhance_client_refusal() is null then 'Y' else 'N' end
$$;

-- Every customisation request (reference first), or one by its reference.
create or replace function enhance_client_master_get(p_reference text default null)
returns table(ref_no text, "Status" text, ref_date date, approved_date date, delivery_date date, invoice_date date,
              "Client" text, client_ref text, contact_person text, enhance_title text, invoice text, "UOM" text,
              "Qty" numeric, unit_rate numeric, amount numeric, file_link text, "Remark" text, "DEVELOPER" text)
language sql stable as $$
  select r.ref_no, r.status, r.ref_date, r.approved_date, r.delivery_date, r.invoice_date, r.client, r.client_ref,
         r.contact_person, r.enhance_title, r.invoice, r.uom, r.qty, r.unit_rate, r.amount, r.file_link, r.remark,
         r.developer
    from enhance_client_request r
   where enhance_client_refusal() is null
     and (clean_key(p_reference) is null or r.ref_no = clean_key(p_reference))
   order by r.ref_no
$$;

-- Saves a customisation request; a blank reference makes a new one. The
-- amount is quantity times unit rate. The status follows the dates: INVOICED,
-- DELIVERED, APPROVED or OPEN.
create or replace function enhance_client_master_update(p_user text, p_reference text, p_ref_date date,
                                                        p_approved date, p_delivery date, p_invoice_date date,
                                                        p_client text, p_client_ref text, p_contact text,
                                                        p_title text, p_invoice text, p_uom text, p_qty numeric,
                                                        p_unit_rate numeric, p_amount numeric, p_file_link text,
                                                        p_remark text, p_developer text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, ref_no text, "Status" text)
language plpgsql as $$
declare
  v_ref text := clean_key(p_reference);
  v_status text;
  v_msg text := enhance_client_refusal();
begin
  if v_msg is null and clean_key(p_client) is null then
    v_msg := 'Error! Invalid Client.';
  end if;
  -- The client before the request's other fields: a refused user learns nothing from other messages.
  if v_msg is null then
    v_msg := client_refusal(clean_key(p_client));
  end if;
  if v_msg is null and clean_text(p_title) is null then
    v_msg := 'Error! Enhancement Description is required.';
  end if;
  if v_msg is null and (coalesce(p_qty, 0) < 0 or coalesce(p_unit_rate, 0) < 0) then
    v_msg := 'Error! Quantity and Unit Rate may not be negative.';
  end if;
  if v_msg is null and v_ref is not null
     and not exists (select 1 from enhance_client_request r where r.ref_no = v_ref) then
    v_msg := 'Error! Request ' || v_ref || ' not found.';
  end if;
  if v_msg is not null then
    return query select -1, v_msg, ''::text, v_ref,
                        (select r.status from enhance_client_request r where r.ref_no = v_ref);
    return;
  end if;
  v_status := case when p_invoice_date is not null then 'INVOICED' when p_delivery is not null then 'DELIVERED'
                   when p_approved is not null then 'APPROVED' else 'OPEN' end;
  if v_ref is null then
    v_ref := 'CR' || (select lpad(s::text, greatest(8, length(s::text)), '0') from nextval('enhance_client_request_seq') s);
    insert into enhance_client_request (ref_no, created_by) values (v_ref, acting_user());
  end if;
  update enhance_client_request r
     set status = v_status, ref_date = coalesce(p_ref_date, current_date), approved_date = p_approved,
         delivery_date = p_delivery, invoice_date = p_invoice_date, client = clean_key(p_client),
         client_ref = clean_text(p_client_ref), contact_person = clean_text(p_contact),
         enhance_title = clean_text(p_title), invoice = clean_text(p_invoice), uom = clean_key(p_uom),
         qty = coalesce(p_qty, 0), unit_rate = coalesce(p_unit_rate, 0),
         amount = money_round(coalesce(p_qty, 0) * coalesce(p_unit_rate, 0)), file_link = clean_text(p_file_link),
         remark = clean_text(p_remark), developer = clean_text(p_developer), updated_by = acting_user(),
         updated_at = now()
   where r.ref_no = v_ref;
  return query select 0, ('Request ' || v_ref || ' saved.')::text, ''::text, v_ref, v_status;
end $$;

create or replace function enhance_client_master_delete(p_user text, p_reference text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_ref text := clean_key(p_reference);
begin
  return query select * from refusal_row(enhance_client_refusal());
  if found then
    return;
  end if;
  delete from enhance_client_request r where r.ref_no = v_ref;
  if not found then
    return query select * from status_row(-1, key_not_found('Request', v_ref));
    return;
  end if;
  return query select * from status_row(0, 'Request ' || v_ref || ' deleted.');
end $$;

-- The installation settings of this area, the support user ("SUPPORT USER
-- ID"), the prefix of the support staff's IDs ("SUPPORT USER PREFIX", which
-- opens the free query and reserves those IDs) and the support database
-- ("SUPPORT DATABASE"), change only with the installation: no client
-- connection writes them (the configuration screen and the free query
-- included).
create or replace function service_records_setting_guard()
returns trigger
language plpgsql as $$
declare
  v_code text := case when tg_op = 'DELETE' then old.cfg_code else new.cfg_code end;
begin
  if tg_op = 'UPDATE' and old.cfg_code in ('SUPPORT USER ID', 'SUPPORT USER PREFIX', 'SUPPORT DATABASE') then
    v_code := old.cfg_code;
  end if;
  if client_session() and v_code in ('SUPPORT USER ID', 'SUPPORT USER PREFIX', 'SUPPORT DATABASE') then
    raise exception 'Error! The setting % is changed only by the installation.', v_code
      using errcode = 'insufficient_privilege';
  end if;
  return case when tg_op = 'DELETE' then old else new end;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'system_config_service_records_guard') then
    create trigger system_config_service_records_guard before insert or update or delete on system_config
      for each row execute function service_records_setting_guard();
  end if;
end $$;

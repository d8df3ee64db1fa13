-- Uploaded files: the register of imported files and the messages that the
-- processing of a file leaves for the user who ran the upload.

-- Clears the acting user's earlier upload messages (kept as history) of the
-- clients he may work on.
create or replace function interface_manual_workspace_msg_delete(p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  update interface_upload_msg m set cleared = true where m.user_id = acting_user() and not m.cleared
     and (m.client is null or exists (select from acting_clients(m.client) ac));
  return query select * from status_row(0, '');
end $$;

-- The acting user's upload messages of the current run, in the order left,
-- of the clients he may work on; the rows of one file follow each other.
create or replace function interface_manual_workspace_msg_get(p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, file_name text, msg_id bigint)
language sql stable as $$
  select m.sql_status, coalesce(m.sqlmsg, ''), coalesce(m.sqlmsg2, ''), m.file_name, m.msg_id
    from interface_upload_msg m
   where m.user_id = acting_user() and not m.cleared
     and (m.client is null or exists (select from acting_clients(m.client) ac))
   order by m.msg_id
$$;

-- A message row for the acting user about one file (a step of the processing
-- procedures; they check their caller's rights).
create or replace function interface_upload_msg_add(p_client text, p_method text, p_file_name text,
                                                    p_status integer, p_msg text, p_msg2 text default '')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  insert into interface_upload_msg (user_id, client, method, file_name, sql_status, sqlmsg, sqlmsg2)
  values (acting_user(), p_client, p_method, coalesce(p_file_name, ''), p_status, p_msg, coalesce(p_msg2, ''));
  return query select * from status_row(p_status, p_msg, p_msg2);
end $$;

-- Whether a content was imported already for a client and method: the file
-- name and time of that import, no row when it was not.
create or replace function interface_file_imported(p_client text, p_method text, p_sha256 text)
returns table(file_name text, imported_at timestamptz)
language sql stable as $$
  select r.file_name, r.imported_at from interface_file_register r
   where r.client = clean_key(p_client) and r.method = clean_key(p_method) and r.sha256 = lower(trim(p_sha256))
     and r.outcome = 'IMPORTED'
$$;

-- The run lock of a client's upload (p_take 'Y' takes it, anything else
-- lets it go): held by the connection for the whole run, so no other run of
-- that client, from this or any other station, is active meanwhile; a claim
-- of the client found then was left by a run that ended without finishing.
create or replace function interface_upload_run_lock(p_client text, p_take text default 'Y')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_key    bigint := hashtextextended('interface_upload_run:' || coalesce(clean_key(p_client), ''), 0);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if upper(trim(coalesce(p_take, ''))) <> 'Y' then
    perform pg_advisory_unlock(v_key);
    return query select * from status_row(0, '');
    return;
  end if;
  return query select * from refusal_row(client_refusal(v_client, 'mnuAutoUpload'), coalesce(p_client, ''));
  if found then return; end if;
  if not pg_try_advisory_lock(v_key) then
    return query select * from status_row(-1, 'Error! Another upload of this client is running.', v_client);
    return;
  end if;
  return query select * from status_row(0, '');
end $$;

-- For the upload screen's run: whether a pick-list content was imported
-- already for a client (the register's file name and time; no row when not,
-- or when the acting user may not upload that client's files).
create or replace function interface_upload_imported_get(p_client text, p_sha256 text)
returns table(file_name text, imported_at timestamptz)
language sql stable as $$
  select i.file_name, i.imported_at from interface_file_imported(p_client, 'UPLOAD PICKLIST', p_sha256) i
   where client_refusal(clean_key(p_client), 'mnuAutoUpload') is null
$$;

-- Records an attempt to import a content (a step of the processing
-- procedures, in their transaction). An imported content stays imported; a
-- failed attempt is replaced by the next attempt of the same content.
create or replace function interface_file_register_put(p_client text, p_method text, p_file_name text,
                                                       p_sha256 text, p_outcome text, p_message text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  insert into interface_file_register as r (client, method, file_name, sha256, outcome, message, imported_by)
  values (clean_key(p_client), clean_key(p_method), coalesce(p_file_name, ''), lower(trim(p_sha256)), p_outcome,
          p_message, acting_user())
  on conflict (client, method, sha256) do update
     set file_name = excluded.file_name, outcome = excluded.outcome, message = excluded.message,
         imported_by = excluded.imported_by, imported_at = now()
   where r.outcome <> 'IMPORTED';
  return query select * from status_row(0, '');
end $$;

-- The upload messages of a run as a queued e-mail document (the e-mail
-- queue's sender calls it by name with the queued keys): the client, the
-- user who ran the upload, and the first and last message of the run. No row
-- when the client keeps no "UPLOAD_MSG" address or the run left no message,
-- or for a client the acting user may not work on.
create or replace function email_interface_upload_msg_get(p_client text, p_user text, p_first_msg text,
                                                          p_last_msg text)
returns table(send_to text, email_subject text, upp_section text, low_section text, detail text,
              item_description text)
language sql stable as $$
  with addr as (
    select string_agg(trim(a.email), ';' order by a.customer) as send_to
      from email_address a
     where a.client = clean_key(p_client) and a.customer = '' and a.purpose_code = 'UPLOAD_MSG'
       and trim(a.email) <> ''),
  msgs as (
    select m.* from interface_upload_msg m
     where m.client = clean_key(p_client) and m.user_id = upper(trim(p_user))
       and p_first_msg ~ '^[0-9]+$' and p_last_msg ~ '^[0-9]+$'
       and m.msg_id between p_first_msg::bigint and p_last_msg::bigint
       -- (another user's messages were left for him: their text may name
       -- any document his group reaches, so they go only to a reader
       -- limited in no warehouse, brand or product group)
       and (m.user_id = acting_user()
            or (select a.every_warehouse and a.every_brand and a.every_product_group from acting_row_scope() a)))
  select addr.send_to, 'Interface Upload Messages ' || clean_key(p_client),
         'The files uploaded for ' || clean_key(p_client) || ' left these messages.' || chr(13) || chr(13)
           || 'File : Msg Code : Message',
         'Immediate attention is required for negative Msg Code.' || chr(13) || chr(13)
           || '(This email is generated by Vantrel WMS.)',
         m.file_name || ' : ' || m.sql_status || ' : ' || coalesce(m.sqlmsg, '') || ' - ' || coalesce(m.sqlmsg2, ''),
         ''::text
    from addr, msgs m
   where addr.send_to is not null and (select client_refusal(clean_key(p_client))) is null
   order by m.msg_id
$$;

-- Files attached to documents, kept by path.

-- The files of a document; none of a client the acting user may not work on
-- (a company's code, which names no client, is read as it is).
create or replace function file_attachment_get(p_doc_type text, p_client text, p_doc_id text)
returns table(attachment_filename text, "Remark" text)
language sql stable as $$
  select a.attachment_filename, a.remark
  from file_attachment a
  where a.doc_type = trim(p_doc_type)
    and a.client = coalesce(trim(p_client), '')
    and a.doc_id = trim(p_doc_id)
    and (select client_code_refusal(clean_key(p_client))) is null
  order by a.attachment_id
$$;

-- Adds a file to a document, or gives a file already attached a new remark.
-- Attachments are changed only by users of the screens that keep the
-- document, on its client (document_refusal); the user is the acting one
-- (the argument names one only for the owner's scripts).
create or replace function file_attachment_update(p_user_id text, p_doc_type text, p_client text, p_doc_id text,
                                                  p_filename text, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user(p_user_id);
begin
  if trim(coalesce(p_doc_type, '')) = '' or trim(coalesce(p_doc_id, '')) = '' then
    return query select -1, 'Please specify company / client and document ID.'::text, ''::text;
    return;
  end if;
  return query select * from refusal_row(document_refusal('NOTE', p_doc_type, p_client), coalesce(trim(p_doc_id), ''));
  if found then return; end if;
  if trim(coalesce(p_filename, '')) = '' then
    return query select -1, 'Please select the file to attach.'::text, ''::text;
    return;
  end if;
  if char_length(coalesce(p_remark, '')) > 255 then
    return query select -1, 'Error! Remark is limited to 255 characters.'::text, ''::text;
    return;
  end if;
  insert into file_attachment as a (doc_type, client, doc_id, attachment_filename, remark, created_by)
  values (trim(p_doc_type), coalesce(trim(p_client), ''), trim(p_doc_id), trim(p_filename), p_remark, v_user)
  on conflict (doc_type, client, doc_id, attachment_filename) do update
    set remark = excluded.remark, updated_by = v_user, updated_at = now();
  return query select 0, 'File attachment saved.'::text, trim(p_filename);
end $$;

create or replace function file_attachment_delete(p_user_id text, p_doc_type text, p_client text, p_doc_id text,
                                                  p_filename text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from refusal_row(document_refusal('NOTE', p_doc_type, p_client), coalesce(trim(p_doc_id), ''));
  if found then return; end if;
  delete from file_attachment a
  where a.doc_type = trim(p_doc_type)
    and a.client = coalesce(trim(p_client), '')
    and a.doc_id = trim(p_doc_id)
    and a.attachment_filename = trim(p_filename);
  if not found then
    return query select -1, 'Error! File attachment not found.'::text, coalesce(p_filename, '');
    return;
  end if;
  return query select 0, 'File attachment removed.'::text, trim(p_filename);
end $$;

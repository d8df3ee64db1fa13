-- Post-it notes on documents: listed and added, never changed.

-- The notes of a document; none of a client the acting user may not work on
-- (a company's code, which names no client, is read as it is).
create or replace function system_post_it_get(p_client text, p_doc_type text, p_doc_no text)
returns table(create_date text, reason_code text, "Remark" text, create_by text)
language sql stable as $$
  select to_char(p.create_date, 'YYYY-MM-DD HH24:MI'), p.reason_code, p.remark, p.create_by
  from system_post_it p
  where p.client = coalesce(trim(p_client), '')
    and p.doc_type = trim(p_doc_type)
    and p.doc_no = trim(p_doc_no)
    and (select client_code_refusal(clean_key(p_client))) is null
  order by p.create_date, p.post_it_id
$$;

create or replace function system_post_it_update(p_user_id text, p_client text, p_doc_type text, p_doc_no text,
                                                 p_reason_code text, p_remark text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if trim(coalesce(p_doc_type, '')) = '' or trim(coalesce(p_doc_no, '')) = '' then
    return query select -1, 'Error! Document type and number are required.'::text, ''::text;
    return;
  end if;
  -- only users of the screens that keep the document, on its client
  return query select * from refusal_row(document_refusal('NOTE', p_doc_type, p_client), coalesce(trim(p_doc_no), ''));
  if found then return; end if;
  if trim(coalesce(p_reason_code, '')) = '' then
    return query select -1, 'Please specify reason code.'::text, 'It is mandatory.'::text;
    return;
  end if;
  if char_length(coalesce(p_remark, '')) > 255 then
    return query select -1, 'Error! Remark is limited to 255 characters.'::text, ''::text;
    return;
  end if;
  insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
  values (coalesce(trim(p_client), ''), trim(p_doc_type), trim(p_doc_no), trim(p_reason_code), p_remark,
          acting_user(p_user_id));
  return query select 0, 'Note saved.'::text, ''::text;
end $$;

-- Which menu options keep the documents that the shared dialogs and the
-- numbering serve: the data of document_refusal()
-- (db/procedures/core/10_business_helpers.sql), refilled from
-- db/call_rights.sql on every load. purpose 'NOTE': a document type of the
-- attachments and post-it notes, its party the kind of the code sent with it
-- (a client, or a billing company); 'NUMBER': a document series of
-- get_next_seq (no party). A type or series without rows is refused.
create table if not exists document_right (
  purpose     text not null check (purpose in ('NOTE', 'NUMBER')),
  doc_type    text not null check (doc_type = upper(trim(doc_type)) and doc_type <> ''),
  option_name text not null,
  party       text not null default 'CLIENT' check (party in ('CLIENT', 'COMPANY', 'NONE')),
  primary key (purpose, doc_type, option_name)
);

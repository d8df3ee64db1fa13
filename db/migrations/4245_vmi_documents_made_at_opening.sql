-- The VMI screen used to make the client's open VMI receipt (and the open VMI
-- sales order of a client and customer) as soon as it opened, before the user
-- entered anything; a screen closed with nothing done left the empty document
-- behind. Documents are now made with their first line.
--
-- Stored rows: a VMI document still in "DATA ENTRY" that was never used goes:
-- it has no line, was never changed after it was made (no update stamp: the
-- line save stamps its document) and its number is named by no other row of
-- the database (every text column of every table is read for it, so a
-- document that anything refers to stays, whatever the column). Each removed
-- document is listed in data_repair_log. Run again, it changes nothing.
do $$
declare
  c       record;
  v_found text[];
  v_used  text[] := '{}';
  v_own   text;
begin
  drop table if exists vmi_unused_document;
  create temp table vmi_unused_document on commit drop as
    select 'receipt_master'::text as tbl, r.client, r.receipt_no as doc_no, r.created_by, r.created_at
      from receipt_master r
     where r.receipt_type = 'VMI' and r.status = 'DATA ENTRY' and r.updated_by is null and r.updated_at is null
       and not exists (select 1 from receipt_detail d where d.client = r.client and d.receipt_no = r.receipt_no)
    union all
    select 'sales_order_master', h.client, h.order_no, h.created_by, h.created_at
      from sales_order_master h
     where h.order_type = 'VMI' and h.status = 'DATA ENTRY' and h.updated_by is null and h.updated_at is null
       and not exists (select 1 from sales_order_line l where l.client = h.client and l.order_no = h.order_no);
  if not exists (select 1 from vmi_unused_document) then
    return;
  end if;
  for c in
    select col.table_name, col.column_name
      from information_schema.columns col
      join information_schema.tables t on t.table_schema = col.table_schema and t.table_name = col.table_name
     where col.table_schema = 'public' and t.table_type = 'BASE TABLE'
       and col.data_type in ('text', 'character varying', 'character')
       and col.table_name <> 'data_repair_log'
  loop
    -- A document's own row names its number; any other row (another
    -- document of the same table included) is a use.
    v_own := case
      when c.table_name = 'receipt_master' and c.column_name = 'receipt_no' then 'receipt_no'
      when c.table_name = 'sales_order_master' and c.column_name = 'order_no' then 'order_no'
    end;
    if v_own is not null then
      continue;
    end if;
    if c.table_name in ('receipt_master', 'sales_order_master') then
      execute format(
        'select array_agg(distinct x.%1$I::text) from %2$I x
          where x.%1$I::text in (select u.doc_no from vmi_unused_document u)
            and not exists (select 1 from vmi_unused_document u
                             where u.tbl = %3$L and u.client = x.client and u.doc_no = x.%4$I)',
        c.column_name, c.table_name, c.table_name,
        case c.table_name when 'receipt_master' then 'receipt_no' else 'order_no' end)
        into v_found;
    else
      execute format('select array_agg(distinct x.%1$I::text) from %2$I x
                       where x.%1$I::text in (select u.doc_no from vmi_unused_document u)',
                     c.column_name, c.table_name)
        into v_found;
    end if;
    v_used := v_used || coalesce(v_found, '{}');
  end loop;
  delete from vmi_unused_document u where u.doc_no = any(v_used);
  insert into data_repair_log (subject, row_key, old_value, new_value, note)
  select u.tbl, u.client || '/' || u.doc_no, u.created_by || ' ' || u.created_at, null,
         'empty VMI document made when the screen opened: removed'
    from vmi_unused_document u;
  delete from receipt_master r using vmi_unused_document u
   where u.tbl = 'receipt_master' and r.client = u.client and r.receipt_no = u.doc_no;
  delete from sales_order_master h using vmi_unused_document u
   where u.tbl = 'sales_order_master' and h.client = u.client and h.order_no = u.doc_no;
end $$;

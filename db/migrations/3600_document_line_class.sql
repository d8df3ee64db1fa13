-- The brands and product groups of each document's lines, kept with the
-- document: a group limited to brands or product groups is refused a
-- document with a line of an item outside them (key_access_refusal), and
-- the test read every line of the document on each call naming it (about
-- 1 ms for a 2,000-line receipt, where the procedure reads one line). Now
-- each document of the kinds kept in a table of lines carrying the line's
-- client and item has its distinct (brand, product group) pairs here, each
-- with the number of its lines whose item's record carries the pair; the
-- test reads the document's few pairs by key (key_line_classes).
--
-- Kept exactly by triggers, enabled always (a maintenance session with the
-- keys' triggers off, session_replication_role = replica, still keeps it):
-- - the lines' inserts and deletes: one statement trigger each, over the
--   statement's rows (transition tables), the pairs counted by document and
--   added to (or taken from) the document's rows in one statement; a row
--   whose count falls to none is deleted;
-- - a line's document, client or item changed (a row trigger, only when one
--   of them changes: the quantities' updates do not fire it), a header
--   renumbered or a line's item renamed by their keys' cascades included;
-- - an item's brand or product group changed: every document holding the
--   item has its lines of the item moved from the old pair to the new one;
--   an item's code changed: its lines' cascade counted them under the item's
--   new record, taken from the old pair here; an item's record added or
--   deleted (only where its lines have no key to it) adds or takes its lines;
-- - the lines' table emptied (truncate).
-- The triggers run as the owner (as the keys' own actions do): whoever may
-- write a line or an item keeps the pairs, which no login may write.
-- Concurrent writes: the counts are added and taken in place (an upsert), so
-- two statements on one document's pair wait for each other and neither is
-- lost. An item's brand or product group change and a line write of the item
-- meet on the item's record: the line's key check (or the trigger itself)
-- holds the record for key share, and the change first locks it for update,
-- so it waits for the lines written meanwhile and counts them, and the
-- lines written after wait for the change and count under the new pair.
-- (At read committed, which every transaction of the system runs at: the
-- statements after a lock's wait see what the waited-for one committed.)
create table document_line_class (
  kind          text   not null,
  doc_key       text   not null,
  doc_client    text   not null,
  brand         text,
  product_group text,
  lines         bigint not null,
  constraint document_line_class_key unique nulls not distinct (kind, doc_key, doc_client, brand, product_group)
);
comment on table document_line_class is
  'The distinct brands and product groups of each document''s lines (lines: how many of its lines carry the pair), kept by the lines'' and the items'' triggers; read by key_line_classes.';

-- Makes the triggers of one table of lines: p_kind the kind's word as
-- key_line_classes takes it, p_doc the column of the document's key (the
-- line's client in client, its item in item_no).
create or replace function document_line_class_make(p_table text, p_kind text, p_doc text)
returns void
language plpgsql as $make$
declare
  v_short text := left(p_table, 40);
  v_upsert text := 'on conflict on constraint document_line_class_key do update set lines = c.lines + excluded.lines';
begin
  -- Inserted lines: the statement's lines counted by document and item, each
  -- item's record found by its key (its pair), the pairs added. (The line's
  -- key check holds the item's record; the lock here holds it where the
  -- keys' triggers are off.)
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
      select %2$L, k.doc_key, k.doc_client, m.brand, m.product_group, sum(k.lines)
        from (select n.%3$I as doc_key, n.client as doc_client, n.item_no, count(*) as lines
                from dlc_new n
               where n.%3$I is not null and n.client is not null and n.item_no is not null
               group by 1, 2, 3) k
        cross join lateral (select pm.brand, pm.product_group from public.product_master pm
                             where pm.client = k.doc_client and pm.item_no = k.item_no for key share) m
       group by k.doc_key, k.doc_client, m.brand, m.product_group
       order by k.doc_key, k.doc_client, m.brand, m.product_group
      %4$s;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_ins', p_kind, p_doc, v_upsert);
  -- Deleted lines: the same, taken; the pairs none of whose lines is left deleted.
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
      select %2$L, k.doc_key, k.doc_client, m.brand, m.product_group, -sum(k.lines)
        from (select o.%3$I as doc_key, o.client as doc_client, o.item_no, count(*) as lines
                from dlc_old o
               where o.%3$I is not null and o.client is not null and o.item_no is not null
               group by 1, 2, 3) k
        cross join lateral (select pm.brand, pm.product_group from public.product_master pm
                             where pm.client = k.doc_client and pm.item_no = k.item_no for key share) m
       group by k.doc_key, k.doc_client, m.brand, m.product_group
       order by k.doc_key, k.doc_client, m.brand, m.product_group
      %4$s;
      for r in select distinct o.%3$I as doc_key, o.client as doc_client from dlc_old o
                where o.%3$I is not null and o.client is not null loop
        delete from public.document_line_class c
         where c.kind = %2$L and c.doc_key = r.doc_key and c.doc_client = r.doc_client and c.lines <= 0;
      end loop;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_del', p_kind, p_doc, v_upsert);
  -- A line's document, client or item changed: taken from the old pair,
  -- added to the new.
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      perform 1 from public.product_master m
        where (m.client = old.client and m.item_no = old.item_no) or (m.client = new.client and m.item_no = new.item_no)
        order by m.client, m.item_no for key share;
      insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
      select x.kind, x.doc_key, x.doc_client, x.brand, x.product_group, sum(x.lines)
        from (select %2$L as kind, old.%3$I as doc_key, old.client as doc_client, m.brand, m.product_group, -1 as lines
                from public.product_master m
               where m.client = old.client and m.item_no = old.item_no and old.%3$I is not null
              union all
              select %2$L, new.%3$I, new.client, m.brand, m.product_group, 1
                from public.product_master m
               where m.client = new.client and m.item_no = new.item_no and new.%3$I is not null) x
       group by x.kind, x.doc_key, x.doc_client, x.brand, x.product_group
       order by x.doc_key, x.doc_client, x.brand, x.product_group
      %4$s;
      delete from public.document_line_class c
       where c.kind = %2$L and c.doc_key = old.%3$I and c.doc_client = old.client and c.lines <= 0;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_upd', p_kind, p_doc, v_upsert);
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      delete from public.document_line_class c where c.kind = %2$L;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_trunc', p_kind);
  -- The item's record: its brand or product group changed (its code the
  -- same), its code or client changed, or the record added or deleted.
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      if old.client = new.client and old.item_no = new.item_no then
        -- the lines of the item, by document, moved from the old pair to the new
        insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
        select x.kind, x.doc_key, x.doc_client, x.brand, x.product_group, sum(x.lines)
          from (select %2$L as kind, l.%3$I as doc_key, l.client as doc_client, old.brand, old.product_group,
                       -count(*) as lines
                  from public.%4$I l
                 where l.client = new.client and l.item_no = new.item_no and l.%3$I is not null
                 group by 2, 3
                union all
                select %2$L, l.%3$I, l.client, new.brand, new.product_group, count(*)
                  from public.%4$I l
                 where l.client = new.client and l.item_no = new.item_no and l.%3$I is not null
                 group by 2, 3) x
         group by x.kind, x.doc_key, x.doc_client, x.brand, x.product_group
         order by x.doc_key, x.doc_client, x.brand, x.product_group
        %5$s;
      else
        -- The key's cascade moved the lines to the new code before this
        -- (the keys' triggers fire first): each was counted under the new
        -- record then, and nothing was taken, the old code's record gone.
        insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
        select %2$L, l.%3$I, l.client, old.brand, old.product_group, -count(*)
          from public.%4$I l
         where l.client = new.client and l.item_no = new.item_no and l.%3$I is not null
         group by 2, 3
         order by 2, 3
        %5$s;
      end if;
      for r in select distinct l.%3$I as doc_key, l.client as doc_client from public.%4$I l
                where l.client = new.client and l.item_no = new.item_no and l.%3$I is not null loop
        delete from public.document_line_class c
         where c.kind = %2$L and c.doc_key = r.doc_key and c.doc_client = r.doc_client and c.lines <= 0;
      end loop;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_item_upd', p_kind, p_doc, p_table, v_upsert);
  execute format($f$
    create or replace function public.%1$I()
    returns trigger
    language plpgsql security definer set search_path = public, pg_temp as $body$
    declare
      r record;
    begin
      if tg_op = 'INSERT' then
        insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
        select %2$L, x.doc_key, x.doc_client, n.brand, n.product_group, sum(x.lines)
          from dlc_items n
          cross join lateral (select l.%3$I as doc_key, l.client as doc_client, count(*) as lines from public.%4$I l
                               where l.client = n.client and l.item_no = n.item_no and l.%3$I is not null
                               group by 1, 2) x
         group by 2, 3, 4, 5
         order by 2, 3, 4, 5
        %5$s;
      else
        insert into public.document_line_class as c (kind, doc_key, doc_client, brand, product_group, lines)
        select %2$L, x.doc_key, x.doc_client, o.brand, o.product_group, -sum(x.lines)
          from dlc_items o
          cross join lateral (select l.%3$I as doc_key, l.client as doc_client, count(*) as lines from public.%4$I l
                               where l.client = o.client and l.item_no = o.item_no and l.%3$I is not null
                               group by 1, 2) x
         group by 2, 3, 4, 5
         order by 2, 3, 4, 5
        %5$s;
        for r in select distinct x.doc_key, x.doc_client
                   from dlc_items o
                   cross join lateral (select l.%3$I as doc_key, l.client as doc_client from public.%4$I l
                                        where l.client = o.client and l.item_no = o.item_no and l.%3$I is not null) x loop
          delete from public.document_line_class c
           where c.kind = %2$L and c.doc_key = r.doc_key and c.doc_client = r.doc_client and c.lines <= 0;
        end loop;
      end if;
      return null;
    end $body$
  $f$, 'dlc_' || v_short || '_item_set', p_kind, p_doc, p_table, v_upsert);

  execute format('drop trigger if exists %I on %I', v_short || '_dlc_ins', p_table);
  execute format('create trigger %I after insert on %I referencing new table as dlc_new for each statement '
                 'execute function %I()', v_short || '_dlc_ins', p_table, 'dlc_' || v_short || '_ins');
  execute format('drop trigger if exists %I on %I', v_short || '_dlc_del', p_table);
  execute format('create trigger %I after delete on %I referencing old table as dlc_old for each statement '
                 'execute function %I()', v_short || '_dlc_del', p_table, 'dlc_' || v_short || '_del');
  execute format('drop trigger if exists %I on %I', v_short || '_dlc_upd', p_table);
  execute format('create trigger %I after update of %I, client, item_no on %I for each row '
                 'when (old.%I is distinct from new.%I or old.client is distinct from new.client '
                 'or old.item_no is distinct from new.item_no) execute function %I()',
                 v_short || '_dlc_upd', p_doc, p_table, p_doc, p_doc, 'dlc_' || v_short || '_upd');
  execute format('drop trigger if exists %I on %I', v_short || '_dlc_trunc', p_table);
  execute format('create trigger %I after truncate on %I for each statement execute function %I()',
                 v_short || '_dlc_trunc', p_table, 'dlc_' || v_short || '_trunc');
  execute format('drop trigger if exists %I on product_master', 'dlc_' || v_short || '_item_upd');
  execute format('create trigger %I after update of client, item_no, brand, product_group on product_master '
                 'for each row when (old.client is distinct from new.client or old.item_no is distinct from new.item_no '
                 'or old.brand is distinct from new.brand or old.product_group is distinct from new.product_group) '
                 'execute function %I()', 'dlc_' || v_short || '_item_upd', 'dlc_' || v_short || '_item_upd');
  execute format('drop trigger if exists %I on product_master', 'dlc_' || v_short || '_item_ins');
  execute format('create trigger %I after insert on product_master referencing new table as dlc_items '
                 'for each statement execute function %I()', 'dlc_' || v_short || '_item_ins', 'dlc_' || v_short || '_item_set');
  execute format('drop trigger if exists %I on product_master', 'dlc_' || v_short || '_item_del');
  execute format('create trigger %I after delete on product_master referencing old table as dlc_items '
                 'for each statement execute function %I()', 'dlc_' || v_short || '_item_del', 'dlc_' || v_short || '_item_set');
  execute format('alter table %I enable always trigger %I', p_table, v_short || '_dlc_ins');
  execute format('alter table %I enable always trigger %I', p_table, v_short || '_dlc_del');
  execute format('alter table %I enable always trigger %I', p_table, v_short || '_dlc_upd');
  execute format('alter table %I enable always trigger %I', p_table, v_short || '_dlc_trunc');
  execute format('alter table product_master enable always trigger %I', 'dlc_' || v_short || '_item_upd');
  execute format('alter table product_master enable always trigger %I', 'dlc_' || v_short || '_item_ins');
  execute format('alter table product_master enable always trigger %I', 'dlc_' || v_short || '_item_del');

  -- The stored lines.
  execute format('delete from document_line_class where kind = %L', p_kind);
  execute format($f$
    insert into document_line_class (kind, doc_key, doc_client, brand, product_group, lines)
    select %L, l.%I, l.client, m.brand, m.product_group, count(*)
      from %I l join product_master m on m.client = l.client and m.item_no = l.item_no
     where l.%I is not null
     group by 2, 3, 4, 5
  $f$, p_kind, p_doc, p_table, p_doc);
end $make$;

-- An item's brand or product group changing waits for the lines of the item
-- being written (their key checks hold its record for key share) before its
-- triggers count them.
create or replace function document_line_class_item_lock()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  perform 1 from product_master p where p.client = old.client and p.item_no = old.item_no for update;
  return new;
end $$;
drop trigger if exists dlc_item_lock on product_master;
create trigger dlc_item_lock before update of brand, product_group on product_master
  for each row when (old.brand is distinct from new.brand or old.product_group is distinct from new.product_group)
  execute function document_line_class_item_lock();
alter table product_master enable always trigger dlc_item_lock;

do $$
declare
  r record;
begin
  for r in
    select * from (values
      ('receipt_detail', 'RECEIPT', 'receipt_no'),
      ('sales_order_line', 'ORDER', 'order_no'),
      ('mra_detail', 'MRA', 'mra_ref'),
      ('shipment_packing_line', 'SHIPMENT', 'shipment_no'),
      ('sap_material_document_line', 'MATERIAL DOCUMENT', 'mat_doc'),
      ('works_order_task', 'WORKS ORDER', 'works_order_no'),
      ('stock_count_line', 'STOCKTAKE', 'stocktake_ref')) v(table_name, kind, doc_column)
  loop
    perform document_line_class_make(r.table_name, r.kind, r.doc_column);
  end loop;
end $$;

-- Units of measure, bill codes (transaction codes) and quotations are
-- references the database keeps, as the other masters' codes are
-- (migration 3420):
--   a unit (uom): every column that names a unit of the unit master (a
--     packing of an item and its unit, a document line's unit, a stock
--     record's packing, a barcode's, pickface's or price's unit ...) gets a
--     foreign key to the unit's row;
--   a bill code (acc_trx_code, kept per billing company): a debit or credit
--     note line's, a quotation tier's and a payable line's code, each beside
--     its company, get a key to the code's row;
--   a quotation: the record of an activation's authorisation names its
--     quotation by a key.
-- Each key restricts the delete of what it names while a row names it, is
-- checked at once, follows a renamed code, and has an index leading on the
-- code, so the delete's check reads it by that index.
--
-- The columns that name a unit or a bill code but cannot be keys are held:
-- a unit typed as free text (a payable's, a receipt cost's, a job's or an
-- enhancement request's unit) or a billing unit (of the billing units list:
-- MONTH, TRIP, PLT ... beside CTN and KG), which may name no unit of the
-- master; a bill code kept beside a client, not its billing company (a
-- billable activity's, a transport order line's, a value-added service's),
-- or beside its journal (a journal line's). A row written naming a unit or a
-- bill code holds the master's row (for key share, as a key's check does)
-- until it commits, so that the master's delete, which locks the row (for
-- update) and then reads these columns (code_reference_in_use), waits for
-- the write and sees it, and a write that comes during the delete waits for
-- it and finds the master gone ("... no longer exists."). A code that names
-- nothing is kept as typed.
--
-- Stored rows: a blank code (empty or spaces) is no code and is cleared to
-- none where the column allows it; a code that names nothing as stored but
-- names a master trimmed and in upper case (" ctn") is mapped to it; each
-- such change is listed in data_repair_log. A stored row that still names
-- nothing is kept as it is and listed, and its key is added NOT VALID (it
-- holds for every row written from now on), validated only when no stored
-- row is left naming nothing.

create or replace function code_reference_hold()
returns trigger
language plpgsql as $$
-- tg_argv: the kind ('UNIT' or 'BILL CODE'), the column of the code, and for
-- a bill code where its company is read: 'client' (the company of the row's
-- client), 'journal' (the company of the row's journal).
declare
  v_row     jsonb := to_jsonb(new);
  v_code    text := v_row ->> tg_argv[1];
  v_company text;
  -- true: held; false: named the master when the statement began, gone
  -- since (deleted while this write waited); null: names none
  v_held    boolean;
begin
  if tg_argv[0] = 'UNIT' then
    v_held := coalesce((select true from public.uom u where u.uom = v_code for key share),
                       (select false from public.uom u where u.uom = v_code));
  else
    if tg_argv[2] = 'journal' then
      v_company := (select j.company from public.acc_journal j where j.journal_id = (v_row ->> 'journal_id')::bigint);
    else
      v_company := (select c.company from public.client_master c where c.client = v_row ->> 'client');
    end if;
    v_held := coalesce((select true from public.acc_trx_code t where t.company = v_company and t.trx_code = v_code
                         for key share),
                       (select false from public.acc_trx_code t where t.company = v_company and t.trx_code = v_code));
  end if;
  if v_held is false then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s no longer exists.',
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' else 'Transaction code' end, v_code),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

do $$
declare
  r          record;
  v_name     text;
  v_keycols  text;
  v_count    bigint;
  v_notnull  boolean;
  v_scope    text;
begin
  for r in
    select * from (values
      -- a unit of the unit master
      ('attribute_series', 'uom', null, 'uom', 'uom', null),
      ('bill_lading_charge', 'uom', null, 'uom', 'uom', null),
      ('bom_detail', 'uom', null, 'uom', 'uom', null),
      ('delivery_order_line', 'uom', null, 'uom', 'uom', null),
      ('invoice_detail', 'uom', null, 'uom', 'uom', null),
      ('kit_order', 'uom', null, 'uom', 'uom', null),
      ('kit_order_detail', 'uom', null, 'uom', 'uom', null),
      ('kit_order_set', 'uom', null, 'uom', 'uom', null),
      ('mra_detail', 'uom', null, 'uom', 'uom', null),
      ('owner_trf_detail', 'uom', null, 'uom', 'uom', null),
      ('product_barcode', 'pack_uom', null, 'uom', 'uom', null),
      ('product_pickface', 'pick_uom', null, 'uom', 'uom', null),
      ('product_price', 'uom', null, 'uom', 'uom', null),
      ('product_uom', 'packing', null, 'uom', 'uom', null),
      ('product_uom', 'uom', null, 'uom', 'uom', null),
      ('product_uom_measure_change', 'packing', null, 'uom', 'uom', null),
      ('purchase_order_line', 'uom', null, 'uom', 'uom', null),
      ('purchase_order_line', 'whole_uom', null, 'uom', 'uom', null),
      ('receipt_asn_line', 'uom', null, 'uom', 'uom', null),
      ('receipt_detail', 'input_uom', null, 'uom', 'uom', null),
      ('receipt_scan', 'uom', null, 'uom', 'uom', null),
      ('sales_order_line', 'uom', null, 'uom', 'uom', null),
      ('sales_order_line', 'input_uom', null, 'uom', 'uom', null),
      ('sales_order_line', 'whole_uom', null, 'uom', 'uom', null),
      ('sap_material_document_line', 'uom', null, 'uom', 'uom', null),
      ('shipment_packing_line', 'uom', null, 'uom', 'uom', null),
      ('stock', 'packing', null, 'uom', 'uom', null),
      ('stock_count_line', 'uom', null, 'uom', 'uom', null),
      -- a bill code of the row's billing company
      ('acc_debit_note_line', 'bill_code', 'company', 'acc_trx_code', 'trx_code', 'company'),
      ('acc_credit_note_line', 'bill_code', 'company', 'acc_trx_code', 'trx_code', 'company'),
      ('acc_service_quotation_rate', 'bill_code', 'company', 'acc_trx_code', 'trx_code', 'company'),
      ('acc_service_quotation_detail', 'bill_code', 'company', 'acc_trx_code', 'trx_code', 'company'),
      ('acc_ap_detail', 'charge_code', 'company', 'acc_trx_code', 'trx_code', 'company'),
      -- a quotation of the row's company
      ('acc_quotation_authorisation_use', 'quotation_no', 'company', 'acc_service_quotation', 'quotation_no', 'company')
    ) v(table_name, code_column, scope_column, master, master_code, master_scope)
     where to_regclass(v.table_name) is not null
  loop
    v_name := left(r.table_name || '_' || r.code_column, 54) || '_ref_fkey';
    -- A key of this column (and its company) to the master already there
    -- (a quotation line's bill code): only its index is looked at.
    if not exists (
      select 1 from pg_constraint f
       where f.conrelid = r.table_name::regclass and f.contype = 'f' and f.confrelid = r.master::regclass
         and (select array_agg(a.attname::text order by a.attname) from pg_attribute a
               where a.attrelid = f.conrelid and a.attnum = any (f.conkey))
             = (select array_agg(x order by x) from unnest(array[r.code_column, r.scope_column]) x where x is not null)) then
      select coalesce(string_agg(format('x.%I::text', a.attname), ' || '' '' || ' order by k.ord), 'x.ctid::text')
        into v_keycols
        from pg_index i cross join unnest(i.indkey) with ordinality k(attnum, ord)
        join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum
       where i.indrelid = r.table_name::regclass and i.indisprimary;
      select a.attnotnull into v_notnull from pg_attribute a
       where a.attrelid = r.table_name::regclass and a.attname = r.code_column;
      v_scope := case when r.scope_column is not null then format(' and m.%I = x.%I', r.master_scope, r.scope_column)
                      else '' end;
      -- a blank code is none
      if not v_notnull then
        execute format(
          'with c as (update %1$I x set %2$I = null where btrim(x.%2$I) = '''' returning %3$s as k, x.%2$I as v) '
          'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
          'select %4$L, c.k, '''', null, ''a blank code: cleared to none'' from c',
          r.table_name, r.code_column, v_keycols, r.table_name || '.' || r.code_column);
      end if;
      -- a code that names a master once trimmed and in upper case
      execute format(
        'with m1 as (select x.ctid as id, %3$s as k, x.%2$I as v, upper(btrim(x.%2$I)) as nv from %1$I x '
        '             where x.%2$I is not null and x.%2$I <> upper(btrim(x.%2$I)) '
        '               and not exists (select 1 from %4$I m where m.%5$I = x.%2$I%6$s) '
        '               and exists (select 1 from %4$I m where m.%5$I = upper(btrim(x.%2$I))%6$s)), '
        '     u as (update %1$I x set %2$I = m1.nv from m1 where x.ctid = m1.id returning m1.k, m1.v, m1.nv) '
        'insert into data_repair_log (subject, row_key, old_value, new_value, note) '
        'select %7$L, u.k, u.v, u.nv, ''a code as typed: mapped to the code it names'' from u',
        r.table_name, r.code_column, v_keycols, r.master, r.master_code, v_scope, r.table_name || '.' || r.code_column);
      execute format('alter table %I add constraint %I foreign key (%s) references %I (%s) on update cascade not valid',
                     r.table_name, v_name, concat_ws(', ', quote_ident(r.scope_column), quote_ident(r.code_column)),
                     r.master, concat_ws(', ', quote_ident(r.master_scope), quote_ident(r.master_code)));
      -- The stored rows that still name nothing: listed, kept.
      execute format(
        'insert into data_repair_log (subject, row_key, old_value, note) '
        'select %1$L, %2$s, x.%3$I, %4$L from %5$I x where x.%3$I is not null %6$s '
        '   and not exists (select 1 from %7$I m where m.%8$I = x.%3$I%9$s)',
        r.table_name || '.' || r.code_column, v_keycols, r.code_column,
        case r.master when 'uom' then 'names no unit of measure'
                      when 'acc_trx_code' then 'names no bill code of its company'
                      else 'names no quotation of its company' end || ': kept; the key holds for every new write',
        r.table_name,
        case when r.scope_column is not null then format('and x.%I is not null', r.scope_column) else '' end,
        r.master, r.master_code, v_scope);
      get diagnostics v_count = row_count;
      if v_count = 0 then
        execute format('alter table %I validate constraint %I', r.table_name, v_name);
      else
        raise warning '%.%: % stored rows name nothing (listed in data_repair_log); key % left to validate.',
          r.table_name, r.code_column, v_count, v_name;
      end if;
    end if;
    -- the delete's check reads the column by an index leading on the code
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%s)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, concat_ws(', ', quote_ident(r.code_column), quote_ident(r.scope_column)));
    end if;
  end loop;

  -- The held columns: a unit typed as free text or a billing unit, a bill
  -- code kept beside a client or a journal.
  for r in
    select * from (values
      ('acc_ap_detail', 'uom', 'UNIT', ''),
      ('enhance_client_request', 'uom', 'UNIT', ''),
      ('receipt_costing', 'uom', 'UNIT', ''),
      ('job_cost_detail', 'uom', 'UNIT', ''),
      ('job_rate_detail', 'uom', 'UNIT', ''),
      ('acc_billable_activity', 'bill_uom', 'UNIT', ''),
      ('acc_billable_activity', 'unit_uom', 'UNIT', ''),
      ('acc_credit_note_line', 'bill_uom', 'UNIT', ''),
      ('acc_debit_note_line', 'uom', 'UNIT', ''),
      ('acc_service_bill_uom', 'bill_uom', 'UNIT', ''),
      ('acc_service_quotation_detail', 'billing_uom', 'UNIT', ''),
      ('receipt_billable_activity', 'uom', 'UNIT', ''),
      ('transport_order_line', 'uom', 'UNIT', ''),
      ('value_add_activity', 'uom', 'UNIT', ''),
      ('value_add_service', 'uom', 'UNIT', ''),
      ('acc_billable_activity', 'bill_code', 'BILL CODE', 'client'),
      ('transport_order_line', 'bill_code', 'BILL CODE', 'client'),
      ('value_add_activity', 'bill_code', 'BILL CODE', 'client'),
      ('value_add_service', 'bill_code', 'BILL CODE', 'client'),
      ('job_cost_detail', 'service_code', 'BILL CODE', 'client'),
      ('job_rate_detail', 'service_code', 'BILL CODE', 'client'),
      ('acc_journal_line', 'trx_code', 'BILL CODE', 'journal')
    ) v(table_name, code_column, kind, scope)
     where to_regclass(v.table_name) is not null
  loop
    v_name := left(r.table_name || '_' || r.code_column, 50);
    execute format('drop trigger if exists %I on %I', v_name || '_hold_ins', r.table_name);
    execute format('create trigger %I before insert on %I for each row when (new.%I is not null) '
                   'execute function code_reference_hold(%L, %L, %L)',
                   v_name || '_hold_ins', r.table_name, r.code_column, r.kind, r.code_column, r.scope);
    execute format('drop trigger if exists %I on %I', v_name || '_hold_upd', r.table_name);
    execute format('create trigger %I before update on %I for each row '
                   'when (new.%I is not null and (new.%I is distinct from old.%I%s)) '
                   'execute function code_reference_hold(%L, %L, %L)',
                   v_name || '_hold_upd', r.table_name, r.code_column, r.code_column, r.code_column,
                   case r.scope when 'client' then ' or new.client is distinct from old.client'
                                when 'journal' then ' or new.journal_id is distinct from old.journal_id' else '' end,
                   r.kind, r.code_column, r.scope);
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;
end $$;

-- Every amount carries a currency the code list "CURRENCY" knows: the
-- currencies of that list are the rows of currency (kept from the list by
-- the trigger below), and every column that holds a currency code refers to
-- it by a foreign key that restricts the code's delete. A blank currency is
-- none (null), as the savers store it. Stored codes are kept: one written
-- in another case or with blanks around is rewritten to the currency it
-- names, and one no currency matches is left as it is, its key added NOT
-- VALID (so new and changed rows are checked, the old ones kept), and each
-- such column and value is reported: a warning of the load and a row of
-- data_repair_log.
create table if not exists currency (
  currency text primary key
);
insert into currency (currency)
select distinct p.param_code from parameter p
 where p.param_group = 'CURRENCY' and nullif(trim(p.param_code), '') is not null
on conflict do nothing;

-- The list's codes are stored as the keys of the documents are (upper case,
-- trimmed); a code changed or deleted in the list changes or deletes its
-- row here, which the keys refuse while any row names it.
create or replace function currency_list_sync()
returns trigger
language plpgsql security definer set search_path = public, pg_temp as $$
begin
  if tg_op in ('UPDATE', 'DELETE') and old.param_group = 'CURRENCY' then
    delete from currency c where c.currency = old.param_code
       and not exists (select 1 from parameter p where p.param_group = 'CURRENCY' and p.param_code = old.param_code);
  end if;
  if tg_op in ('INSERT', 'UPDATE') and new.param_group = 'CURRENCY' and nullif(trim(new.param_code), '') is not null then
    insert into currency (currency) values (new.param_code) on conflict do nothing;
  end if;
  return null;
end $$;

drop trigger if exists parameter_currency_sync on parameter;
create trigger parameter_currency_sync after insert or update or delete on parameter
  for each row execute function currency_list_sync();

do $$
declare
  k record;
  r record;
  v_key text;
  v_left boolean;
begin
  for k in
    select * from (values
      ('acc_ap_master', 'currency'), ('acc_bank_account', 'currency'), ('acc_bank_master', 'currency'),
      ('acc_billable_activity', 'currency'), ('acc_credit_note', 'currency'), ('acc_debit_note', 'currency'),
      ('acc_journal', 'currency'), ('acc_open_item', 'currency'), ('acc_service_quotation', 'currency'),
      ('acc_trade_partner', 'currency'), ('airwaybill_master', 'currency'), ('attribute_series', 'currency'),
      ('bom_master', 'currency'), ('client_master', 'currency'), ('company', 'currency'),
      ('customer_master', 'currency'), ('customer_product', 'currency'), ('entity', 'currency'),
      ('exchange_rate', 'currency'), ('exchange_rate', 'local_currency'), ('invoice_master', 'currency'),
      ('mra_detail', 'currency'), ('owner_trf_detail', 'currency'), ('product_master', 'currency'),
      ('product_price', 'currency'), ('purchase_order_line', 'currency'), ('receipt_asn_line', 'currency'),
      ('receipt_costing', 'invoice_currency'), ('receipt_costing_header', 'local_currency'),
      ('receipt_detail', 'currency'), ('sales_order_line', 'currency'), ('sales_order_master', 'to_currency'),
      ('sales_transport_order', 'currency'), ('supplier_item', 'currency'), ('supplier_master', 'currency')
    ) v(tbl, col)
    where to_regclass(v.tbl) is not null
  loop
    -- A blank is no currency.
    execute format('update %I set %I = null where %I is not null and trim(%I) = %L', k.tbl, k.col, k.col, k.col, '');
    v_left := false;
    for r in execute format(
      'select x.%I as code, count(*) as n, '
      '       (select min(c.currency) from currency c where c.currency = upper(trim(x.%I))) as key '
      '  from %I x where x.%I is not null and not exists (select 1 from currency c where c.currency = x.%I) '
      ' group by x.%I order by 1', k.col, k.col, k.tbl, k.col, k.col, k.col)
    loop
      if r.key is not null then
        execute format('update %I set %I = %L where %I = %L', k.tbl, k.col, r.key, k.col, r.code);
        insert into data_repair_log (subject, row_key, old_value, new_value, note)
        values (k.tbl || '.' || k.col, r.n || ' rows', r.code, r.key, 'rewritten to the currency key');
      else
        v_left := true;
        insert into data_repair_log (subject, row_key, old_value, new_value, note)
        values (k.tbl || '.' || k.col, r.n || ' rows', r.code, r.code,
                'no currency of the code list "CURRENCY": left, its key added NOT VALID');
        raise warning '%.%: % rows hold the currency "%", which the code list "CURRENCY" does not know; left as they are.',
          k.tbl, k.col, r.n, r.code;
      end if;
    end loop;
    v_key := k.tbl || '_' || k.col || '_currency_fkey';
    if not exists (select 1 from pg_constraint c where c.conname = v_key and c.conrelid = k.tbl::regclass) then
      execute format('alter table %I add constraint %I foreign key (%I) references currency (currency) not valid',
                     k.tbl, v_key, k.col);
      if not v_left then
        execute format('alter table %I validate constraint %I', k.tbl, v_key);
      end if;
    end if;
  end loop;
end $$;

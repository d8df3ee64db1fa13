-- Any delete of a unit of measure or a bill code, a plain one too, is
-- refused while a held column names it (migration 3980: a unit typed as free
-- text or a billing unit, a bill code kept beside a client or a journal); the
-- keys refuse it for the keyed columns. The delete has locked the master's
-- row when the trigger runs, so a write naming it either came before and is
-- seen, or waits for the delete and is then refused ("... no longer
-- exists.", code_reference_hold). The screens' deletes (del_uom,
-- acc_trx_code_delete) say the same in their own words first.
create or replace function code_reference_delete_guard()
returns trigger
language plpgsql as $$
-- tg_argv: the kind ('UNIT' or 'BILL CODE')
declare
  v_row  jsonb := to_jsonb(old);
  v_code text := v_row ->> case tg_argv[0] when 'UNIT' then 'uom' else 'trx_code' end;
begin
  if public.code_reference_in_use(tg_argv[0], v_row ->> 'company', v_code, true) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s %s is in use and cannot be deleted.',
                       case tg_argv[0] when 'UNIT' then 'Unit of Measure' else 'Transaction code' end, v_code),
      table = tg_table_name;
  end if;
  return old;
end $$;
drop trigger if exists uom_held_delete_guard on uom;
create trigger uom_held_delete_guard before delete on uom for each row
  execute function code_reference_delete_guard('UNIT');
drop trigger if exists acc_trx_code_held_delete_guard on acc_trx_code;
create trigger acc_trx_code_held_delete_guard before delete on acc_trx_code for each row
  execute function code_reference_delete_guard('BILL CODE');

-- The charges a billing computation could not bill in its rate's unit
-- (acc_unbilled_quantity) name a bill code beside their client, a billing
-- unit and an item's unit as a billable activity does: held the same way.
do $$
declare
  r      record;
  v_name text;
begin
  for r in
    select * from (values
      ('acc_unbilled_quantity', 'bill_code', 'BILL CODE', 'client'),
      ('acc_unbilled_quantity', 'bill_uom', 'UNIT', ''),
      ('acc_unbilled_quantity', 'unit_uom', 'UNIT', '')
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
                   case r.scope when 'client' then ' or new.client is distinct from old.client' else '' end,
                   r.kind, r.code_column, r.scope);
    if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                    where i.indrelid = r.table_name::regclass and a.attname = r.code_column) then
      execute format('create index %I on %I (%I)', left(r.table_name || '_' || r.code_column, 54) || '_ref_idx',
                     r.table_name, r.code_column);
    end if;
  end loop;
end $$;

-- Their client is a key to the client, as a billable activity's is (the
-- client's delete is refused while a charge names it).
do $$
begin
  if to_regclass('acc_unbilled_quantity') is not null
     and not exists (select 1 from pg_constraint c where c.conname = 'acc_unbilled_quantity_client_master_fkey') then
    alter table acc_unbilled_quantity add constraint acc_unbilled_quantity_client_master_fkey
      foreign key (client) references client_master (client) on delete restrict not valid;
    if exists (select 1 from acc_unbilled_quantity x
                where not exists (select 1 from client_master m where m.client = x.client)) then
      insert into data_repair_log (subject, row_key, old_value, note)
      select 'acc_unbilled_quantity.client', x.unbilled_id::text, x.client,
             'names no client: kept; the key holds for every new write'
        from acc_unbilled_quantity x where not exists (select 1 from client_master m where m.client = x.client);
    else
      alter table acc_unbilled_quantity validate constraint acc_unbilled_quantity_client_master_fkey;
    end if;
  end if;
end $$;

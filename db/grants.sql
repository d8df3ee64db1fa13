-- Reapplied after every procedure load. Clients never own anything and never
-- connect as superuser: the working login runs the procedures, the check login
-- may only call the few that start-up and sign-on need. Conventions and the
-- identity rules: docs/database.md.
revoke all on schema public from public;
grant usage on schema public to wms_user, wms_check;

-- The working login reads and changes data only through the procedures: no
-- table, column or sequence rights at all (the screens send no plain
-- statement that reads or writes a table; the logo upload, for one, calls
-- client_master_logo_update and company_master_logo_update).
revoke all on all tables in schema public from wms_user, wms_check;
revoke all on all sequences in schema public from wms_user, wms_check;
do $$ declare
  r record;
begin
  -- column rights are kept apart from the table's: revoked one by one
  for r in select distinct a.attrelid::regclass as tbl, a.attname, g.rolname
             from pg_attribute a join pg_class c on c.oid = a.attrelid
                  cross join lateral aclexplode(a.attacl) x join pg_roles g on g.oid = x.grantee
            where c.relnamespace = 'public'::regnamespace and g.rolname in ('wms_user', 'wms_check')
  loop
    execute format('revoke all (%I) on %s from %I', r.attname, r.tbl, r.rolname);
  end loop;
end $$;

-- EXECUTE: the call names (the functions that answer rows, as every call
-- text reads "select * from name(...)") and the few call names that answer
-- nothing. Helpers that answer one value stay the owner's: they run inside
-- the procedures only. So do the helpers below that answer rows: they are
-- steps of a call name (a line save, a stock move, a refusal check) that
-- trust their caller's checks, and a client calling one directly would skip
-- them. A new row-answering helper that is not a call name goes in this list.
-- The call names run as their owner (security definer) with a pinned
-- search_path; who may do what is checked inside them. Their date style is
-- pinned too ("ISO, DMY", as the working login's): a date text that a
-- procedure reads ('12/11/2026 09:00') is read day first whatever the
-- session's DateStyle. A read written as one SQL query (language sql, not
-- volatile, answering rows) carries none of that itself: the working login
-- reaches it only through its wrapper of schema calls (call_wrappers_make),
-- which runs as the same owner and pins the same search_path and date style,
-- and the server then plans the query inside the wrapper's own statement
-- (a function with its own settings or run as its owner is never inlined:
-- its answer was copied once into the function's rows, then again into the
-- wrapper's, about 10 MB twice for the stock report of 52,519 records).
revoke execute on all functions in schema public from public, wms_user, wms_check;
do $$ declare
  r record;
  scalar_call_names constant text[] := '{ins_application_log}';
  internal_row_helpers constant text[] := '{
    status_row, refusal_row, acting_refused, acting_right_refused, acting_clients, acting_client_list, acting_warehouses, key_rows, key_line_classes,
    group_client_list,
    pickers_uom_factor, product_unit_factors, pickers_item_stock, purchase_order_on_order,
    inbound_save_line,
    inventory_refused, inventory_client_refused, inventory_qty_refused, inventory_cycle_items,
    inventory_qa_move, inventory_qa_product_refused, inventory_count_answer, inventory_count_open, inventory_kit_orders_closed,
    customer_main_address, transport_consignee, airwaybill_issuing_agent,
    master_reference_columns, master_reference_parts, master_client_locked_refused, master_product_refused, master_client_product_refused, master_item_refused, master_partner_code_save, master_partner_code_delete,
    operations_operator_tasks, operations_refused, operations_close_answer, operations_pick_customers,
    fleet_job_rows, station_number_clients,
    shipment_load_pallets, shipment_packing_pending, shipment_packing_picked_units, shipment_order_picked_units,
    shipment_packing_figures, shipment_packing_do_figures, shipment_packing_do_steps,
    outbound_line_candidates, outbound_nonpick_places, despatch_open_loads, merge_plan_lines, owner_trf_candidates, iwt_order_amend_refused,
    despatch_orders_pallets, acc_billing_reference_company_refusal,
    interface_upload_msg_add, interface_file_imported, interface_file_register_put,
    interface_method_upload, interface_upload_item_description, interface_export_stock_status,
    realtime_stage_docs, realtime_operator_rows, realtime_new_docs,
    acc_bank_voucher_save, acc_open_items_get, acc_voucher_popup, acc_ap_totals,
    acc_active_quotation, acc_tier_rate, acc_line_price, acc_period_months, acc_storage_pallets,
    utility_client_purge, utility_purge_failed,
    acc_system_quantities, acc_charges_storage, acc_charges_system, acc_charges_adhoc, acc_charges_fixed,
    acc_charges_transport, acc_service_compute, acc_document_bill, acc_system_handled, acc_system_line_charges,
    acc_storage_item_days, acc_storage_counts, exchange_rate_general}';
begin
  for r in select p.oid::regprocedure as sig, p.prosecdef, p.proname,
                  p.prolang = (select l.oid from pg_language l where l.lanname = 'sql')
                  and p.provolatile <> 'v' and p.proretset as inlined
             from pg_proc p
           where p.pronamespace = 'public'::regnamespace and p.prokind = 'f'
             and (p.proretset or p.proname = any(scalar_call_names))
             and not p.proname = any(internal_row_helpers)
             and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e')
  loop
    if not r.inlined then
      execute 'alter function ' || r.sig || ' security definer set search_path = public, pg_temp'
              ' set datestyle = ''ISO, DMY''';
    end if;
    execute 'grant execute on function ' || r.sig || ' to wms_user';
  end loop;
end $$;

-- The sign-on is the check login's alone: the working login may not test a
-- password there (the program sends valid_user only on the check connection).
do $$ declare r record; begin
  for r in select p.oid::regprocedure as sig from pg_proc p
           where p.pronamespace = 'public'::regnamespace and p.proname in ('valid_user')
  loop
    execute 'revoke execute on function ' || r.sig || ' from wms_user';
  end loop;
end $$;

-- The check login: the procedures listed in check_login_procedure, whatever
-- their arguments.
do $$ declare r record; begin
  for r in select p.oid::regprocedure as sig from pg_proc p
           join check_login_procedure c on c.proc_name = p.proname
           where p.pronamespace = 'public'::regnamespace
  loop
    execute 'alter function ' || r.sig || ' security definer set search_path = public, pg_temp'
            ' set datestyle = ''ISO, DMY''';
    execute 'grant execute on function ' || r.sig || ' to wms_check';
  end loop;
end $$;

-- The call names are called through schema calls, which the program's call
-- texts name (select * from calls.name(...)): a read through a wrapper that
-- refuses a connection that may not act (acting_required), a changing
-- procedure (volatile) through one that checks the rights of
-- db/call_rights.sql first (call_refusal); the working login may execute
-- only the wrappers, nothing of schema public. Remade on every
-- load, so a removed procedure leaves no wrapper behind. Plain statements
-- find the wrappers first by the working login's search path.
drop schema if exists calls cascade;
do $$ begin perform call_wrappers_make(); end $$;
do $$ begin
  alter role wms_user set search_path = calls, public;
exception when insufficient_privilege then
  raise warning 'the working login needs "alter role wms_user set search_path = calls, public": ask the server''s administrator';
end $$;
-- A date text reaches the server one way whatever its default order: ISO out,
-- a text such as 12/11/2026 read day first (12 November), as the program's
-- own connection sets it, for every client of the working login.
do $$ begin
  alter role wms_user set datestyle = 'ISO, DMY';
exception when insufficient_privilege then
  raise warning 'the working login needs "alter role wms_user set datestyle = ''ISO, DMY''": ask the server''s administrator';
end $$;

-- Passwords never reach the server's log, whatever its statement logging:
-- the check login (sign-on) logs no statement at all, and the working
-- login's bound parameters (the password calls send their texts bound:
-- change_password, authorisation_checks, update_user...) are logged without
-- their values. Settings of the roles, so they need a superuser owner.
do $$ begin
  alter role wms_check set log_statement = 'none';
  alter role wms_check set log_min_duration_statement = -1;
  alter role wms_check set log_min_error_statement = 'panic';
  alter role wms_check set log_parameter_max_length = 0;
  alter role wms_check set log_parameter_max_length_on_error = 0;
  alter role wms_user set log_parameter_max_length = 0;
  alter role wms_user set log_parameter_max_length_on_error = 0;
exception when insufficient_privilege then
  raise warning 'the client logins need their statement logging settings (db/grants.sql): ask the server''s administrator';
end $$;

-- Every table that a procedure changes refuses the change when a client
-- connection may not act (no binding, ended session, disabled or locked-out
-- user), whichever procedure asked. The tables of the binding itself, and
-- the log that records a refused sign-on, are written before there is one.
-- The application log is no such log: only a bound session writes it.
do $$ declare r record; begin
  for r in select c.oid::regclass as tbl from pg_class c
           where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
             and c.relname not in ('schema_migration', 'session_binding', 'user_session', 'user_login_event')
             and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e')
  loop
    execute format('create or replace trigger acting_write_gate before insert or update or delete or truncate on %s '
                   'for each statement execute function acting_write_gate()', r.tbl);
  end loop;
end $$;

do $$ begin
  execute format('revoke connect, temporary on database %I from public', current_database());
  execute format('grant connect on database %I to wms_user, wms_check', current_database());
end $$;

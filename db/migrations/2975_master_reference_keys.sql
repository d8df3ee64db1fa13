-- A client's code in a document is a reference the database keeps: every
-- table whose "client" column always holds a client's code gets a foreign key
-- to client_master that restricts the client's delete, and a bill of lading's
-- consignee (a customer code of its client, checked by its save) one to
-- customer_master. Left without one, and read by the delete check instead
-- (master_reference_refusal): the columns that may hold a code of no client
-- ("ALL" or "*" for every client's default, a company's code, a blank), the
-- interface tables, which keep what a file held as it came, and the record
-- of a client purge's authorisation, which outlives the purged client.
--
-- Stored rows are never changed here: a key is added NOT VALID (it holds for
-- every row written from now on, and for every delete of a client) and is
-- validated at once when every stored row holds; when some do not, they are
-- named in a notice and the key stays unvalidated until they are mended.
do $$
declare
  r        record;
  v_name   text;
  v_orphan text;
  -- code of no client allowed, or text as a file held it
  free_text constant text[] := array[
    'client_parameter', 'email_address', 'email_schedule', 'exchange_rate', 'file_attachment', 'label_user',
    'label_utility', 'report_template', 'system_post_it', 'interface_queue', 'interface_upload_msg',
    'interface_file_register', 'enhance_client_request', 'realtime_order_alert', 'realtime_order_alerted',
    'stock_status_snapshot', 'stock_status_snapshot_run', 'job_rate_detail', 'product_attribute_exclusion',
    'product_size_color_class', 'transport_point', 'customer_delivery', 'cycle_count_plan',
    -- the record of a client purge's authorisation, which outlives the purged client
    'utility_authorisation_use'];
begin
  for r in
    select c.oid, c.relname::text as table_name
      from pg_class c join pg_attribute a on a.attrelid = c.oid
     where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
       and a.attname = 'client' and a.atttypid = 'text'::regtype and a.attnum > 0 and not a.attisdropped
       and c.relname <> 'client_master' and c.relname <> all (free_text)
       and not exists (select 1 from pg_constraint f
                        where f.conrelid = c.oid and f.contype = 'f' and f.confrelid = 'client_master'::regclass
                          and f.conkey = array[a.attnum])
     order by 2
  loop
    v_name := left(r.table_name, 48) || '_client_master_fkey';
    execute format('alter table %I add constraint %I foreign key (client) references client_master (client) '
                   'on delete restrict not valid', r.table_name, v_name);
    execute format('select string_agg(distinct x.client, '', '') from %I x '
                   'where x.client is not null and not exists (select 1 from client_master m where m.client = x.client)',
                   r.table_name) into v_orphan;
    if v_orphan is null then
      execute format('alter table %I validate constraint %I', r.table_name, v_name);
    else
      raise notice '%: rows name clients that do not exist (%); key % left to validate', r.table_name, v_orphan, v_name;
    end if;
  end loop;

  alter table bill_lading add constraint bill_lading_consignee_fkey foreign key (client, consignee)
    references customer_master (client, customer) on delete restrict not valid;
  if not exists (select 1 from bill_lading b where b.consignee is not null and b.client is not null
                    and not exists (select 1 from customer_master m where m.client = b.client and m.customer = b.consignee)) then
    alter table bill_lading validate constraint bill_lading_consignee_fkey;
  else
    raise notice 'bill_lading: consignees that are no customer of their client; key bill_lading_consignee_fkey left to validate';
  end if;
end $$;

-- An order whose customer is its own client (a transfer between warehouses)
-- is delivered to its destination warehouse, which its delivery code names:
-- the delivery code's hold takes a warehouse there, and holds its row.
create or replace function master_reference_hold()
returns trigger
language plpgsql as $$
-- tg_argv: the master's kind (CLIENT, CUSTOMER, ITEM, SUPPLIER, ENTITY or
-- WAREHOUSE), the column of the code, the column of its client ('' for
-- none), and 'refuse' where a code
-- that names nothing (other than the row's own client) is refused,
-- 'delivery' where it may also be the row's customer's address (or, on an
-- order whose customer is its own client, a warehouse).
declare
  v_row   jsonb := to_jsonb(new);
  v_code  text := v_row ->> tg_argv[1];
  v_scope text := case when tg_argv[2] <> '' then v_row ->> tg_argv[2] end;
begin
  if tg_argv[0] = 'CUSTOMER' then
    perform 1 from public.customer_master m where m.client = v_scope and m.customer = v_code for key share;
  elsif tg_argv[0] = 'CLIENT' then
    perform 1 from public.client_master c where c.client = v_code for key share;
  elsif tg_argv[0] = 'SUPPLIER' then
    perform 1 from public.supplier_master s where s.client = v_scope and s.supplier = v_code for key share;
  elsif tg_argv[0] = 'ITEM' then
    perform 1 from public.product_master p where p.client = v_scope and p.item_no = v_code for key share;
  elsif tg_argv[0] = 'ENTITY' then
    perform 1 from public.entity e where e.entity_code = v_code for key share;
  else
    perform 1 from public.warehouse w where w.warehouse = v_code for key share;
  end if;
  if found or tg_argv[3] = '' then
    return new;
  end if;
  if tg_argv[3] = 'refuse' then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! %s is no customer of client %s.', v_code, coalesce(v_scope, '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  -- A transfer order's customer is its own client and its goods go to the
  -- destination warehouse, which its delivery code names.
  if v_row ->> 'customer' = v_scope then
    perform 1 from public.warehouse w where w.warehouse = v_code for key share;
    if found then
      return new;
    end if;
  end if;
  if v_code is distinct from v_row ->> 'customer'
     and not exists (select 1 from public.customer_delivery d
                      where d.client = v_scope and d.customer = v_row ->> 'customer' and d.delivery = v_code) then
    raise exception using errcode = 'foreign_key_violation',
      message = format('Error! Delivery code %s is no customer of client %s nor an address of customer %s.',
                       v_code, coalesce(v_scope, ''), coalesce(v_row ->> 'customer', '')),
      table = tg_table_name, column = tg_argv[1];
  end if;
  return new;
end $$;

-- A group limited to some customers works only for those: the customer
-- lookups and lists offer only them, a sales order is saved or copied only
-- for them (the refusal says why and writes nothing), and a group whose every
-- customer was taken back works for none. A group never limited works for
-- every customer of its clients.
begin;
select plan(7);
select set_config('wms.user_id', 'ADMIN', true);
select pg_temp.every_right('SUPERVISORS', 'SUPER1');

-- The client with the most customers, one of them granted to the group.
create temp table t_data as
select c.client, min(c.customer) as granted,
       array_agg(c.customer order by c.customer) as every_customer
  from customer_master c
 group by c.client order by count(*) desc, c.client limit 1;
insert into user_group_customer (groupid, client_code, customer_code, grant_flag, updated_by)
select 'SUPERVISORS', client, granted, 'Y', 'TEST' from t_data;

-- The lookups and lists, each answering the customer codes it offers.
create temp table t_list (name text, call text);
insert into t_list
select 'customer lookup', format('select customer from popup_customer_get(%L, ''%%'', ''CODE'', %s)', client,
                                 array_to_string(array_fill('null'::text, array[12]), ', ')) from t_data
union all
select 'customer list', format('select customer from customer_master_field_get(%L)', client) from t_data
union all
select 'customer read', format('select f.customer from unnest(%L::text[]) c, customer_master_field_get(%L, c) f',
                               every_customer, client) from t_data
union all
select 'customer check', format('select c from unnest(%L::text[]) c where (select ncount from customer_count_check(%L, c)) = 1',
                                every_customer, client) from t_data
union all
select 'customers of a group', format('select customer from get_group_customer(%L)', client) from t_data;

create function pg_temp.offered(p_user text, p_call text) returns text[] language plpgsql as $$
declare v text[];
begin
  perform set_config('wms.user_id', p_user, true);
  execute format('select coalesce(array_agg(x order by x), ''{}'') from (%s) t(x)', p_call) into v;
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;

select is_empty($$ select name from t_list, t_data
                    where pg_temp.offered('ADMIN', call) is distinct from every_customer $$,
  'a group never limited is offered every customer of the client');
select is_empty($$ select name from t_list, t_data
                    where pg_temp.offered('SUPER1', call) is distinct from array[granted] $$,
  'a limited group is offered only its customer');

-- Saves a sales order header as a user, undone; answers status, message and
-- whether an order of the customer was written.
create function pg_temp.save_order(p_user text, p_customer text, p_order text default null)
returns text language plpgsql as $$
declare
  v_args text[] := array_fill('null'::text, array[60]);
  v text;
  v_before bigint := (select count(*) from sales_order_master);
begin
  v_args[1] := quote_literal((select client from t_data));
  v_args[2] := quote_literal(p_customer);
  v_args[21] := coalesce(quote_literal(p_order), 'null');
  begin
    perform set_config('wms.user_id', p_user, true);
    execute format('select "SQLstatus" || '' '' || sqlmsg from upd_sales_order(%s)', array_to_string(v_args, ', '))
      into v;
    v := v || ' / ' || (select count(*) from sales_order_master) - v_before
           || ' ' || coalesce((select h.customer from sales_order_master h
                                where h.client = (select client from t_data) and h.order_no = p_order), '-');
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  perform set_config('wms.user_id', 'ADMIN', true);
  return v;
end $$;

-- A customer not granted, and an order in data entry for it.
create temp table t_other as
select c as customer, (select h.order_no from sales_order_master h
                        where h.client = d.client and h.customer = c and h.status = 'DATA ENTRY'
                        order by h.order_no limit 1) as order_no
  from t_data d, unnest(d.every_customer) c
 where c <> d.granted
   and exists (select 1 from sales_order_master h where h.client = d.client and h.customer = c and h.status = 'DATA ENTRY')
 limit 1;

select results_eq($$ select pg_temp.save_order('SUPER1', o.customer), pg_temp.save_order('SUPER1', o.customer, o.order_no)
                       from t_other o, t_data d $$,
  $$ select format('-1 Error! User is not authorised for customer %s of client %s. / 0 -', o.customer, d.client),
            format('-1 Error! User is not authorised for customer %s of client %s. / 0 %s', o.customer, d.client, o.customer)
       from t_other o, t_data d $$,
  'a sales order of a customer not granted is refused, new or stored, and nothing is written');
select results_eq($$ select pg_temp.save_order('SUPER1', d.granted), pg_temp.save_order('ADMIN', o.customer)
                       from t_other o, t_data d $$,
  $$ values ('0  / 1 -', '0  / 1 -') $$,
  'the granted customer is taken, and any customer by a group never limited');

-- A copy of an order for another customer: only a customer of the group.
create function pg_temp.copy_order(p_customer text) returns text language plpgsql as $$
declare v text;
begin
  begin
    perform set_config('wms.user_id', 'SUPER1', true);
    select "SQLstatus" || ' ' || sqlmsg into v
      from duplicate_sales_order((select client from t_data), null, (select order_no from t_other), p_customer);
    raise exception 'undo';
  exception when raise_exception then
    if sqlerrm <> 'undo' then raise; end if;
  end;
  perform set_config('wms.user_id', 'ADMIN', true);
  return regexp_replace(v, 'Sales order \S+ created', 'Sales order N created');
end $$;
select results_eq($$ select pg_temp.copy_order(o.customer), pg_temp.copy_order(d.granted) from t_other o, t_data d $$,
  $$ select format('-1 Error! User is not authorised for customer %s of client %s.', o.customer, d.client),
            '0 Sales order N created.' from t_other o, t_data d $$,
  'an order is copied only for a customer of the group');

-- Every customer taken back: the group stays limited and works for none.
update user_group_customer set grant_flag = 'N' where groupid = 'SUPERVISORS';
select is_empty($$ select name from t_list where pg_temp.offered('SUPER1', call) <> '{}' $$,
  'a group whose every customer was taken back is offered none');
select results_eq($$ select left(pg_temp.save_order('SUPER1', d.granted), 45) from t_data d $$,
  $$ values ('-1 Error! User is not authorised for customer') $$,
  'and saves no order for the customer it had');
select * from finish();
rollback;

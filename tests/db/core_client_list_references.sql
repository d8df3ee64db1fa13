-- The lists that gather the rows of every client the user may work on answer
-- exactly the rows of a plain select of the same columns that keeps a row when
-- client_refusal passes its client: the customer list of every client
-- (rpt_customer_list) and the locations holding stock of any client
-- (popup_clt_location_get, no client named), and each again with one client
-- named. As the working login, for a user of every client, users limited to
-- some clients, and a connection never signed on; with more clients than the
-- demo's, customers and stock of a granted and of a refused one among them.
begin;
select plan(4);
select set_config('wms.user_id', 'ADMIN', true);

insert into client_master (client, client_name, company)
select 'LISTREF' || g, 'List reference client ' || g, 'VANTREL' from generate_series(1, 6) g;
insert into customer_master (client, customer, customer_name, status)
select 'LISTREF' || g, 'CUST' || g, 'Customer of list client ' || g, 'ACTIVE' from generate_series(1, 6) g;
insert into product_master
select (jsonb_populate_record(null::product_master, to_jsonb(p) || jsonb_build_object('client', 'LISTREF' || g))).*
  from generate_series(1, 2) g,
       (select * from product_master where (client, item_no) =
          (select client, item_no from stock where warehouse = 'WH01' and qty > 0 order by stock_id limit 1)) p;
insert into pallet
select (jsonb_populate_record(null::pallet, to_jsonb(p) || jsonb_build_object('pallet_no', 'PLREF' || g || '0',
                                                                              'client', 'LISTREF' || g))).*
  from generate_series(1, 2) g,
       (select * from pallet where pallet_no = (select pallet_no from stock where warehouse = 'WH01' and qty > 0
                                                 order by stock_id limit 1)) p;
insert into stock (warehouse, location, client, item_no, pallet_no, qty, qty_reserved, grade)
select s.warehouse, s.location, 'LISTREF' || g, s.item_no, 'PLREF' || g || '0', 3, 0, s.grade
  from generate_series(1, 2) g,
       (select * from stock where warehouse = 'WH01' and qty > 0 order by stock_id limit 1) s;
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) values
  ('SUPERVISORS', 'CLIENT', 'BETA', 'Y', 'TEST'),
  ('SUPERVISORS', 'CLIENT', 'LISTREF1', 'Y', 'TEST'),
  ('SUPERVISORS', 'CLIENT', 'LISTREF2', 'N', 'TEST'),
  ('CLERKS', 'CLIENT', 'LISTREF2', 'Y', 'TEST');

-- 'same (<n> rows)' when the list and its reference answer the same rows
-- for the user bound, else both. Security definer: the working login runs it.
create function pg_temp.lists_agree() returns text
language plpgsql security definer as $$
declare
  v_list text[];
  v_ref text[];
  v_out text := '';
  v_client text;
begin
  foreach v_client in array array['ALL CLIENTS', 'LISTREF1', 'ACME'] loop
    v_list := array(select r::text from calls.rpt_customer_list(v_client) r order by 1);
    v_ref := array(select row(m.client, c.client_name, m.customer, m.customer_name, m.status, m.town, m.country,
                              m.phone, m.contact_person, m.customer_group)::text
                     from customer_master m join client_master c on c.client = m.client
                    where (v_client = 'ALL CLIENTS' or m.client = v_client) and client_refusal(m.client) is null
                    order by 1);
    if v_list is distinct from v_ref then
      return format('customers of %s: %s against %s', v_client, v_list, v_ref);
    end if;
    v_out := v_out || cardinality(v_list) || ' ';
  end loop;
  foreach v_client in array array[null, 'LISTREF1', 'ACME'] loop
    v_list := array(select r::text from calls.popup_clt_location_get('WH01', null, v_client, null, null, null, null,
                                                                      null, null, null, null, null, null, null, null) r
                    order by 1);
    v_ref := array(select row(l.location, l.zone, l.status, sum(s.qty))::text from location l
                     join stock s on s.warehouse = l.warehouse and s.location = l.location and s.qty > 0
                    where l.warehouse = 'WH01' and (v_client is null or s.client = v_client)
                      and client_refusal(s.client) is null
                    group by l.location, l.zone, l.status order by 1);
    if v_list is distinct from v_ref then
      return format('locations of %s: %s against %s', coalesce(v_client, 'any client'), v_list, v_ref);
    end if;
    v_out := v_out || cardinality(v_list) || ' ';
  end loop;
  return 'same (' || trim(v_out) || ')';
end $$;
grant execute on function pg_temp.lists_agree() to wms_user;

create function pg_temp.lists_agree_for(p_user text) returns text
language sql as $$ select pg_temp.as_worker_in_state(p_user, null, 'select pg_temp.lists_agree()') $$;

select matches(pg_temp.lists_agree_for('ADMIN'), '^same \(11 1 3 ', 'every client: all customers and every location with stock');
select matches(pg_temp.lists_agree_for('SUPER1'), '^same \(', 'a group limited to two clients, a third refused');
select matches(pg_temp.lists_agree_for('CLERK1'), '^same \(1 0 0 ', 'a group limited to one client');
select matches(pg_temp.lists_agree_for(null), '^ERROR: ', 'a connection never signed on reads nothing');

select * from finish();
rollback;

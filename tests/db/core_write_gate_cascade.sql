-- The write gate checks every statement a connection sends, also one whose
-- keys cascade into other tables; what the cascade writes is part of that
-- statement and is let through or refused with it.
begin;
select plan(8);

set local wms.user_id = 'ADMIN';
insert into product_master (client, item_no, description) values ('ACME', 'ZZGATE1', 'Gate test item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, uom_type, lowest_uom)
values ('ACME', 'ZZGATE1', 'EA', 1, 'EA', 1, 'LOOSE', 'Y');
insert into user_password (user_id, password_hash, must_change)
values ('SUPER1', crypt('Set-By-Admin-1', gen_salt('bf', 4)), true)
on conflict (user_id) do update set must_change = true;
-- The statement is sent as the working login, with the right to delete the
-- item (which the login never holds outside this test), so that only the
-- gate stands in its way.
grant select, delete on product_master to wms_user;

create function pg_temp.item_rows() returns text language sql as $$
  select (select count(*) from product_master where client = 'ACME' and item_no = 'ZZGATE1')
         || '/' || (select count(*) from product_uom where client = 'ACME' and item_no = 'ZZGATE1')
$$;

select pg_temp.bind_as(null);
select is(pg_temp.as_worker_exec($$ delete from product_master where client = 'ACME' and item_no = 'ZZGATE1' $$),
  'ERROR: Error! You are not signed on.', 'unbound, a delete whose keys cascade is refused');
select is(pg_temp.item_rows(), '1/1', '... and neither the item nor its units are gone');

select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker_exec($$ delete from product_master where client = 'ACME' and item_no = 'ZZGATE1' $$),
  'ERROR: Error! Please change your password first.', 'a user who must change the password is refused it');
select is(pg_temp.item_rows(), '1/1', '... and nothing of it is written');

-- A session ended after the binding: refused as well.
select pg_temp.bind_as('ADMIN');
update user_session set ended_at = now() where session_id = (select session_id from session_binding where backend_pid = pg_backend_pid());
select is(pg_temp.as_worker_exec($$ delete from product_master where client = 'ACME' and item_no = 'ZZGATE1' $$),
  'ERROR: Error! Your session has ended. Please sign on again.', 'an ended session is refused it');
select is(pg_temp.item_rows(), '1/1', '... and nothing of it is written');

-- A user who may act: the statement and its cascade go through together.
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker_exec($$ delete from product_master where client = 'ACME' and item_no = 'ZZGATE1' $$),
  'done', 'a user who may act deletes the item');
select is(pg_temp.item_rows(), '0/0', '... and its units go with it');

select * from finish();
rollback;

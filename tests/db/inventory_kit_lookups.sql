-- The kit order lookups ("KITTING", "DEKIT") list a client's kit orders of
-- their type within the acting group's limits: an order whose set or a
-- component is an item of a product group the group may not work with is
-- left out, and so is one of a warehouse it may not work in.
begin;
select plan(2);

select pg_temp.every_right('SUPERVISORS', 'SUPER1');
select pg_temp.bind_as('SUPER1');
-- KO-FOOD: TEA-GIFT (FOOD) of FOOD components; KO-DRINK: BREAKFAST-SET
-- (FOOD) with JUICE-1L (DRINKS); KO-WH02: of a warehouse not granted below;
-- DK-FOOD and DK-DRINK likewise for dekitting.
insert into kit_order (client, kit_order, order_type, setcode, warehouse, req_qty) values
  ('ACME', 'KO-FOOD', 'KITTING', 'TEA-GIFT', 'WH01', 1), ('ACME', 'KO-DRINK', 'KITTING', 'BREAKFAST-SET', 'WH01', 1),
  ('ACME', 'KO-WH02', 'KITTING', 'TEA-GIFT', 'WH02', 1),
  ('ACME', 'DK-FOOD', 'DEKITTING', 'TEA-GIFT', 'WH01', 1), ('ACME', 'DK-DRINK', 'DEKITTING', 'BREAKFAST-SET', 'WH01', 1);
insert into kit_order_detail (client, kit_order, item_no, uom, qty, qty_per_set, created_by)
select k.client, k.kit_order, b.item_no, b.uom, b.qty, b.qty, 'TEST'
  from kit_order k join bom_detail b on b.client = k.client and b.setcode = k.setcode
 where k.client = 'ACME' and k.kit_order in ('KO-FOOD', 'KO-DRINK', 'KO-WH02', 'DK-FOOD', 'DK-DRINK');

create function pg_temp.listed() returns text language sql as $$
  select pg_temp.as_worker($q$select kit_order from popup_kitting_get('ACME', 'K%', '', '', '', '', '', '', '', '', '', '', '', '', '') order by 1$q$)
         || ' / ' || pg_temp.as_worker($q$select order_no from popup_dekit_get('ACME', 'D%', '', '', '', '', '', '', '', '', '', '', '', '', '') order by 1$q$)
$$;
select is(pg_temp.listed(), 'KO-DRINK|KO-FOOD|KO-WH02 / DK-DRINK|DK-FOOD', 'a group limited in nothing is offered every kit order');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y', 'TEST'), ('SUPERVISORS', 'WAREHOUSE', 'WH01', 'Y', 'TEST');
select is(pg_temp.listed(), 'KO-FOOD / DK-FOOD',
          'a group limited to FOOD and WH01 is offered neither an order with a DRINKS component nor one of WH02');

select * from finish();
rollback;

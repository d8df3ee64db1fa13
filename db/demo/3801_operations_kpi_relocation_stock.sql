-- The stock of WO-KPI-DEMO3's waiting relocation (1860_inquiry_kpi_whse.sql):
-- its task moves 8 of JUICE-1L, and no stock of it stood where the task
-- said (A01-01-3, a place the demo leaves empty). The task takes the last 8
-- of a pallet of ACME's juice in A02-05-3, a free place of the zone:
-- the task names that record and pallet and holds its 8 (reserved) until
-- the move is confirmed, as WO-KPI-DEMO2's task does (3711), so the free
-- stock of the item stays as it was. The task done before it (task 2) is
-- history and keeps its place.
insert into pallet (pallet_no, warehouse, location, client, status)
select 'A0000038010', 'WH01', 'A02-05-3', 'ACME', 'ACTIVE'
 where exists (select 1 from works_order_task t
                where t.works_order_no = 'WO-KPI-DEMO3' and t.task_no = 1 and t.status = 'OPEN' and t.stock_id is null)
on conflict (pallet_no) do nothing;

insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, customer, packing,
                   qty, qty_reserved, stock_status)
select 'WH01', 'A02-05-3', 'A0000038010', 'ACME', 'JUICE-1L', 'A', 'J2602', date '2027-03-31', 'ACME', 'EA',
       8, 0, 'AVAIL'
 where exists (select 1 from pallet p where p.pallet_no = 'A0000038010')
   and not exists (select 1 from stock s where s.pallet_no = 'A0000038010' and s.item_no = 'JUICE-1L');

with t as (
  select t.works_order_no, t.task_no, t.qty, s.stock_id, s.pallet_no, s.location
    from works_order_task t
    join stock s on s.warehouse = t.warehouse and s.client = t.client and s.item_no = t.item_no
                and s.pallet_no = 'A0000038010' and s.qty - s.qty_reserved >= t.qty
   where t.works_order_no = 'WO-KPI-DEMO3' and t.task_no = 1 and t.status = 'OPEN' and t.stock_id is null),
held as (
  update stock s set qty_reserved = s.qty_reserved + t.qty from t where s.stock_id = t.stock_id returning s.stock_id)
update works_order_task k set stock_id = t.stock_id, from_pallet = t.pallet_no, from_location = t.location
  from t join held h on h.stock_id = t.stock_id
 where k.works_order_no = t.works_order_no and k.task_no = t.task_no;

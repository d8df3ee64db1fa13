-- The stock of WO-KPI-DEMO2's waiting relocation (1860_inquiry_kpi_whse.sql):
-- its task moves 5 of CEREAL-500 from A01-01-2, where the demo's stock is
-- the record on pallet A0000000020 (0200_pickers.sql; the location takes one
-- pallet). The task names that record and pallet, and the record holds the
-- task's 5 (reserved) until the move is confirmed, as a relocation's task
-- holds what it moves: the task screens show its pallet, lot and expiry, and
-- its confirmation gives back what it held and moves it.
with t as (
  select t.works_order_no, t.task_no, t.qty, s.stock_id, s.pallet_no
    from works_order_task t
    join stock s on s.warehouse = t.warehouse and s.location = t.from_location and s.client = t.client
                and s.item_no = t.item_no and s.pallet_no = 'A0000000020'
   where t.works_order_no = 'WO-KPI-DEMO2' and t.task_no = 1 and t.stock_id is null),
held as (
  update stock s set qty_reserved = s.qty_reserved + t.qty from t where s.stock_id = t.stock_id returning s.stock_id)
update works_order_task k set stock_id = t.stock_id, from_pallet = t.pallet_no
  from t join held h on h.stock_id = t.stock_id
 where k.works_order_no = t.works_order_no and k.task_no = t.task_no;

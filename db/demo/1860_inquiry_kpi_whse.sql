-- A day of warehouse tasks beside the demo's orders of the day, so that the
-- activity dashboard shows every state: putaways done, relocations waiting
-- for an operator, under way and done.
-- The open works orders are ADMIN's, so that they stay out of the operators' pool.
insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status, movement, operator)
values ('WO-KPI-DEMO1', 'S', 'ACME', 'WH01', 'KPI-DEMO', 'CLOSED', 'S', 'ADMIN'),
       ('WO-KPI-DEMO2', 'T', 'ACME', 'WH01', 'KPI-DEMO', 'OPEN', 'T', 'ADMIN'),
       ('WO-KPI-DEMO3', 'T', 'ACME', 'WH01', 'KPI-DEMO', 'OPEN', 'T', 'ADMIN')
on conflict (works_order_no) do nothing;

insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no,
                              from_location, to_location, qty, qty_confirmed, operator, status, confirmed_at)
values ('WO-KPI-DEMO1', 1, 'S', 'ACME', 'WH01', 'CEREAL-500', 'KPI-DEMO', 'A01-01-1', 'A01-02-1', 10, 10, 'ADMIN', 'DONE', now()),
       ('WO-KPI-DEMO1', 2, 'S', 'ACME', 'WH01', 'CEREAL-500', 'KPI-DEMO', 'A01-01-1', 'A01-03-1', 10, 10, 'ADMIN', 'DONE', now()),
       ('WO-KPI-DEMO2', 1, 'T', 'ACME', 'WH01', 'CEREAL-500', 'KPI-DEMO', 'A01-01-2', 'A02-03-2', 5, null, null, 'OPEN', null),
       ('WO-KPI-DEMO3', 1, 'T', 'ACME', 'WH01', 'JUICE-1L', 'KPI-DEMO', 'A01-01-3', 'A02-01-3', 8, null, 'ADMIN', 'OPEN', null),
       ('WO-KPI-DEMO3', 2, 'T', 'ACME', 'WH01', 'JUICE-1L', 'KPI-DEMO', 'A01-01-3', 'A02-02-3', 8, 8, 'ADMIN', 'DONE', now())
on conflict (works_order_no, task_no) do nothing;

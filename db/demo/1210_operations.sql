-- Warehouse tasks demo: the task types each group performs, in priority
-- order, value-added services of a client and invoices awaiting payment.

insert into user_group_tasks_priority (groupid, task, task_type, priority, updated_by)
select g.groupid, v.task, v.task_type, v.priority, 'DEMO'
  from user_group g,
       (values ('Picking', 'P', 1), ('Replenishment', 'R', 2), ('Put Away', 'S', 3), ('Transfers', 'T', 4),
               ('Despatch', 'D', 5), ('Stock Counting', 'I', 6)) as v(task, task_type, priority)
 where g.groupid in ('CLERKS', 'SUPERVISORS', 'ADMINISTRATORS')
on conflict (groupid, task_type) do nothing;

insert into value_add_service (client, bill_code, billing_group, description, uom, created_by) values
  ('ACME', 'LABEL', 'HANDLING', 'Labelling per unit', 'EA', 'DEMO'),
  ('ACME', 'SHRINK', 'HANDLING', 'Shrink wrapping per pallet', 'PLT', 'DEMO')
on conflict (client, bill_code) do nothing;

insert into invoice_master (client, invoice_no, customer, order_no, invoice_date, amount, currency, created_by)
select v.client, v.invoice_no, c.customer, null, current_date - 7, v.amount,
       (select x.currency from client_master x where x.client = v.client), 'DEMO'
  from (values ('ACME', 'IV00000901', 120.00), ('ACME', 'IV00000902', 80.50)) as v(client, invoice_no, amount)
  join lateral (select m.customer from customer_master m where m.client = v.client order by m.customer limit 1) c on true
on conflict (client, invoice_no) do nothing;

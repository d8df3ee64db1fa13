-- A group's task rights are keyed by their task type code; the task column
-- holds the task's own name, never a translated caption. Rows written with a
-- caption where the code belongs take the code of that caption; every row of
-- a known code takes the task's own name.
update user_group_tasks_priority t set task_type = m.code
  from (values ('PUT AWAY', 'S'), ('PUTAWAY', 'S'), ('PICKING', 'P'), ('REPLENISHMENT', 'R'),
               ('STOCK COUNTING', 'I'), ('COUNTING', 'I'), ('TRANSFERS', 'T'), ('TRANSFER', 'T'),
               ('DESPATCH', 'D')) m(caption, code)
 where upper(trim(t.task_type)) not in ('S', 'P', 'R', 'I', 'T', 'D')
   and m.caption in (upper(trim(t.task_type)), upper(trim(t.task)))
   and not exists (select 1 from user_group_tasks_priority o where o.groupid = t.groupid and o.task_type = m.code);

update user_group_tasks_priority t set task_type = upper(trim(t.task_type))
 where t.task_type <> upper(trim(t.task_type))
   and not exists (select 1 from user_group_tasks_priority o where o.groupid = t.groupid
                                                             and o.task_type = upper(trim(t.task_type)));

update user_group_tasks_priority t set task = m.name
  from (values ('S', 'Put Away'), ('P', 'Picking'), ('R', 'Replenishment'), ('I', 'Stock Counting'),
               ('T', 'Transfers'), ('D', 'Despatch')) m(code, name)
 where t.task_type = m.code and t.task is distinct from m.name;

-- Job titles are one code list, "JOB_TITLE" (the staff, passenger and
-- service staff screens and the saves that check them). The codes of the old
-- second list "JOB TITLE" (the service staff screen's) move into it: a code
-- it lacks is added with its description and default flag, after its own
-- codes; then the old list goes. Stored job titles are codes of either list
-- and stay as they are.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag, active_flag,
                       created_by, created_at)
select 'JOB_TITLE', o.param_code, o.param_desc, o.param_value,
       coalesce((select max(n.seq_no) from parameter n where n.param_group = 'JOB_TITLE'), 0)
         + row_number() over (order by o.seq_no, o.param_code),
       case when exists (select 1 from parameter d where d.param_group = 'JOB_TITLE' and d.default_flag = 'Y')
            then 'N' else o.default_flag end,
       o.active_flag, o.created_by, o.created_at
  from parameter o
 where o.param_group = 'JOB TITLE'
   and not exists (select 1 from parameter n where n.param_group = 'JOB_TITLE' and n.param_code = o.param_code);
update client_parameter c set param_group = 'JOB_TITLE'
 where c.param_group = 'JOB TITLE'
   and not exists (select 1 from client_parameter n where n.client = c.client and n.second_key = c.second_key
                      and n.param_group = 'JOB_TITLE' and n.param_code = c.param_code);
delete from client_parameter where param_group = 'JOB TITLE';
delete from parameter where param_group = 'JOB TITLE';

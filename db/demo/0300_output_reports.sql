-- Demo: supervisors run the shipped reports, clerks the label definitions.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select v.groupid, 'REPORT', v.report, 'Y', 'DEMO'
  from (values ('SUPERVISORS', 'Report History'), ('SUPERVISORS', 'Report Catalogue'),
               ('SUPERVISORS', 'Label Definitions'), ('CLERKS', 'Label Definitions')) as v (groupid, report)
  join user_group g on g.groupid = v.groupid
  join report_master m on m.report_name = v.report
on conflict (groupid, access_kind, code) do nothing;

-- Demo: supervisors run the shipped reports, clerks the label definitions.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select v.groupid, 'REPORT', v.report, 'Y', 'DEMO'
  from (values ('SUPERVISORS', 'Report History'), ('SUPERVISORS', 'Report Catalogue'),
               ('SUPERVISORS', 'Label Definitions'), ('SUPERVISORS', 'Stock By Location'),
               ('CLERKS', 'Label Definitions'), ('CLERKS', 'Stock By Location')) as v (groupid, report)
  join user_group g on g.groupid = v.groupid
  join report_master m on m.report_name = v.report
on conflict (groupid, access_kind, code) do nothing;

-- A pallet label of the demo client, numbered from 1000.
insert into label_utility (client, label_type, template_name, last_seq, vendor_no, vendor_name, destination, customer,
                           lot_no, expiry_date, pack_issue, created_by)
select 'ACME', 'PALLET', 'Barcode Label - Pallet.rpt', 1000, 'ACME-V1', 'Acme Supply Co', 'DC-NORTH', null,
       'Y', 'Y', 'Y', 'DEMO'
 where exists (select 1 from client_master c where c.client = 'ACME')
on conflict (client, label_type) do nothing;

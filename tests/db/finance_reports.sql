begin;
select plan(10);

-- The rows of the billing reports, and only for a user who may see them.
select set_config('wms.user_id', 'SUPER1', true);

select is((select count(*) from rpt_services_quotation('VANTREL', 'ACME', 'QT-ACME-01', 'SUPER1')),
          (select count(*) from acc_service_quotation_detail d
             left join acc_service_quotation_rate r using (company, quotation_no, line_no)
            where d.quotation_no = 'QT-ACME-01'),
          'a quotation gives one row per rate tier of each line');
select is((select count(*) from rpt_services_quotation('VANTREL', 'ALL', 'QT-ACME-01', 'SUPER1')),
          (select count(*) from rpt_services_quotation('VANTREL', 'ACME', 'QT-ACME-01', 'SUPER1')),
          '"ALL" takes the quotation of whichever client it is for');
select is((select count(*) from rpt_services_quotation('VANTREL', 'BETA', 'QT-ACME-01', 'SUPER1')), 0::bigint,
          'another client named gives nothing');

insert into acc_billing_reference (client, bill_ref, company) values ('ACME', 'BR-TAP-1973', 'VANTREL');
insert into acc_billable_activity (client, bill_ref, line_no, source, billing_group, bill_code, bill_qty, unit_rate, amount)
values ('ACME', 'BR-TAP-1973', 1, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 100, 0.15, 15),
       ('ACME', 'BR-TAP-1973', 2, 'ADHOC', 'STANDARD', 'ADHOC-LABEL', 200, 0.15, 30),
       ('ACME', 'BR-TAP-1973', 3, 'STORAGE', 'STANDARD', 'STORAGE-PLT', 10, 1.2, 12);
select results_eq($$ select summary, count(*)::integer, sum(amount), sum(bill_qty)
                       from (values ('Y'), ('N'), ('')) x(flag), rpt_billable_services('ACME', 'BR-TAP-1973', 'SUPER1', x.flag)
                      group by x.flag, summary order by x.flag $$,
                  $$ values ('Y', 2, 57::numeric, 310::numeric), ('N', 3, 57, 310), ('Y', 2, 57, 310) $$,
                  'summary gives a line per bill code, detail every activity, the same total; blank is summary');

-- A summary row of activities described differently shows the first line's
-- description, never the smallest text of them.
update acc_billable_activity set description = case line_no when 1 then 'Zebra labels' else 'Aisle labels' end
 where client = 'ACME' and bill_ref = 'BR-TAP-1973' and line_no in (1, 2);
select is((select description from rpt_billable_services('ACME', 'BR-TAP-1973', 'SUPER1', 'Y') where bill_code = 'ADHOC-LABEL'),
          'Zebra labels', 'a summary row takes the description of its first line');

insert into job_cost_detail (client, job_type, job_no, line_no, qty, unit_rate, amount, tax)
values ('ACME', 'INBOUND', 'JT-1', 1, 1, 10, 10, 0.7), ('ACME', 'INBOUND', 'JT-2', 1, 1, 20, 20, 0),
       ('ACME', 'INBOUND', 'JT-3', 1, 1, 30, 30, 0), ('ACME', 'OUTBOUND', 'JT-2', 1, 1, 40, 40, 0);
select results_eq($$ select string_agg(job_no || '=' || total, ',' order by job_no)
                       from (values (1, 'JT-2', 'JT-2'), (2, 'JT-2', ''), (3, '', 'JT-1')) x(n, f, t),
                            rpt_job_costing('ACME', 'INBOUND', x.f, x.t)
                      group by x.n order by x.n $$,
                  $$ values ('JT-2=20'), ('JT-2=20,JT-3=30'), ('JT-1=10.7') $$,
                  'job costs of one type, numbers from .. to, a blank end open');

select results_eq($$ select cost_class, whse_cost_code from rpt_warehouse_costing('WH01', 'COSTING', 'A') $$,
                  $$ values ('Storage Costs', 'RENT'), ('Storage Costs', 'UTILITIES'), ('Handling Costs', 'STAFF') $$,
                  'a zone''s costs, storage first');

-- CLERK1's group may work on BETA only: ACME's rows are not shown to it.
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
values ('CLERKS', 'CLIENT', 'BETA', 'Y', 'TEST');
select set_config('wms.user_id', 'CLERK1', true);
select is((select count(*) from rpt_services_quotation('VANTREL', 'ALL', 'QT-ACME-01', 'CLERK1')), 0::bigint,
          'a quotation of a client the user may not see gives nothing');
select is((select count(*) from rpt_billable_services('ACME', 'BR-TAP-1973', 'CLERK1', 'N')), 0::bigint,
          'nor do its billable services');
select is((select count(*) from rpt_job_costing('ACME', 'INBOUND', '', '')), 0::bigint, 'nor its job costs');

select * from finish();
rollback;

begin;
select plan(4);
select set_config('wms.user_id', 'ADMIN', true);

-- An air waybill's country is a code of the country list (the waybill
-- screen checks it there): every stored waybill's is, the demo's SIN too.
select is_empty($$ select m.airline || '-' || m.country || '-' || m.awb_no from airwaybill_master m
                    where not exists (select 1 from parameter p where p.param_group = 'COUNTRY'
                                        and upper(trim(p.param_code)) = upper(trim(m.country))) $$,
                'every stored air waybill names a country of the country list');

-- A database whose stored waybills name countries its list lacks (SIN taken
-- out again, a waybill from ZQX): the upgrade adds each to the list, logs
-- each once in data_repair_log, and changes no waybill.
delete from parameter where param_group = 'COUNTRY' and param_code = 'SIN';
insert into airwaybill_master (airline, country, awb_no, client) values ('618', 'ZQX', 'ZQ000001', 'ACME'),
                                                                        ('618', 'ZQX', 'ZQ000002', 'ACME');
create temp table waybills_before as select airline, country, awb_no from airwaybill_master;
create temp table log_before as select max(repair_id) as id from data_repair_log;

\set m :migrations '/4020_airwaybill_origin_countries.sql'
\i :m

select set_eq($$ select subject, row_key, new_value, note from data_repair_log
                  where repair_id > coalesce((select id from log_before), 0) $$,
              $$ values ('parameter.COUNTRY', 'SIN', 'SIN',
                         'named by 1 stored air waybill(s) and missing from the country list: added'),
                        ('parameter.COUNTRY', 'ZQX', 'ZQX',
                         'named by 2 stored air waybill(s) and missing from the country list: added') $$,
              'each country missing is logged once, with the waybills that name it');
select is_empty($$ select m.country from airwaybill_master m
                    where not exists (select 1 from parameter p where p.param_group = 'COUNTRY'
                                        and upper(trim(p.param_code)) = upper(trim(m.country))) $$,
                'after the upgrade every stored waybill names a country of the list');
select set_eq($$ select airline, country, awb_no from airwaybill_master $$, $$ select * from waybills_before $$,
              'no waybill is changed');

select * from finish();
rollback;

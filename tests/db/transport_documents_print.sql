begin;
select plan(7);

-- What the shipping documents print of their parties: the demo air waybill
-- 618-SIN-12345675 of ACME names its consignee by code only (FAIRMART-DC, a
-- delivery point) and leaves the shipper's name and the execution's names
-- blank; the demo bill of lading DEMO-BL1 of CORAL names customer STYLEHUB.
select set_config('wms.user_id', 'ADMIN', true);

select results_eq($$ select distinct client_name, consignee || ' ' || consignee_name, consignee_address,
                                     'by ' || execute_by || ' for ' || behalf_shipper
                       from rpt_airwaybill('618', 'SIN', '12345675') $$,
                  $$ values ('Acme Consumer Goods'::text, 'FAIRMART-DC Fairmart Distribution Centre'::text,
                             '8 Jurong Port Road, Dock 4, Singapore, SG 619093'::text,
                             'by Vantrel Demo Logistics Pte Ltd for Acme Consumer Goods'::text) $$,
                  'the air waybill names its shipper, its consignee with address, and who executed it for whom');

-- The issuing carrier's agent: a waybill that holds none (the demo's) shows on
-- the screen and prints the address the screen proposes for a new waybill,
-- the warehouse's (ACME's default warehouse WH01), never a blank box on paper
-- under a filled one on the screen.
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select distinct agent_info from rpt_airwaybill('618', 'SIN', '12345675') $$),
          (select address from address_composite_get('WAREHOUSE', 'ACME', 'WH01')),
          'a waybill without an agent prints the warehouse''s address');
select is(pg_temp.as_worker($$ select agent_info from airwaybill_master_get('618', 'SIN', '12345675') $$),
          pg_temp.as_worker($$ select distinct agent_info from rpt_airwaybill('618', 'SIN', '12345675') $$),
          'the screen shows what the printout prints');

-- What the header holds is printed as it stands; the issuing agent's box is
-- an address block (the screen fills it with the warehouse's address), so
-- without a typed name the carrier's agent is still the billing company;
-- typed names print as typed.
update airwaybill_master set agent_info = E'Vantrel Air Cargo Agents\n8 Harbour Drive', consignee_address = 'Dock 4 only'
 where airline = '618' and country = 'SIN' and awb_no = '12345675';
select results_eq($$ select distinct consignee_address, 'by ' || execute_by || ' for ' || behalf_shipper
                       from rpt_airwaybill('618', 'SIN', '12345675') $$,
                  $$ values ('Dock 4 only'::text, 'by Vantrel Demo Logistics Pte Ltd for Acme Consumer Goods'::text) $$,
                  'a typed address is printed; the agent''s address block names no one');
select is((select distinct agent_info from rpt_airwaybill('618', 'SIN', '12345675')),
          E'Vantrel Air Cargo Agents\n8 Harbour Drive', 'a typed agent prints as typed');
update airwaybill_master set execute_by = 'SQ Cargo', behalf_shipper = 'Acme Export Desk'
 where airline = '618' and country = 'SIN' and awb_no = '12345675';
select is((select distinct 'by ' || execute_by || ' for ' || behalf_shipper from rpt_airwaybill('618', 'SIN', '12345675')),
          'by SQ Cargo for Acme Export Desk', 'typed names print as typed');

select results_eq($$ select distinct consignee || ' ' || consignee_name, consignee_address from rpt_bill_lading('DEMO-BL1') $$,
                  $$ values ('STYLEHUB Style Hub'::text, 'StyleHub Retail, 8 Harbour Road, Port Klang'::text) $$,
                  'the bill of lading names its consignee beside the code, with the typed address');

select * from finish();
rollback;

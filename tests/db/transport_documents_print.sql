begin;
select plan(4);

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
update airwaybill_master set execute_by = 'SQ Cargo', behalf_shipper = 'Acme Export Desk'
 where airline = '618' and country = 'SIN' and awb_no = '12345675';
select is((select distinct 'by ' || execute_by || ' for ' || behalf_shipper from rpt_airwaybill('618', 'SIN', '12345675')),
          'by SQ Cargo for Acme Export Desk', 'typed names print as typed');

select results_eq($$ select distinct consignee || ' ' || consignee_name, consignee_address from rpt_bill_lading('DEMO-BL1') $$,
                  $$ values ('STYLEHUB Style Hub'::text, 'StyleHub Retail, 8 Harbour Road, Port Klang'::text) $$,
                  'the bill of lading names its consignee beside the code, with the typed address');

select * from finish();
rollback;

-- The ledger of the demo billing company VANTREL: GL codes, its bill codes
-- mapped to them (receivable against sales, GST; payable against costs), the
-- open financial years 2026 and 2027, the bank accounts' GL codes, the
-- exchange-difference account and two
-- trade partners: ACME Holdings, a debtor, and LIFTCO, a creditor.

insert into acc_gl_code (gl_code, descr, account_type, created_by) values
  ('1000-BANK', 'Cash at bank', 'ASSETS_CURRENT', 'DEMO'),
  ('1100-AR', 'Trade debtors', 'ASSETS_CURRENT', 'DEMO'),
  ('1500-EQUIP', 'Warehouse equipment', 'ASSETS_FIXED', 'DEMO'),
  ('1590-ACCDEP', 'Accumulated depreciation', 'ASSETS_FIXED', 'DEMO'),
  ('2000-AP', 'Trade creditors', 'LIABILITY', 'DEMO'),
  ('2100-GST', 'GST payable', 'LIABILITY', 'DEMO'),
  ('3000-CAPITAL', 'Share capital', 'CAPITAL', 'DEMO'),
  ('3100-RETAINED', 'Retained earnings', 'CAPITAL', 'DEMO'),
  ('4000-SALES', 'Logistics services revenue', 'INCOMES', 'DEMO'),
  ('5000-COST', 'Outside services', 'EXPENSES', 'DEMO'),
  ('5100-DEPN', 'Depreciation', 'EXPENSES', 'DEMO'),
  ('7900-FX', 'Realised exchange differences', 'INCOMES', 'DEMO')
on conflict (gl_code) do nothing;
-- Where a payment in another currency realises its exchange difference.
update company c set exchange_gl = '7900-FX' where c.company = 'VANTREL' and c.exchange_gl is null;

update acc_trx_code t set debit_gl = '1100-AR', credit_gl = '4000-SALES'
 where t.company = 'VANTREL' and t.trx_type = 'AR' and t.debit_gl is null;
update acc_trx_code t set debit_gl = '5000-COST', credit_gl = '2000-AP'
 where t.company = 'VANTREL' and t.trx_type = 'AP' and t.debit_gl is null;
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, tax_type, debit_gl, credit_gl, created_by) values
  ('VANTREL', 'GST-OUT', 'AR', 'GST on services billed', 'SR', '1100-AR', '2100-GST', 'DEMO'),
  ('VANTREL', 'GST-IN', 'AP', 'GST on services bought', 'SR', '2100-GST', '2000-AP', 'DEMO'),
  -- What the warehouse buys in: bill codes for a payable's lines.
  ('VANTREL', 'LABOUR-HIRE', 'AP', 'Casual labour hire', 'SR', '5000-COST', '2000-AP', 'DEMO'),
  ('VANTREL', 'TRUCK-HIRE', 'AP', 'Subcontracted trucking', 'SR', '5000-COST', '2000-AP', 'DEMO'),
  ('VANTREL', 'PALLETS', 'AP', 'Pallets and packing material bought', 'SR', '5000-COST', '2000-AP', 'DEMO'),
  ('VANTREL', 'REPAIRS', 'AP', 'Equipment repairs and servicing', 'SR', '5000-COST', '2000-AP', 'DEMO')
on conflict (company, trx_code) do nothing;

-- The rate of the tax type every demo bill code carries ("SR", standard rated).
insert into acc_tax_rate (company, tax_type, valid_from, tax_rate, created_by) values
  ('VANTREL', 'SR', date '2026-01-01', 9, 'DEMO')
on conflict (company, tax_type, valid_from) do nothing;

insert into acc_financial_year (company, fy_code, start_date, end_date, status, created_by) values
  ('VANTREL', 'FY2026', date '2026-01-01', date '2026-12-31', 'OPEN', 'DEMO'),
  ('VANTREL', 'FY2027', date '2027-01-01', date '2027-12-31', 'OPEN', 'DEMO')
on conflict (company, fy_code) do nothing;
insert into acc_gl_opening (company, fy_code, gl_code, amount, created_by) values
  ('VANTREL', 'FY2026', '1000-BANK', 41000, 'DEMO'),
  ('VANTREL', 'FY2026', '3000-CAPITAL', -41000, 'DEMO')
on conflict (company, fy_code, gl_code) do nothing;

update acc_bank_account b set gl_code = '1000-BANK', acct_type = coalesce(b.acct_type, 'CURRENT')
 where b.company = 'VANTREL' and b.gl_code is null;
update acc_bank_account b set default_flag = 'Y'
 where b.company = 'VANTREL' and b.bank_code = 'DBS' and b.acct_no = '001-234567-8';

insert into entity (entity_code, entity_name, entity_type, street, town, country, post_code, phone, email,
                    contact_person, payment_term, currency, created_by) values
  ('ACMEHOLD', 'ACME Holdings Pte Ltd', 'CUSTOMER', '1 Jurong Port Road', 'Singapore', 'SG', '619087', '+65 6100 1000',
   'accounts@acme.example', 'Accounts payable desk', '30D', 'SGD', 'DEMO'),
  ('LIFTCO', 'Liftco Forklift Hire', 'SUPPLIER', '22 Tuas Avenue 8', 'Singapore', 'SG', '639241', '+65 6300 2000',
   'billing@liftco.example', 'Billing office', '30D', 'SGD', 'DEMO')
on conflict (entity_code) do nothing;
insert into acc_trade_partner (company, partner_id, partner_type, payment_term, currency, created_by) values
  ('VANTREL', 'ACMEHOLD', 'AR', '30D', 'SGD', 'DEMO'),
  ('VANTREL', 'LIFTCO', 'AP', '30D', 'SGD', 'DEMO')
on conflict (company, partner_id) do nothing;

-- Code lists of the accounts set-up: trade partnership types, bank account
-- types and bank codes.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('TRADE_PARTNER', 'AR', 'Debtor (accounts receivable)', null, 1, 'Y'),
  ('TRADE_PARTNER', 'AP', 'Creditor (accounts payable)', null, 2, 'N'),
  ('BANK AC TYPE', 'CURRENT', 'Current account', null, 1, 'Y'),
  ('BANK AC TYPE', 'SAVINGS', 'Savings account', null, 2, 'N'),
  ('BANK AC TYPE', 'FOREIGN', 'Foreign currency account', null, 3, 'N'),
  ('BANK', 'DBS', 'DBS Bank', null, 1, 'Y'),
  ('BANK', 'OCBC', 'OCBC Bank', null, 2, 'N'),
  ('BANK', 'UOB', 'United Overseas Bank', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

-- Fixed asset code lists.
insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('DEPRECIATION', 'STRAIGHT_LINE', 'Straight line: the same amount every year', null, 1, 'Y'),
  ('DEPRECIATION', 'REDUCING_BALANCE', 'Reducing balance: a rate of the book value every year', null, 2, 'N'),
  ('ASSET_GROUP', 'EQUIPMENT', 'Warehouse equipment', null, 1, 'Y'),
  ('ASSET_GROUP', 'VEHICLE', 'Vehicles', null, 2, 'N'),
  ('ASSET_GROUP', 'IT', 'Computers and scanners', null, 3, 'N'),
  ('ASSET_LOCATION', 'WH01', 'Main warehouse', null, 1, 'Y'),
  ('ASSET_LOCATION', 'OFFICE', 'Office', null, 2, 'N')
on conflict (param_group, param_code) do nothing;

-- Lookups of the accounting screens answered through the popup's general query.
insert into popup_help_query (lookup_type, proc_name, description) values
  ('COMPANYTRADE', 'popup_company_trade_get', 'Trade partners of a billing company'),
  ('FYR', 'popup_fyr_get', 'Financial years of a billing company')
on conflict (lookup_type) do update set proc_name = excluded.proc_name, description = excluded.description;

-- Grid layouts of the company profile, accounts set-up and fixed asset screens.
insert into grid_title (grid_key, col_no, col_title, col_width, col_align, form_width) values
  ('COMPANYTRADE', 0, 'Partner ID', 14, 'L', 9000),
  ('COMPANYTRADE', 1, 'Name', 30, 'L', null),
  ('COMPANYTRADE', 2, 'Type', 7, 'C', null),
  ('COMPANYTRADE', 3, 'Payment Term', 15, 'L', null),
  ('COMPANYTRADE', 4, 'Currency', 11, 'C', null),
  ('COMPANYTRADE', 5, 'Active', 9, 'C', null),
  ('COMPANYCONTACT', 0, 'Contact Person', 20, 'L', 9000),
  ('COMPANYCONTACT', 1, 'Job Title', 16, 'L', null),
  ('COMPANYCONTACT', 2, 'DID Number', 13, 'L', null),
  ('COMPANYCONTACT', 3, 'Email', 22, 'L', null),
  ('COMPANYCONTACT', 4, 'Birthday', 11, 'L', null),
  ('COMPANYCONTACT', 5, 'Spouse', 12, 'L', null),
  ('COMPANYCONTACT', 6, 'Remarks', 20, 'L', null),
  ('COMPANYTAX', 0, 'Tax Type', 11, 'L', 9000),
  ('COMPANYTAX', 1, 'Valid From', 13, 'C', null),
  ('COMPANYTAX', 2, 'Tax Rate', 11, 'R', null),
  ('COMPANYTAX', 3, 'Description', 24, 'L', null),
  ('ACC_CODE', 0, 'Trx Code', 14, 'L', 12000),
  ('ACC_CODE', 1, 'Description', 28, 'L', null),
  ('ACC_CODE', 2, 'Debit GL', 12, 'L', null),
  ('ACC_CODE', 3, 'Credit GL', 12, 'L', null),
  ('ACC_CODE', 4, 'Tax Type', 11, 'L', null),
  ('ACC_CODE', 5, 'Bill Type', 12, 'L', null),
  ('ACC_CODE', 6, 'Active', 9, 'C', null),
  ('ACC_CODE', 7, 'Ledger', 9, 'C', null),
  ('GL_CODE', 0, 'GL Code', 14, 'L', 12000),
  ('GL_CODE', 1, 'Description', 30, 'L', null),
  ('GL_CODE', 2, 'Account Type', 16, 'L', null),
  ('FYR', 0, 'Financial Year', 17, 'L', 12000),
  ('FYR', 1, 'Start Date', 13, 'C', null),
  ('FYR', 2, 'End Date', 11, 'C', null),
  ('FYR', 3, 'Status', 9, 'L', null),
  ('FYR', 4, 'Processed', 16, 'L', null),
  ('FYR', 5, 'Closed', 16, 'L', null),
  ('FYR', 6, 'Closed By', 12, 'L', null),
  ('GL_INIT', 0, 'GL Code', 14, 'L', 12000),
  ('GL_INIT', 1, 'Description', 30, 'L', null),
  ('GL_INIT', 2, 'Account Type', 16, 'L', null),
  ('GL_INIT', 3, 'Amount', 14, 'R', null),
  ('BANK_ACCTS', 0, 'Bank', 8, 'L', 12000),
  ('BANK_ACCTS', 1, 'Bank Name', 20, 'L', null),
  ('BANK_ACCTS', 2, 'Account Number', 17, 'L', null),
  ('BANK_ACCTS', 3, 'Account Type', 15, 'L', null),
  ('BANK_ACCTS', 4, 'Balance', 14, 'R', null),
  ('BANK_ACCTS', 5, 'Default', 10, 'C', null),
  ('BANK_ACCTS', 6, 'Currency', 11, 'C', null),
  ('BANK_ACCTS', 7, 'GL Code', 12, 'L', null),
  ('EXCHANGE', 0, 'Foreign', 10, 'C', 12000),
  ('EXCHANGE', 1, 'Base Unit', 12, 'R', null),
  ('EXCHANGE', 2, 'Local', 8, 'C', null),
  ('EXCHANGE', 3, 'Rate', 12, 'R', null),
  ('EXCHANGE', 4, 'Remark', 24, 'L', null),
  ('EXCHANGE', 5, 'Effective', 12, 'C', null),
  ('EXCHANGE', 6, 'Client', 10, 'L', null),
  ('FIXEDASSET', 0, 'Asset ID', 12, 'L', 12000),
  ('FIXEDASSET', 1, 'Description', 30, 'L', null),
  ('FIXEDASSET', 2, 'Purchase Date', 16, 'C', null),
  ('FIXEDASSET', 3, 'Method', 18, 'L', null),
  ('FIXEDASSET', 4, 'Period', 9, 'R', null),
  ('FIXEDASSET', 5, 'Book Value', 14, 'R', null)
on conflict (grid_key, col_no) do update
   set col_title = excluded.col_title, col_width = excluded.col_width, col_align = excluded.col_align,
       form_width = excluded.form_width;

-- The exchange rate report's data procedure.
insert into procedure_allow_list (purpose, proc_name, description) values
  ('REPORT', 'rpt_exchange_rate', 'Exchange rates of a client and the general ones')
on conflict do nothing;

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

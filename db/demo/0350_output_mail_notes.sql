-- Demo e-mail reports for the schedule screen: registered codes whose
-- procedures the e-mail service runs.
insert into report_procedure (ref_type, ref_code, ref_name, description) values
  ('PROCEDURE', 'EMAIL DAILY RECEIPTS', 'email_daily_receipts_get', 'Receipts of the day'),
  ('PROCEDURE', 'EMAIL STOCK BALANCE', 'email_stock_balance_get', 'Stock balance by item')
on conflict do nothing;

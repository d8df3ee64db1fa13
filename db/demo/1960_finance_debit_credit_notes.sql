-- A posted debit note of the billing company VANTREL to ACME (billed to ACME
-- Holdings): January 2027's account management fee, billed in advance, and
-- December's extra labelling, with a 5% discount and 9% GST, entered and
-- posted through the procedures as ADMIN, so that its GL entries and open
-- receivable are the ledger's own. It lies in the year 2027, so the demo
-- year 2026 keeps the balances its year-end shows.
do $$
declare
  v_no text;
  r record;
begin
  if exists (select 1 from acc_debit_note d where d.company = 'VANTREL' and d.remark = 'Demo: fee in advance') then
    return;
  end if;
  perform set_config('wms.user_id', 'ADMIN', true);
  select * into r from acc_debit_note_master_update('VANTREL', null, 'JAN-2027', date '2027-01-04', null, 'ACME',
    'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',
    'Accounts payable desk', 5, 'SGD', '30D', null, 9, null, null, null, 'Demo: fee in advance', 'ADMIN', '', '');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note: %', r.sqlmsg;
  end if;
  v_no := r.debit_note;
  select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'MGMT-FEE',
    'Account management fee January 2027', 'JAN-2027', 'MONTH', 500, 1, 9, null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note line: %', r.sqlmsg;
  end if;
  select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'ADHOC-LABEL',
    'Labelling on request', 'VA-DEC', 'CTN', 0.35, 120, 9, null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note line: %', r.sqlmsg;
  end if;
  select * into r from acc_debit_note_close('VANTREL', v_no, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note posting: %', r.sqlmsg;
  end if;
end $$;

-- A posted debit note of the billing company VANTREL to ACME (billed to ACME
-- Holdings): the monthly fee and labelling of October 2026 with a 5% discount
-- and 9% GST, entered and posted through the procedures as ADMIN, so that its
-- GL entries and open receivable are the ledger's own.
do $$
declare
  v_no text;
  r record;
begin
  if exists (select 1 from acc_debit_note d where d.company = 'VANTREL' and d.remark = 'Demo: October services') then
    return;
  end if;
  perform set_config('wms.user_id', 'ADMIN', true);
  select * into r from acc_debit_note_master_update('VANTREL', null, 'OCT-2026', date '2026-10-31', null, 'ACME',
    'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',
    'Accounts payable desk', 5, 'SGD', '30D', null, 9, null, null, null, 'Demo: October services', 'ADMIN', '', '');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note: %', r.sqlmsg;
  end if;
  v_no := r.debit_note;
  select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'MGMT-FEE',
    'Account management fee October 2026', 'OCT-2026', 'MONTH', 500, 1, 9, null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note line: %', r.sqlmsg;
  end if;
  select * into r from acc_debit_note_detail_update('VANTREL', v_no, null, 'STANDARD', 'ADHOC-LABEL',
    'Labelling on request', 'VA-OCT', 'CTN', 0.35, 120, 9, null, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note line: %', r.sqlmsg;
  end if;
  select * into r from acc_debit_note_close('VANTREL', v_no, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo debit note posting: %', r.sqlmsg;
  end if;
end $$;

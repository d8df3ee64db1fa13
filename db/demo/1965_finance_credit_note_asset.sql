-- A credit note and a fixed asset of the billing company VANTREL, entered as
-- ADMIN through the procedures, both in 2027 so that the demo year 2026
-- keeps the balances its year-end shows:
-- - a credit note (not posted yet) against the demo debit note to ACME for 20
--   of the 120 cartons labelled, at the debited price and GST rate;
-- - a reach truck bought in January 2027, depreciated straight over 5 years.
do $$
declare
  v_debit text;
  v_credit text;
  r record;
begin
  select d.debit_note into v_debit from acc_debit_note d
   where d.company = 'VANTREL' and d.remark = 'Demo: fee in advance';
  if v_debit is null or exists (select 1 from acc_credit_note c where c.company = 'VANTREL' and c.debit_note = v_debit) then
    return;
  end if;
  perform set_config('wms.user_id', 'ADMIN', true);
  select * into r from acc_credit_note_update('VANTREL', null, 'CR-LABEL-2027', date '2027-01-20', null, 'ACME',
    'ACMEHOLD', 'ACME Holdings Pte Ltd', '1 Jurong Port Road', '', 'Singapore', 'SG', '619087',
    'Accounts payable desk', 'SGD', '30D', 0, 9, 0, 0, 'Demo: 20 cartons labelled twice', v_debit, 'ADMIN', '', '');
  if r."SQLstatus" <> 0 then
    raise exception 'demo credit note: %', r.sqlmsg;
  end if;
  v_credit := r.credit_note;
  select * into r from acc_credit_note_detail_update('VANTREL', v_credit, '2', '', '', '', '', '', 0.35, 20, 9, 'ADMIN');
  if r."SQLstatus" <> 0 then
    raise exception 'demo credit note line: %', r.sqlmsg;
  end if;

  if not exists (select 1 from acc_fixed_asset a where a.company = 'VANTREL' and a.asset_id = 'FA-REACH01') then
    select * into r from acc_fixed_asset_update('VANTREL', 'FA-REACH01', 'Reach truck, 1.6 t', 'EQUIPMENT', 'OPS',
                                                date '2027-01-11', 38000, 2000, 'STRAIGHT_LINE', '5', null, 7200,
                                                'WH01', 'ADMIN');
    if r."SQLstatus" <> 0 then
      raise exception 'demo fixed asset: %', r.sqlmsg;
    end if;
  end if;
end $$;

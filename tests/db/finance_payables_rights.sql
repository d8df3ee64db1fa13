begin;
select plan(17);

-- Who may save, delete, release, reverse and pay a payable, at which level
-- and in which status: each case runs as the working login bound to its user
-- and is undone after, so every case starts from the same three payables of
-- LIFTCO: APD in data entry, APW released, APC paid and closed.
select set_config('wms.user_id', 'ADMIN', true);
insert into user_group_menu (groupid, product_code, option_name, grant_flag)
values ('CLERKS', 'WMS', 'mnuAccountPayable', 'Y')
on conflict (groupid, product_code, option_name) do update set grant_flag = 'Y';

create function pg_temp.new_payable(p_ref text, p_release boolean)
returns void language plpgsql as $$
begin
  perform acc_ap_master_update('VANTREL', p_ref, 'INV-' || p_ref, 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco',
                               null, null, null, 'SG', null, null, null, null, '30D', null, 'ADMIN', null, null, 'SGD');
  perform acc_ap_detail_update('VANTREL', p_ref, null, 'FORKLIFT', 'Forklift hire', 'HR', 45, 2, null, 8.10, null);
  if p_release then
    perform acc_account_payable_release('VANTREL', p_ref);
  end if;
end $$;
select pg_temp.new_payable('APD', false);
select pg_temp.new_payable('APW', true);
select pg_temp.new_payable('APC', true);
select set_config('test.pv', (select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8',
  'WITHDRAWAL', 'CHQ-R1', date '2026-07-01', null, 'LIFTCO', 'DBS', null, 'ADMIN', 'SGD', 98.10, null)), true);
select acc_payment_receipt_post('VANTREL', current_setting('test.pv'), null, null, null, 'ADMIN', 'APC');
select set_config('test.pv2', (select payment_ref from acc_bank_master_update('VANTREL', null, 'DBS', '001-234567-8',
  'WITHDRAWAL', 'CHQ-R2', date '2026-07-01', null, 'LIFTCO', 'DBS', null, 'ADMIN', 'SGD', 98.10, null)), true);

-- Runs a call as a user and undoes it; answers its status and message.
create function pg_temp.try_as(p_user text, p_call text)
returns text language plpgsql as $$
declare v text;
begin
  begin
    perform pg_temp.bind_as(p_user);
    v := pg_temp.as_worker('select "SQLstatus" || '' '' || sqlmsg from ' || p_call);
    raise exception using message = 'undo', detail = coalesce(v, 'no answer');
  exception when raise_exception then
    get stacked diagnostics v = pg_exception_detail;
  end;
  return v;
end $$;

create temp table cases (who text, call text, expected text);
insert into cases values
  ('GUEST1', $$acc_account_payable_release('VANTREL', 'APD')$$, '-1 Error! You are not authorised for this function.'),
  ('CLERK1', $$acc_account_payable_release('VANTREL', 'APD')$$, '0 Payable APD released.'),
  ('ADMIN', $$acc_account_payable_release('VANTREL', 'APW')$$, '-1 Error! Payable APW is WAITING, not in data entry.'),
  ('CLERK1', $$acc_account_payable_release_reverse('VANTREL', 'APW')$$, '-1 Error! Access level 40 or above is required.'),
  ('SUPER1', $$acc_account_payable_release_reverse('VANTREL', 'APW')$$, '0 Release of payable APW reversed.'),
  ('SUPER1', $$acc_account_payable_release_reverse('VANTREL', 'APD')$$, '-1 Error! Payable APD is DATA ENTRY, not released.'),
  ('ADMIN', $$acc_account_payable_release_reverse('VANTREL', 'APC')$$, '-1 Error! Payable APC is CLOSED, not released.'),
  ('CLERK1', $$acc_ap_master_update('VANTREL', 'APC', 'X', 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco', null, null,
     null, 'SG', null, null, null, null, '30D', null, 'CLERK1', null, null, 'SGD')$$,
   '-1 Order already processed. Amendment not allowed.'),
  ('SUPER1', $$acc_ap_master_update('VANTREL', 'APC', 'X', 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco', null, null,
     null, 'SG', null, null, null, null, '30D', null, 'SUPER1', null, null, 'SGD')$$,
   '-1 Order already processed. Amendment not allowed.'),
  ('ADMIN', $$acc_ap_master_update('VANTREL', 'APC', 'X', 'AP TYPE', date '2026-06-30', 'LIFTCO', 'Liftco', null, null,
     null, 'SG', null, null, null, null, '30D', null, 'ADMIN', null, null, 'SGD')$$, '0 Payable APC saved.'),
  ('ADMIN', $$acc_ap_master_delete('VANTREL', 'APC')$$, '-1 Order already processed. Amendment not allowed.'),
  ('ADMIN', $$acc_ap_master_delete('VANTREL', 'APW')$$,
   '-1 Error! The payable is released; reverse the release before deleting it.'),
  ('CLERK1', $$acc_ap_master_delete('VANTREL', 'APD')$$, '0 Payable APD deleted.'),
  ('GUEST1', format('acc_payment_receipt_post(%L, %L, null, null, null, null, %L)', 'VANTREL', current_setting('test.pv2'), 'APW'),
   '-1 Error! You are not authorised for this function.'),
  ('CLERK1', format('acc_payment_receipt_post(%L, %L, null, null, null, null, %L)', 'VANTREL', current_setting('test.pv2'), 'APW'),
   '0 Posted 98.10 SGD against APW.'),
  ('CLERK1', format('acc_payment_receipt_post(%L, %L, null, null, null, null, %L)', 'VANTREL', current_setting('test.pv2'), 'APD'),
   '-1 Error! Document APD has nothing outstanding.'),
  ('CLERK1', format('acc_payment_receipt_post(%L, %L, null, null, null, null, %L)', 'VANTREL', current_setting('test.pv2'), 'APC'),
   '-1 Error! Document APC has nothing outstanding.');
select is(pg_temp.try_as(who, call), expected, who || ': ' || split_part(call, '(', 1) || ' ' || coalesce(substring(call from '''(AP[DWC])'''), ''))
  from cases;

select * from finish();
rollback;

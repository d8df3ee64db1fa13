-- Which changing procedures need a second user's approval, beside the rights
-- map (db/call_rights.sql); reapplied on every load. The screen that sends
-- the procedure asks the authoriser first ("authorisation_checks" records the
-- approval for the session); the procedure takes it with
-- approval_take(its name, the document) and refuses without one. An approval
-- is of this session, accepted, for an action whose text matches
-- action_pattern ({subject}: the document acted on, wherever the screen's
-- text names it), given by another user unless same_user, by a user holding
-- authoriser_option when one is named, and used once. Where the screen
-- translates words of its text, action_pattern holds {translated} in their
-- place and translated_text the words in the base language: the approval
-- carries them or the acting user's language's wording of them. So an
-- approval of one action, or of one document, is never spent on another. A
-- procedure whose screen asks only under a setting (a client parameter, a
-- configuration key) checks that setting before it takes the approval.
-- Conventions: docs/database.md.
truncate approved_action;

insert into approved_action (proc_name, action_pattern, same_user, authoriser_option) values
  -- stock counts: the count screen lets its own user approve
  ('create_stocktake2',                    'Initialise Stock Count.', true, null),
  ('create_stocktake_random',              'Initialise Stock Count.', true, null),
  ('cycle_count_item_initiate',            'Initialise Stock Count.', true, null),
  ('cycle_count_location_initiate',        'Initialise Stock Count.', true, null),
  ('cancel_stocktake',                     'Cancel Stock Count.', true, null), -- cycle_count_cancel too
  ('update_stock_variance',                'Post / Close Stock Count.', true, null),
  ('stock_count_close_no_post',            'Post / Close Stock Count.', true, null),
  ('stocktake_posting_reverse',            'Reverse Stocktake Posting.', true, null),
  -- STK_ADJ_AUTHORISATION "Y"
  ('stock_adjustment_update',              'Process Stock Adjustment?', false, null),
  ('product_uom_transactions_correction',  'UOM TRANSACTIONS CORRECTION', false, null),
  ('trip_master_cancel',                   'Delete Trip?', false, null),
  ('zero_balance_client_stock',            'ZEROIZE Stock Balance for selected client?', false, null),
  ('client_new_start',                     'Clear all transaction data for selected client?', false, null),
  ('client_data_redundant_delete',         'Delete ALL DATA of selected client?', false, null),
  ('db_initiate',                          'Initiate database?', false, null);

-- The screens that translate their question; the document follows it.
insert into approved_action (proc_name, action_pattern, translated_text, same_user, authoriser_option) values
  ('acc_billable_activity_bill_ref_reopen', '{translated}', 'Reopen Billable Activities?', false, null),
  ('reverse_debit_note_posting',           '{translated} - {subject}', 'Reverse Posted Debit Note.', false, 'mnuDebitNote'),
  ('reverse_credit_note_posting',          '{translated} - {subject}', 'Reverse Posted Credit Note.', false, 'mnuCreditNote'),
  ('acc_service_quotation_activate',       '{translated} - {subject}', 'Activate selected quotation?', false, 'mnuBilling'),
  -- PO_AUTHORISATION "Y"
  ('po_release_update',                    '{translated}{subject}', 'Approve Purchase Order - ', false, null),
  -- CLEAR LOGS "Y": the question names the log by its description (code
  -- list "AUDIT TRAIL"), the whole of it translated
  ('clear_log_manual',                     '{translated}', 'Clear {subject}Till End Date.', false, null);

-- The user profile's protected steps, each only while its configuration key
-- ("USER DELETE", "USER ENABLE", "LOCKSET RESET", "PASSWORD RESET") is "Y";
-- the own password (change_password with the current one) needs none.
insert into approved_action (proc_name, action_pattern, same_user, authoriser_option) values
  ('delete_user',    'Delete User - {subject}', false, null),
  ('reset_user',     'Enable / Disable User Access for {subject}', false, null),
  ('reset_lockout',  'Reset Lockout / In Use Condition for {subject}', false, null),
  ('change_password', 'Reset Password for User {subject}', false, null);

-- RCVDDATECHANGE "Y": a receipt date other than the stored one (today for a
-- new receipt).
insert into approved_action (proc_name, action_pattern, same_user, authoriser_option) values
  ('update_receipt_master', 'Change Receipt Date', false, null);

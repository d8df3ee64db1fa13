begin;
select plan(24);

-- A new user gets the password typed (stored as a hash) and a positive status.
select results_eq($$ select "SQLstatus" from update_user('newbie', 'New Clerk', 'Start-123', null, 'CLERKS', 'VANTREL',
                       'N', 'Y', null, 30, 60, 30, 'SUPER1', 'FULL', 'N', 'N', 'N', null, null, null) $$,
                  $$ values (1) $$, 'new user created, status shows the password once');
select results_eq($$ select "UserName", "User_Group", "Group_Name", pwd_expiry, "Acct_Expiry" from get_user_profile('NEWBIE') $$,
                  $$ values ('New Clerk'::text, 'CLERKS'::text, 'Warehouse Clerks'::text, '30'::text, '60'::text) $$,
                  'profile reads back');
select ok((select password_hash like '$2a$%' and password_hash not like '%Start-123%' from user_password where user_id = 'NEWBIE'),
          'a bcrypt hash is stored, not the password');
select results_eq($$ select "SQLstatus" from valid_user('NEWBIE', 'Start-123', 'ST1') $$, $$ values (1) $$,
                  'the new user signs on and is asked to change the password');

-- Saving again keeps the password, whatever is sent.
select results_eq($$ select "SQLstatus" from update_user('NEWBIE', 'New Clerk 2', 'OTHER999', null, 'CLERKS', 'VANTREL',
                       'N', 'Y', null, null, null, 30, 'SUPER1', 'RF', 'N', 'Y', 'N', null, null, '255') $$,
                  $$ values (0) $$, 'existing user updated');
select results_eq($$ select "SQLstatus" from valid_user('NEWBIE', 'OTHER999', 'ST2') $$, $$ values (-1) $$,
                  'an update does not change the password');
select is((select user_type || resize_grid || back_color from user_profile where user_id = 'NEWBIE'), 'RFY255', 'fields saved');

-- The language is stored as a code of the system's languages; any other is
-- refused with its code, and the profile stays as it was.
select is((select language from user_profile where user_id = 'NEWBIE'), 'VANTREL', 'the language is stored');
select results_eq($$ select "SQLstatus", sqlmsg2 from update_user('NEWBIE', 'New Clerk 2', null, null, 'CLERKS', ' nolang ',
                       'N', 'Y', null, null, null, 30, 'SUPER1', 'RF', 'N', 'Y', 'N', null, null, '255') $$,
                  $$ values (-1, 'NOLANG'::text) $$, 'a language the system does not keep is refused');
select is((select language from user_profile where user_id = 'NEWBIE'), 'VANTREL', 'and the stored one stays');

-- Levels: nobody manages above the own level; guests manage nobody.
select results_eq($$ select "SQLstatus" from update_user('NEWBIE', 'x', 'x', null, 'ADMINISTRATORS', null,
                       'N', 'Y', null, null, null, 50, 'SUPER1', 'FULL', 'N', 'N', 'N', null, null, null) $$,
                  $$ values (-1) $$, 'a supervisor cannot give the administrators group');
select results_eq($$ select "SQLstatus" from update_user('GUEST2', 'x', 'x', null, 'GUESTS', null,
                       'N', 'Y', null, null, null, 10, 'GUEST1', 'FULL', 'N', 'N', 'N', null, null, null) $$,
                  $$ values (-1) $$, 'a guest creates no user');
select results_eq($$ select "SQLstatus" from update_user('bad;id', 'x', 'x', null, 'GUESTS', null,
                       'N', 'Y', null, null, null, 10, 'SUPER1', 'FULL', 'N', 'N', 'N', null, null, null) $$,
                  $$ values (-1) $$, 'a user ID with other characters is refused');
select results_eq($$ select "SQLstatus" from reset_lockout('ADMIN', 'SUPER1') $$, $$ values (-1) $$,
                  'a supervisor cannot reset an administrator');

-- Lock-out reset, enable / disable, password reset, delete.
update user_profile set lockout_flag = 'L', failed_attempts = 3 where user_id = 'CLERK1';
select results_eq($$ select "SQLstatus" from reset_lockout('clerk1', 'SUPER1') $$, $$ values (0) $$, 'lock-out reset');
select is((select coalesce(lockout_flag, '-') || failed_attempts from user_profile where user_id = 'CLERK1'), '-0', 'flags cleared');
select results_eq($$ select sqlmsg from reset_user('CLERK1', 'SUPER1') $$, $$ values ('User ID disabled.'::text) $$, 'disable');
select results_eq($$ select sqlmsg from reset_user('CLERK1', 'SUPER1') $$, $$ values ('User ID enabled.'::text) $$, 'enable again');
select results_eq($$ select "SQLstatus" from reset_user('SUPER1', 'SUPER1') $$, $$ values (-1) $$, 'nobody disables himself');
select results_eq($$ select "SQLstatus" from change_password('CLERK1', 'Fresh-456', null, 'Y', 'SUPER1') $$,
                  $$ values (0) $$, 'password reset');
select results_eq($$ select "SQLstatus" from valid_user('CLERK1', 'Fresh-456', 'ST7') $$, $$ values (1) $$,
                  'the reset password signs on, with the reminder');
select results_eq($$ select "SQLstatus" from delete_user('SUPER1', 'SUPER1') $$, $$ values (-1) $$, 'nobody deletes himself');
select results_eq($$ select "SQLstatus" from delete_user('NEWBIE', 'SUPER1') $$, $$ values (0) $$, 'user deleted');
select is((select count(*)::int from user_password where user_id = 'NEWBIE'), 0, 'its password went with it');

select * from finish();
rollback;

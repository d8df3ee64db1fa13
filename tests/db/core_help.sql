begin;
select plan(4);

insert into help_subject (help_subject, help_file) values ('FRMRECEIPT', 'receipt.htm'), ('FRMEMPTY', ' ');

select results_eq($$ select help_file from help_online_get('frmReceipt') $$, $$ values ('receipt.htm'::text) $$,
                  'a subject is found without regard to case');
select is_empty($$ select * from help_online_get('frmEmpty') $$, 'a subject without a file answers no row');
select is_empty($$ select * from help_online_get('frmUnknown') $$, 'an unknown subject answers no row');
select results_eq($$ select cfg_value from get_system_config('PRIVILEGED GROUP') $$, $$ values ('Palomer Quint'::text) $$,
                  'the privileged group is a setting with its default');

select * from finish();
rollback;

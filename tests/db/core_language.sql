begin;
select plan(12);

insert into system_language (language_code, description, font_type, font_size, font_height, dbcs_flag, char_set)
values ('MALAY', 'Bahasa Melayu', 'Arial', 9, 300, 'Y', 0);
insert into field_label (language_code, org_name, ud_name) values
  ('MALAY', 'Save', 'Simpan'), ('MALAY', '&Find', '&Cari'), ('MALAY', 'Untranslated', null);

select results_eq($$ select "Description", font_type, font_size, font_height, dbcs_flag, "charSet" from get_language(' malay ') $$,
                  $$ values ('Bahasa Melayu'::text, 'Arial'::text, 9.00::numeric, 300, 'Y'::text, 0) $$,
                  'a language answers its description and font, code in any case');
select results_eq($$ select font_type from get_language('VANTREL') $$, $$ values ('TAHOMA'::text) $$,
                  'the base language is seeded');
select is_empty($$ select * from get_language('NONE') $$, 'an unknown language answers no row');

select results_eq($$ select org_name, ud_name from get_field_label('MALAY', null, 'N') $$,
                  $$ values ('&Find'::text, '&Cari'::text), ('Save', 'Simpan') $$,
                  'sign-on loads only the labels with a wording');
select results_eq($$ select count(*)::int from get_field_label('MALAY') $$, $$ values (3) $$,
                  'the caption page lists every label of the language');
select results_eq($$ select ud_name from get_field_label('MALAY', 'save') $$, $$ values ('Simpan'::text) $$,
                  'one label is found without regard to case');
select isnt_empty($$ select "Last_Update", maker from get_field_label('MALAY', 'Save') where maker is not null $$,
                  'a label answers when and by whom it was changed');

select results_eq($$ select "SQLstatus" from update_missing_label('malay', 'Delete') $$, $$ values (0) $$,
                  'a missing label is recorded');
select results_eq($$ select language_code, ud_name from field_label where org_name = 'Delete' $$,
                  $$ values ('MALAY'::text, null::text) $$, 'under the upper-case language, without a wording');
select results_eq($$ select "SQLstatus" from update_missing_label('MALAY', 'SAVE') $$, $$ values (0) $$,
                  'a known label in another case is left alone');
select results_eq($$ select count(*)::int from field_label where language_code = 'MALAY' and lower(org_name) = 'save' $$,
                  $$ values (1) $$, 'no second row for a known label');
select results_eq($$ select "SQLstatus" from update_missing_label(' ', 'x') $$, $$ values (-1) $$,
                  'a blank language is refused');

select * from finish();
rollback;

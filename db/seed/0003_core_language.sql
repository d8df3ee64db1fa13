-- The base language: screens show their own captions in it.
insert into system_language (language_code, description, font_type, font_size, font_height, dbcs_flag, char_set)
values ('VANTREL', 'Base language', 'TAHOMA', 8, 255, 'N', 3)
on conflict (language_code) do nothing;

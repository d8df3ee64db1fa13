-- The program that opens help pages is a setting of each workstation (its
-- profile file or native settings): a value here would start a program on
-- every workstation.
delete from system_config where cfg_code = 'WEB_BROWSER';

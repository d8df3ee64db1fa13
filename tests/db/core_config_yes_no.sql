-- Yes/no settings take Y or N, and a stored value that is neither is written
-- as Y or N only where every way the program reads it takes it alike, so
-- nothing reads it otherwise than before; a value read as yes in one place
-- and as no in another stays, logged.
begin;
select plan(10);
select set_config('wms.user_id', 'ADMIN', true);

-- Every setting described as yes/no, or shown as one, is kept as one; each
-- is a setting there is, read in known ways.
select is_empty($$ select cfg_code from system_config
                    where (description ~ '\(Y/N\)' or value_type = 'BOOLEAN')
                      and cfg_code not in (select cfg_code from system_config_yes_no) $$,
                'every yes/no setting is typed as one');
select is_empty($$ select y.cfg_code, g.reading from system_config_yes_no y cross join unnest(y.readings) g(reading)
                    where system_config_reads_yes(g.reading, 'Y') is not true
                       or system_config_reads_yes(g.reading, 'N') is not false
                       or not exists (select 1 from system_config c where c.cfg_code = y.cfg_code) $$,
                'each is a setting, each reading known and reading Y as yes and N as no');

-- upd_config: for every yes/no setting, text that is not Y or N is refused and
-- the value stays; y and n in any case, blanks around, are stored Y and N.
select is_empty($$ select y.cfg_code from system_config_yes_no y
                     cross join lateral upd_config(y.cfg_code, null, 'MAYBE') u
                    where u."SQLstatus" <> -1 or u.sqlmsg <> format('Error! %s takes Y or N.', y.cfg_code) $$,
                'MAYBE is refused for every yes/no setting');
select is_empty($$ select c.cfg_code from system_config c join system_config_yes_no y using (cfg_code)
                    where c.cfg_value = 'MAYBE' $$, 'and stored for none');
select is((select "SQLstatus" || ' ' || sqlmsg2 from upd_config('prtGRN', null, ' y ')), '0 prtGRN', 'y is taken');
select is((select "SQLstatus" from upd_config('password reset', null, 'n')), 0, 'n is taken, the code in any case');
select results_eq($$ select cfg_code, cfg_value from system_config where upper(cfg_code) in ('PRTGRN', 'PASSWORD RESET')
                     order by 1 $$,
                  $$ values ('PASSWORD RESET', 'N'), ('prtGRN', 'Y') $$, 'and stored as Y and N, under the setting''s own code');

-- Stored values the load meets, as the program reads them before and after.
create temp table t_case (cfg_code text, stored text, expected text);
insert into t_case values
  ('PASSWORD RESET', 'MAYBE', 'N'),      -- exactly Y / Y trimmed: no either way
  ('TEXT2SPEECH', ' Y ', 'Y'),           -- read trimmed: yes
  ('SHORT PICK', '1', 'Y'),              -- read as Y or 1: yes
  ('RESIZE_GRID_ENABLED', 'y', 'Y'),     -- read in any case: yes
  ('COLOR_CODING', 'y', 'N'),            -- read as exactly Y: no
  ('BACKDATE DELIVERY', '', 'Y'),        -- anything but N is yes
  ('DELIVERY LOGSERVICE', ' n', 'N'),    -- N in any case, trimmed, is no
  ('VAS_UPDATE_FLAG', 'MAYBE', 'Y'),     -- anything but blank or N is yes
  ('AUTOPRINT WO', null, 'N'),           -- missing: no
  ('USER ENABLE', ' Y', ' Y'),           -- the screen reads no, the procedure yes: left
  ('CLEAR LOGS', 'y', 'y'),              -- likewise
  ('USER DELETE', 'Y', 'Y');             -- as stored
delete from data_repair_log;
update system_config c set cfg_value = t.stored from t_case t where t.cfg_code = c.cfg_code;
update system_config set cfg_value = 'MAYBE' where cfg_code = 'COMPANY';
select is(system_config_yes_no_enforce(), 9::bigint, 'nine values written as Y or N');
select is_empty($$ select t.cfg_code, c.cfg_value, t.expected from t_case t join system_config c using (cfg_code)
                    where c.cfg_value is distinct from t.expected
                    union all select cfg_code, cfg_value, 'MAYBE' from system_config
                    where cfg_code = 'COMPANY' and cfg_value <> 'MAYBE' $$,
                'each as the program read it; values read both ways and other settings untouched');
select set_eq($$ select row_key || ' ' || coalesce(old_value, '<null>') || ' -> ' || new_value || ': ' || note
                   from data_repair_log $$,
              $$ select cfg_code || ' ' || coalesce(stored, '<null>') || ' -> ' || expected || ': '
                        || case when stored = expected then 'read as yes and as no: left'
                                else 'yes/no setting written as it is read' end
                   from t_case where stored is distinct from 'Y' $$,
              'each written or left value is logged with what it held');

select * from finish();
rollback;

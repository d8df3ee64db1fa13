-- A numeric setting stored before its range was checked (text, a number out
-- of range, a fraction of a whole number, a number not written plainly) does
-- not stay in force: each load resets it to the default the code uses, or
-- writes it plainly, and logs which. A value is read as the program reads it,
-- by the number its text begins with: one read in range stays, written
-- plainly. Values in range stay; settings without a range are not touched.
begin;
select plan(7);
select set_config('wms.user_id', 'ADMIN', true);

create temp table t_case (cfg_code text, stored text, expected text);
insert into t_case values
  ('LOGIN_ATTEMPTS', '-5', '3'),            -- below its range
  ('SQL_QUERYTIMEOUT', 'ten minutes', '1800'), -- text
  ('KEY FIELD', '12.5', '20'),              -- a fraction of a whole number
  ('GST PERCENT', '250', '0'),              -- above its range
  ('MINUTE INACTIVE', '', '0'),             -- blank
  ('AUTHORISATION', '1 (on)', '1'),         -- read by its leading number, in range
  ('CYCLE_COUNT_LOCATIONS', ' 50 locations', '50'),
  ('PALLET WEIGHT', '800.5 kg', '800.5'),
  ('PRODUCT CFG', '25e0', '20'),            -- an exponent, which the readers take differently
  ('PALLET QTY', '40x', '40'),
  ('DESPATCH_UNPICK_LEVEL', '70 (max)', '40'), -- leading number out of range
  ('GRIDROWHEIGHT', ' +300 ', '300'),       -- in range, not written plainly
  ('TIME_DIFF', '45.0', '45'),              -- a whole number with decimals
  ('GST PERCENT', '7.50', '7.50'),          -- in range as stored
  ('WAREHOUSE_DELETE_LEVEL', '60', '60');   -- in range as stored
-- one row per setting: GST PERCENT twice, in two rounds
create function pg_temp.round(p_in_range boolean) returns text language plpgsql as $$
declare v text;
begin
  delete from data_repair_log;
  update system_config c set cfg_value = t.stored from t_case t
   where t.cfg_code = c.cfg_code and (t.stored = t.expected) = p_in_range
     and not (t.cfg_code = 'GST PERCENT' and (t.stored = '7.50') <> p_in_range);
  update system_config set cfg_value = 'not a number' where cfg_code = 'COMPANY';
  perform system_config_range_enforce();
  select coalesce(string_agg(t.cfg_code || '=' || c.cfg_value, ', ' order by t.cfg_code), '') into v
    from t_case t join system_config c on c.cfg_code = t.cfg_code
   where (t.stored = t.expected) = p_in_range and c.cfg_value is distinct from t.expected;
  return v;
end $$;

select is(pg_temp.round(false), '', 'every stored value out of range or not plain is reset to its default or written plainly');
select set_eq($$ select row_key || ' ' || coalesce(old_value, '') || ' -> ' || new_value from data_repair_log $$,
  $$ select cfg_code || ' ' || stored || ' -> ' || expected from t_case where stored <> expected $$,
  'and each is logged with what it held');
select is(pg_temp.round(true), '', 'values in range as stored stay');
select is((select count(*)::int from data_repair_log) || ' ' || (select cfg_value from system_config where cfg_code = 'COMPANY'),
  '0 not a number', 'nothing else is logged or touched');

-- Installations an earlier load repaired get back what the program read: a
-- setting whose last repair reset it to its default though the program read
-- it in range, untouched since. A value the program could not read, a
-- setting changed since, and one whose last repair was something else stay.
delete from data_repair_log;
update system_config c set cfg_value = v.now_value, updated_at = v.updated_at
  from (values ('AUTHORISATION', '0', now()), ('LOGIN_ATTEMPTS', '3', now()), ('SQL_QUERYTIMEOUT', '1800', now()),
               ('GRIDROWHEIGHT', '240', now()), ('KEY FIELD', '20', now())) v(cfg_code, now_value, updated_at)
 where c.cfg_code = v.cfg_code;
insert into data_repair_log (subject, row_key, old_value, new_value, note, logged_at) values
  ('system_config', 'AUTHORISATION', '1 (on)', '0', 'not a number in its range: reset to the default', now()),
  ('system_config', 'LOGIN_ATTEMPTS', '5 tries', '3', 'not a number in its range: reset to the default', now() - interval '1 day'),
  ('system_config', 'SQL_QUERYTIMEOUT', 'ten minutes', '1800', 'not a number in its range: reset to the default', now()),
  ('system_config', 'GRIDROWHEIGHT', '300 px', '240', 'not a number in its range: reset to the default', now()),
  ('system_config', 'GRIDROWHEIGHT', '300', '240', 'written as a plain number', now()),
  ('system_config', 'KEY FIELD', '12 chars', '20', 'not a number in its range: reset to the default', now());
select is(system_config_range_restore() || ' ' || system_config_range_restore(), '2 0',
          'the repaired settings the program read in range are restored, once');
select results_eq($$ select cfg_code || '=' || cfg_value from system_config
                      where cfg_code in ('AUTHORISATION', 'LOGIN_ATTEMPTS', 'SQL_QUERYTIMEOUT', 'GRIDROWHEIGHT', 'KEY FIELD')
                      order by cfg_code $$,
                  $$ values ('AUTHORISATION=1'), ('GRIDROWHEIGHT=240'), ('KEY FIELD=12'), ('LOGIN_ATTEMPTS=3'),
                            ('SQL_QUERYTIMEOUT=1800') $$,
                  'AUTHORISATION "1 (on)" is 1 again; the unreadable, the changed since and the otherwise repaired stay');
select set_eq($$ select row_key || ' ' || old_value || ' -> ' || new_value from data_repair_log
                  where note like 'restored%' $$,
              $$ values ('AUTHORISATION 0 -> 1'), ('KEY FIELD 20 -> 12') $$, 'each restore is logged');

select * from finish();
rollback;

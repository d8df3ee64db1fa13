-- A numeric setting stored before its range was checked (text, a number out
-- of range, a fraction of a whole number, a number not written plainly) does
-- not stay in force: each load resets it to the default the code uses, or
-- writes it plainly, and logs which. Values in range stay; settings without a
-- range are not touched.
begin;
select plan(4);
select set_config('wms.user_id', 'ADMIN', true);

create temp table t_case (cfg_code text, stored text, expected text);
insert into t_case values
  ('LOGIN_ATTEMPTS', '-5', '3'),            -- below its range
  ('SQL_QUERYTIMEOUT', 'ten minutes', '1800'), -- text
  ('KEY FIELD', '12.5', '20'),              -- a fraction of a whole number
  ('GST PERCENT', '250', '0'),              -- above its range
  ('AUTHORISATION', '', '0'),               -- blank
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

select * from finish();
rollback;

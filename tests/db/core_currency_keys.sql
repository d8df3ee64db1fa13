begin;
select * from no_plan();

-- Every amount carries a currency the code list "CURRENCY" knows: every
-- column that holds currency codes, found by its name and by its values,
-- refers to the table currency by a key, or is named below with why; a save
-- that names an unknown currency is refused in words and stores nothing; a
-- currency that stored rows carry stays in the list; and the load keeps
-- stored rows of unknown currencies, listing them, never deleting them.
select set_config('wms.user_id', 'ADMIN', true);

create temp table not_currency(table_name text, column_name text, reason text);
insert into not_currency values
  ('user_profile', 'allow_concurrency', 'a Y/N flag: whether the user may sign on at several stations');

-- The columns holding currency codes: by name, and by values (every
-- distinct value of a text column a currency of the list).
create temp table found as
select c.relname::text as table_name, a.attname::text as column_name
  from pg_class c join pg_attribute a on a.attrelid = c.oid
 where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p') and a.attnum > 0 and not a.attisdropped
   and a.attname ~* 'curr|ccy' and c.relname <> 'currency';
do $$ declare r record; v_all boolean; begin
  for r in select c.relname::text as t, a.attname::text as a from pg_class c join pg_attribute a on a.attrelid = c.oid
            where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p') and a.attnum > 0
              and not a.attisdropped and a.atttypid in ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
              and c.relname not in ('currency', 'parameter', 'data_repair_log')
              and not exists (select 1 from pg_depend d where d.objid = c.oid and d.deptype = 'e')
  loop
    execute format('select bool_and(exists (select 1 from currency k where k.currency = upper(trim(x.%I::text)))) '
                   'from (select distinct %I from %I where nullif(trim(%I::text), '''') is not null) x',
                   r.a, r.a, r.t, r.a) into v_all;
    if v_all then
      insert into found values (r.t, r.a);
    end if;
  end loop;
end $$;

create function pg_temp.keyed(p_table text, p_column text) returns boolean language sql as $$
  select exists (select 1 from pg_constraint f
                  where f.contype = 'f' and f.conrelid = p_table::regclass and f.confrelid = 'currency'::regclass
                    and f.conkey = array[(select a.attnum from pg_attribute a
                                           where a.attrelid = f.conrelid and a.attname = p_column)]
                    and f.confdeltype in ('a', 'r'))
$$;
select is(array(select distinct format('%s.%s', f.table_name, f.column_name) from found f
                 where not pg_temp.keyed(f.table_name, f.column_name)
                   and not exists (select 1 from not_currency n
                                    where (n.table_name, n.column_name) = (f.table_name, f.column_name))
                 order by 1),
          '{}'::text[], 'every column holding currency codes is a key to the currency table that restricts its delete');
select is(array(select format('%s.%s', n.table_name, n.column_name) from not_currency n
                 where not exists (select 1 from found f where (f.table_name, f.column_name) = (n.table_name, n.column_name))
                    or exists (select 1 from user_profile u where u.allow_concurrency not in ('Y', 'N'))
                 order by 1),
          '{}'::text[], 'each column named as no currency is still found, and holds what its reason says');
select ok(pg_temp.keyed(t, c), format('%s.%s is a key', t, c))
  from (values ('acc_billable_activity', 'currency'), ('acc_debit_note', 'currency'),
               ('acc_service_quotation', 'currency'), ('receipt_costing', 'invoice_currency'),
               ('sales_order_master', 'to_currency'), ('exchange_rate', 'local_currency')) v(t, c);

-- The table is the code list's currencies, kept as the list changes.
select is(array(select currency from currency order by 1),
          array(select param_code from parameter where param_group = 'CURRENCY' order by 1),
          'the currency table holds the code list''s currencies');
select is((select "SQLstatus" from upd_parameters('CURRENCY', 'KWD', 'Kuwaiti Dinar', null, 'ADMIN', '3')), 0,
          'a currency added to the code list');
select ok(exists (select 1 from currency where currency = 'KWD'), 'is known at once');
select is((select "SQLstatus" || ' ' || sqlmsg from del_parameters('CURRENCY', 'SGD', 'ADMIN')),
          '-1 Error! Currency SGD is in use: stored amounts carry it.', 'a currency stored amounts carry stays');
select ok(exists (select 1 from parameter where param_group = 'CURRENCY' and param_code = 'SGD')
          and exists (select 1 from currency where currency = 'SGD'), 'in the list and the table');
select is((select "SQLstatus" from del_parameters('CURRENCY', 'KWD', 'ADMIN')), 0, 'a currency nothing carries is deleted');
select ok(not exists (select 1 from currency where currency = 'KWD'), 'and is no longer known');

-- Saves naming an unknown currency, as the screens send them (through the
-- wrappers of schema calls): refused in words, nothing stored.
create temp table t_count as select (select count(*) from acc_billable_activity) as lines,
                                    (select count(*) from acc_debit_note) as notes;
select is(c.got, c.expected, c.what)
  from (values
    ('a billing line in ZZZ',
     (select "SQLstatus" || ' ' || sqlmsg from calls.acc_billable_activity_update('ACME', null, 'GEN', null, 'HANDLING',
        'HANDLING-OUT', 'Order lines', 'LINE', 1, 'ZZZ', 10, null, null, null, null, 'ADMIN', null, null)),
     '-1 Error! Currency ZZZ is not known.'),
    ('a debit note in XYZ',
     (select "SQLstatus" || ' ' || sqlmsg from calls.acc_debit_note_master_update('VANTREL', null, 'XYZ-1',
        date '2026-06-30', null, 'ACME', 'ACMEHOLD', 'ACME Holdings', '', '', '', '', '', '', 0, 'XYZ', '30D', null, 9,
        null, null, null, null, 'ADMIN', '', '')),
     '-1 Error! Currency XYZ is not known.'),
    ('a quotation in XYZ',
     (select "SQLstatus" || ' ' || sqlmsg from calls.acc_service_quotation_master_update('VANTREL', 'ACME', null,
        date '2026-06-01', date '2026-12-31', null, 'XYZ', '30D', '', '', '', '', '', '', '', '', '', 'ADMIN', '', '',
        null, date '2026-06-01', '')),
     '-1 Error! Currency XYZ is not known.'),
    ('a trade partner in XYZ', (select "SQLstatus" || ' ' || sqlmsg from calls.trade_partners_update('ADMIN', 'Y', 'VANTREL',
        'ACMEHOLD', 'AR', '30D', 'XYZ')),
     '-1 Error! Currency XYZ is not known.')) c(what, got, expected);
select is((select count(*) from acc_billable_activity) || ' ' || (select count(*) from acc_debit_note),
          (select lines || ' ' || notes from t_count), 'and nothing of them is stored');
select is((select currency from acc_trade_partner where company = 'VANTREL' and partner_id = 'ACMEHOLD'
              and partner_type = 'AR'), 'SGD', 'the trade partner keeps its currency');
select throws_ok($$ select acc_billable_activity_update('ACME', null, 'GEN', null, 'HANDLING', 'HANDLING-OUT', 'x',
                     'LINE', 1, 'ZZZ', 10, null, null, null, null, 'ADMIN', null, null) $$,
                 '23503', null, 'whatever road writes it, the key refuses an unknown currency');
select is((select "SQLstatus" from calls.acc_billable_activity_update('ACME', null, 'GEN', null, 'HANDLING',
             'HANDLING-OUT', 'Order lines', 'LINE', 1, ' sgd ', 10, null, null, null, null, 'ADMIN', null, null)), 0,
          'a known currency typed in lower case with blanks is taken');

-- The load keeps stored rows of unknown currencies: the key made again over
-- rows in ' myr ', 'QQQ' and blank rewrites the first to its currency, the
-- blank to none, keeps 'QQQ' and lists it, its key checking new rows only.
alter table client_master drop constraint client_master_currency_currency_fkey;
alter table acc_debit_note drop constraint acc_debit_note_currency_currency_fkey;
update client_master set currency = ' myr ' where client = 'ACME';
update client_master set currency = 'QQQ' where client = 'BETA';
update client_master set currency = '' where client = 'CORAL';
update acc_debit_note set currency = 'sgd' where debit_note = 'DN00000001';
delete from data_repair_log;
\set m :migrations '/3500_currency_keys.sql'
\i :m
select is(array(select client || '=' || coalesce(currency, '-') from client_master
                 where client in ('ACME', 'BETA', 'CORAL') order by 1),
          array['ACME=MYR', 'BETA=QQQ', 'CORAL=-'], 'each row kept: rewritten to its currency, unknown left, blank none');
select is((select currency from acc_debit_note where debit_note = 'DN00000001'), 'SGD', 'a note''s currency typed in lower case is its key');
select is(array(select subject || ' ' || old_value || '>' || new_value || ' ' || note from data_repair_log order by 1),
          array['acc_debit_note.currency sgd>SGD rewritten to the currency key',
                'client_master.currency  myr >MYR rewritten to the currency key',
                'client_master.currency QQQ>QQQ no currency of the code list "CURRENCY": left, its key added NOT VALID'],
          'each rewritten and each unknown code is listed');
select is((select convalidated from pg_constraint where conname = 'client_master_currency_currency_fkey'), false,
          'the key over kept unknown codes checks new and changed rows only');
select is((select convalidated from pg_constraint where conname = 'acc_debit_note_currency_currency_fkey'), true,
          'a column whose codes are all known is checked whole');
select throws_ok($$ update client_master set currency = 'QQR' where client = 'CORAL' $$, '23503', null,
                 'a new unknown code is refused on that column too');

select * from finish();
rollback;

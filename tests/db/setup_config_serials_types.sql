begin;
select plan(68);

select set_config('wms.user_id', 'ADMIN', true);

-- ---------------------------------------------------------------------------
-- Document serials: the length rules, one case a row, each on a group of its own.
create temp table len_case (id serial, prefix text, alpha text, last_no numeric, ref_len numeric, doc text,
                            status integer, what text);
insert into len_case (prefix, alpha, last_no, ref_len, doc, status, what) values
  ('AB',   'X',  1,    8,    'SALES ORDER', 0,  'prefix 2 + alpha 1 + 5 digits = 8 passes'),
  ('AB',   'X',  1,    7,    'SALES ORDER', -1, 'a length below prefix + alpha + 5 is refused'),
  ('ABC',  '',   1,    8,    'SALES ORDER', 0,  'prefix 3 without alpha at 8 passes'),
  ('ABCD', '',   1,    10,   'SALES ORDER', -1, 'a 4-character prefix is refused'),
  ('CTNABCDE', '', 1,  18,   'CARTON NO',   0,  'CARTON NO takes an 8-character prefix'),
  ('CTNABCDEF', '', 1, 18,   'CARTON NO',   -1, 'CARTON NO refuses a 9-character prefix'),
  ('AB',   '',   null, 8,    'SALES ORDER', -1, 'a blank last number is refused'),
  ('AB',   '',   1,    null, 'SALES ORDER', -1, 'a blank length is refused'),
  ('AB',   '',   1,    19,   'SALES ORDER', -1, 'a length above 18 is refused'),
  ('AB',   '',   123456, 7,  'SALES ORDER', -1, 'a last number wider than its digits is refused'),
  ('AB',   '',   12345, 7,   'SALES ORDER', 0,  'a last number as wide as its digits passes'),
  ('AB',   '7',  1,    8,    'SALES ORDER', -1, 'an alpha that is not A to Z is refused'),
  ('AB',   '',   1.5,  8,    'SALES ORDER', -1, 'a fractional last number is refused'),
  ('AB',   '',   -1,   8,    'SALES ORDER', -1, 'a negative last number is refused');
insert into parameter (param_group, param_code, param_desc) select 'SEQ_GROUP', 'LEN' || id, 'Length test' from len_case;
select is((select "SQLstatus" from last_number_counter_update('LEN' || c.id, c.doc, null, null, c.prefix, c.last_no,
                                                               c.ref_len, 'ADMIN', c.alpha)),
          c.status, c.what)
  from len_case c order by c.id;
select is((select count(*)::integer from last_number_counter c where c.seq_group like 'LEN%'), 4,
          'only the passing cases made a serial');
select results_eq($$ select prefix, alpha, last_number, ref_length from last_number_counter_get('LEN1', 'SALES ORDER', null) $$,
                  $$ values ('AB'::text, 'X'::text, 1::bigint, 8) $$,
                  'the serial reads back with the whole reference length');
select is((select "SQLstatus" from last_number_counter_update(null, 'SALES ORDER', null, null, 'AB', 1, 8, 'ADMIN', '')),
          -1, 'a save without a series group is refused');

-- ---------------------------------------------------------------------------
-- "SALES ORDER" gets a serial; the next order is numbered by it.
create function pg_temp.new_order(p_type text default null)
returns text language sql as $$
  select order_no from upd_sales_order('ACME', 'FAIRMART', 'FairMart', null, null, null, null, null, null, null, null,
    null, null, 'FAIRMART', null, null, null, null, null, null, null, p_type, null, null, null, 'N', 'N', 50,
    null, null, null, null, null, null, null, null, null, null, null, null, null, current_date, null, 'DATA ENTRY',
    'X', 'WH01', null, null, null, null, 'Y', null, null, null, 'N', null, null, null, null, null)
$$;
create temp table so_series as
select pickers_series('WH01') as grp,
       coalesce((select c.last_number from last_number_counter c
                  where c.seq_group = pickers_series('WH01') and c.seq_code = 'SALES ORDER'), 0) + 1000 as next_last;
select is((select "SQLstatus" from so_series s, last_number_counter_update(s.grp, 'SALES ORDER', null, 'Orders', 'SQ',
                                                                           s.next_last, 10, 'ADMIN', 'Z')),
          0, 'the sales order serial is saved');
select is(pg_temp.new_order(), (select 'SQZ' || lpad((next_last + 1)::text, 7, '0') from so_series),
          'the next sales order is numbered by the new serial');

-- A serial of one order type numbers the orders of that type only.
select is((select "SQLstatus" from so_series s, last_number_counter_update(s.grp, 'SALES ORDER', 'urgent', null, 'UR',
                                                                           0, 8, 'ADMIN', null)),
          0, 'a serial of the order type URGENT is saved');
select is(pg_temp.new_order('URGENT'), 'UR000001', 'an URGENT order is numbered by its own serial');
select is(pg_temp.new_order('NORMAL'), (select 'SQZ' || lpad((next_last + 2)::text, 7, '0') from so_series),
          'an order of another type keeps the document type''s serial');
select is((select "SQLstatus" from last_number_counter_update('LEN1', 'SALES ORDER', 'NO-SUCH', null, 'AB', 0, 8, 'ADMIN', '')),
          -1, 'an order type the document type does not list is refused');
select results_eq($$ select doc_type, "ORDER_TYPE" from last_number_counter_get((select grp from so_series))
                     where doc_type = 'SALES ORDER' $$,
                  $$ values ('SALES ORDER'::text, ''::text), ('SALES ORDER', 'URGENT') $$,
                  'the list splits document type and order type');

-- Lowering needs a Yes; without it nothing changes.
select is((select "SQLstatus" from so_series s, last_number_counter_update(s.grp, 'SALES ORDER', null, null, 'SQ', 5, 10,
                                                                           'ADMIN', 'Z')),
          1, 'lowering the last number asks first');
select is((select c.last_number from so_series s, last_number_counter c where c.seq_group = s.grp and c.seq_code = 'SALES ORDER'),
          (select next_last + 2 from so_series)::bigint, 'an unconfirmed lowering changes nothing');
select is((select "SQLstatus" from so_series s, last_number_counter_update(s.grp, 'SALES ORDER', null, null, 'SQ', 5, 10,
                                                                           'ADMIN', 'Z', 'Y')),
          0, 'a confirmed lowering is saved');

-- A serial that issued numbers is kept; an unused one can go.
select is((select "SQLstatus" from so_series s, last_number_counter_delete(s.grp, 'SALES ORDER', 'URGENT', 'ADMIN')),
          -1, 'a serial that issued numbers cannot be deleted');
select is((select "SQLstatus" from last_number_counter_delete('LEN3', 'SALES ORDER', null, 'ADMIN')), -1,
          'LEN3 issued number 1 and stays');
select lives_ok($$ update last_number_counter set last_number = 0 where seq_group = 'LEN3' $$, 'LEN3 reset for the delete');
select is((select "SQLstatus" from last_number_counter_delete('LEN3', 'SALES ORDER', null, 'ADMIN')), 0,
          'an unused serial is deleted');

-- ---------------------------------------------------------------------------
-- Order types: a receipt type at priority 5 is listed where receipts read types.
create temp table flags as select array['Y','N','Y','N','N','N','N', 'N','Y','N','N',
                                        'N','N','Y','N','N','N','N','N','N','N','N','Y']::text[] f;
select is((select "SQLstatus" from flags, upd_order_type('RECEIPT', 'pri5', 'NORMAL', 'Priority five', 'Y',
            f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14], f[15], f[16],
            f[17], f[18], f[19], f[20], f[21], f[22], f[23], 'ADMIN', 5)), 0, 'a receipt order type is saved');
select results_eq($$ select order_type, allocation_seq from order_type_get('RECEIPT', 'PRI5') $$,
                  $$ values ('PRI5'::text, 5) $$, 'the receipt type is listed with its allocation priority');
select is((select array[day_1, day_2, day_3, day_4, day_5, day_6, day_7, week_1, week_2, week_3, week_4,
                        month_1, month_2, month_3, month_4, month_5, month_6, month_7, month_8, month_9, month_10,
                        month_11, month_12] from lookup_ordertype('RECEIPT', 'PRI5')),
          (select f from flags), 'the 23 recurrence flags read back as saved, each in its own place');
select is((select "SQLstatus" from upd_order_type('RECEIPT', 'PRI5', 'NORMAL', 'Priority five', 'N',
            'Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y','Y', 'ADMIN', null)),
          0, 'the type is saved as not recurring');
select is((select array_to_string(array[regular, day_1, day_2, day_3, day_4, day_5, day_6, day_7, week_1, week_2, week_3,
                                        week_4, month_1, month_2, month_3, month_4, month_5, month_6, month_7, month_8,
                                        month_9, month_10, month_11, month_12], '') || coalesce(allocation_seq::text, '-')
             from lookup_ordertype('RECEIPT', 'PRI5')),
          repeat('N', 24) || '-', 'a type that does not recur keeps no recurrence flag, a blank priority none');
create temp table prio_case (prio numeric, status integer, what text);
insert into prio_case values (0, -1, 'priority 0 is refused'), (100, -1, 'priority 100 is refused'),
  (1, 0, 'priority 1 passes'), (99, 0, 'priority 99 passes'), (2.5, -1, 'a fractional priority is refused');
select is((select "SQLstatus" from upd_order_type('RECEIPT', 'PRI5', null, 'x', 'N', null, null, null, null, null, null,
            null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null,
            'ADMIN', p.prio)), p.status, p.what)
  from prio_case p;
select is((select "SQLstatus" from upd_order_type('RECEIPT', 'PRI5', null, 'x', 'Y', 'N','N','N','N','N','N','N',
            'Y', null, null, null, 'Y', null, null, null, null, null, null, null, null, null, null, null, 'ADMIN', 5)),
          -1, 'a recurring type without a day is refused');

-- Deleting: a type in use stays; an unused one goes.
select is((select "SQLstatus" from del_order_type('RECEIPT', (select receipt_type from receipt_master
                                                               where receipt_type is not null limit 1), 'ADMIN')),
          -1, 'an order type that receipts use is not deleted');
select is((select "SQLstatus" from del_order_type('RECEIPT', 'PRI5', 'ADMIN')), 0, 'an unused order type is deleted');
select is_empty($$ select * from order_type_get('RECEIPT', 'PRI5') $$, 'the deleted type is no longer listed');

-- ---------------------------------------------------------------------------
-- Languages and captions.
insert into field_label (language_code, org_name, ud_name) values ('ZZTEST', 'Client', 'Kunde'),
  ('ZZTEST', 'Item Code', 'Artikel');
select is((select "SQLstatus" from update_language('xx', 'xx', 'Arial', '9', 315, 'ADMIN', 'N', 3)), 0,
          'a new language is saved');
select is((select count(*)::integer from parameter where param_group = 'LANGUAGE' and param_code = 'XX'), 1,
          'the new language is in the language list');
select is((select "SQLstatus" from update_language('XX', 'XX', 'Arial', 'big', 315, 'ADMIN', 'N', 3)), -1,
          'a font size that is not a number is refused');
select is((select "SQLstatus" from update_new_language('XX', 'ADMIN')), 0, 'the new language''s captions are prepared');
select results_eq($$ select org_name, ud_name from field_label where language_code = 'XX'
                     and org_name in ('Client', 'Item Code') order by org_name $$,
                  $$ values ('Client'::text, 'Client'::text), ('Item Code', 'Item Code') $$,
                  'each default label starts worded as the default');
select is((select "SQLstatus" from update_field_label('XX', 'Client', 'Klient', 'ADMIN')), 0, 'a site text is saved');
select results_eq($$ select ud_name from get_field_label('XX', 'client', 'N') $$, $$ values ('Klient'::text) $$,
                  'the site text is what sign-on loads for that language');
select is((select "SQLstatus" from update_field_label('XX', 'Client', '  ', 'ADMIN')), -1, 'a blank site text is refused');
select is((select "SQLstatus" from update_new_language('XX', 'ADMIN')), 0, 'preparing again keeps the site''s texts');
select results_eq($$ select ud_name from get_field_label('XX', 'Client', 'N') $$, $$ values ('Klient'::text) $$,
                  'the site text survives a second preparation');

-- ---------------------------------------------------------------------------
-- Units, task priorities and devices.
select is((select "SQLstatus" from del_uom((select uom from product_uom limit 1), 'ADMIN')), -1,
          'a unit that products use is not deleted');
select is((select "SQLstatus" from upd_uom('tstu', 'Test unit', 'Y', 'N', 'ADMIN')), 0, 'a new unit is saved');
select results_eq($$ select uom, decimals from get_uom('TSTU') $$, $$ values ('TSTU'::text, 'Y'::text) $$,
                  'the new unit is listed with its decimal flag');
select is((select "SQLstatus" from del_uom('TSTU', 'ADMIN')), 0, 'an unused unit is deleted');
select is((select "SQLstatus" from upd_priority('PUTAWAY', 'S', 7, 'Put away', 'ADMIN')), 0, 'a task priority is saved');
select results_eq($$ select "Priority" from task_priority_get() where "Task_Type" = 'PUTAWAY' $$, $$ values (7) $$,
                  'the task list shows the new priority');
select is((select "SQLstatus" from upd_priority('NO SUCH', 'S', 7, null, 'ADMIN')), -1, 'an unlisted task type is refused');
select is((select "SQLstatus" from device_registry_update('ADMIN', 'hh9', 'Handheld', null)), 0, 'a device is saved');
select results_eq($$ select device_id, device_type from device_registry_get() where device_id = 'HH9' $$,
                  $$ values ('HH9'::text, 'RF_PDA'::text) $$, 'the device is listed, its type RF_PDA when blank');
select is((select "SQLstatus" from device_registry_delete('ADMIN', 'HH9')), 0, 'the device is deleted');
select is_empty($$ select * from device_registry_get() where device_id = 'HH9' $$, 'the deleted device is gone');

-- ---------------------------------------------------------------------------
-- Rights: only a user with the configuration screen's right changes a serial.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from last_number_counter_update('LEN1', 'SALES ORDER', null,
            null, 'AB', 2, 8, 'CLERK1', 'X') $$),
          'Error! You are not authorised for this function.', 'a clerk cannot change a serial');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select "SQLstatus" from last_number_counter_update('LEN1', 'SALES ORDER', null,
            null, 'AB', 2, 8, 'ADMIN', 'X') $$),
          '0', 'an administrator changes it');

select * from finish();
rollback;

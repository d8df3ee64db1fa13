begin;
select plan(14);

-- Air waybills and consignment notes as the working login sends them: a
-- waybill made by its header save, exact line totals feeding the weight
-- charges, a closed waybill taking no change, and a consignment note of a
-- truck load that must exist, where an empty line entry adds no line.
select pg_temp.bind_as('ADMIN');

create function pg_temp.header(p_awb text, p_country text default 'SIN') returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || sqlmsg from airwaybill_master_update('618', %L, %L, null, 'DATA ENTRY', null,
        'ACME', null, null, null, 'FAIRMART-DC', null, null, null, null, null, 'SIN', 'SYD', 'SQ', null, null, null, null,
        'SYDNEY', 'SQ221', date '2027-02-03', null, null, null, null, 'SGD', null, 'Z', 'Z', 'Z', 'Z', null, null, null,
        null, null, null, date '2027-02-01', 'SINGAPORE', null, 'ADMIN') $q$, p_country, p_awb))
$$;
create function pg_temp.line(p_awb text, p_cw text, p_rate text, p_mode text) returns text language sql as $$
  select pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || sqlmsg from airwaybill_detail_update('618', 'SIN', %L, null, 1, 10, 'K', 'Q',
        null, %s, %s, 'Boxes', %L, 'ADMIN') $q$, p_awb, p_cw, p_rate, p_mode))
$$;

select alike(pg_temp.header('T1'), '0~%created%', 'the first header save makes the waybill');
select is((select status || '/' || client || '/' || coalesce(wt_val_ppd, '-') from airwaybill_master where awb_no = 'T1'),
          'DATA ENTRY/ACME/-', 'it starts in DATA ENTRY; the pay-mode marks are not taken from the screen');
select alike(pg_temp.header('T2', 'SINGAP'), '-1~%at most 5%', 'a country code has at most 5 characters');

select alike(pg_temp.line('T1', '260', '4.35', 'P'), '0~%', 'a prepaid line');
select alike(pg_temp.line('T1', '0.1', '0.3', 'C'), '0~%', 'a collect line');
select is((select string_agg(total::text, ',' order by line_no) from airwaybill_detail where awb_no = 'T1'),
          '1131.00,0.03', 'a line total is chargeable weight times rate, exact');
select is((select weight_charge_ppd::text || '/' || weight_charge_col::text || '/' || wt_val_ppd || wt_val_col
             from airwaybill_master where awb_no = 'T1'),
          '1131.00/0.03/XX', 'the weight charges follow the lines by pay mode');

-- Typed charges are stored as every amount: half up to the waybill currency's
-- decimals (two where the currency sets none); the totals add what is stored.
create function pg_temp.charged(p_decimals text, p_typed text) returns text language plpgsql as $$
declare
  v_answer text;
begin
  update parameter set param_value = p_decimals where param_group = 'CURRENCY' and param_code = 'SGD';
  v_answer := pg_temp.as_worker(format(
    $q$ select "SQLstatus" || '~' || sqlmsg from airwaybill_charge_update('618', 'SIN', 'T1', 1131, 0.03, %s, 0, %s, 0.3,
        0, 0, 0, 0, null, 'ADMIN') $q$, p_typed, p_typed));
  return v_answer || '~' || (select valuation_charge_ppd::text || '/' || tax_ppd::text from airwaybill_master
                              where awb_no = 'T1');
end $$;
select is(array_agg(format('%s at %s: %s', c.typed, coalesce(c.decimals, 'none'), a.answer) order by c.typed, c.decimals),
          null, 'a typed charge is stored rounded half up to the currency''s decimals')
  from (values (null, '1.005', '1.01'), ('2', '2.675', '2.68'), ('2', '12.345', '12.35'), ('2', '0.1', '0.10'),
               ('0', '359.5', '360'), ('3', '1.0005', '1.001'), ('2', '-2.675', '-2.68')) c(decimals, typed, stored)
  cross join lateral (select pg_temp.charged(c.decimals, c.typed) as answer) a
 where a.answer is distinct from format('0~Charges of air waybill T1 saved.~%s/%s', c.stored, c.stored);
do $$ begin perform pg_temp.charged(null, '0.1'); end $$;
select is(pg_temp.as_worker($q$ select total_ppd::text || '/' || total_col::text from airwaybill_charge_get('618', 'SIN', 'T1') $q$),
          '1131.20/0.33', 'the totals are the sums of the stored charges');

select alike(pg_temp.as_worker($q$ select "SQLstatus" || '~' || sqlmsg from airwaybill_close('618', 'SIN', 'T1', 'ADMIN') $q$),
            '0~%closed%', 'the waybill is closed');
select alike(pg_temp.line('T1', '1', '1', 'P'), '-1~%is CLOSED%', 'a closed waybill takes no line');
select alike(pg_temp.as_worker($q$ select "SQLstatus" || '~' || sqlmsg from airwaybill_master_delete('618', 'SIN', 'T1', 'ADMIN') $q$),
            '-1~%is CLOSED%', 'nor is it deleted');

-- Consignment notes.
insert into truck_load (load_ref, warehouse, client) values ('LD-TAP', 'WH01', 'ACME');
select alike(pg_temp.as_worker($q$ select "SQLstatus" || '~' || sqlmsg from connote_detail_update('ACME', 'NO-LOAD', 'Acme',
            null, null, null, null, null, 'M1', 1, null, null, null, null, null, null, 'N', null, null, null, null, null,
            null, null, 'ADMIN') $q$),
            '-1~%Load reference not found%', 'a note needs a truck load');
select is(pg_temp.as_worker($q$ select "SQLstatus"::text from connote_detail_update('ACME', 'LD-TAP', 'Acme', null, null,
            null, null, null, null, null, null, null, null, null, null, null, 'Y', null, null, null, null, null, null, null,
            'ADMIN') $q$) || '/' || pg_temp.as_worker($q$ select count(*)::text || '/' || count(line_no)::text
            from connote_detail_get('LD-TAP', 'ACME') $q$),
          '0/1/0', 'an empty line entry saves the header and adds no line');

select * from finish();
rollback;

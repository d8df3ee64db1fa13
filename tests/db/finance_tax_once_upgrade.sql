begin;
select plan(3);

-- Documents stored while each line's GST was rounded on its own: the upgrade
-- gives the ones not posted the shares a save computes now (the document's
-- GST rounded once, money_tax_shares) and the headers that follow; posted
-- notes and transport orders no longer open keep what they carry. Each
-- document has three lines of 10.05 at 9%: 2.7135 owed, 2.71 once, where the
-- lines' own 0.90 add up to 2.70 (with a 10% discount 2.44215: 2.44 once,
-- 3 x 0.81 = 2.43 line by line).
select set_config('wms.user_id', 'ADMIN', true);
insert into acc_trx_code (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl) values
  ('VANTREL', 'T-TAXU', 'AR', 'Test tax services', '1100-AR', '4000-SALES');

create function pg_temp.debit_note(p_ref text, p_discount numeric)
returns text language plpgsql as $$
declare v_no text;
begin
  select debit_note into v_no from acc_debit_note_master_update('VANTREL', null, p_ref, date '2026-06-30', null, 'ACME',
    'ACME', 'ACME Holdings', 'Street 1', 'Bldg', 'Town', 'SG', '123456', 'Ann', p_discount, 'SGD', '30D', 0, 9, 0, 0,
    0, 'Remark', 'ADMIN', '', '');
  perform pg_temp.as_user('ADMIN', format($f$acc_debit_note_detail_update('VANTREL', %L, null, 'G1', 'T-TAXU', 'Handling',
    'R1', 'CTN', 10.05, 1, 9, 0, 'ADMIN')$f$, v_no)) from generate_series(1, 3);
  return v_no;
end $$;

create temp table doc (what text primary key, no text);
insert into doc values ('posted debit note', pg_temp.debit_note('REF-TAXU-1', 0)),
                       ('debit note in entry', pg_temp.debit_note('REF-TAXU-2', 0)),
                       ('debit note in entry, 10% discount', pg_temp.debit_note('REF-TAXU-3', 10)),
                       ('reversed debit note', pg_temp.debit_note('REF-TAXU-4', 0)),
                       ('posted debit note, credited', pg_temp.debit_note('REF-TAXU-5', 0));
select pg_temp.as_user('SUPER1', format($$acc_debit_note_close('VANTREL', %L, 'SUPER1')$$, no))
  from doc where what like 'posted debit note%' or what = 'reversed debit note';
update acc_debit_note set status = 'DATA ENTRY'
 where company = 'VANTREL' and debit_note = (select no from doc where what = 'reversed debit note');

create function pg_temp.credit_note(p_ref text, p_debit_note text) returns text language plpgsql as $$
declare v_no text;
begin
  select credit_note into v_no from acc_credit_note_update('VANTREL', null, p_ref, date '2026-07-15', null, 'ACME', 'ACME',
    'ACME Holdings', '', '', '', '', '', '', 'SGD', '30D', 0, 9, 0, 0, 'r',
    (select no from doc where what = p_debit_note), 'ADMIN', '', '');
  perform pg_temp.as_user('ADMIN', format($f$acc_credit_note_detail_update('VANTREL', %L, %L, '', '', '', '', '', 10.05, 1, 9, 'ADMIN')$f$,
                                          v_no, n)) from generate_series(1, 3) n;
  return v_no;
end $$;
insert into doc values ('credit note in entry', pg_temp.credit_note('CR-TAXU-1', 'posted debit note'));
insert into doc values ('posted credit note', pg_temp.credit_note('CR-TAXU-2', 'posted debit note, credited'));
select pg_temp.as_user('ADMIN', format($$acc_credit_note_close('VANTREL', %L, 'ADMIN')$$, no))
  from doc where what = 'posted credit note';

insert into sales_transport_order (client, transport_order, order_type, status, currency)
values ('ACME', 'TO-TAXU-1', 'DELIVERY', 'DATA ENTRY', 'SGD'), ('ACME', 'TO-TAXU-2', 'DELIVERY', 'WAITING', 'SGD'),
       ('ACME', 'TO-TAXU-3', 'DELIVERY', 'IN PROGRESS', 'SGD'), ('ACME', 'TO-TAXU-4', 'DELIVERY', 'DELIVERED', 'SGD');
insert into transport_order_line (client, transport_order, line_no, billing_group, bill_code, qty, unit_price, amount,
                                  gst_rate, gst_amount, created_by)
select 'ACME', o, n, 'G1', 'T-TAXU', 1, 10.05, 10.05, 9, 0.90, 'ADMIN'
  from unnest(array['TO-TAXU-1', 'TO-TAXU-2', 'TO-TAXU-3', 'TO-TAXU-4']) o, generate_series(1, 3) n;
insert into doc values ('transport order in entry', 'TO-TAXU-1'), ('transport order waiting', 'TO-TAXU-2'),
                       ('transport order in progress', 'TO-TAXU-3'), ('delivered transport order', 'TO-TAXU-4');

-- Every document as it was stored before: each line's own GST rounded.
update acc_debit_note_line l
   set tax_amount = round(l.amount * (100 - d.discount_rate) / 100 * l.tax_rate / 100, 2)
  from acc_debit_note d where d.company = l.company and d.debit_note = l.debit_note and l.debit_note in (select no from doc);
update acc_debit_note d
   set total_tax = x.tax, grand_total = d.net_amount + x.tax
  from (select debit_note, sum(tax_amount) as tax from acc_debit_note_line where company = 'VANTREL' group by debit_note) x
 where d.company = 'VANTREL' and x.debit_note = d.debit_note and d.debit_note in (select no from doc);
update acc_credit_note_line set line_gst_amount = 0.90 where company = 'VANTREL' and credit_note in (select no from doc);
update acc_credit_note set gst_amount = 2.70, cn_total = cn_amount + 2.70
 where company = 'VANTREL' and credit_note in (select no from doc);
update sales_transport_order set gst_amount = 2.70, total_amount = 30.15 where client = 'ACME' and transport_order in (select no from doc);

-- The stored figures of each document: its lines' GST, in line order, and
-- the header's GST and total.
create function pg_temp.figures(p_no text) returns text language sql as $$
  select string_agg(x, ' / ') from (
    (select string_agg(l.tax_amount::text, ' ' order by l.line_no) || ' = ' || d.total_tax || ', ' || d.grand_total
       from acc_debit_note d join acc_debit_note_line l on l.company = d.company and l.debit_note = d.debit_note
      where d.company = 'VANTREL' and d.debit_note = p_no group by d.total_tax, d.grand_total)
    union all
    (select string_agg(l.line_gst_amount::text, ' ' order by l.dn_line_no) || ' = ' || c.gst_amount || ', ' || c.cn_total
       from acc_credit_note c join acc_credit_note_line l on l.company = c.company and l.credit_note = c.credit_note
      where c.company = 'VANTREL' and c.credit_note = p_no group by c.gst_amount, c.cn_total)
    union all
    (select string_agg(l.gst_amount::text, ' ' order by l.line_no) || ' = ' || o.gst_amount || ', ' || o.total_amount
       from sales_transport_order o join transport_order_line l on l.client = o.client and l.transport_order = o.transport_order
      where o.client = 'ACME' and o.transport_order = p_no group by o.gst_amount, o.total_amount)) f(x)
$$;
create temp table before as select what, pg_temp.figures(no) as figures from doc;

\set m :migrations '/4200_unposted_tax_once.sql'
\i :m

select is((select string_agg(what || ': ' || figures, E'\n' order by what) from before),
          E'credit note in entry: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'debit note in entry: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'debit note in entry, 10% discount: 0.81 0.81 0.81 = 2.43, 29.55\n'
          'delivered transport order: 0.90 0.90 0.90 = 2.70, 30.15\n'
          'posted credit note: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'posted debit note: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'posted debit note, credited: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'reversed debit note: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'transport order in entry: 0.90 0.90 0.90 = 2.70, 30.15\n'
          'transport order in progress: 0.90 0.90 0.90 = 2.70, 30.15\n'
          'transport order waiting: 0.90 0.90 0.90 = 2.70, 30.15',
          'before: every document carries its lines'' own GST');
select is((select string_agg(what || ': ' || pg_temp.figures(no), E'\n' order by what) from doc),
          E'credit note in entry: 0.90 0.91 0.90 = 2.71, 32.86\n'
          'debit note in entry: 0.90 0.91 0.90 = 2.71, 32.86\n'
          'debit note in entry, 10% discount: 0.81 0.82 0.81 = 2.44, 29.56\n'
          'delivered transport order: 0.90 0.90 0.90 = 2.70, 30.15\n'
          'posted credit note: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'posted debit note: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'posted debit note, credited: 0.90 0.90 0.90 = 2.70, 32.85\n'
          'reversed debit note: 0.90 0.91 0.90 = 2.71, 32.86\n'
          'transport order in entry: 0.90 0.91 0.90 = 2.71, 30.15\n'
          'transport order in progress: 0.90 0.91 0.90 = 2.71, 30.15\n'
          'transport order waiting: 0.90 0.91 0.90 = 2.71, 30.15',
          'after: the documents not posted carry the GST once (2.71), the posted and delivered ones what they carried');
-- What the upgrade stored is what a save of the note computes now.
create temp table upgraded as select what, pg_temp.figures(no) as figures from doc;
select acc_debit_note_totals('VANTREL', no) from doc where what like 'debit note in entry%' or what = 'reversed debit note';
select acc_credit_note_totals('VANTREL', no) from doc where what = 'credit note in entry';
select transport_order_totals_update('ACME', no) from doc where what like 'transport order %';
select is_empty($$ select u.what, u.figures, pg_temp.figures(d.no) from upgraded u join doc d using (what)
                    where u.figures is distinct from pg_temp.figures(d.no) $$,
                'the upgraded figures are the ones a save computes');

select * from finish();
rollback;

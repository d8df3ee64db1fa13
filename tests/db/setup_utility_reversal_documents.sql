begin;
select plan(14);

-- The tool box's reversals of outbound documents on the demo data: CORAL's
-- printed delivery order DOTL00001 of the sales order DEMO-TL1 (12 units of
-- TEE-BASIC at 29.00), invoiced here first. A refusal leaves the document as
-- it was; a reversal is done once.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.remark(p_client text, p_type text, p_doc text) returns void language sql as $$
  insert into system_post_it (client, doc_type, doc_no, reason_code, remark, create_by)
  values (p_client, p_type, p_doc, 'NOTE', 'Corrected by the tool box', 'ADMIN')
$$;
create function pg_temp.nullify(p_client text, p_invoice text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from invoice_nullify(p_client, p_invoice, 'X')
$$;
create function pg_temp.invoice(p_do text) returns text language sql as $$
  select invoice_no from generate_invoice('CORAL', 'DEMO-TL1', p_do, null, 'X')
$$;
create function pg_temp.state(p_invoice text) returns text language sql as $$
  select status || '/' || coalesce(delivery_order_no, '-') || '/' || coalesce(nullified_by, '-')
    from invoice_master where client = 'CORAL' and invoice_no = p_invoice
$$;

-- Invoice nullify ---------------------------------------------------------
select pg_temp.invoice('DOTL00001') as inv1 \gset
select is(pg_temp.state(:'inv1'), 'OPEN/DOTL00001/-', 'the delivery order is invoiced');

select is((select array_agg(pg_temp.nullify(c, :'inv1') order by c) from unnest(array['', ' ']) c),
          array['-1 Error! Invalid Client', '-1 Error! Invalid Client'], 'a blank client is refused, never read as all');
select is(pg_temp.nullify('CORAL', :'inv1'), '-1 Error! A remark on invoice ' || :'inv1' || ' is required first.',
          'without a remark the invoice is not nullified');
select is(pg_temp.nullify('CORAL', 'NO-SUCH'), '-1 Error! Invoice NO-SUCH not found.', 'an unknown invoice is refused');
select pg_temp.remark('CORAL', 'INVOICE', :'inv1');

insert into user_group_menu (groupid, product_code, option_name, grant_flag)
values ('SUPERVISORS', 'WMS', 'mnuUtilityMiscell', 'Y')
on conflict (groupid, product_code, option_name) do update set grant_flag = 'Y';
select set_config('wms.user_id', 'SUPER1', true);
select is(pg_temp.nullify('CORAL', :'inv1'), '-1 Error! Your user group may not use the tool REVERSE_TRX.',
          'a user whose group lacks the tool is refused');
select set_config('wms.user_id', 'ADMIN', true);

-- A paid invoice, in part or whole, stays.
update invoice_master set paid_amount = 10 where client = 'CORAL' and invoice_no = :'inv1';
select is(pg_temp.nullify('CORAL', :'inv1'), '-1 Error! Invoice ' || :'inv1' || ' is paid and cannot be nullified.',
          'a part-paid invoice is not nullified');
update invoice_master set paid_amount = 0 where client = 'CORAL' and invoice_no = :'inv1';
select is(pg_temp.state(:'inv1'), 'OPEN/DOTL00001/-', 'the refusals left the invoice open on its delivery order');

select is(pg_temp.nullify('CORAL', :'inv1'), '0 Invoice ' || :'inv1' || ' nullified.', 'the open invoice is nullified');
select is(pg_temp.state(:'inv1'), 'CANCELLED/-/ADMIN', 'it is CANCELLED, with who nullified it, off its delivery order');
select ok((select nullified_at is not null and nullified_do_no = 'DOTL00001' from invoice_master
            where client = 'CORAL' and invoice_no = :'inv1'), '... and when, and for which delivery order it was');
select is(pg_temp.nullify('CORAL', :'inv1'), '-1 Error! Invoice ' || :'inv1' || ' was nullified already.',
          'nullifying twice is refused');

-- The delivery order is invoiced again, once.
select pg_temp.invoice('DOTL00001') as inv2 \gset
select isnt(:'inv2'::text, :'inv1'::text, 'the freed delivery order gets a new invoice');
select is(pg_temp.state(:'inv2'), 'OPEN/DOTL00001/-', '... open on the delivery order');
select is((select "SQLstatus" || ' ' || sqlmsg from generate_invoice('CORAL', 'DEMO-TL1', 'DOTL00001', null, 'X')),
          '-1 Error! Delivery order DOTL00001 is already invoiced.', '... and only once');

select * from finish();
rollback;

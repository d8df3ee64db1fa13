begin;
select plan(41);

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

-- Sales order reversal ----------------------------------------------------
-- DEMO-DSP1 holds 6 TEE-BASIC picked on its pallet DSPDEMO10 and, for this
-- test, 2 more allocated on a free record still waiting for their pick.
select stock_id as free_id, qty_reserved as free_reserved from stock
 where client = 'CORAL' and item_no = 'TEE-BASIC' and stock_status = 'AVAIL' and qty - qty_reserved >= 2
 order by stock_id limit 1 \gset
update stock set qty_reserved = qty_reserved + 2 where stock_id = :free_id;
insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status)
values ('CORAL', 'DEMO-DSP1', 1, :free_id, 2, 'ALLOCATED');
update sales_order_line set qty_allocated = 8 where client = 'CORAL' and order_no = 'DEMO-DSP1';

create function pg_temp.reverse_so(p_client text, p_order text, p_status text default 'WAITING', p_delete text default 'N')
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from reverse_trx_salesorder(p_client, p_order, 'X', p_status, p_delete)
$$;
-- The order's header, its lines' picked and allocated quantities, its
-- allocations, its pallet's stock and the free record's reservation.
create function pg_temp.so_state(p_order text, p_pallet text, p_free bigint) returns text language sql as $$
  select coalesce((select status from sales_order_master where client = 'CORAL' and order_no = p_order), 'gone')
         || ' picked ' || coalesce((select sum(qty_picked) from sales_order_line where client = 'CORAL' and order_no = p_order), 0)
         || ' allocated ' || coalesce((select sum(qty_allocated) from sales_order_line where client = 'CORAL' and order_no = p_order), 0)
         || ' allocations ' || (select count(*) from sales_order_allocation where client = 'CORAL' and order_no = p_order)
         || ' pallet ' || coalesce((select string_agg(stock_status || ':' || qty, ',' order by stock_id) from stock
                                     where client = 'CORAL' and pallet_no = pallet_id(p_pallet)), '-')
         || ' reserved ' || (select qty_reserved from stock where stock_id = p_free)
$$;
select pg_temp.so_state('DEMO-DSP1', 'DSPDEMO10', :free_id) as dsp1_before \gset
select is(:'dsp1_before', 'PICKED picked 6 allocated 8 allocations 1 pallet PICKED:6 reserved ' || (:free_reserved + 2),
          'the picked order holds its pick and an allocation');
create function pg_temp.listed(p_kind text, p_ref text) returns text language sql as $$
  select coalesce(string_agg("Movement_Type" || ' ' || "Item_No" || ' ' || "Qty_moved", ', '), '-')
    from reverse_trx_get('CORAL', p_kind, p_ref, 'X')
$$;
select is(pg_temp.listed('P', 'DEMO-DSP1'), 'ALLOCATION TEE-BASIC 2', 'the tool lists what the order holds allocated');

select is((select array_agg(pg_temp.reverse_so(c, 'DEMO-DSP1') order by c) from unnest(array['', ' ']) c),
          array['-1 Error! Invalid Client', '-1 Error! Invalid Client'], 'a blank client is refused');
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1'), '-1 Error! A remark on salesorder DEMO-DSP1 is required first.',
          'without a remark the order is not reversed');
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1', 'WAITING', 'Y'),
          '-1 Error! Details are deleted only with the status DATA ENTRY.', 'details are deleted only for DATA ENTRY');
select pg_temp.remark('CORAL', 'SALESORDER', 'DEMO-DSP1');
select pg_temp.remark('CORAL', 'SALESORDER', 'DEMO-TL1');
select is(pg_temp.reverse_so('CORAL', 'DEMO-TL1'),
          '-1 Error! Sales order DEMO-TL1 is despatched; reverse its delivery order first.',
          'an order with a delivery order is not reversed');
select set_config('wms.user_id', 'SUPER1', true);
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1'), '-1 Error! Your user group may not use the tool REVERSE_TRX.',
          'a user whose group lacks the tool is refused');
select set_config('wms.user_id', 'ADMIN', true);

-- A failure half-way (the header, written last, fails) leaves nothing changed.
create function pg_temp.fail_header() returns trigger language plpgsql as $$
begin
  raise exception 'Header locked for the test.';
end $$;
create trigger fail_header before update on sales_order_master
  for each row when (old.order_no = 'DEMO-DSP1') execute function pg_temp.fail_header();
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1'), '-1 Header locked for the test.', 'a failure half-way is reported');
select is(pg_temp.so_state('DEMO-DSP1', 'DSPDEMO10', :free_id), :'dsp1_before',
          '... and leaves the picks, allocations and reservations as they were');
drop trigger fail_header on sales_order_master;

select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1'), '0 Sales order DEMO-DSP1 reversed.', 'the picked order is reversed');
select is(pg_temp.so_state('DEMO-DSP1', 'DSPDEMO10', :free_id),
          'DATA ENTRY picked 0 allocated 0 allocations 0 pallet AVAIL:6 reserved ' || :free_reserved,
          'its pick is back in stock, its reservation freed, the order back in data entry to be released again');
select is((select string_agg(move_type || ':' || (qty_after - qty_before) || ':' || stock_status_after, ',')
             from (select m.*, m.record_after ->> 'stock_status' as stock_status_after from stock_movement m
                    where m.client = 'CORAL' and m.doc_ref = 'DEMO-DSP1') x),
          'P:0:AVAIL', 'the return to stock is journalled against the order');
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP1'), '-1 Error! Sales order DEMO-DSP1 has no release to reverse.',
          'reversing twice is refused');

-- The tool lists each kind's movements.
select is(array[pg_temp.listed('P', 'DEMO-DSP1'), pg_temp.listed('INV', :'inv1'), pg_temp.listed('DO', 'DOTL00001')],
          array['P TEE-BASIC 6', 'CANCELLED TEE-BASIC 12', 'DO PRINT TEE-BASIC 12'],
          'the sales order''s return to stock, the nullified invoice''s and the delivery order''s lines are listed');

-- DELETE removes the order once its pick is back in stock.
select pg_temp.remark('CORAL', 'SALESORDER', 'DEMO-DSP2');
select is(pg_temp.reverse_so('CORAL', 'DEMO-DSP2', 'DELETE'), '0 Sales order DEMO-DSP2 reversed.', 'reversed to DELETE');
select is(pg_temp.so_state('DEMO-DSP2', 'DSPDEMO20', :free_id),
          'gone picked 0 allocated 0 allocations 0 pallet AVAIL:4 reserved ' || :free_reserved,
          '... the order is gone and its 4 units are free stock');

-- Delivery order reversal ---------------------------------------------------
-- DEMO-DSP3's 3 picked units on DSPDEMO30 leave on a delivery order of the load RVL1.
insert into despatch_load (load_key, client, order_no, warehouse, customer, created_by)
values ('RVL1', 'CORAL', 'DEMO-DSP3', 'WH01', 'STYLEHUB', 'ADMIN');
select delivery_order_no as do1 from generate_do('RVL1', null, 'X', current_date) \gset
create function pg_temp.reverse_do(p_client text, p_do text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from reverse_trx_do(p_client, p_do, 'X')
$$;
-- The delivery order, the pallet's stock and the pallet, the order's line and header.
create function pg_temp.do_state(p_do text) returns text language sql as $$
  select (select status from delivery_order where delivery_order_no = p_do)
         || ' stock ' || (select string_agg(stock_status || ':' || qty || ':' || coalesce(location, '-'), ',' order by stock_id)
                            from stock where client = 'CORAL' and pallet_no = pallet_id('DSPDEMO30'))
         || ' pallet ' || (select status || ':' || coalesce(location, '-') from pallet where pallet_no = pallet_id('DSPDEMO30'))
         || ' despatched ' || (select sum(qty_despatched) from sales_order_line where client = 'CORAL' and order_no = 'DEMO-DSP3')
         || ' order ' || (select status from sales_order_master where client = 'CORAL' and order_no = 'DEMO-DSP3')
$$;
select pg_temp.do_state(:'do1') as do1_before \gset
select is(:'do1_before'::text, 'DO PRINT stock DESPATCHED:0:- pallet DESPATCHED:- despatched 3 order DO PRINT',
          'the delivery order took the picked units out of stock');

select is(pg_temp.reverse_do(' ', :'do1'), '-1 Error! Invalid Client', 'a blank client is refused');
select invoice_no as do1_inv from generate_invoice('CORAL', 'DEMO-DSP3', :'do1', null, 'X') \gset
select is(pg_temp.reverse_do('CORAL', :'do1'),
          '-1 Error! Delivery order ' || :'do1' || ' is invoiced; nullify invoice ' || :'do1_inv' || ' first.',
          'an invoiced delivery order is not reversed');
select pg_temp.remark('CORAL', 'INVOICE', :'do1_inv');
select is(pg_temp.nullify('CORAL', :'do1_inv'), '0 Invoice ' || :'do1_inv' || ' nullified.', '... until its invoice is nullified');
select is(pg_temp.reverse_do('CORAL', :'do1'), '-1 Error! A remark on delivery order ' || :'do1' || ' is required first.',
          'without a remark the delivery order is not reversed');
select pg_temp.remark('CORAL', 'DELIVERY ORDER', :'do1');

create trigger fail_header before update on sales_order_master
  for each row when (old.order_no = 'DEMO-DSP3') execute function pg_temp.fail_header();
select throws_ok(format('select * from reverse_trx_do(%L, %L, %L)', 'CORAL', :'do1', 'X'), 'Header locked for the test.',
                 'a failure half-way fails the call');
select is(pg_temp.do_state(:'do1'), :'do1_before', '... and leaves the stock, pallet, lines and order as they were');
drop trigger fail_header on sales_order_master;

select is(pg_temp.reverse_do('CORAL', :'do1'), '0 Delivery order ' || :'do1' || ' reversed.', 'the delivery order is reversed');
select is(pg_temp.do_state(:'do1'), 'CANCELLED stock PICKED:3:DS-01 pallet ACTIVE:DS-01 despatched 0 order PICKED',
          'its units are picked on their pallet again, the order picked, nothing despatched');
select is(pg_temp.reverse_do('CORAL', :'do1'), '-1 Error! Delivery order ' || :'do1' || ' was reversed already.',
          'reversing twice is refused');

-- The order goes out again on a new delivery order.
insert into despatch_load (load_key, client, order_no, warehouse, customer, created_by)
values ('RVL2', 'CORAL', 'DEMO-DSP3', 'WH01', 'STYLEHUB', 'ADMIN');
select is((select "SQLstatus" || ' ' || (delivery_order_no <> :'do1') from generate_do('RVL2', null, 'X', current_date)),
          '0 true', 'the order gets a new delivery order');

select * from finish();
rollback;

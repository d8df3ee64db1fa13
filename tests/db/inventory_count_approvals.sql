begin;
select plan(9);
-- A count's approval is used only by the action it lets run: a set-up,
-- posting or reversal that is refused after the approval was found leaves
-- it for the corrected action.
select set_config('wms.user_id', 'ADMIN', true);
insert into product_master (client, item_no, description) values ('ACME', 'CA-T', 'Count approval item');
insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'CA-T', 'EA', 1, 'EA', 1);
insert into pallet (pallet_no, warehouse, location, client) values ('CAP00000010', 'WH01', 'A02-02-1', 'ACME');
insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status)
values ('WH01', 'A02-02-1', 'CAP00000010', 'ACME', 'CA-T', 'A', 'CA1', 'EA', 10, 'AVAIL');

create function pg_temp.unused(p_action text) returns bigint language sql as $$
  select count(*) from authorisation_log a where a.user_id = 'ADMIN' and a.action = p_action and a.used_at is null
$$;
create function pg_temp.setup(p_item text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from create_stocktake2('ACME', 'CA-COUNT', p_item, null, null, null, null,
                                                             'WH01', null, null, 'ADMIN', null, 'N')
$$;

select pg_temp.approve('Initialise Stock Count.');
select is(pg_temp.setup('CA-NONE'), '-1 No stock matches the criteria.', 'a set-up of no stock is refused');
select is(pg_temp.unused('Initialise Stock Count.'), 1::bigint, '... and its approval stays unused');
select is(pg_temp.setup('CA-T'), '0 Stock count CA-COUNT initialised.', 'the corrected set-up runs on that approval');
select is(pg_temp.unused('Initialise Stock Count.'), 0::bigint, '... and uses it');

-- Counted 4 while 8 are allocated: the posting is refused, the approval kept.
update stock_count_line set count_qty = 4, count_no = 1 where stocktake_ref = 'CA-COUNT';
update stock set qty_reserved = 8 where pallet_no = 'CAP00000010';
select pg_temp.approve('Post / Close Stock Count.');
select is((select "SQLstatus" || ' ' || sqlmsg from update_stock_variance('ACME', 'CA-COUNT', 'ADMIN')),
          '-1 Error! Stock count variances cannot be posted.', 'a posting below the allocation is refused');
-- Recounted at 14 with the allocation gone: posted (4 over).
update stock set qty_reserved = 0 where pallet_no = 'CAP00000010';
update stock_count_line set count_qty = 14, count_no = 2 where stocktake_ref = 'CA-COUNT';
select is((select "SQLstatus" || ' ' || sqlmsg from update_stock_variance('ACME', 'CA-COUNT', 'ADMIN')),
          '0 Stock count CA-COUNT closed and posted.', 'the posting runs on the approval the refusal left');

-- The reversal would take back 4 of the 14 while 12 are allocated by now:
-- refused, the approval kept.
update stock set qty_reserved = 12 where pallet_no = 'CAP00000010';
select pg_temp.approve('Reverse Stocktake Posting.');
select is((select "SQLstatus" || ' ' || sqlmsg from stocktake_posting_reverse('ADMIN', 'ACME', 'CA-COUNT')),
          '-1 Error! Stocktake posting cannot be reversed.', 'a reversal the stock no longer allows is refused');
update stock set qty_reserved = 0 where pallet_no = 'CAP00000010';
select is((select "SQLstatus" || ' ' || sqlmsg from stocktake_posting_reverse('ADMIN', 'ACME', 'CA-COUNT')),
          '0 Stocktake posting CA-COUNT reversed.', 'the reversal runs on the approval the refusal left');
select is((select count(*) from authorisation_log a where a.user_id = 'ADMIN' and a.used_at is null), 0::bigint,
          'every approval was used once, by the action that ran');

select * from finish();
rollback;

begin;
select plan(14);

-- The bench data set at scale 1 is what the procedures take for real data:
-- the journal adds up to the stock, reservations and line allocations to the
-- allocations, the statuses are the derived ones, and the roads the benches
-- time answer status 0 on its documents.
select set_config('wms.user_id', 'ADMIN', true);
select is((select count(*) from bench_data_load(1) where amount > 0), 10::bigint, 'every part is loaded');
select set_config('session_replication_role', 'origin', true);

select is((select count(*) from (select item_no, sum(qty) q from stock where warehouse = 'BW01' group by 1) s
            full join (select item_no, sum(qty) q from stock_transaction where doc_no = 'BN-OPENING' group by 1) j
            using (item_no) where s.q is distinct from j.q), 0::bigint, 'per item the journal adds up to the stock');
select is((select count(*) from stock s
            left join (select stock_id, sum(qty) q from sales_order_allocation where status = 'ALLOCATED' group by 1) a
            using (stock_id) where s.warehouse = 'BW01' and s.qty_reserved <> coalesce(a.q, 0)),
          0::bigint, 'every reservation is the sum of its allocations');
select is((select count(*) from sales_order_line l
            left join (select client, order_no, line_no, sum(qty) q from sales_order_allocation group by 1, 2, 3) a
            using (client, order_no, line_no) where l.order_no like 'BNSO%' and l.qty_allocated <> coalesce(a.q, 0)),
          0::bigint, 'every line''s allocated quantity is the sum of its allocations');
select is((select count(*) from sales_order_master h where h.order_no like 'BNSO%'
            and outbound_order_status(h.client, h.order_no, h.status) <> h.status),
          0::bigint, 'every order has the status its lines and allocations give');
select is((select count(*) from location where warehouse = 'BW01' and zone = 'R'), 10000::bigint, '10,000 locations');
select is_empty($$select h.order_no from sales_order_master h
                   where h.has_picks is distinct from
                         (exists (select 1 from sales_order_line x where x.client = h.client and x.order_no = h.order_no
                                                                     and x.qty_picked > 0)
                          or exists (select 1 from sales_order_allocation y where y.client = h.client
                                                                              and y.order_no = h.order_no
                                                                              and y.qty_picked <> 0))$$,
                'every order is marked by what it picked');
select is_empty($$select h.order_no from sales_order_master h
                    left join sales_order_picked_total t on t.client = h.client and t.order_no = h.order_no
                   where case when t.order_no is null then sales_order_picked_count(h.client, h.order_no) is not null
                              else t.qty::text is distinct from sales_order_picked_count(h.client, h.order_no)::text end$$,
                'every order keeps what it picked as its rows add it up');
select is((select count(*) from stock where warehouse = 'BW01' and receipt_no = 'BN-OPENING' and stock_status = 'AVAIL'),
          5000::bigint, '5,000 opening records');

select is((select "SQLstatus" from release_sales_order('ACME', 'FAIRMART', 'BNSO-REL1')), 0, 'a 2,000-line order releases');
select is((select "SQLstatus" from manual_pick_sales_order('ACME', 'FAIRMART', 'BNSO-BIG')), 0,
          'the released 2,000-line order gets its picks');
select is((select count(*) from generate_do('BNLOAD', null, 'ADMIN', current_date) where "SQLstatus" = 0), 5::bigint,
          'the despatch load gets its delivery orders');
-- Posting takes a second user's approval recorded for this session.
insert into authorisation_log (user_id, authoriser_id, action, accepted)
values (acting_user(), 'SUPER1', 'Post / Close Stock Count.', true);
select is((select "SQLstatus" from update_stock_variance('ACME', 'BNST-BIG', 'ADMIN')), 0, 'the stock count posts');
select is((select count(*) from stock s where s.qty_reserved > s.qty), 0::bigint, 'never more reserved than held');

select * from finish();
rollback;

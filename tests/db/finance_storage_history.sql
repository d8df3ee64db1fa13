begin;
select plan(7);

-- Storage is billed from the stock history: a past month's bill counts every
-- pallet that stood in the warehouse on each of its days, whatever happened to
-- it after the month (the bill is usually computed in the month after).
-- ACME's pallets HIST-1 to HIST-6 with their receipts, deliveries, moves and
-- adjustments; the billed period is November 2026.
select set_config('wms.user_id', 'ADMIN', true);
insert into pallet (pallet_no, warehouse, location, client) values
  ('HIST-1', 'WH01', 'A01-01-1', 'ACME'), ('HIST-2', 'WH01', 'A01-01-1', 'ACME'),
  ('HIST-3', 'WH01', 'A01-01-1', 'ACME'), ('HIST-4', 'WH01', 'A01-01-1', 'ACME'),
  ('HIST-5', 'WH01', 'A01-01-1', 'ACME'), ('HIST-6', 'WH01', 'A01-01-1', 'ACME');
insert into receipt_master (client, receipt_no, receipt_date, status) values
  ('ACME', 'RC-HIST-OCT', date '2026-10-20', 'CLOSED'), ('ACME', 'RC-HIST-NOV', date '2026-11-21', 'CLOSED'),
  ('ACME', 'RC-HIST-DEC', date '2026-12-02', 'CLOSED');
insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, status) values
  ('ACME', 'RC-HIST-OCT', 1, 'HIST-1', 'RICE-5KG', 'EA', 10, 10, 'PUTAWAY'),
  ('ACME', 'RC-HIST-OCT', 2, 'HIST-2', 'RICE-5KG', 'EA', 10, 10, 'PUTAWAY'),
  ('ACME', 'RC-HIST-OCT', 3, 'HIST-4', 'RICE-5KG', 'EA', 10, 10, 'PUTAWAY'),
  ('ACME', 'RC-HIST-NOV', 1, 'HIST-3', 'RICE-5KG', 'EA', 10, 10, 'PUTAWAY'),
  ('ACME', 'RC-HIST-DEC', 1, 'HIST-6', 'RICE-5KG', 'EA', 10, 10, 'PUTAWAY');
-- HIST-1 left on 10 December, HIST-2 on 10 November (each by a delivery).
insert into delivery_order (delivery_order_no, client, delivery_date, status) values
  ('DO-HIST-1', 'ACME', date '2026-12-10', 'CLOSED'), ('DO-HIST-2', 'ACME', date '2026-11-10', 'CLOSED');
insert into delivery_order_line (delivery_order_no, line_no, item_no, qty, pallet_no) values
  ('DO-HIST-1', 1, 'RICE-5KG', 10, 'HIST-1'), ('DO-HIST-2', 1, 'RICE-5KG', 10, 'HIST-2');
-- HIST-3 arrived on 21 November and still holds its stock; HIST-6 arrived after the month.
insert into stock (warehouse, location, pallet_no, client, item_no, qty, receipt_date) values
  ('WH01', 'A01-01-1', 'HIST-3', 'ACME', 'RICE-5KG', 10, date '2026-11-21'),
  ('WH01', 'A01-01-1', 'HIST-6', 'ACME', 'RICE-5KG', 10, date '2026-12-02');
-- HIST-4 was adjusted to nothing on 16 November; on 25 November the stock of
-- a pallet received in October was moved onto the new pallet HIST-5.
insert into stock (warehouse, location, pallet_no, client, item_no, qty, receipt_date) values
  ('WH01', 'A01-01-1', 'HIST-5', 'ACME', 'RICE-5KG', 4, date '2026-10-20');
insert into stock_movement (move_type, stock_id, client, item_no, pallet_before, qty_before, pallet_after, qty_after,
                            moved_by, moved_at) values
  ('A', 0, 'ACME', 'RICE-5KG', 'HIST-4', 10, 'HIST-4', 0, 'ADMIN', timestamptz '2026-11-16 10:00'),
  ('T', (select stock_id from stock where pallet_no = 'HIST-5'), 'ACME', 'RICE-5KG', 'HIST-1', 4, 'HIST-5', 4,
   'ADMIN', timestamptz '2026-11-25 10:00');

create function pg_temp.days_in(p_pallet text, p_from date, p_to date) returns integer language sql as $$
  select coalesce(sum(least(s.stored_till, p_to) - greatest(s.stored_from, p_from) + 1), 0)::integer
    from acc_storage_pallets('ACME', p_from, p_to) s where s.pallet_no = p_pallet
$$;
select is(pg_temp.days_in(c.pallet, date '2026-11-01', date '2026-11-30'), c.days,
          format('%s stood %s days in November: %s', c.pallet, c.days, c.why))
  from (values ('HIST-1', 30, 'it arrived before the month and left after it'),
               ('HIST-2', 9, 'it left on the 10th'),
               ('HIST-3', 10, 'it arrived on the 21st'),
               ('HIST-4', 15, 'it was adjusted to nothing on the 16th'),
               ('HIST-5', 6, 'its stock was moved onto it on the 25th'),
               ('HIST-6', 0, 'it arrived after the month')) c(pallet, days, why);
select is(pg_temp.days_in('HIST-1', date '2026-12-01', date '2026-12-31'), 9,
          'and HIST-1 is billed in December up to the day before its delivery');

select * from finish();
rollback;

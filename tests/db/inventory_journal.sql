begin;
select plan(3);

-- After many random moves the journal accounts for every change of stock:
-- per item, the sum of its rows' changes equals the change of the stock.
select set_config('wms.user_id', 'ADMIN', true);
create temp table before_stock as
  select client, item_no, sum(qty) qty from stock group by client, item_no;
select setseed(0.42);

do $$
declare
  r stock;
  v_op integer;
  v_qty numeric;
  v_loc text;
  v_pal text;
  v_status integer;
  v_ok integer := 0;
begin
  for i in 1..300 loop
    select * into r from stock where client = 'ACME' and qty > 0 order by random() limit 1;
    v_op := floor(random() * 5);
    v_qty := floor(random() * (r.qty - r.qty_reserved + 3)) - 1;
    v_loc := (array['A02-01-1', 'A02-01-2', 'A02-02-1', 'B02-01-1', 'Q-02', 'NOWHERE'])[1 + floor(random() * 6)];
    v_pal := (array['A0000009010', 'A0000000010', 'A0000000880', 'A0000000890'])[1 + floor(random() * 4)];
    if v_op = 0 then
      select "SQLstatus" into v_status from item_relocation_update('X', 'Y', r.stock_id, r.pallet_no, r.warehouse,
        v_pal, 'WH01', v_loc, r.client, r.item_no, null, null, null, null, null, null, null, null, r.grade, null,
        null, null, null, null, null, 'U', v_qty, 'J', null, null, null, 'Y');
    elsif v_op = 1 then
      select "SQLstatus" into v_status from stock_adjustment_update(r.stock_id, r.pallet_no, r.warehouse, r.location,
        r.client, r.item_no, r.lot_no, r.batch_no, null, null, null, null, null, null, r.grade, null, null,
        r.customer, null, null, null, null, null, null, null, v_qty, 'J', 'COUNT', null, 'X', null, null, null, 'Y',
        null, null, null);
    elsif v_op = 2 then
      select "SQLstatus" into v_status from stock_relocation_update('X', 'J', r.stock_id, 'WH01', v_loc, v_qty);
    elsif v_op = 3 then
      select "SQLstatus" into v_status from item_relabel_update(r.stock_id, r.pallet_no, r.warehouse, r.location,
        r.client, r.item_no, 'LOT' || (i % 3), null, null, null, null, null, null, null, r.grade, null, null,
        r.customer, null, null, null, null, null, null, null, v_qty, 'J', 'OTHERS', null, 'X', null, null, null, 'Y',
        null, null, left(r.pallet_no, -1));
    else
      select "SQLstatus" into v_status from pallet_relocation(r.warehouse, r.location, r.pallet_no, 'WH01', v_loc,
        'J', 'X', 'Y');
    end if;
    if v_status = 0 then v_ok := v_ok + 1; end if;
  end loop;
  if v_ok < 50 then
    raise exception 'only % of the random moves went through', v_ok;
  end if;
end $$;

select results_eq($$
  select b.client, b.item_no, coalesce(sum(s.qty), 0) - b.qty
    from before_stock b left join stock s on s.client = b.client and s.item_no = b.item_no
   group by b.client, b.item_no, b.qty order by 1, 2 $$,
  $$ select b.client, b.item_no, coalesce(sum(m.qty_after - m.qty_before), 0)
       from before_stock b left join stock_movement m on m.client = b.client and m.item_no = b.item_no
      group by b.client, b.item_no order by 1, 2 $$,
  'the journal equals the change of stock, item by item');

select is_empty($$ select doc_ref from stock_movement where move_type in ('U', 'M', 'T')
                   group by doc_ref having sum(qty_after - qty_before) <> 0 $$,
  'transfers and moves neither make nor lose stock');

select is_empty($$ select s.pallet_no from stock s join pallet p on p.pallet_no = s.pallet_no
                    where s.qty > 0 and (s.warehouse, s.location) is distinct from (p.warehouse, p.location) $$,
  'every pallet stands in one location, its stock with it');

select * from finish();
rollback;

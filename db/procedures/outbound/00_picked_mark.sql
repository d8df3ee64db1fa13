-- The order's "has_picks" mark (sales_order_master) follows its lines and
-- allocations: a trigger on each, fired only when a row's picked state may
-- change (a line: qty_picked > 0; an allocation: qty_picked <> 0) or the row
-- moves to another order. A row becoming picked marks its order; a row no
-- longer picked (or gone) makes the order's mark read again from its rows.
-- The order's row is locked first, so two writers of one order never both
-- decide from rows the other has not committed.
create or replace function sales_order_picks_mark(p_client text, p_order_no text, p_picked boolean)
returns void
language plpgsql as $$
declare
  v_mark boolean;
begin
  select h.has_picks into v_mark from sales_order_master h
   where h.client = p_client and h.order_no = p_order_no for no key update;
  if not found then
    return;
  end if;
  if not p_picked then
    p_picked := exists (select 1 from sales_order_line x
                         where x.client = p_client and x.order_no = p_order_no and x.qty_picked > 0)
             or exists (select 1 from sales_order_allocation y
                         where y.client = p_client and y.order_no = p_order_no and y.qty_picked <> 0);
  end if;
  if v_mark is distinct from p_picked then
    update sales_order_master h set has_picks = p_picked where h.client = p_client and h.order_no = p_order_no;
  end if;
end $$;

-- Row trigger of lines and allocations (TG_ARGV[0]: 'line' or 'allocation').
create or replace function sales_order_picks_row()
returns trigger
language plpgsql as $$
declare
  v_line boolean := tg_argv[0] = 'line';
begin
  if tg_op in ('UPDATE', 'DELETE') then
    perform sales_order_picks_mark(old.client, old.order_no,
                                   tg_op = 'UPDATE' and old.client = new.client and old.order_no = new.order_no
                                   and case when v_line then new.qty_picked > 0 else new.qty_picked <> 0 end);
  end if;
  if tg_op = 'INSERT' or (tg_op = 'UPDATE' and (old.client <> new.client or old.order_no <> new.order_no)) then
    perform sales_order_picks_mark(new.client, new.order_no,
                                   case when v_line then new.qty_picked > 0 else new.qty_picked <> 0 end);
  end if;
  return null;
end $$;

-- Emptied tables leave no order marked.
create or replace function sales_order_picks_truncate()
returns trigger
language plpgsql as $$
begin
  update sales_order_master h set has_picks = false
   where h.has_picks
     and not exists (select 1 from sales_order_line x where x.client = h.client and x.order_no = h.order_no
                                                        and x.qty_picked > 0)
     and not exists (select 1 from sales_order_allocation y where y.client = h.client and y.order_no = h.order_no
                                                              and y.qty_picked <> 0);
  return null;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'sales_order_line_picks_ins' and tgrelid = 'sales_order_line'::regclass) then
    create trigger sales_order_line_picks_ins after insert on sales_order_line
      for each row when (new.qty_picked > 0) execute function sales_order_picks_row('line');
    create trigger sales_order_line_picks_upd after update of qty_picked, client, order_no on sales_order_line
      for each row when ((old.qty_picked > 0 or new.qty_picked > 0)
                         and ((old.qty_picked > 0) <> (new.qty_picked > 0)
                              or old.client <> new.client or old.order_no <> new.order_no))
      execute function sales_order_picks_row('line');
    create trigger sales_order_line_picks_del after delete on sales_order_line
      for each row when (old.qty_picked > 0) execute function sales_order_picks_row('line');
    create trigger sales_order_line_picks_trunc after truncate on sales_order_line
      for each statement execute function sales_order_picks_truncate();
  end if;
  if not exists (select 1 from pg_trigger where tgname = 'sales_order_allocation_picks_ins'
                                           and tgrelid = 'sales_order_allocation'::regclass) then
    create trigger sales_order_allocation_picks_ins after insert on sales_order_allocation
      for each row when (new.qty_picked <> 0) execute function sales_order_picks_row('allocation');
    create trigger sales_order_allocation_picks_upd after update of qty_picked, client, order_no on sales_order_allocation
      for each row when ((old.qty_picked <> 0 or new.qty_picked <> 0)
                         and ((old.qty_picked <> 0) <> (new.qty_picked <> 0)
                              or old.client <> new.client or old.order_no <> new.order_no))
      execute function sales_order_picks_row('allocation');
    create trigger sales_order_allocation_picks_del after delete on sales_order_allocation
      for each row when (old.qty_picked <> 0) execute function sales_order_picks_row('allocation');
    create trigger sales_order_allocation_picks_trunc after truncate on sales_order_allocation
      for each statement execute function sales_order_picks_truncate();
  end if;
end $$;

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


-- What each order picked as the packing screens' order list adds it up
-- (sales_order_picked_total, one row per order): per line not cancelled what
-- its allocations picked (those above 0) and what the line picked beyond all
-- of its allocations, over the lines where either is there; null when no
-- line counts. The figures keep the scale they are written with, so a row is
-- always added up again whole from the order's rows, never moved by a
-- difference.
create or replace function sales_order_picked_count(p_client text, p_order_no text)
returns numeric
language plpgsql stable as $$
begin
  -- plpgsql, so that the query's plan is kept for the session
  return (select sum(coalesce(a.picked, 0) + greatest(l.qty_picked - coalesce(a.held, 0), 0))
            from sales_order_line l
            left join (select z.line_no, sum(z.qty_picked) filter (where z.qty_picked > 0) as picked,
                              sum(z.qty_picked) as held
                         from sales_order_allocation z
                        where z.client = p_client and z.order_no = p_order_no
                        group by z.line_no) a on a.line_no = l.line_no
           where l.client = p_client and l.order_no = p_order_no and l.status <> 'CANCELLED'
             and (a.picked is not null or l.qty_picked > coalesce(a.held, 0)));
end $$;

-- The order's row added up again. The order's row (sales_order_master) is
-- locked first and held to the end of the transaction, and the order's rows
-- are read after the lock (a statement of its own): a second writer of the
-- same order waits for the first to commit, then adds up with its rows. An
-- order that is gone takes its row along.
create or replace function sales_order_picked_total_set(p_client text, p_order_no text)
returns void
language plpgsql as $$
begin
  perform 1 from sales_order_master h where h.client = p_client and h.order_no = p_order_no for no key update;
  if not found then
    delete from sales_order_picked_total t where t.client = p_client and t.order_no = p_order_no;
    return;
  end if;
  insert into sales_order_picked_total as t (client, order_no, qty)
  values (p_client, p_order_no, sales_order_picked_count(p_client, p_order_no))
  on conflict (client, order_no) do update set qty = excluded.qty
   where t.qty::text is distinct from excluded.qty::text;
end $$;

-- Statement triggers of lines and allocations (transition tables o and n).
-- The orders whose figure a statement may have changed: the rows it wrote,
-- taken as (order, line, picked quantity as written and, for a line, whether
-- cancelled), less those it left as they were; of these only rows that count:
-- an allocation with a quantity picked (or a zero written with decimals,
-- which gives the sum its scale), a line not cancelled that picked above 0 or
-- has such an allocation. A zero without decimals adds nothing and changes no
-- scale, so placing stock (allocations at 0) and entering lines add nothing up.
create or replace function sales_order_picked_counts(p_qty numeric)
returns boolean
language sql immutable as $$
  select p_qty <> 0 or scale(p_qty) > 0
$$;

create or replace function sales_order_line_picked_counts(p_client text, p_order_no text, p_line_no integer,
                                                          p_qty text, p_cancelled boolean)
returns boolean
language sql stable as $$
  select not p_cancelled
     and (p_qty::numeric > 0
          or exists (select 1 from sales_order_allocation a
                      where a.client = p_client and a.order_no = p_order_no and a.line_no = p_line_no
                        and sales_order_picked_counts(a.qty_picked)))
$$;

create or replace function sales_order_line_picked_total_rows()
returns trigger
language plpgsql as $$
declare
  r record;
begin
  if tg_op = 'TRUNCATE' then
    -- no rows say which orders: every order is added up from its rows when read
    delete from sales_order_picked_total;
    return null;
  end if;
  if tg_op = 'INSERT' then
    for r in select distinct n.client, n.order_no from n
              where sales_order_line_picked_counts(n.client, n.order_no, n.line_no, n.qty_picked::text,
                                                   n.status = 'CANCELLED')
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  elsif tg_op = 'DELETE' then
    for r in select distinct o.client, o.order_no from o
              where sales_order_line_picked_counts(o.client, o.order_no, o.line_no, o.qty_picked::text,
                                                   o.status = 'CANCELLED')
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  else
    for r in with b as (select o.client, o.order_no, o.line_no, o.qty_picked::text as q, o.status = 'CANCELLED' as c
                          from o),
                  a as (select n.client, n.order_no, n.line_no, n.qty_picked::text as q, n.status = 'CANCELLED' as c
                          from n),
                  d as ((select * from b except all select * from a) union all (select * from a except all select * from b))
             select distinct d.client, d.order_no from d
              where sales_order_line_picked_counts(d.client, d.order_no, d.line_no, d.q, d.c)
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  end if;
  return null;
end $$;

create or replace function sales_order_allocation_picked_total_rows()
returns trigger
language plpgsql as $$
declare
  r record;
begin
  if tg_op = 'TRUNCATE' then
    delete from sales_order_picked_total;
    return null;
  end if;
  if tg_op = 'INSERT' then
    for r in select distinct n.client, n.order_no from n where sales_order_picked_counts(n.qty_picked)
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  elsif tg_op = 'DELETE' then
    for r in select distinct o.client, o.order_no from o where sales_order_picked_counts(o.qty_picked)
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  else
    for r in with b as (select o.client, o.order_no, o.line_no, o.qty_picked::text as q from o),
                  a as (select n.client, n.order_no, n.line_no, n.qty_picked::text as q from n),
                  d as ((select * from b except all select * from a) union all (select * from a except all select * from b))
             select distinct d.client, d.order_no from d where sales_order_picked_counts(d.q::numeric)
              order by 1, 2 loop
      perform sales_order_picked_total_set(r.client, r.order_no);
    end loop;
  end if;
  return null;
end $$;

do $$ begin
  if not exists (select 1 from pg_trigger where tgname = 'sales_order_line_picked_total_ins'
                                           and tgrelid = 'sales_order_line'::regclass) then
    create trigger sales_order_line_picked_total_ins after insert on sales_order_line
      referencing new table as n for each statement execute function sales_order_line_picked_total_rows();
    create trigger sales_order_line_picked_total_upd after update on sales_order_line
      referencing old table as o new table as n for each statement execute function sales_order_line_picked_total_rows();
    create trigger sales_order_line_picked_total_del after delete on sales_order_line
      referencing old table as o for each statement execute function sales_order_line_picked_total_rows();
    create trigger sales_order_line_picked_total_trunc after truncate on sales_order_line
      for each statement execute function sales_order_line_picked_total_rows();
  end if;
  if not exists (select 1 from pg_trigger where tgname = 'sales_order_allocation_picked_total_ins'
                                           and tgrelid = 'sales_order_allocation'::regclass) then
    create trigger sales_order_allocation_picked_total_ins after insert on sales_order_allocation
      referencing new table as n for each statement execute function sales_order_allocation_picked_total_rows();
    create trigger sales_order_allocation_picked_total_upd after update on sales_order_allocation
      referencing old table as o new table as n for each statement
      execute function sales_order_allocation_picked_total_rows();
    create trigger sales_order_allocation_picked_total_del after delete on sales_order_allocation
      referencing old table as o for each statement execute function sales_order_allocation_picked_total_rows();
    create trigger sales_order_allocation_picked_total_trunc after truncate on sales_order_allocation
      for each statement execute function sales_order_allocation_picked_total_rows();
  end if;
end $$;

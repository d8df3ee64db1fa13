-- Set codes and cartons of a sales order: a set code's bill of material
-- written as order lines, and the cartons an order asks for with the lines
-- their contents make.

-- The client's bills of material: the set code, its description, version,
-- currency, set cost (kept from the lines), status, who changed it last and
-- when, and how many components it has. Order entry offers the active ones.
-- A bill whose set or one of whose components is an item the acting user's
-- group may not work with is left out whole: its cost and count are its
-- components'.
create or replace function get_bom_master(p_client text)
returns table(setcode text, description text, version text, currency text, standard_cost numeric, status text,
              maker text, last_update date, component_count integer)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select b.setcode, coalesce(b.description, p.description), b.version, b.currency, b.standard_cost, b.status,
         coalesce(b.updated_by, b.created_by), coalesce(b.updated_at, b.created_at)::date,
         (select count(*)::integer from bom_detail d where d.client = b.client and d.setcode = b.setcode)
    from bom_master b
    left join product_master p on p.client = b.client and p.item_no = b.setcode
    cross join acting_item_scope() i
   where b.client = v_client
     and not exists (select 1 from product_master m
                      where m.client = b.client
                        and (m.item_no = b.setcode
                             or m.item_no in (select d.item_no from bom_detail d
                                               where d.client = b.client and d.setcode = b.setcode))
                        and not item_access_open(i.user_group, i.every_brand, i.every_product_group,
                                                 m.brand, m.product_group))
   order by b.setcode;
end $$;

-- Writes the component lines of a set code on an order: each component's
-- bill quantity times the number of sets, in the bill's unit. The set's
-- earlier lines on the order are replaced, all or nothing; refused when one
-- of them has been processed, when the set has no bill of material or a
-- component cannot be ordered.
create or replace function setcode_requirement_process(p_client text, p_order_no text, p_setcode text, p_qty numeric,
                                                       p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_set    text := clean_key(p_setcode);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
  v_bad    text;
  v_base   integer;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  return query select * from refusal_row(quantity_refusal(p_client, p_setcode, p_qty, null));
  if found then return; end if;
  if coalesce(p_qty, 0) <= 0 then
    return query select * from status_row(-1, 'Quantity not specified / Invalid'); return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Please create/retrieve Sales order header.', coalesce(v_no, '')); return;
  end if;
  if not outbound_releasable(v_order.status) then
    return query select * from status_row(-1, 'Error! Lines cannot be changed in ' || v_order.status || ' status.', v_no);
    return;
  end if;
  if not exists (select 1 from bom_master b join bom_detail d on d.client = b.client and d.setcode = b.setcode
                  where b.client = v_client and b.setcode = v_set and b.status = 'ACTIVE') then
    return query select * from status_row(-1, 'Error! Set code has no bill of material.', coalesce(v_set, '')); return;
  end if;
  select string_agg(d.item_no, ', ' order by d.line_no) into v_bad
    from bom_detail d left join product_master p on p.client = d.client and p.item_no = d.item_no
    left join item_loose_unit lu on lu.client = d.client and lu.item_no = d.item_no
   where d.client = v_client and d.setcode = v_set
     and (p.item_no is null or p.status in ('BLOCKED', 'BLOCK ALL')
          or outbound_line_units(v_client, d.item_no, null, null, coalesce(d.uom, lu.uom), d.qty) is null);
  if v_bad is not null then
    return query select * from status_row(-1, 'Error! Component cannot be ordered.', v_bad); return;
  end if;
  if exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no and l.setcode = v_set
                and (l.status <> 'WAITING' or l.qty_allocated > 0 or l.qty_picked > 0)) then
    return query select * from status_row(-1, 'Error! Lines of this set code have been processed.', v_set); return;
  end if;
  delete from sales_order_line l where l.client = v_client and l.order_no = v_no and l.setcode = v_set;
  select coalesce(max(l.line_no), 0) into v_base from sales_order_line l where l.client = v_client and l.order_no = v_no;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, grade, input_uom,
                                input_qty, setcode, created_by)
  select v_client, v_no, v_base + row_number() over (order by d.line_no), d.item_no,
         lu.uom,
         outbound_line_units(v_client, d.item_no, null, null, coalesce(d.uom, lu.uom), d.qty * p_qty),
         'WAITING', p.default_grade, coalesce(d.uom, lu.uom), d.qty * p_qty, v_set,
         acting_user()
    from bom_detail d join product_master p on p.client = d.client and p.item_no = d.item_no
    left join item_loose_unit lu on lu.client = d.client and lu.item_no = d.item_no
   where d.client = v_client and d.setcode = v_set
   order by d.line_no;
  get diagnostics v_count = row_count;
  update sales_order_master h set updated_by = acting_user(), updated_at = now()
   where h.client = v_client and h.order_no = v_no;
  return query select * from status_row(0, 'Set code ' || v_set || ': ' || count_text(v_count, 'line') || ' written.', v_no);
end $$;

-- The cartons an order asks for.
create or replace function sales_carton_get(p_client text, p_order_no text)
returns table(carton_no text, customer text, created_by text, created_at timestamptz)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select c.carton_no, c.customer, c.created_by, c.created_at from sales_order_carton c
   where c.client = v_client and c.order_no = clean_key(p_order_no)
   order by c.created_at, c.carton_no;
end $$;

-- Adds ("+") or takes off ("-") a carton of an order; answers the carton as
-- stored. A carton is on one order of the client at a time.
create or replace function sales_carton_update(p_user_id text, p_client text, p_order_no text, p_customer text,
                                               p_carton text, p_action text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, carton_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_carton text := clean_key(p_carton);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
  v_other  text;
begin
  if v_refuse is not null then
    return query select -1, v_refuse, coalesce(p_client, ''), v_carton; return;
  end if;
  if v_carton is null then
    return query select -1, 'Error! Carton number is blank.'::text, ''::text, v_carton; return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select -1, 'Error! Sales order not found.'::text, coalesce(v_no, ''), v_carton; return;
  end if;
  if not outbound_releasable(v_order.status) then
    return query select -1, ('Error! Cartons cannot be changed in ' || v_order.status || ' status.')::text, v_no,
                        v_carton;
    return;
  end if;
  if trim(coalesce(p_action, '')) = '-' then
    delete from sales_order_carton c where c.client = v_client and c.order_no = v_no and c.carton_no = v_carton;
    return query select 0, ''::text, ''::text, v_carton; return;
  end if;
  select c.order_no into v_other from sales_order_carton c where c.client = v_client and c.carton_no = v_carton;
  if v_other = v_no then
    return query select 0, ''::text, ''::text, v_carton; return;
  elsif v_other is not null then
    return query select -1, ('Error! Carton is on sales order ' || v_other || '.')::text, v_carton, v_carton; return;
  end if;
  if not exists (select 1 from receipt_scan s where s.client = v_client and s.carton_no = v_carton and s.status = 'POSTED') then
    return query select -1, 'Error! Carton not found.'::text, v_carton, v_carton; return;
  end if;
  insert into sales_order_carton (client, order_no, carton_no, customer, created_by)
  values (v_client, v_no, v_carton, v_order.customer, acting_user());
  return query select 0, ''::text, ''::text, v_carton;
end $$;

-- The lines of an order's cartons: one line per item and attributes of each
-- carton's received contents, replacing the lines earlier cartons made (all
-- or nothing; refused when one of those has been processed).
create or replace function sales_carton_detail_create(p_user_id text, p_client text, p_order_no text,
                                                      p_customer text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_order_no);
  v_refuse text := client_refusal(v_client, 'mnuEditSO');
  v_order  sales_order_master;
  v_base   integer;
  v_count  integer;
begin
  if v_refuse is not null then
    return query select * from refusal_row(v_refuse, coalesce(p_client, '')); return;
  end if;
  select * into v_order from sales_order_master h where h.client = v_client and h.order_no = v_no
     and (clean_key(p_customer) is null or h.customer = clean_key(p_customer)) for update;
  if not found then
    return query select * from status_row(-1, 'Error! Sales order not found.', coalesce(v_no, '')); return;
  end if;
  if not outbound_releasable(v_order.status) then
    return query select * from status_row(-1, 'Error! Lines cannot be changed in ' || v_order.status || ' status.', v_no);
    return;
  end if;
  if not exists (select 1 from sales_order_carton c where c.client = v_client and c.order_no = v_no) then
    return query select * from status_row(-1, 'No Carton is selected.'); return;
  end if;
  if exists (select 1 from sales_order_line l where l.client = v_client and l.order_no = v_no and l.carton_no is not null
                and (l.status <> 'WAITING' or l.qty_allocated > 0 or l.qty_picked > 0)) then
    return query select * from status_row(-1, 'Error! Carton lines have been processed.', v_no); return;
  end if;
  if not exists (select 1 from receipt_scan s join sales_order_carton c on c.client = s.client and c.carton_no = s.carton_no
                  where c.client = v_client and c.order_no = v_no and s.status = 'POSTED' and s.item_no is not null) then
    return query select * from status_row(-1, 'Error! The cartons hold nothing to order.', v_no); return;
  end if;
  delete from sales_order_line l where l.client = v_client and l.order_no = v_no and l.carton_no is not null;
  select coalesce(max(l.line_no), 0) into v_base from sales_order_line l where l.client = v_client and l.order_no = v_no;
  insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, grade, lot_no, batch_no,
                                expiry_date, item_size, item_color, item_class, input_uom, input_qty, carton_no,
                                created_by)
  select v_client, v_no, v_base + row_number() over (order by x.carton_no, x.item_no), x.item_no,
         lu.uom, x.units, 'WAITING', x.grade, x.lot_no, x.batch_no, x.expiry_date,
         x.item_size, x.item_color, x.item_class, lu.uom, x.units, x.carton_no,
         acting_user()
    from (select s.carton_no, s.item_no, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.item_size, s.item_color,
                 s.item_class,
                 sum(case when s.sign = '-' then -1 else 1 end * s.qty * coalesce(uom_factor(v_client, s.item_no, s.uom), 1)) as units
            from receipt_scan s
            join sales_order_carton c on c.client = s.client and c.carton_no = s.carton_no
           where c.client = v_client and c.order_no = v_no and s.status = 'POSTED' and s.item_no is not null
           group by s.carton_no, s.item_no, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.item_size, s.item_color,
                    s.item_class
          having sum(case when s.sign = '-' then -1 else 1 end * s.qty) > 0) x
    left join item_loose_unit lu on lu.client = v_client and lu.item_no = x.item_no;
  get diagnostics v_count = row_count;
  if v_count = 0 then
    return query select * from status_row(-1, 'Error! The cartons hold nothing to order.', v_no); return;
  end if;
  return query select * from status_row(0, 'Carton details created.', count_text(v_count, 'line') || ' written.');
end $$;

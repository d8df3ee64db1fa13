begin;
select plan(2);

-- The sales order screen's lines ("get_sales_details") look the order up
-- once and read its lines with their item descriptions. Its rows are those
-- of the form that joined the order to every line (kept below as
-- pg_temp.sales_details_joined), for every order of the demo and of a small
-- fixture (a line of an item without a product row), the order's customer,
-- no customer, another customer, one line, a line number with spaces, an
-- unknown order and arguments written with spaces and lower case.
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.sales_details_joined(p_client text, p_customer text, p_order_no text,
                                             p_line_no text default null, p_grid_key text default null)
returns table(line_no integer, item_no text, description text, input_uom text, input_qty numeric,
  whole_uom text, whole numeric, qty_ordered numeric, qty_allocated numeric, qty_backorder numeric,
  qty_picked numeric, line_status text, grade text, lot_no text, batch_no text, expiry_date date,
  item_size text, item_color text, item_class text, pallet text, location_picked text,
  currency text, unit_price numeric, receipt_date date, prod_date date, supplier text, custom_lot text,
  ppq_packing text, ppq_qty text, user_defined text, udf1 text, udf2 text, udf3 text, udf4 text, udf5 text,
  udf6 text, line_remark text, line_discount numeric, line_gst numeric, origin_country text, serial_no text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client   text := clean_key(p_client);
  v_no       text := clean_key(p_order_no);
  v_customer text := clean_key(p_customer);
  v_line     text := clean_text(p_line_no);
begin
  if client_refusal(v_client) is not null then
    return;
  end if;
  return query
  select l.line_no, l.item_no, p.description, l.input_uom, l.input_qty, l.whole_uom, l.whole_qty, l.qty_ordered,
         l.qty_allocated, l.qty_backorder, l.qty_picked, l.status, l.grade, l.lot_no, l.batch_no, l.expiry_date,
         l.item_size, l.item_color, l.item_class, l.pallet_no, l.location, l.currency, l.unit_price, l.receipt_date,
         l.production_date, l.supplier, l.custom_lot, l.ppq_packing, l.ppq_qty, l.user_defined, l.udf1, l.udf2,
         l.udf3, l.udf4, l.udf5, l.udf6, l.line_remark, l.line_discount, l.line_gst, l.origin_country, l.serial_no
    from sales_order_line l
    join sales_order_master h on h.client = l.client and h.order_no = l.order_no
    left join product_master p on p.client = l.client and p.item_no = l.item_no
   where l.client = v_client and l.order_no = v_no
     and (v_customer is null or h.customer = v_customer)
     and (v_line is null or l.line_no::text = trim(p_line_no))
   order by l.line_no;
end $$;

insert into sales_order_master (client, order_no, customer, status, warehouse)
values ('ACME', 'SDO1', 'FAIRMART', 'DATA ENTRY', 'WH01');
-- lines of an item that is gone (stored before the item's key), written
-- with the keys off
set local session_replication_role = replica;
insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status)
values ('ACME', 'SDO1', 1, 'SD-NO-PRODUCT', 'EA', 2, 'WAITING'), ('ACME', 'SDO1', 2, 'SD-NO-PRODUCT', 'EA', 3, 'WAITING');
set local session_replication_role = origin;

create temp view t_cases as
  select c.* from (
    select h.client, h.order_no, v.customer, v.line_no
      from sales_order_master h,
           lateral (values (h.customer, null::text), (null, null), ('NOBODY', null), (h.customer, '1'),
                           (null, ' 2 ')) v(customer, line_no)
    union all
    select * from (values (' acme ', ' sdo1 ', ' fairmart ', null::text), ('ACME', 'SDO-NONE', null, null),
                          ('NOCLIENT', 'SDO1', null, null)) w) c;

select is_empty($$select c.*, x.* from t_cases c,
                    lateral (select * from get_sales_details(c.client, c.customer, c.order_no, c.line_no, 'SOENT01')
                             except all
                             select * from pg_temp.sales_details_joined(c.client, c.customer, c.order_no, c.line_no,
                                                                        'SOENT01')) x$$,
                'every line read is one of the joined form');
select is((select string_agg(format('%s %s %s %s', c.order_no, c.customer, c.line_no, x.rows), ', '
                             order by c.client, c.order_no, c.customer, c.line_no)
             from t_cases c,
             lateral (select string_agg(r::text, '|') as rows
                        from get_sales_details(c.client, c.customer, c.order_no, c.line_no, 'SOENT01') r) x),
          (select string_agg(format('%s %s %s %s', c.order_no, c.customer, c.line_no, x.rows), ', '
                             order by c.client, c.order_no, c.customer, c.line_no)
             from t_cases c,
             lateral (select string_agg(r::text, '|') as rows
                        from pg_temp.sales_details_joined(c.client, c.customer, c.order_no, c.line_no, 'SOENT01') r) x),
          'the same lines in the same order, every figure written alike, for every case');

select * from finish();
rollback;

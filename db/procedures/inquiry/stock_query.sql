-- Free stock in these lists is stock "AVAIL" beyond its reservations and not
-- frozen by an open stock count (stock_frozen): what an order may take.

-- The stock query's pallet list ("STKQRYPLT" through the popup's general
-- query): a client's item by pallet, available stock only, in the column
-- order the query and its openers read (0 grade, 1 quantity, 2 reference,
-- 3 receipt date, 5 lot, 6 batch, 7 expiry, 8 production date, 9 colour,
-- 10 size, 11 class, 12 customs lot, 14 pre-pack packing, 15 pre-pack
-- quantity, 16 supplier, 17 the pallet ID as shown).
-- Options: 1 client, 2 item, 3 warehouse (blank: every warehouse).
create or replace function stock_query_pallet_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                                  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                                  p14 text, p15 text)
returns table(grade text, qty_avail text, reference text, receipt_date text, location text, lot_no text,
              batch_no text, expiry_date text, production_date text, item_color text, item_size text,
              item_class text, custom_lot text, warehouse text, ppq_packing text, ppq_qty text, supplier text,
              pallet text, rec_num text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
    select s.grade, (s.qty - s.qty_reserved)::text, s.receipt_no, s.receipt_date::text, s.location, s.lot_no,
           s.batch_no, s.expiry_date::text, s.production_date::text, s.item_color, s.item_size, s.item_class,
           s.custom_lot, s.warehouse, s.ppq_packing, s.ppq_qty, s.supplier, pallet_shown(s.pallet_no),
           s.stock_id::text
      from stock s
     where s.client = p1 and s.item_no = p2 and (nullif(trim(p3), '') is null or s.warehouse = p3)
       and (select client_refusal(p1)) is null and (select item_access_refusal(p1, p2)) is null
       and s.warehouse in (select aw from acting_warehouses() aw)
       and s.stock_status = 'AVAIL' and s.qty - s.qty_reserved > 0 and s.pallet_no is not null
       and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
     order by s.warehouse, s.pallet_no, s.stock_id
     limit 500;
end $$;

-- The stock query's location list ("STKQRYLOC"): free stock of a client's
-- item summed by location and attributes, column 17 the location.
-- Options: 1 client, 2 item, 3 warehouse (blank: every warehouse).
create or replace function stock_query_location_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                                    p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                                    p14 text, p15 text)
returns table(grade text, qty_avail text, reference text, receipt_date text, location_zone text, lot_no text,
              batch_no text, expiry_date text, production_date text, item_color text, item_size text,
              item_class text, custom_lot text, warehouse text, ppq_packing text, ppq_qty text, supplier text,
              location text)
language sql stable as $$
  select s.grade, sum(s.qty - s.qty_reserved)::text, min(s.receipt_no), min(s.receipt_date)::text, min(l.zone),
         s.lot_no, s.batch_no, s.expiry_date::text, s.production_date::text, s.item_color, s.item_size,
         s.item_class, s.custom_lot, s.warehouse, s.ppq_packing, s.ppq_qty, s.supplier, s.location
    from stock s
    left join location l on l.warehouse = s.warehouse and l.location = s.location
   where s.client = p1 and s.item_no = p2 and (nullif(trim(p3), '') is null or s.warehouse = p3)
     and (select client_refusal(p1)) is null and (select item_access_refusal(p1, p2)) is null
     and s.warehouse in (select aw from acting_warehouses() aw)
     and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved and s.location is not null
     and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
   group by s.warehouse, s.location, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date,
            s.item_color, s.item_size, s.item_class, s.custom_lot, s.ppq_packing, s.ppq_qty, s.supplier
   order by s.warehouse, s.location, s.expiry_date nulls last
   limit 500
$$;

-- Stock of a client's item summed by its attributes, in the stock list's
-- column order (0 grade, 1 quantity, 2 reference, 3 receipt date, 4 how many
-- locations, 5 lot, 6 batch, 7 expiry, 8 production date, 9 colour, 10 size,
-- 11 class, 12 customs lot, 13 warehouse, 14 pre-pack packing, 15 pre-pack
-- quantity, 16 supplier, 17 the item). Every criterion given narrows the
-- list; a blank one is no criterion. p_available_only "Y": free available
-- stock only (the stock query), else every stock record with a quantity.
-- The stock query sends all eighteen arguments; the item inquiry's
-- sixteen-argument form (db/procedures/inquiry/item_query.sql) answers its
-- own layout, so each call finds exactly one function. Only clients of the
-- acting user's group answer.
create or replace function get_attribute_qty(p_key text, p_client text, p_item text, p_lot text,
                                             p_batch text, p_expiry date,
                                             p_prod date, p_grade text,
                                             p_size text, p_color text,
                                             p_class text, p_country text,
                                             p_ppq text, p_extra text,
                                             p_customer text, p_custom_lot text,
                                             p_available_only text, p_warehouse text)
returns table(grade text, qty_avail text, reference text, receipt_date date, locations text, lot_no text,
              batch_no text, expiry_date date, production_date date, item_color text, item_size text,
              item_class text, custom_lot text, warehouse text, ppq_packing text, ppq_qty text, supplier text,
              item_no text)
language sql stable as $$
  select s.grade,
         sum(case when upper(coalesce(p_available_only, '')) = 'Y' then s.qty - s.qty_reserved else s.qty end)::text,
         min(s.receipt_no), min(s.receipt_date)::date,
         count(distinct s.location)::text, s.lot_no, s.batch_no, s.expiry_date::date, s.production_date::date,
         s.item_color, s.item_size, s.item_class, s.custom_lot, s.warehouse, s.ppq_packing, s.ppq_qty, s.supplier,
         s.item_no
    from stock s
   where s.client = clean_key(p_client) and s.item_no = clean_key(p_item)
     and (select client_refusal(clean_key(p_client))) is null
     and (nullif(trim(p_lot), '') is null or s.lot_no = trim(p_lot))
     and (nullif(trim(p_batch), '') is null or s.batch_no = trim(p_batch))
     and (p_expiry is null or s.expiry_date = p_expiry)
     and (p_prod is null or s.production_date = p_prod)
     and (nullif(trim(p_grade), '') is null or s.grade = trim(p_grade))
     and (nullif(trim(p_size), '') is null or s.item_size = trim(p_size))
     and (nullif(trim(p_color), '') is null or s.item_color = trim(p_color))
     and (nullif(trim(p_class), '') is null or s.item_class = trim(p_class))
     and (nullif(trim(p_country), '') is null or s.country = trim(p_country))
     and (nullif(trim(p_ppq), '') is null or s.ppq_packing = trim(p_ppq))
     and (nullif(trim(p_custom_lot), '') is null or s.custom_lot = trim(p_custom_lot))
     and (nullif(trim(p_warehouse), '') is null or s.warehouse = clean_key(p_warehouse))
     and case when upper(coalesce(p_available_only, '')) = 'Y'
              then s.stock_status = 'AVAIL' and s.qty > s.qty_reserved and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
              else s.qty > 0 end
   group by s.item_no, s.warehouse, s.grade, s.lot_no, s.batch_no, s.expiry_date, s.production_date,
            s.item_color, s.item_size, s.item_class, s.custom_lot, s.ppq_packing, s.ppq_qty, s.supplier
   order by s.expiry_date nulls last, s.lot_no
   limit 500
$$;

-- The attribute list through the popup's general query ("STKQRY1"): the
-- free stock of a client's item by attributes. Options: 1 client, 2 item,
-- 3 warehouse (blank: every warehouse).
create or replace function stock_query_attribute_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
                                                     p8 text, p9 text, p10 text, p11 text, p12 text, p13 text,
                                                     p14 text, p15 text)
returns table(grade text, qty_avail text, reference text, receipt_date date, locations text, lot_no text,
              batch_no text, expiry_date date, production_date date, item_color text, item_size text,
              item_class text, custom_lot text, warehouse text, ppq_packing text, ppq_qty text, supplier text,
              item_no text)
language sql stable as $$
  select * from get_attribute_qty('STKQRY1', p1, p2, null, null, null, null, null, null, null, null, null, null, null, null, null, 'Y', p3)
$$;

-- Free stock of an item by grade, colour, class, unit and size, for the
-- size-colour matrices: one row per grade, colour, class and size. The
-- screens lay the sizes out as columns (the matrix layout names them).
-- Only clients of the acting user's group answer, and only stock of the
-- warehouses it may work in.
create or replace function item_size_color_stock_get(p_client text, p_item text, p_warehouse text default null)
returns table(grade text, item_color text, item_class text, uom text, item_no text, item_size text, qty_free numeric)
language sql stable as $$
  select coalesce(s.grade, ''), coalesce(s.item_color, ''), coalesce(s.item_class, ''),
         coalesce(lu.uom, ''),
         s.item_no, coalesce(s.item_size, ''), sum(s.qty - s.qty_reserved)
    from stock s
    left join item_loose_unit lu on lu.client = s.client and lu.item_no = s.item_no
   where s.client = clean_key(p_client) and s.item_no = clean_key(p_item)
     and (select client_refusal(clean_key(p_client))) is null
     and (nullif(trim(p_warehouse), '') is null or s.warehouse = clean_key(p_warehouse))
     and s.warehouse in (select aw from acting_warehouses() aw)
     and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved and not exists (select 1 from stock_frozen fz where fz.stock_id = s.stock_id)
   group by 1, 2, 3, 4, 5, 6
   order by 1, 2, 3, 6
$$;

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
           s.custom_lot, s.warehouse, s.ppq_packing, s.ppq_qty, s.supplier, left(s.pallet_no, -1),
           s.stock_id::text
      from stock s
     where s.client = p1 and s.item_no = p2 and (nullif(trim(p3), '') is null or s.warehouse = p3)
       and s.stock_status = 'AVAIL' and s.qty - s.qty_reserved > 0 and s.pallet_no is not null
     order by s.warehouse, s.pallet_no, s.stock_id
     limit 500;
end $$;

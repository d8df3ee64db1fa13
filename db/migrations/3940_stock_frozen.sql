-- The stock records an open stock count freezes: a record on a line of a
-- count still WAITING cannot be moved, picked, held or delivered until the
-- count is posted, closed or cancelled, so it is no free stock of any order,
-- transfer or issue. One relation that the freeze guard and every reader of
-- free stock join (never a function asked per stock row): a reader keeps a
-- record out with `not exists (select 1 from stock_frozen f where f.stock_id
-- = s.stock_id)`, which the planner makes an anti-join (an index probe per
-- record for a few records, one hash of the open counts' lines for many).
-- A record is on the lines of one open count (opening a count refuses stock
-- already being counted), but the relation does not rely on it: read it by
-- exists, or distinct, never joined for a row each.
create or replace view stock_frozen as
  select l.stock_id, l.stocktake_ref
    from stock_count_line l
    join stocktake_master m on m.stocktake_ref = l.stocktake_ref
   where m.status = 'WAITING' and l.stock_id is not null;

-- A fixed asset's residual value has a column of its own: book_value is the
-- value left after the depreciation so far (the purchase price at first),
-- residual_value what the asset is still worth at the end of its life, below
-- which no depreciation takes it.
--
-- The register's save used to write the residual value typed into
-- book_value. Such a row is told apart only while the asset has never been
-- depreciated: its book value is then its purchase price, so a book value
-- below the price is the residual typed, moved here into residual_value with
-- the price as the book value. A never depreciated row whose book value is
-- its price keeps it (the residual then is 0). A row depreciated already
-- cannot be told apart (its book value is the typed residual less the
-- depreciation taken): it keeps its book value and a residual of 0.
alter table acc_fixed_asset
  add column if not exists residual_value numeric not null default 0 check (residual_value >= 0);

update acc_fixed_asset f
   set residual_value = f.book_value, book_value = f.purchase_value
 where f.fy_code is null
   and f.book_value < f.purchase_value
   and f.residual_value = 0
   and not exists (select 1 from acc_asset_depreciation d where d.company = f.company and d.asset_id = f.asset_id);

-- An item's loose unit (its unit of measure packed in itself, the last by
-- sequence): the packing screens read it once per item of a packing's picked
-- units, by this index alone.
create index if not exists product_uom_loose_idx on product_uom (client, item_no, seq_no desc nulls last) include (uom)
  where packing = uom;

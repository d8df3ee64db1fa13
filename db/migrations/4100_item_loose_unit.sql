-- An item's loose unit: its unit of measure packed in itself (packing equal
-- to unit), the last by sequence where an item has more than one (the rule
-- of the packing screens' index product_uom_loose_idx). The unit that stock,
-- stock moves, tasks and receipts count an item's quantities in. One
-- relation that every read printing such a quantity with its unit joins by
-- client and item (never a lookup asked per row).
create or replace view item_loose_unit as
  select distinct on (u.client, u.item_no) u.client, u.item_no, u.uom
    from product_uom u
   where u.packing = u.uom
   order by u.client, u.item_no, u.seq_no desc nulls last;

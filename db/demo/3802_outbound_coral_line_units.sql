-- CORAL's demo orders, their delivery orders and their invoice carried the
-- unit EA, which CORAL's items do not have: CORAL counts its loose pieces in
-- PCS (0600_master_products.sql). A line's unit is one of its item's units,
-- so those lines take the item's loose unit. Its factor is 1 as EA's was, so
-- no quantity changes.
with loose as (
  select u.client, u.item_no, u.packing from product_uom u
   where u.client = 'CORAL' and u.lowest_uom = 'Y' and u.pkg_qty = 1)
update sales_order_line l set uom = x.packing
  from loose x
 where l.client = x.client and l.item_no = x.item_no and l.uom = 'EA'
   and not exists (select 1 from product_uom u where u.client = l.client and u.item_no = l.item_no and u.packing = l.uom);

with loose as (
  select u.client, u.item_no, u.packing from product_uom u
   where u.client = 'CORAL' and u.lowest_uom = 'Y' and u.pkg_qty = 1)
update delivery_order_line l set uom = x.packing
  from delivery_order d, loose x
 where d.delivery_order_no = l.delivery_order_no and x.client = d.client and x.item_no = l.item_no and l.uom = 'EA'
   and not exists (select 1 from product_uom u where u.client = d.client and u.item_no = l.item_no and u.packing = l.uom);

with loose as (
  select u.client, u.item_no, u.packing from product_uom u
   where u.client = 'CORAL' and u.lowest_uom = 'Y' and u.pkg_qty = 1)
update invoice_detail l set uom = x.packing
  from loose x
 where l.client = x.client and l.item_no = x.item_no and l.uom = 'EA'
   and not exists (select 1 from product_uom u where u.client = l.client and u.item_no = l.item_no and u.packing = l.uom);

-- Orders made since by the pick list upload, the VMI screen, a merge or a
-- duplicate could still hold no address (the upload gave the deliver-to code
-- alone): each such order takes its customer's main delivery address, as
-- those roads now give it (sales_order_address_fill): the customer's delivery
-- address of its own code, else the customer's own address. An order with
-- any part of an address keeps what it has; a customer without any address
-- gives none. The deliver-to code the upload set alone is replaced with the
-- address's own.
update sales_order_master h
   set dlvr_code = a.delivery, dlvr_to = a.name, dlvr_street = a.street, dlvr_bldg = a.building,
       dlvr_street3 = a.street3, dlvr_town = a.town, dlvr_state = a.state, dlvr_country = a.country,
       dlvr_postcode = a.post_code
  from customer_master m
  left join customer_delivery d
    on d.client = m.client and d.customer = m.customer and d.delivery = m.customer and d.status <> 'INACTIVE'
  cross join lateral (
    select d.delivery, coalesce(nullif(trim(d.delivery_name), ''), m.customer_name) as name, d.street, d.building,
           d.street3, d.town, d.state, d.country, d.post_code
     where d.delivery is not null
    union all
    select null, m.customer_name, m.street, m.building, m.street3, m.town, m.state, m.country, m.post_code
     where d.delivery is null) a
 where m.client = h.client and m.customer = h.customer
   and coalesce(trim(h.dlvr_to), '') || coalesce(trim(h.dlvr_street), '') || coalesce(trim(h.dlvr_bldg), '')
       || coalesce(trim(h.dlvr_street3), '') || coalesce(trim(h.dlvr_town), '') || coalesce(trim(h.dlvr_state), '')
       || coalesce(trim(h.dlvr_country), '') || coalesce(trim(h.dlvr_postcode), '') = ''
   and coalesce(trim(a.street), '') || coalesce(trim(a.building), '') || coalesce(trim(a.street3), '')
       || coalesce(trim(a.town), '') || coalesce(trim(a.post_code), '') <> '';

-- Transfer orders go to their destination warehouse: one without an address
-- takes that warehouse's.
update sales_order_master h
   set dlvr_code = w.warehouse, dlvr_to = coalesce(nullif(trim(w.description), ''), w.warehouse),
       dlvr_street = w.address, dlvr_bldg = w.building, dlvr_street3 = w.street3, dlvr_town = w.town,
       dlvr_state = w.state, dlvr_country = w.country, dlvr_postcode = w.post_code
  from inter_whse_transfer t
  join warehouse w on w.warehouse = t.whse_dest
 where t.client = h.client and t.order_no = h.order_no and h.order_type = 'TRANSFER'
   and coalesce(trim(h.dlvr_to), '') || coalesce(trim(h.dlvr_street), '') || coalesce(trim(h.dlvr_town), '')
       || coalesce(trim(h.dlvr_postcode), '') = '';

-- A customer's address is where its goods go: an order saved with no
-- delivery address at all (the customer had no delivery address of its own
-- code, so the order screen filled none) takes the customer's main delivery
-- address, as the order screen now fills it (get_customer_info): the
-- customer's delivery address of its own code, else the customer's own
-- address. The delivery orders and labels read the order's address. An order
-- with any part of an address keeps what it has; a customer without any
-- address gives none.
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
   and coalesce(trim(h.dlvr_to), '') = '' and coalesce(trim(h.dlvr_street), '') = ''
   and coalesce(trim(h.dlvr_bldg), '') = '' and coalesce(trim(h.dlvr_street3), '') = ''
   and coalesce(trim(h.dlvr_town), '') = '' and coalesce(trim(h.dlvr_state), '') = ''
   and coalesce(trim(h.dlvr_country), '') = '' and coalesce(trim(h.dlvr_postcode), '') = ''
   and coalesce(trim(a.street), '') || coalesce(trim(a.building), '') || coalesce(trim(a.street3), '')
       || coalesce(trim(a.town), '') || coalesce(trim(a.post_code), '') <> '';

-- A key's rows (a pallet's stock and its record, a stock record, a
-- document's header) are tested a row at a time (key_rows_refusal), each
-- client's access and each warehouse once for rows that follow one another,
-- a warehouse's grant before its record, a probe only when the group's
-- access needs it. It must answer what the rule answers, written as one
-- statement testing every distinct row (pg_temp.rows_refusal_rule, the
-- test as it was): the first refusal of the rows in their order (client,
-- warehouse, item), a row of a client the user may not work on passed over,
-- a warehouse of no record not refused, an item not there not refused, and
-- whether any row names a client. The cases: pallets whose rows mix
-- clients, warehouses and items (so that a row's answer is not the one
-- before it: a closed client's row in a refused warehouse between two open
-- ones, a refused warehouse after a granted one, an item refused after its
-- warehouse passed, the same warehouse again under another client), their
-- stock records, documents and keys of no row, for scopes of every shape
-- (limited in each kind or not, to a client or not, refused, of no group).
begin;
select plan(6);

create function pg_temp.rows_refusal_rule(p_kind text, p_key text, p_client text, p_scope jsonb,
                                            out refusal text, out named_client boolean)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
declare
  s jsonb := p_scope;
  v_every_brand boolean := (p_scope->>'every_brand')::boolean;
  v_every_product_group boolean := (p_scope->>'every_product_group')::boolean;
  v_key    text := trim(p_key);
  v_upper  text := upper(trim(p_key));
  v_stock_id bigint := case when trim(p_key) ~ '^[0-9]{1,18}$' then trim(p_key)::bigint end;
begin
  if clean_text(p_key) is null then
    refusal := null;
    named_client := false;
    return;
  end if;
  select (array_agg(f.refusal order by f.client, f.warehouse, f.item_no) filter (where f.refusal is not null))[1],
         coalesce(bool_or(f.client is not null), false)
    into refusal, named_client
    from (select kr.client, kr.warehouse, kr.item_no,
            case
              when kr.client is not null
                   and not (s->>'refusal' is null and s->>'item_group' is not null and trim(kr.client) <> ''
                            and (select true from client_master c where c.client = kr.client limit 1) is not null
                            and ((s->>'every_client')::boolean
                                 or (select true from user_group_access_control a
                                      where a.groupid = s->>'item_group' and a.access_kind = 'CLIENT'
                                        and a.code = trim(kr.client) and a.grant_flag = 'Y' limit 1) is not null))
                then null
              when kr.whse is not null and not (s->>'every_warehouse')::boolean
                   and (select true from warehouse w where w.warehouse = kr.whse limit 1) is not null
                   and (select true from user_group_access_control a
                         where a.groupid = s->>'warehouse_group' and a.access_kind = 'WAREHOUSE'
                           and a.code = kr.whse and a.grant_flag = 'Y' limit 1) is null
                then 'Error! User is not authorised for warehouse ' || kr.whse || '.'
              when kr.item_no is not null and kr.client is not null and not (v_every_brand and v_every_product_group)
                   and (select not (s->>'item_group' is not null
                                    and (v_every_brand
                                         or (select true from user_group_access_control a
                                              where a.groupid = s->>'item_group' and a.access_kind = 'BRAND'
                                                and a.code = m.brand and a.grant_flag = 'Y' limit 1) is not null)
                                    and (v_every_product_group
                                         or (select true from user_group_access_control a
                                              where a.groupid = s->>'item_group' and a.access_kind = 'PRODUCT GROUP'
                                                and a.code = m.product_group and a.grant_flag = 'Y' limit 1) is not null))
                          from product_master m
                         where m.client = clean_key(kr.client) and m.item_no in (trim(kr.item_no), upper(trim(kr.item_no)))
                         limit 1)
                then 'Error! User is not authorised for item ' || upper(trim(kr.item_no)) || ' of client '
                     || clean_key(kr.client) || '.'
            end as refusal
            from (select distinct k.client, k.warehouse, clean_key(k.warehouse) as whse, k.item_no
                    from (-- a pallet's and a stock record's rows as key_rows finds them, read here
                          -- (the most common keys: key_rows' call and its answer's copy cost a
                          -- pallet's enquiry a fifth of its check)
                          select s.client, s.warehouse, s.item_no from stock s
                           where p_kind = 'PALLET' and s.pallet_no in (v_key, v_upper)
                          union all
                          select p.client, p.warehouse, null::text from pallet p
                           where p_kind = 'PALLET' and p.pallet_no in (v_key, v_upper)
                          union all
                          select s.client, s.warehouse, s.item_no from stock s
                           where p_kind = 'STOCK' and s.stock_id = v_stock_id
                          union all
                          select r.client, r.warehouse, r.item_no from public.key_rows(p_kind, p_key, p_client) r
                           where p_kind not in ('PALLET', 'STOCK')) k) kr
          -- (each row's test made once: pulled up into the aggregate it
          -- was made once for the refusal and once for its filter)
          offset 0) f;
end $$;


-- Brands and product groups of the demo items the pallets carry.
update product_master set brand = 'KR-SUN', product_group = 'FOOD' where client = 'ACME' and item_no = 'CEREAL-500';
update product_master set brand = 'KR-MOON', product_group = 'FOOD' where client = 'ACME' and item_no = 'JUICE-1L';
update product_master set brand = 'KR-SUN', product_group = 'TOPS' where client = 'CORAL' and item_no = 'TEE-BASIC';
update product_master set brand = 'KR-SUN', product_group = 'CABLES' where client = 'BETA' and item_no = 'USB-C-1M';

-- The pallets: KRP1 of three clients in two warehouses (its record in WH01),
-- KRP2 of one client and two items in WH02 then WH01, KRP3 a record alone,
-- KRP4 of a warehouse's rows in DC01 after WH02 of another client, KRP5 of
-- an open client's row and then a row of one SUPERVISORS may not work on.
insert into pallet (pallet_no, warehouse, client) values
  ('KRP10', 'WH01', 'ACME'), ('KRP20', 'WH02', 'ACME'), ('KRP30', 'DC01', 'BETA'), ('KRP40', 'DC01', null),
  ('KRP50', 'WH01', 'ACME');
insert into stock (warehouse, location, client, item_no, pallet_no, qty, qty_reserved, grade) values
  ('WH01', 'A01-01-1', 'ACME', 'CEREAL-500', 'KRP10', 5, 0, 'A'),
  ('WH02', 'F-001', 'ACME', 'JUICE-1L', 'KRP10', 5, 0, 'A'),
  ('WH02', 'F-001', 'BETA', 'USB-C-1M', 'KRP10', 5, 0, 'A'),
  ('WH01', 'A01-01-1', 'CORAL', 'TEE-BASIC', 'KRP10', 5, 0, 'A'),
  ('WH02', 'F-001', 'ACME', 'CEREAL-500', 'KRP20', 5, 0, 'A'),
  ('WH01', 'A01-01-1', 'ACME', 'JUICE-1L', 'KRP20', 5, 0, 'A'),
  ('WH02', 'F-001', 'CORAL', 'TEE-BASIC', 'KRP40', 5, 0, 'A'),
  ('DC01', 'A-01-01-01', 'BETA', 'USB-C-1M', 'KRP40', 5, 0, 'A'),
  ('WH01', 'A01-01-1', 'ACME', 'CEREAL-500', 'KRP50', 5, 0, 'A'),
  ('WH02', 'F-001', 'CORAL', 'TEE-BASIC', 'KRP50', 5, 0, 'A');

-- The groups' grants: SUPERVISORS granted WH01, KR-SUN, FOOD and the
-- clients ACME and BETA; CLERKS WH02 and DC01, KR-MOON, FOOD and TOPS;
-- GUESTS nothing.
delete from user_group_access_control where groupid in ('SUPERVISORS', 'CLERKS', 'GUESTS');
insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by)
select g, k, c, 'Y', 'TEST' from (values
  ('SUPERVISORS', 'WAREHOUSE', 'WH01'), ('SUPERVISORS', 'BRAND', 'KR-SUN'), ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD'),
  ('SUPERVISORS', 'CLIENT', 'ACME'), ('SUPERVISORS', 'CLIENT', 'BETA'),
  ('CLERKS', 'WAREHOUSE', 'WH02'), ('CLERKS', 'WAREHOUSE', 'DC01'), ('CLERKS', 'BRAND', 'KR-MOON'),
  ('CLERKS', 'PRODUCT GROUP', 'FOOD'), ('CLERKS', 'PRODUCT GROUP', 'TOPS')) v(g, k, c);

-- Scopes of every shape: each group with each kind limited or not, to its
-- clients or every client; refused; of no group.
create temp table kr_scope as
select jsonb_build_object('client', true, 'refusal', null, 'user_group', g, 'warehouse_group', g, 'item_group', g,
                          'every_warehouse', w, 'every_brand', b, 'every_product_group', p, 'every_client', c) as scope
  from unnest(array['SUPERVISORS', 'CLERKS', 'GUESTS']) g, unnest(array[true, false]) w, unnest(array[true, false]) b,
       unnest(array[true, false]) p, unnest(array[true, false]) c
union all
select '{"client": true, "refusal": "Error! You are not signed on.", "user_group": null, "warehouse_group": "SUPERVISORS",
         "item_group": null, "every_warehouse": false, "every_brand": null, "every_product_group": null, "every_client": null}'
union all
select '{"client": false, "refusal": null, "user_group": null, "warehouse_group": "CLERKS", "item_group": null,
         "every_warehouse": false, "every_brand": null, "every_product_group": null, "every_client": null}';

-- The keys: the pallets as stored and in lower case, a pallet's shown form
-- (which names no pallet: a key names the pallet of exactly its ID), a
-- pallet of no row, their stock records, documents with and without their client, a
-- blank key.
create temp table kr_key as
select 'PALLET' as kind, k as key, null::text as client
  from unnest(array['KRP1', 'KRP10', 'krp20', 'KRP30', 'KRP40', 'KRP50', 'KRP9', 'A000000001', ' ']) k
union all
select 'STOCK', s.stock_id::text, null from stock s where s.pallet_no like 'KRP%'
union all
select 'STOCK', k, null from unnest(array['0', 'x1']) k
union all
select 'RECEIPT', r.receipt_no, r.client from receipt_master r
union all
select 'ORDER', o.order_no, o.client from sales_order_master o
union all
select 'RECEIPT', r.receipt_no, null from receipt_master r
union all
select 'WORKS ORDER', w.works_order_no, null from works_orders w;

create temp table kr_answer as
select k.kind, k.key, k.client, s.scope,
       (select row(n.refusal, n.named_client)::text from key_rows_refusal(k.kind, k.key, k.client, s.scope) n) as now,
       (select row(r.refusal, r.named_client)::text from pg_temp.rows_refusal_rule(k.kind, k.key, k.client, s.scope) r) as rule
  from kr_key k, kr_scope s;

select is((select array_agg(kind || ' ' || key || coalesce(' ' || client, '') || ' ' || scope::text || ': ' || now
                            || ' / the rule: ' || rule order by kind, key, scope::text)
             from kr_answer where now is distinct from rule),
          null, 'a key''s rows tested a row at a time answer as the rule, for every key and scope');
-- The cases say something: refusals of each kind, answers that are not the
-- first row's, and keys passed.
select ok((select count(distinct now) from kr_answer where now like '%warehouse%') >= 3
          and (select count(distinct now) from kr_answer where now like '%item%') >= 3,
          'several warehouses and items are refused among the cases');
select ok(exists (select 1 from kr_answer where key = 'KRP10' and now like '%item JUICE-1L%')
          and exists (select 1 from kr_answer where key = 'KRP10' and now like '%warehouse WH02%')
          and exists (select 1 from kr_answer where key = 'KRP40' and now like '%warehouse DC01%')
          and exists (select 1 from kr_answer where key = 'KRP50' and now = '(,t)' and scope->>'user_group' = 'SUPERVISORS'
                         and not (scope->>'every_client')::boolean and not (scope->>'every_warehouse')::boolean),
          'a refusal of a row after the first is found, and a closed client''s row after an open one passed over');
select ok((select count(*) from kr_answer where now = '(,t)') > 10 and (select count(*) from kr_answer where now = '(,f)') > 10,
          'keys passed, of rows naming a client and of none');


-- The wrapper hands over the call's warehouses it found granted
-- (warehouse_granted), whose rows then need no probe: with every code the
-- group is granted handed over, the answer is still the rule's.
select is((select array_agg(k.kind || ' ' || k.key || ' ' || s.scope::text || ': ' || n::text order by k.kind, k.key, s.scope::text)
             from kr_key k, kr_scope s,
                  lateral (select row(x.refusal, x.named_client)::text as n
                             from key_rows_refusal(k.kind, k.key, k.client, s.scope,
                                                   (select array_agg(w.code) from (
                                                      select w.warehouse as code from warehouse w
                                                       where warehouse_granted(w.warehouse, s.scope) is not null) w)) x) g
            where g.n is distinct from (select a.rule from kr_answer a
                                         where a.kind = k.kind and a.key = k.key and a.client is not distinct from k.client
                                           and a.scope = s.scope)),
          null, 'the warehouses found granted handed over, a key''s rows answer as the rule');
-- warehouse_granted: the code when the group may work in it (granted, or
-- every warehouse), else null.
select is(array[warehouse_granted(' wh01 ', '{"every_warehouse": false, "warehouse_group": "SUPERVISORS"}'),
                warehouse_granted('WH02', '{"every_warehouse": false, "warehouse_group": "SUPERVISORS"}'),
                warehouse_granted('WH02', '{"every_warehouse": true, "warehouse_group": "SUPERVISORS"}'),
                warehouse_granted(' ', '{"every_warehouse": true, "warehouse_group": "SUPERVISORS"}'),
                warehouse_granted('WH01', '{"every_warehouse": false, "warehouse_group": "GUESTS"}'),
                warehouse_granted('WH01', '{"every_warehouse": false, "warehouse_group": null}')],
          array['WH01', null, 'WH02', null, null, null],
          'a warehouse is found granted only when the group may work in it');

select * from finish();
rollback;

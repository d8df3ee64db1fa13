-- Helpers that every business folder's procedures share. They are plpgsql so
-- that they may name procedures of folders loaded after core.

-- Keys are kept trimmed and in upper case; a blank key is no key.
create or replace function clean_key(p_value text)
returns text
language sql immutable as $$
  select nullif(upper(trim(p_value)), '')
$$;

-- Texts are kept trimmed; a blank text is no text.
create or replace function clean_text(p_value text)
returns text
language sql immutable as $$
  select nullif(trim(p_value), '')
$$;

-- A count and its noun as a message says them, the noun agreeing with the
-- count: "1 variance", "2 variances", "0 variances"; a noun whose plural is
-- not the noun and "s" gives it ("1 activity", "3 activities").
create or replace function count_text(p_count numeric, p_noun text, p_plural text default null)
returns text
language sql immutable as $$
  select format('%s %s', coalesce(p_count, 0),
                case when abs(coalesce(p_count, 0)) = 1 then p_noun else coalesce(p_plural, p_noun || 's') end)
$$;

-- Whether a user group is limited in a kind of access ("CLIENT",
-- "WAREHOUSE", "BRAND" ...): it works only with the codes of the kind granted
-- to it, and with none while none is. A group is unrestricted in a kind only
-- while it was never limited in it; once a code of the kind was granted it
-- stays limited, whatever is taken back or purged (user_group_access_limit,
-- marked when a code is granted). Storage zones (kind "STORAGE ZONE", the
-- zone rows of user_group_access) and customers (kind "CUSTOMER",
-- user_group_customer) follow the same rule.
-- (Both plpgsql: as sql functions with sub-selects they were planned again
-- on every call, and every client check of every call reads them. One
-- statement per table, each run only when the ones before found nothing: a
-- statement over all four opened and locked all four tables every time.)
create or replace function group_access_limited(p_group text, p_kind text)
returns boolean
language plpgsql stable as $$
begin
  if exists (select 1 from user_group_access_limit l where l.groupid = p_group and l.access_kind = p_kind) then
    return true;
  end if;
  -- (In key order, not as exists: the plan kept for any group read every
  -- grant of every group for a group never limited in the kind, the most
  -- common answer; exists drops an order by.)
  perform from user_group_access_control a
    where a.groupid = p_group and a.access_kind = p_kind and a.grant_flag = 'Y'
    order by a.groupid, a.access_kind, a.code limit 1;
  if found then
    return true;
  end if;
  if p_kind = 'STORAGE ZONE' then
    return exists (select 1 from user_group_access z where z.groupid = p_group and z.access_type = 'S');
  end if;
  if p_kind = 'CUSTOMER' then
    return exists (select 1 from user_group_customer_limit m where m.groupid = p_group)
        or exists (select 1 from user_group_customer c where c.groupid = p_group and c.grant_flag = 'Y');
  end if;
  return false;
end $$;

-- Whether the group may use a code of the kind: not limited in the kind, or
-- the code granted.
create or replace function group_access_open(p_group text, p_kind text, p_code text)
returns boolean
language plpgsql stable as $$
begin
  return not group_access_limited(p_group, p_kind)
      or exists (select 1 from user_group_access_control a
                  where a.groupid = p_group and a.access_kind = p_kind and a.code = p_code and a.grant_flag = 'Y');
end $$;

-- Whether a group is limited to customers for one client: a customer of that
-- client was granted to it once (user_group_customer_limit, marked when a
-- customer is granted). Customers are granted per client, so a limit ticked
-- for one client never reaches another's customers.
create or replace function group_customer_limited(p_group text, p_client text)
returns boolean
language sql stable as $$
  select exists (select 1 from user_group_customer_limit m where m.groupid = p_group and m.client_code = p_client)
      or exists (select 1 from user_group_customer c
                  where c.groupid = p_group and c.client_code = p_client and c.grant_flag = 'Y')
$$;

-- Whether a group may work for a client's customer (the customers it sells
-- to, picks for and delivers to): for a client it was never limited to
-- customers of, for every customer; for one it was, only for the customers of
-- that client granted in user_group_customer, and for none while none is. A
-- document whose customer is the client itself (a transfer order between the
-- client's own warehouses) has no customer of the client to limit: open. No
-- group: no customer.
create or replace function group_customer_open(p_group text, p_client text, p_customer text)
returns boolean
language sql stable as $$
  select p_group is not null
     and (p_customer = p_client
          or not group_customer_limited(p_group, p_client)
          or exists (select 1 from user_group_customer c
                      where c.groupid = p_group and c.client_code = p_client
                        and c.customer_code = p_customer and c.grant_flag = 'Y'))
$$;

-- The acting user's access to customers, read once: the user's group (null
-- when the user may not act) and whether it works for every customer.
create or replace function acting_customer_scope(out user_group text, out every_customer boolean)
language plpgsql stable as $$
declare
  s record;
begin
  s := acting_client_scope();
  user_group := s.user_group;
  every_customer := user_group is not null and not group_access_limited(user_group, 'CUSTOMER');
end $$;

-- Null when the acting user's group may work for the client's customer; else
-- the refusal to show. A customer of no row is the caller's to refuse.
create or replace function customer_access_refusal(p_client text, p_customer text)
returns text
language plpgsql stable as $$
declare
  s record;
begin
  s := acting_customer_scope();
  if s.every_customer or group_customer_open(s.user_group, clean_key(p_client), clean_key(p_customer)) then
    return null;
  end if;
  return 'Error! User is not authorised for customer ' || coalesce(clean_key(p_customer), '')
         || ' of client ' || coalesce(clean_key(p_client), '') || '.';
end $$;

-- The acting user's access to items, read once: the user's group (null when
-- the user may not act) and whether it works with items of every brand and
-- of every product group (a group never limited in the kind,
-- group_access_limited, kinds "BRAND" and "PRODUCT GROUP").
create or replace function acting_item_scope(out user_group text, out every_brand boolean,
                                             out every_product_group boolean)
language plpgsql stable as $$
declare
  s record;
  v jsonb;
begin
  if client_session() then
    -- a client's read once a statement with its other limits
    v := acting_access_scope();
    user_group := v->>'item_group';
    every_brand := (v->>'every_brand')::boolean;
    every_product_group := (v->>'every_product_group')::boolean;
    return;
  end if;
  s := acting_client_scope();
  user_group := s.user_group;
  if user_group is null then
    return;
  end if;
  every_brand := not group_access_limited(user_group, 'BRAND');
  every_product_group := not group_access_limited(user_group, 'PRODUCT GROUP');
end $$;

-- Whether a group, as acting_item_scope read it, may work with an item of a
-- brand and product group: each kind it is limited in needs the item's code
-- granted (an item without a brand is of no granted brand). A sql function
-- that the planner inlines: a list reads the scope once in its FROM
-- (`cross join acting_item_scope() i`) and filters each row by two look-ups
-- of the grant by key, whatever the number of grants.
create or replace function item_access_open(p_group text, p_every_brand boolean, p_every_product_group boolean,
                                            p_brand text, p_product_group text)
returns boolean
language sql stable as $$
  select p_group is not null
     and (p_every_brand
          or exists (select 1 from user_group_access_control a
                      where a.groupid = p_group and a.access_kind = 'BRAND' and a.code = p_brand and a.grant_flag = 'Y'))
     and (p_every_product_group
          or exists (select 1 from user_group_access_control a
                      where a.groupid = p_group and a.access_kind = 'PRODUCT GROUP' and a.code = p_product_group
                        and a.grant_flag = 'Y'))
$$;

-- The acting user's access as the access checks of a call read it, once for
-- all of them (the wrappers of schema calls read it once a call and hand it
-- to each check; a check called alone reads it itself): one look-up of the
-- binding, session, user and group (acting_state), then the group's limits
-- in warehouses, brands and product groups. Keys: client (a client
-- connection, not the owner's scripts), acting_refusal (why the
-- connection may not act, as acting_refusal) with acting_group,
-- must_change and level (acting_state's, for call_refusal), refusal, user_id and
-- user_group (as acting_check(null) answers them), warehouse_group (the
-- group acting_warehouse_open reads), item_group (the group acting_client_scope
-- reads, null after a refusal), every_warehouse (warehouse_group never
-- limited in warehouses, or none), every_brand, every_product_group and
-- every_client (item_group never limited in the kind; null without an item
-- group), acting_user (acting_state's user_id, as acting_user answers it).
-- Read once a statement on a client connection that may act: noted under a
-- seal for the statement's later checks (acting_scope_note, acting_scope_noted),
-- which acting_state, acting_user, acting_client_scope and acting_item_scope
-- read too.
create or replace function acting_access_scope()
returns jsonb
language plpgsql stable as $$
declare
  v_noted      jsonb := acting_scope_noted();
  a            record;
  v_refusal    text;
  v_user       text;
  v_group      text;
  v_whse_group text;
  v_item_group text;
  v_whse_limited  boolean;
  v_brand_limited boolean;
  v_group_limited boolean;
  v_client_limited boolean;
begin
  if v_noted is not null then
    return v_noted;
  end if;
  a := acting_state_read();
  if a.client then
    v_refusal := coalesce(a.refusal, case when a.must_change then 'Error! Please change your password first.' end);
    v_whse_group := a.user_group;
    if v_refusal is null then
      v_user := a.user_id;
      v_group := a.user_group;
    end if;
  else
    -- the owner's scripts: the user named, his group read by user ID
    v_user := a.user_id;
    select u.user_group into v_whse_group from user_profile u where u.user_id = a.user_id;
  end if;
  if v_refusal is null then
    v_item_group := v_group;
    if v_item_group is null then
      select u.user_group into v_item_group from user_profile u
       where u.user_id = upper(trim(coalesce(v_user, ''))) and u.disable_flag <> 'Y';
    end if;
  end if;
  -- The three limits in one statement, each as group_access_limited reads
  -- it (the group's mark, or a code granted, found by key), whatever the
  -- number of grants.
  select exists (select 1 from user_group_access_limit l where l.groupid = v_whse_group and l.access_kind = 'WAREHOUSE')
         or (select true from user_group_access_control c
              where c.groupid = v_whse_group and c.access_kind = 'WAREHOUSE' and c.grant_flag = 'Y'
              order by c.groupid, c.access_kind, c.code limit 1) is not null,
         exists (select 1 from user_group_access_limit l where l.groupid = v_item_group and l.access_kind = 'BRAND')
         or (select true from user_group_access_control c
              where c.groupid = v_item_group and c.access_kind = 'BRAND' and c.grant_flag = 'Y'
              order by c.groupid, c.access_kind, c.code limit 1) is not null,
         exists (select 1 from user_group_access_limit l
                  where l.groupid = v_item_group and l.access_kind = 'PRODUCT GROUP')
         or (select true from user_group_access_control c
              where c.groupid = v_item_group and c.access_kind = 'PRODUCT GROUP' and c.grant_flag = 'Y'
              order by c.groupid, c.access_kind, c.code limit 1) is not null,
         exists (select 1 from user_group_access_limit l where l.groupid = v_item_group and l.access_kind = 'CLIENT')
         or (select true from user_group_access_control c
              where c.groupid = v_item_group and c.access_kind = 'CLIENT' and c.grant_flag = 'Y'
              order by c.groupid, c.access_kind, c.code limit 1) is not null
    into v_whse_limited, v_brand_limited, v_group_limited, v_client_limited;
  v_noted := jsonb_build_object(
    'client', a.client, 'acting_refusal', a.refusal, 'acting_group', a.user_group, 'must_change', a.must_change, 'level', a.level,
    'acting_user', a.user_id, 'refusal', v_refusal, 'user_id', v_user, 'user_group', v_group,
    'warehouse_group', v_whse_group, 'item_group', v_item_group,
    'every_warehouse', v_whse_group is null or not v_whse_limited,
    'every_brand', case when v_item_group is not null then not v_brand_limited end,
    'every_product_group', case when v_item_group is not null then not v_group_limited end,
    'every_client', case when v_item_group is not null then not v_client_limited end);
  if a.client and a.refusal is null then
    -- (a connection that may act is bound: its backend holds a key)
    v_noted := acting_scope_note(v_noted);
  end if;
  return v_noted;
end $$;

-- Whether the acting user, as acting_access_scope read his access, may work
-- on a client's documents and stock: client_access_refusal's answer (null)
-- for the user and group acting_check gives, without reading them again.
create or replace function scope_client_open(p_client text, p_scope jsonb)
returns boolean
language sql stable as $$
  select p_scope->>'refusal' is null and p_scope->>'item_group' is not null
     and coalesce(trim(p_client), '') <> ''
     and exists (select 1 from client_master m where m.client = p_client)
     and ((p_scope->>'every_client')::boolean
          or exists (select 1 from user_group_access_control a
                      where a.groupid = p_scope->>'item_group' and a.access_kind = 'CLIENT'
                        and a.code = trim(p_client) and a.grant_flag = 'Y'))
$$;

-- The limits a list's rows are kept within (the wrappers of schema calls,
-- call_wrappers_make, filter a read's rows by them): whether the acting
-- user's group works in every warehouse (else in those granted to
-- user_group), and its brand and product group scope (acting_item_scope).
-- Read once per call, from the access the wrapper read for its checks
-- (p_scope, acting_access_scope; null: read here). The owner's scripts are
-- limited in neither; a user of no group works in no warehouse and with no
-- item (fails closed).
drop function if exists acting_row_scope();
drop function if exists acting_row_scope(jsonb);
create or replace function acting_row_scope(p_scope jsonb default null, out every_warehouse boolean, out user_group text,
                                            out every_brand boolean, out every_product_group boolean)
language plpgsql stable as $$
declare
  s jsonb;
begin
  s := coalesce(p_scope, acting_access_scope());
  if not (s->>'client')::boolean then
    every_warehouse := true;
    every_brand := true;
    every_product_group := true;
    return;
  end if;
  -- the group as acting_check(null) answers it: none after a refusal
  user_group := s->>'user_group';
  if user_group is null then
    every_warehouse := false;
    every_brand := false;
    every_product_group := false;
    return;
  end if;
  every_warehouse := (s->>'every_warehouse')::boolean;
  every_brand := (s->>'every_brand')::boolean;
  every_product_group := (s->>'every_product_group')::boolean;
end $$;

-- Null when the acting user's group is limited to no warehouse, brand or
-- product group (acting_row_scope); else the refusal of a change to figures
-- that cover every warehouse and item of a client (p_what: what they are).
create or replace function row_limits_refusal(p_what text)
returns text
language plpgsql stable as $$
declare
  s record;
begin
  s := acting_row_scope();
  if s.every_warehouse and s.every_brand and s.every_product_group then
    return null;
  end if;
  return format('Error! %s cover every warehouse and item of the client: a user whose group is limited to '
                'warehouses, brands or product groups may not change them.', p_what);
end $$;

-- Null when the acting user may work with a client's item (its brand and
-- product group, item_access_open); else the refusal. An item that is not
-- there, or of a client the user may not work on, is the procedure's to
-- refuse (its own client check comes first and names nothing of the item).
-- p_scope: the acting user's access as acting_access_scope read it (null:
-- read here); a group that works with every brand and product group needs
-- nothing read.
-- (Once without the scope: a database loaded before keeps no second one.)
drop function if exists item_access_refusal(text, text);
create or replace function item_access_refusal(p_client text, p_item text, p_scope jsonb default null)
returns text
language plpgsql stable as $$
declare
  s jsonb;
  v_client text;
begin
  if clean_key(p_client) is null or clean_text(p_item) is null then
    return null;
  end if;
  s := coalesce(p_scope, acting_access_scope());
  if (s->>'every_brand')::boolean and (s->>'every_product_group')::boolean then
    return null;
  end if;
  -- The item found by its key, its client's access (scope_client_open)
  -- and its brand and product group (item_access_open) tested in one
  -- statement. (Those two written out: a sql function with a sub-select is
  -- never inlined, and was planned again on each call, 0.1-0.2 ms each.)
  v_client := clean_key(p_client);
  return (select case when s->>'refusal' is null and s->>'item_group' is not null
                           and (select true from client_master c where c.client = v_client limit 1) is not null
                           and ((s->>'every_client')::boolean
                                or (select true from user_group_access_control a
                                     where a.groupid = s->>'item_group' and a.access_kind = 'CLIENT'
                                       and a.code = v_client and a.grant_flag = 'Y' limit 1) is not null)
                           and not (((s->>'every_brand')::boolean
                                     or (select true from user_group_access_control a
                                          where a.groupid = s->>'item_group' and a.access_kind = 'BRAND'
                                            and a.code = m.brand and a.grant_flag = 'Y' limit 1) is not null)
                                    and ((s->>'every_product_group')::boolean
                                         or (select true from user_group_access_control a
                                              where a.groupid = s->>'item_group' and a.access_kind = 'PRODUCT GROUP'
                                                and a.code = m.product_group and a.grant_flag = 'Y' limit 1) is not null))
                      then 'Error! User is not authorised for item ' || upper(trim(p_item)) || ' of client '
                           || v_client || '.' end
            from product_master m
           where m.client = v_client and m.item_no in (trim(p_item), upper(trim(p_item)))
           limit 1);
end $$;

-- Null when the acting user's group may work with a code of a kind of access
-- ("BRAND", "PRODUCT GROUP": the brand or product group a list or a change
-- names); a blank code names none. Else the refusal. p_scope as above.
-- (Once without the scope: a database loaded before keeps no second one.)
drop function if exists access_code_refusal(text, text);
create or replace function access_code_refusal(p_kind text, p_code text, p_scope jsonb default null)
returns text
language plpgsql stable as $$
declare
  s jsonb;
  v_group text;
begin
  if clean_text(p_code) is null then
    return null;
  end if;
  s := coalesce(p_scope, acting_access_scope());
  v_group := s->>'item_group';
  if v_group is not null
     and (p_kind = 'BRAND' and (s->>'every_brand')::boolean
          or p_kind = 'PRODUCT GROUP' and (s->>'every_product_group')::boolean
          or group_access_open(v_group, p_kind, trim(p_code))) then
    return null;
  end if;
  return 'Error! User is not authorised for ' || lower(p_kind) || ' ' || trim(p_code) || '.';
end $$;

-- Null when the acting user's group may work in a warehouse
-- (acting_warehouse_open); else the refusal. A blank code, or one of no
-- warehouse, is the procedure's to answer. p_scope as above: a group never
-- limited in warehouses needs nothing read.
-- (Once without the scope: a database loaded before keeps no second one.)
drop function if exists warehouse_access_refusal(text);
create or replace function warehouse_access_refusal(p_warehouse text, p_scope jsonb default null)
returns text
language plpgsql stable as $$
declare
  s jsonb;
  v_whse text := clean_key(p_warehouse);
begin
  if v_whse is null then
    return null;
  end if;
  s := coalesce(p_scope, acting_access_scope());
  -- (the grant probed first: a granted warehouse needs its record not read)
  if (s->>'every_warehouse')::boolean
     or exists (select 1 from user_group_access_control a
                 where a.groupid = s->>'warehouse_group' and a.access_kind = 'WAREHOUSE' and a.code = v_whse
                   and a.grant_flag = 'Y')
     or not exists (select 1 from warehouse w where w.warehouse = v_whse) then
    return null;
  end if;
  return 'Error! User is not authorised for warehouse ' || v_whse || '.';
end $$;

-- The warehouse a call names (p_warehouse, cleaned) when the acting user's
-- group may work in it: every warehouse, or the code granted to the group
-- (its grant probed by key); null when not (refused, blank, or no granted
-- code: warehouse_access_refusal then says which). The wrappers of schema
-- calls read it once for each warehouse argument (call_warehouse_args) and
-- hand the granted codes to the checks after it: the key's rows and a read's
-- kept rows in such a warehouse need their grant not probed again.
-- p_scope as above.
create or replace function warehouse_granted(p_warehouse text, p_scope jsonb)
returns text
language plpgsql stable as $$
declare
  v_whse text := clean_key(p_warehouse);
begin
  if v_whse is null or (p_scope->>'every_warehouse')::boolean then
    return v_whse;
  end if;
  return (select a.code from user_group_access_control a
           where a.groupid = p_scope->>'warehouse_group' and a.access_kind = 'WAREHOUSE' and a.code = v_whse
             and a.grant_flag = 'Y' limit 1);
end $$;

-- The kind of key (key_rows) of the document a call names by a kind and a
-- number, from the words that the call sends under the kind's argument name
-- (the same words its procedure reads): the document types of attachments
-- and notes (p_doc_type; document_right), the reversal utility's kinds and
-- the receipt check sum's (p_kind), job costing's job types (p_job_type),
-- the serial entry's, the attribute series' and the management console's
-- modes (p_mode; a serial task's names its works order, the console's task
-- mode its task), the order query's modes (its grid key less the last
-- letter) and the words a screen names a key by when it found nothing
-- (p_what, key_refusal_get; "TRANSFER": either kind of transfer order). Null
-- for a word of a document kept in no warehouse: a purchase
-- order, a quotation (a company's), a set's bill of materials, a manual
-- interface workspace; such a document is not limited by warehouse.
create or replace function document_key_kind(p_arg text, p_word text)
returns text
language sql immutable as $$
  select k.kind from (values
    ('p_doc_type', 'RECEIPT', 'RECEIPT'), ('p_doc_type', 'GOODS RECEIPT', 'RECEIPT'),
    ('p_doc_type', 'SALESORDER', 'ORDER'), ('p_doc_type', 'SALES ORDER', 'ORDER'),
    ('p_doc_type', 'SALESORDER-POD', 'ORDER'), ('p_doc_type', 'DELIVERY ORDER', 'DELIVERY ORDER'),
    ('p_doc_type', 'INVOICE', 'INVOICE'), ('p_doc_type', 'STOCK ADJUSTMENT', 'ADJUSTMENT'),
    ('p_doc_type', 'SHIPMENT EXPORT', 'YARD SHIPMENT EXPORT'), ('p_doc_type', 'SHIPMENT IMPORT', 'YARD SHIPMENT IMPORT'),
    ('p_doc_type', 'PRODUCT', 'ITEM'),
    ('p_kind', 'S', 'RECEIPT'), ('p_kind', 'RECEIPT', 'RECEIPT'), ('p_kind', 'P', 'ORDER'),
    ('p_kind', 'DO', 'DELIVERY ORDER'), ('p_kind', 'INV', 'INVOICE'), ('p_kind', 'A', 'ADJUSTMENT'),
    ('p_job_type', 'INBOUND', 'RECEIPT'), ('p_job_type', 'OUTBOUND', 'TRUCK LOAD'),
    ('p_mode', 'R', 'RECEIPT'), ('p_mode', 'S', 'ORDER'), ('p_mode', 'RECEIPT', 'RECEIPT'), ('p_mode', 'SALES', 'ORDER'),
    ('p_mode', 'MNGSO', 'ORDER'), ('p_mode', 'MNGINVG', 'ORDER'), ('p_mode', 'MNGRC', 'RECEIPT'), ('p_mode', 'MNGWO', 'TASK'),
    ('p_key', 'SO', 'ORDER'), ('p_key', 'DO', 'DELIVERY ORDER'), ('p_key', 'IN', 'INVOICE'),
    ('p_key', 'RC', 'RECEIPT'), ('p_key', 'MNGSAPMD', 'MATERIAL DOCUMENT'), ('p_key', 'SHIP', 'YARD SHIPMENT'),
    ('p_key', 'STKCNT', 'STOCKTAKE'), ('p_key', 'WO', 'WORKS ORDER'), ('p_key', 'ITEM', 'ITEM'),
    ('p_what', 'RECEIPT', 'RECEIPT'), ('p_what', 'SALES ORDER', 'ORDER'), ('p_what', 'ORDER', 'ORDER'),
    ('p_what', 'TRANSFER ORDER', 'TRANSFER'), ('p_what', 'KIT ORDER', 'KIT ORDER'),
    ('p_what', 'WORKS ORDER', 'WORKS ORDER'), ('p_what', 'STOCK TAKE', 'STOCKTAKE'),
    ('p_what', 'RETURNS ADVICE', 'MRA'), ('p_what', 'ITEM', 'ITEM'), ('p_what', 'PALLET', 'PALLET')) k(arg, word, kind)
   where k.arg = lower(p_arg) and k.word = upper(trim(p_word))
$$;

-- The rows a key of stock or of a document reaches, each with its client,
-- warehouse and item (null for a document, whose warehouse is its header's):
-- a pallet ("PALLET": the pallet of exactly the ID given, as the call that
-- names it acts on it (call_pallet_key), its stock and its record), a
-- stock record ("STOCK", its number), and the documents of one warehouse by
-- their key ("RECEIPT", "ORDER", "KIT ORDER", "MATERIAL DOCUMENT",
-- "SHIPMENT" (a packing), "INVOICE" and "OWNER TRANSFER" (its header and the
-- items of its lines) of the client given; "WORKS ORDER", "DELIVERY ORDER",
-- "TRUCK LOAD", "DESPATCH LOAD", "CUSTOM LOT", "STOCKTAKE" by their own
-- key, and a works order's task ("TASK", its row number, with its item));
-- a stock adjustment ("ADJUSTMENT": the stock its moves took from and
-- put into, each with its item), a yard shipment ("YARD SHIPMENT", then its
-- direction or none for either) and a client's item ("ITEM": no warehouse,
-- its brand and product group) of the client given. A kind that the
-- document kind of a call names is found by document_key_kind; a kind of no
-- row here (a purchase order, a quotation, a set's bill of materials: kept
-- in no warehouse) reaches none; a return authorisation ("MRA", of no
-- warehouse) of the client given. With p_lines, a document's lines too, each
-- with its item (and a kit order's set and its components): what a group
-- limited to brands or product groups may not see part of, each item once (a
-- 2,000-line order of 200 items: 200 rows). Each by its index.
drop function if exists key_rows(text, text, text);
create or replace function key_rows(p_kind text, p_key text, p_client text default null, p_lines boolean default false)
returns table(client text, warehouse text, item_no text)
language plpgsql stable as $$
declare
  -- (The key as given and in upper case, each a value of its own: a
  -- condition "= any" of an array was planned again on every call.)
  v_key    text := trim(p_key);
  v_upper  text := upper(trim(p_key));
  v_client text := clean_key(p_client);
begin
  if clean_text(p_key) is null then
    return;
  end if;
  if p_kind = 'PALLET' then
    return query select s.client, s.warehouse, s.item_no from stock s where s.pallet_no in (v_key, v_upper)
                 union all
                 select p.client, p.warehouse, null::text from pallet p where p.pallet_no in (v_key, v_upper);
  elsif p_kind = 'STOCK' then
    if trim(p_key) ~ '^[0-9]{1,18}$' then
      return query select s.client, s.warehouse, s.item_no from stock s where s.stock_id = trim(p_key)::bigint;
    end if;
  elsif v_client is null and p_kind in ('RECEIPT', 'ORDER', 'KIT ORDER', 'SHIPMENT', 'MATERIAL DOCUMENT', 'INVOICE',
                                        'OWNER TRANSFER', 'ADJUSTMENT', 'ITEM', 'MRA', 'PURCHASE ORDER')
        or v_client is null and p_kind like 'YARD SHIPMENT%' then
    return;
  elsif p_kind = 'RECEIPT' then
    return query select d.client, d.warehouse, null::text from receipt_master d
                  where d.client = v_client and d.receipt_no in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from receipt_detail l
                    where l.client = v_client and l.receipt_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'ORDER' then
    return query select d.client, d.warehouse, null::text from sales_order_master d
                  where d.client = v_client and d.order_no in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from sales_order_line l
                    where l.client = v_client and l.order_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'KIT ORDER' then
    return query select d.client, d.warehouse, case when p_lines then d.setcode end from kit_order d
                  where d.client = v_client and d.kit_order in (v_key, v_upper);
    if p_lines then
      return query select l.client, null::text, l.item_no from kit_order_detail l
                    where l.client = v_client and l.kit_order in (v_key, v_upper)
                   union all
                   select b.client, null::text, b.item_no from kit_order d
                     join bom_detail b on b.client = d.client and b.setcode = d.setcode
                    where d.client = v_client and d.kit_order in (v_key, v_upper);
    end if;
  elsif p_kind = 'PURCHASE ORDER' then
    -- (kept in no warehouse: its lines' items alone)
    return query select d.client, null::text, null::text from purchase_order d
                  where d.client = v_client and d.po_no in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from purchase_order_line l
                    where l.client = v_client and l.po_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'MRA' then
    return query select d.client, null::text, null::text from mra_master d
                  where d.client = v_client and d.mra_ref in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from mra_detail l
                    where l.client = v_client and l.mra_ref in (v_key, v_upper);
    end if;
  elsif p_kind = 'SHIPMENT' then
    return query select d.client, d.warehouse, null::text from shipment_packing d
                  where d.client = v_client and d.shipment_no in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from shipment_packing_line l
                    where l.client = v_client and l.shipment_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'INVOICE' then
    return query select d.client, d.warehouse, null::text from invoice_master d
                  where d.client = v_client and d.invoice_no in (v_key, v_upper);
  elsif p_kind = 'OWNER TRANSFER' then
    return query select d.client, d.warehouse, null::text from owner_trf_master d
                  where d.client = v_client and d.owner_trf_ref in (v_key, v_upper)
                 union all
                 select i.client, null::text, i.item_no from owner_trf_detail l,
                        lateral (values (l.client, l.orig_item_no), (l.dest_client, l.dest_item_no)) i(client, item_no)
                  where l.client = v_client and l.owner_trf_ref in (v_key, v_upper) and i.item_no is not null;
  elsif p_kind = 'ADJUSTMENT' then
    return query select m.client, w.warehouse, m.item_no from stock_movement m,
                        lateral (values (m.warehouse_before), (m.warehouse_after)) w(warehouse)
                  where m.client = v_client and m.doc_ref in (v_key, v_upper) and m.move_type = 'A';
  elsif p_kind like 'YARD SHIPMENT%' then
    -- One row: none of its warehouses when the group reaches the shipment
    -- (yard_shipment_open), else the first it may not.
    return query select d.client, case when yard_shipment_open(d.client, d.direction, d.shipment_no) then null
                                       else coalesce(d.warehouse, (select min(c.warehouse) from shipment_container c
                                                                    where c.client = d.client and c.direction = d.direction
                                                                      and c.shipment_no = d.shipment_no)) end, null::text
                   from shipment_master d
                  where d.client = v_client and d.shipment_no in (v_key, v_upper)
                    and (nullif(trim(substr(p_kind, 14)), '') is null or d.direction = trim(substr(p_kind, 14)));
  elsif p_kind = 'TASK' then
    if trim(p_key) ~ '^[0-9]{1,18}$' then
      return query select t.client, coalesce(t.warehouse, w.warehouse), t.item_no
                     from works_order_task t join works_orders w on w.works_order_no = t.works_order_no
                    where t.row_id = trim(p_key)::bigint;
    end if;
  elsif p_kind = 'ITEM' then
    return query select d.client, null::text, d.item_no from product_master d
                  where d.client = v_client and d.item_no in (v_key, v_upper);
  elsif p_kind = 'MATERIAL DOCUMENT' then
    return query select d.client, d.warehouse, null::text from sap_material_document d
                  where d.client = v_client and d.mat_doc in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, l.warehouse, l.item_no from sap_material_document_line l
                    where l.client = v_client and l.mat_doc in (v_key, v_upper);
    end if;
  elsif p_kind = 'CUSTOM LOT' then
    return query select d.client, d.warehouse, null::text from warehouse_custom_lot d where d.custom_lot in (v_key, v_upper);
  elsif p_kind = 'WORKS ORDER' then
    return query select d.client, d.warehouse, null::text from works_orders d where d.works_order_no in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, null::text, l.item_no from works_order_task l where l.works_order_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'DELIVERY ORDER' then
    return query select d.client, d.warehouse, null::text from delivery_order d where d.delivery_order_no in (v_key, v_upper);
    if p_lines then
      return query select distinct d.client, null::text, l.item_no from delivery_order d
                     join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
                    where d.delivery_order_no in (v_key, v_upper);
    end if;
  elsif p_kind = 'TRUCK LOAD' then
    return query select d.client, d.warehouse, null::text from truck_load d where d.load_ref in (v_key, v_upper);
  elsif p_kind = 'DESPATCH LOAD' then
    return query select d.client, d.warehouse, null::text from despatch_load d where d.load_key in (v_key, v_upper);
  elsif p_kind = 'STOCKTAKE' then
    return query select d.client, d.warehouse, null::text from stocktake_master d where d.stocktake_ref in (v_key, v_upper);
    if p_lines then
      return query select distinct l.client, l.warehouse, l.item_no from stock_count_line l where l.stocktake_ref in (v_key, v_upper);
    end if;
  end if;
end $$;

-- The distinct brands and product groups of the items of a document's lines
-- (key_rows with p_lines: the same lines, each item's record found by its
-- client and item): what a group limited to brands or product groups is
-- tested on (key_access_refusal). The documents kept in a table of lines
-- carrying the line's client and item (a receipt, sales order, return
-- authorisation, packing shipment, material document, works order,
-- stocktake) answer from their pairs kept with them (document_line_class,
-- migration 3600: kept by the lines' and the items' triggers), a few rows
-- read by the document's key, whatever the number of its lines; a delivery
-- order (its lines' client is the header's) in one statement: its lines'
-- distinct items, each item's record found by its key, only the distinct
-- pairs answered; the other kinds (a kit order's set and components, an
-- owner transfer's two items, a stock adjustment's moves, a task, an item)
-- through key_rows.
create or replace function key_line_classes(p_kind text, p_key text, p_client text default null)
returns table(brand text, product_group text)
-- (A few rows: at the default of 1,000 the test of key_access_refusal read
-- every grant of the group into a hash, 1,001 a kind, rather than probing
-- each pair; it now probes each by its key as a value, whatever the guess.)
language plpgsql stable rows 4 as $$
declare
  v_key    text := trim(p_key);
  v_upper  text := upper(trim(p_key));
  v_client text := clean_key(p_client);
begin
  if clean_text(p_key) is null then
    return;
  end if;
  if v_client is null and p_kind in ('RECEIPT', 'ORDER', 'MRA', 'SHIPMENT', 'MATERIAL DOCUMENT') then
    return;
  elsif p_kind in ('RECEIPT', 'ORDER', 'MRA', 'SHIPMENT', 'MATERIAL DOCUMENT') then
    return query select distinct c.brand, c.product_group from document_line_class c
                  where c.kind = p_kind and c.doc_key in (v_key, v_upper) and c.doc_client = v_client
                    and c.lines > 0;
  elsif p_kind in ('WORKS ORDER', 'STOCKTAKE') then
    return query select distinct c.brand, c.product_group from document_line_class c
                  where c.kind = p_kind and c.doc_key in (v_key, v_upper) and c.lines > 0;
  elsif p_kind = 'DELIVERY ORDER' then
    return query select distinct m.brand, m.product_group
                   from (select distinct d.client, l.item_no from delivery_order d
                           join delivery_order_line l on l.delivery_order_no = d.delivery_order_no
                          where d.delivery_order_no in (v_key, v_upper)) k
                   join product_master m on m.client = k.client and m.item_no = k.item_no;
  else
    return query select distinct m.brand, m.product_group
                   from (select distinct l.client, l.item_no from key_rows(p_kind, p_key, p_client, true) l
                          where l.item_no is not null) k
                   join product_master m on m.client = k.client and m.item_no = k.item_no;
  end if;
end $$;

-- The first refusal of a key's rows (key_rows: a pallet's stock and its
-- record, a stock record, a document's header), for key_access_refusal, and
-- whether any of them names a client (named_client). The key's distinct rows
-- in their order (client, warehouse, item), the first refusal answered: a row
-- of a client the user may not work on is passed over (its client's check is
-- the procedure's, scope_client_open); a warehouse as
-- warehouse_access_refusal tests it; a row's item as item_access_refusal
-- tests it (its client's check made first). A row without an item has no
-- item to check. p_scope: the acting user's access (acting_access_scope);
-- p_warehouses: codes the caller found granted to the group (the call's
-- own warehouses, warehouse_granted), whose rows need no grant probed. A
-- pallet's or stock record's client needs its record not looked up (the
-- stock's and the pallet's client is a key of client_master).
-- Each test a small statement of its own, made only when the row and the
-- group's access need it: each distinct client's access and each distinct
-- warehouse once (the rows come in their order, so the last one's answer
-- serves the next), a warehouse's grant probed before its record (a granted
-- warehouse needs its record not read), a code's grant only when the group
-- is limited in its kind, a row's item only while no refusal was found.
-- (As one statement testing each row, every probe of the plan was opened
-- and closed on each call, run or not: eleven scans for a pallet's two rows,
-- 65-80 us of a pallet's enquiry whose procedure takes 86, now 50; before
-- that, a loop of checks each reading the access paid six statements.
-- scope_client_open and item_access_open are written out: a sql function with
-- a sub-select is never inlined, and was planned again on each call. Planned
-- once for any key and access: the server chose a plan of the given values on
-- each call, 0.6 ms. Each code probed by its key as a value of its own.)
drop function if exists key_rows_refusal(text, text, text, jsonb);
create or replace function key_rows_refusal(p_kind text, p_key text, p_client text, p_scope jsonb,
                                            p_warehouses text[] default null,
                                            out refusal text, out named_client boolean)
language plpgsql stable set plan_cache_mode = force_generic_plan as $$
declare
  s jsonb := p_scope;
  v_every_brand boolean := (p_scope->>'every_brand')::boolean;
  v_every_product_group boolean := (p_scope->>'every_product_group')::boolean;
  v_key    text := trim(p_key);
  v_upper  text := upper(trim(p_key));
  v_stock_id bigint := case when trim(p_key) ~ '^[0-9]{1,18}$' then trim(p_key)::bigint end;
  v_rows refcursor;
  v_row record;
  v_client text;
  v_client_open boolean;
  v_whse text;
  v_whse_refused boolean;
begin
  refusal := null;
  named_client := false;
  if clean_text(p_key) is null then
    return;
  end if;
  if p_kind = 'PALLET' then
    -- a pallet's rows as key_rows finds them, read here (the most common
    -- key: key_rows' call and its answer's copy cost a fifth of its check)
    open v_rows for
      select distinct k.client, k.warehouse, clean_key(k.warehouse) as whse, k.item_no
        from (select t.client, t.warehouse, t.item_no from stock t where t.pallet_no in (v_key, v_upper)
              union all
              select p.client, p.warehouse, null::text from pallet p where p.pallet_no in (v_key, v_upper)) k
       order by 1, 2, 4;
  elsif p_kind = 'STOCK' then
    open v_rows for
      select t.client, t.warehouse, clean_key(t.warehouse) as whse, t.item_no from stock t where t.stock_id = v_stock_id;
  else
    open v_rows for
      select distinct k.client, k.warehouse, clean_key(k.warehouse) as whse, k.item_no
        from key_rows(p_kind, p_key, p_client) k
       order by 1, 2, 4;
  end if;
  loop
    fetch v_rows into v_row;
    exit when not found;
    named_client := named_client or v_row.client is not null;
    exit when refusal is not null and named_client;
    continue when refusal is not null;
    if v_row.client is not null then
      if v_client is null or v_row.client <> v_client then
        v_client := v_row.client;
        v_client_open := s->>'refusal' is null and s->>'item_group' is not null and trim(v_row.client) <> '';
        if v_client_open and p_kind not in ('PALLET', 'STOCK') then
          -- (a stock record's and a pallet's client is a key of client_master)
          v_client_open := exists (select 1 from client_master c where c.client = v_row.client);
        end if;
        if v_client_open and not coalesce((s->>'every_client')::boolean, false) then
          v_client_open := (s->>'every_client')::boolean
                           or exists (select 1 from user_group_access_control a
                                       where a.groupid = s->>'item_group' and a.access_kind = 'CLIENT'
                                         and a.code = trim(v_row.client) and a.grant_flag = 'Y');
        end if;
      end if;
      -- a row of a client the user may not work on is the procedure's
      continue when not v_client_open;
    end if;
    if v_row.whse is not null and not (s->>'every_warehouse')::boolean then
      if v_whse is null or v_row.whse <> v_whse then
        v_whse := v_row.whse;
        -- (a warehouse the caller found granted needs no probe: no
        -- statement at all, the test a plain expression)
        v_whse_refused := not coalesce(v_row.whse = any(p_warehouses), false);
        if v_whse_refused then
          v_whse_refused := not exists (select 1 from user_group_access_control a
                                         where a.groupid = s->>'warehouse_group' and a.access_kind = 'WAREHOUSE'
                                           and a.code = v_row.whse and a.grant_flag = 'Y');
        end if;
        if v_whse_refused then
          -- (a code of no warehouse is the procedure's to answer)
          v_whse_refused := exists (select 1 from warehouse w where w.warehouse = v_row.whse);
        end if;
      end if;
      if v_whse_refused then
        refusal := 'Error! User is not authorised for warehouse ' || v_row.whse || '.';
        continue;
      end if;
    end if;
    if v_row.item_no is not null and v_row.client is not null and not (v_every_brand and v_every_product_group) then
      -- (one statement: an item's record and its two grants, which a group
      -- limited in both kinds needs all of; an item that is not there is
      -- the procedure's to answer)
      if (select not (s->>'item_group' is not null
                      and (v_every_brand
                           or (select true from user_group_access_control a
                                where a.groupid = s->>'item_group' and a.access_kind = 'BRAND'
                                  and a.code = m.brand and a.grant_flag = 'Y' limit 1) is not null)
                      and (v_every_product_group
                           or (select true from user_group_access_control a
                                where a.groupid = s->>'item_group' and a.access_kind = 'PRODUCT GROUP'
                                  and a.code = m.product_group and a.grant_flag = 'Y' limit 1) is not null))
            from product_master m
           where m.client = clean_key(v_row.client) and m.item_no in (trim(v_row.item_no), upper(trim(v_row.item_no)))
           limit 1) then
        refusal := 'Error! User is not authorised for item ' || upper(trim(v_row.item_no)) || ' of client '
                   || clean_key(v_row.client) || '.';
      end if;
    end if;
  end loop;
  close v_rows;
end $$;

-- Null when the acting user's group may work in the warehouse and with the
-- items of every row a key reaches (key_rows); else the refusal of the first
-- that it may not: "not authorised for warehouse ..." or "... for item ...".
-- A group limited to brands or product groups is checked for a document's
-- lines too: a document with a line of an item it may not work with is
-- refused whole, since its figures and its changes reach that line.
-- A row of a client the user may not work on is the procedure's to refuse
-- (its client check names nothing of the row), as is a key of no row. The
-- wrappers of schema calls run it for the keys their arguments name
-- (call_access_checks), so a pallet, stock record or document of a warehouse
-- or item outside the group's limit is refused before the procedure says
-- anything of it or changes it. p_scope as for warehouse_access_refusal: a
-- group limited in none of the kinds needs no row read. p_warehouses: codes
-- found granted to the group already (key_rows_refusal).
-- (Once without the scope: a database loaded before keeps no second one.)
drop function if exists key_access_refusal(text, text, text);
drop function if exists key_access_refusal(text, text, text, jsonb);
create or replace function key_access_refusal(p_kind text, p_key text, p_client text default null,
                                              p_scope jsonb default null, p_warehouses text[] default null)
returns text
language plpgsql stable as $$
declare
  r record;
  v_rows record;
  s jsonb;
  v_refusal text;
  v_client text;
  v_client_open boolean;
  v_found boolean := false;
  v_group text;
  v_every_brand boolean;
  v_every_product_group boolean;
begin
  s := coalesce(p_scope, acting_access_scope());
  if (s->>'every_warehouse')::boolean and (s->>'every_brand')::boolean and (s->>'every_product_group')::boolean then
    return null;
  end if;
  -- the key's rows (key_rows_refusal)
  -- (an assignment, not a select of its rows: a statement of its own cost a
  -- pallet's check 10-20 us)
  v_rows := key_rows_refusal(p_kind, p_key, p_client, s, p_warehouses);
  v_refusal := v_rows.refusal;
  v_found := v_rows.named_client;
  if v_refusal is not null then
    return v_refusal;
  end if;
  -- A document's lines, for a user of a client connection whose group is
  -- limited to brands or product groups (the owner's scripts are limited in
  -- neither).
  if not v_found or p_kind in ('PALLET', 'STOCK') or not coalesce((s->>'client')::boolean, false)
     or s->>'refusal' is not null or s->>'user_group' is null
     or (s->>'every_brand')::boolean and (s->>'every_product_group')::boolean then
    return null;
  end if;
  -- The lines' items each looked up by its key, and each brand and product
  -- group among them tested once among the group's grants (as
  -- item_access_open tests them); as a join with the test in its
  -- condition, the test ran on every item of the catalogue. First whether
  -- any of the lines' brands and product groups is refused at all (the
  -- lines joined with their items' records in one statement,
  -- key_line_classes, and only their distinct pairs tested, the first
  -- refused one ending the test): the usual answer, none, reads nothing more;
  -- only then are the refused items found, in the order of their keys, for
  -- the refusal and their clients' access.
  v_group := s->>'user_group';
  v_every_brand := (s->>'every_brand')::boolean;
  v_every_product_group := (s->>'every_product_group')::boolean;
  if not exists (
       select 1
         from key_line_classes(p_kind, p_key, p_client) c
        where not (v_every_brand
                   or (select true from user_group_access_control a
                        where a.groupid = v_group and a.access_kind = 'BRAND'
                          and a.code = c.brand and a.grant_flag = 'Y' limit 1) is not null)
           or not (v_every_product_group
                   or (select true from user_group_access_control a
                        where a.groupid = v_group and a.access_kind = 'PRODUCT GROUP'
                          and a.code = c.product_group and a.grant_flag = 'Y' limit 1) is not null)) then
    return null;
  end if;
  v_client := null;
  for r in with items as materialized (
             select k.client, k.item_no, m.brand, m.product_group
               from (select distinct l.client, l.item_no from key_rows(p_kind, p_key, p_client, true) l
                      where l.item_no is not null) k
              cross join lateral (select pm.brand, pm.product_group from product_master pm
                                   where pm.client = k.client and pm.item_no = k.item_no limit 1) m
           ), refused as (
             select c.brand, c.product_group
               from (select distinct i.brand, i.product_group from items i) c
              where not (v_every_brand
                         or exists (select 1 from user_group_access_control a
                                     where a.groupid = v_group and a.access_kind = 'BRAND'
                                       and a.code = c.brand and a.grant_flag = 'Y'))
                 or not (v_every_product_group
                         or exists (select 1 from user_group_access_control a
                                     where a.groupid = v_group and a.access_kind = 'PRODUCT GROUP'
                                       and a.code = c.product_group and a.grant_flag = 'Y'))
           )
           select i.client, i.item_no from items i
             join refused f on f.brand is not distinct from i.brand and f.product_group is not distinct from i.product_group
            order by i.client, i.item_no loop
    if r.client is distinct from v_client then
      v_client := r.client;
      v_client_open := scope_client_open(r.client, s);
    end if;
    if v_client_open then
      return 'Error! User is not authorised for item ' || r.item_no || ' of client ' || r.client || '.';
    end if;
  end loop;
  return null;
end $$;

-- The refusal of a key that finds no row: "Error! Voucher V1 not found.", or,
-- when no key was given, what to give ("Error! Please specify the voucher."),
-- never a message with a blank where the key belongs.
-- The refusal of a document's vehicle or route (each a key to its master,
-- given as a key: trimmed, upper case, none for a blank) that names none, in
-- the key's words; null when both name their master or are none.
create or replace function vehicle_route_refusal(p_vehicle text, p_route text)
returns text
language sql stable as $$
  select case when p_vehicle is not null and not exists (select 1 from equipment e where e.equipment_code = p_vehicle)
              then 'Error! Equipment ' || p_vehicle || ' does not exist.'
              when p_route is not null and not exists (select 1 from delivery_route r where r.route_id = p_route)
              then 'Error! Route ' || p_route || ' does not exist.' end
$$;

-- The documents that name a vehicle ('VEHICLE') or a route ('ROUTE') by
-- their key, counted by kind ("2 sales orders, 1 truck load"); null when
-- none does. (Counts only: the equipment and route screens name no client's
-- document.)
create or replace function vehicle_route_documents(p_kind text, p_code text)
returns text
language sql stable as $$
  select nullif(concat_ws(', ', case when n.so > 0 then count_text(n.so, 'sales order') end,
                                case when n.sp > 0 then count_text(n.sp, 'packing shipment') end,
                                case when n.bp > 0 then count_text(n.bp, 'batch pick order') end,
                                case when n.tl > 0 then count_text(n.tl, 'truck load') end,
                                case when n.dl > 0 then count_text(n.dl, 'despatch load') end,
                                case when n.do_ > 0 then count_text(n.do_, 'delivery order') end), '')
    from (select case when p_kind = 'VEHICLE' then (select count(*) from sales_order_master s where s.vehicle = p_code)
                      else (select count(*) from sales_order_master s where s.route = p_code) end as so,
                 case when p_kind = 'VEHICLE' then (select count(*) from shipment_packing s where s.vehicle = p_code)
                      else (select count(*) from shipment_packing s where s.route = p_code) end as sp,
                 case when p_kind = 'VEHICLE' then (select count(*) from batch_pick_order b where b.vehicle = p_code)
                      else (select count(*) from batch_pick_order b where b.route = p_code) end as bp,
                 case when p_kind = 'VEHICLE' then (select count(*) from truck_load t where t.vehicle = p_code)
                      else (select count(*) from truck_load t where t.route = p_code) end as tl,
                 -- a despatch load by its key, named by an order of it or a pallet
                 case when p_kind = 'VEHICLE'
                      then (select count(distinct x.load_key)
                              from (select d.load_key from despatch_load d where d.vehicle = p_code
                                    union all
                                    select m.load_key from despatch_load_pallet m where m.vehicle = p_code) x)
                      else (select count(distinct x.load_key)
                              from (select d.load_key from despatch_load d where d.route = p_code
                                    union all
                                    select m.load_key from despatch_load_pallet m where m.route = p_code) x) end as dl,
                 case when p_kind = 'VEHICLE' then (select count(*) from delivery_order d where d.vehicle = p_code)
                      else (select count(*) from delivery_order d where d.route = p_code) end as do_) n
$$;

create or replace function key_not_found(p_what text, p_key text, p_prefix text default 'Error! ')
returns text
language sql immutable as $$
  select coalesce(p_prefix, '')
         || case when clean_text(p_key) is null then 'Please specify the ' || lower(p_what) || '.'
                 else p_what || ' ' || clean_text(p_key) || ' not found.' end
$$;

-- Null when the acting user may use the screen's function (its menu option,
-- when one is named) and work on the client's documents and stock; else the
-- refusal to show. The user's rights are read once (acting_check), and the
-- group it found is not read again for the client's access (every list and
-- most procedures run this once per call; the helpers are called as values,
-- not as queries).
-- On a client connection the access that this statement's checks noted
-- (acting_scope_noted: the wrapper's, at the start of every call) serves
-- both: the sign-on, password and level as acting_check tests them, and the
-- group's client limit as acting_access_scope read it (every_client, the
-- mark or a grant, as group_access_limited reads it), so that only the
-- client's record, the right named and, for a group limited to clients,
-- its grant are read (the limit was read again by user_access_check: the
-- group's mark and first grant, two statements of every call).
create or replace function client_refusal(p_client text, p_option text default null)
returns text
language plpgsql stable as $$
declare
  c record;
  s jsonb := acting_scope_noted();
begin
  if s is not null then
    -- (noted only for a client connection that may act)
    if (s->>'must_change')::boolean then
      return 'Error! Please change your password first.';
    end if;
    -- (Each test a statement of its own, its values plain keys: a test of
    -- an argument or flag inside one statement has the server plan it again
    -- on every call, as a plan for the values at hand looks cheaper.)
    if p_option is not null then
      if (select true from user_group_menu m
           where m.groupid = s->>'acting_group' and m.product_code = 'WMS'
             and lower(m.option_name) = lower(p_option) and m.grant_flag = 'Y' limit 1) is null then
        return 'Error! You are not authorised for this function.';
      end if;
    end if;
    if coalesce(trim(p_client), '') = ''
       or (select true from client_master m where m.client = p_client) is null then
      return 'Error! Invalid Client';
    end if;
    if s->>'item_group' is null then
      return 'Error! User is not authorised.';
    end if;
    if not (s->>'every_client')::boolean
       and (select true from user_group_access_control a
             where a.groupid = s->>'item_group' and a.access_kind = 'CLIENT' and a.code = trim(p_client)
               and a.grant_flag = 'Y' limit 1) is null then
      return format('Error! User %s is not authorised for client %s.', upper(trim(coalesce(s->>'user_id', ''))),
                    trim(p_client));
    end if;
    return null;
  end if;
  c := acting_check(p_option);
  if c.refusal is not null then
    return c.refusal;
  end if;
  return client_access_refusal(p_client, c.user_id, c.user_group);
end $$;

-- The client half of client_refusal, for a caller that made the acting
-- check already: whether the user (of the group, when known) may work on the
-- client's documents and stock.
create or replace function client_access_refusal(p_client text, p_user_id text, p_user_group text)
returns text
language plpgsql stable as $$
declare
  a record;
begin
  if coalesce(trim(p_client), '') = ''
     or not exists (select 1 from client_master m where m.client = p_client) then
    return 'Error! Invalid Client';
  end if;
  a := user_access_check('CLIENT', p_user_id, p_client, null, p_user_group);
  if coalesce(a.status, -1) <> 0 then
    return coalesce(nullif(a.msg, ''), 'Error! User is not authorised for client ' || p_client || '.');
  end if;
  return null;
end $$;

-- The same for a code that may name a client or not: what is kept under
-- "ALL" (every client's default), a company or a code that names no client
-- holds no client's data, so only a code that names a client is checked.
-- Null when the acting user may read what is kept under the code.
create or replace function client_code_refusal(p_code text)
returns text
language plpgsql stable as $$
begin
  if not exists (select 1 from client_master m where m.client = p_code) then
    return null;
  end if;
  return client_refusal(p_code);
end $$;

-- Whether a client code stands for every client: "*", "ALL", "ALL CLIENTS"
-- or a blank (an exchange rate, a client parameter's default, a count over
-- every client's stock).
create or replace function client_code_every(p_code text)
returns boolean
language sql immutable as $$
  select coalesce(upper(trim(p_code)), '') in ('', '*', 'ALL', 'ALL CLIENTS')
$$;

-- Null when the acting user may change what applies to every client: only a
-- user who may work on every client (a group never limited to clients), with
-- the screen's function when one is named.
create or replace function every_client_refusal(p_option text default null)
returns text
language plpgsql stable as $$
declare
  c record;
  s record;
begin
  c := acting_check(p_option);
  if c.refusal is not null then
    return c.refusal;
  end if;
  s := acting_client_scope();
  if s.user_group is null or not s.every_client then
    return 'Error! Only a user who may work on every client may change what applies to every client.';
  end if;
  return null;
end $$;

-- Null when the acting user may change a row kept under a code that may name
-- a client or not: a code of every client needs a user who may work on every
-- client, a client's code that client; another code (a company's) holds no
-- client's data.
create or replace function client_row_change_refusal(p_code text, p_option text default null)
returns text
language plpgsql stable as $$
begin
  if client_code_every(p_code) then
    return every_client_refusal(p_option);
  end if;
  if exists (select 1 from client_master m where m.client = clean_key(p_code)) then
    return client_refusal(clean_key(p_code), p_option);
  end if;
  return case when p_option is not null then acting_right_refusal(p_option) end;
end $$;

-- The acting user's access to clients, read once: the acting check (as
-- client_refusal makes it), then the user's group (for the owner's scripts
-- read again by user ID, as user_access_check reads it). user_group is null
-- when the user may work on no client; every_client when the group was never
-- limited to clients (group_access_limited), else the group may work on the
-- codes granted, and on none while none is.
create or replace function acting_client_scope(out user_group text, out every_client boolean)
language plpgsql stable as $$
declare
  c record;
  v jsonb;
begin
  if client_session() then
    -- a client's read once a statement with its other limits
    -- (acting_access_scope: its item group is this group)
    v := acting_access_scope();
    user_group := v->>'item_group';
    every_client := (v->>'every_client')::boolean;
    return;
  end if;
  c := acting_check(null);
  if c.refusal is not null then
    return;
  end if;
  user_group := c.user_group;
  if user_group is null then
    select u.user_group into user_group from user_profile u
     where u.user_id = upper(trim(coalesce(c.user_id, ''))) and u.disable_flag <> 'Y';
  end if;
  if user_group is null then
    return;
  end if;
  every_client := not group_access_limited(user_group, 'CLIENT');
end $$;

-- The client records the acting user may work on (client_refusal passes for
-- exactly these): one read of the user's access (acting_client_scope) and,
-- per client, the group's grant of its code. A sql function that the
-- planner inlines into the list that reads it, so that a list ordered and
-- cut by the client's key reads only the clients it shows, and a row's
-- client is found by its key (acting_clients): its cost does not grow with
-- the number of clients.
create or replace function acting_client_list()
returns setof client_master
language sql stable as $$
  select m.* from acting_client_scope() s join client_master m on true
   where s.user_group is not null and trim(m.client) <> ''
     and (s.every_client
          or exists (select 1 from user_group_access_control a
                      where a.groupid = s.user_group and a.access_kind = 'CLIENT' and a.grant_flag = 'Y'
                        and a.code = trim(m.client)))
$$;

-- The codes of those clients, only the one named when a client is given.
-- Lists over rows of several clients filter with it in their FROM
-- (`t.client in (select ac from acting_clients() ac)`): a sql function that
-- the planner inlines, so the filter is a join with the client records (one
-- read of the user's access, a look-up of each row's client), never a check
-- per client or per row through a function, and its cost does not grow with
-- the number of clients the user may work on.
-- A list of a few rows (a pallet's, a location's) tests each row's own
-- client: `exists (select from acting_clients(t.client) ac)`, a look-up by
-- key whatever the number of clients. Only for a client column that is never
-- null (a null argument means every client): a row whose client may be blank
-- and is then open to every user is `(t.client is null or exists (...))`.
-- (Two branches, not a test of the argument in one: the client given finds
-- its record by its key, also when it is a column of the row a list reads.)
create or replace function acting_clients(p_client text default null)
returns setof text
language sql stable as $$
  select l.client from acting_client_list() l where p_client is null
  union all
  select l.client from acting_client_list() l where p_client is not null and l.client = p_client
$$;

-- The warehouse a user starts in: the own (p_home, the profile's, else its
-- group's), unless the group is limited to warehouses and it is none of
-- them; then the first active one granted (none while none is).
create or replace function user_home_warehouse(p_group text, p_home text)
returns text
language sql stable as $$
  select case when group_access_open(p_group, 'WAREHOUSE', p_home) then p_home
              else (select min(a.code) from user_group_access_control a join warehouse w on w.warehouse = a.code
                     where a.groupid = p_group and a.access_kind = 'WAREHOUSE' and a.grant_flag = 'Y'
                       and w.status = 'ACTIVE') end
$$;

-- The acting user's group, null when it may not act: on a client connection
-- from the acting check alone, so a list that reads the user's clients too
-- (acting_client_scope) reads them once; for the owner's scripts, the group
-- of the user they act as.
create or replace function acting_group()
returns text
language plpgsql stable as $$
declare
  c record;
begin
  if client_session() then
    c := acting_check(null);
    return case when c.refusal is null then c.user_group end;
  end if;
  return (acting_client_scope()).user_group;
end $$;

-- The warehouses the acting user's group may work in (acting_warehouse_open
-- for each): lists of rows of several warehouses filter with it in their
-- FROM (`s.warehouse in (select aw from acting_warehouses() aw)`), a sql
-- function the planner inlines: one read of the user's access and a look-up
-- of each warehouse's grant, never a check per row.
create or replace function acting_warehouses()
returns setof text
language sql stable as $$
  select w.warehouse from (select acting_group() as user_group) s join warehouse w on true
   where s.user_group is not null
     and (not group_access_limited(s.user_group, 'WAREHOUSE')
          or exists (select 1 from user_group_access_control a
                      where a.groupid = s.user_group and a.access_kind = 'WAREHOUSE' and a.grant_flag = 'Y'
                        and a.code = w.warehouse))
$$;

-- Whether the acting user's group reaches a yard shipment: one that lies in
-- no warehouse (none on its header, none of its containers stands in one),
-- or one of whose warehouses (its header's, its containers') is open to the
-- group: a shipment's containers may stand in several warehouses, and each
-- warehouse's group works on the shipment for its own containers, which
-- alone it lists (tms_shipment_container_get).
create or replace function yard_shipment_open(p_client text, p_direction text, p_shipment_no text)
returns boolean
language sql stable as $$
  with w as (
    select s.warehouse from shipment_master s
     where s.client = p_client and s.direction = p_direction and s.shipment_no = p_shipment_no and s.warehouse is not null
    union
    select c.warehouse from shipment_container c
     where c.client = p_client and c.direction = p_direction and c.shipment_no = p_shipment_no and c.warehouse is not null)
  select not exists (select 1 from w)
      or exists (select 1 from w where w.warehouse in (select aw from acting_warehouses() aw))
$$;

-- The check suffix every stored pallet ID ends with; screens show IDs without.
create or replace function pallet_suffix()
returns text
language sql immutable as $$ select '0'::text $$;

-- A stored pallet ID as users see and print it: without its check suffix.
-- Every answer, message and printout names a pallet so; null stays null.
create or replace function pallet_shown(p_pallet text)
returns text
language sql immutable as $$
  select case when p_pallet like '%' || pallet_suffix() then left(p_pallet, -length(pallet_suffix()))
              else p_pallet end
$$;

-- A pallet ID as typed (the shown form): the ID as stored, its check suffix
-- appended; null when blank.
create or replace function pallet_stored(p_pallet text)
returns text
language sql immutable as $$
  select case when clean_key(p_pallet) is null then null else clean_key(p_pallet) || pallet_suffix() end
$$;

-- How many loose units one unit of measure holds (product_uom: a packing
-- holds pkg_qty of its uom). A blank unit is the loose unit; an unknown one
-- gives null.
create or replace function uom_factor(p_client text, p_item text, p_uom text)
returns numeric
language plpgsql stable as $$
declare
  v_unit text := nullif(upper(trim(p_uom)), '');
  v_factor numeric := 1;
  r record;
  i integer := 0;
begin
  if v_unit is null then
    return 1;
  end if;
  loop
    select u.pkg_qty, u.uom into r from product_uom u
     where u.client = p_client and u.item_no = p_item and u.packing = v_unit;
    if not found then
      return case when i = 0 and not exists (select 1 from product_uom u where u.client = p_client
                                                and u.item_no = p_item) then 1 else null end;
    end if;
    if r.uom = v_unit then
      return v_factor;
    end if;
    v_factor := v_factor * r.pkg_qty;
    v_unit := r.uom;
    i := i + 1;
    if i > 10 then
      return null;
    end if;
  end loop;
end $$;

-- A pallet ID as sent by a screen (with its suffix): trimmed, upper case;
-- null when blank or the suffix alone. The ID the user gives is taken as
-- typed: it is never swapped for another pallet (pallet_label_refusal says
-- when it reads as another pallet's label).
create or replace function pallet_id(p_pallet text)
returns text
language sql immutable as $$
  select case when length(upper(trim(coalesce(p_pallet, '')))) > length(pallet_suffix())
              then upper(trim(p_pallet)) end
$$;

-- Null, or the refusal of a pallet ID as sent (pallet_id) that reads only as
-- the label of another pallet. A label carries its pallet's stored ID, check
-- suffix included, and the screens append the suffix to what is typed: "P10"
-- typed arrives as P100, which is also pallet P1's label (P10) with the
-- suffix appended. A pallet known by the ID as sent (its record, stock or a
-- waiting receipt line) is itself and wins; when only the label form names a
-- pallet of a client the user works on, the ID is neither taken as that
-- pallet nor made into a new one beside it: the user is told which pallet
-- it reads as (or, for a pallet of a warehouse the group may not work in,
-- refused for that warehouse, the pallet not named).
create or replace function pallet_label_refusal(p_pallet text)
returns text
language sql stable as $$
  -- (a pallet of a warehouse the group may not work in is not named: the
  -- refusal is that warehouse's, as a call naming that pallet answers)
  select coalesce((select warehouse_access_refusal(p.warehouse) from pallet p
                    where p.pallet_no = s.label and p.warehouse is not null limit 1),
                  format('Error! Pallet Number %s reads as the label of pallet %s: give %s for that pallet, or another number.',
                         pallet_shown(s.sent), pallet_shown(s.label), pallet_shown(s.label)))
    from (select pallet_id(p_pallet) as sent, left(pallet_id(p_pallet), -length(pallet_suffix())) as label) s
   where s.label like '%' || pallet_suffix()
     and length(s.sent) > 2 * length(pallet_suffix())
     and not exists (select 1 from pallet p where p.pallet_no = s.sent)
     and not exists (select 1 from stock k where k.pallet_no = s.sent)
     and not exists (select 1 from receipt_detail d where d.pallet_no = s.sent)
     and (exists (select 1 from pallet p where p.pallet_no = s.label
                   and (p.client is null or exists (select from acting_clients(p.client))))
          or exists (select 1 from receipt_detail d where d.pallet_no = s.label
                      and exists (select from acting_clients(d.client))))
$$;

-- Null when a quantity of an item fits its unit, else the refusal to show. A
-- unit whose "decimals" is N cannot be split: it takes whole numbers only; one
-- that takes decimals takes at most three, as the screens' quantity boxes
-- round them. The unit is the one given, else the item's loose unit (the
-- packing that holds itself); a quantity in no known unit is left to the
-- caller's own checks. Every procedure that takes a quantity of an item asks
-- this helper (directly or through the stock move helpers).
create or replace function quantity_refusal(p_client text, p_item text, p_qty numeric, p_uom text default null)
returns text
language plpgsql stable as $$
declare
  v_unit text := clean_key(p_uom);
  v_decimals text;
begin
  if p_qty is null then
    return null;
  end if;
  if v_unit is null then
    select u.packing into v_unit from product_uom u
     where u.client = clean_key(p_client) and u.item_no = clean_key(p_item) and u.packing = u.uom
     order by u.seq_no, u.packing limit 1;
  end if;
  select m.decimals into v_decimals from uom m where m.uom = v_unit;
  if not found then
    return null;
  end if;
  if v_decimals = 'Y' then
    if p_qty <> round(p_qty, 3) then
      return format('Error! Quantity %s %s: at most 3 decimals for UOM.', p_qty, v_unit);
    end if;
  elsif p_qty <> trunc(p_qty) then
    return format('Error! Quantity must be a whole number for UOM. %s %s cannot be split.', p_qty, v_unit);
  end if;
  return null;
end $$;

-- Null when the acting user may change what the shared dialogs and the
-- numbering keep for a document (purpose 'NOTE': its attachments and post-it
-- notes; 'NUMBER': draw a number of its series): the group holds one of the
-- options of document_right for the type, and, for a type kept by client or
-- by company, the user may work on that client (client_refusal) or the
-- company exists. A type without rows is refused. Else the refusal.
create or replace function document_refusal(p_purpose text, p_doc_type text, p_party_code text default null)
returns text
language plpgsql stable as $$
declare
  c       record;
  v_party text;
  v_held  boolean;
begin
  -- One acting check: its group serves the options and the client below
  -- (no group: the owner's scripts, which hold every right).
  c := acting_check(null);
  if c.refusal is not null then
    return c.refusal;
  end if;
  select min(d.party),
         coalesce(bool_or(c.user_group is null and not client_session()
                          or group_has_option(c.user_group, d.option_name)), false)
    into v_party, v_held
    from document_right d where d.purpose = p_purpose and d.doc_type = clean_key(p_doc_type);
  if not v_held then
    return 'Error! You are not authorised for this function.';
  end if;
  return case v_party when 'CLIENT' then client_access_refusal(clean_key(p_party_code), c.user_id, c.user_group)
                      when 'COMPANY' then acc_company_refusal(p_party_code) end;
end $$;

-- A picture sent as the hex text of its bytes (the logo uploads): why it
-- cannot be stored (null when it can), and its bytes (null for a blank text).
create or replace function picture_hex_refusal(p_hex text)
returns text
language sql immutable as $$
  select case when trim(coalesce(p_hex, '')) ~ '^([0-9A-Fa-f]{2})*$' then null else 'Error! Invalid Picture File!' end
$$;

create or replace function picture_bytes(p_hex text)
returns bytea
language sql immutable as $$
  select decode(nullif(trim(coalesce(p_hex, '')), ''), 'hex')
$$;

-- Codes of the code lists (table parameter: a list is a param_group, its
-- codes param_code). A column that holds a list's code and has no key onto
-- the list (a currency's and an asset location's have one) is guarded by its
-- writers: each save checks every such code it is given with this one check
-- before it writes anything, so an unknown code is refused in one wording,
-- "Error! Country ZQ9X is not known.", and nothing is stored. The checks
-- come as fours: what the message calls the code, the list, the code given
-- and the code the row holds now (null for a new row). A blank code is none
-- and passes; so does the code the row already holds (a code stored before
-- the list lost it, or before its writer checked it, stays until the row's
-- code is changed: an edit of another field is not refused for it). Null
-- when every code passes, else the refusal of the first that does not. A
-- state is a code of its country's states (country_state): given the list
-- "STATE OF <country>", a state is checked when that country lists states.
create or replace function parameter_code_refusal(variadic p_checks text[])
returns text
language plpgsql stable as $$
declare
  i         integer;
  v_what    text;
  v_list    text;
  v_code    text;
  v_country text;
begin
  if coalesce(array_length(p_checks, 1), 0) % 4 <> 0 then
    raise exception 'parameter_code_refusal takes (what, list, code, held code) fours';
  end if;
  for i in 0 .. coalesce(array_length(p_checks, 1), 0) / 4 - 1 loop
    v_what := p_checks[i * 4 + 1];
    v_list := p_checks[i * 4 + 2];
    v_code := clean_key(p_checks[i * 4 + 3]);
    continue when v_code is null or v_code = clean_key(p_checks[i * 4 + 4]);
    if v_list like 'STATE OF %' then
      v_country := clean_key(substr(v_list, 10));
      continue when v_country is null
                 or not exists (select 1 from country_state s where s.country = v_country)
                 or exists (select 1 from country_state s where s.country = v_country and s.state_code = v_code);
      return 'Error! ' || v_what || ' ' || v_code || ' is not a state of ' || v_country || '.';
    end if;
    continue when exists (select 1 from parameter p where p.param_group = v_list and upper(trim(p.param_code)) = v_code);
    return 'Error! ' || v_what || ' ' || v_code || ' is not known.';
  end loop;
  return null;
end $$;

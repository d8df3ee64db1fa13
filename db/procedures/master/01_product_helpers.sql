-- Helpers of the product procedures, beside the folder's common helpers
-- (00_common.sql: the acting user, keys, texts and flags). They read tables
-- only, so they load before the folders they sit beside.

-- True when the acting user's group holds one of the menu options (of the
-- WMS screens, as every right: the group's options are read by their key,
-- not all of the group's rows). (plpgsql, as the helpers below: a sql
-- function with a sub-select is planned again on every call, which every
-- changing call of the folder pays.)
create or replace function master_may(p_options text[])
returns boolean
language plpgsql stable as $$
declare
  v_user text := acting_user();
begin
  return exists (select 1 from user_profile u
                 join user_group_menu m on m.groupid = u.user_group and m.product_code = 'WMS'
                 where u.user_id = v_user and m.grant_flag = 'Y'
                   and m.option_name = any (p_options));
end $$;

-- The menu options whose screens maintain items (the query mode is not one).
create or replace function master_product_options()
returns text[]
language sql immutable as $$
  select array['mnuItem', 'mnuVMIproduct']
$$;

-- The refusal every changing procedure answers for a user without the right.
create or replace function master_denied_text()
returns text
language sql immutable as $$
  select 'Access denied. Your user group may not change item data.'::text
$$;

-- True when a text is blank or a plain decimal number ("12", "-1.5", ".5"):
-- what master_number reads. "1,5" is neither (a comma may group or part).
create or replace function master_number_readable(p_value text)
returns boolean
language sql immutable as $$
  select trim(coalesce(p_value, '')) ~ '^([+-]?([0-9]+([.][0-9]*)?|[.][0-9]+))?$'
$$;

-- The number of a plain decimal text; null for a blank one. Any other text is
-- refused with a message, never read as null: callers check it first with
-- master_number_readable to answer their own refusal.
create or replace function master_number(p_value text)
returns numeric
language plpgsql immutable as $$
begin
  if not master_number_readable(p_value) then
    raise exception 'Error! "%" is not a number.', p_value
      using errcode = 'invalid_text_representation', hint = 'Numbers are written with a point: 1.5';
  end if;
  return nullif(trim(coalesce(p_value, '')), '')::numeric;
end $$;

create or replace function master_item_exists(p_client text, p_item text)
returns boolean
language plpgsql stable as $$
begin
  return exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item);
end $$;

-- True when a user's group holds one of the rights of the item screens
-- (master_may's read, for a user already found; p_group the user's group
-- when the caller read it with the user, else it is read here).
drop function if exists master_user_may_items(text);
create or replace function master_user_may_items(p_user text, p_group text default null)
returns boolean
language plpgsql stable as $$
begin
  if p_user is null then
    return false;
  end if;
  if p_group is not null then
    return exists (select 1 from user_group_menu m
                    where m.groupid = p_group and m.product_code = 'WMS' and m.grant_flag = 'Y'
                      and m.option_name = any (master_product_options()));
  end if;
  return exists (select 1 from user_profile u
                  join user_group_menu m on m.groupid = u.user_group and m.product_code = 'WMS'
                  where u.user_id = p_user and m.grant_flag = 'Y'
                    and m.option_name = any (master_product_options()));
end $$;

-- The refusal row when the acting user may not maintain items, or when the
-- required key is blank (with the given message); no row when he may.
-- Usage: return query select * from master_product_refused(); if found then return; end if;
create or replace function master_product_refused(p_required text default '-', p_missing text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_user text := acting_user();
begin
  if not master_user_may_items(v_user) then
    return query select * from status_row(-1, master_denied_text(), coalesce(v_user, ''));
  elsif clean_text(p_required) is null then
    return query select * from status_row(-1, p_missing);
  end if;
end $$;

-- The same with the refusal of a client the acting user may not work on
-- (client_refusal; an unknown client too) before the blank key's: the
-- refusal row of a change to what a client keeps for its items; no row when
-- it may be changed.
create or replace function master_client_product_refused(p_client text, p_required text default '-',
                                                         p_missing text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  c record;
begin
  -- A user who may act, the usual case, is found once (acting_check) for
  -- both the item right and the client's access; any other is answered by
  -- the checks one by one, as they word it.
  c := acting_check(null);
  if c.refusal is null then
    if not master_user_may_items(c.user_id, c.user_group) then
      return query select * from status_row(-1, master_denied_text(), coalesce(c.user_id, ''));
      return;
    end if;
    return query select * from refusal_row(client_access_refusal(p_client, c.user_id, c.user_group),
                                           coalesce(p_client, ''));
  else
    return query select * from master_product_refused();
    if found then
      return;
    end if;
    return query select * from refusal_row(client_refusal(p_client), coalesce(p_client, ''));
  end if;
  if found then
    return;
  end if;
  -- (the right passed above: only the required key is left to check)
  if clean_text(p_required) is null then
    return query select * from status_row(-1, p_missing);
  end if;
end $$;

-- The same, and the refusal of a code that is no item of the client (the
-- code as typed in the detail); no row when the item may be changed.
create or replace function master_item_refused(p_client text, p_item text, p_typed text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
begin
  return query select * from master_client_product_refused(p_client);
  if found then
    return;
  end if;
  if not master_item_exists(p_client, p_item) then
    return query select * from status_row(-1, 'Invalid item code.', coalesce(p_typed, ''));
  end if;
end $$;

-- Why an item may not take a billing group: a code that is not one of the
-- client's billing groups (the client's own list, else the general "BILL
-- GROUP" list; the list the item screen offers). A blank one and the one the
-- item holds pass.
create or replace function master_billing_group_refusal(p_client text, p_group text, p_held text)
returns text
language plpgsql stable as $$
begin
  if clean_key(p_group) is null or clean_key(p_group) = clean_key(p_held)
     or exists (select 1 from popup_bill_group_get(p_client, null, null, null, null, null, null, null, null, null,
                                                   null, null, null, null, null) g
                 where upper(trim(g.param_code)) = clean_key(p_group)) then
    return null;
  end if;
  return 'Error! Billing Group ' || clean_key(p_group) || ' is not a billing group of client '
         || coalesce(clean_key(p_client), '') || '.';
end $$;

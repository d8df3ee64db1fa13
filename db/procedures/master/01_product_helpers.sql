-- Helpers of the product procedures, beside the folder's common helpers
-- (00_common.sql: the acting user, keys, texts and flags). They read tables
-- only, so they load before the folders they sit beside.

-- True when the acting user's group holds one of the menu options.
create or replace function master_may(p_options text[])
returns boolean
language sql stable as $$
  select exists (select 1 from user_profile u
                 join user_group_menu m on m.groupid = u.user_group
                 where u.user_id = acting_user() and m.grant_flag = 'Y'
                   and m.option_name = any (p_options))
$$;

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

-- A plain decimal number in a text ("12", "-1.5", ".5"); null for anything else.
create or replace function master_number(p_value text)
returns numeric
language sql immutable as $$
  select case when trim(coalesce(p_value, '')) ~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' then trim(p_value)::numeric end
$$;

create or replace function master_item_exists(p_client text, p_item text)
returns boolean
language sql stable as $$
  select exists (select 1 from product_master p where p.client = p_client and p.item_no = p_item)
$$;

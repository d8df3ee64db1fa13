-- Grid layouts and the layout-like answers of the pickers.

-- The columns of a grid key, in column order, with the signed-on user's own
-- order and widths applied (user_grid_title). A user order applies only when it
-- places every column that is not fixed; fixed columns keep their position.
-- col_no is each column's own place: the grids keep their columns in that
-- order (fills and reads by index follow it) and show them in this answer's.
create or replace function system_gridtitle_get(p_grid_key text)
returns table(form_width integer, col_title text, col_width integer, col_align text, fixed_flag text, col_no integer)
language plpgsql stable as $$
#variable_conflict use_column
begin
  return query
  with cols as (
    select g.col_no, g.col_title, g.col_width, g.col_align, g.form_width, g.fixed_flag,
           u.col_seq, u.col_width as user_width
    from grid_title g
    left join user_grid_title u
      on u.grid_key = g.grid_key and u.col_title = g.col_title
     and u.user_id = acting_user()
    where g.grid_key = p_grid_key
  ),
  complete as (
    select count(*) filter (where fixed_flag <> 'Y') = count(col_seq) filter (where fixed_flag <> 'Y')
       and count(col_seq) filter (where fixed_flag <> 'Y') > 0 as ok
    from cols
  ),
  ordered as (
    select c.*,
           case when c.fixed_flag = 'Y' or not (select ok from complete) then c.col_no
                else c.col_seq - 1 end as position
    from cols c
  )
  select first_value(o.form_width) over (order by o.col_no), o.col_title,
         coalesce(o.user_width, o.col_width), o.col_align, o.fixed_flag, o.col_no
  from ordered o
  order by o.position, o.col_no;
end $$;

-- Grade matrix (stock buckets by grade) or size matrix (grade, colour, class
-- and unit, then one column per size of the item; none for a client the acting
-- user may not work on).
create or replace function gridbox_grade_matrix_generate(p_mode text, p_client text, p_item text)
returns table(col_title text, col_width integer, col_align text)
language sql stable as $$
  select x.col_title, x.col_width, x.col_align from (
    select 'Stock Bucket'::text as col_title, 14 as col_width, 'L'::text as col_align, 0 as part, 0 as seq, ''::text as code
     where upper(coalesce(p_mode, 'SIZE')) = 'GRADE'
    union all select 'Item', 12, 'L', 0, 1, '' where upper(coalesce(p_mode, 'SIZE')) = 'GRADE'
    union all select 'UOM', 6, 'C', 0, 2, '' where upper(coalesce(p_mode, 'SIZE')) = 'GRADE'
    union all
    select coalesce(p.param_desc, p.param_code), greatest(8, length(coalesce(p.param_desc, p.param_code)) + 2), 'R', 1,
           p.seq_no, p.param_code
      from parameter p
     where upper(coalesce(p_mode, 'SIZE')) = 'GRADE' and p.param_group = 'GRADE' and p.active_flag = 'Y'
    union all select 'Grade', 6, 'L', 0, 0, '' where upper(coalesce(p_mode, 'SIZE')) = 'SIZE'
    union all select 'Color', 8, 'L', 0, 1, '' where upper(coalesce(p_mode, 'SIZE')) = 'SIZE'
    union all select 'Class', 8, 'L', 0, 2, '' where upper(coalesce(p_mode, 'SIZE')) = 'SIZE'
    union all select 'UOM', 6, 'C', 0, 3, '' where upper(coalesce(p_mode, 'SIZE')) = 'SIZE'
    union all
    select a.attribute_value, 6, 'R', 1, a.seq_no, a.attribute_value
      from item_attribute a
     where upper(coalesce(p_mode, 'SIZE')) = 'SIZE' and a.client = p_client and a.item_no = p_item
       and a.attribute_kind = 'SIZE'
  ) x
  where upper(coalesce(p_mode, 'SIZE')) <> 'SIZE' or (select client_refusal(clean_key(p_client))) is null
  order by x.part, x.seq, x.code
$$;

-- The code prefixes (first character) of the clients, entities, or a client's
-- customers or suppliers, with how many codes each covers: the prefix lists
-- that narrow the master-data lists (none of a client the acting user may not
-- work on).
create or replace function prefix_listing_get(p_owner_type text, p_owner_key text default null)
returns table(prefix text, code_count bigint)
language plpgsql stable as $$
#variable_conflict use_column
begin
  case upper(coalesce(p_owner_type, ''))
  when 'CLIENT' then
    -- Only the clients the user may work on: the letters tell of the others too.
    return query select upper(left(c.client, 1)), count(*) from client_master c
                 where c.client in (select ac from acting_clients() ac) group by 1 order by 1;
  when 'CUSTOMER' then
    return query select upper(left(c.customer, 1)), count(*) from customer_master c
                 where c.client = p_owner_key and (select client_refusal(clean_key(p_owner_key))) is null
                 group by 1 order by 1;
  when 'SUPPLIER' then
    return query select upper(left(s.supplier, 1)), count(*) from supplier_master s
                 where s.client = p_owner_key and (select client_refusal(clean_key(p_owner_key))) is null
                 group by 1 order by 1;
  when 'ENTITY' then
    -- Business entities belong to the warehouse set-up; read them when their table exists.
    if to_regclass('entity_master') is not null then
      return query execute 'select upper(left(entity_code::text, 1)), count(*) from entity_master group by 1 order by 1';
    elsif to_regclass('entity') is not null then
      return query execute 'select upper(left(entity_code::text, 1)), count(*) from entity group by 1 order by 1';
    end if;
  else
    return;
  end case;
end $$;

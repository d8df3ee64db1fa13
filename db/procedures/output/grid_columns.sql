-- The signed-on user's own column order and widths of a grid, kept per grid
-- key in user_grid_title; the grid layouts apply them (system_gridtitle_get).
-- A user changes only the own layouts: the user is the one the working
-- connection is bound to (acting_user).

-- The default columns of a grid key: number from 1, title, fixed flag,
-- alignment and width in characters.
create or replace function system_gridtitle_resequence_get(p_group text, p_grid_key text)
returns table("Col #" integer, "Column" text, "Fixed" text, "Align" text, "Width" integer)
language plpgsql stable as $$
begin
  return query
    select (row_number() over (order by g.col_no))::integer, g.col_title, g.fixed_flag, g.col_align, g.col_width
      from grid_title g
     where g.grid_key = p_grid_key
     order by g.col_no;
end $$;

-- One column's place in the user's order of the grid (from 1).
create or replace function system_gridtitle_resquence(p_grid_key text, p_col_title text, p_seq numeric, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user  text := acting_user(p_user);
  v_count integer;
begin
  if v_user is null then
    return query select -1, 'Error! No user signed on.'::text, ''::text;
    return;
  end if;
  select count(*) into v_count from grid_title g where g.grid_key = p_grid_key;
  if not exists (select 1 from grid_title g where g.grid_key = p_grid_key and g.col_title = p_col_title) then
    return query select -1, 'Error! Column not found.'::text, coalesce(p_col_title, '');
    return;
  end if;
  if p_seq is null or p_seq <> trunc(p_seq) or p_seq < 1 or p_seq > v_count then
    return query select -1, 'Error! Invalid column position.'::text, coalesce(p_seq::text, '');
    return;
  end if;
  insert into user_grid_title as u (user_id, grid_key, col_title, col_seq)
  values (v_user, p_grid_key, p_col_title, p_seq::integer)
  on conflict (user_id, grid_key, col_title) do update set col_seq = excluded.col_seq, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

-- One column's width in the user's layout of the grid (1 to 50 characters).
create or replace function system_gridtitle_resize(p_grid_key text, p_col_title text, p_width numeric, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_user text := acting_user(p_user);
begin
  if v_user is null then
    return query select -1, 'Error! No user signed on.'::text, ''::text;
    return;
  end if;
  if not exists (select 1 from grid_title g where g.grid_key = p_grid_key and g.col_title = p_col_title) then
    return query select -1, 'Error! Column not found.'::text, coalesce(p_col_title, '');
    return;
  end if;
  if p_width is null or p_width <= 0 or p_width > 50 then
    return query select -1, 'New column width must be from 1 to 50'::text, ''::text;
    return;
  end if;
  insert into user_grid_title as u (user_id, grid_key, col_title, col_width)
  values (v_user, p_grid_key, p_col_title, ceil(p_width)::integer)
  on conflict (user_id, grid_key, col_title) do update set col_width = excluded.col_width, updated_at = now();
  return query select 0, ''::text, ''::text;
end $$;

begin;
select plan(2);

-- The grid layouts are read by a plpgsql procedure that keeps its plan; its
-- rows are those of the sql form it replaced (kept below), for every grid
-- key, with the user's own order and widths of some grids (a complete order,
-- and one that places a single column and so does not apply).
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.gridtitle_sql_form(p_grid_key text)
returns table(form_width integer, col_title text, col_width integer, col_align text, fixed_flag text, col_no integer)
language sql stable as $$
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
  order by o.position, o.col_no
$$;

insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width)
select 'ADMIN', g.grid_key, g.col_title, row_number() over (partition by g.grid_key order by g.col_no desc), 5
  from grid_title g where g.grid_key in ('STOCK_COUNT_LOC', 'DELIVERYSO') and g.fixed_flag <> 'Y';
insert into user_grid_title (user_id, grid_key, col_title, col_seq, col_width)
select 'ADMIN', g.grid_key, g.col_title, 1, 5 from grid_title g where g.grid_key = 'DELIVERYPLT'
 order by g.col_no desc limit 1;

select cmp_ok((select count(distinct g.grid_key) from grid_title g), '>', 100::bigint, 'the demo has grid layouts');
select is_empty($$select k.grid_key from (select distinct grid_key from grid_title) k
                   where (select string_agg(x::text, '|') from system_gridtitle_get(k.grid_key) x)
                         is distinct from (select string_agg(x::text, '|') from pg_temp.gridtitle_sql_form(k.grid_key) x)$$,
                'every grid key gives the rows of the sql form, in its order');

select * from finish();
rollback;

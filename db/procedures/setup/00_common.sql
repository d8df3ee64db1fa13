-- Small helpers of the layout procedures.

-- True for a blank text or a plain decimal number.
create or replace function setup_is_number(p_value text)
returns boolean
language sql immutable as $$
  select coalesce(trim(p_value), '') = '' or trim(p_value) ~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$'
$$;

-- The number in a text that setup_is_number accepted; blank gives NULL.
create or replace function setup_number(p_value text)
returns numeric
language sql immutable as $$
  select case when setup_is_number(p_value) then nullif(trim(p_value), '')::numeric end
$$;

-- A whole-number configuration value; the default when unset, not a whole
-- number, or not above zero.
create or replace function setup_config_int(p_code text, p_default integer)
returns integer
language sql stable as $$
  select coalesce((select case when trim(c.cfg_value) ~ '^[0-9]{1,6}$' and trim(c.cfg_value)::integer > 0
                               then trim(c.cfg_value)::integer end
                   from system_config c where c.cfg_code = p_code), p_default)
$$;

create or replace function setup_config_text(p_code text, p_default text)
returns text
language sql stable as $$
  select coalesce((select c.cfg_value from system_config c where c.cfg_code = p_code), p_default)
$$;

-- The check digit of a location code: ISO 7064 MOD 97-10 over the code's
-- letters (A=10 .. Z=35) and digits, other characters left out. Two digits,
-- 02 to 98: every single wrong character and every swap of two neighbours
-- gives a different value, so a clerk who reads the label proves he is there.
create or replace function location_check_digit(p_code text)
returns smallint
language plpgsql immutable strict as $$
declare
  v_rest integer := 0;
  v_ch   text;
  v_val  integer;
begin
  foreach v_ch in array regexp_split_to_array(upper(p_code), '') loop
    if v_ch ~ '[0-9]' then
      v_rest := (v_rest * 10 + ascii(v_ch) - 48) % 97;
    elsif v_ch ~ '[A-Z]' then
      v_val := ascii(v_ch) - 55;
      v_rest := (v_rest * 100 + v_val) % 97;
    end if;
  end loop;
  return (98 - (v_rest * 100) % 97)::smallint;
end $$;

-- One part of a location code: the number padded with zeros to the width.
create or replace function location_code_part(p_number integer, p_width integer)
returns text
language sql immutable as $$
  select lpad(p_number::text, greatest(p_width, length(p_number::text)), '0')
$$;

-- The pallets a location holds.
create or replace function location_pallet_count(p_warehouse text, p_location text)
returns bigint
language sql stable as $$
  select count(distinct s.pallet_no) from stock s
  where s.warehouse = p_warehouse and s.location = p_location and s.qty > 0
$$;

-- Whether a code is an active code of a code list (when the code lists are kept).
create or replace function setup_code_listed(p_group text, p_code text)
returns boolean
language plpgsql stable as $$
declare
  v_found boolean := false;
begin
  if to_regclass('public.parameter') is null then
    return false;
  end if;
  execute 'select exists (select 1 from parameter where param_group = $1 and param_code = $2 and active_flag = ''Y'')'
    into v_found using p_group, p_code;
  return v_found;
end $$;

-- Whether a generation mark is the acting user's. Marks that the database
-- owner's scripts set name nobody and count for those scripts only.
create or replace function setup_mark_is_mine(p_mark text, p_mark_by text)
returns boolean
language sql stable as $$
  select p_mark = 'Y' and (p_mark_by = acting_user() or (p_mark_by is null and not client_session()))
$$;

-- The system configuration: one row per key.

-- True on a connection that has not signed on: the check login (start-up and
-- the sign-on) and a client connection without a live binding. Such a
-- connection reads only the settings of the sign-on (system_config_sign_on).
create or replace function config_before_sign_on()
returns boolean
language plpgsql stable as $$
begin
  if client_session() then
    return acting_user() is null;
  end if;
  return not current_setting('is_superuser')::boolean and pg_has_role(session_user, 'wms_check', 'MEMBER');
end $$;

-- Every key; before sign-on only the keys the sign-on reads.
create or replace function about_system()
returns table(cfg_code text, cfg_value text, description text)
language sql stable security definer set search_path = public, pg_temp as $$
  select c.cfg_code, c.cfg_value, c.description from system_config c
   where not (select config_before_sign_on())
      or c.cfg_code in (select k.cfg_code from system_config_sign_on k)
   order by c.cfg_code
$$;

-- One key (its exact code, else the code in upper case), or without a code
-- every key: screens that read several switches at once read them all.
-- Before sign-on, as about_system, only the keys the sign-on reads.
drop function if exists get_system_config(text);
create or replace function get_system_config(p_cfg_code text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, cfg_value text, "Cfg_Code" text, cfg_description text)
language sql stable security definer set search_path = public, pg_temp as $$
  select 0, ''::text, ''::text, c.cfg_value, c.cfg_code, c.description from system_config c
  where (p_cfg_code is null
         or c.cfg_code = coalesce((select x.cfg_code from system_config x where x.cfg_code = trim(p_cfg_code)),
                                  upper(trim(p_cfg_code))))
    and (not (select config_before_sign_on())
         or c.cfg_code in (select k.cfg_code from system_config_sign_on k))
  order by c.cfg_code
$$;

create or replace function upd_config(p_cfg_code text, p_description text, p_cfg_value text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  -- The setting's own code (some are in mixed case), else the code in upper case.
  v_code text := coalesce((select c.cfg_code from system_config c where c.cfg_code = trim(p_cfg_code)),
                          upper(trim(coalesce(p_cfg_code, ''))));
  v_value text := p_cfg_value;
  v_range system_config_range%rowtype;
begin
  -- Configuration changes need the configuration right.
  return query select * from acting_right_refused('mnuAdminConfig');
  if found then
    return;
  end if;
  if v_code = '' then
    return query select -1, 'Error! Configuration code is required.'::text, ''::text;
    return;
  end if;
  -- Who the support and privileged users are (the support staff by the
  -- prefix of their IDs too) is set by the installation only.
  if upper(v_code) in ('SUPPORT USER ID', 'SUPPORT USER PREFIX', 'PRIVILEGED USER ID', 'USER DEFINE USER ID') then
    return query select -1, 'Error! This setting is changed only by the installation.'::text, v_code;
    return;
  end if;
  -- A yes/no setting takes Y or N (in either case, blanks around), stored
  -- as Y or N: any other text reads as one or the other depending on who
  -- reads it ("MAYBE" is no to most and yes to some).
  if exists (select 1 from system_config_yes_no y where y.cfg_code = v_code) then
    if upper(trim(coalesce(p_cfg_value, ''))) not in ('Y', 'N') then
      return query select -1, format('Error! %s takes Y or N.', v_code), coalesce(p_cfg_value, '');
      return;
    end if;
    v_value := upper(trim(p_cfg_value));
  end if;
  -- A numeric setting takes a plain number (a point for decimals) in its
  -- range: text or a number out of range would turn what reads it off
  -- without a word (a lock-out after "-5" failed sign-ons).
  select * into v_range from system_config_range r where r.cfg_code = v_code;
  if found then
    if trim(coalesce(p_cfg_value, '')) !~ '^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)$'
       or trim(p_cfg_value)::numeric not between v_range.min_value and v_range.max_value
       or (v_range.whole and trim(p_cfg_value)::numeric <> trunc(trim(p_cfg_value)::numeric)) then
      return query select -1,
        format('Error! %s takes a %s from %s to %s.', v_code, case when v_range.whole then 'whole number' else 'number' end,
               v_range.min_value, v_range.max_value),
        coalesce(p_cfg_value, '');
      return;
    end if;
    -- Stored as a plain number: a whole one without decimals ("3", never
    -- "3.0", which the readers of whole numbers would not take).
    v_value := case when v_range.whole then trunc(trim(p_cfg_value)::numeric)::text
                    else trim(p_cfg_value)::numeric::text end;
  end if;
  insert into system_config as c (cfg_code, cfg_value, description)
  values (v_code, v_value, p_description)
  on conflict (cfg_code) do update
    set cfg_value = excluded.cfg_value,
        description = coalesce(excluded.description, c.description),
        updated_by = acting_user(),
        updated_at = now();
  return query select 0, 'Configuration updated.'::text, v_code;
end $$;

-- A numeric setting's value as the program reads it: the number its text
-- begins with (after spaces: a sign, digits, a point and decimals), the rest
-- ignored ("1 (on)" reads 1), written as upd_config stores it (a whole one
-- without decimals); null when that number is not in the setting's range, is
-- a fraction where a whole number is read, or the text begins with none
-- (blank, "ten minutes") or with an exponent, which the program's readers
-- take differently.
create or replace function config_range_value(p_value text, p_min numeric, p_max numeric, p_whole boolean)
returns text
language sql immutable as $$
  select case when n between p_min and p_max and (not p_whole or n = trunc(n))
              then case when p_whole then trunc(n)::text else n::text end end
    from (select case when p_value !~ '^\s*[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)[eE][+-]?[0-9]'
                      then substring(p_value from '^\s*([+-]?(?:[0-9]+(?:[.][0-9]*)?|[.][0-9]+))')::numeric
                 end as n) v
$$;

-- Writes a repaired setting's value and logs what it held in data_repair_log.
-- A step of the load's repairs below.
create or replace function system_config_repair(p_code text, p_old text, p_new text, p_note text)
returns void
language sql as $$
  update system_config c set cfg_value = p_new, updated_at = now() where c.cfg_code = p_code;
  insert into data_repair_log (subject, row_key, old_value, new_value, note)
  values ('system_config', p_code, p_old, p_new, p_note);
$$;

-- Resets every stored numeric setting that the program does not read as a
-- number in its range (config_range_value: text, a number out of range, a
-- fraction where a whole number is read) to its default
-- (system_config_range.default_value), and writes one it reads in range that
-- is not in the form upd_config stores (" 3", "+3", "3.0" of a whole number,
-- "1 (on)") as that form. Each change is written to data_repair_log and
-- raised as a warning, so the load reports it. Run by every load after the
-- ranges are seeded (db/seed/3002_config_number_ranges.sql); answers the
-- number of settings changed.
create or replace function system_config_range_enforce()
returns bigint
language plpgsql as $$
declare
  r record;
  v_count bigint := 0;
begin
  for r in
    select c.cfg_code, c.cfg_value, g.default_value,
           config_range_value(c.cfg_value, g.min_value, g.max_value, g.whole) as in_range
      from system_config c join system_config_range g on g.cfg_code = c.cfg_code
     order by c.cfg_code
     for update of c
  loop
    if r.in_range is not null and r.in_range = r.cfg_value then
      continue;
    end if;
    if r.in_range is null and r.default_value is null then
      raise warning 'Setting %: stored value "%" is not a number in its range and has no default; left as it is.',
        r.cfg_code, r.cfg_value;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('system_config', r.cfg_code, r.cfg_value, r.cfg_value, 'out of range, no default: left');
      continue;
    end if;
    perform system_config_repair(r.cfg_code, r.cfg_value, coalesce(r.in_range, r.default_value::text),
                                 case when r.in_range is null then 'not a number in its range: reset to the default'
                                      else 'written as a plain number' end);
    if r.in_range is null then
      raise warning 'Setting %: stored value "%" is not a number in its range; reset to the default %.',
        r.cfg_code, r.cfg_value, r.default_value;
    end if;
    v_count := v_count + 1;
  end loop;
  return v_count;
end $$;

-- Settings an earlier repair reset to their default although the program
-- read them in range ("1 (on)" of AUTHORISATION, read as 1, reset to 0 turned
-- every approval off) get back what the program read, written plainly: the
-- setting's last repair in data_repair_log reset it, and it still holds that
-- default, untouched since. Each restore is logged and reported, and is the
-- setting's last repair then, so a later load restores nothing twice. Run by
-- every load before system_config_range_enforce; answers the number restored.
create or replace function system_config_range_restore()
returns bigint
language plpgsql as $$
declare
  r record;
  v_count bigint := 0;
begin
  for r in
    select c.cfg_code, c.cfg_value, l.old_value,
           config_range_value(l.old_value, g.min_value, g.max_value, g.whole) as was_read
      from (select distinct on (x.row_key) x.* from data_repair_log x
             where x.subject = 'system_config' order by x.row_key, x.repair_id desc) l
      join system_config c on c.cfg_code = l.row_key
      join system_config_range g on g.cfg_code = c.cfg_code
     where l.note = 'not a number in its range: reset to the default'
       and c.cfg_value = l.new_value and (c.updated_at is null or c.updated_at <= l.logged_at)
     order by c.cfg_code
     for update of c
  loop
    continue when r.was_read is null or r.was_read = r.cfg_value;
    perform system_config_repair(r.cfg_code, r.cfg_value, r.was_read,
                                 'restored as the program read it before the reset: ' || coalesce(r.old_value, ''));
    raise warning 'Setting %: reset to % by an earlier load; restored to %, as the program read "%".',
      r.cfg_code, r.cfg_value, r.was_read, r.old_value;
    v_count := v_count + 1;
  end loop;
  return v_count;
end $$;

-- Whether the program reads the stored value p_value of a yes/no setting as
-- yes, read the way p_reading names (system_config_yes_no): the program's
-- readings trim every blank (QString::trimmed), the procedures' only spaces
-- (trim). A missing value reads as an empty text.
create or replace function system_config_reads_yes(p_reading text, p_value text)
returns boolean
language plpgsql immutable as $$
declare
  v text := coalesce(p_value, '');
begin
  return case p_reading
    when 'Y' then v = 'Y'
    when 'Y TRIMMED' then v ~ '^[[:space:]]*Y[[:space:]]*$'
    when 'Y ANY CASE TRIMMED' then v ~ '^[[:space:]]*[Yy][[:space:]]*$'
    when 'Y OR 1 TRIMMED' then v ~ '^[[:space:]]*[Y1][[:space:]]*$'
    when 'Y SPACES TRIMMED' then trim(v) = 'Y'
    when 'Y ANY CASE SPACES TRIMMED' then upper(trim(v)) = 'Y'
    when 'NOT N' then v <> 'N'
    when 'NOT N ANY CASE TRIMMED' then v !~ '^[[:space:]]*[Nn][[:space:]]*$'
    when 'NOT BLANK OR N' then v not in ('', 'N')
  end;
end $$;

-- Writes every stored yes/no setting (system_config_yes_no) that is not Y or N
-- as Y or N when every way the program reads it takes it alike (" Y" read
-- trimmed is Y; "MAYBE" read as exactly "Y" is N, read as "anything but N"
-- is Y), so that nothing reads it otherwise than before; a value the
-- readings take differently stays as it is. Each is written to
-- data_repair_log and raised as a warning, so the load reports it. Run by
-- every load after the settings are seeded (db/seed/3491_config_yes_no.sql);
-- answers the number of settings written.
create or replace function system_config_yes_no_enforce()
returns bigint
language plpgsql as $$
declare
  r record;
  v_count bigint := 0;
begin
  for r in
    select c.cfg_code, c.cfg_value,
           bool_and(system_config_reads_yes(g.reading, c.cfg_value)) as all_yes,
           bool_or(system_config_reads_yes(g.reading, c.cfg_value)) as any_yes
      from system_config c join system_config_yes_no y on y.cfg_code = c.cfg_code
      cross join lateral unnest(y.readings) g(reading)
     where c.cfg_value is distinct from 'Y' and c.cfg_value is distinct from 'N'
     group by c.cfg_code, c.cfg_value
     order by c.cfg_code
  loop
    if r.all_yes is null or (r.any_yes and not r.all_yes) then
      raise warning 'Setting %: stored value "%" is read as yes in one place and as no in another; left as it is.',
        r.cfg_code, r.cfg_value;
      insert into data_repair_log (subject, row_key, old_value, new_value, note)
      values ('system_config', r.cfg_code, r.cfg_value, r.cfg_value, 'read as yes and as no: left');
      continue;
    end if;
    perform system_config_repair(r.cfg_code, r.cfg_value, case when r.all_yes then 'Y' else 'N' end,
                                 'yes/no setting written as it is read');
    raise warning 'Setting %: stored value "%" written as %, as it is read.',
      r.cfg_code, r.cfg_value, case when r.all_yes then 'Y' else 'N' end;
    v_count := v_count + 1;
  end loop;
  return v_count;
end $$;

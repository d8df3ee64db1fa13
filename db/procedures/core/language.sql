-- Languages and screen labels.

-- A language's description and screen font.
create or replace function get_language(p_language_code text)
returns table(language_code text, "Description" text, font_type text, font_size numeric,
              font_height integer, dbcs_flag text, "charSet" integer)
language sql stable as $$
  select l.language_code, l.description, l.font_type, l.font_size, l.font_height, l.dbcs_flag, l.char_set
  from system_language l
  where l.language_code = upper(trim(p_language_code))
$$;

-- The label pairs of a language: all of them, or the one default label named.
-- p_translated_only 'N' leaves out the labels that have no site wording yet
-- (what sign-on loads); any other value lists them too.
create or replace function get_field_label(p_language_code text, p_org_name text default null,
                                           p_translated_only text default 'Y')
returns table(org_name text, ud_name text, "Last_Update" timestamptz, maker text)
language sql stable as $$
  select f.org_name, f.ud_name, coalesce(f.updated_at, f.created_at), coalesce(f.updated_by, f.created_by)
  from field_label f
  where f.language_code = upper(trim(p_language_code))
    and (p_org_name is null or lower(f.org_name) = lower(p_org_name))
    and (upper(coalesce(p_translated_only, 'Y')) <> 'N' or coalesce(trim(f.ud_name), '') <> '')
  order by lower(f.org_name), f.org_name
$$;

-- Records a label that a screen showed without a translation, so that it
-- appears on the caption page for the site to word. Known labels are left
-- alone; a language the site does not keep gets no labels. Every screen
-- shows labels, so any signed-on user sends it (no screen's right, no
-- client: a label belongs to none), but only for the user's own language,
-- the one the program translates into.
create or replace function update_missing_label(p_language_code text, p_org_name text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_language text := upper(trim(coalesce(p_language_code, '')));
begin
  if v_language = '' or coalesce(p_org_name, '') = '' then
    return query select -1, 'Error! Language and label are required.'::text, ''::text;
    return;
  end if;
  if v_language = 'VANTREL' then
    return query select 0, ''::text, ''::text; -- the base language needs no wording
    return;
  end if;
  if not exists (select 1 from system_language l where l.language_code = v_language) then
    return query select -1, 'Error! Invalid language.'::text, v_language;
    return;
  end if;
  if client_session() and v_language is distinct from
       (select upper(trim(u.language)) from user_profile u where u.user_id = acting_user()) then
    return query select -1, 'Error! Labels are recorded only for your own language.'::text, v_language;
    return;
  end if;
  if exists (select 1 from field_label f
             where f.language_code = v_language and lower(f.org_name) = lower(p_org_name)) then
    return query select 0, ''::text, ''::text;
    return;
  end if;
  insert into field_label (language_code, org_name, ud_name)
  values (v_language, p_org_name, null)
  on conflict do nothing;
  return query select 0, 'Missing label recorded.'::text, p_org_name;
end $$;

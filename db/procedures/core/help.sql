-- The help file of a subject (screens pass their form name); no row when the
-- subject has none.
create or replace function help_online_get(p_help_subject text)
returns table(help_subject text, help_file text, description text)
language sql stable as $$
  select h.help_subject, h.help_file, h.description
  from help_subject h
  where upper(h.help_subject) = upper(trim(p_help_subject))
    and coalesce(trim(h.help_file), '') <> ''
$$;

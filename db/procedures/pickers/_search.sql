-- The search pattern of a lookup: a text with "%" anywhere is used as it
-- stands, any other text is a prefix, an empty one matches everything.
create or replace function pickers_pattern(p_text text)
returns text
language sql immutable as $$
  select case when coalesce(p_text, '') = '' then '%'
              when strpos(p_text, '%') > 0 then p_text
              else p_text || '%' end
$$;

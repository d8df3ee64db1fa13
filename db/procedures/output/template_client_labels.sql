-- A client's parameters of one group with their descriptions: the label
-- utility lists the client's label templates ("CLIENT_LABEL") this way. With
-- a second key (a customer) its own rows stand in for the client's of the
-- same code.
create or replace function client_parameter_list_get(p_client text, p_second_key text default null,
                                                     p_group text default null)
returns table(param_code text, "Param_desc" text, param_value text, second_key text)
language plpgsql stable as $$
begin
  return query
    select distinct on (c.param_code) c.param_code, c.param_desc, c.param_value, c.second_key
    from client_parameter c
    where c.client = upper(trim(coalesce(p_client, '')))
      and c.second_key in ('', upper(trim(coalesce(p_second_key, ''))))
      and (p_group is null or c.param_group = upper(trim(p_group)))
    order by c.param_code, (c.second_key = '');
end $$;

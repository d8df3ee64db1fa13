-- A client's parameters of one group with their descriptions: the label
-- utility lists the client's label templates ("CLIENT_LABEL") this way, the
-- parameter editor a client's, customer's or company's table. With a second
-- key (a customer) its own rows stand in for the client's of the same code.
-- The parameters defined for the group and not yet set follow without value.
-- A client the acting user may not work on answers no row (a company's code,
-- which names no client, is read as it is).
create or replace function client_parameter_list_get(p_client text, p_second_key text default null,
                                                     p_group text default null)
returns table(param_code text, "Param_desc" text, param_value text, second_key text, default_flag text,
              value_type text)
language plpgsql stable as $$
#variable_conflict use_column
begin
  if client_code_refusal(clean_key(p_client)) is not null then
    return;
  end if;
  return query
    select x.param_code, x.param_desc, x.param_value, x.second_key, x.default_flag, x.value_type from (
      (select distinct on (c.param_code) c.param_code, coalesce(c.param_desc, d.param_desc) as param_desc,
             c.param_value, c.second_key, c.default_flag, coalesce(d.value_type, c.value_type, 'TEXT') as value_type,
             coalesce(d.seq_no, 0) as seq_no
      from client_parameter c
      left join client_parameter_def d on d.param_group = c.param_group and d.param_code = c.param_code
      where c.client = upper(trim(coalesce(p_client, '')))
        and c.second_key in ('', upper(trim(coalesce(p_second_key, ''))))
        and (p_group is null or c.param_group = upper(trim(p_group)))
      order by c.param_code, (c.second_key = ''))
      union all
      select d.param_code, d.param_desc, null::text, upper(trim(coalesce(p_second_key, ''))), ''::text,
             d.value_type, d.seq_no
      from client_parameter_def d
      where p_group is not null and d.param_group = upper(trim(p_group))
        and not exists (select 1 from client_parameter c
                         where c.client = upper(trim(coalesce(p_client, ''))) and c.param_group = d.param_group
                           and c.param_code = d.param_code
                           and c.second_key in ('', upper(trim(coalesce(p_second_key, '')))))
    ) x
    order by x.seq_no, x.param_code;
end $$;

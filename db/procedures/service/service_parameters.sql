-- The service department's parameters kept on the CRM specific parameters
-- screen: service codes of each kind and department.

-- Adds or changes a service code of a kind ("SYMPTOM", "DEFECT", "REPAIR")
-- and department. The department must be one the acting user's group
-- serves; the category, when given, a code of "SERVICE CATEGORY" (a blank one
-- keeps the stored category: the code list does not show it back).
create or replace function crm_service_code_update(p_kind text, p_department text, p_code text,
                                                   p_description text, p_category text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_kind text := clean_key(p_kind);
  v_dept text := clean_key(p_department);
  v_code text := clean_key(p_code);
  v_cat  text := clean_key(p_category);
  v_new  boolean;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_kind is null or v_kind not in ('SYMPTOM', 'DEFECT', 'REPAIR') then
    return query select * from status_row(-1, 'Error! Invalid service code type.', coalesce(p_kind, ''));
    return;
  end if;
  if not acting_serves_department(v_dept) then
    return query select * from status_row(-1, 'Error! Invalid department.', coalesce(p_department, ''));
    return;
  end if;
  if v_code is null or length(v_code) > 20 then
    return query select * from status_row(-1, 'Error! Invalid service code.', coalesce(v_code, ''));
    return;
  end if;
  if v_cat is not null
     and not exists (select 1 from parameter p where p.param_group = 'SERVICE CATEGORY' and p.param_code = v_cat) then
    return query select * from status_row(-1, 'Error! Invalid service category.', p_category);
    return;
  end if;
  v_new := not exists (select 1 from crm_service_code c
                        where c.code_type = v_kind and c.department = v_dept and c.service_code = v_code);
  insert into crm_service_code as c (code_type, department, service_code, description, category, created_by)
  values (v_kind, v_dept, v_code, clean_text(p_description), v_cat, acting_user())
  on conflict (code_type, department, service_code) do update set
    description = excluded.description, category = coalesce(excluded.category, c.category),
    updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Service code ' || v_code || case when v_new then ' created.' else ' updated.' end,
                                        v_kind || ' ' || v_dept);
end $$;

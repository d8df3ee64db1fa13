-- Two references the database keeps from now on:
--   a fixed asset's location (acc_fixed_asset.location) is a code of the
--     asset locations list (parameter group ASSET_LOCATION, the list the
--     Fixed Assets Registry offers), not a warehouse location: a key to the
--     list's row (its group held in a column of its own, always
--     ASSET_LOCATION) refuses a code the list does not hold and the code's
--     delete while an asset names it;
--   the waybill numbers a courier issued (waybill_issued.entity_code) name
--     the courier: a key to its entity refuses the entity's delete while its
--     waybills are on record, and follows a renamed code.
-- Stored rows are never changed or deleted here: each key is added NOT
-- VALID, so it holds for every row written from now on; a stored row that
-- names nothing is kept as it is and listed in data_repair_log, and the key
-- is validated only when no stored row is left naming nothing.
alter table acc_fixed_asset add column if not exists location_list text not null
  generated always as ('ASSET_LOCATION') stored;

do $$
declare
  r record;
  v_count bigint;
begin
  for r in select * from (values
      ('acc_fixed_asset', 'acc_fixed_asset_location_list_fkey',
       'foreign key (location_list, location) references parameter (param_group, param_code) not valid',
       $q$select 'acc_fixed_asset.location', x.company || ' ' || x.asset_id, x.location,
                 'names no code of the asset locations list: kept; the key holds for every new write'
            from acc_fixed_asset x
           where x.location is not null
             and not exists (select 1 from parameter p where p.param_group = 'ASSET_LOCATION' and p.param_code = x.location)$q$),
      ('waybill_issued', 'waybill_issued_entity_code_ref_fkey',
       'foreign key (entity_code) references entity (entity_code) on update cascade not valid',
       $q$select 'waybill_issued.entity_code', x.entity_code || ' ' || x.waybill_no, x.entity_code,
                 'names no entity: kept; the key holds for every new write'
            from waybill_issued x
           where not exists (select 1 from entity e where e.entity_code = x.entity_code)$q$))
    v(table_name, key_name, key_text, orphans)
  loop
    continue when exists (select 1 from pg_constraint c where c.conname = r.key_name
                             and c.conrelid = r.table_name::regclass);
    execute format('alter table %I add constraint %I %s', r.table_name, r.key_name, r.key_text);
    execute 'insert into data_repair_log (subject, row_key, old_value, note) ' || r.orphans;
    get diagnostics v_count = row_count;
    if v_count = 0 then
      execute format('alter table %I validate constraint %I', r.table_name, r.key_name);
    else
      raise warning '% stored row(s) of % name nothing: kept and listed in data_repair_log', v_count, r.table_name;
    end if;
  end loop;
end $$;

-- The key's reads by the code: an asset location's delete by the asset's
-- location (acc_fixed_asset_location_ref_idx, migration 3021), an entity's by
-- the waybills' key, which leads on the entity.

-- One move row of a workbook for the warehouse move tool: kept as read, under
-- the acting user, for a warehouse that exists. The caller sends a workbook's
-- rows in one transaction.
create or replace function whse_move_import(p_c01 text, p_c02 text, p_c03 text, p_c04 text, p_new_warehouse text,
                                            p_c05 text, p_c06 text, p_c07 text, p_c08 text, p_c09 text, p_c10 text,
                                            p_c12 text, p_c13 text, p_c14 text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  return query select * from acting_refused();
  if found then return; end if;
  if clean_key(p_c01) is null then
    return query select * from status_row(-1, 'Error! The first column is empty.');
    return;
  end if;
  if not exists (select 1 from warehouse w where w.warehouse = clean_key(p_new_warehouse)) then
    return query select * from status_row(-1, 'Error! Invalid Warehouse.', coalesce(p_new_warehouse, ''));
    return;
  end if;
  insert into whse_move_import_line (col01, col02, col03, col04, new_warehouse, col05, col06, col07, col08, col09,
                                     col10, col12, col13, col14, imported_by)
  values (p_c01, p_c02, p_c03, p_c04, clean_key(p_new_warehouse), p_c05, p_c06, p_c07, p_c08, p_c09, p_c10, p_c12,
          p_c13, p_c14, acting_user());
  return query select * from status_row(0, '');
end $$;

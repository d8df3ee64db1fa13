-- An ERP material document of ACME for the order query's relabelling mode:
-- one line waiting, one already processed.
insert into sap_material_document (client, mat_doc, doc_date, move_code, reference_no, warehouse, status) values
  ('ACME', 'MD-4900001', current_date, '311', 'ERP-REF-1', 'WH01', 'WAITING')
on conflict (client, mat_doc) do nothing;

insert into sap_material_document_line (client, mat_doc, line_no, status, item_no, uom, grade, qty_processed,
                                        qty_required, move_code, move_type, plant, warehouse) values
  ('ACME', 'MD-4900001', 1, 'WAITING', 'CEREAL-500', 'EA', 'A', 0, 24, '311', 'RELABEL', 'P100', 'WH01'),
  ('ACME', 'MD-4900001', 2, 'PROCESSED', 'JUICE-1L', 'EA', 'A', 6, 6, '311', 'RELABEL', 'P100', 'WH01')
on conflict (client, mat_doc, line_no) do nothing;

-- Printouts show dates in the screens' one form ("16 Dec 2026"): the report
-- engine writes every date it is given that way, so a procedure that the
-- report templates read (the catalogue's REPORT procedures) answers its dates
-- as dates, never as text it formatted itself ("16/12/2026"). Read from the
-- catalogue, so a new report procedure is checked without a new line.
begin;
select plan(2);

-- The date columns of the report procedures that come as text. Two answers
-- are files for other programs as well, whose fields keep the form those
-- programs read: the receipt's label file (barcode_receipt_get) and the
-- location workbook that the warehouse move reads back.
create temporary view report_text_dates as
select p.proname::text as procedure, a.name as column_name
  from procedure_allow_list l
  join pg_proc p on p.proname = l.proc_name and p.pronamespace = 'public'::regnamespace
 cross join lateral unnest(p.proallargtypes, p.proargmodes, p.proargnames) as a(typ, mode, name)
 where l.purpose = 'REPORT' and a.mode = 't' and a.typ = 'text'::regtype
   and a.name ~* '(^|_)date$'
   and p.proname not in ('barcode_receipt_get', 'item_location_status_export');

select ok((select count(*) from procedure_allow_list l
             join pg_proc p on p.proname = l.proc_name and p.pronamespace = 'public'::regnamespace
            where l.purpose = 'REPORT') > 50,
          'the catalogue names the report procedures');

select is_empty($$ select procedure || '.' || column_name from report_text_dates order by 1 $$,
                'every report procedure answers its dates as dates');

select * from finish();
rollback;

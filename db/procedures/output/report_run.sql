-- What a report run reads and writes: the output printer of a template and
-- the history row of every run.

-- The printer of a template and, when set, the template to run instead:
-- the template's own output-printer row, else the output printer of a
-- catalogue report that uses the template. No row when neither names one.
create or replace function report_output_printer_get(p_template text)
returns table(dest_printer text, template_name text)
language sql stable as $$
  select r.dest_printer, r.template_name
    from (select o.dest_printer, o.template_name, 0 as pick
            from report_output_printer o
           where upper(o.report_template) = upper(trim(coalesce(p_template, '')))
          union all
          select m.dest_printer, null::text, m.report_id
            from report_master m
           where upper(m.template_name) = upper(trim(coalesce(p_template, '')))
             and trim(coalesce(m.dest_printer, '')) <> '') r
   order by r.pick
   limit 1
$$;

create or replace function report_history_insert(p_report text, p_printer text, p_device text, p_user text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if trim(coalesce(p_report, '')) = '' then
    return query select -1, 'Error! Report name is required.'::text, ''::text;
    return;
  end if;
  insert into report_history (report_name, dest_printer, device_name, user_id)
  values (trim(p_report), nullif(trim(coalesce(p_printer, '')), ''), nullif(trim(coalesce(p_device, '')), ''),
          acting_user(p_user));
  return query select 0, ''::text, ''::text;
end $$;

-- ---------------------------------------------------------------- report data

-- Report runs between two dates (either may be open), of one user or all.
create or replace function rpt_report_history(p_date_from date, p_date_to date, p_user text default null)
returns table(printed_at timestamp, report_name text, user_id text, station text, dest_printer text,
              device_name text)
language sql stable as $$
  select h.printed_at::timestamp, h.report_name, h.user_id, h.station, h.dest_printer, h.device_name
    from report_history h
   where (p_date_from is null or h.printed_at >= p_date_from)
     and (p_date_to is null or h.printed_at < p_date_to + 1)
     and (trim(coalesce(p_user, '')) in ('', 'ALL') or h.user_id = upper(trim(p_user)))
   order by h.user_id, h.printed_at, h.history_id
$$;

-- The catalogue of one report type, or of every type.
create or replace function rpt_report_catalogue(p_type text default null)
returns table(report_type text, report_group text, report_name text, template_name text, dest_printer text,
              report_description text, report_id integer, param_count bigint)
language sql stable as $$
  select m.report_type, coalesce(nullif(trim(m.report_group), ''), 'OTHERS'), m.report_name, m.template_name,
         m.dest_printer, m.report_description, m.report_id,
         (select count(*) from report_detail d where d.report_id = m.report_id)
    from report_master m
   where trim(coalesce(p_type, '')) in ('', 'ALL') or m.report_type = upper(trim(p_type))
   order by m.report_type, 2, m.report_name
$$;

create or replace function rpt_report_catalogue_parameters(p_report_id numeric)
returns table(param_seq integer, param_code text, param_desc text, param_type text, param_flag text,
              fixed_value text)
language sql stable as $$
  select d.param_seq, d.param_code, c.param_desc, c.param_type, d.param_flag, d.fixed_value
    from report_detail d
    left join report_parameter_code c on c.param_code = d.param_code
   where d.report_id = p_report_id
   order by d.param_seq
$$;

-- The data repair log, oldest first: what a load's repair of stored data
-- rewrote or left (a setting reset to its default, a row that names a
-- missing master). Only for a user of the system utilities.
create or replace function rpt_data_repair_log()
returns table(logged_at timestamp, subject text, row_key text, old_value text, new_value text, note text,
              repair_id bigint)
language plpgsql stable as $$
declare
  v_refusal text := acting_right_refusal('mnuUtilityMiscell');
begin
  if v_refusal is not null then
    raise exception '%', v_refusal using errcode = 'insufficient_privilege';
  end if;
  return query
    select l.logged_at::timestamp, l.subject, l.row_key, l.old_value, l.new_value, l.note, l.repair_id
      from data_repair_log l
     order by l.logged_at, l.repair_id;
end $$;

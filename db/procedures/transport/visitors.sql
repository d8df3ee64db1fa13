-- The visitor registry: visits of outside people to the warehouse, their
-- arrival and departure, and the day's list of visits.

-- One visit (no list option): by its row ID (and then only when the visitor
-- ID, if one is given, is that visit's), else the latest visit of the
-- visitor ID (on the date, when one is given). The list (a list option): the
-- visits that arrived on the date (today without one), "PENDING" those not
-- yet departed, "CLOSED" those departed, "ALL" both. The row ID comes first;
-- the list's columns follow the layout "VISITORREGISTRY".
create or replace function visitor_registry_get(p_key text, p_row_id numeric default null,
                                                p_visitor_id text default null, p_visitor_name text default null,
                                                p_date date default null, p_option text default null)
returns table(row_id bigint, visitor_id text, visitor_name text, company_name text, pass_id text,
              arrival_date timestamp, depart_date timestamp, person_visit text, visit_code text,
              "Vehicle_no" text, gender text, company_id text, address text, "State" text, "Country" text,
              "PostCode" text, "Phone" text, fax text, mobile text, email text, "Remark" text)
language sql stable as $$
  select v.row_id, v.visitor_id, v.visitor_name, v.company_name, v.pass_id, v.arrival_date, v.depart_date,
         v.person_visit, v.visit_code, v.vehicle_no, v.gender, v.company_id, v.address, v.state, v.country,
         v.post_code, v.phone, v.fax, v.mobile, v.email, v.remark
    from visitor_visit v
   where case when clean_key(p_option) is not null
                then v.arrival_date::date = coalesce(p_date, current_date)
                     and case clean_key(p_option) when 'PENDING' then v.depart_date is null
                                                  when 'CLOSED' then v.depart_date is not null
                                                  else true end
              when p_row_id is not null
                then v.row_id = p_row_id::bigint
                     and (clean_key(p_visitor_id) is null or v.visitor_id = clean_key(p_visitor_id))
              else v.visitor_id = clean_key(p_visitor_id)
                   and (p_date is null or v.arrival_date::date = p_date) end
   order by case when clean_key(p_option) is not null then v.arrival_date end,
            case when clean_key(p_option) is null then v.arrival_date end desc,
            v.row_id
   limit case when clean_key(p_option) is null then 1 end
$$;

-- A moment as the screen sends it ("yyyy-MM-dd HH:mm", or the date alone);
-- null for a blank text. An unreadable text raises invalid_datetime_format.
create or replace function visitor_moment(p_value text)
returns timestamp
language plpgsql immutable as $$
begin
  if clean_text(p_value) is null then
    return null;
  end if;
  if clean_text(p_value) !~ '^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}(:\d{2})?)?$' then
    raise invalid_datetime_format using message = 'invalid moment ' || p_value;
  end if;
  return clean_text(p_value)::timestamp(0);
end $$;

-- Saves a visit. With the row ID of a visit shown, that visit changes (its
-- visitor ID must be the one sent); without one a new visit is recorded,
-- arriving now unless an arrival is given. The first argument is not read:
-- the acting user is the database's.
create or replace function visitor_registry_update(
  p_user text, p_visitor_id text, p_visitor_name text, p_gender text, p_company_id text, p_company_name text,
  p_address text, p_state text, p_country text, p_post_code text, p_phone text, p_fax text, p_mobile text,
  p_email text, p_vehicle_no text, p_pass_id text, p_arrival text, p_depart text, p_person_visit text,
  p_visit_code text, p_remark text, p_row_id numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, row_id bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_visitor text := clean_key(p_visitor_id);
  v_gender  text := clean_text(p_gender);
  v_id      bigint := p_row_id::bigint;
  v_row     visitor_visit%rowtype;
  v_arrival timestamp;
  v_depart  timestamp;
begin
  return query select r.*, null::bigint from acting_refused() r;
  if found then return; end if;
  if v_visitor is null then
    return query select s.*, v_id from status_row(-1, 'Error! Visitor ID is required.') s;
    return;
  end if;
  if clean_text(p_visitor_name) is null then
    return query select s.*, v_id from status_row(-1, 'Error! Visitor name is required.', v_visitor) s;
    return;
  end if;
  if v_gender is not null and v_gender not in ('Male', 'Female') then
    return query select s.*, v_id from status_row(-1, 'Error! Gender must be Male or Female.', v_gender) s;
    return;
  end if;
  return query select r.*, v_id from (select 1) one left join visitor_visit v on v.row_id = v_id,
    lateral refusal_row(parameter_code_refusal('Country', 'COUNTRY', p_country, v.country,
                                               'Visit Code', 'VISITCODE', p_visit_code, v.visit_code), v_visitor) r;
  if found then return; end if;
  begin
    v_arrival := visitor_moment(p_arrival);
    v_depart := visitor_moment(p_depart);
  exception when invalid_datetime_format or datetime_field_overflow then
    return query select s.*, v_id from status_row(-1, 'Specified Date invalid.',
                                                  coalesce(p_arrival, '') || ' / ' || coalesce(p_depart, '')) s;
    return;
  end;
  if v_id is not null then
    select * into v_row from visitor_visit v where v.row_id = v_id for update;
    if not found then
      return query select s.*, v_id from status_row(-1, 'Error! Visit not found.', v_id::text) s;
      return;
    end if;
    if v_row.visitor_id <> v_visitor then
      return query select s.*, v_id from status_row(-1, 'Error! The visit shown is of another visitor.',
                                                    v_row.visitor_id || ' / ' || v_visitor) s;
      return;
    end if;
  end if;
  v_arrival := coalesce(v_arrival, v_row.arrival_date, localtimestamp(0));
  if v_depart is not null and v_depart < v_arrival then
    return query select s.*, v_id from status_row(-1, 'Error! Departure cannot be before arrival.') s;
    return;
  end if;
  if v_id is null then
    insert into visitor_visit (visitor_id, visitor_name, gender, company_id, company_name, address, state, country,
                               post_code, phone, fax, mobile, email, vehicle_no, pass_id, arrival_date, depart_date,
                               person_visit, visit_code, remark, created_by)
    values (v_visitor, clean_text(p_visitor_name), v_gender, clean_key(p_company_id), clean_text(p_company_name),
            clean_text(p_address), clean_text(p_state), clean_key(p_country), clean_text(p_post_code),
            clean_text(p_phone), clean_text(p_fax), clean_text(p_mobile), clean_text(p_email),
            clean_key(p_vehicle_no), clean_key(p_pass_id), v_arrival, v_depart, clean_text(p_person_visit),
            clean_key(p_visit_code), clean_text(p_remark), acting_user())
    returning visitor_visit.row_id into v_id;
  else
    update visitor_visit v
       set visitor_name = clean_text(p_visitor_name), gender = v_gender, company_id = clean_key(p_company_id),
           company_name = clean_text(p_company_name), address = clean_text(p_address), state = clean_text(p_state),
           country = clean_key(p_country), post_code = clean_text(p_post_code), phone = clean_text(p_phone),
           fax = clean_text(p_fax), mobile = clean_text(p_mobile), email = clean_text(p_email),
           vehicle_no = clean_key(p_vehicle_no), pass_id = clean_key(p_pass_id), arrival_date = v_arrival,
           depart_date = v_depart, person_visit = clean_text(p_person_visit), visit_code = clean_key(p_visit_code),
           remark = clean_text(p_remark), updated_by = acting_user(), updated_at = now()
     where v.row_id = v_id;
  end if;
  return query select s.*, v_id from status_row(0, 'Visit of ' || v_visitor || ' saved.') s;
end $$;

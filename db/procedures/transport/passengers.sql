-- The passenger registry: each client's passengers (status, pass validity,
-- address, identification) and their addresses. A passenger number is unique
-- over all clients, so scans and the profile find a passenger by number
-- alone; every read and change stays within the clients the acting user may
-- work on (the "CLIENT" list rights of the user's group).

-- A passenger number fit to be stored and to name a photo file: letters,
-- digits, "-" and "_" only.
create or replace function passenger_number_refusal(p_passenger_no text)
returns text
language sql immutable as $$
  select case when p_passenger_no is null or p_passenger_no !~ '^[A-Z0-9_-]+$'
              then 'Error! A passenger number may hold only letters, digits, "-" and "_".' end
$$;

-- The passengers of a client: with a number, that passenger's record; without
-- one, the list of the tab ("ALL" or none: every passenger; a letter or a
-- digit: those whose name begins with it, in either case). A client the
-- acting user may not work on is answered with its refusal row.
create or replace function passenger_master_get(p_client text, p_passenger_no text default null,
                                                p_tab text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, passenger_no text, passenger_name text,
              address text, address_id bigint, "Country" text, date_of_birth date, passport_no text,
              work_permit text, job_title text, place_of_work text, valid_till date, "Remark" text,
              "Status" text)
language plpgsql stable as $$
#variable_conflict use_column
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_passenger_no);
  v_tab    text := clean_key(p_tab);
begin
  return query
    select r.*, null::text, null::text, null::text, null::bigint, null::text, null::date, null::text, null::text,
           null::text, null::text, null::date, null::text, null::text
      from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then return; end if;
  return query
    select 0, ''::text, ''::text, p.passenger_no, p.passenger_name, p.address, p.address_id, p.country,
           p.date_of_birth, p.passport_no, p.work_permit, p.job_title, p.place_of_work, p.valid_till, p.remark,
           p.status
      from passenger p
     where p.client = v_client
       and case when v_no is not null then p.passenger_no = v_no
                when v_tab is null or v_tab = 'ALL' then true
                else upper(left(p.passenger_name, 1)) = left(v_tab, 1) end
     order by p.passenger_name, p.passenger_no;
end $$;

-- The refusal of an address for a passenger (null when it may be used): an
-- unknown id, one that belongs to another passenger, or one not yet given to
-- a passenger that another user made.
create or replace function passenger_address_refusal(p_address_id bigint, p_passenger_no text)
returns text
language plpgsql stable as $$
declare
  v_owner text;
  v_maker text;
begin
  if p_address_id is null then
    return null;
  end if;
  select a.passenger_no, a.created_by into v_owner, v_maker from address_master a where a.address_id = p_address_id;
  if not found then
    return 'Error! Address not found.';
  end if;
  if (v_owner is null and v_maker is distinct from acting_user())
     or (v_owner is not null and v_owner is distinct from p_passenger_no) then
    return 'Error! The address belongs to another passenger.';
  end if;
  return null;
end $$;

-- Saves a passenger of a client. A blank number makes a new passenger under
-- the next "PASSENGER" number; a number not yet stored makes one under that
-- number. The status is one of ACTIVE, INACTIVE, BLOCKED; the name is
-- required. The address named by its id becomes the passenger's. The last
-- argument is not read: the acting user is the database's.
create or replace function passenger_master_update(
  p_client text, p_passenger_no text, p_status text, p_name text, p_address_id numeric, p_address text,
  p_country text, p_passport_no text, p_date_of_birth date, p_work_permit text, p_job_title text,
  p_place_of_work text, p_valid_till date, p_remark text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, passenger_no text)
language plpgsql as $$
#variable_conflict use_column
declare
  v_client  text := clean_key(p_client);
  v_no      text := clean_key(p_passenger_no);
  v_status  text := clean_key(p_status);
  v_name    text := clean_text(p_name);
  v_address bigint := p_address_id::bigint;
  v_owner   text;
  v_new     boolean;
begin
  return query select r.*, null::text from refusal_row(client_refusal(v_client), coalesce(v_client, '')) r;
  if found then return; end if;
  if v_name is null then
    return query select s.*, v_no from status_row(-1, 'Error! Passenger name is required.') s;
    return;
  end if;
  if v_status is null or v_status not in ('ACTIVE', 'INACTIVE', 'BLOCKED') then
    return query select s.*, v_no from status_row(-1, 'Error! Passenger status must be ACTIVE, INACTIVE or BLOCKED.',
                                                  coalesce(v_status, '')) s;
    return;
  end if;
  return query select r.*, v_no from (select 1) one
    left join passenger p on p.passenger_no = v_no and p.client = v_client,
    lateral refusal_row(parameter_code_refusal('Country', 'COUNTRY', p_country, p.country,
                                               'Job Title', 'JOB_TITLE', p_job_title, p.job_title,
                                               'Place of Work', 'PLACE_OF_WORK', p_place_of_work, p.place_of_work),
                        coalesce(v_no, '')) r;
  if found then return; end if;
  if v_no is not null then
    return query select r.*, v_no from refusal_row(passenger_number_refusal(v_no), v_no) r;
    if found then return; end if;
    select p.client into v_owner from passenger p where p.passenger_no = v_no for update;
    v_new := not found;
    if not v_new and v_owner <> v_client then
      -- The number's client is refused as such when the user may not work on it.
      return query select s.*, v_no from status_row(-1, coalesce(client_refusal(v_owner),
                                                    'Error! Passenger number is used by another client.'), v_no) s;
      return;
    end if;
  else
    v_new := true;
    v_no := pickers_next_number('DEFAULT', 'PASSENGER');
  end if;
  if v_address is not null then
    perform 1 from address_master a where a.address_id = v_address for update;
  end if;
  return query select r.*, v_no from refusal_row(passenger_address_refusal(v_address, v_no), v_address::text) r;
  if found then return; end if;

  if v_new then
    insert into passenger (passenger_no, client, passenger_name, status, address_id, address, country, passport_no,
                           date_of_birth, work_permit, job_title, place_of_work, valid_till, remark, created_by)
    values (v_no, v_client, v_name, v_status, v_address, clean_text(p_address), clean_key(p_country),
            clean_text(p_passport_no), p_date_of_birth, clean_text(p_work_permit), clean_key(p_job_title),
            clean_key(p_place_of_work), p_valid_till, clean_text(p_remark), acting_user());
  else
    update passenger p
       set passenger_name = v_name, status = v_status, address_id = v_address, address = clean_text(p_address),
           country = clean_key(p_country), passport_no = clean_text(p_passport_no), date_of_birth = p_date_of_birth,
           work_permit = clean_text(p_work_permit), job_title = clean_key(p_job_title),
           place_of_work = clean_key(p_place_of_work), valid_till = p_valid_till, remark = clean_text(p_remark),
           updated_by = acting_user(), updated_at = now()
     where p.passenger_no = v_no;
  end if;
  if v_address is not null then
    update address_master a set passenger_no = v_no where a.address_id = v_address and a.passenger_no is null;
  end if;
  return query select s.*, v_no
    from status_row(0, case when v_new then 'Passenger ' || v_no || ' created.' else 'Passenger ' || v_no || ' updated.' end,
                    v_name) s;
end $$;

-- Deletes a passenger of a client; one on board an open trip stays. The last
-- argument is not read.
create or replace function passenger_master_delete(p_client text, p_passenger_no text, p_user text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_no     text := clean_key(p_passenger_no);
  v_trip   text;
begin
  return query select * from refusal_row(client_refusal(v_client), coalesce(v_client, ''));
  if found then return; end if;
  perform 1 from passenger p where p.client = v_client and p.passenger_no = v_no for update;
  if not found then
    return query select * from status_row(-1, 'Error! Passenger not found.', coalesce(v_no, ''));
    return;
  end if;
  select l.trip_no into v_trip
    from trip_line l join trip_master t on t.trip_no = l.trip_no
   where l.line_kind = 'PAX' and l.line_no = v_no and t.status = 'OPEN'
   limit 1;
  if v_trip is not null then
    return query select * from status_row(-1, 'Error! Passenger is on board an open trip.', v_trip);
    return;
  end if;
  delete from passenger p where p.passenger_no = v_no;
  delete from address_master a where a.passenger_no = v_no;
  return query select * from status_row(0, 'Passenger ' || v_no || ' deleted.');
end $$;

-- The address of an id: its passenger's, within the clients the acting user
-- may work on; one not yet given to a passenger only to the user who made it.
create or replace function address_master_get(p_address_id numeric)
returns table(address1 text, address2 text, address3 text, city text, "State" text, "Country" text,
              "PostCode" text, address text, address_id bigint)
language sql stable as $$
  select a.address1, a.address2, a.address3, a.city, a.state, a.country, a.post_code, a.address, a.address_id
    from address_master a
   where a.address_id = p_address_id::bigint
     and case when a.passenger_no is null then a.created_by = acting_user()
              else exists (select 1 from passenger p
                            where p.passenger_no = a.passenger_no and p.client in (select ac from acting_clients(p.client) ac))
         end
$$;

-- The address as one text: the lines, the city with the state and post code,
-- and the country, each on a line of its own.
create or replace function address_text(p_lines text[], p_city text, p_state text, p_post_code text, p_country text)
returns text
language sql immutable as $$
  select nullif(array_to_string(array_remove(p_lines || array[
           nullif(concat_ws(' ', clean_text(p_city), clean_text(p_state), clean_text(p_post_code)), ''),
           clean_text(p_country)], null), E'\n'), '')
$$;

-- Saves an address: a blank id makes a new one. The passenger named must be
-- one the acting user may work on (a passenger not yet saved sends none);
-- its address text follows. Answers the address as one text and its id.
create or replace function address_master_update(
  p_address_id numeric, p_passenger_no text, p_address1 text, p_address2 text, p_address3 text, p_city text,
  p_state text, p_country text, p_post_code text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, address text, address_id bigint)
language plpgsql as $$
#variable_conflict use_column
declare
  v_id     bigint := p_address_id::bigint;
  v_no     text := clean_key(p_passenger_no);
  v_client text;
  v_text   text := address_text(array[clean_text(p_address1), clean_text(p_address2), clean_text(p_address3)],
                                p_city, clean_key(p_state), p_post_code, clean_key(p_country));
  v_row    address_master%rowtype;
begin
  return query select r.*, null::text, null::bigint from acting_refused() r;
  if found then return; end if;
  if v_no is not null then
    select p.client into v_client from passenger p where p.passenger_no = v_no for update;
    if not found then
      return query select s.*, null::text, null::bigint from status_row(-1, 'Error! Passenger not found.', v_no) s;
      return;
    end if;
    return query select r.*, null::text, null::bigint from refusal_row(client_refusal(v_client), v_client) r;
    if found then return; end if;
  end if;
  if v_text is null then
    return query select s.*, null::text, null::bigint from status_row(-1, 'Error! Address is empty.') s;
    return;
  end if;
  return query select r.*, null::text, null::bigint from (select 1) one
    left join address_master a on a.address_id = v_id,
    lateral refusal_row(parameter_code_refusal('Country', 'COUNTRY', p_country, a.country), coalesce(v_no, '')) r;
  if found then return; end if;
  if v_id is not null then
    select * into v_row from address_master a where a.address_id = v_id for update;
    if not found then
      return query select s.*, null::text, null::bigint from status_row(-1, 'Error! Address not found.', v_id::text) s;
      return;
    end if;
    if v_row.passenger_no is distinct from v_no
       and (v_row.passenger_no is not null or v_row.created_by <> acting_user()) then
      return query select s.*, null::text, null::bigint
        from status_row(-1, 'Error! The address belongs to another passenger.', v_id::text) s;
      return;
    end if;
    update address_master a
       set passenger_no = coalesce(v_no, a.passenger_no), address1 = clean_text(p_address1),
           address2 = clean_text(p_address2), address3 = clean_text(p_address3), city = clean_text(p_city),
           state = clean_key(p_state), country = clean_key(p_country), post_code = clean_text(p_post_code),
           address = v_text, updated_by = acting_user(), updated_at = now()
     where a.address_id = v_id;
  else
    insert into address_master (passenger_no, address1, address2, address3, city, state, country, post_code, address,
                                created_by)
    values (v_no, clean_text(p_address1), clean_text(p_address2), clean_text(p_address3), clean_text(p_city),
            clean_key(p_state), clean_key(p_country), clean_text(p_post_code), v_text, acting_user())
    returning address_master.address_id into v_id;
  end if;
  if v_no is not null then
    update passenger p set address_id = v_id, address = v_text, updated_by = acting_user(), updated_at = now()
     where p.passenger_no = v_no;
  end if;
  return query select s.*, v_text, v_id from status_row(0, 'Address saved.') s;
end $$;

-- The passenger list report of a client: its passengers by name.
create or replace function rpt_passenger_list(p_client text)
returns table(client text, client_name text, passenger_no text, passenger_name text, status text, country text,
              passport_no text, job_title text, place_of_work text, valid_till date, address text)
language sql stable as $$
  select p.client, c.client_name, p.passenger_no, p.passenger_name, p.status, p.country, p.passport_no, p.job_title,
         p.place_of_work, p.valid_till, p.address
    from passenger p join client_master c on c.client = p.client
   where p.client in (select ac from acting_clients(clean_key(p_client)) ac)
   order by p.passenger_name, p.passenger_no
$$;

-- Document numbers, custom lots, waybill IDs and pallet numbers. Every
-- counter is advanced by one update that locks its row until the calling
-- transaction ends, so concurrent callers never share a number.

-- The document series of a warehouse: its own, else "DEFAULT".
create or replace function pickers_series(p_warehouse text)
returns text
language sql stable as $$
  select coalesce((select nullif(trim(w.seq_group), '') from warehouse w where w.warehouse = p_warehouse), 'DEFAULT')
$$;

-- Advances one counter and answers its new number as text: prefix, alpha
-- letter and the number padded to the counter's digits. A code not yet
-- counted in the series starts from the "DEFAULT" series' definition of it
-- (prefix, alpha and length), else without prefix at 8 digits.
create or replace function pickers_next_number(p_series text, p_code text)
returns text
language plpgsql as $$
declare
  v_code text := upper(trim(p_code));
  v_prefix text;
  v_alpha  text;
  v_number bigint;
  v_length integer;
begin
  if coalesce(v_code, '') = '' then
    return null;
  end if;
  update last_number_counter c
     set last_number = c.last_number + 1,
         updated_by = acting_user(), updated_at = now()
   where c.seq_group = p_series and c.seq_code = v_code
  returning c.prefix, c.alpha, c.last_number, c.number_length into v_prefix, v_alpha, v_number, v_length;
  if not found then
    insert into last_number_counter (seq_group, seq_code, description, prefix, alpha, last_number, number_length,
                                     order_type)
    select p_series, v_code, d.description, d.prefix, d.alpha, 0, d.number_length, d.order_type
      from last_number_counter d where d.seq_group = 'DEFAULT' and d.seq_code = v_code
    on conflict do nothing;
    insert into last_number_counter (seq_group, seq_code, last_number) values (p_series, v_code, 0)
    on conflict do nothing;
    update last_number_counter c
       set last_number = c.last_number + 1,
           updated_by = acting_user(), updated_at = now()
     where c.seq_group = p_series and c.seq_code = v_code
    returning c.prefix, c.alpha, c.last_number, c.number_length into v_prefix, v_alpha, v_number, v_length;
  end if;
  return v_prefix || v_alpha || lpad(v_number::text, greatest(v_length, length(v_number::text)), '0');
end $$;

-- The next number of a document of an order type: from the order type's own
-- serial ("<code>|<order type>") when the series or the "DEFAULT" series
-- keeps one, else from the document type's counter.
create or replace function pickers_next_order_number(p_series text, p_code text, p_order_type text)
returns text
language plpgsql as $$
declare
  v_type text := upper(trim(coalesce(p_order_type, '')));
  v_code text := upper(trim(p_code));
begin
  if v_type <> '' and exists (select 1 from last_number_counter c
                               where c.seq_group in (p_series, 'DEFAULT') and c.seq_code = v_code || '|' || v_type) then
    return pickers_next_number(p_series, v_code || '|' || v_type);
  end if;
  return pickers_next_number(p_series, v_code);
end $$;

-- Advances one counter by p_count at once and answers the numbers drawn, in
-- order: the same numbers as p_count calls of pickers_next_number.
create or replace function pickers_next_numbers(p_series text, p_code text, p_count integer)
returns text[]
language plpgsql as $$
declare
  v_first  text;
  v_prefix text;
  v_alpha  text;
  v_last   bigint;
  v_length integer;
begin
  if coalesce(p_count, 0) < 1 then
    return '{}';
  end if;
  -- The first through pickers_next_number, which makes a counter not yet counted.
  v_first := pickers_next_number(p_series, p_code);
  if v_first is null or p_count = 1 then
    return case when v_first is not null then array[v_first] end;
  end if;
  update last_number_counter c
     set last_number = c.last_number + p_count - 1,
         updated_by = acting_user(), updated_at = now()
   where c.seq_group = p_series and c.seq_code = upper(trim(p_code))
  returning c.prefix, c.alpha, c.last_number, c.number_length into v_prefix, v_alpha, v_last, v_length;
  return array(select v_prefix || v_alpha || lpad(n::text, greatest(v_length, length(n::text)), '0')
                 from generate_series(v_last - p_count + 1, v_last) n order by n);
end $$;

-- A number of a document series that a screen draws before it stores the
-- document: only a user of a screen that keeps such documents, and only of a
-- series listed for them (document_right, purpose 'NUMBER'), so no series is
-- made up and no number is drawn past the document's right. Procedures that
-- store a document draw its number themselves (pickers_next_number).
create or replace function get_next_seq(p_warehouse text, p_seq_code text, p_user_id text default null,
                                        p_option text default null)
returns table(next_seq text)
language plpgsql volatile as $$
declare
  v_refusal text := document_refusal('NUMBER', p_seq_code);
begin
  if v_refusal is not null then
    raise exception '%', v_refusal using errcode = 'insufficient_privilege';
  end if;
  return query select pickers_next_number(pickers_series(p_warehouse), clean_key(p_seq_code));
end $$;

-- The next ID of a number range (such as a courier's parcel IDs); no number
-- once the range is used up. Drawn only by a user of a screen that keeps the
-- range's documents (document_right, purpose 'NUMBER'), as get_next_seq.
create or replace function range_document_id_get(p_user_id text, p_flag text, p_key text, p_seq_code text,
                                                 p_option text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, next_seq text)
language plpgsql as $$
declare
  v_range document_id_range%rowtype;
begin
  return query select r.*, null::text from refusal_row(document_refusal('NUMBER', p_seq_code),
                                                       coalesce(p_seq_code, '')) r;
  if found then
    return;
  end if;
  update document_id_range r
     set last_used = coalesce(r.last_used, r.range_from - 1) + 1,
         updated_by = acting_user(p_user_id), updated_at = now()
   where r.seq_code = upper(trim(p_seq_code)) and coalesce(r.last_used, r.range_from - 1) < r.range_to
  returning r.* into v_range;
  if not found then
    return query select -1, 'Error! No document ID left in range.'::text, coalesce(p_seq_code, ''), null::text;
    return;
  end if;
  return query select 0, ''::text, ''::text, v_range.prefix || v_range.last_used::text;
end $$;

-- A custom lot: the day (yymmdd) and a running number of the warehouse's
-- series; only for a client the acting user may work on.
create or replace function next_custom_lot(p_user_id text, p_warehouse text, p_client text, p_item text,
                                           p_receipt_no text default null)
returns table(custom_lot text)
language plpgsql volatile as $$
declare
  v_refusal text := client_refusal(clean_key(p_client));
begin
  if v_refusal is not null then
    raise exception '%', v_refusal using errcode = 'insufficient_privilege';
  end if;
  return query
  select to_char(current_date, 'YYMMDD') || right(pickers_next_number(pickers_series(p_warehouse), 'CUSTOM LOT'), 4);
end $$;

-- The next pallet number of a client, or of its customer when the customer
-- numbers its own pallets: running letter and number, padded to the length.
-- The answer is the whole pallet ID as stored, suffix included (screens show
-- it less its last character); numbers that already exist as pallets are skipped.
create or replace function get_next_pallet_no(p_client text, p_customer text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, pallet text)
language plpgsql as $$
declare
  v_alpha text;
  v_length integer;
  v_seq numeric;
  v_pallet text;
  v_suffix constant text := '0';
  v_tries integer := 0;
begin
  if not exists (select 1 from client_master c where c.client = p_client) then
    return query select -1, 'Error! Invalid client code.'::text, coalesce(p_client, ''), null::text;
    return;
  end if;
  -- the next pallet of a client the acting user may work on only
  return query select r.*, null::text from refusal_row(client_refusal(p_client), p_client) r;
  if found then
    return;
  end if;
  loop
    v_tries := v_tries + 1;
    if coalesce(p_customer, '') <> '' and exists (select 1 from customer_master m
        where m.client = p_client and m.customer = p_customer and coalesce(m.pallet_length, 0) > 0) then
      update customer_master m set pallet_seq = m.pallet_seq + 1
       where m.client = p_client and m.customer = p_customer
      returning coalesce(m.pallet_alpha, ''), m.pallet_length::integer, m.pallet_seq into v_alpha, v_length, v_seq;
    else
      update client_master c set pallet_seq = c.pallet_seq + 1
       where c.client = p_client
      returning coalesce(c.pallet_alpha, ''), coalesce(nullif(c.pallet_length, 0), 10)::integer, c.pallet_seq
        into v_alpha, v_length, v_seq;
    end if;
    v_length := least(greatest(v_length, length(v_alpha) + 1), 18);
    if length(v_alpha || v_seq::text) > v_length then
      return query select -2, 'Error! Pallet numbers of client exhausted.'::text, coalesce(p_client, ''), null::text;
      return;
    end if;
    v_pallet := v_alpha || lpad(v_seq::text, v_length - length(v_alpha), '0');
    exit when not exists (select 1 from pallet p where p.pallet_no = v_pallet || v_suffix);
    if v_tries >= 1000 then
      return query select -3, 'Error! No free pallet number found.'::text, v_pallet, null::text;
      return;
    end if;
  end loop;
  return query select 0, ''::text, ''::text, v_pallet || v_suffix;
end $$;

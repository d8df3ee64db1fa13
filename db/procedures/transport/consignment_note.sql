-- Road consignment notes (the consignment note dialog, opened from truck
-- loading, mnuTruckLoading): the note of one truck load for one client, its
-- numbered boxes and its goods lines.

-- One row per goods line (line values in columns 0 to 7, column 5 the
-- statistical number, which is not kept), the header on every row; a note
-- without lines answers one row with the header and no line values.
create or replace function connote_detail_get(p_load_ref text, p_client text)
returns table(line_no integer, marks text, num_pack numeric, pack_method text, goods_nature text, stat_no text,
              weight numeric, volume numeric, clt_address text, cust_address text, dlvr_address text,
              collection_address text, document_attached text, sender_instruction text, payment_term text,
              cod_flag text, carrier_address text, carrier2_address text, carrier_remark text,
              special_agreement text, imo_class text, imo_number text, imo_letter text)
language sql stable as $$
  select l.line_no, l.marks, l.num_pack, l.pack_method, l.goods_nature, null::text, l.weight, l.volume, h.clt_address,
         h.cust_address, h.dlvr_address, h.collection_address, h.document_attached, h.sender_instruction,
         h.payment_term, h.cod_flag, h.carrier_address, h.carrier2_address, h.carrier_remark, h.special_agreement,
         h.imo_class, h.imo_number, h.imo_letter
    from connote_header h
    left join connote_line l using (client, load_ref)
   where h.client = clean_key(p_client) and h.load_ref = clean_key(p_load_ref)
     and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;

-- Creates the note or replaces its header; with line values and no line
-- number adds a goods line, with a line number replaces that line. An empty
-- line entry adds nothing.
create or replace function connote_detail_update(
  p_client text, p_load_ref text, p_clt_address text, p_cust_address text, p_dlvr_address text,
  p_collection_address text, p_document_attached text, p_line_no numeric, p_marks text, p_num_pack numeric,
  p_pack_method text, p_goods_nature text, p_weight numeric, p_volume numeric, p_sender_instruction text,
  p_payment_term text, p_cod_flag text, p_carrier_address text, p_carrier2_address text, p_carrier_remark text,
  p_special_agreement text, p_imo_class text, p_imo_number text, p_imo_letter text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := clean_key(p_client);
  v_load   text := clean_key(p_load_ref);
  v_line   integer := airwaybill_line_number(p_line_no);
  v_cod    text := coalesce(clean_key(p_cod_flag), 'N');
  v_lined  boolean := coalesce(clean_text(p_marks), clean_text(p_pack_method), clean_text(p_goods_nature)) is not null
                      or coalesce(p_num_pack, p_weight, p_volume) is not null;
begin
  return query select * from refusal_row(client_refusal(v_client, 'mnuTruckLoading'), coalesce(p_client, ''));
  if found then return; end if;
  if not exists (select 1 from truck_load t where t.load_ref = v_load) then
    return query select * from status_row(-1, 'Error! Load reference not found.', coalesce(v_load, '')); return;
  end if;
  -- The load's client too: a load of a client the user may not work on takes no note of another.
  return query select * from refusal_row((select client_refusal(t.client, 'mnuTruckLoading') from truck_load t
                                           where t.load_ref = v_load and t.client is not null), v_load);
  if found then return; end if;
  if v_cod not in ('Y', 'N') then
    return query select * from status_row(-1, 'Error! Cash on delivery is Y or N.', v_cod); return;
  end if;
  if least(p_num_pack, p_weight, p_volume) < 0 then
    return query select * from status_row(-1, 'Error! Packages, weight and volume may not be negative.', ''); return;
  end if;
  if greatest(length(p_clt_address), length(p_cust_address), length(p_dlvr_address), length(p_collection_address),
              length(p_document_attached), length(p_sender_instruction), length(p_payment_term),
              length(p_carrier_address), length(p_carrier2_address), length(p_carrier_remark),
              length(p_special_agreement), length(p_marks), length(p_pack_method), length(p_goods_nature)) > 200 then
    return query select * from status_row(-1, 'Error! A box of the note holds at most 200 characters.', ''); return;
  end if;
  insert into connote_header as h (client, load_ref, clt_address, cust_address, dlvr_address, collection_address,
                                   document_attached, sender_instruction, payment_term, cod_flag, carrier_address,
                                   carrier2_address, carrier_remark, special_agreement, imo_class, imo_number,
                                   imo_letter, created_by)
  values (v_client, v_load, clean_text(p_clt_address), clean_text(p_cust_address), clean_text(p_dlvr_address),
          clean_text(p_collection_address), clean_text(p_document_attached), clean_text(p_sender_instruction),
          clean_text(p_payment_term), v_cod, clean_text(p_carrier_address), clean_text(p_carrier2_address),
          clean_text(p_carrier_remark), clean_text(p_special_agreement), clean_text(p_imo_class),
          clean_text(p_imo_number), clean_text(p_imo_letter), acting_user())
  on conflict (client, load_ref) do update
     set clt_address = excluded.clt_address, cust_address = excluded.cust_address,
         dlvr_address = excluded.dlvr_address, collection_address = excluded.collection_address,
         document_attached = excluded.document_attached, sender_instruction = excluded.sender_instruction,
         payment_term = excluded.payment_term, cod_flag = excluded.cod_flag,
         carrier_address = excluded.carrier_address, carrier2_address = excluded.carrier2_address,
         carrier_remark = excluded.carrier_remark, special_agreement = excluded.special_agreement,
         imo_class = excluded.imo_class, imo_number = excluded.imo_number, imo_letter = excluded.imo_letter,
         updated_by = acting_user(), updated_at = now();
  if p_line_no is not null then
    update connote_line l
       set marks = clean_text(p_marks), num_pack = p_num_pack, pack_method = clean_text(p_pack_method),
           goods_nature = clean_text(p_goods_nature), weight = p_weight, volume = p_volume,
           updated_by = acting_user(), updated_at = now()
     where l.client = v_client and l.load_ref = v_load and l.line_no = v_line;
    if not found then
      return query select * from status_row(-1, 'Error! Goods line not found.', p_line_no::text); return;
    end if;
  elsif v_lined then
    perform 1 from connote_header h where h.client = v_client and h.load_ref = v_load for update;
    select coalesce(max(l.line_no), 0) + 1 into v_line from connote_line l
     where l.client = v_client and l.load_ref = v_load;
    insert into connote_line (client, load_ref, line_no, marks, num_pack, pack_method, goods_nature, weight, volume,
                              created_by)
    values (v_client, v_load, v_line, clean_text(p_marks), p_num_pack, clean_text(p_pack_method),
            clean_text(p_goods_nature), p_weight, p_volume, acting_user());
  end if;
  return query select * from status_row(0, 'Consignment note of load ' || v_load || ' saved.', '');
end $$;

-- The consignment note document: the note with its load's transport data and
-- one row per goods line.
create or replace function rpt_connote(p_client text, p_load_ref text)
returns table(client text, client_name text, load_ref text, vehicle text, driver text, carrier text,
              despatch_date date, clt_address text, cust_address text, dlvr_address text, collection_address text,
              document_attached text, sender_instruction text, payment_term text, cod_flag text,
              carrier_address text, carrier2_address text, carrier_remark text, special_agreement text,
              imo_class text, imo_number text, imo_letter text, line_no integer, marks text, num_pack numeric,
              pack_method text, goods_nature text, weight numeric, volume numeric)
language sql stable as $$
  select h.client, c.client_name, h.load_ref, t.vehicle, t.driver, t.carrier, t.despatch_date, h.clt_address,
         h.cust_address, h.dlvr_address, h.collection_address, h.document_attached, h.sender_instruction,
         h.payment_term, h.cod_flag, h.carrier_address, h.carrier2_address, h.carrier_remark, h.special_agreement,
         h.imo_class, h.imo_number, h.imo_letter, l.line_no, l.marks, l.num_pack, l.pack_method, l.goods_nature,
         l.weight, l.volume
    from connote_header h
    left join client_master c on c.client = h.client
    left join truck_load t on t.load_ref = h.load_ref
    left join connote_line l on l.client = h.client and l.load_ref = h.load_ref
   where h.client = clean_key(p_client) and h.load_ref = clean_key(p_load_ref)
     and (select client_refusal(clean_key(p_client))) is null
   order by l.line_no
$$;

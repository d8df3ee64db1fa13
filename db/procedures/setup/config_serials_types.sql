-- The configuration screen's pages of document serials, order types, captions
-- and languages, task priorities, units of measure and devices.

-- ---------------------------------------------------------------------------
-- Document serials: the numbering counters of a series group. A serial of an
-- order type is kept as "<document type>|<order type>" (see migration 2730).

-- The order kind whose types a document type's serials may be kept for.
create or replace function config_serial_order_kind(p_doc_type text)
returns text
language sql immutable as $$
  select case upper(trim(coalesce(p_doc_type, '')))
           when 'SALES ORDER' then 'SALES'
           when 'PURCHASE ORDER' then 'PURCHASE'
           when 'GOODS RECEIPT' then 'RECEIPT'
           when 'RECEIPT' then 'RECEIPT'
         end
$$;

-- The serials of a group, or the one serial of (group, document type, order
-- type); a blank order type is the serial of the whole document type.
-- ref_length is the whole reference: prefix, alpha letter and digits.
create or replace function last_number_counter_get(p_seq_group text, p_doc_type text default null,
                                                   p_order_type text default null)
returns table(doc_type text, "ORDER_TYPE" text, prefix text, alpha text, last_number bigint,
              ref_length integer, "Remark" text, maker text, create_date timestamptz)
language sql stable as $$
  select x.doc_type, x.order_type, x.prefix, x.alpha, x.last_number, x.ref_length, x.remark, x.maker, x.stamp
  from (
    select case when c.order_type = '' then c.seq_code
                else left(c.seq_code, length(c.seq_code) - length(c.order_type) - 1) end as doc_type,
           c.order_type, c.prefix, c.alpha, c.last_number,
           length(c.prefix) + length(c.alpha) + c.number_length as ref_length,
           coalesce(c.remark, c.description) as remark,
           coalesce(c.updated_by, c.created_by) as maker,
           coalesce(c.updated_at, c.created_at) as stamp
      from last_number_counter c
     where c.seq_group = upper(trim(p_seq_group))
  ) x
  where (clean_key(p_doc_type) is null
         or (x.doc_type = clean_key(p_doc_type) and x.order_type = coalesce(clean_key(p_order_type), '')))
  order by x.doc_type, x.order_type
$$;

-- Saves a serial. The last number and the length must be given; the length
-- is at least prefix + alpha + 5 digits and at most 18, and the last number
-- must fit its digits. Lowering the last number of a serial answers status 1
-- and changes nothing unless p_lower_ok is "Y" (the user said Yes). The row
-- is changed under the same row lock numbering takes, so a number drawn at
-- the same time is drawn before or after the change, never twice.
create or replace function last_number_counter_update(
  p_seq_group text, p_doc_type text, p_order_type text, p_remark text, p_prefix text, p_last_number numeric,
  p_ref_length numeric, p_user_id text, p_alpha text, p_lower_ok text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_group  text := clean_key(p_seq_group);
  v_doc    text := clean_key(p_doc_type);
  v_type   text := coalesce(clean_key(p_order_type), '');
  v_prefix text := coalesce(upper(trim(p_prefix)), '');
  v_alpha  text := coalesce(upper(trim(p_alpha)), '');
  v_kind   text;
  v_code   text;
  v_digits integer;
  v_old    last_number_counter%rowtype;
begin
  if v_group is null then
    return query select * from status_row(-1, 'Please select series group.');
    return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = 'SEQ_GROUP' and p.param_code = v_group)
     and not exists (select 1 from last_number_counter c where c.seq_group = v_group) then
    return query select * from status_row(-1, 'Error! Invalid series group.', v_group);
    return;
  end if;
  if v_doc is null or position('|' in v_doc) > 0 then
    return query select * from status_row(-1, 'Error! Invalid document type.', coalesce(v_doc, ''));
    return;
  end if;
  if not exists (select 1 from parameter p where p.param_group = 'DOCUMENT TYPE' and p.param_code = v_doc)
     and not exists (select 1 from last_number_counter c where c.seq_code = v_doc) then
    return query select * from status_row(-1, 'Error! Invalid document type.', v_doc);
    return;
  end if;
  if v_type <> '' then
    v_kind := config_serial_order_kind(v_doc);
    if not ((v_kind is not null and exists (select 1 from order_type o where o.doc_type = v_kind and o.order_type = v_type))
            or (v_doc = 'LOT_CUSTOMS'
                and exists (select 1 from parameter p where p.param_group = 'PRODUCT GROUP' and p.param_code = v_type))) then
      return query select * from status_row(-1, 'Error! Invalid order type for the document type.', v_type);
      return;
    end if;
  end if;
  if length(v_prefix) > (case when v_doc = 'CARTON NO' then 8 else 3 end) then
    return query select * from status_row(-1, 'Error! Prefix is too long.',
                                          case when v_doc = 'CARTON NO' then 'Max : 8 character' else 'Max : 3 character' end);
    return;
  end if;
  if v_alpha !~ '^[A-Z]?$' then
    return query select * from status_row(-1, 'Only upper case alpha is permitted.', v_alpha);
    return;
  end if;
  if p_last_number is null then
    return query select * from status_row(-1, 'Error! Last Number cannot be blank.');
    return;
  end if;
  if p_ref_length is null then
    return query select * from status_row(-1, 'Error! Length cannot be blank.');
    return;
  end if;
  if p_last_number < 0 or p_last_number <> trunc(p_last_number) then
    return query select * from status_row(-1, 'Error! Last Number must be a whole number of 0 or more.', p_last_number::text);
    return;
  end if;
  if p_ref_length <> trunc(p_ref_length) or p_ref_length < length(v_prefix) + length(v_alpha) + 5 then
    return query select * from status_row(-1, 'Error! Reference Number Length - Minimum Prefix PLUS Alpha PLUS 5.',
                                          (length(v_prefix) + length(v_alpha) + 5)::text);
    return;
  end if;
  if p_ref_length > 18 then
    return query select * from status_row(-1, 'Error! Reference Number Length cannot exceed 18.', p_ref_length::text);
    return;
  end if;
  v_digits := p_ref_length::integer - length(v_prefix) - length(v_alpha);
  if length(p_last_number::bigint::text) > v_digits then
    return query select * from status_row(-1, 'Error! Last Number does not fit the Reference Number Length.',
                                          p_last_number::bigint::text);
    return;
  end if;

  v_code := v_doc || case when v_type <> '' then '|' || v_type else '' end;
  select * into v_old from last_number_counter c where c.seq_group = v_group and c.seq_code = v_code for update;
  if found and p_last_number < v_old.last_number and upper(coalesce(p_lower_ok, 'N')) <> 'Y' then
    return query select * from status_row(1,
      'Last Number is lower than the last number issued. Numbers after it will be issued again. Continue?',
      v_old.last_number::text);
    return;
  end if;
  if found then
    update last_number_counter c
       set prefix = v_prefix, alpha = v_alpha, last_number = p_last_number::bigint, number_length = v_digits,
           remark = clean_text(p_remark), updated_by = acting_user(p_user_id), updated_at = now()
     where c.seq_group = v_group and c.seq_code = v_code;
  else
    insert into last_number_counter (seq_group, seq_code, order_type, description, prefix, alpha, last_number,
                                     number_length, remark, created_by)
    values (v_group, v_code, v_type,
            (select p.param_desc from parameter p where p.param_group = 'DOCUMENT TYPE' and p.param_code = v_doc),
            v_prefix, v_alpha, p_last_number::bigint, v_digits, clean_text(p_remark), acting_user(p_user_id));
  end if;
  return query select * from status_row(0, 'Document Reference updated.',
                                        v_group || ' ' || v_doc || case when v_type <> '' then ' ' || v_type else '' end);
end $$;

-- Deletes a serial that has issued no number: once numbers are issued, a new
-- counter would start again and issue them twice.
create or replace function last_number_counter_delete(p_seq_group text, p_doc_type text, p_order_type text,
                                                      p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_doc_type) || coalesce('|' || clean_key(p_order_type), '');
  v_old  last_number_counter%rowtype;
begin
  select * into v_old from last_number_counter c
   where c.seq_group = clean_key(p_seq_group) and c.seq_code = v_code for update;
  if not found then
    return query select * from status_row(-1, 'Error! Document Reference not found.', coalesce(v_code, ''));
    return;
  end if;
  if v_old.last_number > 0 then
    return query select * from status_row(-1, 'Error! Document Reference has issued numbers and cannot be deleted.',
                                          v_old.last_number::text);
    return;
  end if;
  delete from last_number_counter c where c.seq_group = v_old.seq_group and c.seq_code = v_old.seq_code;
  return query select * from status_row(0, 'Document Reference deleted.', v_code);
end $$;

-- ---------------------------------------------------------------------------
-- Order types.

-- One order type with its recurrence flags and allocation priority.
create or replace function lookup_ordertype(p_doc_type text, p_order_type text)
returns table(order_type text, order_desc text, order_class text, regular text,
              day_1 text, day_2 text, day_3 text, day_4 text, day_5 text, day_6 text, day_7 text,
              week_1 text, week_2 text, week_3 text, week_4 text,
              month_1 text, month_2 text, month_3 text, month_4 text, month_5 text, month_6 text,
              month_7 text, month_8 text, month_9 text, month_10 text, month_11 text, month_12 text,
              allocation_seq integer)
language sql stable as $$
  select o.order_type, o.description, o.order_class, o.regular,
         o.day_1, o.day_2, o.day_3, o.day_4, o.day_5, o.day_6, o.day_7,
         o.week_1, o.week_2, o.week_3, o.week_4,
         o.month_1, o.month_2, o.month_3, o.month_4, o.month_5, o.month_6,
         o.month_7, o.month_8, o.month_9, o.month_10, o.month_11, o.month_12,
         o.allocation_seq
  from order_type o
  where o.doc_type = clean_key(p_doc_type) and o.order_type = clean_key(p_order_type)
$$;

-- Saves an order type of a kind. A type that does not recur keeps no
-- recurrence flag; a recurring one needs a day. The allocation priority is
-- 1 to 99, or blank.
create or replace function upd_order_type(
  p_doc_type text, p_order_type text, p_order_class text, p_description text, p_regular text,
  p_day_1 text, p_day_2 text, p_day_3 text, p_day_4 text, p_day_5 text, p_day_6 text, p_day_7 text,
  p_week_1 text, p_week_2 text, p_week_3 text, p_week_4 text,
  p_month_1 text, p_month_2 text, p_month_3 text, p_month_4 text, p_month_5 text, p_month_6 text,
  p_month_7 text, p_month_8 text, p_month_9 text, p_month_10 text, p_month_11 text, p_month_12 text,
  p_user_id text, p_allocation_seq numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_kind  text := clean_key(p_doc_type);
  v_type  text := clean_key(p_order_type);
  v_class text := clean_key(p_order_class);
  v_rec   boolean := upper(trim(coalesce(p_regular, ''))) = 'Y';
  v_days  text[] := array[p_day_1, p_day_2, p_day_3, p_day_4, p_day_5, p_day_6, p_day_7];
  v_weeks text[] := array[p_week_1, p_week_2, p_week_3, p_week_4];
  v_mons  text[] := array[p_month_1, p_month_2, p_month_3, p_month_4, p_month_5, p_month_6,
                          p_month_7, p_month_8, p_month_9, p_month_10, p_month_11, p_month_12];
  f text[];
  i integer;
begin
  if v_kind is null or not exists (select 1 from parameter p where p.param_group = 'ORDER_TYPE' and p.param_code = v_kind)
                       and not exists (select 1 from order_type o where o.doc_type = v_kind) then
    return query select * from status_row(-1, 'Error! Invalid Order Kind.', coalesce(v_kind, ''));
    return;
  end if;
  if v_type is null or position('|' in v_type) > 0 then
    return query select * from status_row(-1, 'Error! Invalid Order Type.', coalesce(v_type, ''));
    return;
  end if;
  if v_class is not null and not exists (select 1 from parameter p where p.param_group = 'ORDER CLASS'
                                                                     and p.param_code = v_class) then
    return query select * from status_row(-1, 'Error! Invalid Order Class.', v_class);
    return;
  end if;
  if p_allocation_seq is not null and (p_allocation_seq <> trunc(p_allocation_seq) or p_allocation_seq not between 1 and 99) then
    return query select * from status_row(-1, 'Only value from 1 to 99 is accepted.', 'Allocation Priority');
    return;
  end if;
  -- every flag is Y or N; a type that does not recur has none set
  for i in 1..7 loop v_days[i] := case when v_rec and upper(trim(coalesce(v_days[i], ''))) = 'Y' then 'Y' else 'N' end; end loop;
  for i in 1..4 loop v_weeks[i] := case when v_rec and upper(trim(coalesce(v_weeks[i], ''))) = 'Y' then 'Y' else 'N' end; end loop;
  for i in 1..12 loop v_mons[i] := case when v_rec and upper(trim(coalesce(v_mons[i], ''))) = 'Y' then 'Y' else 'N' end; end loop;
  if v_rec and not ('Y' = any(v_days)) then
    return query select * from status_row(-1, 'At least 1 day must be specified', v_type);
    return;
  end if;
  f := v_days || v_weeks || v_mons;
  insert into order_type as o (doc_type, order_type, description, order_class, regular,
                               day_1, day_2, day_3, day_4, day_5, day_6, day_7, week_1, week_2, week_3, week_4,
                               month_1, month_2, month_3, month_4, month_5, month_6,
                               month_7, month_8, month_9, month_10, month_11, month_12,
                               allocation_seq, seq_no, updated_by, updated_at)
  values (v_kind, v_type, clean_text(p_description), v_class, case when v_rec then 'Y' else 'N' end,
          f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11],
          f[12], f[13], f[14], f[15], f[16], f[17], f[18], f[19], f[20], f[21], f[22], f[23],
          p_allocation_seq::integer,
          coalesce((select max(x.seq_no) + 1 from order_type x where x.doc_type = v_kind), 1),
          acting_user(p_user_id), now())
  on conflict (doc_type, order_type) do update set
    description = excluded.description, order_class = excluded.order_class, regular = excluded.regular,
    day_1 = excluded.day_1, day_2 = excluded.day_2, day_3 = excluded.day_3, day_4 = excluded.day_4,
    day_5 = excluded.day_5, day_6 = excluded.day_6, day_7 = excluded.day_7,
    week_1 = excluded.week_1, week_2 = excluded.week_2, week_3 = excluded.week_3, week_4 = excluded.week_4,
    month_1 = excluded.month_1, month_2 = excluded.month_2, month_3 = excluded.month_3,
    month_4 = excluded.month_4, month_5 = excluded.month_5, month_6 = excluded.month_6,
    month_7 = excluded.month_7, month_8 = excluded.month_8, month_9 = excluded.month_9,
    month_10 = excluded.month_10, month_11 = excluded.month_11, month_12 = excluded.month_12,
    allocation_seq = excluded.allocation_seq, updated_by = excluded.updated_by, updated_at = now();
  return query select * from status_row(0, 'Order Type updated.', v_kind || ' ' || v_type);
end $$;

-- Deletes an order type that no order, receipt or serial uses.
create or replace function del_order_type(p_doc_type text, p_order_type text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_kind text := clean_key(p_doc_type);
  v_type text := clean_key(p_order_type);
begin
  perform 1 from order_type o where o.doc_type = v_kind and o.order_type = v_type for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Order Type.', coalesce(v_type, ''));
    return;
  end if;
  if (v_kind = 'SALES' and exists (select 1 from sales_order_master s where s.order_type = v_type))
     or (v_kind = 'RECEIPT' and exists (select 1 from receipt_master r where r.receipt_type = v_type))
     or (v_kind = 'PURCHASE' and exists (select 1 from purchase_order p where p.order_type = v_type))
     or exists (select 1 from last_number_counter c
                 where c.order_type = v_type and config_serial_order_kind(split_part(c.seq_code, '|', 1)) = v_kind) then
    return query select * from status_row(-1, 'Error! Order Type is in use and cannot be deleted.', v_kind || ' ' || v_type);
    return;
  end if;
  delete from order_type o where o.doc_type = v_kind and o.order_type = v_type;
  return query select * from status_row(0, 'Order Type deleted.', v_kind || ' ' || v_type);
end $$;

-- ---------------------------------------------------------------------------
-- Captions and languages.

-- Sets the site's text of one default label of a language.
create or replace function update_field_label(p_language_code text, p_org_name text, p_ud_name text,
                                              p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_language text := clean_key(p_language_code);
begin
  if v_language is null or not exists (select 1 from system_language l where l.language_code = v_language) then
    return query select * from status_row(-1, 'Language not Selected', coalesce(v_language, ''));
    return;
  end if;
  if coalesce(trim(p_org_name), '') = '' then
    return query select * from status_row(-1, 'Defualt caption not selected.');
    return;
  end if;
  if clean_text(p_ud_name) is null then
    return query select * from status_row(-1, 'User Defined Field Name CANNOT be BLANK!', p_org_name);
    return;
  end if;
  update field_label f set ud_name = p_ud_name, updated_by = acting_user(p_user_id), updated_at = now()
   where f.language_code = v_language and lower(f.org_name) = lower(trim(p_org_name));
  if not found then
    insert into field_label (language_code, org_name, ud_name, created_by)
    values (v_language, trim(p_org_name), p_ud_name, acting_user(p_user_id));
  end if;
  return query select * from status_row(0, 'Caption updated.', trim(p_org_name));
end $$;

-- Saves a language's screen font. A new code becomes a language.
create or replace function update_language(p_language_code text, p_description text, p_font_type text,
                                           p_font_size text, p_font_height numeric, p_user_id text,
                                           p_dbcs_flag text, p_char_set numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_language text := clean_key(p_language_code);
  v_size     numeric;
begin
  if v_language is null or length(v_language) > 20 then
    return query select * from status_row(-1, 'Error! Invalid Language Code.', coalesce(v_language, ''));
    return;
  end if;
  if clean_text(p_font_type) is null then
    return query select * from status_row(-1, 'Font Type not specified.', v_language);
    return;
  end if;
  if coalesce(trim(p_font_size), '') !~ '^[0-9]{1,3}(\.[0-9]{1,2})?$' or trim(p_font_size)::numeric not between 4 and 72 then
    return query select * from status_row(-1, 'Error! Invalid Font Size.', coalesce(p_font_size, ''));
    return;
  end if;
  v_size := trim(p_font_size)::numeric;
  if p_char_set is not null and (p_char_set <> trunc(p_char_set) or p_char_set not between 0 and 255) then
    return query select * from status_row(-1, 'Error! Invalid CharSet.', p_char_set::text);
    return;
  end if;
  insert into system_language as l (language_code, description, font_type, font_size, font_height, dbcs_flag,
                                    char_set, created_by)
  values (v_language, coalesce(clean_text(p_description), v_language), trim(p_font_type), v_size,
          coalesce(p_font_height, 255)::integer,
          case when upper(trim(coalesce(p_dbcs_flag, ''))) = 'Y' then 'Y' else 'N' end,
          coalesce(p_char_set, 3)::integer, acting_user(p_user_id))
  on conflict (language_code) do update set
    font_type = excluded.font_type, font_size = excluded.font_size, font_height = excluded.font_height,
    dbcs_flag = excluded.dbcs_flag, char_set = excluded.char_set,
    description = coalesce(nullif(l.description, l.language_code), excluded.description),
    updated_by = acting_user(p_user_id), updated_at = now();
  -- the language lists read the code list "LANGUAGE"
  insert into parameter (param_group, param_code, param_desc, seq_no, created_by)
  values ('LANGUAGE', v_language, coalesce(clean_text(p_description), v_language),
          coalesce((select max(p.seq_no) + 1 from parameter p where p.param_group = 'LANGUAGE'), 1),
          acting_user(p_user_id))
  on conflict (param_group, param_code) do nothing;
  return query select * from status_row(0, 'Language Setting updated.', v_language);
end $$;

-- Prepares a language's captions: every default label known to the system
-- that the language has no row for gets one, worded as the default, so the
-- caption page lists every label for the site to word. Rows it has are kept.
create or replace function update_new_language(p_language_code text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_language text := clean_key(p_language_code);
  v_count    integer;
begin
  if v_language is null or not exists (select 1 from system_language l where l.language_code = v_language) then
    return query select * from status_row(-1, 'Error! Invalid Language Code.', coalesce(v_language, ''));
    return;
  end if;
  insert into field_label (language_code, org_name, ud_name, created_by)
  select distinct on (lower(f.org_name)) v_language, f.org_name, f.org_name, acting_user(p_user_id)
    from field_label f
   where f.language_code <> v_language
     and not exists (select 1 from field_label m where m.language_code = v_language and lower(m.org_name) = lower(f.org_name))
   order by lower(f.org_name), f.org_name
  on conflict do nothing;
  get diagnostics v_count = row_count;
  return query select * from status_row(0, count_text(v_count, 'caption') || ' prepared.', v_language);
end $$;

-- ---------------------------------------------------------------------------
-- Task priorities and units of measure.

create or replace function task_priority_get()
returns table("Movement_Type" text, "Task_Type" text, "task_Description" text, "Priority" integer)
language sql stable as $$
  select t.movement_type, t.task_type, t.task_description, t.priority
  from task_priority t
  order by t.movement_type, t.task_type
$$;

-- Changes the priority of a listed task type (types are not made here).
create or replace function upd_priority(p_task_type text, p_movement_type text, p_priority numeric,
                                        p_description text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  if p_priority is null or p_priority <> trunc(p_priority) or p_priority not between 0 and 99 then
    return query select * from status_row(-1, 'Error! Task Priority must be a number from 0 to 99.',
                                          coalesce(p_priority::text, ''));
    return;
  end if;
  update task_priority t set priority = p_priority::integer, updated_by = acting_user(p_user_id), updated_at = now()
   where t.movement_type = clean_key(p_movement_type) and t.task_type = clean_key(p_task_type);
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Task Type.', coalesce(p_task_type, ''));
    return;
  end if;
  return query select * from status_row(0, 'Task Priority updated.', clean_key(p_task_type));
end $$;

-- Adds or changes a unit of measure.
create or replace function upd_uom(p_uom text, p_description text, p_decimals text, p_option text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_uom text := clean_key(p_uom);
  v_new boolean;
begin
  if v_uom is null or length(v_uom) > 10 or v_uom !~ '^[A-Z0-9_/-]+$' then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, ''));
    return;
  end if;
  v_new := not exists (select 1 from uom u where u.uom = v_uom);
  insert into uom as u (uom, description, decimals, created_by)
  values (v_uom, clean_text(p_description),
          case when upper(trim(coalesce(p_decimals, ''))) in ('Y', '1') then 'Y' else 'N' end, acting_user(p_user_id))
  on conflict (uom) do update set
    description = excluded.description, decimals = excluded.decimals, status = 'ACTIVE',
    updated_by = acting_user(p_user_id), updated_at = now();
  return query select * from status_row(0, 'Unit of Measure ' || v_uom || case when v_new then ' created.' else ' updated.' end);
end $$;

-- Deletes a unit of measure that no row names: every column with a key to
-- the unit and every column held to it (code_reference_in_use). The unit's
-- row is locked first, so a save naming it either came before (and is seen)
-- or waits for the delete and is then refused; a key the check does not know
-- of refuses the delete in the same words.
create or replace function del_uom(p_uom text, p_user_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_uom  text := clean_key(p_uom);
begin
  perform 1 from uom u where u.uom = v_uom for update;
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Unit of Measure.', coalesce(v_uom, ''));
    return;
  end if;
  if code_reference_in_use('UNIT', null, v_uom) then
    return query select * from status_row(-1, 'Error! Unit of Measure is in use and cannot be deleted.', v_uom);
    return;
  end if;
  begin
    delete from uom u where u.uom = v_uom;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'Error! Unit of Measure is in use and cannot be deleted.', v_uom);
    return;
  end;
  return query select * from status_row(0, 'Unit of Measure ' || v_uom || ' deleted.');
end $$;

-- ---------------------------------------------------------------------------
-- Device registry.

create or replace function device_registry_get()
returns table(device_id text, device_name text, device_type text)
language sql stable as $$
  select d.device_id, d.device_name, d.device_type from device_registry d order by d.device_id
$$;

create or replace function device_registry_update(p_user_id text, p_device_id text, p_device_name text,
                                                  p_device_type text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_id text := clean_key(p_device_id);
begin
  if v_id is null or length(v_id) > 40 then
    return query select * from status_row(-1, 'Error! Invalid Device ID.', coalesce(v_id, ''));
    return;
  end if;
  insert into device_registry as d (device_id, device_name, device_type, created_by)
  values (v_id, left(clean_text(p_device_name), 40), coalesce(left(clean_key(p_device_type), 15), 'RF_PDA'),
          acting_user(p_user_id))
  on conflict (device_id) do update set
    device_name = excluded.device_name, device_type = excluded.device_type,
    updated_by = acting_user(p_user_id), updated_at = now();
  return query select * from status_row(0, 'Device ' || v_id || ' saved.');
end $$;

create or replace function device_registry_delete(p_user_id text, p_device_id text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
begin
  delete from device_registry d where d.device_id = clean_key(p_device_id);
  if not found then
    return query select * from status_row(-1, 'Error! Invalid Device ID.', coalesce(p_device_id, ''));
    return;
  end if;
  return query select * from status_row(0, 'Device ' || clean_key(p_device_id) || ' deleted.');
end $$;

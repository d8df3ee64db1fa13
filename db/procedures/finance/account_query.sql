-- The account query: a company's debit notes ("DN"), credit notes ("CN"),
-- payables ("AP") and bank vouchers ("BANK", and "BRC" for the cheque
-- reconciliation) by client or creditor from a start date in a status, one
-- document's lines, and the encashment date of a voucher's cheque. The
-- option type of the screen's mode comes first with "H" (summary) or "D"
-- (lines) added.

-- Whether a document status falls under the query's status: "OPEN" is every
-- status but "CLOSED", "ALL" or none is every status.
create or replace function acc_query_status_match(p_query_status text, p_status text)
returns boolean
language sql immutable as $$
  select case clean_key(p_query_status)
           when 'OPEN' then p_status is distinct from 'CLOSED'
           when 'CLOSED' then p_status = 'CLOSED'
           else true
         end
$$;

-- Summary rows: document, date, client or creditor, status, currency,
-- amount, paid (posted), outstanding, payment reference, cheque number,
-- cheque date, encashment date, remark. With a document named only that
-- document.
create or replace function frmqueryaccount2_header_get(p_option text, p_company text, p_partner text,
                                                       p_doc text, p_status text, p_date date)
returns table(doc_no text, doc_date date, partner text, status text, currency text, amount numeric,
              amount_paid numeric, outstanding numeric, payment_ref text, check_no text, check_date date,
              encash_date date, remark text)
language plpgsql stable as $$
declare
  v_option text := clean_key(p_option);
  v_company text := clean_key(p_company);
  v_partner text := clean_key(p_partner);
  v_doc text := clean_key(p_doc);
begin
  if acting_refusal() is not null then
    return;
  end if;
  if v_option = 'APH' then
    return query
      select m.ap_reference, m.ap_date, m.creditor, m.status, m.currency, t.total_payable, m.amount_paid,
             case when m.status = 'DATA ENTRY' then 0 else t.total_payable - m.amount_paid end, m.payment_ref,
             null::text, null::date, null::date, m.remark
        from acc_ap_master m cross join lateral acc_ap_totals(m.company, m.ap_reference) t
       where m.company = v_company and (v_partner is null or m.creditor = v_partner)
         and (v_doc is null or m.ap_reference = v_doc) and (p_date is null or m.ap_date >= p_date)
         and acc_query_status_match(p_status, m.status)
       order by m.ap_date, m.ap_reference;
  elsif v_option in ('BANKH', 'BRCH') then
    return query
      select b.payment_ref, b.cheque_date, b.payee_code,
             case when v_option = 'BRCH' then case when b.encash_date is null then 'OPEN' else 'CLOSED' end
                  else b.status end,
             -- in the voucher's own currency, as what is posted of it
             b.currency, coalesce(b.cheque_amount, b.amount), b.post_amount,
             coalesce(b.cheque_amount, b.amount) - b.post_amount, b.payment_ref, b.cheque_no,
             b.cheque_date, b.encash_date, b.remark
        from acc_bank_master b
       where b.company = v_company and b.trx_type in ('DEPOSIT', 'WITHDRAWAL')
         and (v_partner is null or b.payee_code = v_partner)
         and (v_doc is null or b.payment_ref = v_doc) and (p_date is null or b.cheque_date >= p_date)
         and acc_query_status_match(p_status, case when v_option = 'BRCH'
                                                   then case when b.encash_date is null then 'OPEN' else 'CLOSED' end
                                                   else b.status end)
       order by b.cheque_date, b.payment_ref;
  elsif v_option = 'DNH' then
    return query
      select d.debit_note, d.dn_date, d.client, d.status, d.currency, d.grand_total, coalesce(i.amount_paid, 0),
             coalesce(i.amount - i.amount_paid, 0), p.refs, p.cheques, p.cheque_date, p.encashed, d.remark
        from acc_debit_note d
        left join acc_open_item i on i.company = d.company and i.ledger_type = 'AR' and i.doc_type = 'DN'
                                 and i.doc_no = d.debit_note and i.status <> 'CANCELLED'
        -- What settled it: every receipt (or credit note) in the order taken,
        -- their cheques, the last cheque's date, and the date the last of them
        -- was encashed once all are.
        left join lateral (
          select string_agg(s.payment_ref, ', ' order by s.settlement_id) as refs,
                 string_agg(b.cheque_no, ', ' order by s.settlement_id) as cheques,
                 max(b.cheque_date) as cheque_date,
                 case when count(b.cheque_no) = count(b.encash_date) then max(b.encash_date) end as encashed
            from acc_settlement s
            left join acc_bank_master b on b.company = s.company and b.payment_ref = s.payment_ref
           where i.doc_no is not null and s.company = i.company and s.ledger_type = i.ledger_type
             and s.doc_type = i.doc_type and s.doc_no = i.doc_no) p on true
       where d.company = v_company and (v_partner is null or d.client = v_partner)
         and (v_doc is null or d.debit_note = v_doc) and (p_date is null or d.dn_date >= p_date)
         and acc_query_status_match(p_status, d.status)
       order by d.dn_date, d.debit_note;
  elsif v_option = 'CNH' and to_regclass('acc_credit_note') is not null then
    return query execute
      'select c.credit_note, c.cn_date, c.client, c.status, c.currency, c.cn_total, 0::numeric, 0::numeric,
              c.debit_note, null::text, null::date, null::date, c.remark
         from acc_credit_note c
        where c.company = $1 and ($2 is null or c.client = $2) and ($3 is null or c.credit_note = $3)
          and ($4 is null or c.cn_date >= $4) and acc_query_status_match($5, c.status)
        order by c.cn_date, c.credit_note'
      using v_company, v_partner, v_doc, p_date, p_status;
  end if;
end $$;

-- One document's lines: line, code, description, unit, quantity, unit
-- price, amount, a note line's share of the note's discount, tax, total
-- (amount less discount plus tax). A voucher's lines are its postings (the
-- ledger kind as code, the document as description).
create or replace function frmqueryaccount2_detail_get(p_option text, p_company text, p_doc text)
returns table(line_no integer, code text, description text, uom text, qty numeric, unit_price numeric,
              amount numeric, discount_amount numeric, tax_amount numeric, line_total numeric)
language plpgsql stable as $$
declare
  v_option text := clean_key(p_option);
  v_company text := clean_key(p_company);
  v_doc text := clean_key(p_doc);
begin
  if acting_refusal() is not null then
    return;
  end if;
  if v_option = 'APD' then
    return query
      select d.line_no, d.charge_code, d.description, d.uom, d.qty, d.unit_price, d.line_amount, null::numeric,
             d.gst_amount, d.line_total
        from acc_ap_detail d where d.company = v_company and d.ap_reference = v_doc order by d.line_no;
  elsif v_option in ('BANKD', 'BRCD') then
    return query
      select (row_number() over (order by p.posting_id))::integer, p.doc_kind, p.doc_ref, null::text, null::numeric,
             null::numeric, p.amount, null::numeric, null::numeric, p.amount
        from acc_payment_posting p where p.company = v_company and p.payment_ref = v_doc order by p.posting_id;
  elsif v_option = 'DND' then
    return query
      select l.line_no, l.bill_code, l.description, l.uom, l.qty, l.unit_rate, l.amount,
             money_line_discount(l.amount, d.discount_rate, d.currency), l.tax_amount,
             money_line_total(l.amount, l.tax_amount, d.discount_rate, d.currency)
        from acc_debit_note_line l join acc_debit_note d using (company, debit_note)
       where l.company = v_company and l.debit_note = v_doc and client_refusal(d.client) is null
       order by l.line_no;
  elsif v_option = 'CND' and to_regclass('acc_credit_note_line') is not null then
    return query execute
      'select l.dn_line_no, l.bill_code, l.bill_detail, l.bill_uom, l.qty, l.unit_price, l.amount,
              money_line_discount(l.amount, d.discount_rate, c.currency), l.line_gst_amount,
              money_line_total(l.amount, l.line_gst_amount, d.discount_rate, c.currency)
         from acc_credit_note_line l join acc_credit_note c using (company, credit_note)
         left join acc_debit_note d on d.company = c.company and d.debit_note = c.debit_note
        where l.company = $1 and l.credit_note = $2 and client_refusal(c.client) is null
        order by l.dn_line_no'
      using v_company, v_doc;
  end if;
end $$;

-- Records the date a voucher's cheque was encashed; not before the cheque's
-- own date.
create or replace function acc_bank_check_reconcile(p_company text, p_payment_ref text, p_encash_date date,
                                                    p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  b acc_bank_master%rowtype;
begin
  return query select * from acting_right_refused('mnuBankReconcile');
  if found then return; end if;
  if clean_key(p_payment_ref) is null then
    return query select * from status_row(-1, 'Please select document.');
    return;
  end if;
  if p_encash_date is null then
    return query select * from status_row(-1, 'Error! Please specify the encashment date.');
    return;
  end if;
  select * into b from acc_bank_master m
   where m.company = clean_key(p_company) and m.payment_ref = clean_key(p_payment_ref) for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Voucher', clean_key(p_payment_ref)));
    return;
  end if;
  if b.cheque_date is not null and p_encash_date < b.cheque_date then
    return query select * from status_row(-1, 'Error! The encashment date is before the cheque date '
                                                || to_char(b.cheque_date, 'DD Mon YYYY') || '.');
    return;
  end if;
  update acc_bank_master m set encash_date = p_encash_date, encashed_by = acting_user(),
         updated_by = acting_user(), updated_at = now()
   where m.payment_ref = b.payment_ref;
  return query select * from status_row(0, 'Cheque ' || coalesce(b.cheque_no, '') || ' encashed on '
                                           || to_char(p_encash_date, 'DD Mon YYYY') || '.');
end $$;

-- The billing group check before a computation, and the bank accounts of a
-- billing company for the bank boxes of the accounting screens.

-- A client's billing groups pass when the quotation in force prices every
-- group the client's items bill under and every group of the quotation is
-- one of the client's own (when the client keeps its own list). Status 1 with
-- the reason otherwise.
create or replace function acc_billing_group_check(p_client text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql stable as $$
declare
  v_client text := clean_key(p_client);
  v_refuse text := client_refusal(v_client);
  q record;
  v_group text;
  v_items integer;
begin
  if v_refuse is not null then
    return query select * from status_row(-1, v_refuse); return;
  end if;
  select * into q from acc_active_quotation(v_client, current_date);
  if not found then
    return query select * from status_row(1, 'No active quotation for client ' || v_client || '.'); return;
  end if;
  select p.billing_group, count(*) into v_group, v_items from product_master p
   where p.client = v_client and clean_key(p.billing_group) is not null
     and not exists (select 1 from acc_service_quotation_detail d
                      where d.company = q.company and d.quotation_no = q.quotation_no
                        and d.billing_group = clean_key(p.billing_group))
   group by p.billing_group order by 2 desc limit 1;
  if v_group is not null then
    return query select * from status_row(1, 'Billing group ' || v_group || ' is not priced in quotation '
                                          || q.quotation_no || '.', count_text(v_items, 'item') || case when v_items = 1 then ' bills' else ' bill' end || ' under it.');
    return;
  end if;
  select d.billing_group into v_group from acc_service_quotation_detail d
   where d.company = q.company and d.quotation_no = q.quotation_no
     and exists (select 1 from client_parameter c where c.client = v_client and c.param_group = 'BILL GROUP')
     and not exists (select 1 from client_parameter c where c.client = v_client and c.param_group = 'BILL GROUP'
                        and c.param_code = d.billing_group)
   order by d.line_no limit 1;
  if v_group is not null then
    return query select * from status_row(1, 'Billing group ' || v_group || ' is not a billing group of client '
                                          || v_client || '.', 'Quotation ' || q.quotation_no);
    return;
  end if;
  return query select * from status_row(0, 'Billing groups checked.');
end $$;

-- The bank accounts of a company (of one bank when given; one account when
-- given), with the balance.
create or replace function acc_bank_account_get(p_company text, p_bank_code text default null,
                                                p_acct_no text default null)
returns table(bank_code text, acct_no text, currency text, amount numeric)
language sql stable as $$
  select b.bank_code, b.acct_no, b.currency, b.amount
    from acc_bank_account b
   where b.company = clean_key(p_company)
     and (clean_key(p_bank_code) is null or b.bank_code = clean_key(p_bank_code))
     and (clean_text(p_acct_no) is null or b.acct_no = clean_text(p_acct_no))
     and acting_refusal() is null
   order by b.bank_code, b.acct_no
$$;

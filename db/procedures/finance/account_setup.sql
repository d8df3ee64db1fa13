-- The accounts set-up screen (mnuAccountCodeSetup): transaction and GL codes,
-- bank accounts, exchange rates, financial years with their processing and
-- closing, and GL opening balances. The ledger itself: ledger.sql.

-- The grid of a tab: "ACC_CODE" the company's codes of one ledger type,
-- "GL_CODE" every GL code, "FYR" the company's years, "BANK_ACCTS" its bank
-- accounts, "EXCHANGE" the rates of a client (p_company holds the client).
-- Every cell is text; dates as YYYY-MM-DD, numbers as plain number text.
create or replace function frmaccountsetup_grid_get(p_tab text, p_company text default null,
                                                   p_ledger_type text default null, p_fy_code text default null)
returns table(col_0 text, col_1 text, col_2 text, col_3 text, col_4 text, col_5 text, col_6 text, col_7 text)
language plpgsql stable as $$
declare
  v_company text := clean_key(p_company);
begin
  case clean_key(p_tab)
  when 'ACC_CODE' then
    return query select t.trx_code, t.trx_descr, t.debit_gl, t.credit_gl, t.tax_type, t.bill_type, t.active_flag,
                        t.trx_type
                   from acc_trx_code t
                  where t.company = v_company and t.trx_type = coalesce(clean_key(p_ledger_type), t.trx_type)
                  order by t.trx_code;
  when 'GL_CODE' then
    return query select g.gl_code, g.descr, g.account_type, null::text, null::text, null::text, null::text, null::text
                   from acc_gl_code g order by g.gl_code;
  when 'FYR' then
    return query select y.fy_code, to_char(y.start_date, 'YYYY-MM-DD'), to_char(y.end_date, 'YYYY-MM-DD'), y.status,
                        to_char(y.processed_at, 'YYYY-MM-DD HH24:MI'), to_char(y.closed_at, 'YYYY-MM-DD HH24:MI'),
                        y.closed_by, null::text
                   from acc_financial_year y where y.company = v_company order by y.start_date;
  when 'BANK_ACCTS' then
    return query select b.bank_code, p.param_desc, b.acct_no, b.acct_type, money_text(b.amount, b.currency), b.default_flag,
                        b.currency, b.gl_code
                   from acc_bank_account b
                   left join parameter p on p.param_group = 'BANK' and p.param_code = b.bank_code
                  where b.company = v_company order by b.bank_code, b.acct_no;
  when 'EXCHANGE' then
    return query select x.currency, trim_scale(x.base_unit)::text, x.local_currency,
                        trim_scale(round(x.rate * x.base_unit, 6))::text, x.remark, to_char(x.effective_date, 'YYYY-MM-DD'),
                        x.client, null::text
                   from exchange_rate x
                  where x.client = coalesce(v_company, '*')
                  order by x.currency, x.local_currency, x.effective_date desc;
  else
    return;
  end case;
end $$;

-- Every GL code.
create or replace function acc_gl_code_get()
returns table(gl_code text, descr text, account_type text)
language sql stable as $$
  select g.gl_code, g.descr, g.account_type from acc_gl_code g order by g.gl_code
$$;

-- The company's exchange-difference account: where the realised difference
-- of a payment in another currency goes (ledger_settle), an income when the
-- payment is worth more in the company's currency than the document was
-- posted at, an expense when less. Null when none is set.
create or replace function acc_exchange_gl_get(p_company text)
returns table(exchange_gl text, descr text)
language sql stable as $$
  select c.exchange_gl, g.descr from company c left join acc_gl_code g on g.gl_code = c.exchange_gl
   where c.company = clean_key(p_company)
$$;

-- Sets (or with a blank code clears) the company's exchange-difference
-- account.
create or replace function acc_exchange_gl_update(p_company text, p_gl_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code text := clean_key(p_gl_code);
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_code is not null and not exists (select 1 from acc_gl_code g where g.gl_code = v_code) then
    return query select * from status_row(-1, key_not_found('GL code', v_code)); return;
  end if;
  -- A difference realised is a gain or a loss: on a bank's, a receivable's
  -- or any balance-sheet account it would leave that account unlike what it
  -- holds (the bank's balance, the open items).
  if v_code is not null and exists (select 1 from acc_gl_code g where g.gl_code = v_code
                                       and g.account_type not in ('INCOMES', 'EXPENSES')) then
    return query select * from status_row(-1, format('Error! GL code %s is not an income or expense account; '
                                                     'exchange differences go to one.', v_code));
    return;
  end if;
  update company c set exchange_gl = v_code where c.company = v_company;
  return query select * from status_row(0, case when v_code is null
                                                then 'Company ' || v_company || ' has no exchange-difference account now.'
                                                else 'Exchange differences of company ' || v_company || ' go to GL code '
                                                     || v_code || '.' end);
end $$;

-- Saves a transaction code of a company's ledger type with its GL codes.
create or replace function acc_trx_code_update(p_company text, p_ledger_type text, p_trx_code text, p_descr text,
                                               p_debit_gl text, p_credit_gl text, p_user_id text default null,
                                               p_tax_type text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_type text := clean_key(p_ledger_type);
  v_code text := clean_key(p_trx_code);
  v_other text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_type is null or v_type not in ('AR', 'AP') then
    return query select * from status_row(-1, 'Error! The ledger type must be AR or AP.'); return;
  end if;
  if v_code is null or length(v_code) > 20 then
    return query select * from status_row(-1, 'Error! The transaction code must be 1 to 20 characters.'); return;
  end if;
  if (clean_key(p_debit_gl) is not null and not exists (select 1 from acc_gl_code g where g.gl_code = clean_key(p_debit_gl)))
     or (clean_key(p_credit_gl) is not null and not exists (select 1 from acc_gl_code g where g.gl_code = clean_key(p_credit_gl))) then
    return query select * from status_row(-1, 'Error! Debit and credit GL codes must be GL codes.'); return;
  end if;
  select t.trx_type into v_other from acc_trx_code t where t.company = v_company and t.trx_code = v_code;
  if v_other is not null and v_other <> v_type then
    return query select * from status_row(-1, 'Error! Transaction code ' || v_code || ' is an ' || v_other || ' code.'); return;
  end if;
  insert into acc_trx_code as t (company, trx_code, trx_type, trx_descr, debit_gl, credit_gl, tax_type, created_by)
  values (v_company, v_code, v_type, coalesce(clean_text(p_descr), v_code), clean_key(p_debit_gl), clean_key(p_credit_gl),
          clean_key(p_tax_type), acting_user())
  on conflict (company, trx_code) do update
     set trx_descr = excluded.trx_descr, debit_gl = excluded.debit_gl, credit_gl = excluded.credit_gl,
         tax_type = excluded.tax_type, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Transaction code ' || v_code || ' saved.');
end $$;

-- Deletes a transaction code that no row names: a posting's line, a
-- quotation's line or tier, a debit or credit note's line, a payable's line,
-- a billable activity, a transport order line or a value-added service of a
-- client of the company (code_reference_in_use: the keys to the code and the
-- columns held to it). The code's row is locked first, so a save naming it
-- either came before (and is seen) or waits for the delete and is then
-- refused; a key the check does not know of refuses in the same words.
create or replace function acc_trx_code_delete(p_company text, p_ledger_type text, p_trx_code text,
                                               p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code text := clean_key(p_trx_code);
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  perform 1 from acc_trx_code t where t.company = v_company and t.trx_code = v_code
     and t.trx_type = coalesce(clean_key(p_ledger_type), t.trx_type)
     for update;
  if not found then
    return query select * from status_row(-1, key_not_found('Transaction code', v_code, '')); return;
  end if;
  if code_reference_in_use('BILL CODE', v_company, v_code) then
    return query select * from status_row(-1, 'Transaction code ' || v_code || ' is in use and cannot be deleted.'); return;
  end if;
  begin
    delete from acc_trx_code t where t.company = v_company and t.trx_code = v_code;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'Transaction code ' || v_code || ' is in use and cannot be deleted.'); return;
  end;
  return query select * from status_row(0, 'Transaction code ' || v_code || ' deleted.');
end $$;

-- Saves a GL code (of no company).
create or replace function acc_gl_code_update(p_gl_code text, p_descr text, p_account_type text,
                                              p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_gl_code);
  v_type text := clean_key(p_account_type);
begin
  return query select * from acting_refused();
  if found then return; end if;
  if v_code is null or length(v_code) > 20 then
    return query select * from status_row(-1, 'Error! The GL code must be 1 to 20 characters.'); return;
  end if;
  if v_type is null or v_type not in ('ASSETS_CURRENT', 'ASSETS_FIXED', 'LIABILITY', 'CAPITAL', 'EXPENSES', 'INCOMES') then
    return query select * from status_row(-1, 'Error! Account type ' || coalesce(v_type, '') || ' is not an account type.');
    return;
  end if;
  insert into acc_gl_code as g (gl_code, descr, account_type, created_by)
  values (v_code, clean_text(p_descr), v_type, acting_user())
  on conflict (gl_code) do update
     set descr = excluded.descr, account_type = excluded.account_type, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'GL code ' || v_code || ' saved.');
end $$;

-- Deletes a GL code that no code, bank account, posting or balance uses.
create or replace function acc_gl_code_delete(p_gl_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_code text := clean_key(p_gl_code);
begin
  return query select * from acting_refused();
  if found then return; end if;
  begin
    delete from acc_gl_code g where g.gl_code = v_code;
    if not found then
      return query select * from status_row(-1, key_not_found('GL code', v_code, '')); return;
    end if;
  exception when foreign_key_violation then
    return query select * from status_row(-1, 'GL code ' || v_code || ' is in use and cannot be deleted.',
                                          'Transaction codes, bank accounts, postings or balances refer to it.');
    return;
  end;
  return query select * from status_row(0, 'GL code ' || v_code || ' deleted.');
end $$;

-- Saves a bank account. Only from access level 50 is a balance typed here;
-- below it an existing account keeps its balance and a new one starts at 0.
-- A new account posts to the GL code of the company's other bank accounts.
-- One default account per company.
create or replace function acc_bank_account_update(p_user_id text, p_company text, p_bank_code text, p_acct_no text,
                                                   p_acct_type text, p_default text, p_balance numeric)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_bank text := clean_key(p_bank_code);
  v_acct text := clean_text(p_acct_no);
  v_may_balance boolean := coalesce(acting_level(), 0) >= 50;
  v_default text := case when clean_key(p_default) = 'Y' then 'Y' else 'N' end;
begin
  return query select * from acting_refused();
  if found then return; end if;
  return query select * from refusal_row(acc_company_refusal(v_company));
  if found then return; end if;
  if v_bank is null or v_acct is null then
    return query select * from status_row(-1, 'Error! Bank code and account number must be specified.'); return;
  end if;
  if v_default = 'Y' then
    update acc_bank_account b set default_flag = 'N', updated_by = acting_user(), updated_at = now()
     where b.company = v_company and b.default_flag = 'Y' and not (b.bank_code = v_bank and b.acct_no = v_acct);
  end if;
  insert into acc_bank_account as b (company, bank_code, acct_no, acct_type, default_flag, amount, gl_code, created_by)
  values (v_company, v_bank, v_acct, clean_key(p_acct_type), v_default,
          case when v_may_balance then coalesce(p_balance, 0) else 0 end,
          (select x.gl_code from acc_bank_account x where x.company = v_company and x.gl_code is not null
            order by x.default_flag desc, x.bank_code, x.acct_no limit 1),
          acting_user())
  on conflict (company, bank_code, acct_no) do update
     set acct_type = excluded.acct_type, default_flag = excluded.default_flag,
         amount = case when v_may_balance and p_balance is not null then p_balance else b.amount end,
         updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Bank account ' || v_bank || ' ' || v_acct || ' saved.');
end $$;

-- Deletes a bank account without balance and without movements.
create or replace function acc_bank_account_delete(p_user_id text, p_company text, p_bank_code text, p_acct_no text)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_bank text := clean_key(p_bank_code);
  v_acct text := clean_text(p_acct_no);
  v_amount numeric;
begin
  return query select * from acting_refused();
  if found then return; end if;
  select b.amount into v_amount from acc_bank_account b
   where b.company = v_company and b.bank_code = v_bank and b.acct_no = v_acct for update;
  if not found then
    return query select * from status_row(-1, 'Bank account ' || coalesce(v_bank, '') || ' ' || coalesce(v_acct, '')
                                          || ' not found.');
    return;
  end if;
  if v_amount <> 0 or exists (select 1 from acc_settlement s where s.company = v_company and s.bank_code = v_bank
                                                                and s.acct_no = v_acct)
     or exists (select 1 from acc_bank_master m where m.company = v_company and m.bank = v_bank and m.bank_account = v_acct) then
    return query select * from status_row(-1, 'Bank account ' || v_bank || ' ' || v_acct
                                          || ' has a balance or movements and cannot be deleted.');
    return;
  end if;
  delete from acc_bank_account b where b.company = v_company and b.bank_code = v_bank and b.acct_no = v_acct;
  return query select * from status_row(0, 'Bank account ' || v_bank || ' ' || v_acct || ' deleted.');
end $$;

-- Saves today's exchange rate of a client ("*" or blank: every client): the
-- rate is quoted for base_unit units of the foreign currency and kept as one
-- unit's worth, rounded by exchange_rate_round. The books read the general
-- rates alone: a client's own rate is saved with a warning that says so.
create or replace function update_exchage_rate(p_client text, p_currency text, p_local_currency text, p_base_unit numeric,
                                               p_rate numeric, p_remark text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := coalesce(clean_key(p_client), '*');
  v_currency text := clean_key(p_currency);
  v_local text := clean_key(p_local_currency);
  v_base numeric := coalesce(nullif(p_base_unit, 0), 1);
begin
  return query select * from acting_refused();
  if found then return; end if;
  -- A rate of every client ("*") prices every client's documents: only a
  -- user who may work on every client changes it.
  return query select * from refusal_row(case when v_client = '*' then every_client_refusal()
                                              else client_refusal(v_client) end);
  if found then return; end if;
  if v_currency is null or v_local is null or v_currency = v_local then
    return query select * from status_row(-1, 'Error! Foreign and local currency must be two different currencies.'); return;
  end if;
  if v_base < 0 or p_rate is null or p_rate <= 0 or exchange_rate_round(p_rate, v_base) <= 0 then
    return query select * from status_row(-1, 'Error! Base unit and exchange rate must be above 0.'); return;
  end if;
  insert into exchange_rate as x (client, currency, local_currency, effective_date, rate, base_unit, remark, created_by)
  values (v_client, v_currency, v_local, current_date, exchange_rate_round(p_rate, v_base), v_base, clean_text(p_remark),
          acting_user())
  on conflict (client, currency, local_currency, effective_date) do update
     set rate = excluded.rate, base_unit = excluded.base_unit, remark = excluded.remark,
         updated_by = acting_user(), updated_at = now();
  if v_client <> '*' then
    return query select * from status_row(1, 'Exchange rate of ' || v_currency || ' saved for client ' || v_client
                                             || ' only.',
                                          'The books post at the general rates (Client ID blank): '
                                          || coalesce(nullif((select b.said from acc_books_rate_get(v_currency, v_local,
                                                                                                   current_date) b), ''),
                                                      'none of ' || v_currency || ' is kept.'));
    return;
  end if;
  return query select * from status_row(0, 'Exchange rate of ' || v_currency || ' saved: '
                                        || exchange_rate_text(v_currency, v_local, exchange_rate_round(p_rate, v_base),
                                                              v_base) || '.');
end $$;

-- Deletes the latest exchange rate of a client's currency pair (the earlier
-- ones stay, so costing of earlier dates keeps its rate).
create or replace function delete_exchange_rate(p_client text, p_currency text, p_local_currency text,
                                                p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_client text := coalesce(clean_key(p_client), '*');
  v_date date;
begin
  return query select * from acting_refused();
  if found then return; end if;
  -- A rate of every client ("*") prices every client's documents: only a
  -- user who may work on every client changes it.
  return query select * from refusal_row(case when v_client = '*' then every_client_refusal()
                                              else client_refusal(v_client) end);
  if found then return; end if;
  select max(x.effective_date) into v_date from exchange_rate x
   where x.client = v_client and x.currency = clean_key(p_currency) and x.local_currency = clean_key(p_local_currency);
  if v_date is null then
    return query select * from status_row(-1, 'Exchange rate not found.'); return;
  end if;
  delete from exchange_rate x where x.client = v_client and x.currency = clean_key(p_currency)
     and x.local_currency = clean_key(p_local_currency) and x.effective_date = v_date;
  return query select * from status_row(0, 'Exchange rate of ' || clean_key(p_currency) || ' from '
                                        || to_char(v_date, 'DD Mon YYYY') || ' deleted.');
end $$;

-- Saves a financial year. A new year follows the company's last one (its
-- start the day after that one's end; the end date typed, or a year on);
-- the first year takes both dates typed. A blank code becomes "FY" and the
-- start year. Years never overlap; a closed year does not change, nor an open
-- one so that postings fall outside it.
create or replace function acc_financial_year_update(p_company text, p_fy_code text, p_start_date date, p_end_date date,
                                                     p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code text := clean_key(p_fy_code);
  v_start date := p_start_date;
  v_end date := p_end_date;
  v_prior date;
  y acc_financial_year%rowtype;
begin
  return query select * from acting_refused();
  if found then return; end if;
  if not exists (select 1 from company c where c.company = v_company for update) then
    return query select * from status_row(-1, key_not_found('Company', v_company)); return;
  end if;
  if v_code is not null then
    select * into y from acc_financial_year x where x.company = v_company and x.fy_code = v_code for update;
  end if;
  if y.fy_code is null then
    select max(x.end_date) into v_prior from acc_financial_year x where x.company = v_company;
    if v_prior is not null then
      v_start := v_prior + 1;
      if v_end is null or v_end <= v_start then
        v_end := (v_start + interval '1 year')::date - 1;
      end if;
    end if;
    v_code := coalesce(v_code, 'FY' || to_char(v_start, 'YYYY'));
  elsif y.status = 'CLOSED' then
    return query select * from status_row(-1, 'Error! Financial year ' || v_code || ' is closed.'); return;
  end if;
  if v_start is null or v_end is null or v_end < v_start then
    return query select * from status_row(-1, 'Error! The end date must not be before the start date.'); return;
  end if;
  if exists (select 1 from acc_financial_year x where x.company = v_company and x.fy_code <> v_code
                and x.start_date <= v_end and x.end_date >= v_start) then
    return query select * from status_row(-1, 'Error! ' || to_char(v_start, 'DD Mon YYYY') || ' to '
                                          || to_char(v_end, 'DD Mon YYYY') || ' overlaps another financial year.');
    return;
  end if;
  if y.fy_code is not null and exists (select 1 from acc_journal j where j.company = v_company and j.fy_code = v_code
                                          and j.posting_date not between v_start and v_end) then
    return query select * from status_row(-1, 'Error! Financial year ' || v_code || ' has postings outside these dates.');
    return;
  end if;
  insert into acc_financial_year as x (company, fy_code, start_date, end_date, created_by)
  values (v_company, v_code, v_start, v_end, acting_user())
  on conflict (company, fy_code) do update
     set start_date = excluded.start_date, end_date = excluded.end_date, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Financial year ' || v_code || ' saved.',
                                        to_char(v_start, 'DD Mon YYYY') || ' to ' || to_char(v_end, 'DD Mon YYYY'));
end $$;

-- Deletes an open financial year without postings (its opening balances go
-- with it).
create or replace function acc_financial_year_delete(p_company text, p_fy_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_code text := clean_key(p_fy_code);
  v_status text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  select x.status into v_status from acc_financial_year x where x.company = v_company and x.fy_code = v_code for update;
  if v_status is null then
    return query select * from status_row(-1, key_not_found('Financial year', v_code, '')); return;
  end if;
  if v_status = 'CLOSED' or exists (select 1 from acc_journal j where j.company = v_company and j.fy_code = v_code) then
    return query select * from status_row(-1, 'Financial year ' || v_code || ' is closed or has postings and cannot be deleted.');
    return;
  end if;
  delete from acc_financial_year x where x.company = v_company and x.fy_code = v_code;
  return query select * from status_row(0, 'Financial year ' || v_code || ' deleted.');
end $$;

-- The GL balances of a year from its opening balances and its postings
-- (a step of the year's processing and closing), in the company's currency:
-- the lines' debits and credits (lines stored unconverted, of no rate, are
-- in no company currency and left out).
create or replace function acc_gl_balances_compute(p_company text, p_fy_code text)
returns integer
language plpgsql as $$
declare
  v_rows integer;
begin
  delete from acc_gl_balance b where b.company = p_company and b.fy_code = p_fy_code;
  insert into acc_gl_balance (company, fy_code, gl_code, opening, debit, credit, closing)
  select p_company, p_fy_code, s.gl_code, sum(s.opening), sum(s.debit), sum(s.credit),
         sum(s.opening) + sum(s.debit) - sum(s.credit)
    from (select o.gl_code, o.amount as opening, 0::numeric as debit, 0::numeric as credit
            from acc_gl_opening o where o.company = p_company and o.fy_code = p_fy_code
          union all
          select l.gl_code, 0, sum(l.debit), sum(l.credit)
            from acc_journal j join acc_journal_line l on l.journal_id = j.journal_id
           where j.company = p_company and j.fy_code = p_fy_code
             and l.rate is not null   -- lines stored unconverted are in no company currency
           group by l.gl_code) s
   group by s.gl_code;
  get diagnostics v_rows = row_count;
  return v_rows;
end $$;

-- Year processing: depreciates the company's fixed assets for the year (each
-- asset once a year) and computes the year's GL balances. Open years only.
create or replace function acc_gl_batch_update(p_company text, p_fy_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  y acc_financial_year%rowtype;
  v_assets integer;
  v_codes integer;
begin
  return query select * from acting_refused();
  if found then return; end if;
  select * into y from acc_financial_year x where x.company = v_company and x.fy_code = clean_key(p_fy_code) for update;
  if not found then
    return query select * from status_row(-1, case when v_company is null then key_not_found('Company', v_company, '')
                                                   when clean_key(p_fy_code) is null then key_not_found('Financial year', null, '')
                                                   else 'Financial year ' || clean_key(p_fy_code) || ' of company '
                                                        || v_company || ' not found.' end);
    return;
  end if;
  if y.status <> 'OPEN' then
    return query select * from status_row(-1, 'Financial year ' || y.fy_code || ' is closed.'); return;
  end if;
  v_assets := acc_assets_depreciate(y.company, y.fy_code, y.end_date);
  v_codes := acc_gl_balances_compute(y.company, y.fy_code);
  update acc_financial_year x set processed_by = acting_user(), processed_at = now()
   where x.company = y.company and x.fy_code = y.fy_code;
  return query select * from status_row(0, 'Financial year ' || y.fy_code || ' processed.',
                                        count_text(v_codes, 'GL code') || ', ' || count_text(v_assets, 'asset') || ' depreciated.');
end $$;

-- Year closing: the years before it must be closed and the next year must
-- exist. Processes the year, carries the closing balances of the balance-sheet
-- accounts into the next year's opening balances and the year's result
-- (incomes and expenses) into the highest CAPITAL code (retained earnings);
-- then no posting is dated in it any more.
create or replace function acc_financial_year_close(p_company text, p_fy_code text, p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  y acc_financial_year%rowtype;
  v_next text;
  v_retained text;
  v_result numeric;
  v_earlier text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  select * into y from acc_financial_year x where x.company = v_company and x.fy_code = clean_key(p_fy_code) for update;
  if not found then
    return query select * from status_row(-1, case when v_company is null then key_not_found('Company', v_company, '')
                                                   when clean_key(p_fy_code) is null then key_not_found('Financial year', null, '')
                                                   else 'Financial year ' || clean_key(p_fy_code) || ' of company '
                                                        || v_company || ' not found.' end);
    return;
  end if;
  if y.status <> 'OPEN' then
    return query select * from status_row(-1, 'Financial year ' || y.fy_code || ' is already closed.'); return;
  end if;
  select x.fy_code into v_earlier from acc_financial_year x
   where x.company = y.company and x.start_date < y.start_date and x.status = 'OPEN' order by x.start_date limit 1;
  if v_earlier is not null then
    return query select * from status_row(-1, 'Financial year ' || v_earlier || ' must be closed first.'); return;
  end if;
  select x.fy_code into v_next from acc_financial_year x
   where x.company = y.company and x.start_date = y.end_date + 1 for update;
  if v_next is null then
    return query select * from status_row(-1, 'The financial year after ' || y.fy_code || ' must be set up first.'); return;
  end if;
  perform acc_assets_depreciate(y.company, y.fy_code, y.end_date);
  perform acc_gl_balances_compute(y.company, y.fy_code);
  select coalesce(sum(b.closing), 0) into v_result
    from acc_gl_balance b join acc_gl_code g on g.gl_code = b.gl_code
   where b.company = y.company and b.fy_code = y.fy_code and g.account_type in ('INCOMES', 'EXPENSES');
  select max(g.gl_code) into v_retained from acc_gl_code g where g.account_type = 'CAPITAL';
  if v_result <> 0 and v_retained is null then
    return query select * from status_row(-1, 'A CAPITAL GL code must exist to take the year''s result.'); return;
  end if;
  insert into acc_gl_opening as o (company, fy_code, gl_code, amount, created_by)
  select y.company, v_next, s.gl_code, sum(s.amount), acting_user()
    from (select b.gl_code, b.closing as amount
            from acc_gl_balance b join acc_gl_code g on g.gl_code = b.gl_code
           where b.company = y.company and b.fy_code = y.fy_code
             and g.account_type not in ('INCOMES', 'EXPENSES')
          union all
          select v_retained, v_result where v_result <> 0) s
   group by s.gl_code
  on conflict (company, fy_code, gl_code) do update
     set amount = excluded.amount, updated_by = acting_user(), updated_at = now();
  update acc_financial_year x set status = 'CLOSED', processed_by = acting_user(), processed_at = now(),
         closed_by = acting_user(), closed_at = now()
   where x.company = y.company and x.fy_code = y.fy_code;
  return query select * from status_row(0, 'Financial year ' || y.fy_code || ' closed.',
                                        'Balances carried into ' || v_next || '.');
end $$;

-- The opening balances of a company's year: every GL code, with its amount
-- (0 when none is kept).
create or replace function acc_gl_opening_get(p_company text, p_fy_code text)
returns table(fy_code text, gl_code text, descr text, account_type text, amount numeric)
language sql stable as $$
  select y.fy_code, g.gl_code, g.descr, g.account_type, coalesce(o.amount, 0)
    from acc_financial_year y
    cross join acc_gl_code g
    left join acc_gl_opening o on o.company = y.company and o.fy_code = y.fy_code and o.gl_code = g.gl_code
   where y.company = clean_key(p_company) and y.fy_code = clean_key(p_fy_code)
   order by g.gl_code
$$;

-- Saves the opening balance of a GL code in an open year (liability and
-- capital accounts negative).
create or replace function acc_gl_opening_update(p_company text, p_fy_code text, p_gl_code text, p_amount numeric,
                                                 p_user_id text default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text)
language plpgsql as $$
declare
  v_company text := clean_key(p_company);
  v_year text := clean_key(p_fy_code);
  v_gl text := clean_key(p_gl_code);
  v_status text;
begin
  return query select * from acting_refused();
  if found then return; end if;
  select x.status into v_status from acc_financial_year x where x.company = v_company and x.fy_code = v_year;
  if v_status is null then
    return query select * from status_row(-1, key_not_found('Financial year', v_year)); return;
  end if;
  if v_status <> 'OPEN' then
    return query select * from status_row(-1, 'Error! Financial year ' || v_year || ' is closed.'); return;
  end if;
  if v_gl is null or not exists (select 1 from acc_gl_code g where g.gl_code = v_gl) then
    return query select * from status_row(-1, key_not_found('GL code', v_gl)); return;
  end if;
  insert into acc_gl_opening as o (company, fy_code, gl_code, amount, created_by)
  values (v_company, v_year, v_gl, coalesce(p_amount, 0), acting_user())
  on conflict (company, fy_code, gl_code) do update
     set amount = excluded.amount, updated_by = acting_user(), updated_at = now();
  return query select * from status_row(0, 'Opening balance of ' || v_gl || ' saved.');
end $$;

-- "FYR": the financial years of company p1 matching p2.
create or replace function popup_fyr_get(p1 text, p2 text, p3 text, p4 text, p5 text, p6 text, p7 text,
  p8 text, p9 text, p10 text, p11 text, p12 text, p13 text, p14 text, p15 text)
returns table(fy_code text, start_date text, end_date text, status text)
language sql stable as $$
  select y.fy_code, to_char(y.start_date, 'YYYY-MM-DD'), to_char(y.end_date, 'YYYY-MM-DD'), y.status
    from acc_financial_year y
   where y.company = clean_key(p1) and y.fy_code ilike pickers_pattern(p2)
   order by y.start_date desc
$$;

begin;
select plan(51);

select set_config('wms.user_id', 'SUPER1', true);

create function pg_temp.header(p_no text, p_client text default 'ACME', p_status text default 'DATA ENTRY',
                               p_from date default date '2028-01-01', p_till date default date '2028-12-31',
                               p_min numeric default null)
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, quotation_no text)
language sql as $$
  select * from acc_service_quotation_master_update('VANTREL', p_client, p_no, date '2027-12-01', p_till, p_status,
    'SGD', '30D', '1 Kallang Way', null, 'Singapore', 'SG', '349100', null, null, 'Alice', 'remark', 'NOBODY',
    null, null, p_min, p_from, 'sign')
$$;

create function pg_temp.line(p_no text, p_line numeric, p_type text, p_group text default 'STANDARD',
                             p_code text default 'STORAGE-PLT', p_factor numeric default 1, p_surcharge text default 'N')
returns table("SQLstatus" integer, sqlmsg text, sqlmsg2 text, "Line_No" integer)
language sql as $$
  select * from acc_service_quotation_detail_update2('NOBODY', 'VANTREL', 'ACME', p_no, p_line, p_group, p_code,
    'desc', 'MONTHLY', 'UNIT', 'PLT', 10, 'NA', 3, p_factor, p_type, null, null, 'ACTUAL', date '2028-02-01', 'NA',
    null, null, null, null, null, 'SR', 1, null, p_surcharge)
$$;

create function pg_temp.tier(p_no text, p_line numeric, p_from numeric, p_to numeric, p_fixed numeric, p_rate numeric,
                             p_percent numeric default null, p_ptype text default null, p_order text default null,
                             p_grade text default 'NON-BONDED', p_code text default 'STORAGE-PLT')
returns text
language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from acc_service_quotation_rate_update('NOBODY', 'VANTREL', 'ACME', p_no, p_grade,
    p_line, p_code, p_from, p_to, p_fixed, p_rate, p_percent, p_ptype, p_order)
$$;

-- Header: a new quotation is numbered and in data entry whatever status is sent.
create temp table t_q as select quotation_no as no from pg_temp.header(null, 'ACME', 'ACTIVE');
select is((select status from acc_service_quotation q where q.quotation_no = (select no from t_q)), 'DATA ENTRY',
  'a new quotation is numbered and saved in data entry, not under the status the screen sent');
select is((select "SQLstatus" || ' ' || coalesce(quotation_no, '') from pg_temp.header(null, 'ACME', 'DATA ENTRY',
             date '2028-12-31', date '2028-01-01')),
  '-1 ', 'a refused new header takes no number');
select is((select "SQLstatus" from pg_temp.header(null, 'CORAL')), -1, 'a client of another billing company is refused');
select is((select "SQLstatus" from pg_temp.header(null, 'ACME', 'DATA ENTRY', date '2028-01-01', date '2028-12-31', -5)), -1,
  'a negative minimum total is refused');
select is((select "SQLstatus" from pg_temp.header((select no from t_q), 'ACME', 'DELETED')), 0, 'a header is saved again');
select is((select status from acc_service_quotation q where q.quotation_no = (select no from t_q)),
  'DATA ENTRY', '... never under a status the screen made up');

-- Lines: numbered, checked, the service type kept.
select is((select "SQLstatus" || '/' || "Line_No" from pg_temp.line((select no from t_q), null, 'STORAGE')), '0/1',
  'a new line is numbered 1');
select is((select "SQLstatus" || '/' || "Line_No" from pg_temp.line((select no from t_q), null, 'SYSTEM', 'STANDARD',
             'HANDLING-OUT', 1, 'Y')), '0/2', 'a second line is numbered 2');
select results_eq($$ select x.n, (select "SQLstatus" from pg_temp.line((select no from t_q), x.line, x.type, x.grp, x.code, x.factor))
                     from (values (1, null::numeric, 'STORAGE', 'NOGROUP', 'STORAGE-PLT', 1::numeric),
                                  (2, null, 'STORAGE', 'STANDARD', 'NOCODE', 1),
                                  (3, null, 'STORAGE', 'STANDARD', 'FORKLIFT', 1),
                                  (4, null, 'STORAGE', 'STANDARD', 'STORAGE-PLT', 0),
                                  (5, null, 'WEIRD', 'STANDARD', 'STORAGE-PLT', 1),
                                  (6, 1, 'FIXED', 'STANDARD', 'STORAGE-PLT', 1),
                                  (7, 9, 'STORAGE', 'STANDARD', 'STORAGE-PLT', 1)) x(n, line, type, grp, code, factor)
                    order by x.n $$,
  $$ values (1, -1), (2, -1), (3, -1), (4, -1), (5, -1), (6, -1), (7, -1) $$,
  'another client''s billing group, unknown and AP bill codes, a factor of 0, an unknown service type, a changed service type and an unknown line are refused');
select is((select surcharge || '/' || coalesce(free_period::text, 'null') from acc_service_quotation_detail_line_get('VANTREL', 'ACME',
             (select no from t_q), 2)), 'Y/null', 'the line read shows the stored surcharge; free days go with option NA');

-- Tiers: ranges, unit rate or fixed amount, percent with a price type, order types for SYSTEM lines.
select results_eq($$ select x.n, split_part(pg_temp.tier((select no from t_q), x.line, x.f, x.t, x.fixed, x.rate, x.pct, x.ptype, x.ord,
                                             'NON-BONDED', case x.line when 2 then 'HANDLING-OUT' else 'STORAGE-PLT' end), ' ', 1)
                     from (values (1, 1, 0::numeric, 100::numeric, null::numeric, 1.2::numeric, null::numeric, null, null),
                                  (2, 1, 100, 0, null, 1.0, null, null, null),
                                  (3, 1, 50, 200, null, 0.9, null, null, null),
                                  (4, 1, 200, 100, null, 0.9, null, null, null),
                                  (5, 1, 0, 100, 5, 1.2, null, null, null),
                                  (6, 1, 0, 100, null, -1, null, null, null),
                                  (7, 1, 0, 100, null, null, 5, null, null),
                                  (8, 1, 0, 100, null, null, 5, 'RETAIL', null),
                                  (9, 1, 0, 100, null, 1, null, null, 'NORMAL'),
                                  (10, 2, 0, 99999999, null, 0.5, null, null, 'NORMAL'),
                                  (11, 2, 0, 100000000, null, 0.5, null, null, 'RETURNS')) x(n, line, f, t, fixed, rate, pct, ptype, ord)
                    order by x.n $$,
  $$ values (1, '0'), (2, '0'), (3, '-1'), (4, '-1'), (5, '-1'), (6, '-1'), (7, '-1'), (8, '0'), (9, '-1'), (10, '0'), (11, '-1') $$,
  'tiers: a first and an open tier save; overlap, reversed bounds, rate with amount, negative rate, percent without price type, order type on a storage line and a bound above 99999999 are refused');
select results_eq($$ select range_from, range_to, unit_rate, percent_price, price_type
                      from acc_service_quotation_rate_get('VANTREL', (select no from t_q), 'NON-BONDED', null, 1) $$,
  $$ values (0::numeric, 100::numeric, null::numeric, 5::numeric, 'RETAIL'::text), (100, 99999999, 1.0, null, null) $$,
  'a tier saved from the same bound replaces it; a tier-to of 0 becomes the open end');
select results_eq($$ select range_to from acc_service_quotation_rate_range_to_get('VANTREL', (select no from t_q), 'NON-BONDED', 1) $$,
  $$ values (100::numeric) $$, 'the tier-from list offers the upper bounds, not the open end');

-- Terms.
select is((select "SQLstatus" from acc_service_quotation_terms_update('NOBODY', 'VANTREL', (select no from t_q), null, 'First term')), 0,
  'a term without a line number takes the next');
select is((select "SQLstatus" from acc_service_quotation_terms_update('NOBODY', 'VANTREL', (select no from t_q), 1, 'First term, amended')), 0,
  'a term is replaced');
select results_eq($$ select term_line, term_text from acc_service_quotation_terms_get('VANTREL', (select no from t_q)) $$,
  $$ values (1, 'First term, amended') $$, 'the terms list');
select is((select "SQLstatus" from acc_service_quotation_terms_delete('NOBODY', 'VANTREL', (select no from t_q), null)), -1,
  'deleting a term without a line number is refused');
select is((select "SQLstatus" from acc_service_quotation_term_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', 'QT-ACME-01')), 0,
  'the terms of another quotation are copied');
select is((select count(*)::integer from acc_service_quotation_term where quotation_no = (select no from t_q)), 3,
  '... superseding the terms there were');
select is((select "SQLstatus" from acc_service_quotation_term_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', (select no from t_q))), -1,
  'copying the terms of a quotation onto itself is refused');
select is((select count(*)::integer from acc_service_quotation_term where quotation_no = (select no from t_q)), 3,
  '... and keeps them');

-- Copy of lines: once, not twice.
select is((select "SQLstatus" || ' ' || sqlmsg from acc_service_quotation_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', 'QT-ACME-01')),
  '0 6 lines copied from QT-ACME-01.', 'the lines of the source are copied, except those already on the quotation');
select is((select "SQLstatus" || ' ' || sqlmsg from acc_service_quotation_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', 'QT-ACME-01')),
  '0 0 lines copied from QT-ACME-01.', 'copying again duplicates nothing');
select is((select count(*)::integer from acc_service_quotation_rate r where r.quotation_no = (select no from t_q)),
  3 + 8, 'the copied lines bring their tiers');

-- Activation: another user's authorisation, given on this connection for this quotation, used once.
select is((select "SQLstatus" || ' ' || sqlmsg from acc_service_quotation_activate('VANTREL', (select no from t_q), 'NOBODY')),
  '-1 Activation of Quotation NOT Authorised!', 'an activation without authorisation is refused');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'SUPER1', 'Activate selected quotation? - ' || no, true from t_q
union all select 'SUPER1', 'ADMIN', 'Activate selected quotation? - QT-OTHER', true
union all select 'SUPER1', 'ADMIN', 'Activate selected quotation? - ' || no, false from t_q
union all select 'SUPER1', 'CLERK1', 'Activate selected quotation? - ' || no, true from t_q;
select is((select "SQLstatus" || ' ' || sqlmsg2 from acc_service_quotation_activate('VANTREL', (select no from t_q), 'NOBODY')),
  '-1 Error! The approver CLERK1 lacks the right to approve it (Billing Setup).',
  'the user''s own, another quotation''s, a refused authorisation or one by a user without the billing right does not activate it; the refusal names the approver without the right');
insert into authorisation_log (user_id, authoriser_id, action, accepted)
select 'SUPER1', 'ADMIN', 'Activate selected quotation? - ' || no, true from t_q;
select is((select "SQLstatus" || ' ' || "Status" from acc_service_quotation_activate('VANTREL', (select no from t_q), 'NOBODY')),
  '0 ACTIVE', 'a second user''s authorisation activates the quotation');
select is((select activated_by || '/' || authorised_by from acc_service_quotation where quotation_no = (select no from t_q)),
  'SUPER1/ADMIN', '... recording who activated it and who authorised it');
select is((select "SQLstatus" from acc_service_quotation_activate('VANTREL', (select no from t_q), 'NOBODY')), -1,
  'an active quotation is not activated again');

-- The amendment rule below level 50, for every change.
select results_eq($$ select x.n, case x.n
             when 1 then (select "SQLstatus" from pg_temp.header((select no from t_q)))
             when 2 then (select "SQLstatus" from pg_temp.line((select no from t_q), 1, 'STORAGE'))
             when 3 then split_part(pg_temp.tier((select no from t_q), 1, 100, 0, null, 2), ' ', 1)::integer
             when 4 then (select "SQLstatus" from acc_service_quotation_terms_update('NOBODY', 'VANTREL', (select no from t_q), 1, 'x'))
             when 5 then (select "SQLstatus" from acc_service_quotation_terms_delete('NOBODY', 'VANTREL', (select no from t_q), 1))
             when 6 then (select "SQLstatus" from acc_service_quotation_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', 'QT-BETA-01'))
             when 7 then (select "SQLstatus" from acc_service_quotation_term_copy('NOBODY', 'VANTREL', (select no from t_q), 'VANTREL', 'QT-ACME-01'))
             when 8 then (select "SQLstatus" from acc_service_quotation_details_delete('VANTREL', (select no from t_q), 'NOBODY'))
             when 9 then (select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'DETAIL', 'VANTREL', (select no from t_q), 1))
             when 10 then (select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'RATE', 'VANTREL', (select no from t_q), 1, 'NON-BONDED', null, 0))
             when 11 then (select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'HEADER', 'VANTREL', (select no from t_q)))
           end
      from generate_series(1, 11) x(n) order by x.n $$,
  $$ select n, -1 from generate_series(1, 11) n $$,
  'below level 50 an active quotation refuses header, line, tier and term saves, copies, Delete Details, deletes and closing');
select is((select count(*)::integer from acc_service_quotation_detail where quotation_no = (select no from t_q)), 8,
  '... and its lines are all still there');

-- Level 50 amends an active quotation and closes it; nobody changes a closed one.
select set_config('wms.user_id', 'ADMIN', true);
select is((select "SQLstatus" from pg_temp.line((select no from t_q), 1, 'STORAGE')), 0, 'level 50 amends an active quotation');
select is((select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'RATE', 'VANTREL', (select no from t_q), 1, 'NON-BONDED', null, 0)), 0,
  'level 50 deletes a tier');
select is((select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'DETAIL', 'VANTREL', (select no from t_q), 2)), 0,
  'level 50 deletes a line');
select is((select count(*)::integer from acc_service_quotation_rate where quotation_no = (select no from t_q) and line_no = 2), 0,
  '... with its tiers');
select is((select "SQLstatus" from acc_service_quotation_delete2('NOBODY', 'HEADER', 'VANTREL', (select no from t_q))), 0,
  'closing a quotation');
select is((select status || '/' || closed_by from acc_service_quotation q where q.quotation_no = (select no from t_q)),
  'CLOSED/ADMIN', '... records who closed it');
select is((select "SQLstatus" from pg_temp.header((select no from t_q))), -1, 'a closed quotation is not amended even at level 50');

-- Activation refuses a second quotation in force over the same period.
select set_config('wms.user_id', 'SUPER1', true);
update acc_service_quotation set valid_from = date '2026-06-01' where quotation_no = 'QT-ACME-02';
insert into authorisation_log (user_id, authoriser_id, action, accepted)
values ('SUPER1', 'ADMIN', 'Activate selected quotation? - QT-ACME-02', true);
select is((select "SQLstatus" from acc_service_quotation_activate('VANTREL', 'QT-ACME-02', 'NOBODY')), -1,
  'a quotation overlapping the client''s quotation in force is not activated');

-- A quotation's rates and charges are in its currency: once it has service
-- lines another currency is refused, not relabelled over them, and nothing
-- of the header changes; a quotation without lines takes one. Its lines are
-- copied only from a quotation of its currency.
create function pg_temp.header_in(p_no text, p_currency text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || ' | ' || sqlmsg2
    from acc_service_quotation_master_update('VANTREL', 'ACME', p_no, date '2026-11-01', date '2027-12-31', null,
      p_currency, '30D', 'Changed street', null, 'Singapore', 'SG', '349100', null, null, 'Alice', 'remark', 'NOBODY',
      null, null, 500, date '2027-01-01', 'sign')
$$;
select is(pg_temp.header_in('QT-ACME-02', 'JPY'),
          '-1 Error! The currency of quotation QT-ACME-02 is SGD. | Remove its lines first to change the currency.',
          'a quotation with rate lines refuses another currency');
select is((select currency || ' ' || coalesce(street, '') from acc_service_quotation where quotation_no = 'QT-ACME-02'),
          'SGD ' || (select coalesce(street, '') from acc_service_quotation where quotation_no = 'QT-ACME-02'),
          '... and keeps its currency and header');
select is(pg_temp.header_in('QT-ACME-02', 'sgd'), '0 Quotation QT-ACME-02 updated. | ', 'its own currency is saved');
create temp table t_cur as select quotation_no as no from pg_temp.header(null, p_from => date '2029-01-01',
                                                                          p_till => date '2029-12-31');
select is(pg_temp.header_in((select no from t_cur), 'USD'), format('0 Quotation %s updated. | ', (select no from t_cur)),
          'a quotation without lines takes another currency');
select is((select "SQLstatus" || ' ' || sqlmsg || ' | ' || sqlmsg2
             from acc_service_quotation_copy('NOBODY', 'VANTREL', (select no from t_cur), 'VANTREL', 'QT-ACME-02')),
          format('-1 Error! Quotation %s is in USD, source quotation QT-ACME-02 in SGD. | Copy from a quotation of the same currency.',
                 (select no from t_cur)),
          'lines of a quotation in another currency are not copied into it');
select is((select count(*)::integer from acc_service_quotation_detail where quotation_no = (select no from t_cur)), 0,
          '... nothing copied');
select is(pg_temp.header_in((select no from t_cur), 'SGD'), format('0 Quotation %s updated. | ', (select no from t_cur)),
          'back in SGD');
select is((select "SQLstatus" from acc_service_quotation_copy('NOBODY', 'VANTREL', (select no from t_cur), 'VANTREL',
                                                              'QT-ACME-02')), 0,
          'the lines of a quotation of the same currency are copied');

-- Rights: the working login needs the screen's right.
select pg_temp.bind_as('CLERK1');
select is(pg_temp.as_worker($$ select sqlmsg from acc_service_quotation_details_delete('VANTREL', 'QT-ACME-02', 'CLERK1') $$),
  'Error! You are not authorised for this function.', 'a clerk without the billing right deletes no quotation lines');
select is((select count(*)::integer from acc_service_quotation_detail where quotation_no = 'QT-ACME-02'), 6, '... nothing deleted');

-- The bill code lookup.
update acc_service_quotation set valid_from = current_date - 1, valid_till = current_date + 1 where quotation_no = 'QT-BETA-01';
select results_eq($$ select trx_code, quoted from acc_trx_code_get('VANTREL', 'AR%', 'HANDLING%', 'BETA', null, null) $$,
  $$ values ('HANDLING-IN', 'N'), ('HANDLING-OUT', 'Y') $$, 'the bill codes of a company by pattern, marked when the client''s quotation in force has them');
select results_eq($$ select trx_code from acc_trx_code_get('VANTREL', 'AR%', '', 'BETA', 'Y', 'STORAGE') $$,
  $$ values ('STORAGE-PLT') $$, 'only the quoted codes of a service type');

select * from finish();
rollback;

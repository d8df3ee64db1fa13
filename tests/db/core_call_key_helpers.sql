begin;
select plan(3);

-- A call's wrapper checks the keys its arguments name by what the procedure
-- does with them (call_access_checks): a stocktake reference, an invoice, a
-- packing shipment, a delivery order by its document number, each where the
-- procedure reads that document. A key handed to a helper that reads the
-- document is checked alike: the procedure's body and those of the
-- functions it calls, to any depth, are read (each once: a circle of calls
-- ends). Found from the catalogue: every wrapped procedure whose key
-- argument reaches a body reading the key's document, by the procedures it
-- calls (but the access checks themselves), has the key's check in its
-- wrapper.
create temp table t_body as
select p.oid, p.proname::text as name, p.prosrc as src from pg_proc p
 where p.pronamespace = 'public'::regnamespace
   and p.prolang in (select l.oid from pg_language l where l.lanname in ('sql', 'plpgsql'));
create temp table t_calls as
select distinct b.oid, c.oid as callee from t_body b
 cross join lateral regexp_matches(b.src, '\m(\w+)\s*\(', 'g') m
 join t_body c on c.name = lower(m[1]) and c.oid <> b.oid
 where c.name !~ '(refusal|refused|^acting_|^key_rows|^key_line_classes|^document_key_kind|^warehouse_granted|^item_access_open|^call_|^client_session)';
create temp table t_key_kind(arg text, reads text, kind text);
insert into t_key_kind values ('p_ref', '\mstocktake_master\M', 'STOCKTAKE'),
                              ('p_invoice_no', '\minvoice_master\M', 'INVOICE'),
                              ('p_shipment_no', '\mshipment_(packing|load_pallets)', 'SHIPMENT');
create temp table t_expected as
with recursive reach(root, oid) as (
  select p.oid, p.oid from pg_proc p
   where p.pronamespace = 'public'::regnamespace
     and exists (select 1 from pg_proc w where w.pronamespace = 'calls'::regnamespace and w.proname = p.proname)
  union
  select r.root, c.callee from reach r join t_calls c on c.oid = r.oid
)
select distinct p.proname::text as name, k.kind
  from pg_proc p
  cross join lateral unnest(p.proargnames[1:p.pronargs]) a(n)
  join t_key_kind k on k.arg = lower(a.n)
 where p.pronamespace = 'public'::regnamespace
   and exists (select 1 from pg_proc w where w.pronamespace = 'calls'::regnamespace and w.proname = p.proname)
   and (k.arg <> 'p_shipment_no' or exists (select 1 from unnest(p.proargnames) c where c = 'p_client'))
   and (k.arg <> 'p_invoice_no' or exists (select 1 from unnest(p.proargnames) c where c = 'p_client'))
   and exists (select 1 from reach r join t_body b on b.oid = r.oid where r.root = p.oid and b.src ~* k.reads);

select cmp_ok((select count(*) from t_expected), '>', 5::bigint, 'wrapped procedures reading a key''s document are found');
select is(array(select e.name || ' ' || e.kind from t_expected e
                 where not exists (select 1 from pg_proc w where w.pronamespace = 'calls'::regnamespace
                                      and w.proname = e.name
                                      and w.prosrc ~ ('key_access_refusal\(''' || e.kind || ''''))
                 order by 1),
          '{}'::text[], 'each checks the key in its wrapper, also where only a helper it calls reads the document');

-- A key reached two helpers down, through a circle of calls, is checked,
-- and the circle ends.
create function public.zz_probe_helper_a(p_no text, p_depth integer) returns bigint language plpgsql stable as $$
begin
  return case when p_depth > 0 then zz_probe_helper_b(p_no, p_depth - 1) else 0 end;
end $$;
create function public.zz_probe_helper_b(p_no text, p_depth integer) returns bigint language sql stable as $$
  select count(*) + zz_probe_helper_a(p_no, p_depth) from invoice_master i where i.invoice_no = p_no
$$;
create function public.zz_probe(p_client text, p_invoice_no text) returns bigint language sql stable as $$
  select zz_probe_helper_a(p_invoice_no, 2)
$$;
select matches(call_access_checks('public.zz_probe(text, text)'::regprocedure),
               'key_access_refusal\(''INVOICE'', \$2::text, \$1',
               'an invoice handed to a helper that reads it through a circle of calls is checked as an invoice');

select * from finish();
rollback;

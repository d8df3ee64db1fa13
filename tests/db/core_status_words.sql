-- Every status word a procedure writes to a document's status column is a word
-- the readers know: the screens' status-change mask, status colours, query
-- lists and the order charts read the words as the procedures write them, so a
-- word spelt another way drops its documents out of a chart, a colour or a
-- mask. The words are read from the procedures' text in the catalogue
-- (pg_proc.prosrc), so a new procedure is tried without a new line: the
-- literal values of the status column in every update's set list and every
-- insert's column list (case results included), following a variable or a
-- status function named there to the words it is given or returns.
begin;
select plan(5);

-- A text split at its top-level commas (outside brackets and quotes).
create function pg_temp.top_items(p text) returns setof text language plpgsql immutable as $$
declare depth int := 0; quoted boolean := false; c text; start int := 1;
begin
  for i in 1 .. length(p) loop
    c := substr(p, i, 1);
    if c = '''' then quoted := not quoted;
    elsif not quoted and c = '(' then depth := depth + 1;
    elsif not quoted and c = ')' then depth := depth - 1;
    elsif not quoted and depth = 0 and c = ',' then
      return next btrim(substr(p, start, i - start), E' \n\t'); start := i + 1;
    end if;
  end loop;
  return next btrim(substr(p, start), E' \n\t');
end $$;

-- A text up to its first top-level keyword of p_words, or its closing bracket.
create function pg_temp.cut_at(p text, p_words text) returns text language plpgsql immutable as $$
declare depth int := 0; quoted boolean := false; c text;
begin
  for i in 1 .. length(p) loop
    c := substr(p, i, 1);
    if c = '''' then quoted := not quoted;
    elsif not quoted and c = '(' then depth := depth + 1;
    elsif not quoted and c = ')' then
      depth := depth - 1;
      if depth < 0 then return substr(p, 1, i - 1); end if;
    elsif not quoted and depth = 0 and (i = 1 or substr(p, i - 1, 1) ~ '\s')
          and substr(p, i) ~* ('^(' || p_words || ')\M') then
      return substr(p, 1, i - 1);
    end if;
  end loop;
  return p;
end $$;

-- The procedures' texts without their comments.
create temp table t_src as
select p.proname::text as proc, regexp_replace(p.prosrc, '--[^\n]*', '', 'g') as src
  from pg_proc p join pg_language l on l.oid = p.prolang
 where p.pronamespace = 'public'::regnamespace and l.lanname in ('sql', 'plpgsql');

-- The words an expression of procedure p_proc can give: a literal, the
-- results of a case, the words given to a variable in the same procedure, the
-- words a function of this schema returns (two steps deep).
create function pg_temp.result_words(p_proc text, p_expr text, p_depth int default 0)
returns setof text language plpgsql stable as $$
declare e text := btrim(p_expr, E' \n\t'); m text[]; s text;
begin
  return query select x[1] from regexp_matches(e, '^''([^'']*)''(::\w+)?$') x;
  return query select x[1] from regexp_matches(e, '\m(?:then|else)\s+''([^'']*)''', 'gi') x;
  if p_depth > 2 then return; end if;
  m := regexp_match(e, '^(\w+)\s*\(');
  if m is not null and lower(m[1]) not in ('coalesce', 'nullif', 'upper', 'lower', 'trim', 'btrim', 'clean_key', 'clean_text') then
    for s in select x[1] from t_src, regexp_matches(t_src.src, '\mreturn\s+([^;]*);', 'gi') x
              where t_src.proc = lower(m[1]) and x[1] !~* '^(query|next)\M' loop
      return query select pg_temp.result_words(lower(m[1]), s, p_depth + 1);
    end loop;
    for s in select t_src.src from t_src join pg_proc p on p.proname = t_src.proc
              where t_src.proc = lower(m[1]) and p.prolang = (select l.oid from pg_language l where l.lanname = 'sql') loop
      return query select pg_temp.result_words(lower(m[1]), s, p_depth + 1);
    end loop;
  elsif e ~ '^[a-z_]\w*$' then
    for s in select x[1] from t_src, regexp_matches(t_src.src, '\m' || e || '\s*:=\s*([^;]*);', 'gi') x
              where t_src.proc = p_proc loop
      return query select pg_temp.result_words(p_proc, s, p_depth + 1);
    end loop;
  end if;
end $$;

-- (procedure, table, column, expression) of every status column written.
create temp table t_write (proc text, tbl text, col text, expr text);
do $$
declare r record; s text; m text[]; item text; cols text[]; vals text[];
begin
  for r in select * from t_src loop
    for s in select regexp_split_to_table(r.src, ';') loop
      for m in select regexp_matches(s, '\mupdate\s+(\w+)(?:\s+(?:as\s+)?\w+)?\s+set\s+(.*)$', 'gi') loop
        for item in select pg_temp.top_items(pg_temp.cut_at(m[2], 'where|from|returning')) loop
          if item ~* '^(\w+\.)?\w*status\s*=' then
            insert into t_write values (r.proc, lower(m[1]), lower(substring(item from '^(?:\w+\.)?(\w*status)')),
                                        regexp_replace(item, '^(\w+\.)?\w*status\s*=\s*', '', 'i'));
          end if;
        end loop;
      end loop;
      for m in select regexp_matches(s, '\minsert\s+into\s+(\w+)\s*\(([^)]*)\)\s*(.*)$', 'gi') loop
        cols := array(select lower(btrim(x, E' \n\t')) from unnest(string_to_array(m[2], ',')) x);
        if m[3] ~* '^values\s*\(' then
          vals := array(select pg_temp.top_items(pg_temp.cut_at(substr(m[3], strpos(m[3], '(') + 1), 'on')));
        elsif m[3] ~* '^select\M' then
          vals := array(select pg_temp.top_items(pg_temp.cut_at(substr(m[3], 7), 'from|where|on|union|order|group')));
        else
          continue;
        end if;
        for k in 1 .. coalesce(array_length(cols, 1), 0) loop
          if cols[k] ~ 'status$' and k <= coalesce(array_length(vals, 1), 0) then
            insert into t_write values (r.proc, lower(m[1]), cols[k], regexp_replace(vals[k], '\s+as\s+\w+$', '', 'i'));
          end if;
        end loop;
      end loop;
    end loop;
  end loop;
end $$;

create temp table t_word as
select distinct w.proc, w.tbl, w.col, x as word
  from t_write w, pg_temp.result_words(w.proc, w.expr) x
union
-- a row inserted without a status takes the column's default
select 'column default', c.table_name::text, c.column_name::text, substring(c.column_default from '^''([^'']*)''')
  from information_schema.columns c
 where c.table_schema = 'public' and c.column_name::text ~ 'status$' and c.column_default ~ '^''';

-- The words the readers know, by document: the status-change mask and the
-- status colours (src/pickers), the order query's lists (src/inquiry), the
-- order charts and the real-time monitor, the cross-dock receipt's list of
-- pending orders, the billing of completed receipts; a line's words are its order's steps that a line takes.
create temp table t_known (tbl text, col text, words text[]);
insert into t_known values
  ('sales_order_master', 'status', '{PENDING,DATA ENTRY,WAITING,BACK ORDER,SCHEDULED,PICKING,PICKED,DO PRINT,CLOSED,CANCELLED,MERGED}'),
  ('sales_order_line', 'status', '{WAITING,ALLOCATED,BACK ORDER,PICKING,PICKED,DO PRINT,CLOSED,CANCELLED}'),
  ('receipt_master', 'status', '{ASN ENTRY,DATA ENTRY,WAITING,PUTAWAY,CLOSED,COMPLETED,CANCELLED}'),
  ('purchase_order', 'status', '{DATA ENTRY,WAITING,RELEASED,CLOSED,CANCELLED}');

create function pg_temp.stored_words(p_tbl text, p_col text) returns setof text language plpgsql as $$
begin
  return query execute format('select distinct %I::text from %I', p_col, p_tbl);
end $$;

select cmp_ok((select count(distinct tbl) from t_word), '>', 40::bigint,
  'the status words written are found in the procedures, for the documents of every kind');

select ok(exists (select 1 from t_word where proc = 'outbound_sync_order' and tbl = 'sales_order_master')
          and exists (select 1 from t_word where proc = 'release_sales_order' and tbl = 'sales_order_line'),
  'a status function''s words are followed to the order it writes');

select is((select array_agg(format('%s.%s %s (%s)', w.tbl, w.col, w.word, w.proc) order by w.tbl, w.word, w.proc)
             from t_word w join t_known k using (tbl, col)
            where w.word <> all (k.words)), null,
  'every status word written to an order, a receipt or a purchase order is one its readers know');

select is((select array_agg(format('%s.%s %s', k.tbl, k.col, x.word) order by 1)
             from t_known k
             cross join lateral (select distinct r.word
                                   from pg_temp.stored_words(k.tbl, k.col) r(word)) x
            where x.word <> all (k.words)), null,
  'the orders, lines, receipts and purchase orders stored hold only words their readers know');

-- One word, one spelling: no status word written or compared anywhere is
-- another spelling (spaces, hyphens) of a word the readers know or another
-- procedure writes.
create temp table t_spelt as
select word from t_word
union select unnest(words) from t_known
union select x[1] from t_src, regexp_matches(t_src.src, '\m\w*status\s*(?:=|<>|!=)\s*''([^'']+)''', 'gi') x
union select y[1] from t_src, regexp_matches(t_src.src, '\m\w*status\s+(?:not\s+)?in\s*\(([^)]*)\)', 'gi') x,
                        regexp_matches(x[1], '''([^'']+)''', 'g') y;

select is((select array_agg(s order by s) from (
            select string_agg(word, ' / ' order by word) as s from t_spelt
             group by upper(regexp_replace(word, '[ _-]', '', 'g')) having count(*) > 1) z), null,
  'no status word is spelt two ways');

select * from finish();
rollback;

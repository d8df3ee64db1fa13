-- Counts in messages: the noun agrees with the count ("1 variance posted.",
-- "2 variances posted."), said by count_text. The procedures' texts are read
-- from the catalogue (pg_proc.prosrc), so a new procedure is tried without a
-- new line: no format text opens with a count before a plural noun, and no
-- count is joined to a fixed plural noun.
begin;
select plan(5);

select is(array_agg(count_text(c.n, c.noun, c.plural) order by c.k),
          array_agg(c.said order by c.k), 'a count and its noun agree')
  from (values (1, 0::numeric, 'variance', null, '0 variances'),
               (2, 1, 'variance', null, '1 variance'),
               (3, 2, 'variance', null, '2 variances'),
               (4, 1, 'activity', 'activities', '1 activity'),
               (5, 3, 'activity', 'activities', '3 activities'),
               (6, 1, 'stock record', null, '1 stock record'),
               (7, null, 'row', null, '0 rows')) c(k, n, noun, plural, said);

-- The sign-on's count of attempts left and the lock that ends them.
select is(array_agg(session_attempts_detail(c.failures, c.lim) order by c.k), array_agg(c.said order by c.k),
          'the attempts left and the lock say their count as it is')
  from (values (1, 1, 3, '2 attempts left before the user ID is locked.'),
               (2, 2, 3, '1 attempt left before the user ID is locked.'),
               (3, 0, 1, '1 attempt left before the user ID is locked.'),
               (4, 1, 1, 'The user ID is now locked after 1 failed attempt. Please contact the System Administrator.'),
               (5, 4, 3, 'The user ID is locked after 3 failed attempts. Please contact the System Administrator.'))
       c(k, failures, lim, said);

-- The application's own functions (not pgTAP's, not the extensions').
create temp view app_source as
select p.oid::regprocedure::text as fn, p.prosrc as src
  from pg_proc p join pg_namespace n on n.oid = p.pronamespace
 where n.nspname in ('public', 'calls') and p.prolang in (select oid from pg_language where lanname in ('sql', 'plpgsql'))
   and not exists (select 1 from pg_depend d where d.objid = p.oid and d.deptype = 'e');

-- A format text that opens with a count before a plural noun ('%s rows
-- deleted.'): a verb after the count ('%s is ...') is no noun.
select is(array(select fn from app_source
                 where src ~ $re$format\(\s*'%s [a-z]+s[ .,;:)']$re$
                   and src !~ $re$format\(\s*'%s (is|was|has|does)\M$re$ order by fn),
          '{}'::text[], 'no format text opens with a count before a fixed plural noun');

-- A count joined to a fixed plural noun that ends the text (v_count || ' costs').
select is(array(select fn from app_source
                 where src ~ $re$\|\|\s*' ?[a-z]+s'\s*\)$re$ order by fn),
          '{}'::text[], 'no count is joined to a plural noun that ends its text');

-- A count before a noun that hedges its number ('%s line(s) copied.',
-- n || ' task(s) closed.').
select is(array(select fn from app_source
                 where src ~ $re$%s [a-z]+( [a-z]+)?\(s\)$re$
                    or src ~ $re$\|\|\s*' ?[a-z]+( [a-z]+)?\(s\)$re$ order by fn),
          '{}'::text[], 'no count stands before a noun written with "(s)"');

select * from finish();
rollback;

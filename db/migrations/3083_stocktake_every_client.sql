-- A count's client may be "All Clients": a cycle count by locations over
-- every client's stock (started only by a user who may work on every
-- client). Its client column therefore holds a code of no client, as the
-- columns left without a key do: the key to client_master goes, and a
-- client's delete finds its counts by the delete check (master_reference_refusal),
-- which reads every client column.
alter table stocktake_master drop constraint if exists stocktake_master_client_master_fkey;

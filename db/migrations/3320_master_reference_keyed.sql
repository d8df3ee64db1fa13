-- Whether a column that names a master record refers to the record's row by
-- a foreign key that restricts its delete (no action or restrict, checked
-- at once): the delete itself then refuses while a row names the record,
-- and the delete procedures leave that column to it, wording the refusal
-- only when the key refuses (master_reference_refresh keeps it).
alter table master_reference_column add column if not exists keyed boolean not null default false;

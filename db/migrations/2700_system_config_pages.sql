-- The report procedure map records who last pointed a reference code at its
-- procedure, and when.
alter table report_procedure add column if not exists maker text;
alter table report_procedure add column if not exists last_update timestamptz;

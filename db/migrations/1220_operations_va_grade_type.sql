-- A value-added service line keeps the grade type (bonded or not) that the
-- clerk chose for it.
alter table value_add_activity add column if not exists grade_type text;

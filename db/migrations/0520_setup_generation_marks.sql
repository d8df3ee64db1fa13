-- A generation mark belongs to the user who set it: one user's run never
-- creates the locations another user marked.
alter table aisle_definition add column if not exists gen_mark_by text;

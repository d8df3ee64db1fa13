-- The actions that need a second user's approval in the database, one row
-- per procedure that does one; refilled from db/approvals.sql on every load.
create table if not exists approved_action (
  proc_name         text primary key,
  action_pattern    text not null,          -- LIKE pattern of the approved action's text;
                                            -- {subject} stands for the document acted on
  same_user         boolean not null default false, -- the acting user may approve it
  authoriser_option text                    -- a right the approver must hold
);

-- An approval belongs to the session that recorded it and is used once.
alter table authorisation_log add column if not exists session_id bigint;
alter table authorisation_log add column if not exists used_by text;
alter table authorisation_log add column if not exists used_at timestamptz;

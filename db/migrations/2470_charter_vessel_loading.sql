-- Charters and vessel loading on the vessel trips.
--
-- A charter is cancelled only under a second user's authorisation, given on
-- the cancelling connection and taken by that one cancellation.
create table if not exists trip_cancel_authorisation_use (
  log_id   bigint primary key,
  trip_no  text not null,
  used_at  timestamptz not null default now()
);

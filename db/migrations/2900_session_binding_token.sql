-- A binding names its backend by the process ID and a token the backend drew
-- from session_binding_token when it bound: the last value a backend drew is
-- its own (currval), so the acting-user check knows its own binding without
-- reading the server's activity table in every call. The sequence is the
-- owner's, like the binding: no client may draw from it. Bindings made
-- before the token name none and are dropped: their connections sign on or
-- rebind again.
create sequence if not exists session_binding_token;
delete from session_binding;
alter table session_binding add column if not exists token bigint not null;

-- The write gate's key: a secret number of each backend, the sequence's last
-- value that backend set (currval), which seals the note of an acting-user
-- check passed in the statement under way (acting_mark). Set to a random
-- number whenever the binding, a session, a user or a password is written
-- (acting_mark_renew), so a note sealed before such a write no longer
-- matches. The owner's, like the binding's token: no client may read or set
-- it. Any 64-bit value may be drawn.
create sequence if not exists acting_mark_key as bigint minvalue -9223372036854775808 start 0;

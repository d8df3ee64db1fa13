-- A user's waiting messages are those of the Message Center (msg_center):
-- the separate sign-on message table goes.
drop table if exists user_message;

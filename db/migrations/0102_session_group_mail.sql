-- Whether the members of a group may send e-mail through the system's SMTP
-- login (and so read its password inside the mail routine).
alter table user_group add column if not exists send_mail char(1) not null default 'Y'
  check (send_mail in ('Y', 'N'));

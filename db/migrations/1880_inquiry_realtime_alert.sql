-- The real-time order monitor's alert mails: each alert as composed, and the
-- orders it reported, so that no order is reported twice.
create table if not exists realtime_order_alert (
  alert_id    bigint generated always as identity primary key,
  client      text not null,
  sqlmsg      text not null default '',
  sqlmsg2     text not null default '',
  created_by  text not null default coalesce(nullif(current_setting('wms.user_id', true), ''), current_user),
  created_at  timestamptz not null default now()
);

create table if not exists realtime_order_alerted (
  client      text not null,
  order_type  text not null,
  order_no    text not null,
  alert_id    bigint not null references realtime_order_alert (alert_id) on delete cascade,
  primary key (client, order_type, order_no)
);

-- The courier interface file written for a package: its name and when, so
-- that an export writes each package's file once and says which it wrote.
alter table delivery_package add column interface_file text;
alter table delivery_package add column interface_written_at timestamptz;

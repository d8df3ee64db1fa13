-- A service job belongs to a consumer's warranty: the warranty stays while
-- it has jobs.
alter table crm_service_job
  add constraint crm_service_job_warranty_fkey foreign key (client, cust_no, warranty_no)
  references crm_warranty (client, cust_no, warranty_no) on update cascade;

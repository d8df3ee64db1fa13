-- Passenger control's demo: the launch VSL02 that takes three passengers,
-- two ports, five passengers of ACME with their photos (PSG001.jpg ...
-- PSG005.jpg in db/demo/images, copied to the image folder by scripts/run)
-- and a scheduled trip of VSL02 for vessel loading.
insert into equipment (equipment_code, equipment_type, description, driver, parking_lot, load_weight, load_unit,
                       remark, created_by)
values ('VSL02', 'VESSEL', 'Crew boat (3 passengers)', 'Capt. Lim', 'Marina South', 1500, 3, 'Demo vessel', 'DEMO')
on conflict (equipment_code) do nothing;

insert into parameter (param_group, param_code, param_desc, param_value, seq_no, default_flag) values
  ('TERMINAL', 'MARINA', 'Marina South Pier', null, 2, 'N'),
  ('TERMINAL', 'ISLAND', 'Island Jetty', null, 3, 'N')
on conflict (param_group, param_code) do nothing;

insert into passenger (passenger_no, client, passenger_name, status, country, passport_no, job_title,
                       place_of_work, valid_till, created_by)
select v.no, 'ACME', v.name, 'ACTIVE', 'SG', v.passport, v.job, null, (date '2026-01-01' + interval '5 years')::date,
       'DEMO'
  from (values ('PSG001', 'Adam Ng', 'S1000001A', 'SUPERVISOR'),
               ('PSG002', 'Betty Ong', 'S1000002B', 'CLERK'),
               ('PSG003', 'Chandra Das', 'S1000003C', 'PICKER'),
               ('PSG004', 'Dewi Sari', 'S1000004D', 'PICKER'),
               ('PSG005', 'Eric Goh', 'S1000005E', 'CLERK')) as v (no, name, passport, job)
on conflict (passenger_no) do nothing;

insert into trip_master (trip_no, movement_type, status, trip_date, trip_time, origin, destination, vessel, voyage,
                         driver, remark, complete_time, trip_type2, created_by)
values ('TRPDEMO01', 'SCHEDULED', 'OPEN', current_date, '08:00', 'MARINA', 'ISLAND', 'VSL02', 1, 'DRV01',
        'Demo scheduled trip', null, 'SCHEDULED', 'DEMO')
on conflict (trip_no) do nothing;

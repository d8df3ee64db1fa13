-- Location generation from aisle definitions: a table of cases. Each case
-- saves one definition of aisle X in the demo warehouse (which already holds
-- aisle A bays 1-12, levels 1-4, slots 1-2), marks it and generates, then
-- checks the answer and the locations made. Every case runs in a savepoint of
-- its own and leaves nothing behind.
begin;
select * from no_plan();

create temporary table gen_case (
  name        text,
  config      text[],      -- configuration keys set for the case: {key, value, key, value ...}
  pre_sql     text,        -- run before the save
  aisle       text,
  bay_fr      numeric, bay_to numeric, level_fr numeric, level_to numeric, slot_fr numeric, slot_to numeric,
  phy_height  numeric, height numeric,
  zone        text,
  check_digit text,
  save_status integer,     -- answer of the save
  save_msg    text,        -- pattern of the save's sqlmsg when refused
  gen_status  integer,     -- answer of the generation (null when the save is refused)
  gen_msg     text,        -- pattern of the generation's sqlmsg
  made        bigint,      -- locations of aisle X afterwards
  code        text,        -- a location that must exist afterwards
  checked     boolean      -- whether that location has a check digit
);

insert into gen_case values
  ('a small block', null, null, 'X', 1, 3, 1, 2, 1, 2, 1800, 1700, 'AMB', 'Y',
   0, null, 0, 'Location Matrix created: 12 new location', 12, 'X-03-02-02', true),
  ('one location', null, null, 'X', 5, 5, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   0, null, 0, '1 new location', 1, 'X-05-01-01', false),
  ('ground level 0', null, null, 'X', 1, 1, 0, 1, 1, 1, 1800, 1700, 'AMB', 'Y',
   0, null, 0, '2 new location', 2, 'X-01-00-01', true),
  ('lower-case aisle is upper-cased', null, null, 'x', 1, 2, 1, 1, 1, 1, 1800, 1700, 'amb', 'N',
   0, null, 0, '2 new location', 2, 'X-02-01-01', false),
  ('no separator', '{LOC_SEPARATOR,""}', null, 'X', 1, 2, 1, 1, 1, 3, 1800, 1700, 'AMB', 'N',
   0, null, 0, '6 new location', 6, 'X020103', false),
  ('three-digit bays when configured', '{LOC_BAY_DIGIT,3}', null, 'X', 98, 101, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   0, null, 0, '4 new location', 4, 'X-101-01-01', false),
  ('three-character aisle when configured', '{LOC_AISLE_DIGIT,3}', null, 'XYZ', 1, 1, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   0, null, 0, '1 new location', 0, 'XYZ-01-01-01', false),
  ('existing location takes the attributes, keeps status and check digit', null,
   $$insert into location (warehouse, location, zone, status, checkdigit) values ('DC01', 'X-01-01-02', 'CHL', 'BLOCKED', '07')$$,
   'X', 1, 2, 1, 1, 1, 2, 1800, 1700, 'AMB', 'Y',
   0, null, 1, '3 new locations; 1 existing location', 4, 'X-02-01-02', true),
  ('bay range reversed', null, null, 'X', 3, 1, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'Bay From 3 is above Bay To 1', null, null, 0, null, null),
  ('level range reversed', null, null, 'X', 1, 1, 4, 2, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'Level From 4 is above Level To 2', null, null, 0, null, null),
  ('slot range reversed', null, null, 'X', 1, 1, 1, 1, 2, 1, 1800, 1700, 'AMB', 'N',
   -1, 'Slot From 2 is above Slot To 1', null, null, 0, null, null),
  ('a bay wider than its digits', null, null, 'X', 95, 100, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'Bay 100 has more than 2 digits', null, null, 0, null, null),
  ('negative level', null, null, 'X', 1, 1, -1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'cannot be negative', null, null, 0, null, null),
  ('fractional bay', null, null, 'X', 1.5, 3, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'Invalid location range', null, null, 0, null, null),
  ('missing range', null, null, 'X', 1, null, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'ranges must be specified', null, null, 0, null, null),
  ('aisle longer than the limit', null, null, 'XYZ', 1, 1, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'longer than 2 characters', null, null, 0, null, null),
  ('aisle holding the separator', null, null, 'X-', 1, 1, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'only letters and digits', null, null, 0, null, null),
  ('zone of no warehouse', null, null, 'X', 1, 1, 1, 1, 1, 1, 1800, 1700, 'NOPE', 'N',
   -1, 'Zone NOPE is not a zone', null, null, 0, null, null),
  ('usable above physical', null, null, 'X', 1, 1, 1, 1, 1, 1, 1500, 1501, 'AMB', 'N',
   -1, 'Physical Dimension cannot be smaller than Usable Dimension', null, null, 0, null, null),
  ('more locations than one run makes', null, null, 'X', 1, 99, 1, 99, 1, 99, 1800, 1700, 'AMB', 'N',
   -1, 'more than 100000 locations', null, null, 0, null, null),
  ('overlap with another definition of the aisle', null, null, 'A', 10, 14, 4, 5, 1, 1, 1800, 1700, 'AMB', 'N',
   -1, 'overlap the definition of aisle A bays 1-12', null, null, 0, null, null),
  ('all or nothing: a marked definition that went bad refuses the run', null,
   $$select update_location_setup2('T', 'DC01', 'W', 1, 3, 1, 1, 1, 1, 1800, 1300, 1200, 1700, 1200, 1100, 500, 1, 1,
                                   'AMB', 'RACKS', 'N', 'A', 'N');
     update aisle_definition set gen_mark = 'Y', bay_to = 100 where aisle = 'W'$$,
   'X', 1, 2, 1, 1, 1, 1, 1800, 1700, 'AMB', 'N',
   0, null, -1, 'Aisle W bays 1-100: Bay 100 has more than 2 digits. Nothing was created.', 0, null, null);

create temporary table gen_result (seq serial, kind text, got text, want text, label text);

do $$
declare
  c      gen_case%rowtype;
  s      record;
  g      record;
  i      integer;
  v_made bigint;
  v_out  text[];
begin
  for c in select * from gen_case loop
    v_out := '{}';
    begin
      if c.config is not null then
        for i in 1 .. array_length(c.config, 1) / 2 loop
          update system_config set cfg_value = c.config[2 * i] where cfg_code = c.config[2 * i - 1];
        end loop;
      end if;
      if c.pre_sql is not null then
        execute c.pre_sql;
      end if;
      select * into s from update_location_setup2('T', 'DC01', c.aisle, c.bay_fr, c.bay_to, c.level_fr, c.level_to,
        c.slot_fr, c.slot_to, c.phy_height, 1300, 1200, c.height, 1200, 1100, 500, 1, 1, c.zone, 'RACKS', 'N', 'A',
        c.check_digit);
      v_out := v_out || array['is', s."SQLstatus"::text, c.save_status::text, c.name || ': save status'];
      if c.save_status < 0 then
        v_out := v_out || array['matches', s.sqlmsg, c.save_msg, c.name || ': save message'];
      else
        update aisle_definition set gen_mark = 'Y' where warehouse = 'DC01' and aisle = upper(c.aisle);
        select * into g from generate_locations('DC01', 'T');
        v_out := v_out || array['is', g."SQLstatus"::text, c.gen_status::text, c.name || ': generation status'];
        v_out := v_out || array['matches', g.sqlmsg, c.gen_msg, c.name || ': generation message'];
        select count(*) into v_made from location where warehouse = 'DC01' and aisle = 'X';
        v_out := v_out || array['is', v_made::text, c.made::text, c.name || ': locations of aisle X'];
        if c.code is not null then
          v_out := v_out || array['is',
            (select (l.checkdigit is not null)::text from location l where l.warehouse = 'DC01' and l.location = c.code),
            c.checked::text, c.name || ': ' || c.code || ' exists, check digit as flagged'];
        end if;
        if c.name like 'existing location%' then
          v_out := v_out || array['is',
            (select concat_ws(' ', zone, status, checkdigit, storage) from location where location = 'X-01-01-02'),
            'AMB BLOCKED 07 RACKS', c.name || ': kept and taken values'];
        end if;
        if c.name like 'all or nothing%' then
          v_out := v_out || array['is',
            (select count(*)::text from aisle_definition where gen_mark = 'Y' and warehouse = 'DC01'), '2',
            c.name || ': both definitions stay marked'];
        end if;
      end if;
      raise exception 'undo' using errcode = 'P0001';
    exception when raise_exception then
      null;
    end;
    for i in 1 .. array_length(v_out, 1) / 4 loop
      insert into gen_result (kind, got, want, label)
      values (v_out[4 * i - 3], v_out[4 * i - 2], v_out[4 * i - 1], v_out[4 * i]);
    end loop;
  end loop;
end $$;

select case kind when 'is' then is(got, want, label) else matches(got, want, label) end
from gen_result order by seq;

-- After a run the definition is generated and unmarked; a change marks it amended.
select lives_ok($$ select update_location_setup2('T', 'DC01', 'X', 1, 2, 1, 1, 1, 1, 1800, 1300, 1200, 1700, 1200, 1100,
                                                  500, 1, 1, 'AMB', 'RACKS', 'N', 'A', 'N');
                   update aisle_definition set gen_mark = 'Y' where aisle = 'X';
                   select generate_locations('DC01', 'T') $$, 'generate aisle X');
select results_eq($$ select status, gen_mark from aisle_definition where aisle = 'X' $$,
                  $$ values ('GENERATED'::text, 'N'::text) $$, 'a generated definition is unmarked');
select results_eq($$ select "SQLstatus" from update_location_setup2('T', 'DC01', 'X', 1, 2, 1, 1, 1, 1, 1800, 1300, 1200,
                                              1700, 1200, 1100, 900, 1, 1, 'AMB', 'RACKS', 'N', 'A', 'N') $$,
                  $$ values (0) $$, 'a generated definition may change');
select is((select status from aisle_definition where aisle = 'X'), 'AMENDED', 'and is then amended');
select results_eq($$ select "SQLstatus", sqlmsg from generate_locations('DC01', 'T') $$,
                  $$ values (-1, 'Error! No aisle definition is marked for generation.'::text) $$,
                  'nothing marked: nothing to generate');

-- Marks belong to the user who set them: a clerk's run creates only the
-- clerk's marks, and another user cannot take them away.
select lives_ok($$ select update_location_setup2('T', 'DC01', 'Y', 1, 2, 1, 1, 1, 1, 1800, 1300, 1200, 1700, 1200, 1100,
                                                  500, 1, 1, 'AMB', 'RACKS', 'N', 'A', 'N') $$, 'a second aisle');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker(format($$ select "SQLstatus" from location_setup_row_id_update('DC01', %s, 'Y') $$,
                                   (select row_id from aisle_definition where aisle = 'Y'))), '0', 'the administrator marks it');
select pg_temp.bind_as('SUPER1');
select is(pg_temp.as_worker($$ select gen_mark from get_aisle_definition('DC01', 'Y') $$), 'N',
          'another user''s mark does not show as mine');
select pg_temp.as_worker(format($$ select "SQLstatus" from location_setup_row_id_update('DC01', %s, 'N') $$,
                                (select row_id from aisle_definition where aisle = 'Y')));
select is((select gen_mark || gen_mark_by from aisle_definition where aisle = 'Y'), 'YADMIN', 'nor can it be taken away');
select is(pg_temp.as_worker($$ select sqlmsg from generate_locations('DC01', 'ADMIN') $$),
          'Error! No aisle definition is marked for generation.', 'a run creates only the own marks');
select pg_temp.bind_as('ADMIN');
select is(pg_temp.as_worker($$ select gen_mark from get_aisle_definition('DC01', 'Y') $$), 'Y', 'the own mark shows');

-- Check digits: two digits that tell every single wrong character and every
-- swap of neighbours from the right code.
select is(location_check_digit('A0101')::integer, 10, 'MOD 97-10 of A0101');
select is(location_check_digit('A-01-01-01'), location_check_digit('A010101'), 'separators do not count');
select is((select count(*) from (
             select c.code, p, d from (values ('A-01-02-03'), ('B-12-04-02'), ('P-20-01-04')) c(code),
                    generate_series(1, 10) p, unnest(string_to_array('0123456789ABZ', null)) d
             where substr(c.code, p, 1) <> '-' and substr(c.code, p, 1) <> d
               and location_check_digit(overlay(c.code placing d from p for 1)) = location_check_digit(c.code)) x),
          0::bigint, 'no single wrong character keeps the check digit');
select is((select count(*) from (values ('A-01-02-03'), ('B-12-04-02'), ('C-21-43-65')) c(code),
                  generate_series(1, 9) p
           where substr(c.code, p, 1) <> substr(c.code, p + 1, 1) and substr(c.code, p, 1) <> '-'
             and substr(c.code, p + 1, 1) <> '-'
             and location_check_digit(overlay(c.code placing substr(c.code, p + 1, 1) || substr(c.code, p, 1) from p for 2))
                 = location_check_digit(c.code)),
          0::bigint, 'no swap of neighbours keeps the check digit');

select * from finish();
rollback;

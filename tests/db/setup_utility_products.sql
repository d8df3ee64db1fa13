begin;
select plan(31);

-- The tool box's product tools on ACME's demo items.
create extension if not exists dblink;
select set_config('wms.user_id', 'ADMIN', true);

create function pg_temp.upload(p_client text, p_item text, p_desc text, p_status text default null,
                               p_price numeric default null)
returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg from upload_update_product(p_client, p_item, p_desc, null, null, null, null, null,
    null, null, null, null, null, null, null, null, null, p_status, null, null, null, null, null, p_price, 'X')
$$;

-- Product import: existing items only --------------------------------------
select is(pg_temp.upload('ACME', 'RICE-5KG', 'Jasmine Rice 5kg bag', null, 8.5), '0 Item RICE-5KG updated.',
          'an existing item is updated');
select is((select description || ' ' || landed_price || ' ' || product_group || ' ' || retail_price
             from product_master where client = 'ACME' and item_no = 'RICE-5KG'),
          'Jasmine Rice 5kg bag 8.5 FOOD 12.80', '... its given fields change and its empty ones keep their values');
select is(pg_temp.upload('ACME', 'NO-SUCH', 'New'),
          '-1 Error! Item NO-SUCH not found for client ACME. The import adds no new item.', 'an unknown item is refused');
select is((select count(*) from product_master where client = 'ACME' and item_no = 'NO-SUCH'), 0::bigint,
          '... and not added');
select is(pg_temp.upload('', 'RICE-5KG', 'Other'), '-1 Error! Invalid Client', 'a blank client is refused');
select is(pg_temp.upload('ACME', 'RICE-5KG', null, 'GONE'), '-1 Error! Invalid product status GONE.',
          'a status other than ACTIVE or INACTIVE is refused');
select is((select count(*) from product_attributes_export('ACME') x where x.item_no = 'RICE-5KG'
            and x.description = 'Jasmine Rice 5kg bag'), 1::bigint, 'the export writes what the import reads');

-- Alternate code check: work rows of the connection's own -----------------
select is((select "SQLstatus" from temp_alternate_clear()), 0, 'the work rows are emptied');
select upload_temp_alternate('ACME', 'RICE-5KG', 'alt-1', 'Rice', 'EA', null, 1, null, 'X');
select upload_temp_alternate('ACME', 'NO-SUCH', 'ALT-2', 'Nothing', 'EA', null, 1, null, 'X');
select pg_temp.connect_peers(array['peer'], 'ADMIN');
select is((select s from dblink('peer', 'select "SQLstatus" from temp_alternate_clear()') as t(s integer)), 0,
          'another connection empties its own work rows');
select is((select array_agg(item_no || ' ' || file_alternate_code || ' ' || problem order by line_no)
             from rpt_invalid_alternate_code('ACME')),
          array['RICE-5KG ALT-1 Alternate code differs', 'NO-SUCH ALT-2 Item not found'],
          '... this connection''s lines stay and the report lists the codes that do not match');
select dblink_disconnect('peer');
select is((select count(*) from rpt_invalid_alternate_code('')), 0::bigint, 'a blank client lists nothing');

-- Item code swap ------------------------------------------------------------
insert into product_master (client, item_no, description) values ('ACME', 'TEMP-01', 'Temporary code');
insert into stock (warehouse, location, client, item_no, grade, qty) values ('WH01', 'A02-02-1', 'ACME', 'TEMP-01', 'A', 7);
select is((select "SQLstatus" || ' ' || sqlmsg from swap_item_code('ACME', 'temp-01', 'REAL-01', 'X')),
          '0 Item code TEMP-01 replaced by REAL-01.', 'the temporary code is replaced');
select is((select sum(qty) from stock where client = 'ACME' and item_no = 'REAL-01'), 7::numeric,
          '... and its stock follows');
select is((select sqlmsg from swap_item_code('ACME', 'REAL-01', 'RICE-5KG', 'X')),
          'Error! Item RICE-5KG exists already.', 'a code in use is not taken');
select is((select sqlmsg from swap_item_code('ACME', ' ', 'X1', 'X')),
          'Please specify both Temporary and Actual Item Codes', 'both codes are needed');

-- Client product status -------------------------------------------------------
select is((select "SQLstatus" from product_master_status_update(null, 'INACTIVE', 'X')), -1,
          'no client is refused, never all clients');
select is((select "SQLstatus" from product_master_status_update('ACME', 'INACTIVE', 'X')), 0,
          'every item of the client is set inactive');
select is((select array_agg(distinct status) from product_master where client = 'ACME'), array['INACTIVE'],
          '... all of ACME''s items');
select is((select count(*) from product_master where client <> 'ACME' and status = 'INACTIVE'), 0::bigint,
          '... and no other client''s');

-- Classes, frequencies and prices --------------------------------------------
select is((select sqlmsg from update_abc_value('ACME', 'A', 'B', 'C', 0, 5, 'X')),
          'Invalid Upper and/or Lower Limit.', 'a zero limit is refused');
update product_master set fob_price = case item_no when 'CEREAL-500' then 6 when 'JUICE-1L' then 3 end
 where client = 'ACME' and item_no in ('CEREAL-500', 'JUICE-1L');
select is((select "SQLstatus" || ' ' || sqlmsg2 from update_abc_value('ACME', 'A', 'B', 'C', 2, 5, 'X')),
          '0 Value classes updated.', 'limits in either order classify the client''s items');
select is((select array_agg(item_no || ' ' || abc_value order by item_no) from product_master
            where client = 'ACME' and item_no in ('CEREAL-500', 'JUICE-1L', 'RICE-5KG')),
          array['CEREAL-500 A', 'JUICE-1L B', 'RICE-5KG C'], '... by their FOB cost, none being the lowest class');
select is((select sqlmsg from cycle_count_setup('ACME', '9', '7', 'x', '7', '5', '3', '5', '3', '1', '20', 'X')),
          'Error! Frequencies and work days must be whole numbers.', 'a frequency that is no number is refused');
select is((select count(*) from cycle_count_frequency where client = 'ACME'), 0::bigint, '... and nothing is kept');
select is((select "SQLstatus" || ' ' || sqlmsg from update_product_price('ACME', 'FOOD', 'LANDED', 10, 0, 0, 'X')),
          '0 Prices updated.', 'prices of a product group are marked up');
select is((select array_agg(item_no || ' ' || retail_price || ' ' || coalesce(dealer_price::text, '-') order by item_no)
             from product_master where client = 'ACME' and item_no in ('RICE-5KG', 'JUICE-1L')),
          array['JUICE-1L 3.50 -', 'RICE-5KG 9.3500 -'],
          '... from the cost base, a zero mark-up and another group leaving their prices');

-- Walk sequence ---------------------------------------------------------------
select is((select sqlmsg from walkorder_resequence(' ', 'BAY', 'X')), 'Error! Please specify the warehouse.',
          'a blank warehouse is refused, never read as all');
select is((select "SQLstatus" from walkorder_resequence('WH01', 'BAY', 'X')), 0, 'bay priority renumbers the warehouse');
select is((select array_agg(location order by pick_seq) from (select location, pick_seq from location
            where warehouse = 'WH01' and location in ('A01-01-1', 'A01-02-1', 'B01-01-1')) x),
          array['A01-01-1', 'B01-01-1', 'A01-02-1'], '... bays first, then levels, slots and aisles');
select walkorder_resequence('WH01', 'AISLE', 'X', 'A01', 'D');
select is((select array_agg(location order by pick_seq) from (select location, pick_seq from location
            where warehouse = 'WH01' and location in ('A01-01-1', 'A01-05-1', 'A01-03-2')) x),
          array['A01-05-1', 'A01-03-2', 'A01-01-1'], 'a descending aisle walks its bays from the last');
select is((select "SQLstatus" || ' ' || sqlmsg from walkorder_resequence('WH01', 'AISLE', 'X', 'ZZ9', 'A')),
          '1 Nothing re-sequenced: no locations found.', 'a run that changes no location says so');

select * from finish();
rollback;

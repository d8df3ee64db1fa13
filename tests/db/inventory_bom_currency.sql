begin;
select * from no_plan();

-- A bill of materials' component costs are in its currency: with components
-- another currency is refused and the set keeps its own and its cost; a set
-- without components takes one. The demo's TEA-GIFT of ACME is in SGD.
select set_config('wms.user_id', 'ADMIN', true);
create function pg_temp.save(p_set text, p_currency text) returns text language sql as $$
  select "SQLstatus" || ' ' || sqlmsg || ' | ' || sqlmsg2
    from update_bom_master('ACME', p_set, '1', 'Set', 'ACTIVE', p_currency, 'ADMIN')
$$;
select is(pg_temp.save('TEA-GIFT', 'USD'),
          '-1 Error! The currency of bill of materials TEA-GIFT is SGD. | Remove its components first to change the currency.',
          'a set with components refuses another currency');
select is((select currency || ' ' || standard_cost from bom_master where client = 'ACME' and setcode = 'TEA-GIFT'),
          'SGD 6.00', '... and keeps its currency and cost');
select is(pg_temp.save('TEA-GIFT', 'SGD'), '0 Bill of materials TEA-GIFT saved. | ', 'its own currency is saved');
delete from bom_detail where client = 'ACME' and setcode = 'TEA-GIFT';
select is(pg_temp.save('TEA-GIFT', 'USD'), '0 Bill of materials TEA-GIFT saved. | ',
          'without components it takes another currency');

select * from finish();
rollback;

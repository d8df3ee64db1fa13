begin;
select plan(2);

-- A sales order header read that is refused answers its refusal row (status
-- -1, the message, the client as given, every other column empty); it used
-- to fail with an error, its refusal row having one column too many.
select set_config('wms.user_id', 'ADMIN', true);

select is((select format('%s|%s|%s|%s', "SQLstatus", sqlmsg, sqlmsg2, coalesce(order_no, '-'))
             from get_sales_order('NOCLIENT', null, 'ANY', null, null)),
          '-1|Error! Invalid Client|NOCLIENT|-', 'an unknown client is refused with a status row');
select is((select count(*)::int from get_sales_order('NOCLIENT', null, 'ANY', null, null)
            where pick_date is null and operator is null and do_no is null), 1,
          'the refusal row''s columns are empty');

select * from finish();
rollback;

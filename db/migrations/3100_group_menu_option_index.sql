-- A group's right is looked up by its menu option as written in any case
-- (lower(option_name)) in every call: the acting check of every read and the
-- rights of every changing call. Without an index on that form the plan kept
-- for any group read all of the group's options into a hash on each call.
create index if not exists user_group_menu_option_lower
    on user_group_menu (groupid, product_code, lower(option_name));

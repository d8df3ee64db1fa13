-- The clients whose key has spaces around it (rows kept from before keys were
-- cleaned): a grant names such a client by its trimmed code, so the client
-- lookup asks first whether there is any (one look-up in this index, which
-- holds only those rows) before it meets the clients with their grants by key.
create index if not exists client_master_untrimmed
    on client_master (client) where client like ' %' or client like '% ';

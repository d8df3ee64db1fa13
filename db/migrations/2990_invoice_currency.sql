-- An invoice is in its client's currency (the currency of the retail prices
-- it is priced from): invoices made before they carried one take it now.
update invoice_master i set currency = c.currency
  from client_master c
 where c.client = i.client and i.currency is null and c.currency is not null;

update system_config set cfg_value = 'VANTREL DEMO LOGISTICS' where cfg_code = 'COMPANY' and cfg_value = 'VANTREL';

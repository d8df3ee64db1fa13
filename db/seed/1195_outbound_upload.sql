-- The pick-list upload: the client parameters it reads, and the procedures
-- that data may name for it.
insert into client_parameter_def (param_group, param_code, param_desc, value_type, proc_purpose, seq_no) values
  ('CLIENT_INTERFACE', 'FILENAME_PATTERN', 'Pick-list file name pattern (PCK*.CSV when blank)', 'TEXT', null, 8),
  ('CLIENT_INTERFACE', 'ORDER_UPLOAD', 'Own pick-list processing procedure', 'TEXT', 'ORDER_UPLOAD', 9)
on conflict (param_group, param_code) do update
  set param_desc = excluded.param_desc, value_type = excluded.value_type, proc_purpose = excluded.proc_purpose,
      seq_no = excluded.seq_no;

insert into procedure_allow_list (purpose, proc_name, description) values
  ('EMAIL_DOCUMENT', 'email_interface_upload_msg_get', 'Interface upload messages')
on conflict do nothing;

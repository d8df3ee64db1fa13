-- Stand-ins for procedures that the pickers call but that belong to other
-- subsystems. Every procedure the pickers call is now defined by its own
-- subsystem, so none is needed; a new one would be created here only when no
-- subsystem defines a procedure of that name.
select 1;

-- The words a screen passes through its translation before it asks for an
-- approval (base language; {subject} where the document is part of them).
-- action_pattern names their place as {translated}: the approval's text is
-- those words or their wording in the acting user's language.
alter table approved_action add column if not exists translated_text text;

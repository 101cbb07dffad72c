-- Quorvale's tables, row policies and procedures for a hosted database project of your own.
-- Apply it once, whole, in the project's SQL editor (or with psql as the project's owner); it
-- runs again over itself without loss. It expects what such a project provides: the roles
-- "anon" and "authenticated", the schema "auth" with its "users" table and the functions
-- auth.uid() and auth.jwt().
--
-- Privacy comes first. Every table has row-level security, and a caller reads and writes only:
--   * change rows they wrote, and the rows their active partners wrote that the server copied
--     out for them (below);
--   * pairs they are a member of; an invitation is made by its inviter and only its invitee
--     turns it active (or deletes it);
--   * their own profile and those of the people they are paired with or invited by; everyone
--     else, someone they invited included until that person accepts, is found only by exact
--     e-mail address, through find_profile_by_email, which answers the account id alone. An
--     invitation keeps the address its inviter typed, which is all they see of the invitee.
--
-- Sharing. Only a row's author reads it as it was written. When a record's owner writes a change
-- that is shared (a shared list, a task in one or shared itself, their comments, a shared habit or
-- activity entry, the owner's own account), a trigger copies the row out for partners, without
-- the private list and tags of a task shared on its own. A current partner's edit of a task or
-- habit shared with them, their edit of a shared list's name, colour and symbol, and their leaving
-- it, is copied out for its owner alone, without the writer's private list and without any change
-- of its sharing, folder or pin; nobody else's edit reaches the owner. Whether a record is shared is what the
-- owner's newest edit of its sharing says, by the times the change carries (her delete stops it
-- while no edit of hers is newer, the newest edit her change names included, and at one instant
-- not sharing wins), so an older edit that a device sends late never shares
-- again what a newer one stopped sharing. When a record stops being
-- shared, every copy of it goes and one copy that reads as a delete without content takes their
-- place, so a partner who connects later never reads what was shared before; a list takes its
-- tasks and their comments with it.
--
-- Ownership. An account record belongs to the account of its id. Any other record belongs to
-- whoever wrote it first, and to each later writer who is not that owner's partner: such a writer
-- keeps a record of their own under the id, so knowing an id takes nothing from the one who wrote
-- it, and once they are her partner their edit of what she shares with them reaches her all the
-- same. What is shared is judged by the owner's view alone: a partner's edit or a stranger's record
-- of the id decides nothing of it. What decides all this is kept per record and per writer in the schema "zelto_private",
-- which no caller can reach.
--
-- Limits. A change's payload holds at most 1 MiB of JSON text (as PostgreSQL writes it), so that a
-- page of rows stays within what a client takes, and a profile's name 16 KiB. The times a change
-- says its fields were edited, and the other times it names (a partner's edits, the owner's newest
-- edit), are no later than a day after the server's time of the change, the
-- allowance clients give a clock ahead, so every reader reads the same time. Give signed-in users a statement timeout (8 s serves: clients send at most 500
-- changes a request) and keep e-mail addresses unique in any case (the index below, which is made
-- only where no two accounts share an address yet).

begin;

create schema if not exists zelto_private;
revoke all on schema zelto_private from public;

-- Profiles: one per account, written by the account itself under its own e-mail address.
create table if not exists public.zelto_profiles (
    id uuid primary key references auth.users (id) on delete cascade,
    email text not null,
    display_name text,
    color text
);
-- A profile is read in every partner's list: each of its texts holds a name's worth at most.
alter table public.zelto_profiles drop constraint if exists zelto_profiles_bounded;
alter table public.zelto_profiles add constraint zelto_profiles_bounded
    check (octet_length(email) <= 320 and octet_length(display_name) <= 16384 and octet_length(color) <= 64) not valid;
-- An address finds one account, in any case. A project whose accounts already share one keeps
-- running without the index until its owner settles them.
do $$
begin
    if not exists (select 1 from public.zelto_profiles group by lower(email) having count(*) > 1) then
        create unique index if not exists zelto_profiles_email on public.zelto_profiles (lower(email));
    else
        raise warning 'zelto_profiles: some accounts share an e-mail address; no unique index made';
    end if;
end
$$;

-- Pairs: an invitation from user_a to user_b, "invited" until user_b accepts it.
create table if not exists public.zelto_pairs (
    id uuid primary key default gen_random_uuid(),
    user_a uuid not null references auth.users (id) on delete cascade,
    user_b uuid not null references auth.users (id) on delete cascade,
    status text not null default 'invited',
    created_at timestamptz not null default now(),
    constraint zelto_pairs_two_people check (user_a <> user_b)
);
-- The address the inviter typed: the invitee's, in any case, and all the inviter sees of them
-- until they accept.
alter table public.zelto_pairs add column if not exists invitee_email text;
alter table public.zelto_pairs drop constraint if exists zelto_pairs_invitee_email_bounded;
alter table public.zelto_pairs add constraint zelto_pairs_invitee_email_bounded
    check (octet_length(invitee_email) <= 320) not valid;
-- Invitations made before carried no address; the one their inviter looked up is the invitee's.
update public.zelto_pairs p set invitee_email = pr.email
  from public.zelto_profiles pr
 where p.invitee_email is null and p.status = 'invited' and pr.id = p.user_b;
-- One pair per two people, whoever invited whom; a second invitation is answered 409.
create unique index if not exists zelto_pairs_members
    on public.zelto_pairs (least(user_a, user_b), greatest(user_a, user_b));

-- Changes: one row per change of one record. "id" is the client's own random row id, and a
-- repeated id is refused by the key, never stored over the first row. The server stamps
-- "updated_at" with its own strictly increasing time. "audience" says who reads a row: its
-- author ("author", every row a client writes), the record's owner or the author's partners (the
-- copies the server makes); clients cannot write it.
create table if not exists public.zelto_changes (
    id uuid primary key,
    author_id uuid not null references auth.users (id) on delete cascade,
    device_id uuid,
    entity_kind text not null,
    entity_id uuid not null,
    operation text not null check (operation in ('upsert', 'delete')),
    payload jsonb,
    updated_at timestamptz not null,
    audience text not null default 'author' check (audience in ('author', 'owner', 'partners'))
);
-- The owner a copy of another's edit is made for.
alter table public.zelto_changes add column if not exists owner_id uuid;
-- One row may hold a few notes' worth, never enough to fill a client's page by itself.
alter table public.zelto_changes drop constraint if exists zelto_changes_bounded;
alter table public.zelto_changes add constraint zelto_changes_bounded
    check (octet_length(entity_kind) <= 32 and octet_length(payload::text) <= 1048576) not valid;
create index if not exists zelto_changes_by_time on public.zelto_changes (updated_at, id);
create index if not exists zelto_changes_by_record on public.zelto_changes (entity_kind, entity_id);
-- One writer's rows in order: a device reads a new partner's from the start once they pair.
create index if not exists zelto_changes_by_author on public.zelto_changes (author_id, updated_at, id);
-- A list's owner's comments, found when the list stops being shared.
create index if not exists zelto_changes_comments_by_author on public.zelto_changes (author_id)
    where entity_kind = 'comment' and audience = 'author';

-- The announcement shown to every installation: one row, id 1, edited by the project's owner.
create table if not exists public.zelto_config (
    id integer primary key check (id = 1),
    announcement jsonb
);

-- Accounts that see the developer settings; edited by the project's owner.
create table if not exists public.zelto_admins (
    user_id uuid primary key references auth.users (id) on delete cascade
);

-- Launch records: which installation runs which version, with no account attached.
create table if not exists public.zelto_installs (
    install_id text primary key,
    platform text,
    app_version text,
    os_version text,
    model text,
    last_seen timestamptz not null default now()
);

-- Each record's owners (see Ownership above) and whether their partners hold it now.
create table if not exists zelto_private.records (
    entity_kind text not null,
    entity_id uuid not null,
    owner_id uuid not null,
    shown boolean not null default false,
    primary key (entity_kind, entity_id, owner_id)
);
-- Projects set up before kept one owner per record, the first writer, also of an account.
do $$
begin
    if (select array_length(conkey, 1) from pg_constraint
         where conrelid = 'zelto_private.records'::regclass and contype = 'p') = 2 then
        alter table zelto_private.records drop constraint records_pkey,
            add constraint records_pkey primary key (entity_kind, entity_id, owner_id);
    end if;
end
$$;
delete from zelto_private.records where entity_kind = 'account' and owner_id <> entity_id;

-- How each owner's edits leave a task, list or habit: shared itself, and for a task, its list,
-- each as its newest edit set it (the times the changes carry), as the clients merge them, so an
-- older edit a device sends late never shares again what a newer one stopped sharing. Only the
-- owner's view decides what is shared (a comment by its task, a task by its list); a partner's
-- comment is shared besides only as their copy marks it, so a partner who takes the owner's task
-- into a private list of theirs withdraws their own comments on it and nothing of the owner's.
create table if not exists zelto_private.views (
    entity_kind text not null,
    entity_id uuid not null,
    author_id uuid not null,
    shared boolean not null,
    list_id uuid,
    primary key (entity_kind, entity_id, author_id)
);
-- When the edits that set them were made; none for views kept before, which any edit replaces.
alter table zelto_private.views add column if not exists shared_at timestamptz,
    add column if not exists list_at timestamptz;
-- The owner's newest edit of the record and her newest delete of it: it is gone while the delete is
-- no older than the edit, as the clients weigh the two. Her edit of any member counts, and the
-- newest edit her change names apart from the field times ("ownerEditedAt"): a delete older than
-- either takes nothing, and such an edit after it brings the record back as her change has it.
alter table zelto_private.views add column if not exists edited_at timestamptz,
    add column if not exists deleted_at timestamptz;
create index if not exists views_by_list on zelto_private.views (list_id, author_id) where entity_kind = 'task';

-- The last time stamped on a change; its row lock orders writers, so a reader that has seen a
-- time never later meets an older row committed after it.
create table if not exists zelto_private.clock (
    id integer primary key check (id = 1),
    last timestamptz not null
);
insert into zelto_private.clock values (1, '-infinity') on conflict do nothing;

-- Who was paired once, whichever way: a pair's two accounts, the lesser first.
create table if not exists zelto_private.former_pairs (
    pair uuid[] primary key
);

create or replace function zelto_private.pair_of(a uuid, b uuid) returns uuid[]
language sql immutable as $$
    select array[least(a, b), greatest(a, b)]
$$;

create or replace function zelto_private.remember_pair() returns trigger
language plpgsql security definer set search_path = '' as $$
begin
    insert into zelto_private.former_pairs values (zelto_private.pair_of(old.user_a, old.user_b))
    on conflict do nothing;
    return null;
end
$$;
drop trigger if exists zelto_pairs_remembered on public.zelto_pairs;
create trigger zelto_pairs_remembered after delete on public.zelto_pairs
    for each row when (old.status = 'active') execute function zelto_private.remember_pair();

-- Privileges: callers reach the public tables only through the grants and policies below.
revoke all on public.zelto_profiles, public.zelto_pairs, public.zelto_changes, public.zelto_config,
    public.zelto_admins, public.zelto_installs from anon, authenticated;
grant select, delete on public.zelto_profiles, public.zelto_pairs, public.zelto_changes to authenticated;
grant insert (id, email, display_name, color), update (id, email, display_name, color)
    on public.zelto_profiles to authenticated;
grant insert (user_a, user_b, status, invitee_email), update (status) on public.zelto_pairs to authenticated;
grant insert (id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at)
    on public.zelto_changes to authenticated;
grant select on public.zelto_config to anon, authenticated;

alter table public.zelto_profiles enable row level security;
alter table public.zelto_pairs enable row level security;
alter table public.zelto_changes enable row level security;
alter table public.zelto_config enable row level security;
alter table public.zelto_admins enable row level security;
alter table public.zelto_installs enable row level security;

-- Helpers for the policies. They run as the schema's owner, so they see pairs and records
-- whatever the caller may read, and answer only yes or no.
create or replace function zelto_private.is_partner(other uuid) returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (
        select 1 from public.zelto_pairs p
        where p.status = 'active'
          and ((p.user_a = auth.uid() and p.user_b = other) or (p.user_b = auth.uid() and p.user_a = other)))
$$;

-- Whether the caller owns a record of this id: another's record under it (one they wrote while
-- no partner of the caller) reaches them only as an edit of theirs, never as a record of its own.
create or replace function zelto_private.owns(kind text, entity uuid) returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (
        select 1 from zelto_private.records r
        where r.entity_kind = kind and r.entity_id = entity and r.owner_id = auth.uid())
$$;

-- Whose profile the caller reads: a partner's, and an inviter's while their invitation waits.
-- Someone the caller invited stays unknown to them until they accept.
create or replace function zelto_private.knows(other uuid) returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (
        select 1 from public.zelto_pairs p
        where (p.user_b = auth.uid() and p.user_a = other)
           or (p.user_a = auth.uid() and p.user_b = other and p.status = 'active'))
$$;

-- The account id of the profile with exactly this e-mail address (in any case), for an
-- invitation, whose address must find its invitee so; nothing else of it, and nothing where two
-- accounts share the address.
create or replace function public.find_profile_by_email(p_email text) returns table (id uuid)
language sql stable security definer set search_path = '' as $$
    select p.id from public.zelto_profiles p
     where auth.uid() is not null and lower(p.email) = lower(p_email)
       and not exists (select 1 from public.zelto_profiles o where lower(o.email) = lower(p_email) and o.id <> p.id)
$$;

-- Policies. Each names the rule it keeps.
drop policy if exists "profiles: own, partners and inviters" on public.zelto_profiles;
create policy "profiles: own, partners and inviters" on public.zelto_profiles
    for select to authenticated using (id = auth.uid() or zelto_private.knows(id));
drop policy if exists "profiles: written by their account" on public.zelto_profiles;
create policy "profiles: written by their account" on public.zelto_profiles
    for insert to authenticated
    with check (id = auth.uid() and lower(email) = lower(auth.jwt() ->> 'email'));
drop policy if exists "profiles: changed by their account" on public.zelto_profiles;
create policy "profiles: changed by their account" on public.zelto_profiles
    for update to authenticated
    using (id = auth.uid())
    with check (id = auth.uid() and lower(email) = lower(auth.jwt() ->> 'email'));
drop policy if exists "profiles: deleted by their account" on public.zelto_profiles;
create policy "profiles: deleted by their account" on public.zelto_profiles
    for delete to authenticated using (id = auth.uid());

drop policy if exists "pairs: read by their members" on public.zelto_pairs;
create policy "pairs: read by their members" on public.zelto_pairs
    for select to authenticated using (auth.uid() in (user_a, user_b));
drop policy if exists "pairs: invitations come from the inviter" on public.zelto_pairs;
create policy "pairs: invitations come from the inviter" on public.zelto_pairs
    for insert to authenticated with check (
        user_a = auth.uid() and status = 'invited'
        and user_b in (select f.id from public.find_profile_by_email(invitee_email) f));
-- An address answers for an account only through the lookup, which anyone signed in may make.
drop function if exists zelto_private.is_address_of(uuid, text);
drop policy if exists "pairs: only the invitee accepts" on public.zelto_pairs;
create policy "pairs: only the invitee accepts" on public.zelto_pairs
    for update to authenticated
    using (user_b = auth.uid() and status = 'invited')
    with check (status = 'active');
drop policy if exists "pairs: either member ends a pair" on public.zelto_pairs;
create policy "pairs: either member ends a pair" on public.zelto_pairs
    for delete to authenticated using (auth.uid() in (user_a, user_b));

drop policy if exists "changes: read by author, owner and partners" on public.zelto_changes;
create policy "changes: read by author, owner and partners" on public.zelto_changes
    for select to authenticated using (
        case audience
            when 'author' then author_id = auth.uid()
            when 'owner' then owner_id = auth.uid() and zelto_private.is_partner(author_id)
            when 'partners' then author_id <> auth.uid() and zelto_private.is_partner(author_id)
                                 and not zelto_private.owns(entity_kind, entity_id)
            else false end);
drop policy if exists "changes: written by their author" on public.zelto_changes;
create policy "changes: written by their author" on public.zelto_changes
    for insert to authenticated with check (author_id = auth.uid());
drop policy if exists "changes: deleted by their author" on public.zelto_changes;
create policy "changes: deleted by their author" on public.zelto_changes
    for delete to authenticated using (author_id = auth.uid());

drop policy if exists "config: read by everyone" on public.zelto_config;
create policy "config: read by everyone" on public.zelto_config
    for select to anon, authenticated using (true);

-- The time a JSON text names, written as clients write times (with its zone); null for anything
-- else, a date that no calendar has included, so that one bad time fails no writer's insert.
create or replace function zelto_private.time_of(value jsonb) returns timestamptz
language plpgsql stable set search_path = '' as $$
begin
    if jsonb_typeof(value) = 'string'
       and value #>> '{}' ~ '^\d{4}-\d\d-\d\d[T ]\d\d:\d\d:\d\d(\.\d{1,6})?(Z|[+-]\d\d(:?\d\d)?)$' then
        return (value #>> '{}')::timestamptz;
    end if;
    return null;
exception when datetime_field_overflow or invalid_datetime_format then
    return null;
end
$$;

-- The latest time a change stamped at a time may say its fields were edited: a day on, the
-- allowance clients give a clock ahead.
create or replace function zelto_private.latest_edit(updated_at timestamptz) returns timestamptz
language sql immutable as $$
    select updated_at + interval '1 day'
$$;

-- A time as clients write it.
create or replace function zelto_private.time_text(at timestamptz) returns jsonb
language sql immutable as $$
    select to_jsonb(to_char(at at time zone 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.MS"Z"'))
$$;

-- The time, or the latest a change of that time may carry where it is later, as clients write times.
create or replace function zelto_private.bounded_time(value jsonb, updated_at timestamptz) returns jsonb
language sql stable set search_path = '' as $$
    select case when zelto_private.time_of(value) > zelto_private.latest_edit(updated_at)
                then zelto_private.time_text(zelto_private.latest_edit(updated_at))
                else value end
$$;

-- The payload with each time it names bounded so: the field times, the times of the fields it
-- names as a partner's edits ("editedByPartnerAt") and the owner's newest edit ("ownerEditedAt").
create or replace function zelto_private.bounded_times(payload jsonb, updated_at timestamptz) returns jsonb
language sql stable set search_path = '' as $$
    select case when jsonb_typeof(payload) <> 'object' then payload
                else payload
                     || coalesce((select jsonb_object_agg(t.key, coalesce((
                                             select jsonb_object_agg(e.key, zelto_private.bounded_time(e.value, updated_at))
                                               from jsonb_each(t.value) e), '{}'::jsonb))
                                    from jsonb_each(payload) t
                                   where t.key in ('editedAt', 'editedByPartnerAt') and jsonb_typeof(t.value) = 'object'),
                                 '{}'::jsonb)
                     || case when jsonb_typeof(payload -> 'ownerEditedAt') = 'string'
                             then jsonb_build_object('ownerEditedAt',
                                                     zelto_private.bounded_time(payload -> 'ownerEditedAt', updated_at))
                             else '{}'::jsonb end end
$$;

-- Stamps each change with the server's time, one millisecond apart at least: the time clients
-- page by, in the order the changes were sent (clients apply a push in that order), and bounds its
-- field times by it. Rows written by the project's owner (imports, repairs) keep a time they carry.
create or replace function zelto_private.stamp_change() returns trigger
language plpgsql security definer set search_path = '' as $$
begin
    update zelto_private.clock
       set last = greatest(date_trunc('milliseconds', clock_timestamp()), last + interval '1 millisecond')
     where id = 1
    returning last into new.updated_at;
    new.payload := zelto_private.bounded_times(new.payload, new.updated_at);
    return new;
end
$$;
drop trigger if exists zelto_changes_stamp on public.zelto_changes;
create trigger zelto_changes_stamp before insert on public.zelto_changes
    for each row when (new.audience = 'author'
                       and (current_user in ('anon', 'authenticated') or new.updated_at is null))
    execute function zelto_private.stamp_change();

-- A UUID from text, or null when it is none.
create or replace function zelto_private.uuid_of(value text) returns uuid
language sql immutable as $$
    select case when value ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                then value::uuid end
$$;

-- Whether a payload holds this member as the Boolean true.
create or replace function zelto_private.flag(payload jsonb, member text) returns boolean
language sql immutable as $$
    select coalesce(payload -> member = 'true'::jsonb, false)
$$;

-- Helpers of the trigger below; they run inside it, as the schema's owner.

-- When a change edited one of its members: the member's own time, else the whole record's. A
-- change from before fields had times edited each member it carries when it was made.
create or replace function zelto_private.edited_at(payload jsonb, member text, updated_at timestamptz)
returns timestamptz
language sql stable as $$
    select case when edit.at > zelto_private.latest_edit(updated_at) then zelto_private.latest_edit(updated_at)
                else edit.at end
      from (select case when not payload ? member then null
                        when jsonb_typeof(payload -> 'editedAt') = 'object'
                        then coalesce(zelto_private.time_of(payload -> 'editedAt' -> member),
                                      zelto_private.time_of(payload -> 'editedAt' -> '*'))
                        else coalesce(zelto_private.time_of(payload -> 'clientUpdatedAt'),
                                      zelto_private.time_of(payload -> 'modifiedAt'), updated_at) end as at) edit
$$;

-- When the owner deleted a record, as the delete says (bounded as field times are), else the
-- server's time of it: from then on it is shared with nobody and in no list, whatever an older
-- edit sent late says.
create or replace function zelto_private.deleted_at(payload jsonb, updated_at timestamptz) returns timestamptz
language sql stable as $$
    select least(coalesce(zelto_private.time_of(payload -> 'deletedAt'), updated_at),
                 zelto_private.latest_edit(updated_at))
$$;

-- The owner's newest edit a change of her record tells of: each member's edit but those it names
-- as a partner's, and the newest edit it names apart from them, bounded as field times are. A
-- change from before fields had times edited each member when it was made.
create or replace function zelto_private.owners_edit(payload jsonb, updated_at timestamptz) returns timestamptz
language sql stable as $$
    select least(greatest(
               case when jsonb_typeof(payload -> 'editedAt') = 'object'
                    then (select max(zelto_private.time_of(e.value)) from jsonb_each(payload -> 'editedAt') e
                           where payload -> 'editedByPartnerAt' -> e.key is distinct from e.value)
                    else coalesce(zelto_private.time_of(payload -> 'clientUpdatedAt'),
                                  zelto_private.time_of(payload -> 'modifiedAt'), updated_at) end,
               zelto_private.time_of(payload -> 'ownerEditedAt')),
           zelto_private.latest_edit(updated_at))
$$;

-- Whether the record is there by its owner's edits: no delete of hers, or an edit newer than it.
create or replace function zelto_private.is_live(edited_at timestamptz, deleted_at timestamptz) returns boolean
language sql immutable as $$
    select deleted_at is null or coalesce(edited_at > deleted_at, false)
$$;

-- Whether an edit of sharing made at a time replaces the one held: the newer edit wins, and at
-- the same instant not sharing does, so that privacy wins a tie.
create or replace function zelto_private.takes_sharing(edited timestamptz, shared boolean, held_at timestamptz,
                                                       held boolean) returns boolean
language sql immutable as $$
    select edited is not null
       and (held_at is null or edited > held_at or (edited = held_at and not shared and held))
$$;

-- Whether an edit of a task's list made at a time replaces the one held; at the same instant the
-- clients keep a list over none, else the greater of the two as JSON text.
create or replace function zelto_private.takes_list(edited timestamptz, list uuid, held_at timestamptz, held uuid)
returns boolean
language sql immutable as $$
    select edited is not null
       and (held_at is null or edited > held_at
            or (edited = held_at and list is not null
                and (held is null or upper(list::text) collate "C" > upper(held::text) collate "C")))
$$;

-- A view as the owner's edits stored now leave what it held, as her devices merge them: each member
-- by its newest edit; none of them where her newest delete is no older than their newest edit (it
-- took them); all of them as they have them where they are newer than a delete that took the
-- record (they bring it back as their device had it).
create or replace function zelto_private.merged_view(held zelto_private.views, stored zelto_private.views)
returns zelto_private.views
language sql immutable as $$
    select held.entity_kind, held.entity_id, held.author_id,
           case m.meets when 'none' then held.shared when 'whole' then stored.shared
                when 'member' then case when zelto_private.takes_sharing(stored.shared_at, stored.shared,
                                                                         held.shared_at, held.shared)
                                        then stored.shared else held.shared end end,
           case m.meets when 'none' then held.list_id when 'whole' then stored.list_id
                when 'member' then case when zelto_private.takes_list(stored.list_at, stored.list_id,
                                                                      held.list_at, held.list_id)
                                        then stored.list_id else held.list_id end end,
           case m.meets when 'none' then held.shared_at when 'whole' then stored.shared_at
                when 'member' then greatest(held.shared_at, stored.shared_at) end,
           case m.meets when 'none' then held.list_at when 'whole' then stored.list_at
                when 'member' then greatest(held.list_at, stored.list_at) end,
           case m.meets when 'none' then held.edited_at else greatest(held.edited_at, stored.edited_at) end,
           m.deleted_at
      from (select d.deleted_at,
                   case when stored.edited_at is null or stored.edited_at <= d.deleted_at then 'none'
                        when d.deleted_at >= coalesce(held.edited_at, '-infinity') then 'whole'
                        else 'member' end as meets
              from (select greatest(held.deleted_at, stored.deleted_at) as deleted_at) d) m
$$;

-- Whether the account owns a record of the id: what it writes of it decides what is shared.
create or replace function zelto_private.is_owner(kind text, entity uuid, account uuid) returns boolean
language sql stable as $$
    select exists (select 1 from zelto_private.records r
                    where r.entity_kind = kind and r.entity_id = entity and r.owner_id = account)
$$;

-- The owner whose record the writer edits as their partner: one they are actively paired with
-- who wrote the record before them. None when the writer owns it or nobody they are paired with
-- does.
create or replace function zelto_private.partners_owner(kind text, entity uuid, writer uuid) returns uuid
language sql stable as $$
    select r.owner_id from zelto_private.records r
      join public.zelto_pairs p
        on p.status = 'active'
       and ((p.user_a = writer and p.user_b = r.owner_id) or (p.user_b = writer and p.user_a = r.owner_id))
     where r.entity_kind = kind and r.entity_id = entity and r.owner_id <> writer
       and not exists (select 1 from zelto_private.records own
                        where own.entity_kind = kind and own.entity_id = entity and own.owner_id = writer)
     order by r.shown desc
     limit 1
$$;

-- The owner of a record the writer held as her partner before: one they were paired with who
-- shares it. A former partner's write of it makes no record of theirs, so it reaches nobody now
-- and, once they are paired again, their edits of it reach her.
create or replace function zelto_private.former_partners_owner(kind text, entity uuid, writer uuid) returns uuid
language sql stable as $$
    select r.owner_id from zelto_private.records r
      join zelto_private.former_pairs f on f.pair = zelto_private.pair_of(writer, r.owner_id)
     where r.entity_kind = kind and r.entity_id = entity and r.owner_id <> writer and r.shown
     limit 1
$$;

-- The view of a task or list that a viewer judges by: the owner's alone, their own where they own a
-- record of the id, else the partner's whose record they edit. A stranger's record of the id, or
-- a partner's edit, decides nothing.
create or replace function zelto_private.view_of(kind text, entity uuid, viewer uuid) returns zelto_private.views
language sql stable as $$
    select v.* from zelto_private.views v
     where v.entity_kind = kind and v.entity_id = entity
       and v.author_id = case when zelto_private.is_owner(kind, entity, viewer) then viewer
                              else zelto_private.partners_owner(kind, entity, viewer) end
$$;

-- Whether the list is shared as the viewer sees it.
create or replace function zelto_private.list_is_shared(list uuid, viewer uuid) returns boolean
language sql stable as $$
    select coalesce((select v.shared and zelto_private.is_live(v.edited_at, v.deleted_at)
                       from zelto_private.view_of('list', list, viewer) v), false)
$$;

-- Whether the task is shared as its owner sees it (see view_of); null for a task nobody sent.
create or replace function zelto_private.task_is_shared(task uuid, viewer uuid) returns boolean
language sql stable as $$
    select (t.shared or zelto_private.list_is_shared(t.list_id, t.author_id))
           and zelto_private.is_live(t.edited_at, t.deleted_at)
      from zelto_private.view_of('task', task, viewer) t
$$;

-- The payload without these members, and without the times of their edits.
create or replace function zelto_private.without(payload jsonb, members text[]) returns jsonb
language sql immutable as $$
    select case when jsonb_typeof(payload) <> 'object' then payload
                when jsonb_typeof(payload -> 'editedAt') = 'object'
                then (payload - members) || jsonb_build_object('editedAt', (payload -> 'editedAt') - members)
                else payload - members end
$$;

-- The payload with only these members, and only the times of their edits (and the time of any
-- member it names none for).
create or replace function zelto_private.only(payload jsonb, members text[]) returns jsonb
language sql immutable as $$
    select case when jsonb_typeof(payload) <> 'object' then payload
                else coalesce((select jsonb_object_agg(e.key, e.value) from jsonb_each(payload) e
                                where e.key = any(members)), '{}'::jsonb)
                     || case when jsonb_typeof(payload -> 'editedAt') = 'object'
                             then jsonb_build_object('editedAt', coalesce(
                                 (select jsonb_object_agg(t.key, t.value) from jsonb_each(payload -> 'editedAt') t
                                   where t.key = any(members || '*'::text)), '{}'::jsonb))
                             else '{}'::jsonb end end
$$;

-- The newest of the times a change says its fields were edited (all written alike, so the
-- greatest text is the latest); null for a change that does not say.
create or replace function zelto_private.newest_edit(payload jsonb) returns jsonb
language sql immutable as $$
    select to_jsonb(max(edit.value #>> '{}'))
      from jsonb_each(case when jsonb_typeof(payload -> 'editedAt') = 'object'
                           then payload -> 'editedAt' else '{}'::jsonb end) as edit
$$;

-- The copy partners read of a withdrawn record: a delete that carries nothing of it but the
-- time of its newest edit, not when the change went out, so that the record sent again as it was,
-- once it is shared again, comes back.
create or replace function zelto_private.withdrawal_payload(payload jsonb, updated_at timestamptz) returns jsonb
language sql immutable as $$
    select jsonb_strip_nulls(jsonb_build_object(
        'deletedAt', coalesce(
            zelto_private.newest_edit(payload),
            case when jsonb_typeof(payload -> 'modifiedAt') = 'string' then payload -> 'modifiedAt' end,
            to_jsonb(updated_at)),
        'clientUpdatedAt', coalesce(zelto_private.newest_edit(payload), payload -> 'clientUpdatedAt')))
$$;

-- The owner's task as partners read it: one shared on its own, in a list they are not shown,
-- names neither that list nor its tags.
create or replace function zelto_private.partners_payload(kind text, payload jsonb, list_shared boolean) returns jsonb
language sql immutable as $$
    select case when kind = 'task' and jsonb_typeof(payload) = 'object' and not list_shared
                then payload || jsonb_build_object('listID', null, 'listName', null,
                                                   'tagIDs', '[]'::jsonb, 'tagNames', '[]'::jsonb)
                else payload end
$$;

-- A partner's edit as the record's owner reads it: of her list, its name, colour and symbol alone;
-- it never shares the record or changes how, nor its folder or whether it is pinned, which is each
-- one's own view of it (an unshare stays, for
-- the owner's copy to answer that it keeps the record, dated by the server, never by the partner's
-- clock). A task they took into a list that its owner does not share with them reaches her as
-- taken out of her list, naming neither that list nor its name, so her copy keeps it where it was
-- and says so.
create or replace function zelto_private.owners_payload(kind text, payload jsonb, owner uuid, updated_at timestamptz)
returns jsonb
language sql stable as $$
    select case when kind = 'list' then zelto_private.only(payload, array['id', 'name', 'colorHex', 'icon'])
                when kind = 'task' and jsonb_typeof(payload) = 'object' and payload ? 'listID'
                     and not zelto_private.list_is_shared(zelto_private.uuid_of(payload ->> 'listID'), owner)
                then shared_nothing || jsonb_build_object('listID', null, 'listName', null)
                else shared_nothing end
      from (select case when kept ? 'isShared' and jsonb_typeof(kept -> 'editedAt') = 'object'
                        then jsonb_set(kept, '{editedAt,isShared}', zelto_private.time_text(updated_at))
                        else kept end as shared_nothing
              from (select zelto_private.without(payload,
                        array['sharesAvailability', 'availabilityOnly', 'groupID', 'groupName', 'isPinned']
                        || case when zelto_private.flag(payload, 'isShared') then array['isShared']
                                else array[]::text[] end) as kept) stripped) dated
$$;

-- What of a current partner's changes reaches the record's owner: their edits of her tasks,
-- habits and lists, and their leaving her list.
create or replace function zelto_private.reaches_owner(kind text, operation text) returns boolean
language sql immutable as $$
    select kind in ('task', 'habit', 'list')
$$;

-- The owner a record's id names, whoever writes it: an account is the account of its id.
create or replace function zelto_private.owner_by_id(kind text, entity uuid) returns uuid
language sql immutable as $$
    select case when kind = 'account' then entity end
$$;

-- What partners hold of the owner's only through her list: her tasks in it that are not shared on
-- their own, and her comments on them.
create or replace function zelto_private.shown_through(list uuid, owner uuid)
returns table (entity_kind text, entity_id uuid)
language sql stable as $$
    select r.entity_kind, r.entity_id
      from zelto_private.views v
      join zelto_private.records r
        on r.entity_kind = 'task' and r.entity_id = v.entity_id and r.owner_id = owner and r.shown
     where v.entity_kind = 'task' and v.list_id = list and v.author_id = owner and not v.shared
       and zelto_private.is_live(v.edited_at, v.deleted_at)
    union
    select r.entity_kind, r.entity_id
      from zelto_private.views v
      join public.zelto_changes c
        on c.audience = 'author' and c.entity_kind = 'comment' and c.author_id = owner
       and zelto_private.uuid_of(c.payload ->> 'taskID') = v.entity_id
      join zelto_private.records r
        on r.entity_kind = 'comment' and r.entity_id = c.entity_id and r.owner_id = owner and r.shown
     where v.entity_kind = 'task' and v.list_id = list and v.author_id = owner and not v.shared
       and zelto_private.is_live(v.edited_at, v.deleted_at)
$$;

-- Judges one statement's changes, all at once. The whole insert is taken in first, so a list
-- shared in the same push lets its tasks through. Then an owner's changes of each record, in
-- order, leave partners holding it or not: the rows partners read are those after the last
-- change that withdrew it from them, and that withdrawal as a delete. A current partner's edit of
-- a task, habit or list shared with them, or their leaving a list, is copied out for its owner; any
-- other change by someone who is not the record's owner stays the writer's alone.
create or replace function zelto_private.judge_changes() returns trigger
language plpgsql security definer set search_path = '' as $$
begin
    -- The copies made below are inserts of their own, with nothing to judge.
    if not exists (select 1 from inserted n where n.audience = 'author') then
        return null;
    end if;
    insert into zelto_private.records (entity_kind, entity_id, owner_id)
    select distinct n.entity_kind, n.entity_id,
           coalesce(zelto_private.owner_by_id(n.entity_kind, n.entity_id), n.author_id)
      from inserted n
     where n.audience = 'author'
       and (zelto_private.owner_by_id(n.entity_kind, n.entity_id) is not null
            or (zelto_private.partners_owner(n.entity_kind, n.entity_id, n.author_id) is null
                and zelto_private.former_partners_owner(n.entity_kind, n.entity_id, n.author_id) is null))
    on conflict do nothing;

    -- Each member as the newest edit of it in the statement left it, then against what was held as
    -- zelto_private.merged_view says; a delete edits no member but dates when the record went.
    insert into zelto_private.views (entity_kind, entity_id, author_id, shared, shared_at, list_id, list_at,
                                     edited_at, deleted_at)
    select e.entity_kind, e.entity_id, e.author_id,
           coalesce((array_agg(e.shared order by e.shared_at desc, e.shared asc)
                        filter (where e.shared_at is not null))[1], false),
           max(e.shared_at),
           (array_agg(e.list_id order by e.list_at desc, e.list_id is null, e.list_text collate "C" desc)
                filter (where e.list_at is not null))[1],
           max(e.list_at), max(e.edited_at), max(e.deleted_at)
      from (select n.entity_kind, n.entity_id, n.author_id,
                   zelto_private.flag(n.payload, 'isShared') or zelto_private.flag(n.payload, 'availabilityOnly')
                       as shared,
                   case when n.operation = 'upsert'
                        then greatest(zelto_private.edited_at(n.payload, 'isShared', n.updated_at),
                                      zelto_private.edited_at(n.payload, 'availabilityOnly', n.updated_at))
                   end as shared_at,
                   case when n.operation = 'upsert' then zelto_private.uuid_of(n.payload ->> 'listID') end as list_id,
                   case when n.operation = 'upsert' then (n.payload -> 'listID')::text end as list_text,
                   case when n.entity_kind = 'task' and n.operation = 'upsert'
                        then zelto_private.edited_at(n.payload, 'listID', n.updated_at) end as list_at,
                   case when n.operation = 'upsert' then zelto_private.owners_edit(n.payload, n.updated_at)
                   end as edited_at,
                   case when n.operation = 'delete' then zelto_private.deleted_at(n.payload, n.updated_at)
                   end as deleted_at
              from inserted n
             where n.audience = 'author' and n.entity_kind in ('task', 'list', 'habit')
               and (n.operation = 'delete' or jsonb_typeof(n.payload) = 'object')
               and zelto_private.is_owner(n.entity_kind, n.entity_id, n.author_id)) e
     group by e.entity_kind, e.entity_id, e.author_id
    on conflict (entity_kind, entity_id, author_id)
    do update set (shared, list_id, shared_at, list_at, edited_at, deleted_at) =
        (select m.shared, m.list_id, m.shared_at, m.list_at, m.edited_at, m.deleted_at
           from zelto_private.merged_view(views, excluded) m);

    insert into public.zelto_changes
        (id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at, audience, owner_id)
    select gen_random_uuid(), n.author_id, n.device_id, n.entity_kind, n.entity_id, n.operation,
           zelto_private.owners_payload(n.entity_kind, n.payload, r.owner_id, n.updated_at), n.updated_at, 'owner',
           r.owner_id
      from inserted n
      join zelto_private.records r
        on r.entity_kind = n.entity_kind and r.entity_id = n.entity_id and r.shown
       and r.owner_id = zelto_private.partners_owner(n.entity_kind, n.entity_id, n.author_id)
     where n.audience = 'author' and zelto_private.reaches_owner(n.entity_kind, n.operation);

    -- A list its owner stopped sharing takes back what it held: her tasks in it that are not shared
    -- on their own, and her comments on them, go from partners as the list does.
    with lists as (
        select n.entity_id as list_id, n.author_id as owner_id, max(n.updated_at) as at
          from inserted n
          join zelto_private.records r
            on r.entity_kind = 'list' and r.entity_id = n.entity_id and r.owner_id = n.author_id and r.shown
         where n.audience = 'author' and n.entity_kind = 'list'
           and not zelto_private.list_is_shared(n.entity_id, n.author_id)
         group by n.entity_id, n.author_id
    ), held as (
        select h.entity_kind, h.entity_id, l.owner_id, l.at
          from lists l
          cross join lateral zelto_private.shown_through(l.list_id, l.owner_id) h
    ), newest as (
        select distinct on (c.entity_kind, c.entity_id) c.*, h.at
          from held h
          join public.zelto_changes c
            on c.audience = 'author' and c.entity_kind = h.entity_kind and c.entity_id = h.entity_id
           and c.author_id = h.owner_id
         order by c.entity_kind, c.entity_id, c.updated_at desc, c.id desc
    ), gone as (
        delete from public.zelto_changes c
         using held h
         where c.audience = 'partners' and c.entity_kind = h.entity_kind and c.entity_id = h.entity_id
           and c.author_id = h.owner_id
    ), marked as (
        update zelto_private.records r set shown = false
          from held h
         where r.entity_kind = h.entity_kind and r.entity_id = h.entity_id and r.owner_id = h.owner_id
    )
    insert into public.zelto_changes
        (id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at, audience)
    select gen_random_uuid(), c.author_id, c.device_id, c.entity_kind, c.entity_id, 'delete',
           zelto_private.withdrawal_payload(c.payload, c.updated_at), c.at, 'partners'
      from newest c;

    with own as (
        select n.id, n.author_id, n.device_id, n.entity_kind, n.entity_id, n.operation, n.payload, n.updated_at,
               r.shown as shown_before, coalesce(t.list_shared, true) as list_shared,
               (n.operation = 'upsert' or n.entity_kind in ('task', 'list', 'habit')) and case n.entity_kind
                   when 'task' then coalesce(t.shared or t.list_shared, false)
                   when 'comment' then coalesce(
                       zelto_private.task_is_shared(zelto_private.uuid_of(n.payload ->> 'taskID'), n.author_id)
                       and (zelto_private.flag(n.payload, 'isShared')
                            or zelto_private.is_owner('task', zelto_private.uuid_of(n.payload ->> 'taskID'),
                                                      n.author_id)),
                       zelto_private.flag(n.payload, 'isShared'))
                   when 'list' then coalesce(t.shared, false)
                   when 'habit' then coalesce(t.shared, false)
                   when 'activity' then zelto_private.flag(n.payload, 'isShared')
                   when 'account' then true
                   else false end as shows
          from inserted n
          join zelto_private.records r
            on r.entity_kind = n.entity_kind and r.entity_id = n.entity_id and r.owner_id = n.author_id
          left join lateral (
              select v.shared and zelto_private.is_live(v.edited_at, v.deleted_at) as shared,
                     case when v.entity_kind = 'task'
                          then zelto_private.list_is_shared(v.list_id, n.author_id)
                               and zelto_private.is_live(v.edited_at, v.deleted_at)
                     end as list_shared
                from zelto_private.views v
               where v.entity_kind = n.entity_kind and v.entity_id = n.entity_id
                 and v.author_id = n.author_id) t on true
         where n.audience = 'author'
    ), steps as (
        select o.*, row_number() over w as step,
               not o.shows and coalesce(lag(o.shows) over w, o.shown_before) as withdraws
          from own o
        window w as (partition by o.entity_kind, o.entity_id, o.author_id order by o.updated_at, o.id)
    ), outcome as (
        select s.entity_kind, s.entity_id, s.author_id,
               max(s.step) filter (where s.withdraws) as withdrawn_at,
               (array_agg(s.shows order by s.step desc))[1] as shown_after
          from steps s
         group by s.entity_kind, s.entity_id, s.author_id
    ), gone as (
        delete from public.zelto_changes c
         using outcome g
         where g.withdrawn_at is not null and c.audience = 'partners'
           and c.entity_kind = g.entity_kind and c.entity_id = g.entity_id and c.author_id = g.author_id
    ), marked as (
        update zelto_private.records r set shown = g.shown_after
          from outcome g
         where r.entity_kind = g.entity_kind and r.entity_id = g.entity_id and r.owner_id = g.author_id
           and r.shown <> g.shown_after
    )
    insert into public.zelto_changes
        (id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at, audience)
    select gen_random_uuid(), s.author_id, s.device_id, s.entity_kind, s.entity_id,
           case when s.shows then s.operation else 'delete' end,
           case when s.shows then zelto_private.partners_payload(s.entity_kind, s.payload, s.list_shared)
                when s.operation = 'delete' then s.payload
                else zelto_private.withdrawal_payload(s.payload, s.updated_at) end,
           s.updated_at, 'partners'
      from steps s
      join outcome g using (entity_kind, entity_id, author_id)
     where (s.shows and s.step > coalesce(g.withdrawn_at, 0)) or s.step = g.withdrawn_at;
    return null;
end
$$;
drop trigger if exists zelto_changes_judge on public.zelto_changes;
create trigger zelto_changes_judge after insert on public.zelto_changes
    referencing new table as inserted for each statement execute function zelto_private.judge_changes();

-- What projects set up before used in the place of the above.
drop function if exists zelto_private.copy_for(text, public.zelto_changes, text, jsonb),
    zelto_private.is_shared(public.zelto_changes), zelto_private.withdrawal_payload(public.zelto_changes),
    zelto_private.owners_payload(public.zelto_changes), zelto_private.owners_payload(text, jsonb, uuid);

create or replace function public.is_zelto_admin() returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (select 1 from public.zelto_admins a where a.user_id = auth.uid())
$$;

create or replace function public.record_install(p_install_id text, p_platform text, p_app_version text,
                                                 p_os_version text, p_model text) returns void
language sql volatile security definer set search_path = '' as $$
    insert into public.zelto_installs (install_id, platform, app_version, os_version, model)
    values (left(p_install_id, 64), left(p_platform, 64), left(p_app_version, 64), left(p_os_version, 128),
            left(p_model, 64))
    on conflict (install_id) do update
        set platform = excluded.platform, app_version = excluded.app_version,
            os_version = excluded.os_version, model = excluded.model, last_seen = now()
$$;

revoke all on function public.find_profile_by_email(text), public.is_zelto_admin(),
    public.record_install(text, text, text, text, text) from public, anon, authenticated;
grant execute on function public.find_profile_by_email(text), public.is_zelto_admin() to authenticated;
grant execute on function public.record_install(text, text, text, text, text) to anon, authenticated;

-- Policies call the three helpers above, and the address lookup, as the caller; everything else
-- in the private schema runs only inside the server's own functions and triggers.
grant usage on schema zelto_private to authenticated;
revoke all on all functions in schema zelto_private from public, anon, authenticated;
grant execute on function zelto_private.is_partner(uuid), zelto_private.knows(uuid),
    zelto_private.owns(text, uuid) to authenticated;

-- The realtime service announces new change rows, to each subscriber only the rows its
-- policies let it read.
do $$
begin
    if exists (select 1 from pg_publication where pubname = 'supabase_realtime')
       and not exists (select 1 from pg_publication_tables
                        where pubname = 'supabase_realtime' and schemaname = 'public' and tablename = 'zelto_changes') then
        alter publication supabase_realtime add table public.zelto_changes;
    end if;
end
$$;

commit;

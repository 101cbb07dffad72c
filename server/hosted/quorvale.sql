-- Quorvale's tables, row policies and procedures for a hosted database project of your own.
-- Apply it once, whole, in the project's SQL editor (or with psql as the project's owner); it
-- runs again over itself without loss. It expects what such a project provides: the roles
-- "anon" and "authenticated", the schema "auth" with its "users" table and the functions
-- auth.uid() and auth.jwt().
--
-- Privacy comes first. Every table has row-level security, and a caller reads and writes only:
--   * change rows they wrote, the rows others wrote of records they own, and the rows of their
--     active partners that the server copied out for partners (below);
--   * pairs they are a member of; an invitation is made by its inviter and only its invitee
--     turns it active (or deletes it);
--   * their own profile and those of the people they are paired with or invited by; everyone
--     else is found only by exact e-mail address, through find_profile_by_email, which answers
--     the account id alone.
--
-- Sharing. Only a row's author reads it as it was written. When a record's owner writes a change
-- that is shared (a shared list, a task in one or shared itself, their comments, a shared habit or
-- activity entry, the owner's own account), a trigger copies the row out for partners; another's
-- change of the record is copied out for its owner alone, without the writer's private list.
-- When it stops being shared, every copy of the record goes and one copy that reads as a delete
-- without content takes their place, so a partner who connects later never reads what was shared
-- before. What decides this is kept per record and per writer in the schema "zelto_private",
-- which no caller can reach.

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

-- Pairs: an invitation from user_a to user_b, "invited" until user_b accepts it.
create table if not exists public.zelto_pairs (
    id uuid primary key default gen_random_uuid(),
    user_a uuid not null references auth.users (id) on delete cascade,
    user_b uuid not null references auth.users (id) on delete cascade,
    status text not null default 'invited',
    created_at timestamptz not null default now(),
    constraint zelto_pairs_two_people check (user_a <> user_b)
);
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
create index if not exists zelto_changes_by_time on public.zelto_changes (updated_at, id);
create index if not exists zelto_changes_by_record on public.zelto_changes (entity_kind, entity_id);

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

-- Each record's owner (who wrote it first) and whether partners hold it now.
create table if not exists zelto_private.records (
    entity_kind text not null,
    entity_id uuid not null,
    owner_id uuid not null,
    shown boolean not null default false,
    primary key (entity_kind, entity_id)
);

-- How each writer last left a task or list: shared itself, and for a task, its list. A change is
-- judged by how its own writer sees what it hangs on (a comment by its task, a task by its list),
-- falling back to the owner's view, so a partner who takes the owner's task into a private list
-- of theirs withdraws their own comments on it and nothing of the owner's.
create table if not exists zelto_private.views (
    entity_kind text not null,
    entity_id uuid not null,
    author_id uuid not null,
    shared boolean not null,
    list_id uuid,
    primary key (entity_kind, entity_id, author_id)
);

-- The last time stamped on a change; its row lock orders writers, so a reader that has seen a
-- time never later meets an older row committed after it.
create table if not exists zelto_private.clock (
    id integer primary key check (id = 1),
    last timestamptz not null
);
insert into zelto_private.clock values (1, '-infinity') on conflict do nothing;

-- Privileges: callers reach the public tables only through the grants and policies below.
revoke all on public.zelto_profiles, public.zelto_pairs, public.zelto_changes, public.zelto_config,
    public.zelto_admins, public.zelto_installs from anon, authenticated;
grant select, delete on public.zelto_profiles, public.zelto_pairs, public.zelto_changes to authenticated;
grant insert (id, email, display_name, color), update (id, email, display_name, color)
    on public.zelto_profiles to authenticated;
grant insert (user_a, user_b, status), update (status) on public.zelto_pairs to authenticated;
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

create or replace function zelto_private.knows(other uuid) returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (
        select 1 from public.zelto_pairs p
        where (p.user_a = auth.uid() and p.user_b = other) or (p.user_b = auth.uid() and p.user_a = other))
$$;

create or replace function zelto_private.owns(kind text, entity uuid) returns boolean
language sql stable security definer set search_path = '' as $$
    select exists (
        select 1 from zelto_private.records r
        where r.entity_kind = kind and r.entity_id = entity and r.owner_id = auth.uid())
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
    for insert to authenticated with check (user_a = auth.uid() and status = 'invited');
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
            when 'owner' then author_id <> auth.uid() and zelto_private.owns(entity_kind, entity_id)
            when 'partners' then author_id <> auth.uid() and zelto_private.is_partner(author_id)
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

-- Stamps each change with the server's time, one millisecond apart at least: the time clients
-- page by, in the order the changes were sent (clients apply a push in that order). Rows written
-- by the project's owner (imports, repairs) keep a time they carry.
create or replace function zelto_private.stamp_change() returns trigger
language plpgsql security definer set search_path = '' as $$
begin
    update zelto_private.clock
       set last = greatest(date_trunc('milliseconds', clock_timestamp()), last + interval '1 millisecond')
     where id = 1
    returning last into new.updated_at;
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
language sql immutable set search_path = '' as $$
    select case when value ~* '^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$'
                then value::uuid end
$$;

-- Whether a payload holds this member as the Boolean true.
create or replace function zelto_private.flag(payload jsonb, member text) returns boolean
language sql immutable set search_path = '' as $$
    select coalesce(payload -> member = 'true'::jsonb, false)
$$;

-- The view of a task or list that a writer judges by: their own, else its owner's.
create or replace function zelto_private.view_of(kind text, entity uuid, viewer uuid) returns zelto_private.views
language sql stable set search_path = '' as $$
    select v.* from zelto_private.views v
      join zelto_private.records r on r.entity_kind = v.entity_kind and r.entity_id = v.entity_id
     where v.entity_kind = kind and v.entity_id = entity and v.author_id in (viewer, r.owner_id)
     order by v.author_id = viewer desc
     limit 1
$$;

create or replace function zelto_private.task_is_shared(task uuid, viewer uuid) returns boolean
language sql stable set search_path = '' as $$
    select coalesce(t.shared or (zelto_private.view_of('list', t.list_id, viewer)).shared, t.shared, false)
      from zelto_private.view_of('task', task, viewer) t
$$;

-- Whether partners may hold this record after this change of it by its owner.
create or replace function zelto_private.is_shared(change public.zelto_changes) returns boolean
language sql stable set search_path = '' as $$
    select case change.entity_kind
        when 'task' then zelto_private.task_is_shared(change.entity_id, change.author_id)
        when 'comment' then zelto_private.flag(change.payload, 'isShared')
            or zelto_private.task_is_shared(zelto_private.uuid_of(change.payload ->> 'taskID'), change.author_id)
        when 'list' then zelto_private.flag(change.payload, 'isShared')
        when 'habit' then zelto_private.flag(change.payload, 'isShared')
        when 'activity' then zelto_private.flag(change.payload, 'isShared')
        when 'account' then change.entity_id = change.author_id
        else false end
$$;

-- The copy partners read of a withdrawn record: a delete that carries nothing of it but the
-- time of the edit.
create or replace function zelto_private.withdrawal_payload(change public.zelto_changes) returns jsonb
language sql immutable set search_path = '' as $$
    select jsonb_strip_nulls(jsonb_build_object(
        'deletedAt', case when jsonb_typeof(change.payload -> 'modifiedAt') = 'string'
                          then change.payload -> 'modifiedAt' else to_jsonb(change.updated_at) end,
        'clientUpdatedAt', change.payload -> 'clientUpdatedAt'))
$$;

create or replace function zelto_private.copy_for(audience text, change public.zelto_changes, operation text,
                                                   payload jsonb) returns void
language sql volatile set search_path = '' as $$
    insert into public.zelto_changes
        (id, author_id, device_id, entity_kind, entity_id, operation, payload, updated_at, audience)
    values (gen_random_uuid(), change.author_id, change.device_id, change.entity_kind, change.entity_id,
            operation, payload, change.updated_at, audience)
$$;

-- Another's change as the record's owner reads it: a task they took into a list that is not
-- shared to their eyes keeps its list on the owner's side, and the list's name and id stay theirs.
create or replace function zelto_private.owners_payload(change public.zelto_changes) returns jsonb
language sql stable set search_path = '' as $$
    select case when change.entity_kind = 'task' and jsonb_typeof(change.payload) = 'object'
                     and change.payload ? 'listID'
                     and not coalesce((zelto_private.view_of('list', zelto_private.uuid_of(change.payload ->> 'listID'),
                                                             change.author_id)).shared, false)
                then change.payload - 'listID' - 'listName'
                else change.payload end
$$;

-- Judges one statement's changes for partners. The whole insert is taken in first, so a list
-- shared in the same push lets its tasks through; then each change in order is copied out for
-- partners, withdrawn from them, or kept from them. Only the owner's changes of a record decide:
-- another's edit of it is copied out for its owner alone, and never shares or unshares it.
create or replace function zelto_private.judge_changes() returns trigger
language plpgsql security definer set search_path = '' as $$
declare
    change public.zelto_changes;
    state zelto_private.records;
begin
    insert into zelto_private.records (entity_kind, entity_id, owner_id)
    select distinct on (n.entity_kind, n.entity_id) n.entity_kind, n.entity_id, n.author_id
      from inserted n where n.audience = 'author'
     order by n.entity_kind, n.entity_id, n.updated_at, n.id
    on conflict do nothing;

    for change in select * from inserted n where n.audience = 'author' order by n.updated_at, n.id loop
        if change.operation = 'upsert' and change.entity_kind in ('task', 'list') then
            insert into zelto_private.views (entity_kind, entity_id, author_id, shared, list_id)
            values (change.entity_kind, change.entity_id, change.author_id,
                    zelto_private.flag(change.payload, 'isShared')
                        or zelto_private.flag(change.payload, 'availabilityOnly'),
                    zelto_private.uuid_of(change.payload ->> 'listID'))
            on conflict (entity_kind, entity_id, author_id)
            do update set shared = excluded.shared, list_id = excluded.list_id;
        end if;
    end loop;

    for change in select * from inserted n where n.audience = 'author' order by n.updated_at, n.id loop
        select * into state from zelto_private.records r
         where r.entity_kind = change.entity_kind and r.entity_id = change.entity_id;
        if state.owner_id <> change.author_id then
            perform zelto_private.copy_for('owner', change, change.operation, zelto_private.owners_payload(change));
            continue;
        end if;
        if change.operation = 'upsert' and zelto_private.is_shared(change) then
            perform zelto_private.copy_for('partners', change, change.operation, change.payload);
            update zelto_private.records r set shown = true
             where r.entity_kind = change.entity_kind and r.entity_id = change.entity_id;
        elsif state.shown then
            delete from public.zelto_changes c
             where c.audience = 'partners' and c.entity_kind = change.entity_kind and c.entity_id = change.entity_id;
            if change.operation = 'delete' then
                perform zelto_private.copy_for('partners', change, 'delete', change.payload);
            else
                perform zelto_private.copy_for('partners', change, 'delete', zelto_private.withdrawal_payload(change));
            end if;
            update zelto_private.records r set shown = false
             where r.entity_kind = change.entity_kind and r.entity_id = change.entity_id;
        end if;
    end loop;
    return null;
end
$$;
drop trigger if exists zelto_changes_judge on public.zelto_changes;
create trigger zelto_changes_judge after insert on public.zelto_changes
    referencing new table as inserted for each statement execute function zelto_private.judge_changes();

-- The account id of the profile with exactly this e-mail address (in any case), for an
-- invitation; nothing else of it.
create or replace function public.find_profile_by_email(p_email text) returns table (id uuid)
language sql stable security definer set search_path = '' as $$
    select p.id from public.zelto_profiles p
     where auth.uid() is not null and lower(p.email) = lower(p_email)
     limit 1
$$;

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

-- Policies call the three helpers above as the caller; everything else in the private schema
-- runs only inside the server's own functions and triggers.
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

-- What a hosted database project provides before Quorvale's own SQL is applied, as far as that
-- SQL relies on it: the API roles, the authentication service's users and the functions that
-- read the caller's claims, which the REST layer sets per request in "request.jwt.claims".
create role anon nologin noinherit;
create role authenticated nologin noinherit;

create schema auth;
grant usage on schema auth to anon, authenticated;

create table auth.users (
    id uuid primary key,
    email text unique
);

create function auth.jwt() returns jsonb
language sql stable as $$
    select coalesce(nullif(current_setting('request.jwt.claims', true), ''), '{}')::jsonb
$$;

create function auth.uid() returns uuid
language sql stable as $$
    select nullif(auth.jwt() ->> 'sub', '')::uuid
$$;

grant execute on function auth.jwt(), auth.uid() to anon, authenticated;

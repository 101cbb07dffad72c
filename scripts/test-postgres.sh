#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the hosted back end's tests.
#   test-postgres.sh start STATE   makes a cluster in a new folder under /tmp, starts it on a Unix
#                                  socket in that folder only (no TCP), creates the database
#                                  "quorvale_hosted" with the project's SQL applied, and writes
#                                  the folder's path to STATE
#   test-postgres.sh stop STATE    stops that cluster and removes its folder and STATE
# The tests copy "quorvale_hosted" into a database of their own for each project they start.
# PostgreSQL refuses to run as root, so under root (as in CI) the cluster runs as the
# unprivileged user "nobody"; the tests connect over the socket as the cluster's superuser
# "quorvale", which local connections reach without a password.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
action="${1:?usage: test-postgres.sh start|stop STATE}"
state="${2:?usage: test-postgres.sh start|stop STATE}"
bin="${QUORVALE_PG_BIN:-$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)}"
[ -x "$bin/initdb" ] || { echo "test-postgres: no PostgreSQL server found (scripts/install-deps.sh installs it)" >&2; exit 1; }

as_owner=()
[ "$(id -u)" -ne 0 ] || as_owner=(runuser -u nobody --)

case "$action" in
start)
  # A run that ended without its cleanup left its cluster running: stop that one first.
  [ ! -f "$state" ] || "$0" stop "$state"
  folder="$(mktemp -d /tmp/quorvale-pg.XXXXXX)"
  chmod 0755 "$folder"
  mkdir "$folder/data"
  [ "$(id -u)" -ne 0 ] || chown nobody "$folder" "$folder/data"
  "${as_owner[@]}" "$bin/initdb" -D "$folder/data" -U quorvale --auth=trust -E UTF8 --locale=C.UTF-8 \
    --no-sync >"$folder/initdb.log" 2>&1 || { cat "$folder/initdb.log" >&2; exit 1; }
  "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -s \
    -o "-k $folder -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start || { cat "$folder/server.log" >&2; exit 1; }
  psql=(env PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -h "$folder" -U quorvale)
  "${psql[@]}" -d postgres -c "create database quorvale_hosted"
  "${psql[@]}" -d quorvale_hosted -f "$here/tests/servers/hosted/platform.sql" -f "$here/server/hosted/quorvale.sql"
  printf '%s\n' "$folder" >"$state"
  ;;
stop)
  [ -f "$state" ] || exit 0
  folder="$(cat "$state")"
  case "$folder" in /tmp/quorvale-pg.*) ;; *) echo "test-postgres: $state names no cluster of ours" >&2; exit 1 ;; esac
  "${as_owner[@]}" "$bin/pg_ctl" -D "$folder/data" -m immediate -w -s stop || true
  rm -rf "$folder" "$state"
  ;;
*)
  echo "usage: test-postgres.sh start|stop STATE" >&2
  exit 2
  ;;
esac

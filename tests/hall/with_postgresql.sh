#!/usr/bin/env bash
# Runs a command (the hall's API suite) against a throwaway PostgreSQL:
# a cluster made in a temporary folder, listening on a free loopback
# port, always stopped and removed at the end.  PostgreSQL refuses to
# run as root, so as root the cluster belongs to the postgres user.
# Usage: with_postgresql.sh COMMAND [ARG...]
set -euo pipefail
bin=/usr/lib/postgresql/15/bin
[ -x "$bin/initdb" ] || { echo "PostgreSQL 15 is not installed (tools/install-deps.sh)"; exit 1; }

dir=$(mktemp -d /tmp/frostwell-hall-pg.XXXXXX)
chmod 755 "$dir"
as_owner=()
if [ "$(id -u)" = 0 ]; then
    chown postgres "$dir"
    as_owner=(runuser -u postgres --)
fi
stop() {
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
}
trap stop EXIT

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"${as_owner[@]}" "$bin/initdb" -D "$dir/data" -A trust -U hall >"$dir/initdb.log" 2>&1 ||
    { cat "$dir/initdb.log"; exit 1; }
"${as_owner[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1" start >/dev/null ||
    { cat "$dir/server.log"; exit 1; }
"$bin/createdb" -h 127.0.0.1 -p "$port" -U hall hall_test
HALL_TEST_DATABASE="postgresql://hall@127.0.0.1:$port/hall_test" "$@"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against a PostgreSQL server of its own: a throwaway
# cluster in a temporary folder, listening on 127.0.0.1 (at a free port) and
# on a socket in that folder only, stopped and removed whatever happens.
# The command finds the server in PARVOLEN_TEST_PG (an address for
# --database) and can stop and start it with "$PARVOLEN_TEST_PG_CONTROL
# stop|start". PostgreSQL does not run as root: as root the cluster runs as
# the user postgres (nobody without one); otherwise as the current user.
# Exits 77 (skipped) when no PostgreSQL server is installed.
# Usage: tests/pg_cluster.sh COMMAND [ARGUMENT]...
set -euo pipefail

bin=
for b in /usr/lib/postgresql/*/bin; do
    [ -x "$b/initdb" ] && [ -x "$b/pg_ctl" ] && bin=$b
done
if [ -z "$bin" ]; then
    echo "pg_cluster: no PostgreSQL server installed; skipped"
    exit 77
fi

as=()
if [ "$(id -u)" -eq 0 ]; then
    owner=postgres
    id -u "$owner" >/dev/null 2>&1 || owner=nobody
    as=(runuser -u "$owner" --)
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/parvolen-pg.XXXXXX")
cleanup() {
    if [ -f "$dir/data/postmaster.pid" ]; then
        "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
chmod 700 "$dir"
((${#as[@]} == 0)) || chown "$owner" "$dir"

"${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U parvolen -E UTF8 --locale=C.UTF-8 --no-sync \
    >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
}

start() {
    "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
}
started=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    port=$(shuf -i 20000-60000 -n 1)
    if start; then
        started=1
        break
    fi
done
if [ -z "$started" ]; then
    echo "pg_cluster: the server did not start" >&2
    cat "$dir/server.log" >&2 || true
    exit 1
fi
"${as[@]}" "$bin/createdb" -h "$dir" -p "$port" -U parvolen parvolen

# Stops and starts the same server at the same port, for a test of a
# server that goes away and comes back.
cat >"$dir/control.sh" <<CONTROL
#!/usr/bin/env bash
set -euo pipefail
case "\$1" in
stop) ${as[*]} "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null ;;
start) ${as[*]} "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null ;;
*) exit 2 ;;
esac
CONTROL
chmod 755 "$dir/control.sh"

export PARVOLEN_TEST_PG="postgresql://parvolen@127.0.0.1:$port/parvolen"
export PARVOLEN_TEST_PG_CONTROL="$dir/control.sh"
status=0
"$@" || status=$?
exit "$status"

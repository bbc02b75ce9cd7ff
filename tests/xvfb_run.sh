#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a virtual X server of its own and exits with the
# command's status.
#
# Usage: xvfb_run.sh "SERVER-ARGUMENTS" COMMAND [ARGUMENTS...]
#
# The server picks a free display number itself (-displayfd) and reports it
# once it accepts connections, so two of these started at the same moment,
# or beside someone else's servers, never share or race for a number the
# way a search of the /tmp/.X*-lock files does. Clients get in with a cookie
# of their own (MIT-MAGIC-COOKIE-1) and only over the local socket. The
# server does not reset when its last client leaves (-noreset): a reset
# drops a client that is connecting at that moment, as when a program
# starts while a short-lived tool such as xdotool closes its connection.
set -u

[ $# -ge 2 ] || { echo "usage: xvfb_run.sh SERVER-ARGUMENTS COMMAND [ARGUMENTS...]" >&2; exit 2; }
server_args=$1
shift

dir=$(mktemp -d)
chmod 700 "$dir"
server=
cleanup() {
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
# The server takes every cookie in its file whatever display it names; the
# client's file gets the number the server chose.
touch "$dir/server-auth" "$dir/Xauthority"
xauth -q -f "$dir/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

# shellcheck disable=SC2086 # the server's arguments are split as given
Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/server-auth" $server_args 3>"$dir/display" 2>"$dir/server-log" &
server=$!

# The number arrives followed by a newline once the server is ready.
tries=0
until grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && [ "$(wc -l <"$dir/display")" -ge 1 ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "xvfb_run.sh: the virtual X server did not start:" >&2
        cat "$dir/server-log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
display=:$(cat "$dir/display")
xauth -q -f "$dir/Xauthority" add "$display" MIT-MAGIC-COOKIE-1 "$cookie" || exit 1

DISPLAY=$display XAUTHORITY="$dir/Xauthority" "$@"
status=$?
exit "$status"

# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts that drive the real program on a virtual X
# server and read the screen from the frame buffer file the server keeps
# (Xvfb -fbdir, XWD format), so no screenshot tool is needed.
#
# A script sets `program` and sources this file, then calls:
#   e2e_under_xvfb WIDTHxHEIGHT "$0" "$@"   once, first: re-runs the script
#                                           on a virtual X server of its own
#                                           (exit 77 when a tool is missing)
#   e2e_prepare                             a private work folder, the
#                                           program's environment, the screen
#   e2e_launch ARGS...                      starts the program (sets `pid`)
#   e2e_window_manager                      starts openbox and waits for it
#                                           (stopped at exit)
# and then uses fail, pixel, rgb, is_colour, rows_sum, snapshot, eventually,
# wait_for_window, running, ended and (under the window manager)
# start_main_window.
# Extra tools a script needs are checked with e2e_need before e2e_under_xvfb.

# Exits 77 (reported as skipped) when one of the tools is not installed.
e2e_need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
}

# Runs the script again on a fresh virtual screen of size $1 unless it
# already runs on one.
e2e_under_xvfb() {
    [ -z "${PARVOLEN_E2E_FBDIR:-}" ] || return 0
    e2e_need Xvfb xauth xdotool od
    size=$1
    shift
    PARVOLEN_E2E_FBDIR=$(mktemp -d)
    export PARVOLEN_E2E_FBDIR
    exec "$(dirname "$1")/xvfb_run.sh" "-screen 0 ${size}x24 -fbdir $PARVOLEN_E2E_FBDIR" sh "$@"
}

# The work folder (private, removed at exit), the log, the environment the
# program runs in (its own settings folder, so nothing of the user's is read
# or written) and the screen's layout.
e2e_prepare() {
    [ -x "$program" ] || {
        echo "FAIL: $program is not an executable (build the parvolen target first)"
        exit 1
    }
    workdir=$(mktemp -d)
    chmod 700 "$workdir"
    log="$workdir/output"
    screen="$PARVOLEN_E2E_FBDIR/Xvfb_screen0"
    pid=
    wm=
    export QT_QPA_PLATFORM=xcb LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$workdir" XDG_CONFIG_HOME="$workdir" \
        XDG_DATA_HOME="$workdir/data" XDG_CACHE_HOME="$workdir/cache"
    trap e2e_cleanup EXIT
    [ -f "$screen" ] || fail "the X server keeps no frame buffer file at $screen"
    e2e_read_header
}

e2e_stop() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    pid=
}

e2e_cleanup() {
    e2e_stop
    if [ -n "$wm" ]; then
        kill "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
    fi
    rm -rf "$workdir" "$PARVOLEN_E2E_FBDIR"
}

# The window manager with its packaged configuration (XDG_CONFIG_HOME is
# the work folder, which holds none of its own). A script that calls this
# checks for openbox and xprop with e2e_need.
e2e_window_manager() {
    openbox >"$workdir/openbox" 2>&1 &
    wm=$!
    eventually e2e_wm_ready || fail "openbox did not start: $(cat "$workdir/openbox")"
}
e2e_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the program with the arguments given; its output goes to the log.
e2e_launch() {
    "$program" "$@" >>"$log" 2>&1 &
    pid=$!
}

fail() {
    echo "FAIL: $*"
    echo "--- output of $program ---"
    cat "$log"
    exit 1
}

# ---- reading the screen ------------------------------------------------------

# Header word $1 (0-based) of the XWD file, big-endian 32 bits.
e2e_header() {
    od -An -tu4 --endian=big -j $(($1 * 4)) -N 4 "$screen" | tr -d ' '
}

e2e_read_header() {
    header_size=$(e2e_header 0)
    bits_per_pixel=$(e2e_header 11)
    bytes_per_line=$(e2e_header 12)
    colours=$(e2e_header 19)
    [ "$bits_per_pixel" -eq 32 ] || fail "the frame buffer has $bits_per_pixel bits per pixel, expected 32"
    # Byte order 0: least significant byte first. The masks are 0xff0000,
    # 0xff00 and 0xff at depth 24.
    if [ "$(e2e_header 7)" -eq 0 ]; then endian=little; else endian=big; fi
    [ "$(e2e_header 14)" -eq 16711680 ] && [ "$(e2e_header 15)" -eq 65280 ] && [ "$(e2e_header 16)" -eq 255 ] ||
        fail "the frame buffer's colour masks are not 0xff0000, 0xff00 and 0xff"
}

# The screen pixel at x $1, y $2 as six hexadecimal digits RRGGBB.
pixel() {
    offset=$((header_size + colours * 12 + $2 * bytes_per_line + $1 * 4))
    p=$(od -An -tu4 --endian=$endian -j "$offset" -N 4 "$screen" | tr -d ' ')
    printf '%06x' $((p & 0xffffff))
}

# The screen pixel at x $1, y $2 as "R G B", each 0..255.
rgb() {
    v=$(pixel "$1" "$2")
    echo "$((0x${v%????})) $((0x$(echo "$v" | cut -c3-4))) $((0x${v#????}))"
}

is_colour() {
    [ "$(pixel "$1" "$2")" = "$3" ]
}

# A checksum of the screen's rows $1 up to $2 (both included), to tell
# whether anything in them changed.
rows_sum() {
    from=$((header_size + colours * 12 + $1 * bytes_per_line))
    tail -c +$((from + 1)) "$screen" | head -c $((($2 - $1 + 1) * bytes_per_line)) | cksum
}

# Keeps the screen as it is now as $PARVOLEN_E2E_SNAPSHOTS/$1.png (or .xwd
# without netpbm), when that variable names a folder; nothing otherwise.
snapshot() {
    [ -n "${PARVOLEN_E2E_SNAPSHOTS:-}" ] || return 0
    mkdir -p "$PARVOLEN_E2E_SNAPSHOTS"
    if command -v xwdtopnm >/dev/null 2>&1 && command -v pnmtopng >/dev/null 2>&1; then
        xwdtopnm "$screen" 2>/dev/null | pnmtopng >"$PARVOLEN_E2E_SNAPSHOTS/$1.png" 2>/dev/null
    else
        cp "$screen" "$PARVOLEN_E2E_SNAPSHOTS/$1.xwd"
    fi
}

# Waits up to 5 s for the command "$@" to succeed.
eventually() {
    tries=0
    while [ "$tries" -lt 50 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# Waits (up to 10 s) for a visible window whose title matches $1 and prints
# its id. Fails when the program ends first.
wait_for_window() {
    tries=0
    while [ "$tries" -lt 100 ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || return 2
        sleep 0.1
        tries=$((tries + 1))
    done
    return 1
}

# The program still runs (a process that ended waits as a zombie until
# reaped, so its state is read rather than its existence).
running() {
    state=$(ps -o stat= -p "$pid" 2>/dev/null)
    [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}
ended() {
    ! running
}

# Under the window manager: starts the program, waits for its main window
# (its id goes into `main`), gives it the keyboard and moves the pointer
# into the bottom right corner of a 1920 x 1080 screen, where nothing is
# checked (the server draws the pointer into the frame buffer).
start_main_window() {
    e2e_launch "$@"
    main=$(wait_for_window '^Parvolen$') || fail "the main window did not appear within 10 s"
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool mousemove 1915 1075
}

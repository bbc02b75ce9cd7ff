#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program in front of a class, under a real window manager
# (openbox) on a virtual 1920x1080 screen, read from the frame buffer:
# F11 fills the screen with the face centred and whole, the sectors' key
# takes them off and puts them back, N moves the hands, Esc leaves full
# screen; what was set (full screen, the sectors off) comes back after
# Ctrl+Q and after the window manager's close (Alt+F4); settings files
# damaged in several ways give one warning on standard error and the look
# of the first start, never a crash.
#
# Usage: e2e_classroom.sh PATH-TO-PARVOLEN
# Exits 77 (reported as skipped) when Xvfb, xauth, xdotool, xprop or openbox is
# not installed.
set -u

program=${1:?usage: e2e_classroom.sh PATH-TO-PARVOLEN}

. "$(dirname "$0")/e2e_lib.sh"
e2e_need openbox xprop ps
e2e_under_xvfb 1920x1080 "$0" "$@"
# Settings, data, cache and runtime folders of this run's own (XDG_*_HOME,
# set by e2e_prepare in a new work folder, removed at exit): nothing is kept
# from one run to the next. The new starts below share them on purpose, to
# see what the program keeps.
e2e_prepare

e2e_window_manager

settings="$workdir/Parvolen/parvolen.ini"

# ---- helpers -------------------------------------------------------------------

# Starts the program on an empty log and waits for its window, which gets
# the keyboard.
start() {
    : >"$log"
    start_main_window
}

# Ends the program with the key $1 (for it, or for the window manager) and
# checks that it ended on its own with status 0.
quit_with() {
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool key "$1"
    eventually ended || fail "the program did not end after $1"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "the program ended with status $status after $1"
}

# Full screen as the frame buffer shows it: the window's white where the
# root window (black) shows beside an ordinary window.
full_screen() {
    is_colour 1800 540 ffffff && is_colour 100 1000 ffffff && is_colour 1800 100 ffffff
}
not_full_screen() {
    is_colour 1800 540 000000 && is_colour 1800 1000 000000
}

# Screen pixels at angles 15 + 30k degrees (the middles of the hour
# sectors), $3 pixels out from ($1, $2): sin and cos in ten-thousandths.
sectors_sample() {
    out=
    for sc in "2588 9659" "7071 7071" "9659 2588" "9659 -2588" "7071 -7071" "2588 -9659" \
        "-2588 -9659" "-7071 -7071" "-9659 -2588" "-9659 2588" "-7071 7071" "-2588 9659"; do
        # shellcheck disable=SC2086 # split into sine and cosine on purpose
        set -- "$1" "$2" "$3" $sc
        out="$out $(pixel $(($1 + $3 * $4 / 10000)) $(($2 - $3 * $5 / 10000)))"
    done
    echo "$out"
}

# Across the hands at twelve, 60 pixels wide, at three distances from the
# centre of a full-screen face.
hands_sample() {
    out=
    for r in 100 200 300; do
        x=930
        while [ "$x" -le 990 ]; do
            out="$out $(pixel "$x" $((540 - r)))"
            x=$((x + 3))
        done
    done
    echo "$out"
}

# The first and the last pixel that is not white along row $1 (0-based),
# or "none".
pixel_rows() {
    od -An -tx4 -v -w"$bytes_per_line" --endian="$endian" -j $((header_size + colours * 12)) \
        -N $((bytes_per_line * 1080)) "$screen"
}
row_ink() {
    pixel_rows | awk -v y="$1" 'NR == y + 1 {
        first = -1
        for (i = 1; i <= 1920; i++) if (substr($i, 3) != "ffffff") { if (first < 0) first = i - 1; last = i - 1 }
        if (first < 0) print "none"; else print first, last
    }'
}
# The same down the columns $1 to $2, all taken together.
column_ink() {
    pixel_rows | awk -v a="$1" -v b="$2" '{
        for (x = a; x <= b; x++) if (substr($(x + 1), 3) != "ffffff") { if (first == "") first = NR - 1; last = NR - 1; break }
    } END { if (first == "") print "none"; else print first, last }'
}

# Prints what the command "$@" reads once two reads 0.2 s apart agree and
# show a grey sector (the face drawn and still); fails after about 5 s.
settled() {
    tries=0
    while [ "$tries" -lt 25 ]; do
        a=$("$@")
        sleep 0.2
        b=$("$@")
        if [ "$a" = "$b" ] && [ "${a#*808080}" != "$a" ]; then
            echo "$a"
            return 0
        fi
        tries=$((tries + 1))
    done
    return 1
}

# The sectors of a full-screen face, and of the face as it first stands
# (set once the window is found).
full_look() {
    sectors_sample 960 540 215
}
first_look() {
    sectors_sample "$first_cx" "$first_cy" 120
}

# Whether the full-screen or the first start's sample is, or is not, $1.
full_look_is() {
    [ "$(full_look)" = "$1" ]
}
full_look_is_not() {
    [ "$(full_look)" != "$1" ]
}
first_look_is() {
    [ "$(first_look)" = "$1" ]
}
hands_moved_from() {
    [ "$(hands_sample)" != "$1" ]
}
window_size_is() {
    [ "$(window_size)" = "$1" ]
}
window_size_is_not() {
    [ "$(window_size)" != "$1" ]
}

# The window's inside size, WIDTHxHEIGHT.
window_size() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    echo "${WIDTH}x${HEIGHT}"
}

# ---- the first start -------------------------------------------------------------

start
eventually not_full_screen || fail "the first start is in full screen"
eval "$(xdotool getwindowgeometry --shell "$main")"
first_size="${WIDTH}x${HEIGHT}"
# The clock stands at (10, 2) inside the window, 536 pixels square.
first_cx=$((X + 10 + 268))
first_cy=$((Y + 2 + 268))
first_sample=$(settled first_look) || fail "no still face with grey sectors at the first start: $(first_look)"

# ---- full screen -------------------------------------------------------------------

xdotool key F11
eventually full_screen || fail "F11 did not fill the screen"
eventually window_size_is 1920x1080 || fail "the window is $(window_size) in full screen"
for p in "0 0" "0 1079" "0 540" "1919 540" "960 0" "960 1079"; do
    # shellcheck disable=SC2086 # split into x and y on purpose
    is_colour $p ffffff || fail "the screen's edge at $p is not white in full screen ($(pixel $p))"
done
# The face with its minute numerals ("45" to "15" across, "0" to "30"
# down) whole on the screen, its centre at the screen's.
# shellcheck disable=SC2046 # split into first and last on purpose
set -- $(row_ink 540)
[ "$1" != none ] || fail "nothing drawn across the middle of the screen"
left=$1
right=$2
[ "$left" -gt 300 ] && [ "$right" -lt 1620 ] || fail "the face reaches from x $left to $right, not inside the screen"
[ $(((left + right) / 2 - 960)) -le 6 ] && [ $(((left + right) / 2 - 960)) -ge -6 ] ||
    fail "the face from x $left to $right is not centred across"
[ $((right - left)) -gt 900 ] || fail "the face from x $left to $right is not as large as the screen allows"
# shellcheck disable=SC2046
set -- $(column_ink 940 980)
[ "$1" != none ] || fail "nothing drawn down the middle of the screen"
top=$1
bottom=$2
[ "$top" -gt 0 ] && [ "$bottom" -lt 1079 ] || fail "the face reaches from y $top to $bottom, not inside the screen"
[ $(((top + bottom) / 2 - 540)) -le 6 ] && [ $(((top + bottom) / 2 - 540)) -ge -6 ] ||
    fail "the face from y $top to $bottom is not centred down"

# ---- an aid key ---------------------------------------------------------------------

with_sectors=$(settled full_look) || fail "no still full-screen face with grey sectors: $(full_look)"
xdotool key 3
eventually full_look_is_not "$with_sectors" || fail "the key 3 did not take the sectors off"
# The sectors' places all white now.
all_white() {
    for v in $(full_look); do
        [ "$v" = ffffff ] || return 1
    done
}
eventually all_white || fail "the sectors' places are not all white after the key 3: $(full_look)"
without_sectors=$(full_look)
xdotool key 3
eventually full_look_is "$with_sectors" || fail "the key 3 again did not bring the sectors back: $(full_look)"

# ---- つぎ -------------------------------------------------------------------------------

hands_before=$(hands_sample)
xdotool key n
eventually hands_moved_from "$hands_before" || fail "N did not move the hands"

# ---- leaving full screen ------------------------------------------------------------------

xdotool key Escape
eventually not_full_screen || fail "Esc did not leave full screen"
eventually window_size_is_not 1920x1080 || fail "the window stays 1920x1080 after Esc"
running || fail "the program ended after Esc"

# Full screen again with the sectors off, and quit: both come back.
xdotool key F11
eventually full_screen || fail "F11 did not fill the screen the second time"
xdotool key 3
eventually full_look_is "$without_sectors" || fail "the key 3 did not take the sectors off in full screen"
quit_with ctrl+q
grep -q '^fullScreen=true' "$settings" || fail "full screen was not kept: $(cat "$settings")"
grep -q '^TypeDividedColor=dcNo' "$settings" || fail "the sectors' state was not kept: $(cat "$settings")"

for closer in alt+F4 ctrl+q; do
    start
    eventually full_screen || fail "the restart is not in full screen (before $closer)"
    eventually full_look_is "$without_sectors" || fail "the sectors came back at the restart: $(full_look)"
    [ ! -s "$log" ] || fail "the restart printed messages"
    quit_with "$closer"
done
grep -q '^fullScreen=true' "$settings" || fail "full screen was lost at the window manager's close"

# ---- damaged settings files -------------------------------------------------------------

damaged() {
    case "$1" in
    garbage) printf '\000\377[[[\n=\001\002\n[clock\nTypeDividedColor\n\377\376' ;;
    huge)
        printf '[General]\nversion=1\n[clock]\nTime1Hour=99999999999999999999999\n'
        printf '[window]\nx=10\ny=43\nwidth=99999999999999999999999\nheight=600\nfullScreen=true\n'
        ;;
    hugeversion) printf '[General]\nversion=99999999999999999999999\n[clock]\nTypeDividedColor=dcNo\n' ;;
    type)
        printf '[General]\nversion=1\n[clock]\nTypeDividedColor=@ByteArray(\\x1\\x2)\nTypeBoardScale=12\n'
        printf 'TypeShowBoard=sbShow, sbHide\n[lesson]\ntimeLine=7\n[window]\nx=a\ny=b\nwidth=c\nheight=d\n'
        printf '[handFontSizes]\nBoardFontSizeHour=@Variant(\\0\\0\\0\\x7f)\nclockSide=-\n'
        ;;
    esac
}
for case_name in garbage huge hugeversion type; do
    mkdir -p "$(dirname "$settings")"
    damaged "$case_name" >"$settings"
    start
    eventually grep -q 'parvolen: kept settings: .* could not be read' "$log" ||
        fail "no warning on standard error for the $case_name settings file"
    eventually not_full_screen || fail "the $case_name settings file gave full screen"
    [ "$(window_size)" = "$first_size" ] || fail "the $case_name settings file gave a window of $(window_size)"
    eventually first_look_is "$first_sample" ||
        fail "the $case_name settings file did not give the first start's face: $(first_look)"
    running || fail "the program ended on the $case_name settings file"
    [ "$(grep -c 'parvolen: kept settings:' "$log")" -eq 1 ] || fail "more than one warning for $case_name"
    quit_with ctrl+q
done

echo "PASS: full screen centred and whole, the sectors' key, つぎ and Esc under openbox; full screen and the" \
    "aid kept across Ctrl+Q and Alt+F4; damaged settings gave a warning and the first start's look"
exit 0

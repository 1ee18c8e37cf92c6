# shellcheck shell=bash
# shellcheck disable=SC2154 # scenario, program_exe and probe_exe come from the sourcing script
# Shared by the end-to-end scripts: starts Xvfb and the program, drives it
# with xdotool and checks it with x11_probe. Source it after setting
# `scenario` (for messages), `program_exe` and `probe_exe`, with
# `set -euo pipefail` and `shopt -s inherit_errexit` in force.
#
# Every wait is bounded; whatever happens, the program and Xvfb are stopped.

readonly kWait=10 # seconds for any one thing to happen

workdir=
xvfb_pid=
program_pid=

# Ends a process we started: politely, then, if it hangs, for good.
stop() {
    local pid=$1 tries=0
    kill "$pid" 2>/dev/null || return 0
    while kill -0 "$pid" 2>/dev/null && ((tries++ < 100)); do
        sleep 0.05
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    [[ -z $program_pid ]] || stop "$program_pid"
    [[ -z $xvfb_pid ]] || stop "$xvfb_pid"
    if [[ $status -ne 0 ]]; then
        echo "--- program output ---" >&2
        cat "$workdir/program.log" >&2 2>/dev/null || true
        echo "--- Xvfb output ---" >&2
        cat "$workdir/xvfb.log" >&2 2>/dev/null || true
    fi
    rm -rf "$workdir"
    exit "$status"
}

setup() {
    workdir=$(mktemp -d "${TMPDIR:-/tmp}/curvillon-e2e.XXXXXX")
    trap cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

fail() {
    echo "FAIL ($scenario): $*" >&2
    exit 1
}

step() {
    echo "-- $*"
}

now_ms() {
    local micros=${EPOCHREALTIME//[!0-9]/}
    echo $((micros / 1000))
}

probe() {
    local shown=("${@:1:14}")
    (($# <= 14)) || shown+=("... ($# arguments)")
    "$probe_exe" "$@" || fail "x11_probe ${shown[*]}"
}

start_xvfb() {
    # Xvfb picks a free display and writes its number, then a newline, to
    # the descriptor; tests running side by side each get their own. It must
    # not reset when the program's connection, the last one, closes: a test
    # may still be talking to it, or start the program again.
    # A script may ask for a larger screen (xvfb_screen) before starting it.
    mkfifo "$workdir/display"
    Xvfb -displayfd 3 -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp -noreset 3>"$workdir/display" \
        >"$workdir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display=
    read -r -t "$kWait" display <"$workdir/display" || true
    [[ $display =~ ^[0-9]+$ ]] || fail "Xvfb did not report a display"
    export DISPLAY=":$display"
    unset XAUTHORITY WAYLAND_DISPLAY
    step "Xvfb on $DISPLAY"
}

# Six clicks: a segment, its continuation, and the crosses.
# shellcheck disable=SC2034 # for the scripts that source this
readonly kChain=(60 300 110 90 220 120 260 260 330 420 450 380)

# Prints the id of the one visible window with exactly this title.
wait_visible() {
    local title=$1 ids=
    local deadline=$((SECONDS + kWait))
    while ((SECONDS < deadline)); do
        ids=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true)
        if [[ -n $ids ]]; then
            [[ $(wc -l <<<"$ids") -eq 1 ]] || fail "more than one visible window named '$title'"
            echo "$ids"
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before showing '$title'"
        sleep 0.05
    done
    fail "no visible window named '$title' after ${kWait} s"
}

# Starts the program, with the arguments given, if any.
start_program() {
    local runtime="$workdir/runtime"
    [[ -d $runtime ]] || mkdir -m 700 "$runtime" # a second run in the same test reuses it
    # One surface pixel per screen pixel, whatever Qt settings the caller has.
    env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI \
        -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME \
        XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb "$program_exe" "$@" >>"$workdir/program.log" 2>&1 &
    program_pid=$!
    panel=$(wait_visible 'Control Panel')
    drawing=$(wait_visible 'Curvillon')
    step "control panel $panel, drawing window $drawing"
    # Once both show their start-up state the program is in its event loop.
    probe expect-surface "$drawing"
    expect_swatch_blue
}

expect_swatch_blue() {
    probe expect-rect "$panel" 96 72 81 25 0 0 200
}

# Presses and releases a mouse button over surface pixel (x, y); the surface
# lies one pixel in from the drawing window's corner.
click_surface() {
    local x=$1 y=$2 button=${3:-1}
    xdotool mousemove --window "$drawing" $((x + 1)) $((y + 1)) click --delay 0 "$button" ||
        fail "xdotool click at surface ($x, $y)"
}

# Clicks each "x y" pair in turn, with button 1.
click_points() {
    while (($# >= 2)); do
        click_surface "$1" "$2"
        shift 2
    done
}

click_clear() {
    xdotool mousemove --window "$panel" 46 20 click --delay 0 1 || fail "xdotool click on Clear"
}

click_exit() {
    xdotool mousemove --window "$panel" 130 20 click --delay 0 1 || fail "xdotool click on Exit"
}

# Opens the color dialog from the Curve Color button and prints its id once
# it has the keyboard focus (no window manager: Qt gives it the focus itself).
open_color_dialog() {
    xdotool mousemove --window "$panel" 48 82 click --delay 0 1 || fail "xdotool click on Curve Color"
    local dialog focus=
    dialog=$(wait_visible 'Select Color')
    local deadline=$(($(now_ms) + kWait * 1000))
    until [[ $focus == "$dialog" ]]; do
        (($(now_ms) < deadline)) || fail "the color dialog did not get the keyboard focus"
        sleep 0.05
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
    done
    echo "$dialog"
}

# Picks a color by typing it into the dialog's HTML field, then confirms.
choose_color() {
    local html=$1 dialog
    dialog=$(open_color_dialog)
    xdotool key --delay 0 alt+h ctrl+a || fail "xdotool keys to the HTML field"
    xdotool type --delay 0 "$html" || fail "xdotool typing $html"
    xdotool key --delay 0 Return || fail "xdotool Return"
    probe wait-unmapped "$dialog"
}

cancel_color_dialog() {
    local dialog
    dialog=$(open_color_dialog)
    xdotool key --delay 0 Escape || fail "xdotool Escape"
    probe wait-unmapped "$dialog"
}

# Waits, bounded, for the program to end and requires the given exit code.
expect_exit() {
    local want=$1
    local deadline=$((SECONDS + kWait))
    while kill -0 "$program_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the program is still running ${kWait} s later"
        sleep 0.05
    done
    local status=0
    wait "$program_pid" || status=$?
    program_pid=
    [[ $status -eq $want ]] || fail "the program ended with exit code $status, expected $want"
    step "program ended with exit code $status"
}

# The program must not end by itself within this many milliseconds.
expect_still_running() {
    local deadline=$(($(now_ms) + $1))
    while (($(now_ms) < deadline)); do
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended on its own"
        sleep 0.05
    done
}

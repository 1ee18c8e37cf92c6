#!/usr/bin/env bash
# Runs one end-to-end scenario: the real program on a display of its own
# (Xvfb, no window manager, so the windows land where the program puts them),
# driven with xdotool and checked with x11_probe.
#
#   run_e2e.sh SCENARIO PROGRAM PROBE
set -euo pipefail
shopt -s inherit_errexit

usage() {
    echo "usage: $0 {draw|edges|any_button|double_click|clear|curve_color|exit_button|close_drawing_window_first|command_line} PROGRAM PROBE" >&2
    exit 2
}

[[ $# -eq 3 ]] || usage
readonly scenario=$1 program_exe=$2 probe_exe=$3

# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

scenario_draw() {
    step "six clicks"
    click_points "${kChain[@]}"
    probe expect-surface "$drawing" "${kChain[@]}"
    expect_swatch_blue
    step "close the control panel"
    probe close "$panel"
    expect_exit 0
}

# The surface's corner pixels are points; the border around it is not part
# of the surface, so presses on it add nothing. No two presses come close
# enough together to make a double click.
scenario_edges() {
    step "presses on the border and on the surface's corners"
    xdotool mousemove --window "$drawing" 0 0 click --delay 0 1 || fail "xdotool click on the border"
    click_points 499 0 0 0
    xdotool mousemove --window "$drawing" 501 501 click --delay 0 1 || fail "xdotool click on the border"
    click_points 0 499 499 499
    probe expect-surface "$drawing" 499 0 0 0 0 499 499 499
}

scenario_any_button() {
    step "middle and right button presses"
    click_surface 60 300 3
    click_surface 110 90 2
    click_surface 220 120 3
    click_surface 260 260 2
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260
}

# Both presses of a double click add a point.
scenario_double_click() {
    step "click, double click, click"
    click_surface 60 300
    xdotool mousemove --window "$drawing" 111 91 click --repeat 2 --delay 0 1 || fail "xdotool double click"
    click_surface 260 260
    probe expect-surface "$drawing" 60 300 110 90 110 90 260 260
}

scenario_clear() {
    step "five clicks"
    click_points 60 300 110 90 220 120 260 260 330 420
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260 330 420
    step "Clear"
    click_clear
    probe expect-surface "$drawing"
    # A chain left unfinished before Clear must not carry on after it.
    step "four clicks on the cleared surface"
    click_points 400 100 300 50 150 200 40 450
    probe expect-surface "$drawing" 400 100 300 50 150 200 40 450
}

scenario_exit_button() {
    step "three clicks"
    click_points 60 300 110 90 220 120
    probe expect-surface "$drawing" 60 300 110 90 220 120
    step "Exit"
    click_exit
    expect_exit 0
}

scenario_close_drawing_window_first() {
    step "four clicks"
    click_points 60 300 110 90 220 120 260 260
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260
    step "close the drawing window"
    probe close "$drawing"
    probe wait-unmapped "$drawing"
    expect_still_running 500
    xdotool search --onlyvisible --name '^Control Panel$' >/dev/null || fail "the control panel went away"
    step "Clear with the drawing window hidden"
    click_clear
    step "close the control panel"
    probe close "$panel"
    expect_exit 0
}

# A cancelled dialog changes nothing; a confirmed color shows in the swatch
# and draws the next segment's curve, while crosses and polygons keep theirs.
scenario_curve_color() {
    step "open the color dialog and cancel it"
    cancel_color_dialog
    step "four clicks"
    click_points 60 300 110 90 220 120 260 260
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260
    step "choose #10a050"
    choose_color '#10a050'
    probe expect-rect "$panel" 96 72 81 25 16 160 80
    step "two more clicks"
    click_points 330 420 450 380
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260 color 16 160 80 330 420 450 380
}

# Where a window is and how large, as xdotool reports it.
window_geometry() {
    xdotool getwindowgeometry --shell "$1" | grep -v '^WINDOW=' || fail "xdotool geometry of window $1"
}

# The drawing window's one-pixel border, black in the program's own palette.
expect_drawing_border() {
    probe expect-rect "$drawing" 0 0 502 1 0 0 0
    probe expect-rect "$drawing" 0 501 502 1 0 0 0
    probe expect-rect "$drawing" 0 0 1 502 0 0 0
    probe expect-rect "$drawing" 501 0 1 502 0 0 0
}

# Arguments change nothing, Qt's own options included: started with them,
# the program shows the windows it shows without, under the same titles
# (start_program finds them by those), where they were and as they looked.
scenario_command_line() {
    step "the windows without arguments"
    expect_drawing_border
    local panel_geometry drawing_geometry
    panel_geometry=$(window_geometry "$panel")
    drawing_geometry=$(window_geometry "$drawing")
    probe close "$panel"
    expect_exit 0

    step "the windows with arguments"
    echo '* { color: red; background: red; border: 3px solid red; }' >"$workdir/red.qss"
    start_program -stylesheet "$workdir/red.qss" -reverse -title X -qwindowtitle X \
        -geometry 300x200+400+300 -qwindowgeometry 300x200+400+300 -style windows \
        -platform offscreen -display :9999 -- "$workdir/red.qss"
    expect_drawing_border
    [[ $(window_geometry "$panel") == "$panel_geometry" ]] || fail "the control panel moved or changed its size"
    [[ $(window_geometry "$drawing") == "$drawing_geometry" ]] || fail "the drawing window moved or changed its size"
    probe close "$panel"
    expect_exit 0
}

[[ $(type -t "scenario_$scenario" || true) == function ]] || usage
setup
start_xvfb
start_program
"scenario_$scenario"
step "passed"

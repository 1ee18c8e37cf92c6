#!/usr/bin/env bash
# Runs the real program at a device pixel ratio above 1 on a display of its
# own (Xvfb, no window manager) and checks, with scaled_presses, that presses
# on every device pixel land on the surface pixel that device pixel shows.
#
#   run_scaled.sh RATIO PROGRAM CHECKER
set -euo pipefail
shopt -s inherit_errexit

[[ $# -eq 3 ]] || {
    echo "usage: $0 RATIO PROGRAM CHECKER" >&2
    exit 2
}
readonly ratio=$1 program_exe=$2 checker_exe=$3
readonly scenario="scaled $ratio"
# At twice the size the drawing window reaches past 1024 device pixels.
readonly xvfb_screen=2048x1536x24

# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

setup
start_xvfb
mkdir -m 700 "$workdir/runtime"
env -u QT_SCREEN_SCALE_FACTORS -u QT_ENABLE_HIGHDPI_SCALING -u QT_FONT_DPI -u QT_STYLE_OVERRIDE \
    -u QT_QPA_PLATFORMTHEME XDG_RUNTIME_DIR="$workdir/runtime" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$ratio" \
    "$program_exe" >>"$workdir/program.log" 2>&1 &
program_pid=$!
panel=$(wait_visible 'Control Panel')
drawing=$(wait_visible 'Curvillon')
step "control panel $panel, drawing window $drawing, ratio $ratio"
"$checker_exe" "$drawing" "$panel" "$ratio" || fail "scaled_presses $drawing $panel $ratio"
step "passed"

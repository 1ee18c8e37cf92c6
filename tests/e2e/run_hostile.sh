#!/usr/bin/env bash
# Feeds the real program input a careless or hostile user could give it, on a
# display of its own, and checks that it draws exactly what the core draws
# for the presses that count and ends with exit code 0 when asked to.
#
#   run_hostile.sh CASE PROGRAM PROBE
#
# Cases: edges panel buttons multi_click held_button burst color_dialog clear
# endings. Table cases run every row, then fail listing the rows that did.
set -euo pipefail
shopt -s inherit_errexit

readonly kCases='edges|panel|buttons|multi_click|held_button|burst|color_dialog|clear|endings'

usage() {
    echo "usage: $0 {$kCases} PROGRAM PROBE" >&2
    exit 2
}

[[ $# -eq 3 ]] || usage
readonly scenario=$1 program_exe=$2 probe_exe=$3

# shellcheck source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Three presses far from any row's own: whatever a row did to the chain, one
# point more or less changes which of these the last segment is built from.
readonly kTail=(420 40 470 250 380 470)

# What a case gave the program, for its closing summary line.
presses=0
wheel_presses=0
key_combos=0
closes=0
dialogs=0
runs=0

count_press() {
    local button=$1 times=$2
    if ((button >= 4 && button <= 7)); then
        wheel_presses=$((wheel_presses + times))
    else
        presses=$((presses + times))
    fi
}

summary() {
    step "inputs: $presses button presses, $wheel_presses wheel presses, $key_combos modifier combinations," \
        "$closes window close requests, $dialogs color dialogs, $runs program runs"
}

# Prints the words for drive that press button 1 on each "X Y" pair given.
press_words() {
    while (($# >= 2)); do
        printf '@s %d %d click 1 ' "$1" "$2"
        shift 2
    done
}

# Sends everything in one xdotool invocation, as fast as the X server takes
# it. "@s X Y" moves the pointer over surface pixel (X, Y), "@w X Y" over the
# drawing window's client pixel, "@p X Y" over the control panel's, "@r X Y"
# over the screen's; every other word goes to xdotool as it is.
#
# "@b X Y" moves over a control panel button and rests there 50 ms, as a
# hand does. Without the rest, a button press arriving within a millisecond
# of the pointer entering the panel while the program is still busy with
# presses on the surface is now and then lost, which no user can cause;
# the rows that depend on such a press counting use it.
drive() {
    local args=() repeat
    while (($#)); do
        case $1 in
        @s)
            args+=(mousemove --window "$drawing" $(($2 + 1)) $(($3 + 1)))
            shift 3
            ;;
        @w)
            args+=(mousemove --window "$drawing" "$2" "$3")
            shift 3
            ;;
        @p)
            args+=(mousemove --window "$panel" "$2" "$3")
            shift 3
            ;;
        @r)
            args+=(mousemove "$2" "$3")
            shift 3
            ;;
        @b)
            args+=(mousemove --window "$panel" "$2" "$3" sleep 0.05)
            shift 3
            ;;
        click)
            # xdotool waits after every click and key unless told otherwise
            args+=(click --delay 0)
            shift
            repeat=1
            while [[ $1 == --* ]]; do
                [[ $1 != --repeat ]] || repeat=$2
                args+=("$1" "$2")
                shift 2
            done
            count_press "$1" "$repeat"
            args+=("$1")
            shift
            ;;
        mousedown)
            count_press "$2" 1
            args+=("$1" "$2")
            shift 2
            ;;
        keydown | keyup)
            [[ $1 == keyup ]] || key_combos=$((key_combos + 1))
            args+=("$1" --delay 0)
            shift
            ;;
        *)
            args+=("$1")
            shift
            ;;
        esac
    done
    xdotool "${args[@]}" || fail "xdotool ${args[*]:0:16} ..."
}

# Fills the named array with N pixel pairs spread over the surface; the same
# seed gives the same pixels.
scatter() {
    local -n out=$1
    local n=$2 seed=$3 i
    out=()
    for ((i = 0; i < n; i++)); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        out+=($(((seed >> 8) % 500)))
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        out+=($(((seed >> 8) % 500)))
    done
}

# Sets gx, gy, gw, gh to a window's position on the screen and its size.
geometry() {
    local key line
    gx='' gy='' gw='' gh=''
    while IFS='=' read -r key line; do
        case $key in
        X) gx=$line ;;
        Y) gy=$line ;;
        WIDTH) gw=$line ;;
        HEIGHT) gh=$line ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null || true)
    [[ -n $gx && -n $gy && -n $gw && -n $gh ]] || fail "no geometry for window $1"
}

# Asks each window given to close, all at once.
close_window() {
    closes=$((closes + $#))
    probe close "$@"
}

expect_running() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended"
}

expect_no_dialog() {
    if xdotool search --onlyvisible --name '^Select Color$' >/dev/null 2>&1; then
        fail "a color dialog is open"
    fi
}

# Nothing the test pressed may still be held: no modifier, no lock, no button.
expect_released() {
    probe expect-modifiers "$panel"
}

start() {
    runs=$((runs + 1))
    start_program
}

end_by_closing_panel() {
    close_window "$panel"
    expect_exit 0
}

# Presses button 1 on each "X Y" pair of surface pixels, in one xdotool run.
press_points() {
    # shellcheck disable=SC2046 # the words are ours
    drive $(press_words "$@")
}

press_clear() {
    drive @p 46 20 click 1
}

press_exit() {
    drive @p 130 20 click 1
}

clear_surface() {
    press_clear
    probe expect-surface "$drawing"
}

# Rows of a table: a failing row is reported and the table carries on.
failed_rows=()

row_failed() {
    echo "ROW FAILED ($scenario): $1" >&2
    failed_rows+=("$1")
}

# The surface must show these steps plus the tail the row ended with;
# either way it is cleared for the next row.
check_row() {
    local label=$1
    shift
    "$probe_exe" expect-surface "$drawing" "$@" "${kTail[@]}" || row_failed "$label"
    clear_surface
}

end_of_rows() {
    ((${#failed_rows[@]} == 0)) || fail "${#failed_rows[@]} row(s) failed: $(printf '[%s] ' "${failed_rows[@]}")"
}

# Runs each "label|xdotool words|expected surface pixels" row on a cleared
# surface, followed by the tail.
run_press_rows() {
    local row label words expected
    for row in "$@"; do
        IFS='|' read -r label words expected <<<"$row"
        step "$label"
        # shellcheck disable=SC2086 # the words are the row's own
        drive $words @s "${kTail[0]}" "${kTail[1]}" click 1 @s "${kTail[2]}" "${kTail[3]}" click 1 \
            @s "${kTail[4]}" "${kTail[5]}" click 1
        # shellcheck disable=SC2086
        check_row "$label" $expected
    done
    expect_released
    end_of_rows
}

# Every pixel of the surface's four edges is a point; the window's border
# pixel next to it and the screen pixel just outside the window are not.
# Each surface press comes right after the other two, close enough in time
# and place to make a double click across them. The presses alternate
# between opposite edges so each point's lines cross the surface.
case_edges() {
    start
    geometry "$drawing"
    local ox=$gx oy=$gy batch i words points
    for batch in top_bottom left_right; do
        words=()
        points=()
        for ((i = 0; i < 500; i++)); do
            if [[ $batch == top_bottom ]]; then
                words+=(@r $((ox + i + 1)) $((oy - 1)) click 1 @w $((i + 1)) 0 click 1 @s "$i" 0 click 1)
                words+=(@r $((ox + i + 1)) $((oy + 502)) click 1 @w $((i + 1)) 501 click 1 @s "$i" 499 click 1)
                points+=("$i" 0 "$i" 499)
            else
                words+=(@r $((ox - 1)) $((oy + i + 1)) click 1 @w 0 $((i + 1)) click 1 @s 0 "$i" click 1)
                words+=(@r $((ox + 502)) $((oy + i + 1)) click 1 @w 501 $((i + 1)) click 1 @s 499 "$i" click 1)
                points+=(0 "$i" 499 "$i")
            fi
        done
        step "$batch: $((${#points[@]} / 2)) edge pixels, the border and the screen around them"
        drive @w 0 0 click 1 @w 501 0 click 1 @w 0 501 click 1 @w 501 501 click 1 "${words[@]}" \
            @s "${kTail[0]}" "${kTail[1]}" click 1 @s "${kTail[2]}" "${kTail[3]}" click 1 \
            @s "${kTail[4]}" "${kTail[5]}" click 1
        probe expect-surface "$drawing" "${points[@]}" "${kTail[@]}"
        clear_surface
    done
    summary
    end_by_closing_panel
}

# Presses anywhere on the control panel but its buttons do nothing, and a
# button pressed and released elsewhere does not act. Meanwhile a chain is
# under way on the surface and must carry on as if nothing happened.
case_panel() {
    start
    local words=() x y
    for ((x = 0; x < 220; x++)); do
        words+=(@p "$x" 0 click 1 @p "$x" 124 click 1)
    done
    for ((y = 1; y < 124; y++)); do
        words+=(@p 0 "$y" click 1 @p 219 "$y" click 1)
    done
    # between Clear and Exit, right of Exit, the text, between Curve Color and
    # the swatch, the swatch, right of it, below Curve Color
    local -r spots=(88 20 190 20 60 55 92 82 136 84 200 84 48 110)
    for ((x = 0; x < ${#spots[@]}; x += 2)); do
        words+=(@p "${spots[x]}" "${spots[x + 1]}" click 1 @p "${spots[x]}" "${spots[x + 1]}" click 3)
    done

    step "two points, $((${#words[@]} / 5)) presses on the panel's edges and empty area, two points"
    drive @s 60 300 click 1 @s 110 90 click 1 "${words[@]}" @s 220 120 click 1 @s 260 260 click 1
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260
    expect_swatch_blue
    expect_no_dialog

    step "Exit, Clear and Curve Color pressed, then released off the button"
    drive @p 130 20 mousedown 1 @p 200 110 mouseup 1 \
        @p 46 20 mousedown 1 @s 300 300 mouseup 1 \
        @p 48 82 mousedown 1 @r 900 700 mouseup 1 \
        @s 330 420 click 1 @s 450 380 click 1
    probe expect-surface "$drawing" 60 300 110 90 220 120 260 260 330 420 450 380
    expect_no_dialog
    expect_running
    expect_released

    step "Exit pressed, dragged off and back on, released"
    summary
    drive @p 130 20 mousedown 1 @p 200 110 @p 131 21 mouseup 1
    expect_exit 0
}

join_plus() {
    local IFS=+
    echo "$*"
}

# Every button X delivers, under every combination of four modifiers and
# with the caps and num locks on: pointer buttons add a point, wheel
# "buttons" 4 to 7 scroll and add none.
case_buttons() {
    start
    local -r keys=(shift ctrl alt super) held=(shift control mod1 mod4)
    local -r pointing=(1 2 3 8 9 10) wheel=(4 5 6 7)
    local i
    step "each modifier key reaches the X server as its modifier"
    for i in "${!keys[@]}"; do
        xdotool keydown --delay 0 "${keys[i]}" || fail "xdotool keydown ${keys[i]}"
        probe expect-modifiers "$panel" "${held[i]}"
        xdotool keyup --delay 0 "${keys[i]}" || fail "xdotool keyup ${keys[i]}"
        expect_released
    done

    local lock lock_state combo combo_keys b points words spots seed=1
    for lock in none Caps_Lock Num_Lock; do
        lock_state=()
        if [[ $lock != none ]]; then
            xdotool key --delay 0 "$lock" || fail "xdotool key $lock"
            lock_state=("$([[ $lock == Caps_Lock ]] && echo lock || echo mod2)")
            probe expect-modifiers "$panel" "${lock_state[@]}"
        fi
        words=()
        points=()
        for ((combo = 0; combo < 16; combo++)); do
            combo_keys=()
            for i in "${!keys[@]}"; do
                ((combo >> i & 1)) && combo_keys+=("${keys[i]}")
            done
            scatter spots $((${#pointing[@]} + ${#wheel[@]})) $((seed++))
            [[ $combo -eq 0 ]] || words+=(keydown "$(join_plus "${combo_keys[@]}")")
            for i in "${!pointing[@]}"; do
                words+=(@s "${spots[2 * i]}" "${spots[2 * i + 1]}" click "${pointing[i]}")
                points+=("${spots[2 * i]}" "${spots[2 * i + 1]}")
            done
            for i in "${!wheel[@]}"; do
                b=$((${#pointing[@]} + i))
                words+=(@s "${spots[2 * b]}" "${spots[2 * b + 1]}" click "${wheel[i]}")
            done
            [[ $combo -eq 0 ]] || words+=(keyup "$(join_plus "${combo_keys[@]}")")
        done
        step "lock $lock: buttons ${pointing[*]} and wheel ${wheel[*]} under 16 modifier combinations"
        drive "${words[@]}" @s "${kTail[0]}" "${kTail[1]}" click 1 @s "${kTail[2]}" "${kTail[3]}" click 1 \
            @s "${kTail[4]}" "${kTail[5]}" click 1
        probe expect-surface "$drawing" "${points[@]}" "${kTail[@]}"
        probe expect-modifiers "$panel" "${lock_state[@]}"
        clear_surface
        if [[ $lock != none ]]; then
            xdotool key --delay 0 "$lock" || fail "xdotool key $lock"
        fi
        expect_released
    done
    summary
    end_by_closing_panel
}

# Presses close together in time: every press is a point, whether the
# toolkit calls it a double click or not.
case_multi_click() {
    start
    local rows=() b
    for b in 1 2 3 8 9 10; do
        rows+=("double click, button $b|@s 50 60 click --repeat 2 $b|50 60 50 60")
        rows+=("triple click, button $b|@s 50 60 click --repeat 3 $b|50 60 50 60 50 60")
    done
    rows+=(
        "four presses in a row|@s 50 60 click --repeat 4 1|50 60 50 60 50 60 50 60"
        "double click with shift and ctrl held|keydown shift+ctrl @s 50 60 click --repeat 2 3 keyup shift+ctrl|50 60 50 60"
        "left then right button on one pixel|@s 50 60 click 1 click 3|50 60 50 60"
        "double click from the border onto the surface|@w 0 101 click 1 @s 0 100 click 1|0 100"
        "double click from the surface onto the border|@s 0 100 click 1 @w 0 101 click 1|0 100"
        "double click from the control panel onto the surface|@p 200 110 click 1 @s 199 109 click 1|199 109"
        "double click from the surface onto the control panel|@s 199 109 click 1 @p 200 110 click 1|199 109"
        "press, drag across the surface, release|@s 100 100 mousedown 1 @s 300 300 mouseup 1|100 100"
        "press, drag off the window, release|@s 100 100 mousedown 1 @r 900 700 mouseup 1|100 100"
        "press on the border, drag onto the surface, release|@w 0 200 mousedown 1 @s 200 200 mouseup 1|"
        "press off the window, drag onto the surface, release|@r 900 700 mousedown 1 @s 200 200 mouseup 1|"
        "three buttons held together on the surface|@s 100 100 mousedown 1 @s 300 300 mousedown 3 @s 150 400 mousedown 2 mouseup 2 mouseup 3 mouseup 1|100 100 300 300 150 400"
    )
    run_press_rows "${rows[@]}"
    summary
    end_by_closing_panel
}

# A press while another button is held goes, on X, to the window that took
# the first press. Only presses with the pointer over the surface are points.
case_held_button() {
    start
    local rows=(
        "hold 1 on the surface, press 3 on the border|@s 100 100 mousedown 1 @w 0 200 click 3 mouseup 1|100 100"
        "hold 1 on the surface, press 3 over the control panel|@s 100 100 mousedown 1 @p 200 110 click 3 mouseup 1|100 100"
        "hold 1 on the surface, press 3 off both windows|@s 100 100 mousedown 1 @r 900 700 click 3 mouseup 1|100 100"
        # While a button is held, the windowing system gives every press to
        # the window that took the first one: these presses never reach the
        # surface.
        "hold 1 on the border, press 3 on the surface|@w 0 200 mousedown 1 @s 200 200 click 3 mouseup 1|"
        "hold 1 over the control panel, press 3 on the surface|@p 200 110 mousedown 1 @s 200 200 click 3 mouseup 1|"
    )
    run_press_rows "${rows[@]}"
    summary
    end_by_closing_panel
}

# Sends the presses in one xdotool run, then waits for the surface to show
# the given points, and says how long each took.
burst() {
    local -n expected_points=$1
    shift
    local start sent
    start=$(now_ms)
    drive "$@"
    sent=$(now_ms)
    probe expect-surface "$drawing" "${expected_points[@]}"
    step "sent in $((sent - start)) ms, all shown $(($(now_ms) - sent)) ms later"
}

# 500 presses as fast as the X server takes them, scattered and then each
# within double-click reach of the one before; the program must draw all of
# them and still take input. Last, Exit straight after a burst.
case_burst() {
    start
    local spots words=() i
    scatter spots 500 2024
    for ((i = 0; i < 1000; i += 2)); do
        words+=(@s "${spots[i]}" "${spots[i + 1]}" click 1)
    done
    step "500 scattered presses"
    burst spots "${words[@]}"
    clear_surface

    local walk=()
    words=()
    for ((i = 0; i < 500; i++)); do
        walk+=($((20 + 3 * (i % 150))) $((40 + 120 * (i / 150) + 2 * (i % 7))))
        words+=(@s "${walk[2 * i]}" "${walk[2 * i + 1]}" click 1)
    done
    step "500 presses, each 3 pixels from the one before"
    burst walk "${words[@]}"
    clear_surface
    press_points "${kTail[@]}" 60 300
    probe expect-surface "$drawing" "${kTail[@]}" 60 300
    expect_swatch_blue
    end_by_closing_panel

    start
    words=()
    for ((i = 0; i < 1000; i += 2)); do
        words+=(@s "${spots[i]}" "${spots[i + 1]}" click 3)
    done
    step "500 scattered presses and Exit in the same breath"
    drive "${words[@]}" @b 130 20 click 1
    expect_exit 0
    summary
}

# Opens the color dialog and, while it is up, presses on the part of the
# surface it leaves uncovered and asks both windows to close: the dialog is
# modal, so none of it may have any effect.
# Sets `dialog` to the dialog's window id, once it has the keyboard focus.
open_dialog_under_fire() {
    local words=() i sx sy
    dialog=$(open_color_dialog)
    dialogs=$((dialogs + 1))
    geometry "$dialog"
    local dx=$gx dy=$gy dw=$gw dh=$gh
    geometry "$drawing"
    for ((i = 0; i < ${#kUncovered[@]}; i += 2)); do
        sx=$((gx + 1 + kUncovered[i])) sy=$((gy + 1 + kUncovered[i + 1]))
        if ((sx >= dx && sx < dx + dw && sy >= dy && sy < dy + dh)); then
            fail "the color dialog covers surface pixel (${kUncovered[i]}, ${kUncovered[i + 1]})"
        fi
        words+=(@s "${kUncovered[i]}" "${kUncovered[i + 1]}" click $((i / 2 % 3 + 1)))
    done
    drive "${words[@]}"
    close_window "$panel" "$drawing"
    wait_dialog_focus "$dialog"
}

# Pixels right of and below where the dialog shows (it is placed at the
# screen's corner); checked against its real place each time.
readonly kUncovered=(450 100 480 480 100 450 350 350)

# Ten rounds of: cancel (by Escape or by closing the dialog), two points,
# confirm a color, two points. Colors include the surface's white and the
# colors of the crosses and the control polygon.
case_color_dialog() {
    start
    local -r colors=(
        '#000000 0 0 0' '#ffffff 255 255 255' '#c80000 200 0 0' '#0000c8 0 0 200' '#010203 1 2 3'
        '#fefdfc 254 253 252' '#00ff00 0 255 0' '#808080 128 128 128' '#123456 18 52 86' '#ff00ff 255 0 255'
    )
    local steps=() round html r g b spots swatch=(0 0 200)
    for round in "${!colors[@]}"; do
        read -r html r g b <<<"${colors[round]}"
        step "round $((round + 1)): cancel, two points, $html, two points"
        open_dialog_under_fire
        if ((round % 2 == 0)); then
            xdotool key --delay 0 Escape || fail "xdotool Escape"
        else
            close_window "$dialog"
        fi
        probe wait-unmapped "$dialog"
        scatter spots 4 $((round + 100))
        press_points "${spots[@]:0:4}"
        steps+=("${spots[@]:0:4}")
        probe expect-surface "$drawing" "${steps[@]}"
        # the program has seen the presses after the cancel, so any change
        # the cancel made would show by now
        probe expect-rect "$panel" 96 72 81 25 "${swatch[@]}"

        open_dialog_under_fire
        xdotool key --delay 0 alt+h ctrl+a || fail "xdotool keys to the HTML field"
        xdotool type --delay 0 "$html" || fail "xdotool typing $html"
        xdotool key --delay 0 Return || fail "xdotool Return"
        probe wait-unmapped "$dialog"
        swatch=("$r" "$g" "$b")
        probe expect-rect "$panel" 96 72 81 25 "${swatch[@]}"
        press_points "${spots[@]:4:4}"
        steps+=(color "$r" "$g" "$b" "${spots[@]:4:4}")
        probe expect-surface "$drawing" "${steps[@]}"
        expect_running
    done
    expect_released
    summary
    end_by_closing_panel
}

# The keyboard focus must be on the dialog, also after presses elsewhere.
wait_dialog_focus() {
    local focus='' deadline=$(($(now_ms) + kWait * 1000))
    until [[ $focus == "$1" ]]; do
        (($(now_ms) < deadline)) || fail "the color dialog lost the keyboard focus to window $focus"
        sleep 0.05
        focus=$(xdotool getwindowfocus 2>/dev/null || true)
    done
}

# Clear after every number of points from none to past the second segment:
# the next four points must start a fresh chain on a white surface.
case_clear() {
    start
    local n spots rows=()
    local -r fresh=(400 100 300 50 150 200 40 450)
    for n in 0 1 2 3 4 5 6 7 8; do
        scatter spots "$n" $((n + 7))
        rows+=("Clear after $n point(s)|$(press_words "${spots[@]}")@b 46 20 click 1 $(press_words "${fresh[@]}")|${fresh[*]}")
    done
    local words=() i
    scatter spots 50 99
    for ((i = 0; i < 98; i += 2)); do
        words+=(@s "${spots[i]}" "${spots[i + 1]}" click 1 @p 46 20 click 1)
    done
    # only the last Clear decides what the surface shows, so it must count
    words+=(@s "${spots[98]}" "${spots[99]}" click 1 @b 46 20 click 1)
    rows+=(
        "Clear double clicked mid-segment|@s 60 300 click 1 @s 110 90 click 1 @b 46 20 click --repeat 2 1 $(press_words "${fresh[@]}")|${fresh[*]}"
        "50 times a point and Clear, as fast as they go|${words[*]} $(press_words "${fresh[@]}")|${fresh[*]}"
    )
    run_press_rows "${rows[@]}"
    summary
    end_by_closing_panel
}

# Ways to end the program, each from a fresh start: all must end it with
# exit code 0 and without a hang. Those that can first check that the
# program drew the points it was given.

# The first N points of kChain, shown on the surface.
draw_chain() {
    press_points "${kChain[@]:0:2*$1}"
    probe expect-surface "$drawing" "${kChain[@]:0:2*$1}"
}

ending_exit_after() {
    draw_chain "$1"
    press_exit
}
ending_exit_double_clicked() {
    drive @s 60 300 click 1 @b 130 20 click --repeat 2 1
}
# Presses go on where the drawing window was (it may be gone by then).
ending_exit_then_presses() {
    geometry "$drawing"
    drive @s 60 300 click 1 @b 130 20 click 1 \
        @r $((gx + 111)) $((gy + 91)) click 1 @r $((gx + 221)) $((gy + 121)) click 3 @r $((gx + 261)) $((gy + 261)) click 2
}
ending_clear_then_exit() {
    drive @s 60 300 click 1 @s 110 90 click 1 @b 46 20 click 1 @p 130 20 click 1
}
ending_panel_while_drawing_shown() {
    draw_chain 3
    close_window "$panel"
}
ending_panel_twice() {
    draw_chain 1
    close_window "$panel" "$panel"
}
ending_drawing_and_panel_at_once() {
    draw_chain 2
    close_window "$drawing" "$panel"
}
ending_drawing_twice_then_exit() {
    draw_chain 3
    close_window "$drawing" "$drawing"
    probe wait-unmapped "$drawing"
    expect_running
    press_exit
}
# Exit is pressed by screen position: the panel may be gone by then.
ending_panel_and_exit_at_once() {
    geometry "$panel"
    close_window "$panel"
    drive @r $((gx + 130)) $((gy + 20)) click 1
}
ending_panel_during_dialog() {
    draw_chain 2
    open_dialog_under_fire
    xdotool key --delay 0 Escape || fail "xdotool Escape"
    probe wait-unmapped "$dialog"
    # The close requests came while the dialog was up; after it the program
    # must still be here and drawing.
    press_points "${kChain[@]:4:4}"
    probe expect-surface "$drawing" "${kChain[@]:0:8}"
    expect_running
    close_window "$panel"
}

case_endings() {
    local -r endings=(
        'exit_after 1' 'exit_after 2' 'exit_after 3' 'exit_after 4' 'exit_after 6' exit_double_clicked
        exit_then_presses clear_then_exit panel_while_drawing_shown panel_twice drawing_and_panel_at_once
        drawing_twice_then_exit panel_and_exit_at_once panel_during_dialog
    )
    local ending
    for ending in "${endings[@]}"; do
        step "ending: $ending"
        start
        # shellcheck disable=SC2086 # a name and its arguments
        ending_$ending
        expect_exit 0
    done
    summary
}

[[ $scenario =~ ^($kCases)$ ]] || usage
setup
start_xvfb
"case_$scenario"
step "passed"

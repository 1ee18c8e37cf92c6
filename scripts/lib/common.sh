# shellcheck shell=bash
# What the commands share (scripts/*, .ci/run, bench/run, fuzz/run), sourced
# at their start, after `set -euo pipefail`. Sourcing it moves to the tree's
# root and sets:
#
#   root                    the tree's root, an absolute path
#   cores                   how many jobs a build or a test run takes at once
#   as_root CMD [ARG]...    runs CMD as root: directly if this is root, else
#                           through sudo
#   at_exit CMD [ARG]...    runs CMD when the script ends, however it ends;
#                           the last one given runs first
#   stage NAME CMD [ARG]... runs CMD as a stage: says "== NAME", times it and
#                           keeps its result for the summary. A failing stage
#                           ends the script (set -e holds inside CMD, a
#                           function included).
#   stage --keep-going NAME CMD [ARG]...
#                           the same, but a failure is kept for the summary
#                           and the script goes on; it ends with exit code 1
#                           all the same. set -e does not hold inside CMD
#                           here, so a function must chain its commands
#                           with &&.
#   summarize [--failed] LINE
#                           adds a line to the summary; a failed one makes
#                           the script end with exit code 1
#
# The summary is printed when the script ends, however it ends, after the
# at_exit commands; a stage the script ended in is listed as FAILED.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
readonly root
cd "$root" || exit

cores=$(nproc)
# shellcheck disable=SC2034 # for the scripts that source this
readonly cores

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

common_exit_commands=()
common_summary=()
common_failed=no
common_stage=
common_stage_start=0

at_exit() {
    common_exit_commands=("$(printf '%q ' "$@")" "${common_exit_commands[@]}")
}

summarize() {
    if [ "$1" = --failed ]; then
        common_failed=yes
        shift
    fi
    common_summary+=("$1")
}

stage() {
    local keep_going=no
    if [ "$1" = --keep-going ]; then
        keep_going=yes
        shift
    fi
    local name=$1 start=$SECONDS status=0
    shift
    echo "== $name"
    common_stage=$name common_stage_start=$start
    if [ $keep_going = yes ]; then
        "$@" || status=$?
    else
        "$@"
    fi
    common_stage=
    if [ $status -eq 0 ]; then
        summarize "$name: passed in $((SECONDS - start)) s"
    else
        summarize --failed "$name: FAILED (exit code $status) in $((SECONDS - start)) s"
    fi
}

common_on_exit() {
    local status=$? command
    trap - EXIT
    set +e
    for command in "${common_exit_commands[@]}"; do
        eval "$command"
    done
    if [ -n "$common_stage" ]; then
        summarize --failed "$common_stage: FAILED (exit code $status) in $((SECONDS - common_stage_start)) s"
    fi
    if [ ${#common_summary[@]} -gt 0 ]; then
        echo "== summary of $(basename "$(dirname "$0")")/$(basename "$0")"
        printf '   %s\n' "${common_summary[@]}"
    fi
    [ $status -ne 0 ] || [ $common_failed = no ] || status=1
    exit "$status"
}
trap common_on_exit EXIT

#!/usr/bin/env bash
# Launch to the window on screen, under Xvfb: with a generated plan named on the command line
# (to the window titled after the plan) and with no file (to the main window), the two
# alternating, each a first start with fresh settings, runtime and temporary folders.
#
#   bench/launch.sh [program] [tasks] [runs]
#
# program defaults to build-bench/bin/VelmoraProject (a Release build); vlx is taken from
# beside it. Prints every run, then the median of each launch and their difference.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build-bench/bin/VelmoraProject}")
tasks=${2:-100000}
runs=${3:-3}
vlx=$(dirname "$program")/vlx
for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "launch.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$program" ] && [ -x "$vlx" ] || { echo "launch.sh: no $program or $vlx" >&2; exit 1; }

work=$(mktemp -d /tmp/vl-launch-XXXXXX)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

plan=$work/plan.vlpx
"$vlx" gen "$tasks" "$plan" >/dev/null

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

now() { date +%s.%N; }

# One launch: seconds from the start until a window of that title exists.
launch() {
    local title=$1; shift
    local home
    home=$(mktemp -d "$work/home-XXXXXX")
    mkdir -p "$home/.config" "$home/tmp" "$home/run"
    chmod 700 "$home/run"
    local env=(env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" TMPDIR="$home/tmp"
               QT_QPA_PLATFORM=xcb)
    local start end pid
    start=$(now)
    "${env[@]}" "$program" "$@" >/dev/null 2>&1 &
    pid=$!
    end=
    for _ in $(seq 12000); do
        if xwininfo -root -tree 2>/dev/null | grep -qF "\"$title\""; then
            end=$(now)
            break
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    # Asked to quit as a later launch would; a window that stays is ended.
    "${env[@]}" "$program" quit >/dev/null 2>&1 || true
    for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    [ -n "$end" ] || { echo "launch.sh: no window \"$title\"" >&2; return 1; }
    echo "$start $end" | awk '{ printf "%.3f\n", $2 - $1 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

withFile=()
noFile=()
for run in $(seq "$runs"); do
    a=$(launch "plan - Velmora Project" "$plan")
    b=$(launch "Velmora Project")
    withFile+=("$a")
    noFile+=("$b")
    echo "run $run: with $tasks tasks ${a} s, no file ${b} s"
done
mf=$(printf '%s\n' "${withFile[@]}" | median)
mn=$(printf '%s\n' "${noFile[@]}" | median)
echo "median: with $tasks tasks ${mf} s, no file ${mn} s, difference $(echo "$mf $mn" | awk '{ printf "%.3f", $1 - $2 }') s"
echo "load: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

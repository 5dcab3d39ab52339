#!/bin/bash
# Frame times of the game's window in lessons driven by the route autopilot, measured the same
# way each time: 1280x720, llvmpipe on two drawing threads pinned to two cores, 1200 frames from
# the moment the autopilot has the car.
#
#   bench/window_frames.sh [LESSON...]      (every lesson, 0 to 39, when none is named)
#
# Prints one line a run: lesson, run, p50 p90 p99 frame time and processor time per frame in
# ms (the whole game's, drawing threads included: compare changes by it, it is far steadier
# than the frame times on a shared machine). Settings from the environment:
#   VELORIN_BUILD  build folder holding src/app/velorin       (build/release)
#   REPS           runs per lesson                         (1)
#   FRAMES         frames timed per run                    (1200)
#   CORES          cores the game runs on                  (2,3)
#   SIZE           window size                             (1280x720)
#   LOAD           busy loops beside the game on its cores, to see whether the figures hold
#                  on a machine that is not idle           (0)
#   CARD           "keep" leaves the lesson's card up, unread, over the timed frames; by
#                  default its OK is pressed, as a player does before driving off
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${VELORIN_BUILD:-$here/build/release}
program=$build/src/app/velorin
reps=${REPS:-1}
frames=${FRAMES:-1200}
cores=${CORES:-2,3}
size=${SIZE:-1280x720}
threads=$(($(tr ',' '\n' <<<"$cores" | wc -l)))
load=${LOAD:-0}
card=${CARD:-}

if [[ ! -x $program ]]; then
    echo "window_frames: no program at $program (build first, or set VELORIN_BUILD)" >&2
    exit 1
fi

# When each first-mode lesson's introduction hands the car over; the other modes begin at once.
introductions=(7 13 13 19.5 10 11 9 9 6 2)

# The scenario that leads the timed frames into lesson $1: the lesson before it done, the
# lesson loaded, the autopilot driving its route (as fast as each limit allows on the open
# road), its card closed unless CARD=keep, and no authoring error on the way.
lesson_script() {
    local level=$1 start=0.5 drive="autopilot route"
    ((level < 10)) && start=${introductions[level]}
    ((level / 10 == 2)) && drive="autopilot route 90"
    ((level > 0)) && echo "store int Level$((level - 1)) 1"
    echo "static mainmenu.levlno $level"
    echo "load gameplay"
    echo "at $start $drive"
    if [[ $card != keep ]]; then
        echo "at $(awk "BEGIN { print $start + 1 }") press HUD/objectpanl/ok"
        echo "expect hidden HUD/objectpanl"
    fi
    echo "at $(awk "BEGIN { print $start + 2 }") expect errors 0"
}

lessons=("$@")
((${#lessons[@]} > 0)) || lessons=($(seq 0 39))

work=$(mktemp -d)
busy=()
stop_load() {
    ((${#busy[@]} == 0)) || kill "${busy[@]}" 2>/dev/null || true
    busy=()
}
trap 'stop_load; rm -rf "$work"' EXIT

# Other programs wanting the same cores, as on a player's machine that is doing something else.
start_load() {
    for _ in $(seq "$load"); do
        taskset -c "$cores" sh -c 'while :; do :; done' &
        busy+=($!)
    done
}
for level in "${lessons[@]}"; do
    lesson_script "$level" >"$work/lesson$level.scn"
    for rep in $(seq "$reps"); do
        data=$(mktemp -d "$work/data.XXXX")
        start_load
        if ! SDL_AUDIODRIVER=dummy LP_NUM_THREADS=$threads taskset -c "$cores" \
            xvfb-run -a -s "-screen 0 ${size}x24" \
            "$program" --data-dir "$data" --content "$here/content" --windowed "$size" \
            --script "$work/lesson$level.scn" --bench-frames "$frames" >"$work/out" 2>&1; then
            echo "window_frames: lesson $level run $rep failed:" >&2
            cat "$work/out" >&2
            exit 1
        fi
        stop_load
        awk -v level="$level" -v rep="$rep" '
            /^frame time ms:/ { p50 = $5; p90 = $7; p99 = $9 }
            /^processor ms per frame:/ { processor = $5 }
            END { printf "lesson %2d run %d  p50 %6.2f  p90 %6.2f  p99 %6.2f  processor %6.2f\n",
                         level, rep, p50, p90, p99, processor }' "$work/out"
        rm -rf "$data"
    done
done

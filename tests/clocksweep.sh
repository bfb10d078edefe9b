#!/usr/bin/env bash
# Runs the whole test suite with the wall clock shifted to awkward days, in UTC and in
# Europe/Berlin, to prove that no test depends on today's date or the machine's zone.
#   tests/clocksweep.sh [build-folder] [extra ctest arguments...]
# The build folder (default build-sweep beside the sources) is configured and built like
# scripts/test.sh; each zone reconfigures only the tests' environment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-sweep}
[ $# -gt 0 ] && shift
jobs=${VL_SWEEP_JOBS:-$(nproc)}

preload=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketime\.so\.1$' || true)
if [ -z "$preload" ]; then
    echo "clocksweep: libfaketime is missing (scripts/deps.sh installs faketime)" >&2
    exit 2
fi

# Local wall times, read in each test's own zone; the clock runs on from there.
moments=(
    "2026-12-27 09:00:00"   # a new year inside the empty plan's range
    "2028-02-29 09:00:00"   # a leap day
    "2026-03-29 01:58:00"   # Berlin springs forward at 02:00 while the tests run
    "2026-10-25 02:30:00"   # Berlin falls back: this hour comes twice
    "2038-01-15 09:00:00"   # days before signed 32-bit seconds end; ranges reach past it
)
zones=(UTC Europe/Berlin)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVL_SANITIZE=ON -DVL_BUILD_TESTS=ON \
    -DVL_TEST_PRELOAD="$preload" >/dev/null
cmake --build "$build" -j "$jobs"

failed=()
for zone in "${zones[@]}"; do
    cmake -S "$root" -B "$build" -DVL_TEST_TZ="$zone" >/dev/null
    for moment in "${moments[@]}"; do
        echo "== $zone, $moment"
        # Only the wall clock moves: timers keep the real monotonic clock, and file times read
        # back what was written (tests set them to dates of their own).
        if ! (cd "$build" && FAKETIME="@$moment" FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 \
                ctest --output-on-failure -j "$jobs" "$@"); then
            failed+=("$zone $moment")
        fi
    done
done
cmake -S "$root" -B "$build" -DVL_TEST_TZ=UTC >/dev/null

if [ ${#failed[@]} -ne 0 ]; then
    printf 'clocksweep: failed at %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "clocksweep: all passed"

#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_BUILD_TESTS=OFF
cmake --build "$root/build" -j "$(nproc)"
if [ -x "$root/build/bin/VelmoraProject" ]; then
  exec "$root/build/bin/VelmoraProject" "$@"
fi
echo "Built the libraries and tools in $root/build/bin."

#!/usr/bin/env bash
# Builds the editor (optimised) and starts it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DBRAVIK_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j"$(nproc)"
exe="$root/build/release/src/bravik"
exec "$exe" "$@"

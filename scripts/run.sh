#!/usr/bin/env bash
# Builds the editor (optimised) and starts it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
. "$root/scripts/release-config.sh"
release_configure "$root" "$root/build/release" -DBRAVIK_TESTS=OFF
cmake --build "$root/build/release" -j"$(nproc)"
exe="$root/build/release/src/bravik"
exec "$exe" "$@"

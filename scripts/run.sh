#!/usr/bin/env bash
# Builds the editor (optimised) and starts it. Arguments go to the program.
set -euo pipefail
# Without a graphical session Qt would only abort with its own words, after
# the whole build.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "bravik: the editor needs a graphical session (DISPLAY or WAYLAND_DISPLAY); none is set" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
. "$root/scripts/release-config.sh"
release_configure "$root" "$root/build/release" -DBRAVIK_TESTS=OFF
cmake --build "$root/build/release" -j"$(nproc)"
exe="$root/build/release/src/bravik"
exec "$exe" "$@"

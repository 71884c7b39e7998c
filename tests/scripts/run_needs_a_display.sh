#!/usr/bin/env bash
# scripts/run.sh without a graphical session: one line, exit 1, and nothing
# built. The script runs from a copy whose dependency and build steps fail
# loudly, so that a missed check shows here instead of building.
set -u
source_dir=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/scripts"
cp "$source_dir/scripts/run.sh" "$tree/scripts/"
for stub in deps.sh release-config.sh; do
  printf '#!/usr/bin/env bash\necho "reached %s" >&2\nexit 3\n' "$stub" >"$tree/scripts/$stub"
  chmod +x "$tree/scripts/$stub"
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM bash "$tree/scripts/run.sh" 2>&1)
rc=$?
expected="bravik: the editor needs a graphical session (DISPLAY or WAYLAND_DISPLAY); none is set"
if [ "$rc" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "exit $rc, said: $out" >&2
  exit 1
fi
# With a display named, the check lets it through to the build.
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:0 bash "$tree/scripts/run.sh" 2>&1)
if [ "$out" != "reached deps.sh" ]; then
  echo "with DISPLAY set, said: $out" >&2
  exit 1
fi

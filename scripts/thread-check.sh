#!/usr/bin/env bash
# Builds the editor's tests with ThreadSanitizer into build/tsan and runs the
# tests that draw the views on the thread pool, each in a process of its own
# (so that a report names the one test that raced). Qt's libraries are not
# instrumented: what they do inside is left out, and the views' hand-overs to
# the pool are announced to the checker in src/editor/ViewRender.cpp. Not
# part of scripts/test.sh: the build alone takes about ten minutes.
# Usage: scripts/thread-check.sh [gtest filter]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
build="$root/build/tsan"
jobs=${BRAVIK_JOBS:-$(nproc)}
filter=${1:-'ViewRenderTest.*:PlayBack*:Messages*:FileCommands*'}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRAVIK_TESTS=ON -DBRAVIK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -O1 -g -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" -j"$jobs" --target test_editor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'called_from_lib:libQt6Core.so.6\ncalled_from_lib:libQt6Gui.so.6\ncalled_from_lib:libQt6Widgets.so.6\n' >"$work/qt.supp"
export QT_QPA_PLATFORM=offscreen HOME="$work" XDG_CONFIG_HOME="$work/.config"
export TSAN_OPTIONS="suppressions=$work/qt.supp halt_on_error=0"
failed=0
for t in $("$build/tests/test_editor" --gtest_list_tests --gtest_filter="$filter" | awk '/^[^ ]/{s=$1} /^  /{print s $1}'); do
  if ! "$build/tests/test_editor" --gtest_filter="$t" --gtest_brief=1 >"$work/log" 2>&1; then
    echo "FAILED or raced: $t"
    grep -A30 'WARNING: ThreadSanitizer' "$work/log" | head -60 || tail -20 "$work/log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "No data race in: $filter"
exit "$failed"

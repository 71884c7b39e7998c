#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" test
build="$root/build/test"
# BRAVIK_JOBS bounds the parallel compile and test jobs (default: every core).
jobs=${BRAVIK_JOBS:-$(nproc)}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBRAVIK_SANITIZE=ON -DBRAVIK_WERROR=ON \
  -DBRAVIK_TESTS=ON -DBRAVIK_BENCH=ON >/dev/null
cmake --build "$build" -j"$jobs"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 600

# The core's tests once more as the optimised build compiles them (its
# compiler, instruction set and optimiser): the geometry and drawing rules
# must give the same values there as here. The editor itself is compiled
# there too, so that what the run command builds is known to build.
. "$root/scripts/release-config.sh"
check="$root/build/release-check"
release_configure "$root" "$check" -DBRAVIK_TESTS=ON -DBRAVIK_GUI=ON
cmake --build "$check" -j"$jobs" --target bravik test_model test_formats test_render
for t in model formats render; do
  "$check/tests/test_$t" --gtest_brief=1
done

# The rasterisers' plain vector path, which no processor here would take,
# built as the release build is and checked by the renderer's tests.
generic="$root/build/generic-check"
release_configure "$root" "$generic" -DBRAVIK_TESTS=ON -DBRAVIK_GUI=OFF -DBRAVIK_GENERIC_VECTORS=ON
cmake --build "$generic" -j"$jobs" --target test_render
"$generic/tests/test_render" --gtest_brief=1

# The configuration of the optimised build, shared by scripts/run.sh,
# scripts/test.sh and bench/run (sourced, not run): clang when present (its
# code for the renderer's inner loops is markedly faster than GCC 12's), tuned
# for the processor of the machine that builds and runs it.
#
# release_configure SOURCE BUILD [cmake options...]
release_configure() {
  local src=$1 dir=$2
  shift 2
  local cxx=g++
  if command -v clang++ >/dev/null; then cxx=clang++; fi
  # A build folder set up with another compiler starts afresh (CMake would
  # otherwise drop the options given along with the new compiler).
  if [ -f "$dir/CMakeCache.txt" ]; then
    local had
    had=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
    if [ "$(basename "$had")" != "$cxx" ]; then rm -rf "$dir"; fi
  fi
  cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRAVIK_NATIVE=ON -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
}

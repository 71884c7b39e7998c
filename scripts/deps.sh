#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/deps.sh [test]   ("test" adds the test-only packages)
set -euo pipefail
pkgs=(cmake g++ clang make pkg-config qt6-base-dev libgl-dev)
if [ "${1:-}" = test ]; then
  pkgs+=(libgtest-dev libgmock-dev libbenchmark-dev libassimp-dev libosmesa6-dev xvfb python3)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

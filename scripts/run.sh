#!/usr/bin/env bash
# Installs what is missing, builds TAVO (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tavo_install_deps
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DTAVO_BUILD_TESTS=OFF
cmake --build build-release -j "$(nproc)"
if [ ! -x build-release/bin/TAVO ]; then
  echo "TAVO itself is not built yet; the libraries and companion programs are in build-release/bin." >&2
  ls build-release/bin >&2
  exit 1
fi
exec build-release/bin/TAVO "$@"

#!/usr/bin/env bash
# Installs what is missing, builds TAVO (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tavo_install_deps
# Same unity build as the tests, so what CI built is what starts here.
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DTAVO_BUILD_TESTS=OFF
cmake --build build-release -j "$(nproc)"
exec build-release/bin/TAVO "$@"

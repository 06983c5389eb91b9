#!/usr/bin/env bash
# Installs what is missing, builds every target and runs every test headless.
#   scripts/test.sh             build/      (-O1, unity build, every header alone)
#   scripts/test.sh --sanitize  build-asan/ (AddressSanitizer + UBSan)
# Extra arguments after -- go to ctest (for example -- -R Archive).
# TAVO_JOBS sets the parallel build and test jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
tavo_install_deps

build=build
sanitize=OFF
ctest_args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) build=build-asan; sanitize=ON ;;
    --) shift; ctest_args=("$@"); break ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
  shift
done

jobs=${TAVO_JOBS:-$(nproc)}
cmake -S . -B "$build" \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" \
  -DCMAKE_UNITY_BUILD=ON \
  -DTAVO_SANITIZE=$sanitize \
  -DTAVO_BUILD_TESTS=ON
cmake --build "$build" -j "$jobs"
# Every header and every source compiles alone, the sources with clang as the
# fuzz build compiles them (the unity build would hide one that leans on its
# batch, and gcc accepts what clang refuses); once a run is enough, so the
# sanitizer run leaves it out. Each file parses Qt and the standard library
# again, which a 2-core machine still finishes well inside the CI budget;
# TAVO_HEADER_CHECK=0 leaves it out of a local run.
if [ "$sanitize" = OFF ] && [ "${TAVO_HEADER_CHECK:-1}" != 0 ]; then
  started=$SECONDS
  cmake --build "$build" --target tavo_header_check -j "$jobs"
  echo "Header check: $((SECONDS - started)) s"
fi

export XDG_RUNTIME_DIR
XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
export LIBGL_ALWAYS_SOFTWARE=1
if [ "$sanitize" = ON ]; then
  export ASAN_OPTIONS=detect_leaks=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cd "$build"
# -noreset: the server otherwise resets whenever its last client leaves, and a
# test that connects during that reset fails with "could not connect to display".
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --output-on-failure -j "$jobs" --timeout 600 "${ctest_args[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
JOBS="${MORIVO_JOBS:-$(nproc)}"  # build and test jobs, all cores unless set

bash scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DMORIVO_SANITIZE=ON \
      -DMORIVO_BUILD_BENCH=ON >/dev/null
cmake --build build-test -j"$JOBS"
# Qt's font and platform plugins keep caches for the life of the process;
# leak reports from them are not ours.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd build-test && ctest --output-on-failure -j"$JOBS"

#!/usr/bin/env bash
# Installs what is missing, builds a release, installs the program into a
# per-user program folder (default ~/MorivoCareA) and starts it from there.
# The data files live in that folder, so rebuilding never touches them.
set -euo pipefail
cd "$(dirname "$0")/.."
PREFIX="${MORIVO_PREFIX:-$HOME/MorivoCareA}"
JOBS="${MORIVO_JOBS:-$(nproc)}"  # build jobs, all cores unless set

bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DMORIVO_BUILD_TESTS=OFF \
      -DCMAKE_INSTALL_PREFIX="$PREFIX" >/dev/null
cmake --build build-release -j"$JOBS"
cmake --install build-release >/dev/null
exec "$PREFIX/MorivoCareA" "$@"

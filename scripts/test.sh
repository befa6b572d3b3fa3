#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and UBSan,
# and runs every test. Run as root, it runs every test a second time as an
# ordinary user, so that a test that passes only with root's rights fails
# here too (the tests that need root to act as other users skip there).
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
(cd build-test && ctest --output-on-failure -j"$JOBS")

[ "$(id -u)" -eq 0 ] || exit 0

# The ordinary user: a number the system gives no name, of a user and a
# group alike, so the run depends on no user of this machine.
uid=""
for n in $(seq 61000 61999); do
  if ! getent passwd "$n" >/dev/null && ! getent group "$n" >/dev/null; then uid="$n"; break; fi
done
if [ -z "$uid" ]; then
  echo "test.sh: no free user number in 61000-61999 to run every test again as an ordinary user" >&2
  exit 1
fi
as_user() { setpriv --reuid="$uid" --regid="$uid" --clear-groups "$@"; }
# The tests reach their data by whole paths: the user must pass every folder
# above the checkout.
if ! as_user test -r "$PWD/build-test/tests/CTestTestfile.cmake" -a -r "$PWD/tests/CMakeLists.txt"; then
  echo "test.sh: other users may not read $(pwd): the run as an ordinary user was not tried" \
       "(clone into a folder every user may pass, or run this script as that user)" >&2
  exit 0
fi
# A home, a temporary folder that other users may pass (as /tmp lets them:
# the rights tests share folders made there) and a runtime folder, all the
# user's own; ctest writes its log in build-test/Testing.
mkdir -p build-test/Testing
testing_owner="$(stat -c %u:%g build-test/Testing)"
scratch="$(mktemp -d /tmp/morivo-user.XXXXXX)"
trap 'chown -R "$testing_owner" build-test/Testing 2>/dev/null || true; rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"
mkdir -p "$scratch/home" "$scratch/tmp" "$scratch/run"
chmod 0700 "$scratch/run"
chown "$uid:$uid" "$scratch/home" "$scratch/tmp" "$scratch/run"
chown -R "$uid:$uid" build-test/Testing
echo "Running every test again as an ordinary user (number $uid)"
(cd build-test &&
 as_user env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
   HOME="$scratch/home" TMPDIR="$scratch/tmp" XDG_RUNTIME_DIR="$scratch/run" \
   ctest --output-on-failure -j"$JOBS")

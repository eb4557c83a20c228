#!/usr/bin/env bash
# Installs what is missing, builds the game twice (normal, and with the address
# and undefined-behaviour sanitizers) and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The build uses ccache when it is there. Paths are cached relative to this
# checkout, so a fresh clone in another folder reuses the objects of earlier
# runs instead of compiling both trees from nothing.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

echo "== Normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

# The sanitizer tree builds while the tests of the first one run: the
# end-to-end tests spend most of their time waiting on the game, and the
# compiler, at a lower priority, takes the idle processor. Only what its tests
# run is built: the test programs, the data tools and the data tree (the game
# and the widget sheet are exercised by the normal build).
echo "== Sanitizer build (in the background, log in build-asan/build.log)"
mkdir -p build-asan
build_asan() {
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_BUILD_BENCH=OFF >/dev/null
    local targets
    targets=$(cmake --build build-asan --target help | awk '$2 ~ /^test_/ {print $2}')
    # shellcheck disable=SC2086
    nice -n 10 cmake --build build-asan -j"$jobs" --target $targets qhdata bookpack gamedata
}
build_asan >build-asan/build.log 2>&1 &
asan_pid=$!

echo "== Unit tests"
status=0
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300 -LE e2e) || status=$?
# Each end-to-end test has a display of its own and spends nearly all its time
# waiting on the game (a few per cent of a processor): twice as many run at
# once as there are processors.
echo "== End-to-end tests"
(cd build && ctest --output-on-failure -j"$((jobs * 2))" --timeout 300 -L e2e) || status=$?

asan_status=0
wait "$asan_pid" || asan_status=$?
if [ "$asan_status" != 0 ]; then
    tail -50 build-asan/build.log
    echo "The sanitizer build failed (build-asan/build.log)"
    exit "$asan_status"
fi
[ "$status" = 0 ] || exit "$status"

echo "== Unit tests under the sanitizers"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-asan && ctest --output-on-failure -j"$jobs" -LE e2e --timeout 600)

#!/usr/bin/env bash
# Installs what is missing, builds everything with compiler warnings as errors and runs the whole
# test suite through CTest; then builds a second tree with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test under it except those of the embedded browser
# (Chromium brings its own allocator and sandbox). QUIRN_SKIP_SANITIZERS=1 leaves the second
# run out. Fails when a build fails, a test fails or no test ran at all.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
# A compiler cache, when there is one, makes a second build of the same sources (another clone,
# the sanitizer tree) cheap; paths below the repository count relative to it, and the compile
# folder that -g records is left out of the hash so that another clone still hits.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  export CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# Every option is given explicitly: scripts/run.sh configures the same folder without tests.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUIRN_BUILD_TESTS=ON -DQUIRN_WERROR=ON -DQUIRN_SANITIZE=OFF "${launcher[@]}"
cmake --build build
ctest --test-dir build --output-on-failure -j2 --no-tests=error

if [[ "${QUIRN_SKIP_SANITIZERS:-0}" != 1 ]]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQUIRN_BUILD_TESTS=ON -DQUIRN_BUILD_BENCH=OFF -DQUIRN_WERROR=ON -DQUIRN_SANITIZE=ON "${launcher[@]}"
  cmake --build build-sanitize
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --test-dir build-sanitize --output-on-failure -j2 --no-tests=error -LE webengine --timeout 900
fi

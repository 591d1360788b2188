#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for SECONDS (default 60) on its seeds in fuzz/seeds/TARGET. A crash fails the
# run; its input is kept in fuzz/seeds/TARGET as a regression seed to commit with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUIRN_FUZZ=ON -DQUIRN_BUILD_GUI=OFF -DQUIRN_BUILD_TESTS=OFF -DQUIRN_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build build-fuzz --target fuzz_all

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
failed=()
for program in build-fuzz/fuzz/fuzz_*; do
  target=${program##*/fuzz_}
  seeds=fuzz/seeds/$target
  corpus=$(mktemp -d)
  mkdir -p "$seeds"
  echo "fuzzing $target for $seconds s"
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  if ! "$program" -max_total_time="$seconds" -max_len=65536 -timeout=25 -rss_limit_mb=4096 \
      -artifact_prefix="$seeds/crash-" "$corpus" "$seeds" > "build-fuzz/$target.log" 2>&1; then
    tail -40 "build-fuzz/$target.log"
    failed+=("$target")
  fi
  grep -E '^(#[0-9]+ +DONE|Done [0-9]+ runs)' "build-fuzz/$target.log" | tail -1 || true
  rm -rf "$corpus"
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs kept in fuzz/seeds)" >&2
  exit 1
fi
echo "every fuzz target ran $seconds s without a crash"

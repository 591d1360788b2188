#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRN_BUILD_TESTS=OFF -DQUIRN_BUILD_BENCH=OFF >&2
cmake --build build --target quirn-cli >&2
exec build/src/quirn-cli "$@"

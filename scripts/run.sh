#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the desktop application, opening the
# text file given as the first argument, if any.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIRN_BUILD_TESTS=OFF -DQUIRN_BUILD_BENCH=OFF >&2
cmake --build build --target quirn quirn-cli >&2
exec build/src/quirn "$@"

#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/.
# Configuring every time is cheap and keeps new source files and their moc output in the build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -- -j"$(nproc)"

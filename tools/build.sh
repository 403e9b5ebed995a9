#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/.
# Configuring every time is cheap and keeps new source files and their moc output in the build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Qt's moc step can miss a header that appeared since the last build; make it look again.
rm -f build/*_autogen/timestamp build/*/*_autogen/timestamp
cmake --build build -- -j"$(nproc)"

#!/usr/bin/env bash
# Configures and builds the program, its tests and benchmarks in build/.
# Configuring every time is cheap and keeps new source files and their moc output in the build.
# TERVIX_JOBS limits the parallel compile jobs (default: every core). When ccache is installed it
# is used, with paths taken relative to the checkout so several checkouts share one cache.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
# Qt's moc step can miss a header that appeared since the last build; make it look again.
rm -f build/*_autogen/timestamp build/*/*_autogen/timestamp
cmake --build build -- -j"${TERVIX_JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; exits with ctest's status.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
cd build
export QT_QPA_PLATFORM=offscreen
status=0
ctest --output-on-failure -j"$(nproc)" || status=$?
exit $status

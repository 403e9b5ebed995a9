#!/usr/bin/env bash
# Installs what is missing, builds and starts Tervix. Extra arguments go to
# the program (for example: ./run.sh --folder /srv/salao).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/build.sh
exec build/tervix "$@"

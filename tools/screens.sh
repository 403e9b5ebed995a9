#!/usr/bin/env bash
# Pictures every window of the program as it opens on the front desk's 1366x768 screen, into
# docs/screens/NAME.png, from the window test that opens them all. Run it after changing a window
# and commit the pictures with the change.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh
rm -f docs/screens/*.png
TERVIX_SCREENS="$PWD/docs/screens" QT_QPA_PLATFORM=offscreen \
    build/tests/test_foundation_windows --gtest_filter='EveryWindow.*'

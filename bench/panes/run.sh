#!/usr/bin/env bash
# Every pane benchmark: keystrokes up to a million names, whole-pane operations at one and two
# million (twice the names should take about twice the time), start-up with a million files.
#   bench/panes/run.sh [build folder, default build]
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen
"$build/bench/panes/bench_panes" keys 1000000
"$build/bench/panes/bench_panes" whole 1000000
"$build/bench/panes/bench_panes" whole 2000000
"$build/bench/panes/bench_startup" 1000000

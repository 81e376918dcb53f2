#!/usr/bin/env bash
# The names filter against sed, tr and awk doing a comparable job on the same input file, in the
# same run: 1,000,000 generated names of 10 to 60 characters. Prints the best of three runs of
# each and the ratio filter time / reference time (below 1 means the filter is faster).
#   bench/filter/run.sh [BUILD_DIR]   (default build-release, configured and built in Release)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build-release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target kestrand-names bench_transforms >/dev/null
names="$build/src/kestrand-names"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
input="$work/names.txt"
"$build/bench/transforms/bench_transforms" --write "$input"
export LC_ALL=C.UTF-8

# Best of three wall-clock times in seconds of a command reading the input file.
best() {
    local best_ns=
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$@" <"$input" >/dev/null
        end=$(date +%s%N)
        local ns=$((end - start))
        if [ -z "$best_ns" ] || [ "$ns" -lt "$best_ns" ]; then best_ns=$ns; fi
    done
    echo "$best_ns"
}

compare() {
    local label=$1 reference_label=$2
    shift 2
    local split
    for ((split = 1; split <= $#; split++)); do [ "${!split}" = "--" ] && break; done
    local filter=("${@:1:split-1}") reference=("${@:split+1}")
    local f r
    f=$(best "${filter[@]}")
    r=$(best "${reference[@]}")
    awk -v l="$label" -v rl="$reference_label" -v f="$f" -v r="$r" \
        'BEGIN { printf "%-26s %7.3f s   %-28s %7.3f s   ratio %5.2f\n", l, f / 1e9, rl, r / 1e9, f / r }'
}

lines=$(wc -l <"$input")
bytes=$(wc -c <"$input")
echo "input: $lines names, $bytes bytes"
compare "basic" "sed 's/_/ /g'" "$names" basic -- sed 's/_/ /g'
compare "simple --options 3" "sed 's/[._]/ /g'" "$names" simple --options 3 -- sed 's/[._]/ /g'
compare "capitalize 1" "tr a-z A-Z" "$names" capitalize 1 -- tr a-z A-Z
compare "capitalize 1" "sed 's/.*/\\U&/'" "$names" capitalize 1 -- sed 's/.*/\U&/'
compare "cleanup" "sed (5 expressions)" "$names" cleanup -- \
    sed -E 's/_/ /g; s/\[[^]]*\]//g; s/ +/ /g; s/^ //; s/ $//'
compare "enumerate 1" "awk printf NR" "$names" enumerate 1 -- awk '{ printf "%02d%s\n", NR - 1, $0 }'
compare "endings 4 --new png" "sed 's/\\.[^.]*\$/.png/'" "$names" endings 4 --new png -- sed 's/\.[^.]*$/.png/'
compare "manipulate 1 --text x_" "sed 's/^/x_/'" "$names" manipulate 1 --text x_ -- sed 's/^/x_/'

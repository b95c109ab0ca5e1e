#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, with AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs each for SECONDS (default 60) from its corpus in fuzz/corpus/.
# New inputs the fuzzer finds go to build-fuzz/corpus/, so the kept corpus stays small; an
# input that crashes a target, or runs it longer than 10 s, is left in build-fuzz/crashes/
# and fails the run: fix the fault, then keep the input in the target's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
bash scripts/deps.sh --tests
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKL3_SANITIZE=ON -DKL3_FUZZ=ON -DKL3_TESTS=OFF -DKL3_BENCH=OFF >/dev/null
ninja -C build-fuzz

# The targets' scratch files (line files, record files, data directories) in memory when
# there is room for them there.
[ -w /dev/shm ] && export TMPDIR=/dev/shm
status=0
for target in fuzz/*_fuzzer.cpp; do
    name=$(basename "$target" _fuzzer.cpp)
    found=build-fuzz/corpus/$name
    mkdir -p "$found" build-fuzz/crashes
    log=build-fuzz/$name.log
    if build-fuzz/${name}_fuzzer -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$name-" "$found" "fuzz/corpus/$name" >"$log" 2>&1; then
        runs=$(awk '/stat::number_of_executed_units/ { print $2 }' "$log")
        rate=$(awk '/stat::average_exec_per_sec/ { print $2 }' "$log")
        echo "$name: $runs runs in $seconds s ($rate/s), no crash"
    else
        echo "$name: FAILED"
        grep -E 'ERROR|runtime error|Test unit written|deadly signal|timeout' "$log" | head -5
        echo "(the whole output: $log)"
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs the whole suite on it, the end-to-end tests too. Any report fails the run, also one
# from a program inside tmux whose exit status no test reads: the reports go to files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --tests
CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKL3_SANITIZE=ON -DKL3_BENCH=OFF >/dev/null
ninja -C build-asan

reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
# libfaketime, preloaded by the end-to-end tests, comes before the sanitizer runtime; and its
# clock_gettime, called from the allocator's release timer while the allocator holds its
# lock, allocates and waits for ever. Without that timer nothing calls it there.
common=log_path=$reports/report:print_stacktrace=1
export ASAN_OPTIONS=$common:verify_asan_link_order=0:allocator_release_to_os_interval_ms=-1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=$common
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0

status=0
# The fault matrix kills programs under strace by the hundred: it runs in the plain pass only.
ctest --test-dir build-asan --output-on-failure -j "$(nproc)" -E e2e.test_fault_matrix || status=1
# A report is a file that tells of a fault; one that holds only a sanitizer's own warning (the
# symbolizer it starts to match the leak suppressions did not answer) is shown, and fails
# nothing.
if compgen -G "$reports/report*" >/dev/null; then
    faults=$(grep -l -E 'ERROR: |runtime error|SUMMARY: ' "$reports"/report* || true)
    for f in "$reports"/report*; do
        grep -q -F -x "$f" <<<"$faults" || { echo "sanitizer warning only:"; cat "$f"; }
    done
    if [ -n "$faults" ]; then
        cat $faults
        echo "sanitizer reports: $(wc -l <<<"$faults")" >&2
        status=1
    fi
fi
exit $status

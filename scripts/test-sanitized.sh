#!/usr/bin/env bash
# Builds the unit and integration tiers a second time under AddressSanitizer
# and UndefinedBehaviorSanitizer, leak detection on, and runs them. Any
# finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${KORVANE_SANITIZE_BUILD_DIR:-build-sanitize}
# Light optimisation and line tables only: quick to build, and every
# report still names its source lines.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS_SANITIZE="-O1 -g1" -DKORVANE_SANITIZE=ON -DKORVANE_BUILD_BENCH=OFF
# KORVANE_JOBS limits the jobs on a shared machine; all cores by default.
cmake --build "$build_dir" --target tier_tests --parallel ${KORVANE_JOBS:-}

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build_dir" --output-on-failure --parallel "${KORVANE_JOBS:-$(nproc)}" --timeout 300 \
    -L 'unit|integration'

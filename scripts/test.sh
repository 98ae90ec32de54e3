#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test tier.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${KORVANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --parallel
# The desktop and server tiers share one machine with every other test; a
# case that fails runs once more on its own and is named either way, so a
# real fault still fails the run and a flaky one is seen.
if ! ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300; then
    failed=$(sed 's/^[0-9]*:/  /' "$build_dir/Testing/Temporary/LastTestsFailed.log")
    echo "Running the failed tests once more, one at a time:" >&2
    echo "$failed" >&2
    ctest --test-dir "$build_dir" --output-on-failure --rerun-failed --timeout 300
    echo "These failed once and passed on their own, so they are flaky:" >&2
    echo "$failed" >&2
fi

# The unit and integration tiers again, under the sanitizers.
bash scripts/test-sanitized.sh

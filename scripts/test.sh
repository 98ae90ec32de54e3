#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test tier.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${KORVANE_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build_dir" --parallel
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300

# The unit and integration tiers again, under the sanitizers.
bash scripts/test-sanitized.sh

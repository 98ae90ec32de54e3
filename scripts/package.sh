#!/usr/bin/env bash
# Builds the Debian package: a release tree configured for /usr (the hook
# library then sits in /usr/lib/<arch>/korvane, Debian's place for private
# libraries), `cpack -G DEB`, and lintian on the result. The package is
# written to the project folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run build package

build_dir=${KORVANE_PACKAGE_BUILD_DIR:-build-package}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DKORVANE_BUILD_TESTS=OFF -DKORVANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --parallel "${KORVANE_JOBS:-4}"
bash tests/install/package-check.sh "$build_dir" "$build_dir/package"
cp "$build_dir"/package/korvane_*.deb .
ls korvane_*.deb

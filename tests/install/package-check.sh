#!/usr/bin/env bash
# package-check.sh BUILD-DIR OUTPUT-DIR: builds the Debian package of the
# build tree with CPack and checks it: its files, its computed dependencies
# and lintian without errors.
set -euo pipefail
build=$1
output=$2
rm -rf "$output"
mkdir -p "$output"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$output" >"$output/cpack.log" 2>&1 ||
    { cat "$output/cpack.log"; exit 1; }
package=$(ls "$output"/korvane_*.deb)
dpkg-deb -f "$package" Depends | tee "$output/depends" | grep -q 'libqt6widgets6' ||
    { echo "FAIL: dependencies not computed: $(cat "$output/depends")"; exit 1; }
contents=$(dpkg-deb -c "$package")
for path in ./usr/bin/korvane ./usr/share/doc/korvane/copyright \
    ./usr/share/doc/korvane/changelog.Debian.gz ./usr/share/applications/korvane.desktop; do
    grep -q " $path\$" <<<"$contents" || { echo "FAIL: $path not in the package"; exit 1; }
done
grep -q '/korvane/libKRVHOOK\.so\.0\.' <<<"$contents" || { echo "FAIL: no private hook library"; exit 1; }
grep -q '/korvane/libkorvane-alsa\.so$' <<<"$contents" || { echo "FAIL: no ALSA module"; exit 1; }
# Errors fail; warnings are shown.
lintian --fail-on error --tag-display-limit 0 "$package"
echo "package $package: lintian found no errors"
